#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// GTK's own rule, which the form's key handler would keep from it by taking
// Tab and Enter first: a key that moved the focus makes it visible.
void ShowFocusMovedByKeys(GtkWindow* window);

}  // namespace okno::gtk
