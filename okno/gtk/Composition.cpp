#include "okno/gtk/Composition.h"

namespace okno::gtk {

namespace {
constexpr const char* kComposing = "okno-composing";

void OnPreedit(GtkText* text, const char* preedit, gpointer) {
  g_object_set_data(G_OBJECT(text), kComposing, GINT_TO_POINTER(preedit && *preedit));
}

gboolean OnPressed(GtkEventControllerKey* keys, guint, guint, GdkModifierType, gpointer text) {
  if (!g_object_get_data(G_OBJECT(text), kComposing) || !gtk_widget_has_focus(GTK_WIDGET(text))) {
    return FALSE;
  }
  // To the field's own handling, where the input method sees it first.
  gtk_event_controller_key_forward(keys, GTK_WIDGET(text));
  return TRUE;
}

GtkWidget* InnerText(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
       child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_TEXT(child)) return child;
  }
  return nullptr;
}
}  // namespace

void KeepCompositionKeys(GtkWindow* window, GtkWidget* entry) {
  GtkWidget* text = InnerText(entry);
  if (!text) return;
  g_signal_connect(text, "preedit-changed", G_CALLBACK(OnPreedit), nullptr);
  GtkEventController* keys = gtk_event_controller_key_new();
  // Added after the form's own, so it sees the key before the form does.
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect_object(keys, "key-pressed", G_CALLBACK(OnPressed), text, G_CONNECT_DEFAULT);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

}  // namespace okno::gtk
