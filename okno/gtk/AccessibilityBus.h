#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// Calls then(window) once the program is on the accessibility bus, where a
// screen reader can look up what its events name: when a look at the bus
// finds it there (every tenth of a second, for at most ten seconds) and every
// control of its windows has been put there too, or at once where an earlier
// look has. Never when the window is gone by then, or when there is no such bus.
void WhenOnAccessibilityBus(GtkWindow* window, void (*then)(GtkWindow*));

}  // namespace okno::gtk
