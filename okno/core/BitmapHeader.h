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
// read); fileSize: the whole file's length. The image is taken as decoded at
// the header's bit count whatever its compression (run-length encoded data
// is expanded to 8 or 4 bits a pixel). No arithmetic on the fields overflows.
TBitmapFault CheckBitmapHeader(const unsigned char* header, size_t length, uint64_t fileSize);

// Raises EFOpenError when the file cannot be opened or read, EInvalidGraphic
// when its header is not within the bounds above.
void CheckBitmapFile(const std::string& fileName);
