// Apart from the rest: the X headers define names such as Button1 and None.
#include <gdk/x11/gdkx.h>

#include "GtkTestSupport.h"

unsigned long XidOf(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  return surface ? gdk_x11_surface_get_xid(surface) : 0;
}

bool OnWayland() {
  return !GDK_IS_X11_DISPLAY(gdk_display_get_default());
}
