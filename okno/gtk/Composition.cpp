#include "okno/gtk/Composition.h"

namespace okno::gtk {

namespace {
constexpr const char* kOwnKeys = "okno-own-keys";

// The field's own key handler, which lets its input method see each key
// (while the field is editable: it holds the method only then). Looked up
// once: watching a widget's controllers slows GTK down while it lasts.
GtkEventControllerKey* OwnKeys(GtkWidget* text) {
  GListModel* controllers = gtk_widget_observe_controllers(text);
  GtkEventControllerKey* keys = nullptr;
  const guint count = g_list_model_get_n_items(controllers);
  for (guint i = 0; i < count && !keys; ++i) {
    auto* controller = static_cast<GObject*>(g_list_model_get_item(controllers, i));
    if (GTK_IS_EVENT_CONTROLLER_KEY(controller)) keys = GTK_EVENT_CONTROLLER_KEY(controller);
    g_object_unref(controller);
  }
  g_object_unref(controllers);
  return keys;
}

// Asked of the input method as the key comes, rather than followed through
// "preedit-changed", which an input method need not emit for every change.
bool Composing(GtkWidget* text) {
  auto* keys = static_cast<GtkEventControllerKey*>(g_object_get_data(G_OBJECT(text), kOwnKeys));
  GtkIMContext* method = keys ? gtk_event_controller_key_get_im_context(keys) : nullptr;
  if (!method) return false;
  char* preedit = nullptr;
  gtk_im_context_get_preedit_string(method, &preedit, nullptr, nullptr);
  const bool composing = preedit && *preedit;
  g_free(preedit);
  return composing;
}

gboolean OnPressed(GtkEventControllerKey* keys, guint, guint, GdkModifierType, gpointer text) {
  if (!gtk_widget_has_focus(GTK_WIDGET(text)) || !Composing(GTK_WIDGET(text))) return FALSE;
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
  g_object_set_data(G_OBJECT(text), kOwnKeys, OwnKeys(text));
  GtkEventController* keys = gtk_event_controller_key_new();
  // Added after the form's own, so it sees the key before the form does.
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect_object(keys, "key-pressed", G_CALLBACK(OnPressed), text, G_CONNECT_DEFAULT);
  gtk_widget_add_controller(GTK_WIDGET(window), keys);
}

}  // namespace okno::gtk
