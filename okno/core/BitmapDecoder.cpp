/*
 * Reads a BMP picture and gives a requested rectangle of it as RGBA bytes, top row first, with
 * alpha 255. Both constructors end in Open, which checks the headers and stores the layout: bit
 * count, masks, palette, stride and pixel offset. It sets valid_ only on its last line, and Decode
 * gives nothing without it. Decode clips the rectangle and passes it to DecodeRunLength for
 * run-length data or to DecodeRows for the rest; Pixel is a Decode of a single pixel. Pixel data
 * is read from the byte source again at each call.
 */
#include "okno/core/BitmapDecoder.h"

#include <algorithm>

namespace {
uint32_t Read32(const uint8_t* p) {
  // The top byte is widened first: 128 or more shifted left by 24 does not fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

constexpr uint32_t kCoreHeader = 12, kInfoHeader = 40;
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr int64_t kLargestSide = 0x7FFFFFFF;
}  // namespace

size_t TBitmapMemory::Read(uint64_t offset, size_t count, uint8_t* out) const {
  // Must come first, or length_ - offset below would wrap. With 100 bytes, 20 asked for at 90 give
  // 10.
  if (offset >= length_) return 0;
  const size_t n = static_cast<size_t>(std::min<uint64_t>(count, length_ - offset));
  std::copy(bytes_ + offset, bytes_ + offset + n, out);
  return n;
}

// Fills out completely whatever the source does: short reads are repeated, and what cannot be had
// becomes zero. A source that claims more than it was asked for counts as having failed.
void TBitmapDecoder::ReadFully(uint64_t offset, size_t count, uint8_t* out) const {
  size_t got = 0;
  while (got < count) {
    const size_t n = bytes_.Read(offset + got, count - got, out + got);
    if (n == 0 || n > count - got) break;
    got += n;
  }
  std::fill(out + got, out + count, 0);
}

TBitmapDecoder::TMask TBitmapDecoder::MaskOf(uint32_t mask) {
  TMask m;
  m.mask = mask;
  // Without this return the loop below would never meet a set bit and never end.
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
  // Wide fields keep their top 8 bits: 1023 in a 10-bit field gives 1023 >> 2 = 255.
  if (m.length >= 8) return static_cast<uint8_t>(field >> (m.length - 8));
  uint32_t out = 0;
  int have = 0;
  // A 5-bit 16 (10000) is repeated to 1000010000, and the top 8 of those 10 bits give 132.
  while (have < 8) {
    out = (out << m.length) | field;
    have += m.length;
  }
  return static_cast<uint8_t>(out >> (have - 8));
}

void TBitmapDecoder::ReadPalette(uint64_t at, size_t entry, size_t count) {
  // Sized for each index the bit count can express, not for the entries present, so PutIndex needs
  // no bounds check: 48 bytes at 4 bits.
  palette_.assign(static_cast<size_t>(3) << bits_, 0);
  // Entries past the file's end stay black.
  const uint64_t there = at < length_ ? (length_ - at) / entry : 0;
  // Cut before the table is allocated, so a short file costs no more than it holds. 10 bytes left
  // hold two whole entries of 4.
  count = static_cast<size_t>(std::min<uint64_t>(count, there));
  std::vector<uint8_t> table(count * entry);
  ReadFully(at, table.size(), table.data());
  for (size_t i = 0; i < count; ++i) {
    // The file stores blue, green, red; palette_ holds red, green, blue.
    palette_[3 * i] = table[entry * i + 2];
    palette_[3 * i + 1] = table[entry * i + 1];
    palette_[3 * i + 2] = table[entry * i];
  }
}

TBitmapDecoder::TBitmapDecoder(const TBitmapBytes& bytes)
    : memory_(nullptr, 0), bytes_(bytes), length_(bytes.Length()) {
  Open();
}

// Members are initialised in the order the class declares them, so memory_ has to stay declared
// before length_, which asks it for its length.
TBitmapDecoder::TBitmapDecoder(const uint8_t* bytes, size_t length)
    : memory_(bytes, length), bytes_(memory_), length_(memory_.Length()) {
  Open();
}

void TBitmapDecoder::Open() {
  // The file header, the info header's first 40 bytes and the masks after them.
  uint8_t h[70];
  ReadFully(0, sizeof h, h);
  if (length_ < 18 || h[0] != 'B' || h[1] != 'M') return;
  const uint32_t infoSize = Read32(h + 14);
  // Added in 64 bits, since an infoSize near the 32-bit limit would wrap and pass.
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
    if (infoSize < kInfoHeader || length_ < 14 + kInfoHeader) return;
    width = static_cast<int32_t>(Read32(h + 18));
    height = static_cast<int32_t>(Read32(h + 22));
    bits_ = Read16(h + 28);
    compression_ = Read32(h + 30);
    colours = Read32(h + 46);
  }
  if (height < 0) {
    topDown_ = true;
    // In 64 bits even -2147483648 can be negated; the result is then one above kLargestSide and is
    // turned down.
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
    // The masks after a 40-byte header push back whatever follows: with three of them tableAt is
    // 14 + 40 + 12 = 66.
    if (infoSize == kInfoHeader) tableAt += compression_ == kAlphaBitFields ? 16 : 12;
    // A longer header must reach the end of its three masks at byte 66, which takes 14 + 52.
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
    // A count of zero, or one beyond what the bits can index, means the full table. At 8 bits a
    // declared 300 reads 256 entries, yet paletteBytes below still skips all 300.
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
  pixelsAt_ = pixelsAt;

  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 * 4 = 12 bytes.
  stride_ = (static_cast<uint64_t>(width) * bits_ + 31) / 32 * 4;
  // Once this holds, each row offset DecodeRows computes lies within the file. Run-length data is
  // exempt because its size does not follow from the picture's.
  if (compression_ != kRle8 && compression_ != kRle4 &&
      stride_ > (length_ - pixelsAt_) / static_cast<uint64_t>(height)) {
    return;  // the rows are not all in the file
  }
  width_ = static_cast<int>(width);
  height_ = static_cast<int>(height);
  valid_ = true;
}

// index must be below 1 << bits_; callers get it by masking or from whole bytes and nibbles.
void TBitmapDecoder::PutIndex(uint8_t* pixel, unsigned index) const {
  const uint8_t* c = &palette_[3 * index];
  pixel[0] = c[0];
  pixel[1] = c[1];
  pixel[2] = c[2];
  pixel[3] = 255;
}

// Expects a rectangle already clipped by Decode; left + width and the row numbers rely on it.
void TBitmapDecoder::DecodeRows(int left, int top, int width, int height, uint8_t* out) const {
  // Of each row only the bytes of the columns shown.
  const uint64_t first = static_cast<uint64_t>(left) * bits_ / 8;
  // Rounded up to a whole byte. At 4 bits, columns 3 and 4 take bits 12 to 19, so first is 1, last
  // is 3 and two bytes are read.
  const uint64_t last = (static_cast<uint64_t>(left + width) * bits_ + 7) / 8;
  std::vector<uint8_t> line(static_cast<size_t>(last - first));
  for (int y = 0; y < height; ++y) {
    const int row = top + y;
    // In a bottom-up picture of 10 rows, row 0 is the file's row 9.
    const uint64_t fileRow = topDown_ ? row : height_ - 1 - row;
    ReadFully(pixelsAt_ + fileRow * stride_ + first, line.size(), line.data());
    uint8_t* to = out + static_cast<size_t>(y) * width * 4;
    for (int i = 0; i < width; ++i, to += 4) {
      const uint64_t x = static_cast<uint64_t>(left) + i;
      switch (bits_) {
        case 1:
        case 4:
        case 8: {
          const uint64_t bit = x * bits_;
          const unsigned byte = line[static_cast<size_t>(bit / 8 - first)];
          // The leftmost pixel sits in the highest bits: at 4 bits, an even x shifts by 4 and an
          // odd one by 0.
          const unsigned index = (byte >> (8 - bits_ - bit % 8)) & ((1u << bits_) - 1);
          PutIndex(to, index);
          continue;
        }
        case 24: {
          const uint8_t* p = &line[static_cast<size_t>(3 * x - first)];
          to[0] = p[2];
          to[1] = p[1];
          to[2] = p[0];
          to[3] = 255;
          continue;
        }
        default: {
          const uint8_t* p = &line[static_cast<size_t>(bits_ / 8 * x - first)];
          const uint32_t v = bits_ == 16 ? Read16(p) : Read32(p);
          to[0] = Channel(v, red_);
          to[1] = Channel(v, green_);
          to[2] = Channel(v, blue_);
          to[3] = 255;
        }
      }
    }
  }
}

namespace {
// The run-length data read in order, a buffer at a time.
class TStream {
 public:
  TStream(const TBitmapBytes& bytes, uint64_t at) : bytes_(bytes), at_(at), buffer_(64 << 10) {}
  bool Get(unsigned& value) {
    if (next_ == filled_) {
      // The count is capped at the buffer's size, so next_ cannot run past it even if the source
      // reports more.
      filled_ = std::min(bytes_.Read(at_, buffer_.size(), buffer_.data()), buffer_.size());
      at_ += filled_;
      next_ = 0;
      if (filled_ == 0) return false;
    }
    value = buffer_[next_++];
    return true;
  }

