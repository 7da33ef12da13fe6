// The main window on the frames that systems draw today, at each DPI. A
// process reads the frame metrics and the DPI once, when it starts, so each
// case names its frame and DPI in RACHULEC_FRAME and RACHULEC_DPI: when the
// prefix does not have them yet, this process sets them and starts itself
// again, passing on its exit code. Without the variables the cases run on the
// system as it is.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/FakeClock.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {

struct TFrame {
  const char* name;
  // Under HKCU\Control Panel\Desktop\WindowMetrics: pixels, or twips when negative.
  const char* captionHeight;
  const char* borderWidth;
  const char* paddedBorderWidth;
};
const TFrame kFrames[] = {
    {"classic", "18", "1", "0"},      // what wine writes into a new prefix
    {"win10", "-330", "-15", "-60"},  // 22-pixel caption, 4-pixel padded border
    {"wide", "-450", "-120", "0"},    // 30-pixel caption, 8-pixel border
};

// Sets name to value; true when it was something else.
bool SetValue(const char* keyName, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, keyName, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                      &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  std::vector<BYTE> old(size + 1);
  DWORD oldType = 0, oldSize = size + 1;
  const bool same =
      RegQueryValueExA(key, name, nullptr, &oldType, old.data(), &oldSize) == ERROR_SUCCESS &&
      oldType == type && oldSize == size && std::memcmp(old.data(), data, size) == 0;
  if (!same) RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
  return !same;
}

bool SetText(const char* keyName, const char* name, const char* text) {
  return SetValue(keyName, name, REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1));
}

// Puts the case's frame and DPI into the registry; true when that changed it.
bool SetUpCase(const TFrame& frame, DWORD dpi) {
  const char* metrics = "Control Panel\\Desktop\\WindowMetrics";
  bool changed = SetValue("Control Panel\\Desktop", "LogPixels", REG_DWORD, &dpi, sizeof dpi);
  changed |= SetText(metrics, "CaptionHeight", frame.captionHeight);
  changed |= SetText(metrics, "BorderWidth", frame.borderWidth);
  changed |= SetText(metrics, "PaddedBorderWidth", frame.paddedBorderWidth);
  return changed;
}

// Before main: the process that finds the registry changed for it hands over
// to one that starts with it.
const bool caseStarted = [] {
  const char* frameName = std::getenv("RACHULEC_FRAME");
  const char* dpi = std::getenv("RACHULEC_DPI");
  if (!frameName || !dpi || std::getenv("RACHULEC_FRAME_RESTARTED")) return true;
  for (const TFrame& frame : kFrames) {
    if (std::strcmp(frame.name, frameName) != 0) continue;
    if (!SetUpCase(frame, static_cast<DWORD>(std::atoi(dpi)))) return true;
    SetEnvironmentVariableA("RACHULEC_FRAME_RESTARTED", "1");
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DWORD code = 1;
    if (CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &process)) {
      WaitForSingleObject(process.hProcess, INFINITE);
      GetExitCodeProcess(process.hProcess, &code);
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
    }
    ExitProcess(code);
  }
  return false;  // an unknown frame: the cases fail
}();

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitializeApplication(); }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

int Scaled(int value, int dpi) {
  return MulDiv(value, dpi, 96);
}

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

class WindowFrameTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(caseStarted) << "unknown frame " << std::getenv("RACHULEC_FRAME");
    dpi = okno::win32::ScreenDpi();
    if (const char* wanted = std::getenv("RACHULEC_DPI")) {
      ASSERT_EQ(dpi, std::atoi(wanted)) << "the case's DPI did not take";
    }
    MainWindowFixture::SetUp();
  }

  LONG ScrollBars() const { return GetWindowLongA(form, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); }
  RECT Client() const {
    RECT client;
    GetClientRect(form, &client);
    return client;
  }
  void ExpectControlsInside() {
    const RECT client = Client();
    for (TControl* control : Form1->Controls()) {
      const HWND window = WindowHandle(*control);
      if (!IsWindowVisible(window)) continue;
      const RECT r = RectInParent(window);
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
          << control->Name() << " at " << Describe(r) << " outside " << Describe(client);
    }
  }
  void Resize(int width, int height) {
    SetWindowPos(form, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
  }
  // Width and height of text in the font window draws with.
  SIZE TextSize(HWND window, const std::string& text) {
    HDC dc = GetDC(window);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return size;
  }

  int dpi = 96;
};

