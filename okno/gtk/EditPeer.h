#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

// An edit as a GtkEntry styled to the design's size. Its keys reach OnKeyDown
// through the form, which sees them first.
class TEditPeer : public TGtkPeer {
 public:
  TEditPeer(TEdit& edit, TFormPeer* form);
  // What the user sees in the field, in the program's code page.
  std::string Text() const override;

 private:
  void ShowText() override;
  void ApplyFont() override;
};

}  // namespace okno::gtk
