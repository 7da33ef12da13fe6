#pragma once

#include "okno/core/ExtCtrls.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

// An image as a drawing area showing the picture from its top-left corner,
// cut off at the control's edges.
class TImagePeer : public TGtkPeer {
 public:
  TImagePeer(TImage& image, TFormPeer* form);
  // Paints what the control shows onto cr, whose origin is its top-left corner.
  void Draw(cairo_t* cr) const;

 private:
  static void OnDraw(GtkDrawingArea*, cairo_t* cr, int width, int height, gpointer self);
  TImage& image_;
};

}  // namespace okno::gtk