 private:
  const TBitmapBytes& bytes_;
  uint64_t at_;
  std::vector<uint8_t> buffer_;
  size_t next_ = 0, filled_ = 0;
};
}  // namespace

// The codes have no index by row, so each call reads from the start of the data up to the
// rectangle's last row; even a single pixel near the top costs nearly the whole picture.
void TBitmapDecoder::DecodeRunLength(int left, int top, int width, int height, uint8_t* out) const {
  // Pixels the data skips or never reaches show palette entry 0.
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) PutIndex(out + 4 * i, 0);
  const bool four = compression_ == kRle4;
  // Rows count up from the bottom; the rectangle's rows in file order.
  const int64_t firstRow = height_ - top - height, lastRow = height_ - 1 - top;
  int64_t x = 0, row = 0;
  const auto put = [&](unsigned index) {
    // No test against lastRow is needed: the loop checks it before each code, and row does not
    // change while a code's pixels are put.
    if (row >= firstRow && x >= left && x < left + width) {
      PutIndex(out + ((lastRow - row) * width + (x - left)) * 4, index);
    }
    // Counted for pixels outside the rectangle too, as later ones are placed from it.
    ++x;
  };
  TStream data(bytes_, pixelsAt_);
  bool ended = false;
  unsigned count = 0, code = 0;
  while (row <= lastRow && data.Get(count) && data.Get(code)) {
    if (count) {
      // A run: pixels beyond the row's end are dropped, not wrapped.
      const int64_t n = std::min<int64_t>(count, std::max<int64_t>(0, width_ - x));
      if (x >= left + width || x + n <= left || row < firstRow) {
        x += n;
      } else {
        // At 4 bits the two halves of code alternate, high first: 0x12 over 5 pixels gives 1, 2,
        // 1, 2, 1.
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
      unsigned dx = 0, dy = 0;
      if (!data.Get(dx) || !data.Get(dy)) break;
      x += dx;
      row += dy;
    } else {  // code pixels as they are, padded to a 16-bit boundary
      // At 4 bits, 5 pixels take 3 bytes and one of padding; 7 take 4 and none.
      const unsigned bytes = four ? (code + 1) / 2 : code;
      unsigned byte = 0;
      bool whole = true;
      for (unsigned i = 0; i < code && whole; ++i) {
        if (!four || i % 2 == 0) whole = data.Get(byte);
        // Bytes for pixels past the row's end are still read, or the next code would be taken from
        // the wrong place.
        if (whole && x < width_) put(four ? (i % 2 ? byte & 15 : byte >> 4) : byte);
      }
      if (!whole || (bytes % 2 && !data.Get(byte))) break;
    }
  }
  // Data that stops without its end code shows the rows it finished, not
  // the one it stopped in.
  if (!ended && row >= firstRow && row <= lastRow) {
    uint8_t* line = out + (lastRow - row) * width * 4;
    for (int i = 0; i < width; ++i) PutIndex(line + 4 * i, 0);
  }
}

// Returns the size after clipping, which is also the row width of rgba, so callers must use it and
// not what they asked for. A rectangle starting outside the picture gives an empty size and an
// empty rgba.
TBitmapDecoder::TSize TBitmapDecoder::Decode(int left, int top, int width, int height,
                                             std::vector<uint8_t>& rgba) const {
  rgba.clear();
  if (!valid_ || left < 0 || top < 0 || left >= width_ || top >= height_ || width <= 0 ||
      height <= 0) {
    return {};
  }
  // Subtracting cannot overflow here, as left + width could. From column 90 of 100, a width of 20
  // becomes 10.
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
  // Outside the picture, or without a valid one, bgr is left untouched.
  if (Decode(x, y, 1, 1, rgba).width != 1) return false;
  // Red goes into the lowest byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
  bgr = rgba[0] | (rgba[1] << 8) | (static_cast<uint32_t>(rgba[2]) << 16);
  return true;
}
