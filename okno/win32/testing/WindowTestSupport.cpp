/*
 * Drives real windows from tests: keys, characters and clicks are posted to the queue, handled as
 * the program would handle them, and the results read back from the windows. The Post functions
 * and Pump all end in Settle, Pump alone with a quiet period. TWindowTest owns the form under
 * test, and two spies see characters at different points on their way to an edit. TErrorBoxWatcher
 * works from a second thread, because the thread that shows a message box is held inside it until
 * the box closes.
 */
#include "okno/win32/testing/WindowTestSupport.h"

#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "okno/win32/testing/ProcessMessages.h"

namespace {
// Input that keeps coming for this long has not settled.
constexpr auto kSettleLimit = std::chrono::seconds(10);
// Nothing new for this long after the queue ran empty: settled.
constexpr DWORD kQuietMs = 30;

std::string ToHex(UINT value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

LPARAM KeyParam(WORD key, bool up, bool alt, bool repeat, bool extended = false) {
  // Builds the lParam the system would send, so that code reading its bits sees a real key. Enter,
  // scan code 0x1C, gives 0x001C0001 when pressed and 0xC01C0001 when released: a release always
  // has the "was down" bit set too.
  LPARAM param = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
  if (extended) param |= LPARAM{1} << 24;
  if (alt) param |= LPARAM{1} << 29;
  if (repeat || up) param |= LPARAM{1} << 30;
  if (up) param |= LPARAM{1} << 31;
  return param;
}

// Handles messages until none is waiting and none comes within quietMs. Posted
// input and what it posts in turn (characters, activation) are in the queue
// by then; the window system's own answers may take a moment longer. When it
// never settles, says what kept coming: the posted messages by number, and how
// often only messages sent from elsewhere woke it.
void Settle(DWORD quietMs) {
  const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
  std::map<UINT, int> posted;
  int sentOnly = 0;
  // The queue is looked at before the first wait, because MsgWaitForMultipleObjects wakes for new
  // input only and would pass over messages an earlier look had left there.
  do {
    // Counting starts in the last second, so the failure names what was still arriving and not the
    // input the test began with.
    const bool last = std::chrono::steady_clock::now() > deadline - std::chrono::seconds(1);
    MSG msg;
    bool any = false;
    // Runs at most once per pass: the peek notes the message at the head and leaves it there, and
    // ProcessMessages then empties the queue. The counts are therefore of passes that began with
    // that message.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      any = true;
      if (last) ++posted[msg.message];
      ProcessMessages();
      break;
    }
    // The wait ended though nothing was posted: a message sent from another thread woke it, and
    // the peek has already delivered it.
    if (!any && last) ++sentOnly;
    if (std::chrono::steady_clock::now() > deadline) {
      std::string seen;
      for (const auto& [message, count] : posted) {
        seen += " 0x" + ToHex(message) + "×" + std::to_string(count);
      }
      ADD_FAILURE() << "the message queue did not settle within "
                    << std::chrono::seconds(kSettleLimit).count()
                    << " s; in its last second:" << (seen.empty() ? " no posted message" : seen)
                    << ", " << sentOnly << " wakings by messages sent from elsewhere";
      return;
    }
  } while (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) != WAIT_TIMEOUT);
}

// An icon's size and the pixels of its colour and mask bitmaps, as 32-bit rows;
// empty if it is no icon.
std::vector<uint8_t> IconBits(HICON icon) {
  // GetIconInfo makes new bitmaps that belong to the caller, hence the DeleteObject below. A black
  // and white icon has no colour bitmap, and the loop skips it.
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  std::vector<uint8_t> bits;
  HDC screen = GetDC(nullptr);
  for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
    if (!bitmap) continue;
    BITMAP size{};
    GetObjectA(bitmap, sizeof size, &size);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.bmWidth;
    format.bmiHeader.biHeight = size.bmHeight;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding, so a 32 x 32 bitmap takes exactly 4096 bytes.
    std::vector<uint8_t> pixels(static_cast<size_t>(size.bmWidth) * size.bmHeight * 4);
    GetDIBits(screen, bitmap, 0, static_cast<UINT>(size.bmHeight), pixels.data(), &format,
              DIB_RGB_COLORS);
    // The sides go in front of the pixels, so that a 16 x 32 and a 32 x 16 bitmap, both 2048
    // bytes, cannot compare equal.
    for (const LONG side : {size.bmWidth, size.bmHeight}) {
      bits.insert(bits.end(), reinterpret_cast<const uint8_t*>(&side),
                  reinterpret_cast<const uint8_t*>(&side) + sizeof side);
    }
    bits.insert(bits.end(), pixels.begin(), pixels.end());
    DeleteObject(bitmap);
  }
  ReleaseDC(nullptr, screen);
  return bits;
}

