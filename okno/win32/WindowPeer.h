#pragma once

#include <windows.h>

#include <string>

#include "okno/core/Controls.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/Window.h"

namespace okno::win32 {

class TFormPeer;

// The window of one control: it follows the control's changes, and reports
// the focus it gets to the control's form.
class TWindowPeer : public TWindow, public TPeerOf<TFormPeer> {
 public:
  void Changed(TChange what) override;
  std::string Text() const override;
  void SetFocus() override;
  void Announce(TChange what) override;
  // The form peer, when this is one.
  virtual TFormPeer* AsFormPeer() { return nullptr; }

  // A message the parent window got about this one (WM_COMMAND, WM_CTLCOLOR*)
  // and passes back to it; false leaves it to the parent.
  virtual bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 protected:
  // form: the form whose client area holds the window, whose scroll position
  // offsets it; null for the form's own window.
  TWindowPeer(TControl& control, TFormPeer* form);

  // A child window at the control's place, visible and enabled as the control is.
  TWindowParams ChildParams(const char* className, DWORD style, DWORD exStyle, HWND parent) const;
  // Gives the window a font made from the control's.
  void ApplyFont();

  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Place();

  TFontObject font_;
  bool annotated_ = false;  // a reader has asked; the annotations follow the control
};

// The window that realises control, or null when it has none.
HWND WindowHandle(const TControl& control);

}  // namespace okno::win32
