#pragma once

// Small bitmap files of every form a realisation shows, each with the
// colours the system's loader shows for it, top row first, as 0xRRGGBB.
// Built byte by byte here, so each case says what its file holds.
#include <cstdint>
#include <string>
#include <vector>

namespace bitmapfixtures {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

struct File {
  uint32_t infoSize = 40;
  int32_t width = 3, height = 2;  // a negative height: rows top-down
  uint16_t bits = 24;
  uint32_t compression = kRgb;
  std::vector<uint32_t> palette;  // 0xRRGGBB
  uint32_t colours = 0;           // the header's count of palette entries
  std::vector<uint32_t> masks;    // after a 40-byte header, or in a longer one
  Bytes data;                     // the pixel data as the file holds it
  bool offsetGiven = true;        // false: the file header leaves the pixels' offset 0
};

inline void Put(Bytes& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

inline Bytes Build(const File& f) {
  const bool core = f.infoSize == 12;
  const size_t masksAfter = f.infoSize == 40 ? f.masks.size() * 4 : 0;
  const size_t entry = core ? 3 : 4;
  const size_t pixelsAt = 14 + f.infoSize + masksAfter + entry * f.palette.size();
  Bytes b(pixelsAt, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put(b, 2, static_cast<uint32_t>(pixelsAt + f.data.size()), 4);
  Put(b, 10, f.offsetGiven ? static_cast<uint32_t>(pixelsAt) : 0, 4);
  Put(b, 14, f.infoSize, 4);
  if (core) {
    Put(b, 18, static_cast<uint32_t>(f.width), 2);
    Put(b, 20, static_cast<uint32_t>(f.height), 2);
    Put(b, 22, 1, 2);
    Put(b, 24, f.bits, 2);
  } else {
    Put(b, 18, static_cast<uint32_t>(f.width), 4);
    Put(b, 22, static_cast<uint32_t>(f.height), 4);
    Put(b, 26, 1, 2);
    Put(b, 28, f.bits, 2);
    Put(b, 30, f.compression, 4);
    Put(b, 34, static_cast<uint32_t>(f.data.size()), 4);
    Put(b, 46, f.colours, 4);
    for (size_t i = 0; i < f.masks.size(); ++i) Put(b, 54 + 4 * i, f.masks[i], 4);
  }
  size_t at = 14 + f.infoSize + masksAfter;
  for (const uint32_t c : f.palette) {
    b[at] = static_cast<uint8_t>(c);
    b[at + 1] = static_cast<uint8_t>(c >> 8);
    b[at + 2] = static_cast<uint8_t>(c >> 16);
    at += entry;
  }
  b.insert(b.end(), f.data.begin(), f.data.end());
  return b;
}

struct Case {
  std::string name;
  Bytes file;
  int width, height;
  std::vector<uint32_t> shown;  // width x height colours, top row first
  // Whether wine's loader shows it so too. It reads the rows of a top-down
  // file, and those under a core header with a palette, as zeros, and
  // draws alpha bit fields black; Windows shows these as here.
  bool wineAgrees = true;
};

constexpr uint32_t A = 0x102030, B = 0xC0B0A0, C = 0x00FF00, D = 0x804000;

inline std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto add = [&cases](std::string name, const File& f, std::vector<uint32_t> shown) {
    const bool wineAgrees =
        f.height > 0 && !(f.infoSize == 12 && f.bits <= 8) && f.compression != kAlphaBitFields;
    cases.push_back({std::move(name), Build(f), f.width, f.height < 0 ? -f.height : f.height,
                     std::move(shown), wineAgrees});
  };
  File f;

  // 1 bit, bottom-up: the file's first row is the picture's lowest.
  f = {};
  f.bits = 1;
  f.palette = {A, B};
  f.data = {0xA0, 0, 0, 0, 0x40, 0, 0, 0};
  add("1 bit bottom-up", f, {A, B, A, B, A, B});

  // 4 bits, a palette of three: index 4 is beyond it and black, whatever
  // the bytes after the palette hold.
  f = {};
  f.bits = 4;
  f.palette = {A, B, C};
  f.colours = 3;
  f.data = {0x01, 0x20, 0, 0, 0x40, 0x10, 0, 0};
  add("4 bits, short palette", f, {0, A, B, A, B, C});

  // Top-down: the file's first row is the picture's top one.
  f.height = -2;
  add("4 bits top-down", f, {A, B, C, 0, A, B});
  f = {};
  f.width = 1;
  f.height = -2;
  f.data = {0x30, 0x20, 0x10, 0, 0xA0, 0xB0, 0xC0, 0};
  add("24 bits top-down", f, {A, B});

  // 8 bits under a core header, whose palette entries take 3 bytes.
  f = {};
  f.infoSize = 12;
  f.bits = 8;
  f.palette = {A, B, C, D};
  f.data = {3, 2, 1, 0, 0, 1, 2, 0};
  add("8 bits, core header", f, {A, B, C, D, C, B});

  // 24 bits under a core header, rows padded to 4 bytes.
  f = {};
  f.infoSize = 12;
  f.width = 1;
  f.data = {0x30, 0x20, 0x10, 0, 0xA0, 0xB0, 0xC0, 0};
  add("24 bits, core header", f, {B, A});

  // 24 bits, the file header leaving the pixels' offset to the header's sizes.
  f = {};
  f.offsetGiven = false;
  f.data = {0x00, 0xFF, 0x00, 0x00, 0x40, 0x80, 0x30, 0x20, 0x10, 0, 0, 0,
            0xA0, 0xB0, 0xC0, 0x00, 0x40, 0x80, 0x00, 0xFF, 0x00, 0, 0, 0};
  add("24 bits, no pixel offset", f, {B, D, C, C, D, A});

  // 16 bits: 5 bits each of red, green, blue; 0x7FFF is white, 0x7C00 red.
  f = {};
  f.bits = 16;
  f.width = 2;
  f.data = {0xFF, 0x7F, 0x00, 0x7C, 0x1F, 0x00, 0x10, 0x42};
  add("16 bits 5-5-5", f, {0x0000FF, 0x848484, 0xFFFFFF, 0xFF0000});

  // 16 bits in bit fields: 5-6-5, the pixels' offset left to follow the masks.
  f = {};
  f.offsetGiven = false;
  f.bits = 16;
  f.width = 2;
  f.height = 1;
  f.compression = kBitFields;
  f.masks = {0xF800, 0x07E0, 0x001F};
  f.data = {0xE0, 0x07, 0x1F, 0xF8};
  add("16 bits 5-6-5 bit fields", f, {0x00FF00, 0xFF00FF});

  // 32 bits: the fourth byte is not drawn.
  f = {};
  f.bits = 32;
  f.width = 2;
  f.height = 1;
  f.data = {0x30, 0x20, 0x10, 0x00, 0xA0, 0xB0, 0xC0, 0x7F};
  add("32 bits", f, {A, B});

  // 32 bits in bit fields inside a 108-byte header: red in the lowest byte,
  // blue in the highest, and an alpha mask that is not drawn either.
  f = {};
  f.infoSize = 108;
  f.bits = 32;
  f.width = 2;
  f.height = 1;
  f.compression = kBitFields;
  f.masks = {0x000000FF, 0x0000FF00, 0xFF000000, 0x00FF0000};
  f.data = {0x10, 0x20, 0x00, 0x30, 0xC0, 0xB0, 0x00, 0xA0};
  add("32 bits, bit fields in a long header", f, {A, B});

  // 32 bits, alpha bit fields after a 40-byte header; 10-bit channels.
  f = {};
  f.bits = 32;
  f.width = 1;
  f.height = 1;
  f.compression = kAlphaBitFields;
  f.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
  f.data = {0x03, 0x00, 0xFC, 0xFF};  // red all ones, green 0x300, blue 3: below 8 bits' reach
  add("32 bits, alpha bit fields, 10-bit channels", f, {0xFFC000});

  // Run-length, 8 bits, 4 x 3: a run, a literal run padded to 16 bits, the
  // end of a row, a move, and the end with pixels never reached, which show
  // the palette's first colour.
  f = {};
  f.width = 4;
  f.height = 3;
  f.bits = 8;
  f.compression = kRle8;
  f.palette = {A, B, C, D};
  f.data = {
      2, 1, 0, 3, 2, 3, 1, 0,  // lowest row: B B, then C D B (padded)
      0, 0,                    // (past the row's end: dropped) next row
      1, 3, 0, 2, 2, 1,        // D, then move 2 right and 1 up
      5, 2,                    // C in the last column, the rest of the run dropped
      0, 1,                    // end of the picture
  };
  add("run-length 8 bits", f, {A, A, A, C, D, A, A, A, B, B, C, D});

  // Run-length, 4 bits: runs alternate their two indexes, a literal run of
  // an odd count.
  f = {};
  f.width = 5;
  f.height = 2;
  f.bits = 4;
  f.compression = kRle4;
  f.palette = {A, B, C, D};
  f.data = {5, 0x12, 0, 0, 0, 3, 0x32, 0x10, 0, 1};
  add("run-length 4 bits", f, {D, C, B, A, A, B, C, B, C, B});
  return cases;
}

}  // namespace bitmapfixtures
