#pragma once

#include <gtk/gtk.h>

#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"

namespace okno::gtk {

// A control's font as Pango attributes: a negative height is the character
// height in pixels, a positive one the cell height. Pixels here are the
// toolkit's logical pixels, so fonts scale with the display as positions do.
PangoAttrList* FontAttributes(const TFont& font);
// Installed as the labels' measure: the caption's size in the label's font.
void MeasureLabel(const TLabel& label, int& width, int& height);
// The widget whose Pango context the measure uses; made by the platform.
void SetMeasuringWidget(GtkWidget* widget);

}  // namespace okno::gtk
