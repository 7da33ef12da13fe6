#include "okno/win32/EditPeer.h"

#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

TEditPeer::TEditPeer(TEdit& edit, HWND parent, TFormPeer* form)
    : TWindowPeer(edit, form), edit_(edit) {
  CreateSystem(
      ChildParams("EDIT", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP, WS_EX_CLIENTEDGE, parent));
  ApplyFont();
}

bool TEditPeer::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // Only a colour the program chose; otherwise the system's, greyed when disabled.
  if (message != WM_CTLCOLOREDIT || edit_.ParentColor()) return false;
  const HDC dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, ColorToRGB(edit_.Font().Color));
  SetBkColor(dc, ColorToRGB(edit_.Color()));
  result = reinterpret_cast<LRESULT>(background_.Get(edit_.Color()));
  return true;
}

LRESULT TEditPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      uint16_t key = static_cast<uint16_t>(wParam);
      edit_.KeyDown(key, KeyboardShiftState());
      if (key == 0) return 0;  // the handler took the key
      return TWindowPeer::HandleMessage(message, key, lParam);
    }
    case WM_CHAR:
    case WM_SYSCHAR:
      // Enter belongs to OnKeyDown; a single-line EDIT would only beep at it.
      if (wParam == '\r' || wParam == '\n') return 0;
      break;
    default:
      break;
  }
  return TWindowPeer::HandleMessage(message, wParam, lParam);
}

}  // namespace okno::win32