// The system's error icon itself, the shared handle or one drawn the same.
bool IsSystemErrorIcon(HICON icon) {
  const HICON error = LoadIconA(nullptr, IDI_ERROR);
  // Two null handles would otherwise count as a match.
  if (!icon || !error) return false;
  return icon == error || IconBits(icon) == IconBits(error);
}

// Posted key messages leave the thread's keyboard state as it was, so the modifiers a handler asks
// for have to be written there. 0x80 marks a key as down. The left-hand key goes with the general
// one, and the state of other keys is kept.
void SetModifiers(uint8_t modifiers) {
  BYTE state[256];
  GetKeyboardState(state);
  state[VK_SHIFT] = state[VK_LSHIFT] = (modifiers & kShift) ? 0x80 : 0;
  state[VK_CONTROL] = state[VK_LCONTROL] = (modifiers & kCtrl) ? 0x80 : 0;
  state[VK_MENU] = state[VK_LMENU] = (modifiers & kAlt) ? 0x80 : 0;
  SetKeyboardState(state);
}
}  // namespace

// A handler the test has put in the map wins over one the form itself knows by that name.
TNotifyEvent TTestForm::FindNotifyHandler(const std::string& name) {
  const auto found = notifyHandlers.find(name);
  return found != notifyHandlers.end() ? found->second : TForm::FindNotifyHandler(name);
}

TKeyEvent TTestForm::FindKeyHandler(const std::string& name) {
  const auto found = keyHandlers.find(name);
  return found != keyHandlers.end() ? found->second : TForm::FindKeyHandler(name);
}

void InitializeApplication() {
  // The platform is set once and shared by later tests; Initialize runs on each call.
  if (!Application->HasPlatform()) {
    Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
  }
  Application->Initialize();
}

okno::win32::TWin32Platform& Platform() {
  return dynamic_cast<okno::win32::TWin32Platform&>(Application->Platform());
}

void Pump() {
  Settle(kQuietMs);
}

namespace {
// The modifiers stay down until the release has been handled, because the state is read when a
// message is handled, not when it is posted. The release goes to whichever window has the focus by
// then: after a Tab that moved it, this is the next control. Clearing the modifiers at the end
// keeps them out of the next key.
void PressKey(WORD key, uint8_t modifiers, HWND target, bool repeat, bool extended) {
  const bool alt = (modifiers & kAlt) != 0;
  SetModifiers(modifiers);
  PostMessageA(target ? target : GetFocus(), alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key,
               KeyParam(key, false, alt, repeat, extended));
  Settle(0);
  PostMessageA(GetFocus(), alt ? WM_SYSKEYUP : WM_KEYUP, key,
               KeyParam(key, true, alt, false, extended));
  Settle(0);
  SetModifiers(0);
}
}  // namespace

void PostKey(WORD key, uint8_t modifiers, HWND target, bool repeat) {
  PressKey(key, modifiers, target, repeat, false);
}

void PostExtendedKey(WORD key, uint8_t modifiers, HWND target) {
  PressKey(key, modifiers, target, false, true);
}

// Handlers see two presses and one release, the second press marked as a repeat.
void PostHeldKey(WORD key) {
  PostMessageA(GetFocus(), WM_KEYDOWN, key, KeyParam(key, false, false, false));
  Settle(0);
  PostKey(key, 0, nullptr, true);
}

// Leaves the key unreleased; PostKeyUp completes it.
void PostKeyDown(WORD key, bool repeat) {
  PostMessageA(GetFocus(), WM_KEYDOWN, key, KeyParam(key, false, false, repeat));
  Settle(0);
}

void PostKeyUp(WORD key) {
  PostMessageA(GetFocus(), WM_KEYUP, key, KeyParam(key, true, false, false));
  Settle(0);
}

void PostText(const std::string& text, HWND target) {
  if (!target) target = GetFocus();
  // The target is fixed before the first character, so the whole text goes to one window even if
  // the focus moves. No key press precedes the characters. The cast keeps a byte such as 0xE9 from
  // being sign-extended into a different wParam.
  for (char c : text) PostMessageA(target, WM_CHAR, static_cast<unsigned char>(c), 1);
  Settle(0);
}

void PostClick(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  // The client area starts at 0, 0, so half its size is the centre: 75 x 25 gives 37, 12. The
  // mouse pointer itself does not move.
  const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
  Settle(0);
}

