#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

// A system push BUTTON; its BN_CLICKED comes back from the form as a click.
// Its keys are the form's key policy's (see MessageLoop.h), so the BUTTON
// never sees Space and is drawn pushed by the control's Pressed instead.
class TButtonPeer : public TWindowPeer {
 public:
  TButtonPeer(TButton& button, HWND parent, TFormPeer* form);

  void Changed(TChange what) override;
  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TButton& button_;
};

}  // namespace okno::win32
