#include "okno/gtk/ImagePeer.h"

#include "okno/gtk/Callback.h"
#include "okno/gtk/GtkBitmap.h"

namespace okno::gtk {

TImagePeer::TImagePeer(TImage& image, TFormPeer* form)
    : TGtkPeer(image,
               GTK_WIDGET(g_object_new(GTK_TYPE_DRAWING_AREA, "accessible-role",
                                       GTK_ACCESSIBLE_ROLE_IMG, nullptr)),
               form),
      image_(image) {
  gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(Widget()), OnDraw, this, nullptr);
  Attach();
}

void TImagePeer::Draw(cairo_t* cr) const {
  const auto* bitmap = dynamic_cast<const TGtkBitmap*>(image_.Picture()->Graphic());
  if (!bitmap) return;
  bitmap->Draw(cr, image_.Width(), image_.Height(), image_.Transparent());
}

void TImagePeer::OnDraw(GtkDrawingArea*, cairo_t* cr, int, int, gpointer self) {
  Guarded([&] { static_cast<TImagePeer*>(self)->Draw(cr); });
}

}  // namespace okno::gtk
