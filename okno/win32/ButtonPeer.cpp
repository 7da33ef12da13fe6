#include "okno/win32/ButtonPeer.h"

namespace okno::win32 {

TButtonPeer::TButtonPeer(TButton& button, HWND parent, TFormPeer* form)
    : TWindowPeer(button, form), button_(button) {
  CreateSystem(ChildParams("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, parent));
  ApplyFont();
}

void TButtonPeer::Changed(TChange what) {
  if (what == TChange::Pressed && Handle()) {
    SendMessageA(Handle(), BM_SETSTATE, button_.Pressed(), 0);
  }
  TWindowPeer::Changed(what);
}

bool TButtonPeer::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
  ReportClick(button_);
  result = 0;
  return true;
}

}  // namespace okno::win32
