#pragma once

#include <gtk/gtk.h>

#include "okno/core/Forms.h"

namespace okno::gtk {

// The desktop's text size as dots per inch: GTK's gtk-xft-dpi, which X11's
// Xft/DPI and GNOME's text scaling set; 96 where nothing sets it. It comes on
// top of the display's scale factor, which GTK applies to everything anyway.
int TextDpi();
// Scales the form to the desktop's text size as the Windows realisation scales
// it to the screen's dpi: positions, sizes and fonts.
void ScaleToTextSize(TForm& form);
// Scales the form of window again whenever the setting changes while it runs.
void FollowTextSize(GtkWindow* window);

}  // namespace okno::gtk
