#include "code_page.h"

#include <windows.h>

#include <limits>
#include <stdexcept>

namespace forms {
namespace {

int Length(std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::length_error("text too long");
  return static_cast<int>(size);
}

}  // namespace

std::wstring WideFromCp1251(std::string_view text) {
  if (text.empty()) return {};
  const int size = Length(text.size());
  const int wide_size = MultiByteToWideChar(kCp1251, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(kCp1251, 0, text.data(), size, wide.data(), wide_size);
  return wide;
}

std::string Cp1251FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = Length(text.size());
  const int narrow_size = WideCharToMultiByte(kCp1251, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(narrow_size), '\0');
  WideCharToMultiByte(kCp1251, 0, text.data(), size, narrow.data(), narrow_size, nullptr, nullptr);
  return narrow;
}

}  // namespace forms
