// The verdict pictures as the program loads and shows them: from Obrazki
// under the current directory, each one absent when its file is missing or
// broken, drawn transparently and cut off at the image's 25 x 25 pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DestroyMainWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Bitmap.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/FakeClock.h"
#include "shared/PictureCases.h"
#include "shared/PictureChecks.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

using namespace picturecases;

namespace {
// Runs each test in a temporary folder, named by process id and made the current directory,
// because the pictures are found by relative path. Files are laid before StartWindow; after it,
// Answer and Next alternate.
class FeedbackPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder = std::string(temp) + "rachulec-pictures-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    // Read before SetCurrentDirectoryA so that TearDown can go back; the buffer can be reused
    // because folder holds a copy.
    GetCurrentDirectoryA(MAX_PATH, temp);
    previousDirectory = temp;
    SetCurrentDirectoryA(folder.c_str());
    okBytes = ReadBytes(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/OK.bmp");
    bladBytes = ReadBytes(std::string(RACHULEC_SOURCE_DIR) + "/Obrazki/Blad.bmp");
    ASSERT_FALSE(okBytes.empty());
    ASSERT_FALSE(bladBytes.empty());
    // The pool, phase and counts are globals that outlive a window, so each test starts them
    // afresh.
    Pool = TQuestionPool();
    Phase = dpNone;
    AnswerCount = CorrectCount = 0;
    clock.pairs[clock.now] = {6, 7};
    clock.tickStep = 500;
    clock.Install();
  }
  void TearDown() override {
    DestroyMainWindow();
    // Leaves the folder before removing it: Windows does not remove a directory that is a
    // process's current one.
    SetCurrentDirectoryA(previousDirectory.c_str());
    DeleteFileA((folder + "\\Obrazki\\OK.bmp").c_str());
    DeleteFileA((folder + "\\Obrazki\\Blad.bmp").c_str());
    // Takes effect only when a directory bears the name OK.bmp; it has to go before Obrazki, as
    // RemoveDirectory takes only empty directories.
    RemoveDirectoryA((folder + "\\Obrazki\\OK.bmp").c_str());
    RemoveDirectoryA((folder + "\\Obrazki").c_str());
    RemoveDirectoryA(folder.c_str());
    PoolClock = SystemPoolClock();
  }

  // Deletes both usual names first, so that a picture the new layout leaves out is not found from
  // the layout before.
  void Lay(const Layout& layout) {
    DeleteFileA("Obrazki\\OK.bmp");
    DeleteFileA("Obrazki\\Blad.bmp");
    CreateDirectoryA("Obrazki", nullptr);
    if (!layout.okMissing) WriteBytes("Obrazki/" + layout.okFile, layout.ok);
    if (!layout.bladMissing) WriteBytes("Obrazki/" + layout.bladFile, layout.blad);
  }

  void StartWindow() {
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    SetForegroundWindow(WindowHandle(*Form1));
    Pump();
  }
  void Answer(const std::string& text) {
    PostText(text, WindowHandle(*Form1->Edit1));
    PostKey(VK_RETURN, 0, WindowHandle(*Form1->Edit1));
  }
  // Goes on from the verdict to a new question, so Product() must be read anew after it.
  void Next() { PostKey(VK_RETURN, 0, WindowHandle(*Form1->Button1)); }
  // What Image1 shows after a full repaint, row by row over its client area.
  std::vector<COLORREF> ShownPixels() {
    HWND form = WindowHandle(*Form1);
    // RDW_UPDATENOW paints before the call returns, so the pixels read below are not those of an
    // earlier verdict.
    RedrawWindow(form, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const RECT r = RectInParent(WindowHandle(*Form1->Image1));
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(form);
    for (int y = r.top; y < r.bottom; ++y) {
      // The rectangle and the DC both use the form's client coordinates. The mask drops the top
      // byte, so a failed read, 0xFFFFFFFF, comes out as white.
      for (int x = r.left; x < r.right; ++x) pixels.push_back(GetPixel(dc, x, y) & 0xFFFFFF);
    }
    ReleaseDC(form, dc);
    return pixels;
  }
  int Product() { return Pool.GetFactor1() * Pool.GetFactor2(); }

  FakeClock clock;
  std::string folder, previousDirectory;
  Bytes okBytes, bladBytes;
};

TEST_F(FeedbackPicturesTest, EachPictureIsAbsentWhenItsFileIsMissingOrBroken) {
  picturecases::ExpectEachPictureAbsentWhenItsFileIsMissingOrBroken(
      okBytes, bladBytes, [this](const Layout& layout) { Lay(layout); });
}

TEST_F(FeedbackPicturesTest, WithoutTheFolderEveryVerdictShowsAnEmptyImage) {
  StartWindow();  // no Obrazki here at all
  EXPECT_EQ(OkPicture, nullptr);
  EXPECT_EQ(ErrorPicture, nullptr);
  Answer(std::to_string(Product()));
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Dobrze!");
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  Next();
  Answer(std::to_string(Product() + 1));
  // The question stays until Next, so Product() still gives the result that the wrong answer, one
  // too high, was judged against.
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
  // With no Blad.bmp a wrong answer has to empty the image, not leave the praise picture from the
  // round before.
  Answer("0");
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

  const COLORREF background = okno::win32::ColorToRGB(Form1->Color());
  const COLORREF blue = RGB(0, 0, 255);
  HDC dc = GetDC(form);
  const RECT r = RectInParent(image);
  struct Probe {
    int x, y;  // relative to the image's top-left corner
    COLORREF expected;
  };
  // The probes straddle the edges: column 24 is the last one shown and 26 lies beyond it; row 19
  // is still blue and row 20 already shows the form.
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
  // Watches over all the cases at once, so a box raised while any of them loads or answers is
  // reported at the end.
  TErrorBoxWatcher watcher;
  for (const BoundsCase& c : BoundsCases()) {
    SCOPED_TRACE(c.name);
    Lay({c.name, Craft(c.file), bladBytes, false, false, c.win32Loads, true});
    StartWindow();
    EXPECT_EQ(OkPicture != nullptr, c.win32Loads);
    if (OkPicture) {
      EXPECT_EQ(OkPicture->Width(), static_cast<int>(c.file.width));
    }
    Answer(std::to_string(Product()));
    EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Dobrze!");
    EXPECT_EQ(Form1->Image1->Picture()->Empty(), !c.win32Loads);
    Next();
    Answer("0");
    EXPECT_EQ(Form1->Image1->Picture()->Graphic(), ErrorPicture->Graphic()) << "Blad.bmp shows";
    EXPECT_EQ(AnswerCount, 2);
    DestroyMainWindow();
    // Two answers were counted in this case; without the reset the next would find 4 instead of 2.
    AnswerCount = CorrectCount = 0;
  }
  const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
  // The message is evaluated only when the expectation fails, that is when there is at least one
  // box, so front() is not called on an empty vector.
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

TEST_F(FeedbackPicturesTest, BigValidPictureShowsItsTopLeftCorner) {
  Lay({"4,000 x 3,000", MakeBitmap(4000, 3000, BigPhoto), bladBytes, false, false, true, true});
  StartWindow();
  ASSERT_NE(OkPicture, nullptr);
  EXPECT_EQ(OkPicture->Width(), 4000);
  EXPECT_EQ(OkPicture->Height(), 3000);
  Answer(std::to_string(Product()));
  const RECT r = RectInParent(WindowHandle(*Form1->Image1));
  const int width = r.right - r.left;
  // The width is also the row stride of ShownPixels: the pixel at x 3, y 2 is entry 2 * 25 + 3 =
  // 53.
  ASSERT_EQ(width, 25);
  const std::vector<COLORREF> shown = ShownPixels();
  ASSERT_EQ(shown.size(), 25u * 25u);
  const COLORREF blue = RGB(0, 0, 255), green = RGB(0, 255, 0);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      ASSERT_EQ(shown[y * width + x], x < 12 ? blue : green) << "at " << x << "," << y;
    }
  }
}

