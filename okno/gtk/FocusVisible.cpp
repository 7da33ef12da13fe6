/*
 * Remembers which widget has the focus when a key goes down and, if another has it at the release,
 * makes the window show its focus. The note is kept on the key controller between the two signals.
 */
#include "okno/gtk/FocusVisible.h"

namespace okno::gtk {

namespace {
constexpr const char* kFocusAtPress = "okno-focus-at-key-press";

// With no focus the window itself is stored, since null would read as no press. FALSE lets the key
// travel on.
gboolean OnPressed(GtkEventControllerKey* keys, guint, guint, GdkModifierType, gpointer window) {
  // Only compared, never used: the widget may be gone by the release.
  g_object_set_data(G_OBJECT(keys), kFocusAtPress,
                    gtk_root_get_focus(GTK_ROOT(window)) ?: GTK_WIDGET(window));
  return FALSE;
}

void OnReleased(GtkEventControllerKey* keys, guint, guint, GdkModifierType, gpointer window) {
  gpointer before = g_object_get_data(G_OBJECT(keys), kFocusAtPress);
  // The press went elsewhere, so there is nothing to compare.
  if (!before) return;
  g_object_set_data(G_OBJECT(keys), kFocusAtPress, nullptr);
  GtkWidget* now = gtk_root_get_focus(GTK_ROOT(window));
  if (before != (now ? now : GTK_WIDGET(window))) {
    gtk_window_set_focus_visible(GTK_WINDOW(window), TRUE);
  }
}
}  // namespace

void ShowFocusMovedByKeys(GtkWindow* window) {
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(OnPressed), window);
  g_signal_connect(keys, "key-released", G_CALLBACK(OnReleased), window);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

}  // namespace okno::gtk
