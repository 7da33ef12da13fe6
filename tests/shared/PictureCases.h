#pragma once

// The verdict pictures' files as a realisation must take them: which layouts
// of Obrazki/ leave which picture absent, and a bitmap whose drawing shows
// the transparency and the cut-off at Image1's 25 x 25 pixels.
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
// 40 x 40: blue above row 20, magenta from there down, so the lower-left
// pixel makes the lower part transparent.
inline uint32_t HalfBlue(int, int y) {
  return y < 20 ? kBlue : kMagenta;
}

struct Layout {
  std::string name;
  Bytes ok;  // with okMissing: no file
  Bytes blad;
  bool okMissing, bladMissing;
  bool okLoads, bladLoads;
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
  };
}

}  // namespace picturecases
