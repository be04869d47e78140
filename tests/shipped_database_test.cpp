// The database that ships: every surname of the coverage index is found,
// with each spelling users will type, and carries a history of proper length.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "encoding.h"
#include "find_surname.h"
#include "producer.h"
#include "test_support.h"

namespace vestrel {
namespace {

struct IndexEntry {
  int rank;
  std::string surname;  // UTF-8
  std::string band;
};

std::vector<IndexEntry> ReadIndex() {
  std::ifstream in(VESTREL_DATA_DIR "/index.tsv");
  std::vector<IndexEntry> entries;
  std::string line;
  std::getline(in, line);  // column names
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    IndexEntry entry;
    std::string rank;
    std::getline(fields, rank, '\t');
    std::getline(fields, entry.surname, '\t');
    std::getline(fields, entry.band, '\t');
    entry.rank = std::stoi(rank);
    entries.push_back(entry);
  }
  return entries;
}

TEST(ShippedDatabase, CoversTheFiveHundredMostFrequentSurnames) {
  const std::vector<IndexEntry> index = ReadIndex();
  ASSERT_EQ(index.size(), 500u);
  for (const IndexEntry& entry : index) {
    const char* expected_band = entry.rank <= 100 ? "top100" : entry.rank <= 250 ? "top250" : "top500";
    EXPECT_EQ(entry.band, expected_band) << entry.surname;
    const std::string surname = Utf8ToCp1251(entry.surname);
    std::string history_of_surname;
    for (const std::string& spelling : SpellingVariants(surname)) {
      MemoryView view;
      FindSurname(spelling, view, VESTREL_DATABASE);
      const std::string text = view.Text();
      const std::size_t first_end = text.find("\r\n");
      ASSERT_NE(first_end, std::string::npos) << testing::Utf8(spelling) << " is not found";
      const std::string history = text.substr(first_end + 2, text.size() - first_end - 4);
      if (history_of_surname.empty()) history_of_surname = history;
      EXPECT_EQ(history, history_of_surname) << testing::Utf8(spelling) << " shows another surname's history";
    }
    EXPECT_GE(history_of_surname.size(), 250u) << entry.surname;
    EXPECT_LE(history_of_surname.size(), 800u) << entry.surname;
  }
}

TEST(ShippedDatabase, IsClean) {
  std::ostringstream report;
  EXPECT_EQ(CheckDatabase(VESTREL_DATABASE, report), 0) << report.str();
}

}  // namespace
}  // namespace vestrel
