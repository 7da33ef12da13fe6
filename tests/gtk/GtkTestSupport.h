#pragma once

#include <gtk/gtk.h>

#include <string>

// Drives real GTK windows the way a user would: real key and mouse events
// through the window system (xdotool on X11; wtype and sway's own commands
// on Wayland), then the GLib main loop run until every event has been handled.
void PumpUntilIdle();
// Runs xdotool with args, then pumps; fails the test when xdotool fails.
void Xdotool(const std::string& args);
// The display is a Wayland compositor's (see scripts/run/wayland-run.sh).
bool OnWayland();
// Types text into the focused window, then pumps.
void TypeText(const std::string& text);
// Presses and releases a key named as both xdotool and wtype name it
// (Return, KP_Enter, Tab, space, q), with modifiers held if given ("shift",
// "ctrl+shift"); then pumps.
void PressKey(const std::string& key, const char* modifiers = nullptr);
// Presses a key `presses` times before one release, as auto-repeat does.
void RepeatKey(const std::string& key, int presses);
// Half a press of such a key: pressed and left down, or released; then pumps.
// Pressed again while down, the keyboard repeats it. X11 only: wtype lets go
// of the keys it holds as it exits.
void HoldKey(const std::string& key);
void ReleaseKey(const std::string& key);
// The X window of a top-level window; 0 before it is realised.
unsigned long XidOf(GtkWindow* window);
// Gives window the keyboard focus (on X11 there is no window manager to do it).
void FocusWindow(GtkWindow* window);
// Resizes the X window as dragging its border would; sizes in logical pixels.
void ResizeWindow(GtkWindow* window, int width, int height);
// A left click in the middle of widget.
void ClickWidget(GtkWidget* widget);
// The part of widget that shows, in target's coordinates.
graphene_rect_t Bounds(GtkWidget* widget, GtkWidget* target);
// The widget that has the keyboard focus in window, or its owner for the
// inner text of an entry.
GtkWidget* FocusedWidget(GtkWindow* window);
// A widget's text in the program's code page: a label's, an entry's, or the
// label inside a button.
std::string WidgetText(GtkWidget* widget);
// The first widget of type inside root, depth first.
GtkWidget* FindDescendant(GtkWidget* root, GType type);
// A top-level window of this process titled titleUtf8 (null if none).
GtkWindow* FindWindowTitled(const std::string& titleUtf8);
