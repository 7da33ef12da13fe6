#pragma once

#include "okno/core/ExtCtrls.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

// An image is a window of our own class that paints the part of the picture
// inside its client area over the control's colour; a changed picture
// repaints it.
class TImagePeer : public TWindowPeer {
 public:
  TImagePeer(TImage& image, HWND parent, TFormPeer* form);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TImage& image_;
  TSolidBrush background_;
};

}  // namespace okno::win32
