#include "okno/web/WebBitmap.h"

#include <algorithm>
#include <cstdio>

#include "okno/core/BitmapDecoder.h"
#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace okno::web {

// One open file, read where the decoder asks.
class TPictureFile : public TBitmapBytes {
 public:
  explicit TPictureFile(const std::string& fileName) : file_(std::fopen(fileName.c_str(), "rb")) {
    if (file_ && std::fseek(file_, 0, SEEK_END) == 0) {
      const long size = std::ftell(file_);
      length_ = size > 0 ? static_cast<uint64_t>(size) : 0;
      sized_ = size >= 0;
    }
  }
  ~TPictureFile() override {
    if (file_) std::fclose(file_);
  }
  TPictureFile(const TPictureFile&) = delete;
  TPictureFile& operator=(const TPictureFile&) = delete;

  bool Open() const { return file_ && sized_; }
  uint64_t Length() const override { return length_; }
  size_t Read(uint64_t offset, size_t count, uint8_t* out) const override {
    if (!file_ || offset >= length_ || std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
      return 0;
    return std::fread(out, 1, count, file_);
  }

 private:
  std::FILE* file_;
  uint64_t length_ = 0;
  bool sized_ = false;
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
