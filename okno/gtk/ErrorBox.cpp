/*
 * Builds a small modal window and holds the caller in a nested main loop until that window is
 * destroyed. The OK button destroys it, and so does GTK's default answer to a close request, so
 * both paths meet in the destroy handler, which quits the loop. The program's other events are
 * still handled meanwhile.
 */
#include "okno/gtk/ErrorBox.h"

#include "okno/gtk/Identity.h"

namespace okno::gtk {

namespace {
void OnOk(GtkButton*, gpointer box) {
  gtk_window_destroy(GTK_WINDOW(box));
}
void OnDestroy(GtkWidget*, gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
}
}  // namespace

void RunErrorBox(GtkWindow* owner, const std::string& titleUtf8, const std::string& textUtf8) {
  GtkWidget* box = gtk_window_new();
  gtk_widget_add_css_class(box, "okno-error-box");
  gtk_window_set_title(GTK_WINDOW(box), titleUtf8.c_str());
  gtk_window_set_modal(GTK_WINDOW(box), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(box), FALSE);
  if (owner) gtk_window_set_transient_for(GTK_WINDOW(box), owner);
  ShowApplicationIcon(GTK_WINDOW(box));

  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
  for (GtkWidget* w : {column}) {
    gtk_widget_set_margin_start(w, 12);
    gtk_widget_set_margin_end(w, 12);
    gtk_widget_set_margin_top(w, 12);
    gtk_widget_set_margin_bottom(w, 12);
  }
  GtkWidget* icon = gtk_image_new_from_icon_name("dialog-error");
  gtk_image_set_icon_size(GTK_IMAGE(icon), GTK_ICON_SIZE_LARGE);
  // A plain label, not markup, so & and < in a message show as they are. No wrapping is set: lines
  // break only at the text's own newlines.
  GtkWidget* text = gtk_label_new(textUtf8.c_str());
  gtk_label_set_xalign(GTK_LABEL(text), 0);
  gtk_widget_set_hexpand(text, TRUE);
  gtk_box_append(GTK_BOX(row), icon);
  gtk_box_append(GTK_BOX(row), text);
  GtkWidget* ok = gtk_button_new_with_label("OK");
  gtk_widget_set_halign(ok, GTK_ALIGN_END);
  gtk_widget_set_size_request(ok, 75, -1);
  gtk_box_append(GTK_BOX(column), row);
  gtk_box_append(GTK_BOX(column), ok);
  gtk_window_set_child(GTK_WINDOW(box), column);
  gtk_window_set_default_widget(GTK_WINDOW(box), ok);

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect(ok, "clicked", G_CALLBACK(OnOk), box);
  g_signal_connect(box, "destroy", G_CALLBACK(OnDestroy), loop);
  gtk_window_present(GTK_WINDOW(box));
  gtk_widget_grab_focus(ok);
  g_main_loop_run(loop);
  // The destroy handler has run by now, so nothing uses the loop pointer any more; box is gone too
  // and must not be touched.
  g_main_loop_unref(loop);
}

}  // namespace okno::gtk
