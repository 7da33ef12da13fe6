#include "okno/win32/MessageLoop.h"

#include "okno/core/Application.h"
#include "okno/core/StdCtrls.h"
#include "okno/win32/Win32Platform.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

namespace {
bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}
constexpr LPARAM kPreviousKeyState = 1 << 30;
}  // namespace

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  if (KeyHeld(VK_SHIFT)) shift |= ssShift;
  if (KeyHeld(VK_CONTROL)) shift |= ssCtrl;
  if (KeyHeld(VK_MENU)) shift |= ssAlt;
  return shift;
}

bool HandleFormKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_TAB && msg.wParam != VK_RETURN)) {
    return false;
  }
  auto* peer = dynamic_cast<TWindowPeer*>(TWindow::FromHandle(msg.hwnd));
  if (!peer) return false;
  if (msg.wParam == VK_TAB) {
    TForm* form = peer->Control().ParentForm();
    if (!form) return false;
    form->SelectNext(!KeyHeld(VK_SHIFT));
    return true;
  }
  auto* button = dynamic_cast<TButton*>(&peer->Control());
  if (!button || KeyboardShiftState() != 0 || (msg.lParam & kPreviousKeyState)) return false;
  button->Click();
  return true;
}

void ProcessMessage(const MSG& msg) {
  try {
    if (HandleFormKey(msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  } catch (...) {
    Application->HandleException();
  }
}

void TWin32Platform::Run(TApplication&) {
  MSG msg;
  while (!terminated_) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      terminated_ = true;
      break;
    }
    ProcessMessage(msg);
  }
}

void TWin32Platform::ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      terminated_ = true;  // Run, or the Run that called us, stops
      return;
    }
    ProcessMessage(msg);
  }
}

}  // namespace okno::win32
