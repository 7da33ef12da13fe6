/*
 * Shows a TImage's picture in a GTK drawing area: GTK calls OnDraw with the peer as its data, and
 * that hands over to Draw, which looks up the control's graphic afresh at each paint.
 */
#include "okno/gtk/ImagePeer.h"

#include "okno/gtk/GtkBitmap.h"

namespace okno::gtk {

TImagePeer::TImagePeer(TImage& image, TFormPeer* form)
    : TGtkPeer(image,
               GTK_WIDGET(
                   g_object_new(GTK_TYPE_DRAWING_AREA, "accessible-role", RoleOf(image), nullptr)),
               form),
      image_(image) {
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(Widget()), OnDraw, this, nullptr);
  Attach();
}

void TImagePeer::Draw(cairo_t* cr) const {
  // With no graphic, or one that is not a TGtkBitmap, the cast gives null and nothing is painted.
  const auto* bitmap = dynamic_cast<const TGtkBitmap*>(image_.Picture()->Graphic());
  if (!bitmap) return;
  TColor key = 0;
  bitmap->Draw(cr, image_.VisibleWidth(), image_.VisibleHeight(), image_.TransparentColor(key));
}

void TImagePeer::OnDraw(GtkDrawingArea*, cairo_t* cr, int, int, gpointer self) {
  ReportPaint([&] { static_cast<TImagePeer*>(self)->Draw(cr); });
}

}  // namespace okno::gtk
