// The readable sources of the surname database.
//
// UTF-8 text for people to edit. Lines starting with '#' are comments;
// records are separated by blank lines. A record's first line is the
// surname, optionally followed by further spellings separated by ", ";
// its other lines are the history, joined with single blanks.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel {

// Where something stands in a source, for messages: "FILE:LINE".
struct SourcePlace {
  std::string file;
  int line = 0;

  std::string ToString() const { return file + ":" + std::to_string(line); }
};

struct SourceRecord {
  SourcePlace place;
  std::vector<std::string> spellings;  // windows-1251, as written
  std::string history;                 // windows-1251, storable characters only
};

// A source that cannot be stored; what() says where and why.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one source's text. Typographic characters are stored in their plain
// forms: « » “ ” „ as ", — – as -, … as ..., a no-break space as a blank.
// Anything else the code table cannot store is refused with
// "FILE:LINE:COLUMN: character 'X' (U+XXXX) cannot be stored".
std::vector<SourceRecord> ParseSource(std::string_view file_name, std::string_view utf8);

}  // namespace vestrel
