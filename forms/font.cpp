#include "font.h"

#include <stdexcept>
#include <utility>

namespace forms {

TFont::TFont(const FontSpec& font, int dpi)
    : handle_(CreateFontW(-MulDiv(font.height, dpi, 96), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                          font.underline ? TRUE : FALSE, FALSE, font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.name)) {
  if (!handle_) throw std::runtime_error("Cannot create font");
}

TFont::~TFont() {
  if (handle_) DeleteObject(handle_);
}

TFont::TFont(TFont&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

TFont& TFont::operator=(TFont&& other) noexcept {
  if (this != &other) {
    if (handle_) DeleteObject(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

}  // namespace forms
