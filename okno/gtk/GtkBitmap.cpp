#include "okno/gtk/GtkBitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"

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
  const std::string cannotOpen = PL("Nie można otworzyć pliku \"") + fileName + "\"";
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
  // The bytes checked are the bytes decoded: the file is read once, and
  // whatever happens to it afterwards changes nothing here. The bounds are
  // those of every realisation, at the depth gdk-pixbuf decodes to: 8-bit
  // red, green, blue and alpha.
  const std::vector<unsigned char> bytes = ReadRegularFile(fileName);
  CheckBitmapBytes(bytes.data(), bytes.size(), bytes.size(), fileName, 32);
  GdkPixbuf* pixels = Decode(bytes);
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
