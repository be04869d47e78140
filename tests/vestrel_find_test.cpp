// The command-line lookup, run as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "producer.h"
#include "test_support.h"

namespace vestrel {
namespace {

using testing::TempDir;

struct Outcome {
  int status;
  std::string out;  // standard output and standard error, in that order per line
};

Outcome RunIn(const TempDir& dir, const std::string& arguments, const std::string& input = "") {
  const std::string command =
      "cd '" + dir.path().string() + "' && printf '" + input + "' | '" VESTREL_FIND "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class VestrelFind : public ::testing::Test {
 protected:
  void SetUp() override { dir_.Write("vst.db", BuildDatabase(ParseSource("f.txt", "Королёв\nОт слова «король».\n"))); }
  TempDir dir_;
};

TEST_F(VestrelFind, PrintsTheViewInUtf8AndTellsFoundByItsExitStatus) {
  const Outcome found = RunIn(dir_, "королев");
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.out, "КОРОЛЕВ\nОт слова \"король\".\n");
  const Outcome two_words = RunIn(dir_, "Коро лёва");
  EXPECT_EQ(two_words.status, 0);
  EXPECT_EQ(two_words.out, "КОРОЛЁВА\nОт слова \"король\".\n");
  const Outcome missing = RunIn(dir_, "Smith");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "фамилия не найдена\n");
}

TEST_F(VestrelFind, ReportsDatabaseErrorsInTheProgramsWords) {
  const Outcome no_database = RunIn(dir_, "--db absent.db Королёв");
  EXPECT_EQ(no_database.status, 2);
  EXPECT_EQ(no_database.out, "vestrel-find: File not found.\n");
  const Outcome directory = RunIn(dir_, "--db / Королёв");
  EXPECT_EQ(directory.status, 2);
  EXPECT_EQ(directory.out.substr(0, 23), "vestrel-find: I/O error");
  EXPECT_EQ(RunIn(dir_, "--bogus").status, 2);
}

TEST_F(VestrelFind, LooksUpEveryLineOfStandardInput) {
  const Outcome run = RunIn(dir_, "", "Королёв\\r\\nИванов\\n");
  EXPECT_EQ(run.status, 1) << "the worst of the lookups";
  EXPECT_EQ(run.out, "КОРОЛЁВ\nОт слова \"король\".\nфамилия не найдена\n");
}

}  // namespace
}  // namespace vestrel
