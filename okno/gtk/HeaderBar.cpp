/*
 * Builds a form's header bar and keeps its buttons in step with the desktop. The form's border
 * icons are stored on the bar itself, and ApplyLayout reads them back to filter the desktop's
 * layout, once at creation and again whenever the setting changes. The title label follows the
 * window's title through a property binding.
 */
#include "okno/gtk/HeaderBar.h"

#include <sstream>

namespace okno::gtk {

namespace {
constexpr const char* kIcons = "okno-border-icons";
// GTK's own layout where the desktop sets none.
constexpr const char* kDefaultLayout = "menu:minimize,maximize,close";
// A Windows caption's font size; in points, so it grows with the desktop's text size.
constexpr int kCaptionPoints = 9;

// Names not listed here are dropped from the layout, whatever the icons.
bool Allowed(const std::string& button, TBorderIcons icons) {
  if (!(icons & biSystemMenu)) return false;  // no buttons at all, as on Windows
  if (button == "minimize") return icons & biMinimize;
  if (button == "maximize") return icons & biMaximize;
  return button == "close" || button == "menu" || button == "icon";
}

void ApplyLayout(GtkWidget* header) {
  char* desktop = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-decoration-layout", &desktop, nullptr);
  // The set is stored in the pointer value itself, so there is nothing to allocate or free.
  const auto icons =
      static_cast<TBorderIcons>(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(header), kIcons)));
  const std::string layout = DecorationLayout(desktop ? desktop : kDefaultLayout, icons);
  // g_object_get returned a copy of the string, which is ours to free; layout no longer depends on
  // it.
  g_free(desktop);
  gtk_header_bar_set_decoration_layout(GTK_HEADER_BAR(header), layout.c_str());
}

void OnLayoutSetting(GObject*, GParamSpec*, gpointer header) {
  ApplyLayout(GTK_WIDGET(header));
}

void OnPressed(GtkGestureClick* gesture, int presses, double, double, gpointer) {
  // Claimed here, the double-click never reaches the bar's own handling.
  if (presses == 2) gtk_gesture_set_state(GTK_GESTURE(gesture), GTK_EVENT_SEQUENCE_CLAIMED);
}

GtkWidget* NewTitle(GtkWindow* window) {
  GtkWidget* title = gtk_label_new(nullptr);
  gtk_label_set_single_line_mode(GTK_LABEL(title), TRUE);
  gtk_label_set_ellipsize(GTK_LABEL(title), PANGO_ELLIPSIZE_END);
  gtk_label_set_xalign(GTK_LABEL(title), 0);
  gtk_widget_set_hexpand(title, TRUE);
  gtk_widget_add_css_class(title, "okno-title");
  // Pango sizes are in 1/1024 of a point, so 9 points become 9216.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_size_new(kCaptionPoints * PANGO_SCALE));
  gtk_label_set_attributes(GTK_LABEL(title), attributes);
  pango_attr_list_unref(attributes);
  // SYNC_CREATE copies the present title at once; later changes follow by notification.
  g_object_bind_property(window, "title", title, "label", G_BINDING_SYNC_CREATE);
  return title;
}
}  // namespace

// The part before the colon is the start side, the part after it the end side.
// "menu:minimize,maximize,close" without biMaximize but with the other two icons gives
// "menu:minimize,close"; without biSystemMenu only ":" is left.
std::string DecorationLayout(const std::string& desktopLayout, TBorderIcons icons) {
  std::string result;
  std::stringstream sides(desktopLayout);
  std::string side;
  for (int n = 0; n < 2; ++n) {
    // A layout without a colon has an empty second side: "close" becomes "close:".
    if (!std::getline(sides, side, ':')) side.clear();
    std::stringstream buttons(side);
    std::string button, kept;
    while (std::getline(buttons, button, ',')) {
      if (Allowed(button, icons)) kept += (kept.empty() ? "" : ",") + button;
    }
    result += (n ? ":" : "") + kept;
  }
  return result;
}

GtkWidget* NewHeaderBar(GtkWindow* window, const TForm& form) {
  GtkWidget* header = gtk_header_bar_new();
  // Must precede ApplyLayout, which reads the icons from the bar.
  g_object_set_data(G_OBJECT(header), kIcons, GINT_TO_POINTER(form.BorderIcons()));
  ApplyLayout(header);
  // The settings object outlives the bar; connecting with the bar as object drops the handler when
  // the bar is finalised.
  g_signal_connect_object(gtk_settings_get_default(), "notify::gtk-decoration-layout",
                          G_CALLBACK(OnLayoutSetting), header, G_CONNECT_DEFAULT);
  gtk_header_bar_set_title_widget(GTK_HEADER_BAR(header), NewTitle(window));
  if (!(form.BorderIcons() & biMaximize)) {
    GtkGesture* clicks = gtk_gesture_click_new();
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(clicks), GDK_BUTTON_PRIMARY);
    // The capture phase runs before the target and bubble phases, which lets OnPressed claim the
    // double-click first.
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(clicks), GTK_PHASE_CAPTURE);
    g_signal_connect(clicks, "pressed", G_CALLBACK(OnPressed), nullptr);
    // The bar takes ownership of the gesture, so it is not unreferenced here.
    gtk_widget_add_controller(header, GTK_EVENT_CONTROLLER(clicks));
  }
  return header;
}

}  // namespace okno::gtk
