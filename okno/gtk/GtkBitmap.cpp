#include "okno/gtk/GtkBitmap.h"

#include <sys/stat.h>

#include <cstring>

#include "okno/core/Exceptions.h"

#if __has_include("okno/core/BitmapHeader.h")
#include "okno/core/BitmapHeader.h"
#define OKNO_BITMAP_HEADER_CHECK 1
#endif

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

// The header's sizes against the file's, the same bounds the Windows build
// checks before its loader sees the file.
bool HeaderFitsFile(const std::string& fileName) {
#ifdef OKNO_BITMAP_HEADER_CHECK
  return CheckBitmapFile(fileName);
#else
  (void)fileName;
  return true;
#endif
}

GdkPixbuf* Keyed(GdkPixbuf* pixels) {
  const int width = gdk_pixbuf_get_width(pixels), height = gdk_pixbuf_get_height(pixels);
  if (width <= 0 || height <= 0) return nullptr;
  const guchar* p = gdk_pixbuf_read_pixels(pixels) +
                    static_cast<size_t>(height - 1) * gdk_pixbuf_get_rowstride(pixels);
  return gdk_pixbuf_add_alpha(pixels, TRUE, p[0], p[1], p[2]);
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
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  }
  if (!IsWindowsBitmap(fileName) || !HeaderFitsFile(fileName)) {
    throw EInvalidGraphic("Bitmap image is not valid: " + fileName);
  }
  GError* error = nullptr;
  GdkPixbuf* pixels = gdk_pixbuf_new_from_file(fileName.c_str(), &error);
  if (error) g_error_free(error);
  if (!pixels) throw EInvalidGraphic("Bitmap image is not valid: " + fileName);
  GdkPixbuf* keyed = Keyed(pixels);
  if (keyed_) g_object_unref(keyed_);
  if (pixels_) g_object_unref(pixels_);
  pixels_ = pixels;
  keyed_ = keyed;
}

int TGtkBitmap::Width() const {
  return pixels_ ? gdk_pixbuf_get_width(pixels_) : 0;
}

int TGtkBitmap::Height() const {
  return pixels_ ? gdk_pixbuf_get_height(pixels_) : 0;
}

void TGtkBitmap::Draw(cairo_t* cr, int x, int y, bool transparent) const {
  GdkPixbuf* source = transparent && keyed_ ? keyed_ : pixels_;
  if (!source) return;
  gdk_cairo_set_source_pixbuf(cr, source, x, y);
  cairo_rectangle(cr, x, y, gdk_pixbuf_get_width(source), gdk_pixbuf_get_height(source));
  cairo_fill(cr);
}

void RegisterBitmapClass() {
  RegisterGraphicClass(".bmp", [] { return std::make_unique<TGtkBitmap>(); });
}

}  // namespace okno::gtk
