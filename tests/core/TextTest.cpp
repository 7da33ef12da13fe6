// Polish literals in the sources, converted to code page 1250 while compiling.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "okno/core/Cp1250.h"
#include "okno/core/Text.h"

using okno::ToCp1250Array;

// Checked by the compiler: the letter's byte, and the padding after the text.
static_assert(ToCp1250Array("Wartość")[5] == '\x9C');
static_assert(ToCp1250Array("Wartość")[6] == '\xE6');
static_assert(ToCp1250Array("Wartość")[7] == '\0' && ToCp1250Array("Wartość").size() == 10);

namespace {
TEST(TextTest, PolishLettersAndTypographyBecomeTheirBytes) {
  struct Case {
    const char* converted;
    const char* cp1250;
  };
  const Case cases[] = {
      {PL("ąćęłńóśźż"), "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
      {PL("ĄĆĘŁŃÓŚŹŻ"), "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
      {PL("„cytat” – wielokropek… 6 × 7 €"),
       "\x84"
       "cytat\x94 \x96 wielokropek\x85 6 \xD7 7 \x80"},
      {PL("'x' nie jest poprawną liczbą całkowitą"),
       "'x' nie jest poprawn\xB9 liczb\xB9 ca\xB3kowit\xB9"},
      {PL("Nie można otworzyć pliku \"OK.bmp\": (100%)"),
       "Nie mo\xBFna otworzy\xE6 pliku \"OK.bmp\": (100%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp1250);
    EXPECT_EQ(std::string(c.converted), c.cp1250);
  }
}

TEST(TextTest, AsciiPassesThrough) {
  struct Ascii {
    char text[128] = {};
    constexpr Ascii() {
      for (int c = 1; c < 128; ++c) text[c - 1] = static_cast<char>(c);
    }
  };
  static constexpr Ascii ascii;
  static constexpr auto converted = ToCp1250Array(ascii.text);
  for (int c = 1; c < 128; ++c) EXPECT_EQ(converted[c - 1], static_cast<char>(c)) << c;
}

// The conversion while compiling agrees with the table the realisations use at
// run time, for every byte of the code page.
TEST(TextTest, EveryByteAgreesWithTheRunTimeTable) {
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string utf8 = okno::Cp1250ToUtf8(std::string(1, static_cast<char>(b)));
    char literal[5] = {};
    utf8.copy(literal, sizeof literal - 1);
    const auto converted = ToCp1250Array(literal);
    EXPECT_EQ(converted[0], static_cast<char>(b));
    EXPECT_EQ(converted[1], '\0');
  }
}

// While compiling, these stop the build; should the conversion ever run at run
// time, they throw rather than become '?'.
TEST(TextTest, WhatTheCodePageCannotHoldIsRefused) {
  const char arrow[] = "3 → 4";
  const char cyrillic[] = "ф";
  const char leftoverEscape[] = "poprawn\xB9";  // already code page 1250, not UTF-8
  const char cutShort[] = "4\xC3";
  EXPECT_THROW(ToCp1250Array(arrow), std::invalid_argument);
  EXPECT_THROW(ToCp1250Array(cyrillic), std::invalid_argument);
  EXPECT_THROW(ToCp1250Array(leftoverEscape), std::invalid_argument);
  EXPECT_THROW(ToCp1250Array(cutShort), std::invalid_argument);
}
}  // namespace
