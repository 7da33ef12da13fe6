#pragma once

#include <gtk/gtk.h>

#include "okno/core/Graphics.h"

namespace okno::gtk {

// A control's font as Pango attributes: a negative height is the character
// height in pixels, a positive one the cell height. Pixels here are the
// toolkit's logical pixels, so fonts scale with the display as positions do.
PangoAttrList* FontAttributes(const TFont& font);
// A caption's size in a font, as a label shows it; false before the platform
// has made its measuring widget.
bool MeasureLabelText(const TFont& font, const std::string& text, int& width, int& height);
// The widget whose Pango context the measure uses; made by the platform.
void SetMeasuringWidget(GtkWidget* widget);

}  // namespace okno::gtk
