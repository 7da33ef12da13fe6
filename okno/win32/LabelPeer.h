#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

// A label is a system STATIC, so that screen readers find its text.
class TLabelPeer : public TWindowPeer {
 public:
  TLabelPeer(TLabel& label, HWND parent, TFormPeer* form);

  bool Reflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TSolidBrush background_;
};

// Measures a caption in a font as a label's STATIC draws it.
bool MeasureLabelText(const TFont& font, const std::string& text, int& width, int& height);

}  // namespace okno::win32
