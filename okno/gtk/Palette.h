#pragma once

#include <gtk/gtk.h>

#include "okno/core/Graphics.h"

namespace okno::gtk {

// Fills the library's palette (ColorToRGB) from the theme widget is drawn in:
// the window's text and background, an entry's, and for the active border
// a quarter of the way from the background to the text, as far as the
// design's system has it. A dark or high-contrast theme so keeps the form's
// texts, drawn in the theme's text colour, readable on the form's colour.
void FillPaletteFromTheme(GtkWidget* widget);

// Paints area's background in color, system colours through the palette.
void PaintBackground(GtkWidget* area, TColor color);

}  // namespace okno::gtk
