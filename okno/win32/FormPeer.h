#pragma once

#include "okno/core/Forms.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"

namespace okno::win32 {

class TAppWindow;

// A form's top-level window, owned by the application window. It passes the
// notifications of its children back to their own objects, keeps the focus
// on the form's active control, and scrolls its children when the client
// area is too small for them.
class TFormPeer : public TWindowPeer {
 public:
  TFormPeer(TForm& form, TAppWindow& app);

  TForm& Form() const { return form_; }
  // How far the client area is scrolled; the children sit that much up and left.
  POINT ScrollOffset() const { return scroll_; }
  // A child moved, resized, appeared or vanished.
  void ContentChanged() { UpdateScrollBars(); }
  // Scrolls as little as brings control, a child, wholly into view.
  void ScrollInView(const TControl& control);

  void Changed(TChange what) override;
  void Realised() override;
  TFormPeer* AsFormPeer() override { return this; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ShowOrHide();
  void TakeBoundsFromWindow();
  SIZE ContentExtent() const;
  void UpdateScrollBars();
  void Scroll(int bar, WORD request);
  void ScrollTo(POINT position);

  TForm& form_;
  TAppWindow& app_;
  TSolidBrush background_;
  POINT scroll_{0, 0};
  bool adjustingScroll_ = false;
};

}  // namespace okno::win32
