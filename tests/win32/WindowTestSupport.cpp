/*
 * Lets a test act as the user of the program's real windows, from the thread that owns them. The
 * input helpers post messages and then pump the queue, so the effects can be checked as soon as
 * they return. A modal message box would block that pumping, so ErrorBoxWatcher looks for it and
 * closes it from a thread of its own. It has to be created before the input that raises the box,
 * and its results are read after Finish has joined the thread.
 */
#include "WindowTestSupport.h"

#include <chrono>
#include <memory>

#include "okno/core/Application.h"
#include "okno/win32/Win32Platform.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

void InitializeApplication() {
  static bool installed = false;
  if (!installed) Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
  installed = true;
  Application->Initialize();
}

void PumpUntilIdle() {
  // Handling one message can post others (WM_CHAR after a key), so go on
  // until the queue stays empty.
  for (int round = 0; round < 20; ++round) {
    Application->ProcessMessages();
    MSG msg;
    // Only looks, so the message stays for the next round. The limit on rounds keeps windows that
    // go on posting from hanging the test.
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
  }
}

namespace {
// Packs a repeat count of 1, the scan code from bit 16 and, for a release, bits 30 and 31. Enter
// with scan code 0x1C gives 0x001C0001 down and 0xC01C0001 up.
LPARAM KeyLParam(WORD vk, bool up) {
  const UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
  LPARAM lp = 1 | (static_cast<LPARAM>(scan) << 16);
  if (up) lp |= (1u << 30) | (1u << 31);
  return lp;
}
}  // namespace

void PostKey(WORD vk, HWND target) {
  if (!target) target = GetFocus();
  PostMessageA(target, WM_KEYDOWN, vk, KeyLParam(vk, false));
  PostMessageA(target, WM_KEYUP, vk, KeyLParam(vk, true));
  PumpUntilIdle();
}

void PostText(const std::string& text, HWND target) {
  if (!target) target = GetFocus();
  // Without the cast a byte above 0x7F could be sign-extended and arrive as a different character
  // code.
  for (char c : text) PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
  PumpUntilIdle();
}

void PostClick(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
  PumpUntilIdle();
}

HeldKeys::HeldKeys(std::initializer_list<BYTE> keys) {
  GetKeyboardState(saved_);
  BYTE state[256];
  GetKeyboardState(state);
  for (BYTE k : keys) state[k] |= 0x80;
  SetKeyboardState(state);
}

HeldKeys::~HeldKeys() {
  SetKeyboardState(saved_);
}

void DestroyMainWindow() {
  delete Form1;
  Form1 = nullptr;
  delete OkPicture;
  delete ErrorPicture;
  OkPicture = ErrorPicture = nullptr;
  PumpUntilIdle();
}

std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

RECT ChildRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  // The rectangle is converted from screen coordinates as two points, its top-left and
  // bottom-right corners.
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

ErrorBoxWatcher::ErrorBoxWatcher(std::string title) : title_(std::move(title)) {
  thread_ = std::thread([this] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!stop_ && std::chrono::steady_clock::now() < deadline) {
      HWND box = FindWindowA("#32770", title_.c_str());
      if (box && IsWindowVisible(box)) {
        char text[512] = {};
        // The message text is the box's static control with the id 0xFFFF.
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        text_ = text;
        // The icon is a static control of style SS_ICON.
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
          if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) errorIcon_ = true;
        }
        seen_ = true;
        // Posted, not sent, so this thread does not wait for the box to handle it.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return;
      }
      Sleep(10);
    }
  });
}

ErrorBoxWatcher::~ErrorBoxWatcher() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

bool ErrorBoxWatcher::Finish() {
  stop_ = true;
  // A thread can be joined only once; the check lets the destructor follow Finish.
  if (thread_.joinable()) thread_.join();
  return seen_;
}
