// The bitmap decoder on small files of every form: the colours shown, any
// rectangle of them decoded alone, the lower-left pixel, and bad data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "okno/core/BitmapDecoder.h"
#include "shared/BitmapFixtures.h"

namespace {
using bitmapfixtures::Bytes;
using bitmapfixtures::File;

std::vector<uint32_t> Colours(const std::vector<uint8_t>& rgba) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
    EXPECT_EQ(rgba[i + 3], 255) << "pixel " << i / 4 << " not opaque";
    out.push_back((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
  }
  return out;
}

TEST(BitmapDecoder, ShowsEachFormAsTheSystemLoaderDoes) {
  for (const auto& c : bitmapfixtures::Cases()) {
    SCOPED_TRACE(c.name);
    const TBitmapDecoder decoder(c.file.data(), c.file.size());
    ASSERT_TRUE(decoder.Valid());
    EXPECT_EQ(decoder.Width(), c.width);
    EXPECT_EQ(decoder.Height(), c.height);
    std::vector<uint8_t> rgba;
    const auto size = decoder.Decode(0, 0, c.width, c.height, rgba);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_EQ(Colours(rgba), c.shown);
  }
}

// Every rectangle of every case, down to single pixels, is the same part of
// the whole: the rows and columns a rectangle leaves out change nothing.
TEST(BitmapDecoder, AnyRectangleIsThatPartOfTheWhole) {
  for (const auto& c : bitmapfixtures::Cases()) {
    SCOPED_TRACE(c.name);
    const TBitmapDecoder decoder(c.file.data(), c.file.size());
    for (int top = 0; top < c.height; ++top) {
      for (int left = 0; left < c.width; ++left) {
        for (int h = 1; top + h <= c.height; ++h) {
          for (int w = 1; left + w <= c.width; ++w) {
            std::vector<uint32_t> expected;
            for (int y = top; y < top + h; ++y) {
              for (int x = left; x < left + w; ++x) expected.push_back(c.shown[y * c.width + x]);
            }
            std::vector<uint8_t> rgba;
            const auto size = decoder.Decode(left, top, w, h, rgba);
            ASSERT_EQ(Colours(rgba), expected) << left << "," << top << " " << w << "x" << h;
            ASSERT_EQ(size.width * size.height, w * h);
          }
        }
      }
    }
    // The transparent colour's pixel alone.
    uint32_t bgr = 0;
    ASSERT_TRUE(decoder.Pixel(0, c.height - 1, bgr));
    const uint32_t rgb = c.shown[(c.height - 1) * c.width];
    EXPECT_EQ(bgr, ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16));
  }
}

// Bytes read through a source that hands over one byte a call, the way a
// file may give fewer than asked: the same pixels as from memory. And where
// the file loses its end after the headers were read, the pixels past it
// are black, nothing else changes and nothing is read past it.
TEST(BitmapDecoder, DecodesTheSameThroughASourceThatReadsLittleAtATime) {
  class TTrickle : public TBitmapBytes {
   public:
    TTrickle(const Bytes& bytes, size_t reaches) : reaches_(reaches), bytes_(bytes) {}
    uint64_t Length() const override { return bytes_.size(); }
    size_t Read(uint64_t offset, size_t count, uint8_t* out) const override {
      if (offset >= reaches_ || count == 0) return 0;
      *out = bytes_[offset];
      return 1;
    }
    size_t reaches_;

   private:
    const Bytes& bytes_;
  };
  for (const auto& c : bitmapfixtures::Cases()) {
    SCOPED_TRACE(c.name);
    TTrickle trickle(c.file, c.file.size());
    const TBitmapDecoder decoder(trickle);
    ASSERT_TRUE(decoder.Valid());
    std::vector<uint8_t> rgba;
    decoder.Decode(0, 0, c.width, c.height, rgba);
    EXPECT_EQ(Colours(rgba), c.shown);
  }
  const auto cases = bitmapfixtures::Cases();
  const auto& c = *std::find_if(cases.begin(), cases.end(),
                                [](const auto& k) { return k.name == "24 bits top-down"; });
  TTrickle trickle(c.file, c.file.size());
  const TBitmapDecoder decoder(trickle);
  trickle.reaches_ = c.file.size() - 4;  // the lower row gone
  std::vector<uint8_t> rgba;
  decoder.Decode(0, 0, c.width, c.height, rgba);
  EXPECT_EQ(Colours(rgba), (std::vector<uint32_t>{c.shown[0], 0}));
}

