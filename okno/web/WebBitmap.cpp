#include "okno/web/WebBitmap.h"

#include <algorithm>
#include <cstdio>

#include "okno/core/BitmapDecoder.h"
#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"

namespace okno::web {

namespace {
// The bounds are taken at 8-bit red, green, blue and alpha, as the page
// once decoded whole pictures, so the same files load as before.
constexpr unsigned kDecodedBits = 32;

// The whole file the page put in the program's files: read once, then
// checked and decoded from these very bytes. Not zeroed first: a large
// picture's file is most of the page's memory and of its start-up.
std::shared_ptr<const uint8_t[]> ReadFile(const std::string& fileName, size_t& length) {
  const std::string cannotOpen = PL("Nie można otworzyć pliku \"") + fileName + "\"";
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) throw EFOpenError(cannotOpen);
  const bool sized = std::fseek(file, 0, SEEK_END) == 0;
  const long size = sized ? std::ftell(file) : -1;
  std::shared_ptr<uint8_t[]> bytes;
  bool read = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
  if (read) {
    length = static_cast<size_t>(size);
    bytes.reset(new uint8_t[std::max<size_t>(length, 1)]);
    read = std::fread(bytes.get(), 1, length, file) == length;
  }
  std::fclose(file);
  if (!read) throw EFOpenError(cannotOpen);
  return bytes;
}
}  // namespace

std::unique_ptr<TGraphic> TWebBitmap::Clone() const {
  return std::make_unique<TWebBitmap>(*this);
}

void TWebBitmap::LoadFromFile(const std::string& fileName) {
  size_t length = 0;
  auto bytes = ReadFile(fileName, length);
  CheckBitmapBytes(bytes.get(), std::min(length, kBitmapHeaderBytes), length, fileName,
                   kDecodedBits);
  const TBitmapDecoder decoder(bytes.get(), length);
  if (!decoder.Valid()) throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  width_ = decoder.Width();
  height_ = decoder.Height();
  bytes_ = std::move(bytes);
  length_ = length;
}

bool TWebBitmap::Pixel(int x, int y, TColor& color) const {
  if (!bytes_) return false;
  uint32_t bgr = 0;
  if (!TBitmapDecoder(bytes_.get(), length_).Pixel(x, y, bgr)) return false;
  color = static_cast<TColor>(bgr);
  return true;
}

std::vector<uint8_t> TWebBitmap::Corner(int width, int height, bool keyed) const {
  std::vector<uint8_t> out;
  if (!bytes_) return out;
  TBitmapDecoder(bytes_.get(), length_).Decode(0, 0, width, height, out);
  TColor key = 0;
  if (!keyed || !TransparentColor(key)) return out;
  for (size_t i = 0; i + 3 < out.size(); i += 4) {
    uint8_t* p = &out[i];
    // All four bytes: an enlarged picture blends nothing of the key into its edges.
    if (static_cast<TColor>(p[0] | (p[1] << 8) | (p[2] << 16)) == key)
      p[0] = p[1] = p[2] = p[3] = 0;
  }
  return out;
}

}  // namespace okno::web
