// The verdict pictures as the program loads and shows them: from Obrazki
// under the current directory, each one absent when its file is missing or
// broken, drawn transparently and cut off at the image's 25 x 25 pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DestroyMainWindow.h"
#include "common/FakeClock.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
using Bytes = std::vector<char>;

// A file that can't be opened gives an empty result, not an error; SetUp asserts on that for the
// two source pictures.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates or replaces the file, and leaves an empty one for no bytes. The folder must exist
// already, which Lay sees to.
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes v lowest byte first, as bitmap headers hold their numbers. The four bytes from at on must
// lie inside b.
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 24-bit bitmap, rows given top to bottom as colour per pixel (0xRRGGBB).
Bytes MakeBitmap(int width, int height, uint32_t (*colour)(int x, int y)) {
  // Each row is padded to a multiple of four bytes: 25 pixels take 75 bytes and get 76, while 40
  // pixels take 120 and need no padding.
  const int stride = (width * 3 + 3) & ~3;
  Bytes b(54 + static_cast<size_t>(stride) * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  // The fields in order: file size, start of the pixels (14 bytes of file header plus 40 of info
  // header), info header size, width, height, one plane, 24 bits a pixel.
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(width));
  Put32(b, 22, static_cast<uint32_t>(height));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first, so row 0 of a 40-row picture goes to
    // place 39, at the end of the file.
    char* row = &b[54 + static_cast<size_t>(stride) * (height - 1 - y)];
    for (int x = 0; x < width; ++x) {
      const uint32_t c = colour(x, y);
      // Pixels are stored blue, green, red, the reverse of how 0xRRGGBB reads.
      row[3 * x] = static_cast<char>(c & 0xFF);
      row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
    }
  }
  return b;
}

// The compression codes of the bitmap info header.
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

Bytes Craft(const Crafted& c) {
  // Palette entries take three bytes after a core header and four after an info header.
  const size_t entry = c.infoSize == 12 ? 3 : 4;
  // The shift multiplies by the number of colours: 8 bits after an info header give 4 << 8 = 1,024
  // bytes, and 1 bit after a core header gives 6.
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
    // A core header has just 16 bits for each side, so 65,535 is the largest it can declare.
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
    // The data size may stay zero for uncompressed rows but has to be given for run-length data.
    put(34, runLength ? static_cast<uint32_t>(c.dataBytes) : 0, 4);
    // Stored low byte first this is 00 01, the end-of-bitmap escape, so run-length cases need at
    // least two data bytes. A tiny file can thus declare a huge picture.
    if (runLength) put(pixelsAt, 0x0100, 2);  // end of bitmap
  }
  return b;
}

// Bytes of uncompressed rows, each padded to 32 bits: 16,385 pixels at 24 bits are 49,155 bytes,
// padded to 49,156 for each row.
constexpr size_t Rows(size_t width, size_t height, size_t bits) {
  return (width * bits + 31) / 32 * 4 * height;
}

constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kMagenta = 0xFF00FF;
// 40 x 40: blue above row 20, magenta from there down, so the lower-left
// pixel makes the lower part transparent.
uint32_t HalfBlue(int, int y) {
  return y < 20 ? kBlue : kMagenta;
}

// What to lay in Obrazki and which pictures must load from it. The flags tell a missing file from
// an empty one, as the bytes are empty in both.
struct Layout {
  const char* name;
  Bytes ok;  // empty with okMissing: no file
  Bytes blad;
  bool okMissing, bladMissing;
  bool okLoads, bladLoads;
};

