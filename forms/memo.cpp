#include "memo.h"

#include "clipboard.h"
#include "code_page.h"

namespace forms {

TMemo::TMemo(TForm& parent, TBounds bounds, std::string_view text)
    : TControl(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE,
               bounds, text) {
  Send(EM_LIMITTEXT, 0);  // 0 lifts the default limit of 32 767 characters
}

void TMemo::Clear() { TControl::SetText({}); }

void TMemo::SetText(std::string_view text) { TControl::SetText(text); }

void TMemo::AddLine(std::string_view line) {
  DWORD selection_start = 0, selection_end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&selection_start), reinterpret_cast<LPARAM>(&selection_end));
  const std::wstring added = WideFromCp1251(line) + L"\r\n";
  const auto end = static_cast<WPARAM>(GetWindowTextLengthW(Handle()));
  Send(EM_SETSEL, end, static_cast<LPARAM>(end));
  Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(added.c_str()));
  // Back to where the caret was, so a long text is shown from its start.
  Send(EM_SETSEL, selection_start, static_cast<LPARAM>(selection_end));
  Send(EM_SCROLLCARET);
}

void TMemo::SelectAll() { Send(EM_SETSEL, 0, -1); }

void TMemo::CopySelection() {
  DWORD selection_start = 0, selection_end = 0;
  Send(EM_GETSEL, reinterpret_cast<WPARAM>(&selection_start), reinterpret_cast<LPARAM>(&selection_end));
  const std::wstring text = WideText();
  if (selection_start >= selection_end || selection_start >= text.size()) return;
  SetClipboardText(Handle(), std::wstring_view(text).substr(selection_start, selection_end - selection_start));
}

std::string TMemo::Text() const { return TControl::Text(); }

}  // namespace forms
