#pragma once

// The verdict pictures' files as a realisation must take them: which layouts
// of Obrazki/ leave which picture absent, a bitmap whose drawing shows the
// transparency and the cut-off at Image1's 25 x 25 pixels, crafted headers
// at the edges of the bounds every realisation keeps, and a big valid one.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace picturecases {

using Bytes = std::vector<char>;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bitmap, rows given top to bottom as colour per pixel (0xRRGGBB).
inline Bytes MakeBitmap(int width, int height, uint32_t (*colour)(int x, int y)) {
  const int stride = (width * 3 + 3) & ~3;
  Bytes b(54 + static_cast<size_t>(stride) * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y) {
    char* row = &b[54 + static_cast<size_t>(stride) * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      row[3 * x] = static_cast<char>(c & 0xFF);
      row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
  }
  return b;
}

constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kGreen = 0x00FF00;
// 40 x 40: blue above row 20, magenta from there down, so the lower-left
// pixel makes the lower part transparent; the lower-right pixel alone is
// green, so a transparency keyed on any other corner shows the magenta.
inline uint32_t HalfBlue(int x, int y) {
  if (x == 39 && y == 39) return kGreen;
  return y < 20 ? kBlue : kMagenta;
}

struct Layout {
  std::string name;
  Bytes ok;  // with okMissing: no file
  Bytes blad;
  bool okMissing, bladMissing;
  bool okLoads, bladLoads;
  // The names the files have in the folder; Windows ignores their case.
  std::string okFile = "OK.bmp", bladFile = "Blad.bmp";
};

// Needs the program's own two bitmaps, ok and blad, to build on.
inline std::vector<Layout> Layouts(const Bytes& ok, const Bytes& blad) {
  Bytes absurd = ok;
  Put32(absurd, 18, 0x7FFFFFFF);  // width
  Put32(absurd, 22, 0x7FFFFFFF);  // height
  const Bytes truncated(ok.begin(), ok.begin() + 100);
  const Bytes headerOnly(ok.begin(), ok.begin() + 20);
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p'};
  const Bytes png = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n',
                     0,      0,   0,   13,  'I',  'H',  'D',    'R'};
  return {
      {"both", ok, blad, false, false, true, true},
      {"no folder contents", {}, {}, true, true, false, false},
      {"only OK.bmp", ok, {}, false, true, true, false},
      {"only Blad.bmp", {}, blad, true, false, false, true},
      {"empty OK.bmp", {}, blad, false, false, false, true},
      {"text as OK.bmp", text, blad, false, false, false, true},
      {"another format as OK.bmp", png, blad, false, false, false, true},
      {"truncated OK.bmp", truncated, blad, false, false, false, true},
      {"header only Blad.bmp", ok, headerOnly, false, false, true, false},
      {"absurd size in OK.bmp", absurd, blad, false, false, false, true},
      {"names in another case", ok, blad, false, false, true, true, "ok.bmp", "BLAD.BMP"},
  };
}

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

// A bitmap file as a crafted header declares it, fields written as the file
// holds them (a negative height as its 32-bit pattern): the file header, a
// core (12) or info (40) header, a zero palette for 8 bits or fewer, then
// dataBytes of data. Run-length data is the end-of-bitmap code alone.
struct Crafted {
  uint32_t infoSize, width, height;
  uint16_t bits;
  uint32_t compression;
  size_t dataBytes;
};

inline Bytes Craft(const Crafted& c) {
  const size_t entry = c.infoSize == 12 ? 3 : 4;
  const size_t palette = c.bits <= 8 ? entry << c.bits : 0;
  const size_t pixelsAt = 14 + c.infoSize + palette;
  Bytes b(pixelsAt + c.dataBytes, 0);
  auto put = [&b](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, static_cast<uint32_t>(pixelsAt), 4);
  put(14, c.infoSize, 4);
  if (c.infoSize == 12) {
    put(18, c.width, 2);
    put(20, c.height, 2);
    put(22, 1, 2);
    put(24, c.bits, 2);
  } else {
    put(18, c.width, 4);
    put(22, c.height, 4);
    put(26, 1, 2);
    put(28, c.bits, 2);
    put(30, c.compression, 4);
    const bool runLength = c.compression == kRle8 || c.compression == kRle4;
    put(34, runLength ? static_cast<uint32_t>(c.dataBytes) : 0, 4);
    if (runLength) put(pixelsAt, 0x0100, 2);  // end of bitmap
  }
  return b;
}

constexpr size_t Rows(size_t width, size_t height, size_t bits) {
  return (width * bits + 31) / 32 * 4 * height;
}

struct BoundsCase {
  const char* name;
  Crafted file;
  // Whether the picture loads where the system's loader decodes it, and
  // where gdk-pixbuf does. Both see only what the shared bounds pass, taken
  // at the depth each decodes to; they differ only where the decoders do.
  bool win32Loads, gtkLoads;
};

inline const std::vector<BoundsCase>& BoundsCases() {
  static const uint32_t topDown70000 = static_cast<uint32_t>(-70000);
  static const std::vector<BoundsCase> cases = {
      {"16,384 wide", {40, 16384, 1, 24, kRgb, Rows(16384, 1, 24)}, true, true},
      {"16,385 wide", {40, 16385, 1, 24, kRgb, Rows(16385, 1, 24)}, false, false},
      // 256 MiB at the file's 8 bits; gdk-pixbuf decodes to 32 bits, 1 GiB.
      {"RLE8 16,384 squared: 256 MiB decoded", {40, 16384, 16384, 8, kRle8, 2}, true, false},
      // gdk-pixbuf takes run-length data only at the bit count that encodes
      // it (8 for RLE8); the system's loader decodes it at any.
      {"RLE8 at 24 bits just under 256 MiB", {40, 16384, 5461, 24, kRle8, 2}, true, false},
      {"RLE8 at 24 bits just over 256 MiB", {40, 16384, 5462, 24, kRle8, 2}, false, false},
      {"RLE8 60,000 squared", {40, 60000, 60000, 8, kRle8, 2}, false, false},
      {"RLE4 60,000 squared", {40, 60000, 60000, 4, kRle4, 2}, false, false},
      {"RLE8 20,000 squared", {40, 20000, 20000, 8, kRle8, 2}, false, false},
      {"RLE4 20,000 squared", {40, 20000, 20000, 4, kRle4, 2}, false, false},
      {"top-down -70,000", {40, 1, topDown70000, 24, kRgb, Rows(1, 70000, 24)}, false, false},
      {"core 65,535 squared", {12, 65535, 65535, 1, kRgb, 4096}, false, false},
      {"bit fields at 2^31 - 1 squared",
       {40, 0x7FFFFFFF, 0x7FFFFFFF, 32, kBitFields, 4096},
       false,
       false},
      {"bit fields 16,384 squared: 1 GiB", {40, 16384, 16384, 32, kBitFields, 4096}, false, false},
      {"width 2^27 at 32 bits: a row of 2^32 bytes",
       {40, 1u << 27, 1, 32, kRgb, 4096},
       false,
       false},
      {"height -2^31", {40, 1, 0x80000000u, 24, kRgb, 4096}, false, false},
  };
  return cases;
}

// 4,000 x 3,000: blue then green across the top 25 rows, magenta below
// (the lower-left pixel, so transparent).
inline uint32_t BigPhoto(int x, int y) {
  if (y >= 25) return kMagenta;
  return x < 12 ? kBlue : kGreen;
}

}  // namespace picturecases