TEST(BitmapDecoder, CutsRectanglesToThePicture) {
  const auto c = bitmapfixtures::Cases()[0];
  const TBitmapDecoder decoder(c.file.data(), c.file.size());
  std::vector<uint8_t> rgba(7);
  const auto size = decoder.Decode(1, 1, 25, 25, rgba);
  EXPECT_EQ(size.width, c.width - 1);
  EXPECT_EQ(size.height, c.height - 1);
  EXPECT_EQ(rgba.size(), static_cast<size_t>(size.width * size.height * 4));
  struct Outside {
    int left, top, width, height;
  };
  for (const Outside o : {Outside{-1, 0, 2, 2}, Outside{0, -1, 2, 2}, Outside{c.width, 0, 1, 1},
                          Outside{0, c.height, 1, 1}, Outside{0, 0, 0, 1}, Outside{0, 0, 1, -3}}) {
    const auto none = decoder.Decode(o.left, o.top, o.width, o.height, rgba);
    EXPECT_EQ(none.width * none.height, 0) << o.left << "," << o.top;
    EXPECT_TRUE(rgba.empty());
  }
  uint32_t bgr = 0;
  EXPECT_FALSE(decoder.Pixel(c.width, 0, bgr));
}

// A bottom-up file holds its top row last: that is the row shown first.
// Uncompressed rows must all be in the file, even those never shown.
TEST(BitmapDecoder, ReadsTheShownRowsOfABottomUpFileAtItsEnd) {
  File f;
  f.width = 2;
  f.height = 1000;
  f.bits = 8;
  f.palette = {0x000000, 0xFFFFFF};
  f.data.assign(4 * 1000, 0);
  f.data[4 * 999 + 1] = 1;  // the top row's second pixel: the file's last row
  const Bytes file = bitmapfixtures::Build(f);
  const TBitmapDecoder decoder(file.data(), file.size());
  std::vector<uint8_t> rgba;
  decoder.Decode(0, 0, 2, 1, rgba);
  EXPECT_EQ(Colours(rgba), (std::vector<uint32_t>{0x000000, 0xFFFFFF}));
  const Bytes cut(file.begin(), file.end() - 1);
  EXPECT_FALSE(TBitmapDecoder(cut.data(), cut.size()).Valid());
}

