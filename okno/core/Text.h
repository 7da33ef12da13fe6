#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "okno/core/Cp1250.h"

// PL("Wartość właściwości") is the code page 1250 text of a UTF-8 literal,
// converted while compiling, so that the sources can spell Polish as Polish.
// A character the code page cannot hold stops the build.
#define PL(utf8)                                                     \
  ([]() -> const char* {                                             \
    static constexpr auto kCp1250Text = ::okno::ToCp1250Array(utf8); \
    return kCp1250Text.data();                                       \
  }())

namespace okno {

// Not constexpr on purpose: a literal that reaches it cannot be a constant,
// and the compiler's message names this function.
[[noreturn]] inline void CharacterNotInCodePage1250() {
  throw std::invalid_argument("character not in code page 1250");
}

// The code page 1250 bytes of a UTF-8 text, zero-padded to the literal's size
// (a letter takes fewer bytes in the code page than in UTF-8).
template <size_t N>
constexpr std::array<char, N> ToCp1250Array(const char (&utf8)[N]) {
  std::array<char, N> out{};
  size_t i = 0;
  size_t o = 0;
  while (i < N - 1) {
    uint32_t c = 0;
    const int byte = cp1250::NextCodePoint(utf8, N - 1, i, c) ? cp1250::ByteOf(c) : -1;
    if (byte < 0) CharacterNotInCodePage1250();
    out[o++] = static_cast<char>(byte);
  }
  return out;
}

}  // namespace okno
