#pragma once

#include "okno/core/StdCtrls.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

// A label's caption as a GtkLabel: no mnemonics, no wrapping, from its top-left corner.
class TLabelPeer : public TGtkPeer {
 public:
  TLabelPeer(TLabel& label, TFormPeer* form);

 private:
  void ShowText() override;
  void ApplyFont() override;
};

}  // namespace okno::gtk
