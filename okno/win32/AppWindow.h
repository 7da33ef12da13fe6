#pragma once

#include "okno/win32/Window.h"

namespace okno::win32 {

// The window behind the taskbar button. The forms are owned windows, which
// get no button of their own, so the button shows this window's title (the
// application's title) rather than a form's caption. It is visible but has
// no size, so nothing of it is seen; activating it (the taskbar, Alt+Tab)
// passes the activation on to the form that had it last, and minimising a
// form minimises this window instead, which takes the forms with it.
class TAppWindow : public TWindow {
 public:
  TAppWindow();

  void FormShown();
  // Hides the button once no window it owns is visible.
  void FormHidden();
  void FormActivated(HWND form) { lastActive_ = form; }
  void Minimize();

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ActivateLastForm();

  HWND lastActive_ = nullptr;
};

}  // namespace okno::win32
