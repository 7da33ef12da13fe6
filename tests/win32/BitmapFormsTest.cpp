// The system's loader on the bitmap forms the portable decoder knows: every
// pixel it shows, as the decoder shows it and as the fixtures expect; where
// wine's loader is known to show a form otherwise, that it loads it whole.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "okno/core/BitmapDecoder.h"
#include "okno/win32/Bitmap.h"
#include "shared/BitmapFixtures.h"

namespace {
TEST(BitmapForms, TheSystemLoaderShowsWhatTheDecoderShows) {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  const std::string path =
      std::string(temp) + "rachulec-forms-" + std::to_string(GetCurrentProcessId()) + ".bmp";
  for (const auto& c : bitmapfixtures::Cases()) {
    SCOPED_TRACE(c.name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(c.file.data(), 1, c.file.size(), file);
    std::fclose(file);
    okno::win32::TBitmap loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Width(), c.width);
    ASSERT_EQ(loaded.Height(), c.height);
    if (!c.wineAgrees) continue;
    const TBitmapDecoder decoder(c.file.data(), c.file.size());
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        TColor shown = 0;
        uint32_t decoded = 0;
        ASSERT_TRUE(loaded.Pixel(x, y, shown));
        ASSERT_TRUE(decoder.Pixel(x, y, decoded));
        const uint32_t rgb = c.shown[y * c.width + x];
        const uint32_t expected = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
        EXPECT_EQ(shown, expected) << "the system's loader at " << x << "," << y;
        EXPECT_EQ(decoded, shown) << "the decoder at " << x << "," << y;
      }
    }
  }
  DeleteFileA(path.c_str());
}
}  // namespace
