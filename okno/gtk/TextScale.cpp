#include "okno/gtk/TextScale.h"

#include "okno/core/Peer.h"
#include "okno/gtk/FormPeer.h"

namespace okno::gtk {

namespace {
void OnTextDpi(GObject*, GParamSpec*, gpointer window) {
  // The peer is gone once the form is: its window may outlive it a moment.
  if (auto* peer = dynamic_cast<TFormPeer*>(TGtkPeer::FromWidget(GTK_WIDGET(window)))) {
    ReportDpi(peer->Form(), TextDpi());
  }
}
}  // namespace

int TextDpi() {
  int dpi = -1;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  }
  // In 1024ths of a dot per inch; -1 for none.
  return dpi > 0 ? (dpi + 512) / 1024 : 96;
}

void FollowTextSize(GtkWindow* window) {
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_signal_connect_object(settings, "notify::gtk-xft-dpi", G_CALLBACK(OnTextDpi), window,
                            G_CONNECT_DEFAULT);
  }
}

}  // namespace okno::gtk
