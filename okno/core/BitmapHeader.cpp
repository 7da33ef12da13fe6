/*
 * Judges a bitmap file by its header alone, before anything decodes the pixels. CheckBitmapHeader
 * has Parse copy the fields into a THeader, bounds the picture's sides and decoded size, and then
 * checks that the pixel data fits in the file. CheckBitmapBytes turns the resulting fault into an
 * exception that names the file. The order matters: sizes are bounded before they are multiplied.
 */
#include "okno/core/BitmapHeader.h"

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace {
// Little-endian, byte by byte, so p needs no alignment. The top byte is widened to unsigned first:
// 0x80 shifted by 24 would not fit a signed int.
uint32_t Read32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Widened to 64 bits before the sign is dropped, so 0x80000000 gives 2147483648 instead of
// overflowing.
int64_t Magnitude(uint32_t field) {
  const int64_t value = static_cast<int32_t>(field);
  return value < 0 ? -value : value;
}

constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40;
constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

// Every size is a 64-bit unsigned sum or product of fields of at most 32
// bits, each bounded before it is multiplied: nothing here can wrap.
struct THeader {
  uint64_t infoSize = 0;
  int64_t width = 0, height = 0;  // height without its sign (negative: rows top-down)
  uint64_t bits = 0, compression = 0, imageSize = 0, colours = 0, pixelsAt = 0;
  bool negativeWidth = false;
};

bool Parse(const unsigned char* h, size_t length, THeader& out) {
  if (length < 18 || h[0] != 'B' || h[1] != 'M') return false;
  out.pixelsAt = Read32(h + 10);
  out.infoSize = Read32(h + 14);
  if (out.infoSize == kCoreHeader) {
    if (length < 26) return false;
    out.width = Read16(h + 18);
    out.height = Read16(h + 20);
    out.bits = Read16(h + 24);
    return true;
  }
  // Info sizes from 13 to 39 are refused along with those below 12, as the fields read next lie in
  // a 40-byte header.
  if (out.infoSize < kInfoHeader || length < kBitmapHeaderBytes) return false;
  out.negativeWidth = static_cast<int32_t>(Read32(h + 18)) < 0;
  out.width = Magnitude(Read32(h + 18));
  out.height = Magnitude(Read32(h + 22));
  out.bits = Read16(h + 28);
  out.compression = Read32(h + 30);
  out.imageSize = Read32(h + 34);
  out.colours = Read32(h + 46);
  return true;
}

// Where the pixels start when the file header does not say.
uint64_t DefaultPixelsAt(const THeader& h) {
  const uint64_t entry = h.infoSize == kCoreHeader ? 3 : 4;
  uint64_t masks = 0;
  if (h.infoSize == kInfoHeader && h.compression == kBitFields) masks = 12;
  if (h.infoSize == kInfoHeader && h.compression == kAlphaBitFields) masks = 16;
  // A colour count of 0 means a full palette up to 8 bits and none above. A plain 8-bit file with
  // a 40-byte header thus has its pixels at 14 + 40 + 4 * 256 = 1078.
  const uint64_t palette = h.colours ? h.colours : (h.bits <= 8 ? (1ull << h.bits) : 0);
  return 14 + h.infoSize + masks + entry * palette;
}
}  // namespace

TBitmapFault CheckBitmapHeader(const unsigned char* header, size_t length, uint64_t fileSize,
                               unsigned decodedBits) {
  THeader h;
  if (!Parse(header, length, h)) return TBitmapFault::NotABitmap;
  if (h.negativeWidth || h.width == 0 || h.height == 0 || h.bits == 0 || h.bits > 32) {
    return TBitmapFault::NotABitmap;
  }
  if (h.width > kMaxBitmapSide || h.height > kMaxBitmapSide) return TBitmapFault::TooLarge;
  const auto rows = [&h](uint64_t bits) {
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes.
    return (static_cast<uint64_t>(h.width) * bits + 31) / 32 * 4 * static_cast<uint64_t>(h.height);
  };
  const uint64_t decodedAt = decodedBits > 0 && decodedBits <= 64 ? decodedBits : h.bits;
  if (rows(decodedAt) > kMaxDecodedBitmapBytes) return TBitmapFault::TooLarge;

  if (14 + h.infoSize > fileSize) return TBitmapFault::Truncated;
  const uint64_t pixelsAt = h.pixelsAt ? h.pixelsAt : DefaultPixelsAt(h);
  const bool runLength = h.compression == kRle8 || h.compression == kRle4;
  // The size of run-length data cannot be worked out from the sides, so the header must declare
  // it; a declared 0 ends as Truncated.
  const uint64_t pixelBytes = runLength ? h.imageSize : rows(h.bits);
  // pixelsAt is compared first, so the subtraction after it cannot go below zero.
  if (pixelBytes == 0 || pixelsAt > fileSize || pixelBytes > fileSize - pixelsAt) {
    return TBitmapFault::Truncated;
  }
  return TBitmapFault::None;
}

void CheckBitmapBytes(const unsigned char* bytes, size_t length, uint64_t fileSize,
                      const std::string& fileName, unsigned decodedBits) {
  switch (CheckBitmapHeader(bytes, length, fileSize, decodedBits)) {
    case TBitmapFault::None:
      return;
    case TBitmapFault::TooLarge:
      throw EInvalidGraphic(PL(msg::kBitmapTooLarge) + fileName);
    case TBitmapFault::NotABitmap:
    case TBitmapFault::Truncated:
      break;
  }
  throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
}
