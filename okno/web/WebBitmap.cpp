#include "okno/web/WebBitmap.h"

#include <emscripten.h>

#include <algorithm>

#include "okno/core/BitmapDecoder.h"
#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace okno::web {

// The page's side: the files the loader fetched, by the name the program
// opens, kept as the page's byte arrays outside the program's memory (a large
// picture's file would otherwise be most of it).
// clang-format off
EM_JS(int, okno_file_open, (const char* name), {
  var table = Module.oknoFileTable;
  var bytes = table && table[UTF8ToString(name)];
  if (!bytes) return -1;
  var open = Module.oknoOpenFiles || (Module.oknoOpenFiles = []);
  open.push(bytes);
  return open.length - 1;
});

EM_JS(double, okno_file_length, (int handle), {
  return Module.oknoOpenFiles[handle].length;
});

EM_JS(int, okno_file_read, (int handle, double offset, int count, uint8_t* out), {
  var bytes = Module.oknoOpenFiles[handle];
  var part = bytes.subarray(offset, Math.min(bytes.length, offset + count));
  HEAPU8.set(part, out);
  return part.length;
});
EM_JS(void, okno_file_close, (int handle), {
  Module.oknoOpenFiles[handle] = null;
});
// clang-format on

// One file the page fetched, read where the decoder asks.
class TPictureFile : public TBitmapBytes {
 public:
  explicit TPictureFile(const std::string& fileName) : handle_(okno_file_open(fileName.c_str())) {
    if (handle_ >= 0) length_ = static_cast<uint64_t>(okno_file_length(handle_));
  }
  ~TPictureFile() override {
    if (handle_ >= 0) okno_file_close(handle_);
  }
  TPictureFile(const TPictureFile&) = delete;
  TPictureFile& operator=(const TPictureFile&) = delete;

  bool Open() const { return handle_ >= 0; }
  uint64_t Length() const override { return length_; }
  size_t Read(uint64_t offset, size_t count, uint8_t* out) const override {
    if (handle_ < 0 || offset >= length_ || count == 0) return 0;
    const uint64_t left = length_ - offset;
    const int chunk = static_cast<int>(std::min<uint64_t>({count, left, uint64_t{1} << 30}));
    return static_cast<size_t>(okno_file_read(handle_, static_cast<double>(offset), chunk, out));
  }

 private:
  int handle_;
  uint64_t length_ = 0;
};

namespace {
// The bounds are taken at 8-bit red, green, blue and alpha, as the page
// once decoded whole pictures, so the same files load as before.
constexpr unsigned kDecodedBits = 32;
}  // namespace

std::unique_ptr<TGraphic> TWebBitmap::Clone() const {
  return std::make_unique<TWebBitmap>(*this);
}

void TWebBitmap::LoadFromFile(const std::string& fileName) {
  auto file = std::make_shared<const TPictureFile>(fileName);
  if (!file->Open()) {
    throw EFOpenError(PL(msg::kCannotOpenFile) + fileName + "\"");
  }
  uint8_t header[kBitmapHeaderBytes];
  const size_t got = file->Read(0, sizeof header, header);
  CheckBitmapBytes(header, got, file->Length(), fileName, kDecodedBits);
  const TBitmapDecoder decoder(*file);
  if (!decoder.Valid()) throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
  width_ = decoder.Width();
  height_ = decoder.Height();
  file_ = std::move(file);
}

bool TWebBitmap::Pixel(int x, int y, TColor& color) const {
  uint32_t bgr = 0;
  if (!file_ || !TBitmapDecoder(*file_).Pixel(x, y, bgr)) return false;
  color = static_cast<TColor>(bgr);
  return true;
}

std::vector<uint8_t> TWebBitmap::Corner(int width, int height, const TColor* key) const {
  std::vector<uint8_t> out;
  if (!file_) return out;
  TBitmapDecoder(*file_).Decode(0, 0, width, height, out);
  if (key) KeyOut(out.data(), out.size() / 4, *key);
  return out;
}

}  // namespace okno::web
