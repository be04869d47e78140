// The command-line lookup, run as a user runs it.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "producer.h"
#include "test_support.h"

namespace vestrel {
namespace {

using testing::ReadFile;
using testing::TempDir;

constexpr char kLongHistory[] =
    "Прозвище долгорукого человека, то есть того, кто далеко достаёт, а в переносном смысле "
    "сильного и влиятельного.";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Runs vestrel-find in `dir` through the shell, with `input` on standard
// input; `redirects` come last, so they override the ones before them.
Outcome RunIn(const TempDir& dir, const std::string& arguments, const std::string& input = "",
              const std::string& redirects = "") {
  dir.Write("input.txt", input);
  const std::string command = "cd '" + dir.path().string() + "' && timeout 10 '" VESTREL_FIND "' " + arguments +
                              " < input.txt > out.txt 2> err.txt " + redirects;
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.path() / "out.txt"),
          ReadFile(dir.path() / "err.txt")};
}

// Runs vestrel-find in `dir` on a pseudo-terminal `columns` wide and
// returns what the terminal received.
std::string RunOnTerminal(const TempDir& dir, const std::vector<std::string>& arguments, unsigned short columns) {
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>("vestrel-find")};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (chdir(dir.path().c_str()) == 0) execv(VESTREL_FIND, argv.data());
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<std::size_t>(n));
  close(terminal);
  waitpid(child, nullptr, 0);
  return shown;
}

class VestrelFind : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string database = BuildDatabase(
        ParseSource("f.txt", std::string("Королёв\nОт слова «король».\n\nДолгоруков\n") + kLongHistory + "\n"));
    dir_.Write("vst.db", database);
    dir_.Write("база.db", database);
    dir_.Write("notes.txt", "my notes\n" + database.substr(database.find('\n') + 1));
    ASSERT_EQ(mkfifo((dir_.path() / "fifo").c_str(), 0600), 0);
  }
  TempDir dir_;
};

TEST_F(VestrelFind, AnswersAsTheProgramWouldAndTellsTheOutcomeByItsExitStatus) {
  const std::string found = "КОРОЛЕВ\nОт слова \"король\".\n";
  const std::string not_found = "фамилия не найдена\n";
  const struct {
    const char* what;
    std::string arguments, input, redirects;
    int status;
    std::string out, err;
  } cases[] = {
      {"found", "королев", "", "", 0, found, ""},
      {"several words are one surname", "Коро лёва", "", "", 0, "КОРОЛЁВА\nОт слова \"король\".\n", ""},
      {"not found", "Smith", "", "", 1, not_found, ""},
      {"a long history stays one line in a file", "Долгоруков", "", "", 0,
       std::string("ДОЛГОРУКОВ\n") + kLongHistory + "\n", ""},
      {"-- ends the options", "-- королев", "", "", 0, found, ""},
      {"after --, --db is a word", "-- --db", "", "", 1, not_found, ""},
      {"--db with a Cyrillic name", "--db база.db королев", "", "", 0, found, ""},
      {"overlong UTF-8 is no letter", "\"$(printf '\\340\\220\\232')оролев\"", "", "", 1, not_found, ""},
      {"every line of standard input", "", "Королёв\r\nИванов\n", "", 1, "КОРОЛЁВ\nОт слова \"король\".\n" + not_found,
       ""},
      {"a file that is not a database is read, with a warning", "--db notes.txt королев", "", "", 0, found,
       "vestrel-find: warning: notes.txt does not start with a surname database's header; is it the right file?\n"},
      {"the warning comes once per run", "--db notes.txt", "королев\nкоролев\n", "", 0, found + found,
       "vestrel-find: warning: notes.txt does not start with a surname database's header; is it the right file?\n"},
      {"no database", "--db absent.db Королёв", "", "", 2, "", "vestrel-find: File not found.\n"},
      {"a directory as database", "--db / Королёв", "", "", 2, "", "vestrel-find: Is a directory, not a file.\n"},
      {"a FIFO as database", "--db fifo Королёв", "", "", 2, "",
       "vestrel-find: Not a regular file: a device, pipe or socket.\n"},
      {"a directory as standard input", "", "", "< /", 2, "",
       "vestrel-find: cannot read standard input: Is a directory.\n"},
      {"a full disk", "Королёв", "", "> /dev/full", 2, "",
       "vestrel-find: cannot write the output: No space left on device.\n"},
      {"a full disk, standard input", "", "Королёв\n", "> /dev/full", 2, "",
       "vestrel-find: cannot write the output: No space left on device.\n"},
      {"a closed output", "Королёв", "", ">&-", 2, "", "vestrel-find: cannot write the output: Bad file descriptor.\n"},
      {"--help to a full disk", "--help", "", "> /dev/full", 2, "",
       "vestrel-find: cannot write the output: No space left on device.\n"},
  };
  for (const auto& c : cases) {
    const Outcome run = RunIn(dir_, c.arguments, c.input, c.redirects);
    EXPECT_EQ(run.status, c.status) << c.what;
    if (c.redirects.empty()) {
      EXPECT_EQ(run.out, c.out) << c.what;
    }
    EXPECT_EQ(run.err, c.err) << c.what;
  }
}

TEST_F(VestrelFind, OptionErrorsShowTheUsageAndNoRawControlCharacter) {
  const Outcome unknown = RunIn(dir_, "\"$(printf -- '--bo\\033[2Jgus')\"");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "vestrel-find: unknown option --boU+001B[2Jgus.");
  EXPECT_NE(unknown.err.find("Usage: vestrel-find"), std::string::npos);
  const Outcome no_file = RunIn(dir_, "--db");
  EXPECT_EQ(no_file.status, 2);
  EXPECT_EQ(no_file.err.substr(0, no_file.err.find('\n')), "vestrel-find: --db needs a file name.");
}

TEST_F(VestrelFind, WrapsTheHistoryAtBlanksOnATerminal) {
  // The terminal turns each LF into CR LF.
  EXPECT_EQ(RunOnTerminal(dir_, {"Королёв"}, 10), "КОРОЛЁВ\r\nОт слова\r\n\"король\".\r\n");
  const std::string wide = RunOnTerminal(dir_, {"Долгоруков"}, 200);
  EXPECT_EQ(wide, std::string("ДОЛГОРУКОВ\r\n") + kLongHistory + "\r\n");
  // Narrow: rows of at most 40 characters that join with blanks into the history.
  std::vector<std::string> rows;
  const std::string narrow = RunOnTerminal(dir_, {"Долгоруков"}, 40);
  for (std::size_t start = 0, end; (end = narrow.find("\r\n", start)) != std::string::npos; start = end + 2) {
    rows.push_back(narrow.substr(start, end - start));
  }
  ASSERT_GT(rows.size(), 3u) << narrow;
  EXPECT_EQ(rows[0], "ДОЛГОРУКОВ");
  std::string joined = rows[1];
  for (std::size_t i = 2; i < rows.size(); ++i) joined += " " + rows[i];
  EXPECT_EQ(joined, kLongHistory);
  for (const std::string& row : rows) {
    const auto characters = std::count_if(row.begin(), row.end(), [](char c) { return (c & 0xC0) != 0x80; });
    EXPECT_LE(characters, 40) << row;
  }
}

}  // namespace
}  // namespace vestrel
