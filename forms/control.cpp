#include "control.h"

#include <stdexcept>

#include "application.h"
#include "code_page.h"
#include "form.h"

namespace forms {

TControl::TControl(TForm& parent, const wchar_t* window_class, DWORD style, DWORD ex_style, TBounds bounds,
                   std::string_view text)
    : parent_(parent) {
  handle_ =
      CreateWindowExW(ex_style, window_class, WideFromCp1251(text).c_str(), WS_CHILD | WS_VISIBLE | style,
                      parent.Scale(bounds.left), parent.Scale(bounds.top), parent.Scale(bounds.width),
                      parent.Scale(bounds.height), parent.Handle(), nullptr, parent.Application().Instance(), nullptr);
  if (!handle_) throw std::runtime_error("Error creating window");
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(parent.Font().Handle()), FALSE);
  parent.Register(*this);
}

TControl::~TControl() {
  parent_.Unregister(*this);
  if (IsWindow(handle_)) DestroyWindow(handle_);
}

std::wstring TControl::WideText() const {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string TControl::Text() const { return Cp1251FromWide(WideText()); }

void TControl::SetText(std::string_view text) {
  SetWindowTextW(handle_, WideFromCp1251(text).c_str());
  TextChanged();
}

void TControl::SetFocus() const { ::SetFocus(handle_); }

bool TControl::Focused() const { return GetFocus() == handle_; }

bool TControl::TabStop() const {
  const LONG_PTR style = GetWindowLongPtrW(handle_, GWL_STYLE);
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

void TControl::SetFont(const FontSpec& font) {
  own_font_.emplace(font, parent_.Dpi());
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(own_font_->Handle()), TRUE);
  FontChanged();
}

HFONT TControl::FontHandle() const { return own_font_ ? own_font_->Handle() : parent_.Font().Handle(); }

void TControl::SetCursor(const wchar_t* standard_cursor) { cursor_ = LoadCursorW(nullptr, standard_cursor); }

LRESULT TControl::Send(UINT message, WPARAM wparam, LPARAM lparam) const {
  return SendMessageW(handle_, message, wparam, lparam);
}

}  // namespace forms
