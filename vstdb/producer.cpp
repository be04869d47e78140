#include "producer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "codec.h"
#include "cp1251.h"
#include "database_file.h"
#include "database_reader.h"
#include "encoding.h"
#include "utf8.h"

namespace vestrel {
namespace {

struct Ending {
  std::string masculine;
  std::string feminine;
};

const std::vector<Ending>& FeminineEndings() {
  static const std::vector<Ending> endings = {
      {Cp1251String(u8"ский"), Cp1251String(u8"ская")}, {Cp1251String(u8"цкий"), Cp1251String(u8"цкая")},
      {Cp1251String(u8"ой"), Cp1251String(u8"ая")},     {Cp1251String(u8"ов"), Cp1251String(u8"ова")},
      {Cp1251String(u8"ев"), Cp1251String(u8"ева")},    {Cp1251String(u8"ёв"), Cp1251String(u8"ёва")},
      {Cp1251String(u8"ин"), Cp1251String(u8"ина")},    {Cp1251String(u8"ын"), Cp1251String(u8"ына")},
  };
  return endings;
}

// The database's first line is kHeaderPrefix, the number of records and
// kHeaderSuffix: written by BuildDatabase, read back by CheckDatabase.
constexpr std::string_view kHeaderPrefix = "vst.db format 1, ", kHeaderSuffix = " records";

constexpr char kCapitalYo = '\xA8', kSmallYo = '\xB8', kCapitalYe = '\xC5', kSmallYe = '\xE5';

bool IsLetter(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

// Endings are matched on the letters alone, as the key holds them, so that a
// spelling and the capitals of its key (what `dump` prints) get the same
// variants. Any other ending, such as those of the invariable -ых -их
// -енко -ко -ук -ич -аго, has no feminine form.
std::string Feminine(const std::string& spelling) {
  std::string small;
  for (char c : spelling) {
    if (IsLetter(c)) small += Cp1251ToSmall(c);
  }
  for (const Ending& ending : FeminineEndings()) {
    if (!small.ends_with(ending.masculine)) continue;
    std::size_t cut = spelling.size();
    for (std::size_t letters = ending.masculine.size(); letters > 0;) letters -= IsLetter(spelling[--cut]);
    return spelling.substr(0, cut) + ending.feminine;
  }
  return {};
}

std::string WithoutYo(std::string spelling) {
  for (char& c : spelling) {
    if (c == kCapitalYo) c = kCapitalYe;
    if (c == kSmallYo) c = kSmallYe;
  }
  return spelling;
}

// The first record written under a key, for telling a duplicate from a clash.
struct Written {
  const SourceRecord* record;
  std::string spelling;
};

std::string Readable(const std::string& cp1251) { return Cp1251ToUtf8(cp1251); }

// A key line decoded shows capitals; a source writes "Иванов".
std::string TitleCase(const std::string& capitals) {
  std::string out = capitals.substr(0, 1);
  for (std::size_t i = 1; i < capitals.size(); ++i) out += Cp1251ToSmall(capitals[i]);
  return out;
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

}  // namespace

std::vector<std::string> SpellingVariants(const std::string& spelling) {
  std::vector<std::string> variants;
  std::vector<std::string> keys;
  auto add = [&variants, &keys](const std::string& variant) {
    if (variant.empty()) return;
    std::string key = EncodeSurname(variant);
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
    keys.push_back(std::move(key));
    variants.push_back(variant);
  };
  const std::string feminine = Feminine(spelling);
  add(spelling);
  add(WithoutYo(spelling));
  add(feminine);
  add(WithoutYo(feminine));
  return variants;
}

std::string BuildDatabase(const std::vector<SourceRecord>& records) {
  // Keys first, then the file in one allocation: databases run to many
  // megabytes, and growing one string record by record costs more than the rest.
  std::vector<std::string> stored_histories;
  stored_histories.reserve(records.size());
  std::unordered_map<std::string, Written> by_key;
  by_key.reserve(records.size() * 4);
  std::vector<std::pair<const std::string*, const std::string*>> lines;  // key, stored history
  std::size_t body_size = 0;
  for (const SourceRecord& record : records) {
    const std::string& stored_history = stored_histories.emplace_back(*EncodeText(record.history));
    for (const std::string& spelling : record.spellings) {
      for (const std::string& variant : SpellingVariants(spelling)) {
        const auto [it, fresh] = by_key.try_emplace(EncodeSurname(variant), Written{&record, variant});
        if (!fresh) {
          if (it->second.record->history == record.history) continue;
          throw SourceError(record.place.ToString() + ": '" + Readable(variant) + "' is already a surname at " +
                            it->second.record->place.ToString() + " ('" + Readable(it->second.spelling) +
                            "') with another history");
        }
        lines.emplace_back(&it->first, &stored_history);
        body_size += it->first.size() + stored_history.size() + 2;
      }
    }
  }
  std::string database = std::string(kHeaderPrefix) + std::to_string(lines.size()) + std::string(kHeaderSuffix) + '\n';
  database.reserve(database.size() + body_size);
  for (const auto& [key, history] : lines) {
    database += *key;
    database += '\n';
    database += *history;
    database += '\n';
  }
  return database;
}

void DumpDatabase(const std::string& path, std::ostream& out) {
  DatabaseReader database(path);
  // The header is plain text, and whatever it holds must not reach a
  // terminal as a control character.
  out << "# " << Printable(Readable(database.ReadLine())) << "\n";
  while (!database.AtEnd()) {
    const std::string surname = DecodeLine(database.ReadLine());
    const std::string history = DecodeLine(database.ReadLine());
    out << '\n' << Readable(TitleCase(surname)) << '\n' << Readable(history) << '\n';
  }
}

namespace {

// What the reader cannot tell: where a 0x1A ends the data and what follows
// it, and whether the last line has its line end.
struct FileEnd {
  int mark_line = 0;  // 0: no 0x1A
  std::size_t mark_column = 0;
  std::uintmax_t bytes_after_mark = 0;
  int last_line = 1;
  bool cut_short = false;  // the data ends inside a line
};

FileEnd ScanFileEnd(const std::string& path) {
  DatabaseFile file(path);
  FileEnd end;
  std::vector<char> block(DatabaseReader::kDefaultBlockSize);
  std::size_t column = 0;  // bytes of the line so far
  char last = '\n';
  for (std::size_t count; (count = file.Read(block.data(), block.size())) > 0;) {
    std::size_t i = 0;
    for (; end.mark_line == 0 && i < count; ++i) {
      if (block[i] == '\x1A') {
        end.mark_line = end.last_line;
        end.mark_column = column + 1;
        ++i;
        break;
      }
      last = block[i];
      column = last == '\n' ? 0 : column + 1;
      end.last_line += last == '\n';
    }
    if (end.mark_line != 0) end.bytes_after_mark += count - i;
  }
  end.cut_short = last != '\n';
  if (!end.cut_short) --end.last_line;  // the count ran one past the last line end
  return end;
}

// The record count of the header BuildDatabase writes, or -1 when the line
// is some other text.
long long RecordCountOfHeader(const std::string& header) {
  if (!header.starts_with(kHeaderPrefix) || !header.ends_with(kHeaderSuffix)) return -1;
  const std::string count =
      header.substr(kHeaderPrefix.size(), header.size() - kHeaderPrefix.size() - kHeaderSuffix.size());
  if (count.empty() || count.size() > 18 || count.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoll(count);
}

}  // namespace

int CheckDatabase(const std::string& path, std::ostream& out) {
  std::vector<std::pair<int, std::string>> reports;  // by line, as found
  auto report = [&reports](int line, const std::string& what) { reports.emplace_back(line, what); };
  // One report a kind and line: the first byte that shows the problem.
  auto check_bytes = [&](int line, const std::string& text, bool key_line) {
    auto first = [&text](auto&& is_wrong) {
      return std::find_if(text.begin(), text.end(),
                          [&](char c) { return is_wrong(KindOfCode(static_cast<unsigned char>(c))); });
    };
    auto column = [&text](std::string::const_iterator at) { return std::to_string(at - text.begin() + 1); };
    const auto outside = first([](CodeKind kind) { return kind == CodeKind::kNone; });
    if (outside != text.end()) {
      report(line, "byte " + Hex(static_cast<unsigned char>(*outside)) + " at column " + column(outside) +
                       " is outside the code table");
    }
    const auto not_key = first([](CodeKind kind) { return kind != CodeKind::kKey && kind != CodeKind::kNone; });
    if (key_line && not_key != text.end()) {
      report(line, "key line holds " + Hex(static_cast<unsigned char>(*not_key)) + ", not a key code, at column " +
                       column(not_key) + "; no lookup finds it");
    }
  };

  const FileEnd file_end = ScanFileEnd(path);
  DatabaseReader database(path);
  const std::string header = database.ReadLine();
  const long long declared = RecordCountOfHeader(header);
  if (declared < 0) {
    // Anything else would report every line of a file that is no database.
    out << Printable(path) << ":1: not a database: the first line is not \"" << kHeaderPrefix << 'N' << kHeaderSuffix
        << "\"\n";
    return 1;
  }
  std::unordered_map<std::string, int> first_line_of_key;
  long long records = 0;
  int line = 1;
  while (!database.AtEnd()) {
    const int key_line = ++line;
    const std::string key = database.ReadLine();
    if (key.empty()) {
      report(key_line, "empty key line; its record is never found");
    } else {
      check_bytes(key_line, key, true);
      const auto [it, fresh] = first_line_of_key.try_emplace(key, key_line);
      if (!fresh) report(key_line, "key repeats line " + std::to_string(it->second) + "; this record is never shown");
    }
    if (database.AtEnd()) {
      report(key_line, "key line without a history at the end of the file");
      break;
    }
    ++records;
    const int text_line = ++line;
    const std::string text = database.ReadLine();
    check_bytes(text_line, text, false);
    const bool has_small = std::any_of(
        text.begin(), text.end(), [](char c) { return KindOfCode(static_cast<unsigned char>(c)) == CodeKind::kSmall; });
    if (text.empty()) {
      report(text_line, "empty history");
    } else if (EncodeSurname(DecodeLine(text)) == text) {
      report(text_line, "history of key codes only; a lookup would take it for a key line");
    } else if (!has_small) {
      report(text_line, "history without a small letter; a lookup shows the line after it as a history");
    }
  }
  if (declared != records) {
    report(1, "the header counts " + std::to_string(declared) + " records, the file holds " + std::to_string(records));
  }
  if (file_end.mark_line != 0 && file_end.bytes_after_mark > 0) {
    report(file_end.mark_line, "byte 0x1A at column " + std::to_string(file_end.mark_column) + " ends the data; the " +
                                   std::to_string(file_end.bytes_after_mark) + " bytes after it are never read");
  } else if (file_end.cut_short) {
    report(file_end.last_line, "the last line has no line end; the file was cut short");
  }
  std::stable_sort(reports.begin(), reports.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [at, what] : reports) out << Printable(path) << ':' << at << ": " << what << '\n';
  return static_cast<int>(reports.size());
}

}  // namespace vestrel
