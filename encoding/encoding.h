// Converting between the program's windows-1251 text and UTF-8, through the
// platform's own converter.
#pragma once

#include <string>
#include <string_view>

namespace vestrel {

// UTF-8 text of windows-1251 bytes.
std::string Cp1251ToUtf8(std::string_view cp1251);

// windows-1251 bytes of UTF-8 text. Characters that windows-1251 lacks, and
// malformed bytes, are left out or become '?', never a letter.
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace vestrel
