/*
 * Keeps a control and its window in step both ways. Changed carries the control's new state to the
 * window, while HandleMessage reports keys and focus to the control's form and answers
 * accessibility queries. Positions are reduced by the form's scroll offset both at creation and on
 * each later move. The outward calls check for a window first, so they do nothing, or fall back to
 * the control's stored text, while there is none.
 */
#include "okno/win32/WindowPeer.h"

#include "okno/core/Forms.h"
#include "okno/win32/Accessible.h"
#include "okno/win32/FormPeer.h"
#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

TWindowPeer::TWindowPeer(TControl& control, TFormPeer* form) : TPeerOf(control, form) {}

TWindowParams TWindowPeer::ChildParams(const char* className, DWORD style, DWORD exStyle,
                                       HWND parent) const {
  TWindowParams params;
  params.className = className;
  params.text = Control().StoredText();
  // Visibility and the enabled state go into the creation style, so the window starts out right
  // without a Changed call. WS_CLIPSIBLINGS keeps overlapping controls from painting over each
  // other.
  params.style = style | WS_CHILD | WS_CLIPSIBLINGS | (Control().Visible() ? WS_VISIBLE : 0) |
                 (Control().Enabled() ? 0 : WS_DISABLED);
  params.exStyle = exStyle | WS_EX_NOPARENTNOTIFY;
  // The control's position counts from the top of the unscrolled content: with the form scrolled
  // down by 100, a control at Top 130 gets y 30. Place must use the same sum.
  const POINT origin = FormPeer() ? FormPeer()->ScrollOffset() : POINT{0, 0};
  params.x = Control().Left() - origin.x;
  params.y = Control().Top() - origin.y;
  params.width = Control().Width();
  params.height = Control().Height();
  params.parent = parent;
  return params;
}

void TWindowPeer::ApplyFont() {
  TFontObject font = CreateFontFor(Control().Font());
  // WM_SETFONT passes no ownership: the window goes on using the handle, so font_ has to keep it
  // alive.
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
  font_ = std::move(font);  // the old font only now: the window no longer uses it
}

void TWindowPeer::Place() {
  const POINT origin = FormPeer() ? FormPeer()->ScrollOffset() : POINT{0, 0};
  MoveWindow(Handle(), Control().Left() - origin.x, Control().Top() - origin.y, Control().Width(),
             Control().Height(), TRUE);
}

void TWindowPeer::Changed(TChange what) {
  const HWND handle = Handle();
  if (!handle) return;
  switch (what) {
    case TChange::Bounds:
      Place();
      // Told after the move, so that the form's peer finds the window already in its new place.
      if (FormPeer()) FormPeer()->ContentChanged();
      break;
    case TChange::Text:
      SetWindowTextA(handle, Control().StoredText().c_str());
      break;
    case TChange::Visible:
      // SW_SHOWNA shows the window without activating it, so making a control visible does not
      // take the activation from another window.
      ShowWindow(handle, Control().Visible() ? SW_SHOWNA : SW_HIDE);
      if (FormPeer()) FormPeer()->ContentChanged();
      break;
    case TChange::Enabled:
      EnableWindow(handle, Control().Enabled());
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
      if (annotated_) AnnotateAccessibleTexts(handle, Control());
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
  if (!handle) return Control().StoredText();
  // The length leaves out the terminator that GetWindowTextA also writes: "abc" needs 4 bytes and
  // returns 3. The system may estimate the length too high, so the text is cut to the count really
  // copied.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(handle)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(handle, &text[0], static_cast<int>(text.size()))));
  return text;
}

void TWindowPeer::SetFocus() {
  // Without the :: the name would find this member instead of the system's function.
  if (Handle()) ::SetFocus(Handle());
}

bool TWindowPeer::Reflected(UINT, WPARAM, LPARAM, LRESULT&) {
  return false;
}

LRESULT TWindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Keys go to the form's key policy before the window's own handling.
  const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (keyDown || message == WM_KEYUP || message == WM_SYSKEYUP) {
    if (TForm* form = Control().ParentForm()) {
      auto* focused = dynamic_cast<TWinControl*>(&Control());
      uint16_t key = static_cast<uint16_t>(wParam);
      // The virtual key stands for the physical one: it tells repeats apart.
      const auto physical = static_cast<unsigned>(wParam);
      const bool used = keyDown ? ReportKeyDown(*form, focused, key, physical, KeyboardShiftState())
                                : ReportKeyUp(*form, focused, key, physical, KeyboardShiftState());
      // The message stops here, and this answer tells the message loop not to translate the key
      // into characters.
      if (used) return kKeyUsed;
      // The form may have put another key in place of this one; the window's own handling then
      // gets the new key.
      wParam = key;
    }
  }
  // The message still goes on to Default, so the window does its own focus work, such as showing
  // an edit's caret. Scrolling follows the report to the form.
  if (message == WM_SETFOCUS) {
    auto* control = dynamic_cast<TWinControl*>(&Control());
    TForm* form = Control().ParentForm();
    if (control && form) ReportFocus(*form, control);
    if (FormPeer()) FormPeer()->ScrollInView(Control());
  }
  // A control's own reading. The form's window keeps the system's object,
  // which also lists the children to readers; ours answers for one window.
  if (message == WM_GETOBJECT && FormPeer()) {
    // The flag goes up before the call, so a query arriving meanwhile would not annotate a second
    // time. From then on Changed renews the texts.
    if (!annotated_) {
      annotated_ = true;
      AnnotateAccessibleTexts(Handle(), Control());
    }
    // The object id is a signed 32-bit number. Cutting lParam to 32 bits first makes 0xFFFFFFFC
    // match OBJID_CLIENT (-4) whether or not the sender extended the sign to 64 bits.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT) {
      if (const LRESULT object = AccessibleObjectFor(Handle(), wParam)) return object;
    }
  }
  return Default(message, wParam, lParam);
}

HWND WindowHandle(const TControl& control) {
  // The cast also gives null for a null peer, so a control not yet realised needs no test of its
  // own.
  auto* peer = dynamic_cast<TWindowPeer*>(control.Peer());
  return peer ? peer->Handle() : nullptr;
}

}  // namespace okno::win32
