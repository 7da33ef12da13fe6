/*
 * Converts texts between code page 1250 and UTF-8 one character at a time, using the table and
 * decoder in the header.
 */
#include "okno/core/Cp1250.h"

namespace okno {

namespace {
// Three bytes suffice, as the table's entries are 16-bit: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}
}  // namespace

std::string Cp1250ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto b = static_cast<unsigned char>(ch);
    AppendUtf8(out, b < 0x80 ? b : cp1250::kHighHalf[b - 0x80]);
  }
  return out;
}

std::string Utf8ToCp1250(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    uint32_t c = 0;
    // NextCodePoint advances i even on failure, so the loop ends; a broken sequence can yield
    // several '?'.
    const int byte = cp1250::NextCodePoint(text.data(), text.size(), i, c) ? cp1250::ByteOf(c) : -1;
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

}  // namespace okno
