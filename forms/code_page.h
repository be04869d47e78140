// Conversions between the program's windows-1251 text and the UTF-16 that
// the wide Windows functions take.
//
// The windows are made with the wide functions and every text crosses this
// boundary explicitly, so Cyrillic shows right whatever the system's ANSI
// code page is.
#pragma once

#include <string>
#include <string_view>

namespace forms {

inline constexpr unsigned kCp1251 = 1251;

// UTF-16 of windows-1251 bytes; every byte has a character.
std::wstring WideFromCp1251(std::string_view text);

// windows-1251 bytes of UTF-16 text; a character with no windows-1251 form
// becomes '?'.
std::string Cp1251FromWide(std::wstring_view text);

}  // namespace forms
