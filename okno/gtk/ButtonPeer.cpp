/*
 * Shows a TButton as a GTK button holding its own label: clicks go out through ReportClick, while
 * text, font and pushed look come in from the control through the overrides TGtkPeer calls.
 */
#include "okno/gtk/ButtonPeer.h"

#include "okno/core/Cp1250.h"
#include "okno/gtk/Fonts.h"

namespace okno::gtk {

TButtonPeer::TButtonPeer(TButton& button, TFormPeer* form)
    : TGtkPeer(button, gtk_button_new(), form), button_(button), label_(gtk_label_new(nullptr)) {
  gtk_widget_add_css_class(Widget(), "okno-button");
  gtk_label_set_use_underline(GTK_LABEL(label_), FALSE);
  gtk_button_set_child(GTK_BUTTON(Widget()), label_);
  g_signal_connect(Widget(), "clicked", G_CALLBACK(OnClicked), this);
  // Comes last because Attach calls ShowText and ApplyFont, which need label_; from the base
  // constructor these overrides could not be reached.
  Attach();
}

void TButtonPeer::OnClicked(GtkButton*, gpointer self) {
  ReportClick(static_cast<TButtonPeer*>(self)->button_);
}

void TButtonPeer::Changed(TChange what) {
  if (what == TChange::Pressed) {
    if (button_.Pressed()) {
      // FALSE adds the flag to those already set, such as focus, instead of replacing them.
      gtk_widget_set_state_flags(Widget(), GTK_STATE_FLAG_ACTIVE, FALSE);
    } else {
      gtk_widget_unset_state_flags(Widget(), GTK_STATE_FLAG_ACTIVE);
    }
  }
  TGtkPeer::Changed(what);
}

void TButtonPeer::ShowText() {
  gtk_label_set_text(GTK_LABEL(label_), Cp1250ToUtf8(Control().StoredText()).c_str());
}

void TButtonPeer::ApplyFont() {
  PangoAttrList* attributes = FontAttributes(Control().Font());
  gtk_label_set_attributes(GTK_LABEL(label_), attributes);
  pango_attr_list_unref(attributes);
}

}  // namespace okno::gtk
