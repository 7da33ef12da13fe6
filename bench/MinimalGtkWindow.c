// The least GTK 4 program to compare start-up with: a window with an entry
// and a button, nothing else. The entry carries a question as its accessible
// label, as the drill's does.
#include <gtk/gtk.h>

static void Quit(GtkWidget* window, gpointer loop) {
  (void)window;
  g_main_loop_quit(loop);
}

int main(void) {
  gtk_init();
  GMainLoop* loop = g_main_loop_new(NULL, FALSE);
  GtkWidget* window = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), "Minimal");
  gtk_window_set_default_size(GTK_WINDOW(window), 230, 170);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 8);
  GtkWidget* entry = gtk_entry_new();
  gtk_accessible_update_property(GTK_ACCESSIBLE(entry), GTK_ACCESSIBLE_PROPERTY_LABEL, "6 razy 7",
                                 -1);
  gtk_box_append(GTK_BOX(box), entry);
  gtk_box_append(GTK_BOX(box), gtk_button_new_with_label("OK"));
  gtk_window_set_child(GTK_WINDOW(window), box);
  g_signal_connect(window, "destroy", G_CALLBACK(Quit), loop);
  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
