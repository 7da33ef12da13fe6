#pragma once

#include <gtk/gtk.h>

#include <string>

#include "okno/core/Forms.h"

namespace okno::gtk {

// The desktop's own button layout (gtk-decoration-layout) less the buttons
// the form has not: no maximise without biMaximize, and so on.
std::string DecorationLayout(const std::string& desktopLayout, TBorderIcons icons);

// A form's header bar: the desktop's button layout less the form's missing
// buttons, following changes of that setting; the window's title start-aligned
// at a caption's size, as a Windows caption shows it, so that it stays whole
// in the design's width; a double-click on it never maximises a form without
// a maximise box.
GtkWidget* NewHeaderBar(GtkWindow* window, const TForm& form);

}  // namespace okno::gtk
