#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

// A push button styled to the design's size. The mouse clicks it here; Enter
// and Space are the form's business, so the button is drawn pushed (:active)
// by the control's Pressed.
class TButtonPeer : public TGtkPeer {
 public:
  TButtonPeer(TButton& button, TFormPeer* form);
  void Changed(TChange what) override;

 private:
  static void OnClicked(GtkButton*, gpointer self);
  void ShowText() override;
  void ApplyFont() override;

  TButton& button_;
  GtkWidget* label_;
};

}  // namespace okno::gtk
