#include "edit.h"

namespace forms {

TEdit::TEdit(TForm& parent, TBounds bounds, std::string_view text)
    : TControl(parent, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds, text) {
  Send(EM_LIMITTEXT, 0);  // 0 lifts the default limit of 32 767 characters
}

}  // namespace forms
