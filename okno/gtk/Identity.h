#pragma once

#include <gtk/gtk.h>

#include <string>

namespace okno::gtk {

// How the desktop knows the program: an application id in reverse DNS, after
// which its desktop entry, icon and metainfo are named, and its name as the
// user reads it, which is also the program's name in the library
// (SetProgramName). Set before the platform's Initialize; without it the
// windows belong to no application (the tests' case).
void SetIdentity(const std::string& applicationId, const std::string& nameUtf8);
// The name SetIdentity was given; empty before.
const std::string& IdentityName();
// Opens the default display, or says in Polish that there is none and ends
// the process with exit code 1.
void OpenDisplay();
// Once GTK is up: the icons installed beside the executable found, and the
// application registered on the session bus (but not run: our own loop runs)
// with the windows' icon; on X11 that waits for the first window's first
// frame (JoinApplication).
void StartApplication(const std::string& exeName);
// A new top-level window becomes one of the application's, with its id and
// icon: on X11 the id as it is realized, the rest after its first frame.
void JoinApplication(GtkWindow* window);
// The program's icon on a window of its own, such as an error box, which
// may come before the first window's frame.
void ShowApplicationIcon(GtkWindow* window);

}  // namespace okno::gtk
