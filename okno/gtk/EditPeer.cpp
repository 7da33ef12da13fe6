#include "okno/gtk/EditPeer.h"

#include "okno/core/Cp1250.h"
#include "okno/gtk/Composition.h"
#include "okno/gtk/Fonts.h"
#include "okno/gtk/FormPeer.h"

namespace okno::gtk {

TEditPeer::TEditPeer(TEdit& edit, TFormPeer* form) : TGtkPeer(edit, gtk_entry_new(), form) {
  gtk_widget_add_css_class(Widget(), "okno-edit");
  // No width of its own: the design gives it.
  gtk_editable_set_width_chars(GTK_EDITABLE(Widget()), 0);
  gtk_editable_set_max_width_chars(GTK_EDITABLE(Widget()), 0);
  // A pasted text keeps its first line, as a single-line Windows edit does.
  g_object_set(Widget(), "truncate-multiline", TRUE, nullptr);
  Attach();
  if (form) KeepCompositionKeys(form->Window(), Widget());
}

std::string TEditPeer::Text() const {
  return Utf8ToCp1250(gtk_editable_get_text(GTK_EDITABLE(Widget())));
}

void TEditPeer::ShowText() {
  gtk_editable_set_text(GTK_EDITABLE(Widget()), Cp1250ToUtf8(Control().StoredText()).c_str());
}

void TEditPeer::ApplyFont() {
  PangoAttrList* attributes = FontAttributes(Control().Font());
  gtk_entry_set_attributes(GTK_ENTRY(Widget()), attributes);
  pango_attr_list_unref(attributes);
}

}  // namespace okno::gtk
