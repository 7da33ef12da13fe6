#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a decoder reads a file's bytes: a realisation may keep a large file
// where it is and hand over only the parts a picture shows.
class TBitmapBytes {
 public:
  virtual ~TBitmapBytes() = default;
  virtual uint64_t Length() const = 0;
  // Up to count bytes from offset into out; the count copied, fewer (even
  // none) at the end or where they cannot be read.
  virtual size_t Read(uint64_t offset, size_t count, uint8_t* out) const = 0;
};

// The bytes of a file held whole.
class TBitmapMemory : public TBitmapBytes {
 public:
  TBitmapMemory(const uint8_t* bytes, size_t length) : bytes_(bytes), length_(bytes ? length : 0) {}
  uint64_t Length() const override { return length_; }
  size_t Read(uint64_t offset, size_t count, uint8_t* out) const override;

 private:
  const uint8_t* bytes_;
  size_t length_;
};

// Decodes a Windows bitmap from the bytes of its file, a rectangle at a time,
// so that a picture far larger than what is shown costs only the shown part.
// Every form the header bounds (BitmapHeader.h) let through that the
// system's loader shows: 1, 4 and 8 bits a pixel with a palette, 16 bits
// (5-5-5 or bit fields), 24, 32 (plain or bit fields), run-length encoded
// 8 and 4 bits, rows bottom-up or top-down, core and info headers. Pixels
// come out as the loader draws them: red, green, blue and an alpha of 255
// (a bitmap's alpha is not drawn).
//
// Bad data has one outcome each: a header this decoder cannot read, a form
// it does not show, or uncompressed rows the file does not hold make the
// decoder invalid (a realisation raises EInvalidGraphic); run-length data
// that skips pixels, or ends early, leaves the pixels it does not reach at
// the palette's first colour, as the loader's zeroed pixels show, and so the
// row it ends in when it ends without its end code. Nothing is read outside
// the bytes given.
class TBitmapDecoder {
 public:
  // The bytes stay the caller's and must outlive the decoder; they are read
  // at once for the headers and the palette, and then for each Decode. A
  // file whose bytes change meanwhile decodes to what they then are, bytes
  // past a shortened end read as zeros.
  explicit TBitmapDecoder(const TBitmapBytes& bytes);
  TBitmapDecoder(const uint8_t* bytes, size_t length);
  TBitmapDecoder(const TBitmapDecoder&) = delete;
  TBitmapDecoder& operator=(const TBitmapDecoder&) = delete;

  bool Valid() const { return valid_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The rectangle at left, top (0, 0 is the picture's top-left pixel) of
  // width x height, cut to the picture, into rgba: 4 bytes a pixel, its top
  // row first, rgba.size() / 4 / its height pixels a row. Returns the size
  // of what was decoded, empty (0, 0) for an invalid decoder or a rectangle
  // outside the picture. Run-length data is walked from its start, and no
  // further than the rectangle's top row.
  struct TSize {
    int width = 0, height = 0;
  };
  TSize Decode(int left, int top, int width, int height, std::vector<uint8_t>& rgba) const;

  // One pixel as 0xBBGGRR; false where Decode gives nothing.
  bool Pixel(int x, int y, uint32_t& bgr) const;

 private:
  struct TMask {
    uint32_t mask = 0;
    int shift = 0, length = 0;
  };
  static TMask MaskOf(uint32_t mask);
  static uint8_t Channel(uint32_t value, const TMask& mask);
  void ReadPalette(uint64_t at, size_t entry, size_t count);
  void DecodeRows(int left, int top, int width, int height, uint8_t* out) const;
  void DecodeRunLength(int left, int top, int width, int height, uint8_t* out) const;
  void PutIndex(uint8_t* pixel, unsigned index) const;

  // Exactly count bytes at offset into out, the rest of out zeroed where
  // fewer can be read.
  void ReadFully(uint64_t offset, size_t count, uint8_t* out) const;
  void Open();

  TBitmapMemory memory_;  // for bytes handed over as a pointer
  const TBitmapBytes& bytes_;
  uint64_t length_ = 0;
  bool valid_ = false;
  int width_ = 0, height_ = 0;
  bool topDown_ = false;
  unsigned bits_ = 0;
  uint32_t compression_ = 0;
  uint64_t pixelsAt_ = 0;
  uint64_t stride_ = 0;
  TMask red_, green_, blue_;
  std::vector<uint8_t> palette_;  // red, green, blue for each of 2^bits indexes
};