// Bad data: refused outright, or for run-length data the pixels it reached.
TEST(BitmapDecoder, RefusesWhatTheLoaderDoesNotShow) {
  struct Bad {
    const char* name;
    void (*spoil)(Bytes& file);
  };
  using bitmapfixtures::Put;
  const Bad bad[] = {
      {"no BM", [](Bytes& b) { b[1] = 'A'; }},
      {"a header of 16 bytes", [](Bytes& b) { Put(b, 14, 16, 4); }},
      {"a header of 2^32 - 1 bytes", [](Bytes& b) { Put(b, 14, 0xFFFFFFFF, 4); }},
      {"2 bits a pixel", [](Bytes& b) { Put(b, 28, 2, 2); }},
      {"33 bits a pixel", [](Bytes& b) { Put(b, 28, 33, 2); }},
      {"JPEG inside", [](Bytes& b) { Put(b, 30, 4, 4); }},
      {"bit fields at 24 bits", [](Bytes& b) { Put(b, 30, 3, 4); }},
      {"run-length at 24 bits", [](Bytes& b) { Put(b, 30, 1, 4); }},
      {"width 0", [](Bytes& b) { Put(b, 18, 0, 4); }},
      {"negative width", [](Bytes& b) { Put(b, 18, static_cast<uint32_t>(-3), 4); }},
      {"height -2^31", [](Bytes& b) { Put(b, 22, 0x80000000u, 4); }},
      {"2^31 - 1 squared",
       [](Bytes& b) {
         Put(b, 18, 0x7FFFFFFF, 4);
         Put(b, 22, 0x7FFFFFFF, 4);
       }},
      {"pixels past the end", [](Bytes& b) { Put(b, 10, static_cast<uint32_t>(b.size()) + 1, 4); }},
      {"the last row short", [](Bytes& b) { b.pop_back(); }},
      {"only the file header", [](Bytes& b) { b.resize(14); }},
  };
  for (const Bad& c : bad) {
    SCOPED_TRACE(c.name);
    File f;  // a valid 3 x 2, 24 bits
    f.data.assign(24, 0x55);
    Bytes file = bitmapfixtures::Build(f);
    c.spoil(file);
    const TBitmapDecoder decoder(file.data(), file.size());
    EXPECT_FALSE(decoder.Valid());
    std::vector<uint8_t> rgba;
    EXPECT_EQ(decoder.Decode(0, 0, 3, 2, rgba).width, 0);
    uint32_t bgr = 0;
    EXPECT_FALSE(decoder.Pixel(0, 1, bgr));
  }
  EXPECT_FALSE(TBitmapDecoder(nullptr, 100).Valid());

  // Run-length data top-down, and at a bit count that does not encode it.
  File rle;
  rle.bits = 8;
  rle.compression = bitmapfixtures::kRle8;
  rle.palette = {0, 0};
  rle.data = {0, 1};
  rle.height = -2;
  Bytes file = bitmapfixtures::Build(rle);
  EXPECT_FALSE(TBitmapDecoder(file.data(), file.size()).Valid()) << "top-down";
  rle.height = 2;
  rle.bits = 4;
  file = bitmapfixtures::Build(rle);
  EXPECT_FALSE(TBitmapDecoder(file.data(), file.size()).Valid()) << "RLE8 at 4 bits";
}

// Run-length data cut anywhere, even inside a code, shows the rows it
// finished, and the palette's first colour for the rest, as the system's
// loader does: the row it stops in is not shown.
TEST(BitmapDecoder, ShowsRunLengthDataCutShortAsFarAsItFinishedRows) {
  constexpr uint32_t A = 0x102030, B = 0xC0B0A0;
  File f;
  f.width = 4;
  f.height = 2;
  f.bits = 8;
  f.compression = bitmapfixtures::kRle8;
  f.palette = {A, B};
  // The lower row B, then the upper B B B from a literal run, then the end.
  f.data = {1, 1, 0, 0, 0, 3, 1, 1, 1, 0, 0, 1};
  struct Cut {
    size_t keep;
    std::vector<uint32_t> shown;  // the upper row, then the lower
  };
  const std::vector<uint32_t> none = {A, A, A, A, A, A, A, A};
  const std::vector<uint32_t> lower = {A, A, A, A, B, A, A, A};
  for (const Cut& cut : {Cut{12, {B, B, B, A, B, A, A, A}}, Cut{11, lower}, Cut{10, lower},
                         Cut{7, lower}, Cut{4, lower}, Cut{3, none}, Cut{2, none}, Cut{0, none}}) {
    SCOPED_TRACE(cut.keep);
    File g = f;
    g.data.resize(cut.keep);
    const Bytes file = bitmapfixtures::Build(g);
    const TBitmapDecoder decoder(file.data(), file.size());
    ASSERT_TRUE(decoder.Valid());
    std::vector<uint8_t> rgba;
    decoder.Decode(0, 0, 4, 2, rgba);
    EXPECT_EQ(Colours(rgba), cut.shown);
    // The upper row alone, where the walk stops before the lower row ends.
    decoder.Decode(0, 0, 4, 1, rgba);
    EXPECT_EQ(Colours(rgba), std::vector<uint32_t>(cut.shown.begin(), cut.shown.begin() + 4));
  }
  f.height = 1;
  // A move far beyond the picture, and a run in a row above it, change nothing.
  f.data = {1, 1, 0, 2, 255, 255, 4, 1, 0, 0, 4, 1};
  const Bytes file = bitmapfixtures::Build(f);
  std::vector<uint8_t> rgba;
  TBitmapDecoder(file.data(), file.size()).Decode(0, 0, 4, 1, rgba);
  EXPECT_EQ(Colours(rgba), (std::vector<uint32_t>{B, A, A, A}));
}

}  // namespace
