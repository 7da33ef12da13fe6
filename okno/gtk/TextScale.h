#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// The desktop's text size as dots per inch: GTK's gtk-xft-dpi, which X11's
// Xft/DPI and GNOME's text scaling set; 96 where nothing sets it. It comes on
// top of the display's scale factor, which GTK applies to everything anyway.
int TextDpi();
// Reports the text size of window's form again whenever the setting changes
// while it runs.
void FollowTextSize(GtkWindow* window);

}  // namespace okno::gtk