TEST_F(WindowFrameTest, OpensWithTheDesignedClientAreaAndNoScrollBar) {
  RECT frame;
  GetWindowRect(form, &frame);
  EXPECT_EQ(frame.left, 227);
  EXPECT_EQ(frame.top, 140);
  EXPECT_EQ(ScrollBars(), 0);
  const RECT client = Client();
  EXPECT_NEAR(client.right, Scaled(222, dpi), 1);
  EXPECT_NEAR(client.bottom, Scaled(143, dpi), 1);
  ExpectControlsInside();

  PostText(std::to_string(Pool.GetFactor1() * Pool.GetFactor2()), edit);
  PostKey(VK_RETURN, 0, edit);
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label5)), "Dobrze!");
  ExpectControlsInside();  // the verdict and its picture too
  clock.now += 1;
  clock.pairs[clock.now] = {3, 4};
  PostKey(VK_RETURN, 0, button);
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label1)), "3");
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label3)), "4");
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(ScrollBars(), 0);
}

TEST_F(WindowFrameTest, ShrunkWindowScrollsTheFocusIntoViewAndGrowsBackToTheDesign) {
  RECT frame;
  GetWindowRect(form, &frame);
  std::vector<POINT> design;  // the labels' sizes follow their captions, the places stay
  for (TControl* control : Form1->Controls()) {
    const RECT r = RectInParent(WindowHandle(*control));
    design.push_back({r.left, r.top});
  }

  Resize(Scaled(150, dpi), Scaled(110, dpi));
  EXPECT_EQ(ScrollBars(), WS_HSCROLL | WS_VSCROLL);
  auto expectFocusInView = [&](HWND window, const char* how) {
    ASSERT_EQ(GetFocus(), window) << how;
    const RECT client = Client();
    const RECT r = RectInParent(window);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << how << ": the focused window at " << Describe(r) << " outside " << Describe(client);
  };
  // The answer cycle moves the focus, then Tab does.
  PostText(std::to_string(Pool.GetFactor1() * Pool.GetFactor2()), edit);
  PostKey(VK_RETURN, 0, edit);
  expectFocusInView(button, "judged");
  clock.now += 1;
  clock.pairs[clock.now] = {3, 4};
  PostKey(VK_RETURN, 0, button);
  expectFocusInView(edit, "next question");
  PostKey(VK_TAB);
  expectFocusInView(button, "Tab");
  PostKey(VK_TAB);
  expectFocusInView(edit, "Tab again");

  Resize(frame.right - frame.left, frame.bottom - frame.top);
  EXPECT_EQ(ScrollBars(), 0);
  size_t i = 0;
  for (TControl* control : Form1->Controls()) {
    const RECT r = RectInParent(WindowHandle(*control));
    EXPECT_EQ(Describe({r.left, r.top, 0, 0}), Describe({design[i].x, design[i].y, 0, 0}))
        << control->Name();
    ++i;
  }
}

TEST_F(WindowFrameTest, CaptionsAndTheScoreLineFitInComicNeue) {
  // The replacement font is there: Comic Sans MS comes out as Comic Neue's regular
  // face, 18 pixels high at 96 DPI.
  HWND score = WindowHandle(*Form1->Label6);
  HDC dc = GetDC(score);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(score, WM_GETFONT, 0, 0)));
  std::vector<char> buffer(GetOutlineTextMetricsA(dc, 0, nullptr) + 1);
  auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(buffer.data());
  ASSERT_TRUE(GetOutlineTextMetricsA(dc, static_cast<UINT>(buffer.size()), metrics));
  const std::string fullName = buffer.data() + reinterpret_cast<size_t>(metrics->otmpFullName);
  const int lineHeight = metrics->otmTextMetrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(score, dc);
  EXPECT_NE(fullName.find("ComicNeue-Regular"), std::string::npos) << fullName;
  EXPECT_NEAR(lineHeight, Scaled(18, dpi), 1);

  const RECT client = Client();
  const RECT line = RectInParent(score);
  EXPECT_EQ(line.bottom - line.top, 3 * lineHeight) << "three whole lines";
  EXPECT_LE(line.bottom, client.bottom);

  RECT inside;
  GetClientRect(button, &inside);
  const int room = inside.right - 2 * 3;  // the button's edge and focus frame
  auto expectCaptionFits = [&](const char* caption) {
    ASSERT_EQ(WindowText(button), caption);
    const SIZE text = TextSize(button, caption);
    EXPECT_LE(text.cx, room) << caption;
    EXPECT_LE(text.cy, inside.bottom) << caption;
  };
  expectCaptionFits("Sprawdzenie");
  PostText(std::to_string(Pool.GetFactor1() * Pool.GetFactor2()), edit);
  PostKey(VK_RETURN, 0, edit);
  expectCaptionFits("Dalej");
  EXPECT_EQ(RectInParent(score).bottom - RectInParent(score).top, 3 * lineHeight);
  EXPECT_LE(RectInParent(score).bottom, client.bottom);
}
}  // namespace
