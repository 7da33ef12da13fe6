#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// Ctrl+Q and Ctrl+W close the window as its close button does, apart from
// the keys the form handles itself.
void AddCloseShortcuts(GtkWindow* window);

}  // namespace okno::gtk
