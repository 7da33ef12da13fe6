// The code page 1250 table against the system's own conversion, and what
// happens to text the code page cannot hold.
#include <gtest/gtest.h>

#include <string>

#include "okno/core/Cp1250.h"
#include "okno/core/SysUtils.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

using okno::Cp1250ToUtf8;
using okno::Utf8ToCp1250;

namespace {
// The system's conversion of one byte, or empty when it has none for it.
#ifdef _WIN32
std::string SystemUtf8(unsigned char byte) {
  const char in[1] = {static_cast<char>(byte)};
  wchar_t wide[4] = {};
  const int wideLength = MultiByteToWideChar(1250, MB_ERR_INVALID_CHARS, in, 1, wide, 4);
  if (wideLength <= 0) return "";
  char out[8] = {};
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide, wideLength, out, sizeof out, nullptr, nullptr);
  return length <= 0 ? "" : std::string(out, static_cast<size_t>(length));
}
#else
std::string SystemUtf8(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-8", "CP1250");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "";
  char in[1] = {static_cast<char>(byte)};
  char out[8] = {};
  char* inp = in;
  char* outp = out;
  size_t inLeft = 1, outLeft = sizeof out;
  const size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  return done == static_cast<size_t>(-1) ? "" : std::string(out, sizeof out - outLeft);
}
#endif

TEST(Cp1250Test, EveryByteMatchesTheSystemAndComesBackUnchanged) {
  int compared = 0;
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1250ToUtf8(byte);
    EXPECT_EQ(Utf8ToCp1250(utf8), byte);
    const std::string system = SystemUtf8(static_cast<unsigned char>(b));
    if (!system.empty()) {
      EXPECT_EQ(utf8, system);
      ++compared;
    }
  }
  if (compared == 0) GTEST_SKIP() << "the system has no CP1250 conversion to compare with";
  EXPECT_GE(compared, 250) << "all but the five undefined bytes";
}

TEST(Cp1250Test, PolishTextBothWays) {
  const std::string cp1250 =
      "Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1 \xa3\xd3\xaf\x8c\x8f\xc6";
  const std::string utf8 = "Zażółć gęślą jaźń ŁÓŻŚŹĆ";
  EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
  EXPECT_EQ(Utf8ToCp1250(utf8), cp1250);
}

TEST(Cp1250Test, WhatTheCodePageCannotHoldIsNeverANumber) {
  struct Case {
    const char* utf8;
    const char* cp1250;
  };
  const Case cases[] = {
      {"４２", "??"},  // full-width digits
      {"42✓", "42?"},  // a sign outside the code page
      {"4\xF0\x9F\x98\x80"
       "2",
       "4?2"},  // outside the basic plane
      {"4\xC3"
       "2",
       "4?2"},                // a sequence cut short
      {"\xC1\xAA", "?"},      // overlong
      {"\xED\xA0\x80", "?"},  // a surrogate
      {"\xE2\x82\xAC"
       "1",
       "\x80"
       "1"},  // the euro sign is in it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::string text = Utf8ToCp1250(c.utf8);
    EXPECT_EQ(text, c.cp1250);
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(text, value));
  }
}
}  // namespace