class FeedbackPicturesTest : public ::testing::Test {
 protected:
  // Gives the test an empty current directory, because the program looks for Obrazki relative to
  // it. The process id in the name keeps test processes running side by side apart.
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "rachulec-pictures-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    // The buffer is free again once folder is built; now it takes the directory that TearDown goes
    // back to.
    GetCurrentDirectoryA(MAX_PATH, temp);
    previousDirectory = temp;
    SetCurrentDirectoryA(folder.c_str());
    okBytes = ReadFile(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/OK.bmp");
    bladBytes = ReadFile(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/Blad.bmp");
    ASSERT_FALSE(okBytes.empty());
    ASSERT_FALSE(bladBytes.empty());
    // These globals outlive a window, so each test starts from a fresh pool and zero counts.
    Pool = TQuestionPool();
    Phase = dpNone;
    AnswerCount = CorrectCount = 0;
    clock.pairs[clock.now] = {6, 7};
    clock.tickStep = 500;
    clock.Install();
  }
  void TearDown() override {
    DestroyMainWindow();
    // Windows won't remove a process's current directory, so the test leaves it first; then the
    // files go before the folders that hold them.
    SetCurrentDirectoryA(previousDirectory.c_str());
    DeleteFileA((folder + "\\Obrazki\\OK.bmp").c_str());
    DeleteFileA((folder + "\\Obrazki\\Blad.bmp").c_str());
    RemoveDirectoryA((folder + "\\Obrazki\\OK.bmp").c_str());
    RemoveDirectoryA((folder + "\\Obrazki").c_str());
    RemoveDirectoryA(folder.c_str());
    // The fake clock is a member of this fixture and dies with it, so the global goes back to the
    // system clock.
    PoolClock = SystemPoolClock();
  }

  // Old files go first, so that a missing flag leaves no file from an earlier layout.
  // CreateDirectoryA just fails when the folder is there already, and that result is ignored.
  void Lay(const Layout& layout) {
    DeleteFileA("Obrazki\\OK.bmp");
    DeleteFileA("Obrazki\\Blad.bmp");
    CreateDirectoryA("Obrazki", nullptr);
    if (!layout.okMissing) WriteFile("Obrazki/OK.bmp", layout.ok);
    if (!layout.bladMissing) WriteFile("Obrazki/Blad.bmp", layout.blad);
  }

  // The pictures are loaded during this start, so Lay has to run before it.
  void StartWindow() {
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    SetForegroundWindow(WindowHandle(*Form1));
    Pump();
  }
  // Posts the text and Enter to the edit field. The verdict then waits for Next, which presses
  // Enter on the button to go on to another question.
  void Answer(const std::string& text) {
    PostText(text, WindowHandle(*Form1->Edit1));
    PostKey(VK_RETURN, 0, WindowHandle(*Form1->Edit1));
  }
  void Next() { PostKey(VK_RETURN, 0, WindowHandle(*Form1->Button1)); }
  // What Image1 shows after a full repaint, row by row over its client area.
  std::vector<COLORREF> ShownPixels() {
    HWND form = WindowHandle(*Form1);
    RedrawWindow(form, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const RECT r = RectInParent(WindowHandle(*Form1->Image1));
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(form);
    for (int y = r.top; y < r.bottom; ++y) {
      // Pixels come from the form's own surface in its coordinates; the one at column x and row y
      // of the image ends up at index y * width + x. The mask keeps the three colour bytes.
      for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    }
    ReleaseDC(form, dc);
    return pixels;
  }
  // The product of the current question, so it must be read again after each Next.
  int Product() { return Pool.GetFactor1() * Pool.GetFactor2(); }

  FakeClock clock;
  std::string folder, previousDirectory;
  Bytes okBytes, bladBytes;
};

TEST_F(FeedbackPicturesTest, EachPictureIsAbsentWhenItsFileIsMissingOrBroken) {
  Bytes absurd = okBytes;
  // The sides are valid as signed 32-bit numbers, but their product is far beyond 32 bits.
  Put32(absurd, 18, 0x7FFFFFFF);  // width
  Put32(absurd, 22, 0x7FFFFFFF);  // height
  Bytes truncated(okBytes.begin(), okBytes.begin() + 100);
  // Twenty bytes stop halfway through the width field, which starts at 18.
  Bytes headerOnly(okBytes.begin(), okBytes.begin() + 20);
  const Bytes text = {'n', 'o', 't', ' ', 'a', ' ', 'b', 'i', 't', 'm', 'a', 'p'};
  const Layout layouts[] = {
      {"both", okBytes, bladBytes, false, false, true, true},
      {"no folder contents", {}, {}, true, true, false, false},
      {"only OK.bmp", okBytes, {}, false, true, true, false},
      {"only Blad.bmp", {}, bladBytes, true, false, false, true},
      {"empty OK.bmp", {}, bladBytes, false, false, false, true},
      {"text as OK.bmp", text, bladBytes, false, false, false, true},
      {"truncated OK.bmp", truncated, bladBytes, false, false, false, true},
      {"header only Blad.bmp", okBytes, headerOnly, false, false, true, false},
      {"absurd size in OK.bmp", absurd, bladBytes, false, false, false, true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    Lay(layout);
    LoadFeedbackPictures();
    EXPECT_EQ(OkPicture != nullptr, layout.okLoads);
    EXPECT_EQ(ErrorPicture != nullptr, layout.bladLoads);
    if (OkPicture) {
      EXPECT_EQ(OkPicture->Width(), 24);
      EXPECT_EQ(OkPicture->Height(), 24);
    }
    // No window takes part here, so the test frees the pictures itself. Nulling both keeps the
    // next round from seeing freed objects.
    delete OkPicture;
    delete ErrorPicture;
    OkPicture = ErrorPicture = nullptr;
  }
}

TEST_F(FeedbackPicturesTest, WithoutTheFolderEveryVerdictShowsAnEmptyImage) {
  StartWindow();  // no Obrazki here at all
  EXPECT_EQ(OkPicture, nullptr);
  EXPECT_EQ(ErrorPicture, nullptr);
  Answer(std::to_string(Product()));
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Dobrze!");
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  Next();
  // One more than the product is wrong whatever the question. The next line can still ask for
  // Product(), as the question stays until Next.
  Answer(std::to_string(Product() + 1));
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Wynik: " + std::to_string(Product()));
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
}

TEST_F(FeedbackPicturesTest, OnlyThePraisePictureShowsForRightAnswersOnly) {
  Lay({"only OK.bmp", okBytes, {}, false, true, true, false});
  StartWindow();
  Answer(std::to_string(Product()));
  EXPECT_FALSE(Form1->Image1->Picture()->Empty());
  EXPECT_EQ(Form1->Image1->Picture()->Graphic(), OkPicture->Graphic()) << "shared, not copied";
  Next();
  Answer("0");
  // With no error picture the image must be cleared, not left showing the praise picture from the
  // answer before.
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
}

TEST_F(FeedbackPicturesTest, PictureIsDrawnTransparentlyAndCutOffAt25Pixels) {
  Lay({"test", MakeBitmap(40, 40, HalfBlue), bladBytes, false, false, true, true});
  StartWindow();
  Answer(std::to_string(Product()));
  HWND image = WindowHandle(*Form1->Image1);
  HWND form = WindowHandle(*Form1);
  RedrawWindow(form, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  // A form colour may be a system colour; it has to become a plain RGB value to compare with
  // GetPixel.
  const COLORREF background = okno::win32::ColorToRGB(Form1->Color());
  const COLORREF blue = RGB(0, 0, 255);
  HDC dc = GetDC(form);
  const RECT r = RectInParent(image);
  struct Probe {
    int x, y;  // relative to the image's top-left corner
    COLORREF expected;
  };
  // The points sit at the edges: row 19 is the last blue one and row 20 the first transparent one,
  // and 24,24 is the image's last pixel. The 40-pixel picture would paint the last three points if
  // it were not cut off.
  const Probe probes[] = {
      {0, 0, blue},        {24, 19, blue},       {12, 10, blue},       // drawn
      {0, 20, background}, {24, 24, background},                       // transparent part
      {26, 5, background}, {30, 10, background}, {39, 0, background},  // right of 25 px
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(GetPixel(dc, r.left + p.x, r.top + p.y) & 0xFFFFFF, p.expected)
        << "at " << p.x << "," << p.y;
  }
  ReleaseDC(form, dc);
}

TEST_F(FeedbackPicturesTest, PictureBeyondTheBoundsIsAbsentAndTheDrillGoesOn) {
  struct Case {
    const char* name;
    Crafted file;
    bool loads;
  };
  // The 32-bit pattern of the negative height, 4,294,897,296.
  const uint32_t topDown70000 = static_cast<uint32_t>(-70000);
  // The cases pin two bounds, 16,384 pixels a side and 256 MiB decoded. At 24 bits a row of 16,384
  // pixels takes 49,152 bytes: 5,461 rows make 268,419,072, just under 268,435,456, and one row
  // more goes over. A height of -2^31 has no positive counterpart in 32 bits.
  const Case cases[] = {
      {"16,384 wide", {40, 16384, 1, 24, kRgb, Rows(16384, 1, 24)}, true},
      {"16,385 wide", {40, 16385, 1, 24, kRgb, Rows(16385, 1, 24)}, false},
      {"RLE8 16,384 squared: 256 MiB decoded", {40, 16384, 16384, 8, kRle8, 2}, true},
      {"RLE8 at 24 bits just under 256 MiB", {40, 16384, 5461, 24, kRle8, 2}, true},
      {"RLE8 at 24 bits just over 256 MiB", {40, 16384, 5462, 24, kRle8, 2}, false},
      {"RLE8 60,000 squared", {40, 60000, 60000, 8, kRle8, 2}, false},
      {"RLE4 60,000 squared", {40, 60000, 60000, 4, kRle4, 2}, false},
      {"RLE8 20,000 squared", {40, 20000, 20000, 8, kRle8, 2}, false},
      {"RLE4 20,000 squared", {40, 20000, 20000, 4, kRle4, 2}, false},
      {"top-down -70,000", {40, 1, topDown70000, 24, kRgb, Rows(1, 70000, 24)}, false},
      {"core 65,535 squared", {12, 65535, 65535, 1, kRgb, 4096}, false},
      {"bit fields at 2^31 - 1 squared", {40, 0x7FFFFFFF, 0x7FFFFFFF, 32, kBitFields, 4096}, false},
      {"bit fields 16,384 squared: 1 GiB", {40, 16384, 16384, 32, kBitFields, 4096}, false},
      {"width 2^27 at 32 bits: a row of 2^32 bytes", {40, 1u << 27, 1, 32, kRgb, 4096}, false},
      {"height -2^31", {40, 1, 0x80000000u, 24, kRgb, 4096}, false},
  };
  // Watches over all the cases at once: a picture that doesn't load must not raise an error box
  // either.
  TErrorBoxWatcher watcher;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lay({c.name, Craft(c.file), bladBytes, false, false, c.loads, true});
    StartWindow();
    EXPECT_EQ(OkPicture != nullptr, c.loads);
    if (OkPicture) {
      EXPECT_EQ(OkPicture->Width(), static_cast<int>(c.file.width));
    }
    Answer(std::to_string(Product()));
    EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Dobrze!");
    EXPECT_EQ(Form1->Image1->Picture()->Empty(), !c.loads);
    Next();
    Answer("0");
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), ErrorPicture->Graphic()) << "Blad.bmp shows";
    EXPECT_EQ(AnswerCount, 2);
    // The window goes after each case so that the next start loads the new file, and the counts
    // return to zero so that two answers are expected each time.
    DestroyMainWindow();
    AnswerCount = CorrectCount = 0;
  }
  const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
  // The message is evaluated just on failure, so front() isn't called on an empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// 4,000 x 3,000: blue then green across the top 25 rows, magenta below
// (the lower-left pixel, so transparent).
uint32_t BigPhoto(int x, int y) {
  if (y >= 25) return kMagenta;
  return x < 12 ? kBlue : 0x00FF00;
}

TEST_F(FeedbackPicturesTest, BigValidPictureShowsItsTopLeftCorner) {
  // Decoded this is 12,000 bytes a row, 36,000,000 in all, well within the 256 MiB bound.
  Lay({"4,000 x 3,000", MakeBitmap(4000, 3000, BigPhoto), bladBytes, false, false, true, true});
  StartWindow();
  ASSERT_NE(OkPicture, nullptr);
  EXPECT_EQ(OkPicture->Width(), 4000);
  EXPECT_EQ(OkPicture->Height(), 3000);
  Answer(std::to_string(Product()));
  const RECT r = RectInParent(WindowHandle(*Form1->Image1));
  const int width = r.right - r.left;
  ASSERT_EQ(width, 25);
  const std::vector<COLORREF> shown = ShownPixels();
  ASSERT_EQ(shown.size(), 25u * 25u);
  const COLORREF blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      // Columns 0 to 11 must be blue and 12 to 24 green. A picture scaled down to fit would show
      // mostly the transparent part, so this tells cutting from scaling. The assertion stops at
      // the first wrong pixel.
      ASSERT_EQ(shown[y * width + x], x < 12 ? blue : green) << "at " << x << "," << y;
    }
  }
}

