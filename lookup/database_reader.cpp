#include "database_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace vestrel {
namespace {

constexpr char kEndOfData = 0x1A;

const char* FindByte(const char* begin, const char* end, char byte) {
  return static_cast<const char*>(std::memchr(begin, byte, static_cast<std::size_t>(end - begin)));
}

}  // namespace

DatabaseReader::DatabaseReader(const std::string& path, std::size_t block_size)
    : file_(path), block_(std::max<std::size_t>(block_size, 1)) {}

// Makes sure unread data is buffered; false at the end of data.
bool DatabaseReader::Fill() {
  if (pos_ < end_) return true;
  if (data_ended_) return false;
  std::size_t count = file_.Read(block_.data(), block_.size());
  if (count == 0) {
    data_ended_ = true;
    return false;
  }
  if (const char* mark = FindByte(block_.data(), block_.data() + count, kEndOfData)) {
    count = static_cast<std::size_t>(mark - block_.data());
    data_ended_ = true;
  }
  pos_ = 0;
  end_ = count;
  block_has_cr_ = FindByte(block_.data(), block_.data() + count, '\r') != nullptr;
  return count > 0;
}

bool DatabaseReader::AtEnd() { return !Fill(); }

void DatabaseReader::SkipLine() {
  while (Fill()) {
    const char* begin = block_.data() + pos_;
    const char* lf = FindByte(begin, block_.data() + end_, '\n');
    if (lf) {
      pos_ = static_cast<std::size_t>(lf + 1 - block_.data());
      return;
    }
    pos_ = end_;
  }
}

std::string DatabaseReader::ReadLine() {
  std::string line;
  while (Fill()) {
    const char* begin = block_.data() + pos_;
    const char* end = block_.data() + end_;
    const char* lf = FindByte(begin, end, '\n');
    const char* stop = lf ? lf : end;
    std::copy_if(begin, stop, std::back_inserter(line), [](char c) { return c != '\r'; });
    pos_ = static_cast<std::size_t>((lf ? lf + 1 : end) - block_.data());
    if (lf) break;
  }
  return line;
}

// Consumes the next line, comparing it with `text` as it streams past.
bool DatabaseReader::NextLineEquals(std::string_view text) {
  std::size_t matched = 0;
  bool equal = true;
  while (Fill()) {
    const char* begin = block_.data() + pos_;
    const char* end = block_.data() + end_;
    const char* lf = FindByte(begin, end, '\n');
    const char* stop = lf ? lf : end;
    for (const char* p = begin; equal && p != stop; ++p) {
      if (*p == '\r') continue;
      equal = matched < text.size() && text[matched] == *p;
      ++matched;
    }
    pos_ = static_cast<std::size_t>((lf ? lf + 1 : end) - block_.data());
    if (lf) break;
  }
  return equal && matched == text.size() && !text.empty();
}

// Searches the buffered complete lines for one equal to `text`, consuming
// what it passes. Only valid for a block without CR, where a line equals
// `text` exactly when `text` stands between two line starts.
bool DatabaseReader::FindInCompleteLines(std::string_view text, const TextSearcher& searcher) {
  const char* begin = block_.data() + pos_;
  const char* end = block_.data() + end_;
  const auto last_lf = std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(begin), '\n');
  if (last_lf.base() == begin) return false;  // no complete line buffered
  const char* lines_end = last_lf.base();
  for (const char* from = begin;;) {
    const char* hit = std::search(from, lines_end, searcher);
    if (hit == lines_end) break;
    const char* after = hit + text.size();
    if ((hit == begin || hit[-1] == '\n') && *after == '\n') {
      pos_ = static_cast<std::size_t>(after + 1 - block_.data());
      return true;
    }
    from = hit + 1;
  }
  pos_ = static_cast<std::size_t>(lines_end - block_.data());
  return false;
}

bool DatabaseReader::SkipPastLineEqualTo(std::string_view text) {
  if (text.empty()) {
    while (Fill()) pos_ = end_;
    return false;
  }
  const TextSearcher searcher(text.begin(), text.end());
  while (Fill()) {
    const std::size_t start = pos_;
    if (!block_has_cr_ && FindInCompleteLines(text, searcher)) return true;
    // A line with a CR, or one that runs past the buffer, is compared as it streams.
    if (pos_ == start && NextLineEquals(text)) return true;
  }
  return false;
}

void DatabaseReader::Close() { file_.Close(); }

}  // namespace vestrel
