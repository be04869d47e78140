// The result view: where a lookup leaves its answer.
//
// The window's memo box is one; the command-line lookup and the tests use
// the MemoryView below. All text is windows-1251.
#pragma once

#include <string>
#include <string_view>

namespace vestrel {

class ResultView {
 public:
  virtual ~ResultView() = default;

  // The text becomes empty.
  virtual void Clear() = 0;
  // The whole text becomes `text`.
  virtual void SetText(std::string_view text) = 0;
  // Appends `line` followed by CR LF.
  virtual void AddLine(std::string_view line) = 0;
  virtual void SelectAll() = 0;
  // Copies the selected text to the clipboard.
  virtual void CopySelection() = 0;
  virtual std::string Text() const = 0;
};

// A result view held in memory, with a selection and a clipboard of its own.
class MemoryView : public ResultView {
 public:
  void Clear() override;
  void SetText(std::string_view text) override;
  void AddLine(std::string_view line) override;
  void SelectAll() override;
  void CopySelection() override;
  std::string Text() const override;

  std::string_view Selection() const;
  const std::string& Clipboard() const { return clipboard_; }

 private:
  std::string text_;
  std::size_t selection_start_ = 0;
  std::size_t selection_length_ = 0;
  std::string clipboard_;
};

}  // namespace vestrel
