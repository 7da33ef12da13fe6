#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

// A single-line system EDIT; its keys reach OnKeyDown through the form's key
// policy before the EDIT sees them.
class TEditPeer : public TWindowPeer {
 public:
  TEditPeer(TEdit& edit, HWND parent, TFormPeer* form);

  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TEdit& edit_;
  TSolidBrush background_;
};

}  // namespace okno::win32
