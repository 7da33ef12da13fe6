// The bitmap bounds, checked on crafted headers: each case states only the
// fields it is about, the file's length apart from its header bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"

// Outside the anonymous namespace, where the test framework looks for it.
std::ostream& operator<<(std::ostream& out, TBitmapFault fault) {
  // Indexed by the enumerator's value, so the names must keep the order of TBitmapFault, and a new
  // fault needs its name here or the index runs past the array.
  const char* names[] = {"None", "NotABitmap", "TooLarge", "Truncated"};
  return out << names[static_cast<int>(fault)];
}

namespace {
constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// The cases fill this by position, so the order of the members matters: {40, 16384, 1} is
// infoSize, width and height, and the rest keep their defaults, an uncompressed 24-bit picture.
struct Fields {
  uint32_t infoSize = 40;
  uint32_t width = 1;
  uint32_t height = 1;  // written as the header holds it: a negative height as its 32-bit pattern
  uint16_t bits = 24;
  uint32_t compression = kRgb;
  uint32_t imageSize = 0;
  // 14 bytes of file header and 40 of info header; with a palette the pixels start later, at 54 +
  // 256 * 4 = 1078 for 8 bits.
  uint32_t pixelsAt = 54;
  uint32_t colours = 0;
  char signature[2] = {'B', 'M'};
};

// Builds the header bytes alone, with no palette, masks or pixels. The size is 14 + 12 = 26 for
// the core header and 14 + 40 = 54 for the others, even where infoSize declares 108 or 124: the
// fields written here all lie within the first 54.
std::vector<unsigned char> Header(const Fields& f) {
  std::vector<unsigned char> b(f.infoSize == 12 ? 26 : 54, 0);
  // Lowest byte first, as the format stores numbers: 16384 (0x4000) in four bytes becomes 00 40 00
  // 00.
  auto put = [&b](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = static_cast<unsigned char>(f.signature[0]);
  b[1] = static_cast<unsigned char>(f.signature[1]);
  put(10, f.pixelsAt, 4);
  put(14, f.infoSize, 4);
  // The core header holds its sides in two bytes each, so 65,535 is the largest a case can state,
  // and it has no place for compression, imageSize or colours: those are dropped.
  if (f.infoSize == 12) {
    put(18, f.width, 2);
    put(20, f.height, 2);
    put(22, 1, 2);
    put(24, f.bits, 2);
  } else {
    put(18, f.width, 4);
    put(22, f.height, 4);
    put(26, 1, 2);
    put(28, f.bits, 2);
    put(30, f.compression, 4);
    put(34, f.imageSize, 4);
    put(46, f.colours, 4);
  }
  return b;
}

uint32_t Negative(int32_t v) {
  // Conversion to unsigned wraps modulo 2^32, so -16384 becomes 0xFFFFC000.
  return static_cast<uint32_t>(v);
}
// The length of a file holding exactly the rows the header declares, after 54 bytes.
constexpr uint64_t Rows(uint64_t width, uint64_t height, uint64_t bits) {
  // Each row is padded to a multiple of four bytes: 4 pixels at 24 bits are 96 bits, three 32-bit
  // words, 12 bytes; four such rows make the file 54 + 48 = 102 bytes. The sum is done in 64 bits,
  // so large sides do not wrap.
  return 54 + (width * bits + 31) / 32 * 4 * height;
}
constexpr uint64_t kMiB = 1 << 20;

// The file's length is only a number handed to the check, so a case can claim a file of any size
// without building it.
struct Case {
  const char* name;
  Fields header;
  uint64_t fileSize;
  TBitmapFault expected;
};

TEST(BitmapHeaderTest, BoundsHoldAtTheirEdgesForEveryHeaderForm) {
  using F = TBitmapFault;
  // Limits are inclusive: 16,384 a side and 256 MiB decoded. RLE8 at 24 bits takes 16384 * 3 =
  // 49,152 bytes a row, so 5,461 rows stay 16,384 bytes under and 5,462 go 32,768 over. A length
  // of ~0ull rules out Truncated as the cause. Among the wrapping cases, a width of 2^27 at 32
  // bits is 2^32 bits a row, which would be 0 in 32-bit arithmetic, and an info header of 2^32 - 8
  // bytes plus 14 would come to 6.
  const Case cases[] = {
      // Sides.
      {"16,384 wide", {40, 16384, 1}, Rows(16384, 1, 24), F::None},
      {"16,385 wide", {40, 16385, 1}, Rows(16385, 1, 24), F::TooLarge},
      {"16,384 high", {40, 1, 16384}, Rows(1, 16384, 24), F::None},
      {"16,385 high", {40, 1, 16385}, Rows(1, 16385, 24), F::TooLarge},
      {"top-down -16,384", {40, 1, Negative(-16384)}, Rows(1, 16384, 24), F::None},
      {"top-down -16,385", {40, 1, Negative(-16385)}, Rows(1, 16385, 24), F::TooLarge},
      {"top-down -70,000", {40, 1, Negative(-70000)}, Rows(1, 70000, 24), F::TooLarge},
      {"core 65,535 squared", {12, 65535, 65535}, ~0ull, F::TooLarge},
      {"core 16,384 x 2", {12, 16384, 2, 24, kRgb, 0, 26}, 26 + 2 * 16384 * 3, F::None},
      // Decoded size of run-length data: at the header's bit count.
      {"RLE8 16,384 squared: 256 MiB", {40, 16384, 16384, 8, kRle8, 2, 1078}, 1080, F::None},
      {"RLE8 at 24 bits just under", {40, 16384, 5461, 24, kRle8, 2, 54}, 56, F::None},
      {"RLE8 at 24 bits just over", {40, 16384, 5462, 24, kRle8, 2, 54}, 56, F::TooLarge},
      {"RLE8 at 32 bits exactly 256 MiB", {40, 16384, 4096, 32, kRle8, 2, 54}, 56, F::None},
      {"RLE8 at 32 bits one row over", {40, 16384, 4097, 32, kRle8, 2, 54}, 56, F::TooLarge},
      {"RLE4 16,384 squared", {40, 16384, 16384, 4, kRle4, 2, 118}, 120, F::None},
      {"RLE8 60,000 squared", {40, 60000, 60000, 8, kRle8, 2, 1078}, 1080, F::TooLarge},
      {"RLE4 60,000 squared", {40, 60000, 60000, 4, kRle4, 2, 118}, 120, F::TooLarge},
      {"RLE8 20,000 squared", {40, 20000, 20000, 8, kRle8, 2, 1078}, 1080, F::TooLarge},
      {"RLE4 20,000 squared", {40, 20000, 20000, 4, kRle4, 2, 118}, 120, F::TooLarge},
      {"RLE8 top-down -70,000", {40, 8, Negative(-70000), 8, kRle8, 2, 1078}, 1080, F::TooLarge},
      // Bit fields and later info headers.
      {"bit fields 16 at 256 MiB",
       {40, 16384, 8192, 16, kBitFields, 0, 66},
       66 + 256 * kMiB,
       F::None},
      {"bit fields 16 one row over",
       {40, 16384, 8193, 16, kBitFields, 0, 66},
       66 + 256 * kMiB + 32768,
       F::TooLarge},
      {"bit fields 32, sides at 2^31 - 1",
       {40, 0x7FFFFFFF, 0x7FFFFFFF, 32, kBitFields},
       ~0ull,
       F::TooLarge},
      {"info 52", {52, 4, 4, 32, kBitFields, 0, 66}, 66 + 64, F::None},
      {"info 56 too wide", {56, 16385, 4, 32, kBitFields, 0, 70}, ~0ull, F::TooLarge},
      {"info 108", {108, 4, 4, 24, kRgb, 0, 122}, 122 + 48, F::None},
      {"info 124 RLE8 60,000 squared", {124, 60000, 60000, 8, kRle8, 2, 1162}, 1164, F::TooLarge},
      {"info 124 header longer than the file", {124, 4, 4, 24, kRgb, 0, 54}, 100, F::Truncated},
      // Fields whose sums or products wrap in 32 bits.
      {"height -2^31", {40, 1, 0x80000000u}, ~0ull, F::TooLarge},
      {"width 2^27 at 32 bits", {40, 0x08000000, 1, 32}, ~0ull, F::TooLarge},
      {"width with the sign bit", {40, 0x80000001u, 1}, ~0ull, F::NotABitmap},
      {"pixels at 2^32 - 1 plus RLE size",
       {40, 4, 4, 8, kRle8, 0xFFFFFFFF, 0xFFFFFFFF},
       4096,
       F::Truncated},
      {"palette of 2^32 - 1 colours", {40, 4, 4, 8, kRgb, 0, 0, 0xFFFFFFFF}, 4096, F::Truncated},
      {"info header of 2^32 - 8 bytes", {0xFFFFFFF8, 4, 4, 24, kRgb, 0, 54}, 4096, F::Truncated},
      // The pixel data must be in the file.
      {"rows one byte short", {40, 4, 4}, Rows(4, 4, 24) - 1, F::Truncated},
      {"RLE data past the end", {40, 4, 4, 8, kRle8, 100, 1078}, 1177, F::Truncated},
      {"RLE without a size", {40, 4, 4, 8, kRle8, 0, 1078}, 4096, F::Truncated},
      {"palette by default", {40, 4, 4, 8, kRgb, 0, 0}, 54 + 1024 + 16, F::None},
      // Not a bitmap at all.
      {"no BM", {40, 4, 4, 24, kRgb, 0, 54, 0, {'B', 'A'}}, 4096, F::NotABitmap},
      {"info 20", {20, 4, 4}, 4096, F::NotABitmap},
      {"no bits", {40, 4, 4, 0}, 4096, F::NotABitmap},
      {"33 bits", {40, 4, 4, 33}, 4096, F::NotABitmap},
      {"no width", {40, 0, 4}, 4096, F::NotABitmap},
      {"no height", {40, 4, 0}, 4096, F::NotABitmap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> header = Header(c.header);
    // The length of the bytes at hand and the length of the whole file go in separately: the first
    // decides whether the fields can be read, the second whether the rows are there.
    EXPECT_EQ(CheckBitmapHeader(header.data(), header.size(), c.fileSize), c.expected);
  }
}

TEST(BitmapHeaderTest, DecodedSizeIsCountedAtTheDepthTheDecoderMakes) {
  struct Case {
    const char* name;
    Fields header;
    uint64_t fileSize;
    // 0 counts the decoded size at the header's own bit count; 32 counts four bytes a pixel
    // whatever the header says.
    unsigned decodedBits;
    TBitmapFault expected;
  };
  using F = TBitmapFault;
  // 2^14 * 2^14 pixels are 2^28 bytes at 8 bits, exactly the limit, and four times that at 32
  // bits. The run-length data itself is 2 bytes at 1078, well inside the 4096 claimed.
  const Fields rle16k{40, 16384, 16384, 8, kRle8, 2, 1078};
  // 8,192 squared times 4 is again 2^28 bytes, and one more row adds 32,768. The 24-pixel square
  // needs 72 * 24 = 1,728 bytes of rows in the file, though it decodes to 2,304: asking the file
  // for the decoded size would wrongly refuse it.
  const Case cases[] = {
      {"RLE8 16,384 squared at its own 8 bits", rle16k, 4096, 0, F::None},
      {"the same decoded to 32 bits: 1 GiB", rle16k, 4096, 32, F::TooLarge},
      {"8,192 squared at 32 bits: 256 MiB", {40, 8192, 8192, 8, kRle8, 2, 1078}, 4096, 32, F::None},
      {"8,192 x 8,193 at 32 bits", {40, 8192, 8193, 8, kRle8, 2, 1078}, 4096, 32, F::TooLarge},
      // The file still needs only its own rows, at its own bit count.
      {"24-bit rows, all there, decoded to 32", {40, 24, 24}, Rows(24, 24, 24), 32, F::None},
      {"24-bit rows one byte short, decoded to 32",
       {40, 24, 24},
       Rows(24, 24, 24) - 1,
       32,
       F::Truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<unsigned char> header = Header(c.header);
    EXPECT_EQ(CheckBitmapHeader(header.data(), header.size(), c.fileSize, c.decodedBits),
              c.expected);
  }
}

TEST(BitmapHeaderTest, HeaderCutShortIsNotABitmap) {
  const std::vector<unsigned char> info = Header({40, 4, 4});
  const std::vector<unsigned char> core = Header({12, 4, 4, 24, kRgb, 0, 26});
  // Nothing, the signature alone, a cut inside the info size at bytes 14 to 17, one byte short of
  // a core header, and one short of the 54 an info header needs. The claimed 4096 bytes do not
  // help: missing header bytes give NotABitmap, not Truncated.
  for (size_t length : {0, 2, 17, 25, 53}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(CheckBitmapHeader(info.data(), length, 4096), TBitmapFault::NotABitmap);
  }
  EXPECT_EQ(CheckBitmapHeader(core.data(), 25, 4096), TBitmapFault::NotABitmap);
  // The shortest core header that passes, with 4 rows of 12 bytes behind it.
  EXPECT_EQ(CheckBitmapHeader(core.data(), 26, 26 + 48), TBitmapFault::None);
}

// The raising form every realisation calls on the bytes it has read: the
// fault decides the exception, the message names the file.
TEST(BitmapBytesTest, RaisesByWhatIsWrongWithTheBytes) {
  const std::vector<unsigned char> valid = Header({40, 4, 4});
  const std::vector<unsigned char> huge = Header({40, 60000, 60000, 8, kRle8, 2, 1078});
  // Four rows of 12 bytes make 48, so this is the smallest file that passes, and one byte less is
  // refused.
  EXPECT_NO_THROW(CheckBitmapBytes(valid.data(), valid.size(), valid.size() + 48, "a.bmp"));
  EXPECT_THROW(CheckBitmapBytes(valid.data(), valid.size(), valid.size() + 47, "a.bmp"),
               EInvalidGraphic)
      << "short rows";
  // Caught by hand because the message is checked too. Without ADD_FAILURE the test would pass if
  // nothing were thrown; an exception of another type is not caught here and fails the test.
  try {
    CheckBitmapBytes(huge.data(), huge.size(), 4096, "Obrazki/OK.bmp");
    ADD_FAILURE() << "a 60,000-pixel square passed";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message, PL("Obraz mapy bitowej jest za duży: Obrazki/OK.bmp"));
  }
  // The pointer is good but the length is 0, so an empty file has to raise the same exception as a
  // bad one.
  EXPECT_THROW(CheckBitmapBytes(valid.data(), 0, 0, "a.bmp"), EInvalidGraphic) << "empty";
}
}  // namespace
