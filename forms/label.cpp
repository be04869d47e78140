#include "label.h"

namespace forms {

TLabel::TLabel(TForm& parent, TBounds bounds, std::string_view caption)
    : TControl(parent, L"STATIC", SS_LEFT | SS_NOTIFY, 0, bounds, caption), font_color_(GetSysColor(COLOR_WINDOWTEXT)) {
  AutoSize();
}

void TLabel::SetFontColor(COLORREF color) {
  font_color_ = color;
  InvalidateRect(Handle(), nullptr, TRUE);
}

void TLabel::Notify(int code) {
  if (code == STN_CLICKED && OnClick) OnClick();
}

HBRUSH TLabel::ColorStatic(HDC dc) {
  SetTextColor(dc, font_color_);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return GetSysColorBrush(COLOR_BTNFACE);
}

void TLabel::AutoSize() {
  HDC dc = GetDC(Handle());
  if (!dc) return;
  const HGDIOBJ previous = SelectObject(dc, FontHandle());
  const std::wstring text = WideText();
  RECT extent{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, DT_CALCRECT | DT_LEFT | DT_SINGLELINE);
  SelectObject(dc, previous);
  ReleaseDC(Handle(), dc);
  SetWindowPos(Handle(), nullptr, 0, 0, extent.right - extent.left, extent.bottom - extent.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace forms