std::string WindowText(HWND window) {
  // A longer text is cut to 1023 characters.
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window) {
  char name[128] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT RectInParent(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  // A child's rectangle is turned into its parent's client coordinates, the ones its control uses.
  // A top-level window stays in screen coordinates, since GetParent could return its owner.
  if (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) {
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

TTestForm& TWindowTest::NewForm() {
  // The new form is built before the old one is destroyed, and references from an earlier call are
  // then no longer valid.
  form_ = std::make_unique<TTestForm>(nullptr);
  return *form_;
}

TTestForm& TWindowTest::Load(const std::string& description) {
  // A form made by NewForm is kept, so a test can fill in its handlers before the description is
  // read.
  if (!form_) NewForm();
  ReadForm(*form_, description);
  Application->Realise(*form_);
  return *form_;
}

void TWindowTest::ShowForm() {
  form_->Show();
  Pump();
  // Keys are posted to the focus, which needs an active window, so a form that did not come up
  // active is reported here. ASSERT_EQ leaves this method only; the test goes on unless it checks
  // for the failure.
  ASSERT_EQ(GetActiveWindow(), WindowHandle(*form_));
}

void TWindowTest::TearDown() {
  // The messages left by the form's end are handled now, so that they do not run into the next
  // test.
  form_.reset();
  Pump();
}

TCharCounter::TCharCounter(HWND window) : window_(window) {
  // The subclass comes ahead of the procedure already in place, so characters are counted even if
  // the control then ignores them. The procedure and the number 77 identify it together: a second
  // counter on the same window would replace this one, and the removal must name the same pair.
  SetWindowSubclass(window_, &Proc, 77, reinterpret_cast<DWORD_PTR>(this));
}

TCharCounter::~TCharCounter() {
  RemoveWindowSubclass(window_, &Proc, 77);
}

LRESULT CALLBACK TCharCounter::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
  if (message == WM_CHAR || message == WM_SYSCHAR) ++reinterpret_cast<TCharCounter*>(self)->count;
  return DefSubclassProc(window, message, wParam, lParam);
}

std::string TEditClassSpy::chars;
WNDPROC TEditClassSpy::original_ = nullptr;

// A class can be changed only through one of its windows, hence the probe. The new procedure
// applies to edits created afterwards, so the spy must come before the form. Two spies must not
// overlap: the second would store Proc as original_, and Proc would then call itself without end.
TEditClassSpy::TEditClassSpy() {
  chars.clear();
  const HWND probe =
      CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  original_ = reinterpret_cast<WNDPROC>(
      SetClassLongPtrA(probe, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  DestroyWindow(probe);
}

// Edits created under the spy keep calling Proc after this, which is why original_ stays set.
TEditClassSpy::~TEditClassSpy() {
  const HWND probe =
      CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  SetClassLongPtrA(probe, GCLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  DestroyWindow(probe);
}

// Sits behind the peer's subclass, so it records the characters the peer let through to the
// system's edit.
LRESULT CALLBACK TEditClassSpy::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR || message == WM_SYSCHAR) chars += static_cast<char>(wParam);
  return CallWindowProcA(original_, window, message, wParam, lParam);
}

// The thread starts while the object is still being built, so the members Watch uses must be
// declared before watcher_. The thread id is taken here, on the thread whose boxes are to be
// watched.
TErrorBoxWatcher::TErrorBoxWatcher(HWND watched)
    : thread_(GetCurrentThreadId()), watched_(watched), watcher_([this] { Watch(); }) {}

TErrorBoxWatcher::~TErrorBoxWatcher() {
  Finish();
}

// The boxes are read after the join, when the watcher can no longer add to them, so they need no
// lock. A second call, as from the destructor, finds the thread already joined and returns the
// same list.
std::vector<TErrorBoxWatcher::TBox> TErrorBoxWatcher::Finish() {
  stop_ = true;
  watcher_.Join();
  return boxes_;
}

void TErrorBoxWatcher::Watch() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!stop_ && std::chrono::steady_clock::now() < deadline) {
    HWND box = nullptr;
    EnumThreadWindows(
        thread_,
        [](HWND window, LPARAM param) CALLBACK -> BOOL {
          char name[16] = {};
          GetClassNameA(window, name, sizeof name);
          // "#32770" is the system's dialog class, which message boxes use. One not yet visible
          // may still lack its text and icon, so it is left for a later round.
          if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
          *reinterpret_cast<HWND*>(param) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (!box) {
      Sleep(10);
      continue;
    }
    TBox seen;
    seen.title = WindowText(box);
    char text[512] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the message box's text control
    seen.text = text;
    // The icon is a static control of style SS_ICON.
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if ((GetWindowLongA(c, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
      const auto icon = reinterpret_cast<HICON>(SendMessageA(c, STM_GETICON, 0, 0));
      if (IsSystemErrorIcon(icon)) seen.errorIcon = true;
    }
    // Read while the box is still up: closing it enables the windows it had disabled.
    seen.owner = GetWindow(box, GW_OWNER);
    seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
    seen.watchedEnabled = watched_ && IsWindowEnabled(watched_);
    boxes_.push_back(seen);
    // Answers as the OK button would. The box is recorded first, and the wait after this until its
    // window is gone keeps the next round from recording it twice.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    while (IsWindow(box)) Sleep(10);
  }
}
