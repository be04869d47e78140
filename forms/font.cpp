#include "font.h"

#include <stdexcept>
#include <utility>

namespace forms {

TFont::TFont(const FontSpec& spec, int dpi)
    : handle_(CreateFontW(-MulDiv(spec.height, dpi, 96), 0, 0, 0, spec.bold ? FW_BOLD : FW_NORMAL, FALSE,
                          spec.underline ? TRUE : FALSE, FALSE, spec.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, spec.name)) {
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
