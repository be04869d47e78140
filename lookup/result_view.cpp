#include "result_view.h"

#include <algorithm>

namespace vestrel {

void MemoryView::Clear() {
  text_.clear();
  selection_start_ = selection_length_ = 0;
}

void MemoryView::SetText(std::string_view text) {
  text_ = text;
  selection_start_ = selection_length_ = 0;
}

void MemoryView::AddLine(std::string_view line) {
  text_.append(line);
  text_.append("\r\n");
}

void MemoryView::SelectAll() {
  selection_start_ = 0;
  selection_length_ = text_.size();
}

void MemoryView::CopySelection() { clipboard_ = Selection(); }

std::string MemoryView::Text() const { return text_; }

std::string_view MemoryView::Selection() const {
  const std::size_t start = std::min(selection_start_, text_.size());
  return std::string_view(text_).substr(start, selection_length_);
}

}  // namespace vestrel
