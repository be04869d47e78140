// A multi-line edit box: lines wrap at its width, Enter starts a new line,
// there are no scroll bars. It is also a result view, so a lookup can fill
// it directly.
#pragma once

#include <string>
#include <string_view>

#include "control.h"
#include "result_view.h"

namespace forms {

class TMemo : public TControl, public vestrel::ResultView {
 public:
  TMemo(TForm& parent, TBounds bounds, std::string_view text);

  void Clear() override;
  void SetText(std::string_view text) override;
  // Appends the line and CR LF; the caret and the visible part stay put.
  void AddLine(std::string_view line) override;
  void SelectAll() override;
  // Copies the selection as Unicode and as windows-1251 text.
  void CopySelection() override;
  std::string Text() const override;

 private:
  bool WantsKey(WPARAM key) const override { return key == VK_RETURN || key == VK_ESCAPE; }
};

}  // namespace forms
