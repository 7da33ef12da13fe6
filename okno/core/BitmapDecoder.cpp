#include "okno/core/BitmapDecoder.h"

#include <algorithm>

namespace {
uint32_t Read32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr int64_t kLargestSide = 0x7FFFFFFF;
}  // namespace

TBitmapDecoder::TMask TBitmapDecoder::MaskOf(uint32_t mask) {
  TMask m;
  m.mask = mask;
  if (!mask) return m;
  while (!(mask & 1)) {
    mask >>= 1;
    ++m.shift;
  }
  // From the lowest set bit to the highest: a mask with a gap reads as its span.
  while (mask) {
    mask >>= 1;
    ++m.length;
  }
  return m;
}

// A field of mask's bits widened or narrowed to 8: narrow fields repeat
// their bits downwards, so that all ones is 255.
uint8_t TBitmapDecoder::Channel(uint32_t value, const TMask& m) {
  if (!m.length) return 0;
  const uint32_t field = (value & m.mask) >> m.shift;
  if (m.length >= 8) return static_cast<uint8_t>(field >> (m.length - 8));
  uint32_t out = 0;
  int have = 0;
  while (have < 8) {
    out = (out << m.length) | field;
    have += m.length;
  }
  return static_cast<uint8_t>(out >> (have - 8));
}

void TBitmapDecoder::ReadPalette(uint64_t at, size_t entry, size_t count) {
  palette_.assign(static_cast<size_t>(3) << bits_, 0);
  for (size_t i = 0; i < count && at <= length_ && entry <= length_ - at; ++i, at += entry) {
    palette_[3 * i] = bytes_[at + 2];
    palette_[3 * i + 1] = bytes_[at + 1];
    palette_[3 * i + 2] = bytes_[at];
  }
}

TBitmapDecoder::TBitmapDecoder(const uint8_t* bytes, size_t length)
    : bytes_(bytes), length_(bytes ? length : 0) {
  const uint8_t* h = bytes_;
  if (length_ < 18 || h[0] != 'B' || h[1] != 'M') return;
  const uint32_t infoSize = Read32(h + 14);
  if (14 + static_cast<uint64_t>(infoSize) > length_) return;
  int64_t width = 0, height = 0;
  uint32_t colours = 0;
  if (infoSize == kCoreHeader) {
    if (length_ < 26) return;
    width = Read16(h + 18);
    height = Read16(h + 20);
    bits_ = Read16(h + 24);
    if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 24) return;
  } else {
    if (infoSize < kInfoHeader || length_ < 14 + static_cast<size_t>(kInfoHeader)) return;
    width = static_cast<int32_t>(Read32(h + 18));
    height = static_cast<int32_t>(Read32(h + 22));
    bits_ = Read16(h + 28);
    compression_ = Read32(h + 30);
    colours = Read32(h + 46);
  }
  if (height < 0) {
    topDown_ = true;
    height = -height;
  }
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return;

  const bool fields = compression_ == kBitFields || compression_ == kAlphaBitFields;
  switch (compression_) {
    case kRgb:
      if (bits_ != 1 && bits_ != 4 && bits_ != 8 && bits_ != 16 && bits_ != 24 && bits_ != 32)
        return;
      break;
    case kRle8:
    case kRle4:
      // Run-length data is bottom-up, and at the bit count that encodes it.
      if (topDown_ || bits_ != (compression_ == kRle8 ? 8u : 4u)) return;
      break;
    case kBitFields:
    case kAlphaBitFields:
      if (bits_ != 16 && bits_ != 32) return;
      break;
    default:
      return;
  }

  // The masks follow a 40-byte header, or stand in a longer one.
  uint64_t tableAt = 14 + static_cast<uint64_t>(infoSize);
  if (fields) {
    const size_t masksAt = 54;
    if (infoSize == kInfoHeader) tableAt += compression_ == kAlphaBitFields ? 16 : 12;
    if (infoSize != kInfoHeader && infoSize < 52) return;
    if (masksAt + 12 > length_) return;
    red_ = MaskOf(Read32(h + masksAt));
    green_ = MaskOf(Read32(h + masksAt + 4));
    blue_ = MaskOf(Read32(h + masksAt + 8));
  } else if (bits_ == 16) {
    red_ = MaskOf(0x7C00);
    green_ = MaskOf(0x03E0);
    blue_ = MaskOf(0x001F);
  } else if (bits_ == 32) {
    red_ = MaskOf(0xFF0000);
    green_ = MaskOf(0xFF00);
    blue_ = MaskOf(0xFF);
  }

  const size_t entry = infoSize == kCoreHeader ? 3 : 4;
  size_t entries = 0;
  if (bits_ <= 8) {
    const size_t most = static_cast<size_t>(1) << bits_;
    entries = colours && colours < most ? colours : most;
    ReadPalette(tableAt, entry, entries);
  }
  const uint32_t declaredAt = Read32(h + 10);
  // Where the file header does not say, the pixels follow the palette as
  // the file declares it.
  const uint64_t paletteBytes =
      static_cast<uint64_t>(entry) * (colours ? colours : (bits_ <= 8 ? 1u << bits_ : 0));
  const uint64_t pixelsAt =
      declaredAt ? declaredAt : tableAt + paletteBytes;  // no wrap: 35 bits at most
  if (pixelsAt > length_) return;
  pixelsAt_ = static_cast<size_t>(pixelsAt);

  stride_ = (static_cast<uint64_t>(width) * bits_ + 31) / 32 * 4;
  if (compression_ != kRle8 && compression_ != kRle4 &&
      stride_ > (length_ - pixelsAt_) / static_cast<uint64_t>(height)) {
    return;  // the rows are not all in the file
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  valid_ = true;
}

