// The letter code of the surname database.
//
// The database never stores readable text: every letter is a code byte of
// our own substitution. Key codes stand for capitals and are the only bytes
// of a key line; small-letter codes, the space code and ten punctuation marks
// that stand for themselves occur only in text lines. All text here is
// windows-1251, one byte per character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vestrel {

// The query key of a typed surname: one key code per Russian letter, in
// order, either case giving the same code. Every other byte is dropped, so
// "Ива-нов" and "иванов" give the same key. Е and Ё stay different letters.
std::string EncodeSurname(std::string_view typed);

// The readable form of one stored line: key codes become capitals, small
// codes small letters, the space code a blank, marks themselves. Bytes that
// mean nothing vanish, so the result is never longer than the input.
std::string DecodeLine(std::string_view stored);

// The stored form of a text line, the reverse of DecodeLine: capitals become
// key codes, small letters small codes, blanks the space code, marks stay.
// Empty when some byte has no code (a digit, a Latin letter, another mark).
std::optional<std::string> EncodeText(std::string_view text);

enum class CodeKind { kNone, kKey, kSmall, kSpace, kMark };

// What a stored byte means, for tools that check a database.
CodeKind KindOfCode(unsigned char stored);

// True for the Russian letters, the blank and the marks: what EncodeText takes.
bool IsStorable(unsigned char text_byte);

}  // namespace vestrel
