#include "codec.h"

#include <array>
#include <cstdint>

namespace vestrel {
namespace {

struct LetterCodes {
  std::uint8_t capital;  // the letter in windows-1251
  std::uint8_t small;
  std::uint8_t key_code;
  std::uint8_t small_code;
};

// The code table. Whatever writes a database must use these same bytes, so
// a row never changes once databases exist. The codes are printable ASCII on
// purpose: the file stays a text file that no text search can read.
constexpr std::array<LetterCodes, 33> kLetters{{
    {0xC0, 0xE0, 0x35, 0x7E},  // А '5' '~'
    {0xC1, 0xE1, 0x34, 0x7A},  // Б '4' 'z'
    {0xC2, 0xE2, 0x36, 0x40},  // В '6' '@'
    {0xC3, 0xE3, 0x42, 0x56},  // Г 'B' 'V'
    {0xC4, 0xE4, 0x4B, 0x6E},  // Д 'K' 'n'
    {0xC5, 0xE5, 0x41, 0x49},  // Е 'A' 'I'
    {0xA8, 0xB8, 0x4E, 0x38},  // Ё 'N' '8'
    {0xC6, 0xE6, 0x75, 0x69},  // Ж 'u' 'i'
    {0xC7, 0xE7, 0x6A, 0x4A},  // З 'j' 'J'
    {0xC8, 0xE8, 0x5C, 0x57},  // И '\' 'W'
    {0xC9, 0xE9, 0x58, 0x30},  // Й 'X' '0'
    {0xCA, 0xEA, 0x4D, 0x67},  // К 'M' 'g'
    {0xCB, 0xEB, 0x71, 0x61},  // Л 'q' 'a'
    {0xCC, 0xEC, 0x32, 0x5A},  // М '2' 'Z'
    {0xCD, 0xED, 0x5E, 0x4F},  // Н '^' 'O'
    {0xCE, 0xEE, 0x55, 0x7B},  // О 'U' '{'
    {0xCF, 0xEF, 0x76, 0x3C},  // П 'v' '<'
    {0xD0, 0xF0, 0x65, 0x72},  // Р 'e' 'r'
    {0xD1, 0xF1, 0x3D, 0x33},  // С '=' '3'
    {0xD2, 0xF2, 0x59, 0x46},  // Т 'Y' 'F'
    {0xD3, 0xF3, 0x52, 0x50},  // У 'R' 'P'
    {0xD4, 0xF4, 0x39, 0x54},  // Ф '9' 'T'
    {0xD5, 0xF5, 0x43, 0x70},  // Х 'C' 'p'
    {0xD6, 0xF6, 0x6C, 0x47},  // Ц 'l' 'G'
    {0xD7, 0xF7, 0x6F, 0x48},  // Ч 'o' 'H'
    {0xD8, 0xF8, 0x60, 0x37},  // Ш '`' '7'
    {0xD9, 0xF9, 0x74, 0x79},  // Щ 't' 'y'
    {0xDA, 0xFA, 0x5F, 0x78},  // Ъ '_' 'x'
    {0xDB, 0xFB, 0x66, 0x6B},  // Ы 'f' 'k'
    {0xDC, 0xFC, 0x64, 0x77},  // Ь 'd' 'w'
    {0xDD, 0xFD, 0x45, 0x73},  // Э 'E' 's'
    {0xDE, 0xFE, 0x3E, 0x4C},  // Ю '>' 'L'
    {0xDF, 0xFF, 0x53, 0x63},  // Я 'S' 'c'
}};

constexpr std::uint8_t kSpaceCode = 0x7C;  // '|'
constexpr std::string_view kMarks = ".,-!?:;()\"";

struct Tables {
  std::array<std::uint8_t, 256> key_of_letter{};  // 0: not a letter
  std::array<std::uint8_t, 256> decoded{};        // 0: means nothing
  std::array<std::uint8_t, 256> encoded{};        // 0: cannot be stored
  std::array<CodeKind, 256> kind{};
};

constexpr Tables MakeTables() {
  Tables t;
  auto define = [&t](std::uint8_t code, std::uint8_t text, CodeKind kind) {
    // Each stored byte must have one meaning, and the line ends and the end
    // of data mark are taken by the file format.
    if (t.kind[code] != CodeKind::kNone) throw "code byte used twice";
    if (code == 0x0A || code == 0x0D || code == 0x1A) throw "code byte reserved by the file format";
    t.kind[code] = kind;
    t.decoded[code] = text;
    t.encoded[text] = code;
  };
  for (const LetterCodes& row : kLetters) {
    define(row.key_code, row.capital, CodeKind::kKey);
    define(row.small_code, row.small, CodeKind::kSmall);
    t.key_of_letter[row.capital] = row.key_code;
    t.key_of_letter[row.small] = row.key_code;
  }
  define(kSpaceCode, ' ', CodeKind::kSpace);
  for (char mark : kMarks) define(static_cast<std::uint8_t>(mark), static_cast<std::uint8_t>(mark), CodeKind::kMark);
  return t;
}

constexpr Tables kTables = MakeTables();

constexpr int CountCodes() {
  int count = 0;
  for (CodeKind kind : kTables.kind) count += kind != CodeKind::kNone;
  return count;
}
static_assert(CountCodes() == 77, "33 key codes, 33 small codes, the space code and 10 marks");

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

}  // namespace

std::string EncodeSurname(std::string_view typed) {
  std::string key;
  key.reserve(typed.size());
  for (char c : typed) {
    if (std::uint8_t code = kTables.key_of_letter[Byte(c)]) key.push_back(static_cast<char>(code));
  }
  return key;
}

std::string DecodeLine(std::string_view stored) {
  std::string text(stored.size(), '\0');
  std::size_t length = 0;
  for (char c : stored) {
    text[length] = static_cast<char>(kTables.decoded[Byte(c)]);
    length += text[length] != 0;  // a byte without meaning is overwritten by the next
  }
  text.resize(length);
  return text;
}

std::optional<std::string> EncodeText(std::string_view text) {
  std::string stored(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    stored[i] = static_cast<char>(kTables.encoded[Byte(text[i])]);
    if (stored[i] == 0) return std::nullopt;
  }
  return stored;
}

CodeKind KindOfCode(unsigned char stored) { return kTables.kind[stored]; }

bool IsStorable(unsigned char text_byte) { return kTables.encoded[text_byte] != 0; }

}  // namespace vestrel
