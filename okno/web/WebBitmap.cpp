#include "okno/web/WebBitmap.h"

#include <algorithm>
#include <cstdio>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"
#include "okno/web/Dom.h"

namespace okno::web {

namespace {
// The browser decodes every picture to 8-bit red, green, blue and alpha.
constexpr unsigned kDecodedBits = 32;

// The header of the file the page put in the program's files, checked by the
// bounds of every realisation. The page writes each file once, before the
// program starts, so the bytes the browser decodes are the bytes checked.
void CheckFile(const std::string& fileName) {
  const std::string cannotOpen = PL(msg::kCannotOpenFile) + fileName + "\"";
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) throw EFOpenError(cannotOpen);
  unsigned char header[kBitmapHeaderBytes] = {};
  const size_t got = std::fread(header, 1, sizeof header, file);
  const bool read = !std::ferror(file) && std::fseek(file, 0, SEEK_END) == 0;
  const long size = read ? std::ftell(file) : -1;
  std::fclose(file);
  if (size < 0) throw EFOpenError(cannotOpen);
  CheckBitmapBytes(header, got, static_cast<uint64_t>(size), fileName, kDecodedBits);
}
}  // namespace

bool DecodableBitmap(const uint8_t* bytes, size_t length) {
  return bytes && CheckBitmapHeader(bytes, std::min(length, kBitmapHeaderBytes), length,
                                    kDecodedBits) == TBitmapFault::None;
}

std::unique_ptr<TGraphic> TWebBitmap::Clone() const {
  return std::make_unique<TWebBitmap>(*this);
}

void TWebBitmap::LoadFromFile(const std::string& fileName) {
  // The page put what it fetched where the program looks for it; the same
  // bounds as every realisation's, then the pixels the browser made of it.
  CheckFile(fileName);
  int width = 0, height = 0;
  auto rgba = std::make_shared<std::vector<uint8_t>>();
  if (!dom::DecodedPixels(fileName, width, height, *rgba)) {
    throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
  }
  rgba_ = std::move(rgba);
  width_ = width;
  height_ = height;
}

bool TWebBitmap::Pixel(int x, int y, TColor& color) const {
  if (!rgba_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  const uint8_t* p = rgba_->data() + (static_cast<size_t>(y) * width_ + x) * 4;
  color = static_cast<TColor>(p[0] | (p[1] << 8) | (p[2] << 16));
  return true;
}

std::vector<uint8_t> TWebBitmap::Corner(int width, int height, const TColor* key) const {
  width = std::min(width, width_);
  height = std::min(height, height_);
  if (!rgba_ || width <= 0 || height <= 0) return {};
  std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* from = rgba_->data() + static_cast<size_t>(y) * width_ * 4;
    std::copy(from, from + static_cast<size_t>(width) * 4,
              out.data() + static_cast<size_t>(y) * width * 4);
  }
  if (key) KeyOut(out.data(), out.size() / 4, *key);
  return out;
}

}  // namespace okno::web
