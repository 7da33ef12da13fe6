#include "okno/win32/EditPeer.h"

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
  // Enter belongs to OnKeyDown (the form's key policy); a single-line EDIT
  // would only beep at a character of it that comes some other way.
  if ((message == WM_CHAR || message == WM_SYSCHAR) && (wParam == '\r' || wParam == '\n')) {
    return 0;
  }
  return TWindowPeer::HandleMessage(message, wParam, lParam);
}

}  // namespace okno::win32
