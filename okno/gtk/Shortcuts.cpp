/*
 * Gives a window a shortcut controller whose two triggers, Ctrl with Q or W, both run Close, which
 * asks GTK to close the window and reports the key as handled.
 */
#include "okno/gtk/Shortcuts.h"

#include <initializer_list>

namespace okno::gtk {

namespace {
gboolean Close(GtkWidget* window, GVariant*, gpointer) {
  gtk_window_close(GTK_WINDOW(window));
  return TRUE;
}
}  // namespace

void AddCloseShortcuts(GtkWindow* window) {
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  // Before the focused field sees them, so that they close from anywhere.
  gtk_event_controller_set_propagation_phase(shortcuts, GTK_PHASE_CAPTURE);
  for (guint key : {GDK_KEY_q, GDK_KEY_w}) {
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        gtk_shortcut_new(gtk_keyval_trigger_new(key, GDK_CONTROL_MASK),
                         gtk_callback_action_new(Close, nullptr, nullptr)));
  }
  // The window takes ownership of the controller, so nothing is released here.
  gtk_widget_add_controller(GTK_WIDGET(window), shortcuts);
}

}  // namespace okno::gtk