void TBitmapDecoder::PutIndex(uint8_t* pixel, unsigned index) const {
  const uint8_t* c = &palette_[3 * index];
  pixel[0] = c[0];
  pixel[1] = c[1];
  pixel[2] = c[2];
  pixel[3] = 255;
}

void TBitmapDecoder::DecodeRows(int left, int top, int width, int height, uint8_t* out) const {
  for (int y = 0; y < height; ++y) {
    const int row = top + y;
    const uint64_t fileRow = topDown_ ? row : height_ - 1 - row;
    const uint8_t* line = bytes_ + pixelsAt_ + fileRow * stride_;
    uint8_t* to = out + static_cast<size_t>(y) * width * 4;
    for (int i = 0; i < width; ++i, to += 4) {
      const size_t x = static_cast<size_t>(left) + i;
      switch (bits_) {
        case 1:
        case 4:
        case 8: {
          const size_t bit = x * bits_;
          const unsigned byte = line[bit / 8];
          const unsigned index = (byte >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
          PutIndex(to, index);
          continue;
        }
        case 24:
          to[0] = line[3 * x + 2];
          to[1] = line[3 * x + 1];
          to[2] = line[3 * x];
          to[3] = 255;
          continue;
        default: {
          const uint32_t v = bits_ == 16 ? Read16(line + 2 * x) : Read32(line + 4 * x);
          to[0] = Channel(v, red_);
          to[1] = Channel(v, green_);
          to[2] = Channel(v, blue_);
          to[3] = 255;
        }
      }
    }
  }
}

void TBitmapDecoder::DecodeRunLength(int left, int top, int width, int height, uint8_t* out) const {
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) PutIndex(out + 4 * i, 0);
  const bool four = compression_ == kRle4;
  // Rows count up from the bottom; the rectangle's rows in file order.
  const int64_t firstRow = height_ - top - height, lastRow = height_ - 1 - top;
  int64_t x = 0, row = 0;
  const auto put = [&](unsigned index) {
    if (row >= firstRow && x >= left && x < left + width) {
      PutIndex(out + ((lastRow - row) * width + (x - left)) * 4, index);
    }
    ++x;
  };
  const uint8_t* p = bytes_ + pixelsAt_;
  const uint8_t* const end = bytes_ + length_;
  bool ended = false;
  while (end - p >= 2 && row <= lastRow) {
    const unsigned count = p[0], code = p[1];
    p += 2;
    if (count) {
      // A run: pixels beyond the row's end are dropped, not wrapped.
      const int64_t n = std::min<int64_t>(count, std::max<int64_t>(0, width_ - x));
      if (x >= left + width || x + n <= left || row < firstRow) {
        x += n;
      } else {
        for (int64_t i = 0; i < n; ++i) put(four ? (i % 2 ? code & 15 : code >> 4) : code);
      }
      continue;
    }
    if (code == 0) {  // end of the row
      x = 0;
      ++row;
    } else if (code == 1) {  // end of the picture
      ended = true;
      break;
    } else if (code == 2) {  // move right and up
      if (end - p < 2) break;
      x += p[0];
      row += p[1];
      p += 2;
    } else {  // code pixels as they are, padded to a 16-bit boundary
      const size_t bytes = four ? (code + 1) / 2 : code;
      const size_t padded = (bytes + 1) & ~static_cast<size_t>(1);
      if (static_cast<size_t>(end - p) < bytes) break;
      for (unsigned i = 0; i < code && x < width_; ++i) {
        put(four ? (i % 2 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
      }
      p += std::min(padded, static_cast<size_t>(end - p));
    }
  }
  // Data that stops without its end code shows the rows it finished, not
  // the one it stopped in.
  if (!ended && row >= firstRow && row <= lastRow) {
    uint8_t* line = out + (lastRow - row) * width * 4;
    for (int i = 0; i < width; ++i) PutIndex(line + 4 * i, 0);
  }
}

TBitmapDecoder::TSize TBitmapDecoder::Decode(int left, int top, int width, int height,
                                             std::vector<uint8_t>& rgba) const {
  rgba.clear();
  if (!valid_ || left < 0 || top < 0 || left >= width_ || top >= height_ || width <= 0 ||
      height <= 0) {
    return {};
  }
  width = std::min(width, width_ - left);
  height = std::min(height, height_ - top);
  rgba.resize(static_cast<size_t>(width) * height * 4);
  if (compression_ == kRle8 || compression_ == kRle4) {
    DecodeRunLength(left, top, width, height, rgba.data());
  } else {
    DecodeRows(left, top, width, height, rgba.data());
  }
  return {width, height};
}

bool TBitmapDecoder::Pixel(int x, int y, uint32_t& bgr) const {
  std::vector<uint8_t> rgba;
  if (Decode(x, y, 1, 1, rgba).width != 1) return false;
  bgr = rgba[0] | (rgba[1] << 8) | (static_cast<uint32_t>(rgba[2]) << 16);
  return true;
}
