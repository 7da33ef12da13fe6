// The bitmap decoder on any bytes: it must never read outside them nor
// crash, and what it decodes must hold together. Every rectangle is the same
// part of a larger one that holds it, the lower-left pixel alone is the
// lower-left pixel of the whole, every pixel is opaque, and bytes read a
// few at a time decode as those read at once. The visible corner is at most
// 64 x 64, as a picture on a form shows it.
//
// Any disagreement calls __builtin_trap() so that libFuzzer keeps the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "okno/core/BitmapDecoder.h"

namespace {
void Require(bool holds) {
  if (!holds) __builtin_trap();
}

// The same bytes handed over at most 7 at a time, as a file may give fewer than asked.
class TTrickle : public TBitmapBytes {
 public:
  explicit TTrickle(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint64_t Length() const override { return bytes_.size(); }
  size_t Read(uint64_t offset, size_t count, uint8_t* out) const override {
    if (offset >= bytes_.size()) return 0;
    const size_t n = std::min<size_t>({count, 7, bytes_.size() - static_cast<size_t>(offset)});
    std::copy(bytes_.begin() + offset, bytes_.begin() + offset + n, out);
    return n;
  }

 private:
  const std::vector<uint8_t>& bytes_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact copy, so that a read one byte past the end is AddressSanitizer's.
  const std::vector<uint8_t> file(data, data + size);
  const TBitmapDecoder decoder(file.data(), file.size());
  std::vector<uint8_t> corner;
  const auto shown = decoder.Decode(0, 0, 64, 64, corner);
  const TTrickle trickle(file);
  const TBitmapDecoder slow(trickle);
  std::vector<uint8_t> slowCorner;
  slow.Decode(0, 0, 64, 64, slowCorner);
  Require(slow.Valid() == decoder.Valid() && slowCorner == corner);
  if (!decoder.Valid()) {
    Require(shown.width == 0 && shown.height == 0 && corner.empty());
    return 0;
  }
  Require(decoder.Width() > 0 && decoder.Height() > 0);
  Require(shown.width == std::min(64, decoder.Width()));
  Require(shown.height == std::min(64, decoder.Height()));
  Require(corner.size() == static_cast<size_t>(shown.width) * shown.height * 4);
  for (size_t i = 3; i < corner.size(); i += 4) Require(corner[i] == 255);

  // The corner less its first row and column.
  std::vector<uint8_t> inner;
  const auto part = decoder.Decode(1, 1, shown.width - 1, shown.height - 1, inner);
  if (shown.width > 1 && shown.height > 1) {
    Require(part.width == shown.width - 1 && part.height == shown.height - 1);
    for (int y = 0; y < part.height; ++y) {
      Require(std::equal(inner.begin() + static_cast<size_t>(y) * part.width * 4,
                         inner.begin() + static_cast<size_t>(y + 1) * part.width * 4,
                         corner.begin() + (static_cast<size_t>(y + 1) * shown.width + 1) * 4));
    }
  } else {
    Require(part.width == 0 && inner.empty());
  }

  uint32_t lowerLeft = 0;
  Require(decoder.Pixel(0, decoder.Height() - 1, lowerLeft));
  if (decoder.Height() <= 64) {
    const uint8_t* p = &corner[static_cast<size_t>(decoder.Height() - 1) * shown.width * 4];
    Require(lowerLeft == (p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16)));
  }
  return 0;
}
