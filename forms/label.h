// A static text that sizes itself to its text and may be clicked.
#pragma once

#include <functional>
#include <string_view>

#include "control.h"

namespace forms {

class TLabel : public TControl {
 public:
  // The width and height of `bounds` are replaced by the text's size.
  TLabel(TForm& parent, TBounds bounds, std::string_view caption);

  std::function<void()> OnClick;
  void SetFontColor(COLORREF color);

 private:
  void Notify(int code) override;
  HBRUSH ColorStatic(HDC dc) override;
  void TextChanged() override { AutoSize(); }
  void FontChanged() override { AutoSize(); }
  void AutoSize();

  COLORREF font_color_;
};

}  // namespace forms
