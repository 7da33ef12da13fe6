#pragma once

#include <gtk/gtk.h>

#include <string>

namespace okno::gtk {

// A modal box with the error icon, the text and an OK button, over owner if
// there is one. Returns once it has been closed, running the main loop meanwhile.
void RunErrorBox(GtkWindow* owner, const std::string& titleUtf8, const std::string& textUtf8);

}  // namespace okno::gtk
