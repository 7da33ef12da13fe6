#include "okno/gtk/GtkBitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"
#include "okno/gtk/PictureFiles.h"

namespace okno::gtk {

namespace {
// One descriptor, closed on exit.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int fd) : fd_(fd) {}
  ~TFileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Up to size bytes from fd into to; fewer only at the file's end. False on a read error.
bool ReadUpTo(int fd, unsigned char* to, size_t size, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t n = read(fd, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The whole of a regular file, read once through one descriptor. Opening
// does not wait: a FIFO or a device counts as missing at once, as does a
// folder.
std::vector<unsigned char> ReadRegularFile(const std::string& fileName) {
  const std::string cannotOpen = PL(msg::kCannotOpenFile) + fileName + "\"";
  TFileDescriptor file(open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.Get() < 0 || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw EFOpenError(cannotOpen);
  }
  // The bounds first, on the header and the length the file has now: a file
  // beyond them is never read further.
  unsigned char header[kBitmapHeaderBytes];
  size_t got = 0;
  if (!ReadUpTo(file.Get(), header, sizeof header, got)) throw EFOpenError(cannotOpen);
  const uint64_t size = static_cast<uint64_t>(info.st_size);
  CheckBitmapBytes(header, got, size, fileName, 32);
  // Within the bounds the pixel data takes at most a quarter of a GiB; what
  // a longer file has after that is no part of the picture and not read.
  constexpr uint64_t kMostRead = kMaxDecodedBitmapBytes + (64u << 10);
  std::vector<unsigned char> bytes(header, header + got);
  bytes.resize(static_cast<size_t>(std::max<uint64_t>(got, std::min(size, kMostRead))));
  size_t rest = 0;
  if (!ReadUpTo(file.Get(), bytes.data() + got, bytes.size() - got, rest)) {
    throw EFOpenError(cannotOpen);
  }
  bytes.resize(got + rest);  // a file cut short meanwhile decodes as what it holds
  return bytes;
}

// The bytes as the bitmap decoder alone takes them; null when it refuses them.
GdkPixbuf* Decode(const std::vector<unsigned char>& bytes) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("bmp", nullptr);
  if (!loader) return nullptr;
  const bool written = gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixels = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (pixels) g_object_ref(pixels);
  g_object_unref(loader);
  return pixels;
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
  // The bytes checked are the bytes decoded: the file is read once, and
  // whatever happens to it afterwards changes nothing here. The bounds are
  // those of every realisation, at the depth gdk-pixbuf decodes to: 8-bit
  // red, green, blue and alpha.
  const std::vector<unsigned char> bytes = ReadRegularFile(fileName);
  CheckBitmapBytes(bytes.data(), bytes.size(), bytes.size(), fileName, 32);
  GdkPixbuf* pixels = Decode(bytes);
  if (!pixels) throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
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
