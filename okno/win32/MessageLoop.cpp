#include "okno/win32/MessageLoop.h"

#include "okno/core/Peer.h"

namespace okno::win32 {

namespace {
bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}

bool IsKey(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
         message == WM_SYSKEYUP;
}
}  // namespace

TShiftState KeyboardShiftState() {
  TShiftState shift = 0;
  if (KeyHeld(VK_SHIFT)) shift |= ssShift;
  if (KeyHeld(VK_CONTROL)) shift |= ssCtrl;
  if (KeyHeld(VK_MENU)) shift |= ssAlt;
  return shift;
}

void ProcessMessage(const MSG& msg) {
  // Translated after its dispatch: the characters it posts come after it
  // either way, and a key the form used (Tab, Enter) must make none.
  const LRESULT result = DispatchMessageA(&msg);
  if (!IsKey(msg.message) || result != kKeyUsed) TranslateMessage(&msg);
}

bool AnswerSessionEnd(UINT message, WPARAM wParam, LRESULT& result) {
  if (message == WM_QUERYENDSESSION) {
    result = TRUE;
    return true;
  }
  if (message == WM_ENDSESSION) {
    // FALSE: the ending was called off (another program said no).
    if (wParam) ReportSessionEnd();
    result = 0;
    return true;
  }
  return false;
}

}  // namespace okno::win32
