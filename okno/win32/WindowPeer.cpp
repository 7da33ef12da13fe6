#include "okno/win32/WindowPeer.h"

#include "okno/core/Forms.h"
#include "okno/win32/Accessible.h"
#include "okno/win32/FormPeer.h"
#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

TWindowPeer::TWindowPeer(TControl& control, TFormPeer* form) : control_(control), form_(form) {}

TWindowParams TWindowPeer::ChildParams(const char* className, DWORD style, DWORD exStyle,
                                       HWND parent) const {
  TWindowParams params;
  params.className = className;
  params.text = control_.StoredText();
  params.style = style | WS_CHILD | WS_CLIPSIBLINGS | (control_.Visible() ? WS_VISIBLE : 0) |
                 (control_.Enabled() ? 0 : WS_DISABLED);
  params.exStyle = exStyle | WS_EX_NOPARENTNOTIFY;
  const POINT origin = form_ ? form_->ScrollOffset() : POINT{0, 0};
  params.x = control_.Left() - origin.x;
  params.y = control_.Top() - origin.y;
  params.width = control_.Width();
  params.height = control_.Height();
  params.parent = parent;
  return params;
}

void TWindowPeer::ApplyFont() {
  TFontObject font = CreateFontFor(control_.Font());
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  font_ = std::move(font);  // the old font only now: the window no longer uses it
}

void TWindowPeer::Place() {
  const POINT origin = form_ ? form_->ScrollOffset() : POINT{0, 0};
  MoveWindow(Handle(), control_.Left() - origin.x, control_.Top() - origin.y, control_.Width(),
             control_.Height(), TRUE);
}

void TWindowPeer::Changed(TChange what) {
  const HWND handle = Handle();
  if (!handle) return;
  switch (what) {
    case TChange::Bounds:
      Place();
      if (form_) form_->ContentChanged();
      break;
    case TChange::Text:
      SetWindowTextA(handle, control_.StoredText().c_str());
      break;
    case TChange::Visible:
      ShowWindow(handle, control_.Visible() ? SW_SHOWNA : SW_HIDE);
      if (form_) form_->ContentChanged();
      break;
    case TChange::Enabled:
      EnableWindow(handle, control_.Enabled());
      break;
    case TChange::Font:
      ApplyFont();
      break;
    case TChange::Color:
    case TChange::Picture:
      InvalidateRect(handle, nullptr, TRUE);
      break;
    case TChange::TabOrder:
      break;  // Tab is the form's business, not the window order's
    case TChange::AccessibleName:
    case TChange::AccessibleDescription:
      // Annotated only once a reader has asked this window: no reader, no cost.
      if (annotated_) AnnotateAccessibleTexts(handle, control_);
      break;
    case TChange::Pressed:
      break;  // a button's own (ButtonPeer)
  }
}

void TWindowPeer::Announce(TChange what) {
  if (Handle()) NotifyAccessibleChange(Handle(), what);
}

std::string TWindowPeer::Text() const {
  const HWND handle = Handle();
  if (!handle) return control_.StoredText();
  std::string text(static_cast<size_t>(GetWindowTextLengthA(handle)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(handle, &text[0], static_cast<int>(text.size()))));
  return text;
}

void TWindowPeer::SetFocus() {
  if (Handle()) ::SetFocus(Handle());
}

bool TWindowPeer::Reflected(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

LRESULT TWindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys go to the form's key policy before the window's own handling.
  const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (keyDown || message == WM_KEYUP || message == WM_SYSKEYUP) {
    if (TForm* form = control_.ParentForm()) {
      auto* focused = dynamic_cast<TWinControl*>(&control_);
      uint16_t key = static_cast<uint16_t>(wParam);
      constexpr LPARAM kPreviousKeyState = 1 << 30;
      const bool used =
          keyDown ? form->KeyDown(focused, key, KeyboardShiftState(), lParam & kPreviousKeyState)
                  : form->KeyUp(focused, key, KeyboardShiftState());
      if (used) return kKeyUsed;
      wParam = key;
    }
  }
  if (message == WM_SETFOCUS) {
    auto* control = dynamic_cast<TWinControl*>(&control_);
    TForm* form = control_.ParentForm();
    if (control && form) form->FocusChanged(control);
    if (form_) form_->ScrollInView(control_);
  }
  // A control's own reading. The form's window keeps the system's object,
  // which also lists the children to readers; ours answers for one window.
  if (message == WM_GETOBJECT && form_) {
    if (!annotated_) {
      annotated_ = true;
      AnnotateAccessibleTexts(Handle(), control_);
    }
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
      if (const LRESULT object = AccessibleObjectFor(Handle(), wParam)) return object;
    }
  }
  return Default(message, wParam, lParam);
}

HWND WindowHandle(const TControl& control) {
  auto* peer = dynamic_cast<TWindowPeer*>(control.Peer());
  return peer ? peer->Handle() : nullptr;
}

}  // namespace okno::win32
