// Compile-time windows-1251 text from UTF-8 source literals.
//
// The program keeps all its text as windows-1251 bytes, while the sources are
// UTF-8. Writing the fixed texts as u8"..." and converting them here keeps
// them readable in the code and exact in the binary.
#pragma once

#include <cstddef>
#include <string_view>

namespace vestrel {

template <std::size_t Capacity>
struct Cp1251Text {
  char bytes[Capacity]{};
  std::size_t size = 0;

  constexpr std::string_view view() const { return {bytes, size}; }
  constexpr operator std::string_view() const { return view(); }
};

// Converts ASCII and the Russian letters, which is all the program's own
// texts need; any other character is a compile error in a constant.
template <std::size_t N>
constexpr Cp1251Text<N> ToCp1251(const char8_t (&utf8)[N]) {
  Cp1251Text<N> out;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    const unsigned lead = utf8[i];
    if (lead < 0x80) {
      out.bytes[out.size++] = static_cast<char>(lead);
      continue;
    }
    if ((lead & 0xE0) != 0xC0 || i + 2 >= N) throw "only two-byte UTF-8 sequences are expected";
    const unsigned code_point = ((lead & 0x1F) << 6) | (utf8[++i] & 0x3F);
    unsigned byte = 0;
    if (code_point >= 0x410 && code_point <= 0x44F) {
      byte = 0xC0 + (code_point - 0x410);
    } else if (code_point == 0x401) {
      byte = 0xA8;  // Ё
    } else if (code_point == 0x451) {
      byte = 0xB8;  // ё
    } else {
      throw "character has no windows-1251 form here";
    }
    out.bytes[out.size++] = static_cast<char>(byte);
  }
  return out;
}

}  // namespace vestrel
