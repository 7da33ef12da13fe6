#include "okno/gtk/GtkBitmap.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"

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

// The same pixels with those of colour key see-through.
GdkPixbuf* Keyed(GdkPixbuf* pixels, TColor key) {
  return gdk_pixbuf_add_alpha(pixels, TRUE, key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF);
}
}  // namespace

TGtkBitmap::~TGtkBitmap() {
  if (keyed_) g_object_unref(keyed_);
  if (pixels_) g_object_unref(pixels_);
}

std::unique_ptr<TGraphic> TGtkBitmap::Clone() const {
  auto copy = std::make_unique<TGtkBitmap>();
  if (pixels_) copy->pixels_ = GDK_PIXBUF(g_object_ref(pixels_));
  if (keyed_) copy->keyed_ = GDK_PIXBUF(g_object_ref(keyed_));
  return copy;
}

void TGtkBitmap::LoadFromFile(const std::string& fileName) {
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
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
  if (keyed_) g_object_unref(keyed_);
  if (pixels_) g_object_unref(pixels_);
  pixels_ = pixels;
  TColor key = 0;
  keyed_ = TransparentColor(key) ? Keyed(pixels, key) : nullptr;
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
  GdkPixbuf* source = keyed && keyed_ ? keyed_ : pixels_;
  if (!source || width <= 0 || height <= 0) return;
  // Only the corner that shows is handed to cairo, which copies what it is given.
  width = std::min(width, gdk_pixbuf_get_width(source));
  height = std::min(height, gdk_pixbuf_get_height(source));
  GdkPixbuf* corner = gdk_pixbuf_new_subpixbuf(source, 0, 0, width, height);
  if (!corner) return;
  gdk_cairo_set_source_pixbuf(cr, corner, 0, 0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  g_object_unref(corner);
}

}  // namespace okno::gtk
