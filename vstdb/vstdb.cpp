// vstdb: makes the surname database from readable sources, and reads it back.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "database_file.h"
#include "producer.h"
#include "source.h"

namespace {

constexpr char kUsage[] =
    "Usage:\n"
    "  vstdb build SOURCE... -o vst.db   write the database from UTF-8 sources\n"
    "  vstdb dump vst.db                 print its records readably, as a source\n"
    "  vstdb check vst.db                report what would make lookups go wrong\n"
    "\n"
    "Exit status: 0 done and clean, 1 problems in the input, 2 a file could not be read or written.\n";

enum ExitStatus { kClean = 0, kProblems = 1, kFileError = 2 };

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(in.tellg()));
  in.seekg(0);
  return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}

// Writes beside the target and renames, so a failed build leaves any older
// database as it was.
bool WriteFileWhole(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(path);
  std::filesystem::path partial = target;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, target, error);
  return !error;
}

int Build(const std::vector<std::string>& args) {
  std::vector<std::string> sources;
  std::string output;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else {
      sources.push_back(args[i]);
    }
  }
  if (output.empty() || sources.empty()) {
    std::cerr << "vstdb build: name the sources and the output (-o FILE).\n" << kUsage;
    return kFileError;
  }
  std::vector<vestrel::SourceRecord> records;
  int failed_sources = 0;
  for (const std::string& source : sources) {
    std::string text;
    if (!ReadFile(source, text)) {
      std::cerr << source << ": cannot read the file.\n";
      return kFileError;
    }
    try {
      std::vector<vestrel::SourceRecord> parsed = vestrel::ParseSource(source, text);
      records.insert(records.end(), std::make_move_iterator(parsed.begin()), std::make_move_iterator(parsed.end()));
    } catch (const vestrel::SourceError& error) {
      std::cerr << error.what() << '\n';
      ++failed_sources;
    }
  }
  if (failed_sources > 0) return kProblems;
  std::string database;
  try {
    database = vestrel::BuildDatabase(records);
  } catch (const vestrel::SourceError& error) {
    std::cerr << error.what() << '\n';
    return kProblems;
  }
  if (!WriteFileWhole(output, database)) {
    std::cerr << output << ": cannot write the database.\n";
    return kFileError;
  }
  return kClean;
}

int Dump(const std::string& path) {
  try {
    vestrel::DumpDatabase(path, std::cout);
  } catch (const vestrel::IoError& error) {
    std::cerr << path << ": " << error.what() << ".\n";
    return kFileError;
  }
  return kClean;
}

int Check(const std::string& path) {
  try {
    const int problems = vestrel::CheckDatabase(path, std::cout);
    if (problems > 0) {
      std::cerr << path << ": " << problems << (problems == 1 ? " problem" : " problems") << ".\n";
      return kProblems;
    }
  } catch (const vestrel::IoError& error) {
    std::cerr << path << ": " << error.what() << ".\n";
    return kFileError;
  }
  return kClean;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const std::string command = args.empty() ? "" : args[0];
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  if (command == "build") return Build(rest);
  if ((command == "dump" || command == "check") && rest.size() == 1) {
    return command == "dump" ? Dump(rest[0]) : Check(rest[0]);
  }
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return kClean;
  }
  std::cerr << kUsage;
  return kFileError;
}
