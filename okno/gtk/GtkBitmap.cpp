#include "okno/gtk/GtkBitmap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "okno/core/BitmapDecoder.h"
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

// The top-left corner for cairo: the pixels of key see-through (all zero,
// as cairo's premultiplied alpha has it) where one is given, every other
// pixel opaque.
cairo_surface_t* Corner(std::vector<uint8_t>& rgba, int width, int height, const TColor* key) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
  if (key) KeyOut(rgba.data(), static_cast<size_t>(width) * height, *key);
  unsigned char* out = cairo_image_surface_get_data(surface);
  const size_t outStride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = rgba.data() + static_cast<size_t>(y) * width * 4;
    auto* q = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
    for (int x = 0; x < width; ++x, p += 4) {
      q[x] = p[3] == 0 ? 0 : 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}
}  // namespace

std::unique_ptr<TGraphic> TGtkBitmap::Clone() const {
  return std::make_unique<TGtkBitmap>(*this);
}

void TGtkBitmap::LoadFromFile(const std::string& requested) {
  const std::string fileName = FindPictureFile(requested);
  // The bytes checked are the bytes decoded: the file is read once, and
  // whatever happens to it afterwards changes nothing here. The bounds are
  // those of every realisation, taken at 8-bit red, green, blue and alpha as
  // they were when the whole picture was decoded, so the same files load.
  auto bytes = std::make_shared<const std::vector<unsigned char>>(ReadRegularFile(fileName));
  CheckBitmapBytes(bytes->data(), bytes->size(), bytes->size(), fileName, 32);
  const TBitmapDecoder decoder(bytes->data(), bytes->size());
  if (!decoder.Valid()) throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
  width_ = decoder.Width();
  height_ = decoder.Height();
  bytes_ = std::move(bytes);
}

bool TGtkBitmap::Pixel(int x, int y, TColor& color) const {
  uint32_t bgr = 0;
  if (!bytes_ || !TBitmapDecoder(bytes_->data(), bytes_->size()).Pixel(x, y, bgr)) return false;
  color = static_cast<TColor>(bgr);
  return true;
}

void TGtkBitmap::Draw(cairo_t* cr, int width, int height, bool keyed) const {
  if (!bytes_) return;
  std::vector<uint8_t> rgba;
  const auto shown =
      TBitmapDecoder(bytes_->data(), bytes_->size()).Decode(0, 0, width, height, rgba);
  if (shown.width == 0) return;
  TColor key = 0;
  keyed = keyed && TransparentColor(key);
  // Only the corner that shows is handed to cairo, which copies what it is given.
  cairo_surface_t* corner = Corner(rgba, shown.width, shown.height, keyed ? &key : nullptr);
  if (cairo_surface_status(corner) == CAIRO_STATUS_SUCCESS) {
    cairo_set_source_surface(cr, corner, 0, 0);
    cairo_rectangle(cr, 0, 0, shown.width, shown.height);
    cairo_fill(cr);
  }
  cairo_surface_destroy(corner);
}

}  // namespace okno::gtk
