#pragma once

#include <gtk/gtk.h>

namespace okno::gtk {

// Calls then(window) once the program is on the accessibility bus, where a
// screen reader can look up what its events name: when a look at the bus
// finds it there (a tenth of a second after the last look was answered) and
// every control of its windows has been put there too, or at once where an
// earlier search has. Never when the window is gone by then, when there is no
// such bus, or when the search has not ended within ten seconds. Nothing of it
// waits on the bus: every call to it is answered in the main loop.
void WhenOnAccessibilityBus(GtkWindow* window, void (*then)(GtkWindow*));

}  // namespace okno::gtk
