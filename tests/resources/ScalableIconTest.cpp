// The scalable icon is the same drawing as the PNGs: drawn by the desktop's
// own SVG loader at 256 px, it matches the 256 px PNG but for the smoothing
// of the edges.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {
const std::string kIcons = std::string(RACHULEC_SOURCE_DIR) + "/resources/icons/";
constexpr int kSize = 256;

GdkPixbuf* Load(const std::string& path) {
  GError* error = nullptr;
  GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file_at_size(path.c_str(), kSize, kSize, &error);
  EXPECT_NE(pixbuf, nullptr) << path << ": " << (error ? error->message : "");
  g_clear_error(&error);
  return pixbuf;
}

// A channel weighted by the pixel's coverage, so that a transparent pixel's
// colour counts for nothing.
int Premultiplied(const guchar* pixel, int channel) {
  return channel == 3 ? pixel[3] : pixel[channel] * pixel[3] / 255;
}

TEST(ScalableIconTest, DrawsWhatThePngsShow) {
  GdkPixbuf* svg = Load(kIcons + "rachulec.svg");
  GdkPixbuf* png = Load(kIcons + "rachulec-256.png");
  ASSERT_TRUE(svg && png);
  ASSERT_EQ(gdk_pixbuf_get_width(svg), kSize);
  ASSERT_EQ(gdk_pixbuf_get_height(svg), kSize);
  ASSERT_TRUE(gdk_pixbuf_get_has_alpha(svg) && gdk_pixbuf_get_has_alpha(png));
  long difference = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const guchar* a = gdk_pixbuf_get_pixels(svg) + y * gdk_pixbuf_get_rowstride(svg) + 4 * x;
      const guchar* b = gdk_pixbuf_get_pixels(png) + y * gdk_pixbuf_get_rowstride(png) + 4 * x;
      for (int c = 0; c < 4; ++c) difference += std::abs(Premultiplied(a, c) - Premultiplied(b, c));
    }
  }
  // The two smoothings differ by about 0.3 a channel on average; a stroke
  // 8 % thinner, a corner's radius a third smaller, a sign's end moved by
  // 1/32 of the icon or the navy a quarter darker each make it 1.4 or more.
  const double mean = static_cast<double>(difference) / (4.0 * kSize * kSize);
  EXPECT_LT(mean, 0.75);
  g_object_unref(svg);
  g_object_unref(png);
}
}  // namespace
