// The colours the page's style is given: #rrggbb from the library's 0x00BBGGRR.
#include <gtest/gtest.h>

#include "okno/web/Peers.h"

namespace {
TEST(CssColorTest, WritesRedGreenBlueAsTwoLowerCaseHexDigitsEach) {
  const struct {
    TColor color;
    const char* css;
  } cases[] = {
      {clBlack, "#000000"},  {clWhite, "#ffffff"},  {0x0000FF, "#ff0000"},
      {0x123456, "#563412"}, {0x0A0B0C, "#0c0b0a"}, {0xF0E0D0, "#d0e0f0"},
  };
  for (const auto& c : cases) EXPECT_EQ(okno::web::CssColor(c.color), c.css) << std::hex << c.color;
}
}  // namespace