TEST_F(FeedbackPicturesTest, ShownPictureOutlivesItsSourceReloadedOrFreed) {
  Lay({"test", MakeBitmap(40, 40, HalfBlue), bladBytes, false, false, true, true});
  StartWindow();
  Answer(std::to_string(Product()));
  const std::vector<COLORREF> before = ShownPixels();
  // Without this check an image that never showed anything would pass the comparisons below.
  ASSERT_NE(std::count(before.begin(), before.end(), RGB(0, 0, 255)), 0) << "the picture shows";

  // Image1 shares the graphic with OkPicture, so neither loading another file into the source nor
  // deleting it may change what is shown.
  OkPicture->LoadFromFile("Obrazki/Blad.bmp");
  EXPECT_EQ(ShownPixels(), before) << "source reloaded";
  delete OkPicture;
  OkPicture = nullptr;
  EXPECT_EQ(ShownPixels(), before) << "source freed";
  // The shown picture keeps its full width; the cut to 25 pixels happens in drawing alone.
  EXPECT_EQ(Form1->Image1->Picture()->Width(), 40);
}

TEST_F(FeedbackPicturesTest, VerdictsLeaveTheGdiObjectCountWhereItWas) {
  Lay({"both", okBytes, bladBytes, false, false, true, true});
  StartWindow();
  // One round before counting, so that objects made on first use are already in the number to
  // compare with.
  Answer("0");
  Next();
  const long before = okno::win32::LiveGdiObjects();
  for (int i = 0; i < 2000; ++i) {
    // Even rounds are right and odd ones wrong, so the two pictures take turns and each change
    // would reveal a leaked object.
    Answer(i % 2 ? "0" : std::to_string(Product()));
    Next();
  }
  EXPECT_EQ(okno::win32::LiveGdiObjects(), before);
  // The 2,000 rounds plus the one before the count.
  EXPECT_EQ(AnswerCount, 2001);
}
}  // namespace