TEST_F(FeedbackPicturesTest, ShownPictureOutlivesItsSourceReloadedOrFreed) {
  Lay({"test", MakeBitmap(40, 40, HalfBlue), bladBytes, false, false, true, true});
  StartWindow();
  Answer(std::to_string(Product()));
  const std::vector<COLORREF> before = ShownPixels();
  // Without this, two images that both show nothing would compare equal and the checks below would
  // prove nothing.
  ASSERT_NE(std::count(before.begin(), before.end(), RGB(0, 0, 255)), 0) << "the picture shows";

  OkPicture->LoadFromFile("Obrazki/Blad.bmp");
  EXPECT_EQ(ShownPixels(), before) << "source reloaded";
  delete OkPicture;
  OkPicture = nullptr;
  EXPECT_EQ(ShownPixels(), before) << "source freed";
  EXPECT_EQ(Form1->Image1->Picture()->Width(), 40);
}

// The file the loader reads is the file checked: held from the check
// through the load by its absolute name, readable by the loader, but nobody
// can write, replace or delete it meanwhile.
TEST_F(FeedbackPicturesTest, PictureIsHeldUnchangeableFromItsCheckThroughItsLoad) {
  Lay({"both", okBytes, bladBytes, false, false, true, true});
  // Gives ERROR_SUCCESS or the error of the attempt. It shares every kind of access itself, so a
  // sharing violation comes from how the other handle was opened.
  const auto opened = [](DWORD access) {
    HANDLE file = CreateFileA("Obrazki/OK.bmp", access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once, because CloseHandle may change the thread's last error.
    const DWORD error = GetLastError();
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return file != INVALID_HANDLE_VALUE ? ERROR_SUCCESS : error;
  };
  {
    // The inner block ends the hold: the destructor runs at its brace, before the last check.
    const okno::win32::THeldBitmapFile held("Obrazki/OK.bmp");
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    EXPECT_TRUE(held.Path() == std::wstring(here) + L"\\Obrazki\\OK.bmp") << "made absolute";
    EXPECT_EQ(opened(GENERIC_WRITE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(opened(DELETE), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(MoveFileExA("Obrazki/Blad.bmp", "Obrazki/OK.bmp", MOVEFILE_REPLACE_EXISTING));
    EXPECT_FALSE(DeleteFileA("Obrazki/OK.bmp"));
    EXPECT_EQ(opened(GENERIC_READ), static_cast<DWORD>(ERROR_SUCCESS)) << "the loader reads it";
  }
  EXPECT_EQ(opened(GENERIC_WRITE), static_cast<DWORD>(ERROR_SUCCESS)) << "let go after the load";
}

TEST_F(FeedbackPicturesTest, VerdictsLeaveTheGdiObjectCountWhereItWas) {
  Lay({"both", okBytes, bladBytes, false, false, true, true});
  StartWindow();
  Answer("0");
  Next();
  // Taken after a first full round, so that whatever the first verdict and the first change of
  // question create once is already in the count.
  const long before = okno::win32::LiveGdiObjects();
  for (int i = 0; i < 2000; ++i) {
    // Even rounds answer rightly and odd ones wrongly, 1000 each; a single object lost per round
    // would show as 2000.
    Answer(i % 2 ? "0" : std::to_string(Product()));
    Next();
  }
  EXPECT_EQ(okno::win32::LiveGdiObjects(), before);
  EXPECT_EQ(AnswerCount, 2001);
}
}  // namespace
