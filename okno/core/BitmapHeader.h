#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Bounds a bitmap file must keep before it is given to the system's loader.
// The loader trusts the sizes in the header: it reserves whatever they
// declare and reads short pixel data from beyond the file's end. Only the
// header is read here; the pixels stay the loader's business.
constexpr int64_t kMaxBitmapSide = 16384;                  // pixels, both width and height
constexpr uint64_t kMaxDecodedBitmapBytes = 256ull << 20;  // row stride x height, as decoded

// The header bytes needed: the file header and the first 40 bytes of an info
// header (a core header needs only 26).
constexpr size_t kBitmapHeaderBytes = 54;

enum class TBitmapFault {
  None,        // within the bounds
  NotABitmap,  // no "BM" file header, an unknown header form, or sizes no loader takes
  TooLarge,    // a side above kMaxBitmapSide, or decoded above kMaxDecodedBitmapBytes
  Truncated,   // the file ends before the header or the pixel data it declares
};

// header: the file's first length bytes (at most kBitmapHeaderBytes are
// read); fileSize: the whole file's length. decodedBits: the bits a pixel
// takes once the loader has decoded it; 0, the header's bit count whatever
// the compression (run-length encoded data expanded to 8 or 4 bits a pixel),
// as the system's loader decodes it. A decoder that makes every picture
// 32-bit pixels passes 32. No arithmetic on the fields overflows.
TBitmapFault CheckBitmapHeader(const unsigned char* header, size_t length, uint64_t fileSize,
                               unsigned decodedBits = 0);

// The same on the bytes a realisation has read from one open file, the very
// bytes it then decodes (or holds the file unchanged for): bytes, the first
// length bytes of fileSize. Raises EInvalidGraphic, naming fileName, when
// they are not within the bounds above.
void CheckBitmapBytes(const unsigned char* bytes, size_t length, uint64_t fileSize,
                      const std::string& fileName, unsigned decodedBits = 0);
