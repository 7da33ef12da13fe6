#include "okno/gtk/GtkBitmap.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"
#include "okno/gtk/PictureFiles.h"

namespace okno::gtk {

namespace {
bool IsWindowsBitmap(const std::string& fileName) {
  GdkPixbufFormat* format = gdk_pixbuf_get_file_info(fileName.c_str(), nullptr, nullptr);
  if (!format) return false;
  gchar* name = gdk_pixbuf_format_get_name(format);
  const bool bmp = name && std::strcmp(name, "bmp") == 0;
  g_free(name);
  return bmp;
}

// The picture with the pixels of colour key see-through: in place where the
// decoder gave an alpha channel, else in the one copy that adds it, the
// decoded pixels going at once. The colour's own values stay beside alpha 0,
// so that Pixel and a drawing without transparency still show them.
GdkPixbuf* Keyed(GdkPixbuf* pixels, TColor key) {
  const guchar r = key & 0xFF, g = (key >> 8) & 0xFF, b = (key >> 16) & 0xFF;
  if (!gdk_pixbuf_get_has_alpha(pixels)) {
    GdkPixbuf* keyed = gdk_pixbuf_add_alpha(pixels, TRUE, r, g, b);
    g_object_unref(pixels);
    return keyed;
  }
  const int width = gdk_pixbuf_get_width(pixels), height = gdk_pixbuf_get_height(pixels);
  guchar* rows = gdk_pixbuf_get_pixels(pixels);
  const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixels));
  for (int y = 0; y < height; ++y) {
    guchar* p = rows + static_cast<size_t>(y) * stride;
    for (int x = 0; x < width; ++x, p += 4) {
      if (p[0] == r && p[1] == g && p[2] == b) p[3] = 0;
    }
  }
  return pixels;
}

// The top-left corner for cairo, premultiplied as it wants it; without
// keying every pixel opaque in its own colour.
cairo_surface_t* Corner(GdkPixbuf* pixels, int width, int height, bool keyed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const size_t stride = static_cast<size_t>(gdk_pixbuf_get_rowstride(pixels));
  const guchar* rows = gdk_pixbuf_read_pixels(pixels);
  unsigned char* out = cairo_image_surface_get_data(surface);
  const size_t outStride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < height; ++y) {
    const guchar* p = rows + static_cast<size_t>(y) * stride;
    auto* q = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
    for (int x = 0; x < width; ++x, p += channels) {
      const uint32_t a = keyed && channels == 4 ? p[3] : 255;
      const auto times = [a](guchar c) { return (c * a + 127) / 255; };
      q[x] = a << 24 | times(p[0]) << 16 | times(p[1]) << 8 | times(p[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}
}  // namespace

TGtkBitmap::~TGtkBitmap() {
  if (pixels_) g_object_unref(pixels_);
}

std::unique_ptr<TGraphic> TGtkBitmap::Clone() const {
  auto copy = std::make_unique<TGtkBitmap>();
  if (pixels_) copy->pixels_ = GDK_PIXBUF(g_object_ref(pixels_));
  return copy;
}

void TGtkBitmap::LoadFromFile(const std::string& requested) {
  const std::string fileName = FindPictureFile(requested);
  // Only a regular file: a FIFO or a device would block the opening or the
  // reading, a folder is none.
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw EFOpenError(PL("Nie można otworzyć pliku \"") + fileName + "\"");
  }
  // The same bounds as every realisation's, before the decoder sees the file,
  // at the depth gdk-pixbuf decodes to: 8-bit red, green, blue and alpha.
  CheckBitmapFile(fileName, 32);
  if (!IsWindowsBitmap(fileName))
    throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  GError* error = nullptr;
  GdkPixbuf* pixels = gdk_pixbuf_new_from_file(fileName.c_str(), &error);
  if (error) g_error_free(error);
  if (!pixels) throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  if (pixels_) g_object_unref(pixels_);
  pixels_ = pixels;
  TColor key = 0;
  if (TransparentColor(key)) pixels_ = Keyed(pixels, key);
}

bool TGtkBitmap::Pixel(int x, int y, TColor& color) const {
  if (!pixels_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return false;
  const guchar* p = gdk_pixbuf_read_pixels(pixels_) +
                    static_cast<size_t>(y) * gdk_pixbuf_get_rowstride(pixels_) +
                    static_cast<size_t>(x) * gdk_pixbuf_get_n_channels(pixels_);
  color = static_cast<TColor>(p[0] | (p[1] << 8) | (p[2] << 16));
  return true;
}

int TGtkBitmap::Width() const {
  return pixels_ ? gdk_pixbuf_get_width(pixels_) : 0;
}

int TGtkBitmap::Height() const {
  return pixels_ ? gdk_pixbuf_get_height(pixels_) : 0;
}

void TGtkBitmap::Draw(cairo_t* cr, int width, int height, bool keyed) const {
  if (!pixels_ || width <= 0 || height <= 0) return;
  // Only the corner that shows is handed to cairo, which copies what it is given.
  width = std::min(width, gdk_pixbuf_get_width(pixels_));
  height = std::min(height, gdk_pixbuf_get_height(pixels_));
  cairo_surface_t* corner = Corner(pixels_, width, height, keyed);
  if (cairo_surface_status(corner) == CAIRO_STATUS_SUCCESS) {
    cairo_set_source_surface(cr, corner, 0, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
  }
  cairo_surface_destroy(corner);
}

}  // namespace okno::gtk
