/*
 * Shows a TLabel as a GtkLabel: the constructor sets the widget up for plain, unwrapped text from
 * the top-left corner, and ShowText and ApplyFont carry the control's stored text and font over to
 * it.
 */
#include "okno/gtk/LabelPeer.h"

#include "okno/core/Cp1250.h"
#include "okno/gtk/Fonts.h"
#include "okno/gtk/FormPeer.h"

namespace okno::gtk {

TLabelPeer::TLabelPeer(TLabel& label, TFormPeer* form)
    : TGtkPeer(label,
               GTK_WIDGET(g_object_new(
                   GTK_TYPE_LABEL, "accessible-role",
                   label.StatusLine() ? GTK_ACCESSIBLE_ROLE_STATUS : GTK_ACCESSIBLE_ROLE_LABEL,
                   nullptr)),
               form) {
  GtkLabel* widget = GTK_LABEL(Widget());
  gtk_label_set_use_underline(widget, FALSE);
  gtk_label_set_use_markup(widget, FALSE);
  gtk_label_set_wrap(widget, FALSE);
  gtk_label_set_xalign(widget, 0);
  gtk_label_set_yalign(widget, 0);
  gtk_widget_set_halign(Widget(), GTK_ALIGN_START);
  gtk_widget_set_valign(Widget(), GTK_ALIGN_START);
  Attach();
  // GTK 4.8 marks no widget inside the window showing; of a status bar not
  // showing, Orca's search keeps only one found through first children.
  if (label.StatusLine() && form) {
    // With no previous sibling given, the label becomes the first child of the form's fixed area.
    gtk_widget_insert_after(Widget(), GTK_WIDGET(form->Fixed()), nullptr);
  }
}

void TLabelPeer::ShowText() {
  // GTK takes UTF-8, so the stored Windows-1250 text is converted on the way.
  gtk_label_set_text(GTK_LABEL(Widget()), Cp1250ToUtf8(Control().StoredText()).c_str());
}

void TLabelPeer::ApplyFont() {
  PangoAttrList* attributes = FontAttributes(Control().Font());
  gtk_label_set_attributes(GTK_LABEL(Widget()), attributes);
  // The label holds a reference of its own by now, so ours is given up.
  pango_attr_list_unref(attributes);
}

}  // namespace okno::gtk
