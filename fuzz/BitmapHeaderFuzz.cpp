// CheckBitmapHeader and CheckBitmapBytes on arbitrary files: the input is the
// whole file. Beside the sanitizers' own findings (a read past the bytes it
// is given, an overflow), the answers must keep these rules:
//   - only the first kBitmapHeaderBytes are read: a longer prefix of the file
//     changes nothing, a shorter one than the header form needs is NotABitmap;
//   - an accepted file has the "BM" mark, both sides within 1..kMaxBitmapSide
//     as read here from the bytes, and the whole info header in the file;
//   - the file's length decides only Truncated: more bytes after the same
//     header never turn an accepted file down, and never change another fault;
//   - a picture accepted as decoded to 32 bits a pixel is accepted as the
//     loader decodes it (at most 32);
//   - CheckBitmapBytes raises EInvalidGraphic exactly for a fault, nothing else.
// Any disagreement calls __builtin_trap() so that libFuzzer keeps the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"

namespace {

[[noreturn]] void Mismatch(const char* what) {
  std::fprintf(stderr, "bitmap header check: %s\n", what);
  __builtin_trap();
}

uint32_t Le32(const uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The check on exactly the first length bytes, held in a buffer of their own
// so that AddressSanitizer sees a read beyond them.
TBitmapFault CheckPrefix(const uint8_t* data, size_t length, uint64_t fileSize,
                         unsigned decodedBits = 0) {
  std::unique_ptr<unsigned char[]> copy(new unsigned char[length ? length : 1]);
  if (length) std::memcpy(copy.get(), data, length);
  return CheckBitmapHeader(copy.get(), length, fileSize, decodedBits);
}

// What an accepted file must hold, read from the bytes without the checker.
void CheckAccepted(const uint8_t* data, size_t size) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') Mismatch("accepted without the BM mark");
  const uint32_t infoSize = Le32(data + 14);
  int64_t width = 0, height = 0;
  if (infoSize == 12) {
    if (size < 26) Mismatch("accepted a core header shorter than 26 bytes");
    width = Le16(data + 18);
    height = Le16(data + 20);
  } else {
    if (infoSize < 40 || size < kBitmapHeaderBytes) Mismatch("accepted an unknown header form");
    width = static_cast<int32_t>(Le32(data + 18));
    height = std::llabs(static_cast<int32_t>(Le32(data + 22)));
  }
  if (width < 1 || width > kMaxBitmapSide) Mismatch("accepted a width out of bounds");
  if (height < 1 || height > kMaxBitmapSide) Mismatch("accepted a height out of bounds");
  if (14 + static_cast<uint64_t>(infoSize) > size) Mismatch("accepted a cut info header");
}

void CheckBytesAgrees(const uint8_t* data, size_t length, uint64_t fileSize, TBitmapFault fault) {
  bool raised = false;
  try {
    CheckBitmapBytes(data, length, fileSize, "fuzz.bmp");
  } catch (const EInvalidGraphic&) {
    raised = true;
  }
  // Any other exception escapes and libFuzzer reports it as a crash.
  if (raised != (fault != TBitmapFault::None)) {
    Mismatch(raised ? "CheckBitmapBytes raised on an accepted file"
                    : "CheckBitmapBytes let a fault pass");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const size_t header = std::min(size, kBitmapHeaderBytes);
  const TBitmapFault fault = CheckPrefix(data, header, size);

  if (CheckPrefix(data, size, size) != fault) Mismatch("bytes after the header changed the answer");
  const size_t needed = size >= 18 && Le32(data + 14) == 12 ? 26 : kBitmapHeaderBytes;
  for (size_t length = 0; length < std::min(needed, size); ++length) {
    if (CheckPrefix(data, length, size) != TBitmapFault::NotABitmap) {
      Mismatch("a header shorter than its form needs was not NotABitmap");
    }
  }

  if (fault == TBitmapFault::None) CheckAccepted(data, size);

  for (const uint64_t longer : {uint64_t{size} + 1, uint64_t{size} + (1u << 30), UINT64_MAX}) {
    const TBitmapFault more = CheckPrefix(data, header, longer);
    if (fault == TBitmapFault::None && more != TBitmapFault::None) {
      Mismatch("a longer file was turned down");
    }
    if (fault != TBitmapFault::Truncated && more != fault) {
      Mismatch("the file's length changed a fault other than Truncated");
    }
  }

  if (CheckPrefix(data, header, size, 32) == TBitmapFault::None && fault != TBitmapFault::None) {
    Mismatch("accepted at 32 bits a pixel, turned down at the header's own bits");
  }

  CheckBytesAgrees(data, header, size, fault);
  return 0;
}
