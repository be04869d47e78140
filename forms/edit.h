// A one-line edit field.
#pragma once

#include <string_view>

#include "control.h"

namespace forms {

class TEdit : public TControl {
 public:
  // Takes text of any length.
  TEdit(TForm& parent, TBounds bounds, std::string_view text);
};

}  // namespace forms
