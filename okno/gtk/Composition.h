#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// While an input method composes a character in the entry (a dead key, a
// compose sequence, Ctrl+Shift+U), its keys go to the composition rather than
// to the form's key handler, which would judge the field without it.
void KeepCompositionKeys(GtkWindow* window, GtkWidget* entry);

}  // namespace okno::gtk
