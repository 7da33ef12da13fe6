#include "okno/gtk/ControlPeer.h"

#include "okno/core/Cp1250.h"
#include "okno/core/Forms.h"
#include "okno/gtk/FormPeer.h"

namespace okno::gtk {

namespace {
constexpr const char* kPeerKey = "okno-peer";
}  // namespace

TGtkPeer::TGtkPeer(TControl& control, GtkWidget* widget, TFormPeer* form)
    : control_(control), widget_(GTK_WIDGET(g_object_ref_sink(widget))), form_(form) {
  g_object_set_data(G_OBJECT(widget_), kPeerKey, this);
}

TGtkPeer::~TGtkPeer() {
  g_object_set_data(G_OBJECT(widget_), kPeerKey, nullptr);
  if (form_ && gtk_widget_get_parent(widget_) == GTK_WIDGET(form_->Fixed())) {
    gtk_fixed_remove(form_->Fixed(), widget_);
  }
  g_object_unref(widget_);
}

void TGtkPeer::Attach() {
  if (form_) {
    gtk_fixed_put(form_->Fixed(), widget_, control_.Left(), control_.Top());
    Place();
  }
  ShowText();
  ApplyFont();
  gtk_widget_set_sensitive(widget_, control_.Enabled());
  gtk_widget_set_visible(widget_, control_.Visible());
  ApplyAccessibleTexts();
}

TGtkPeer* TGtkPeer::FromWidget(GtkWidget* widget) {
  for (; widget; widget = gtk_widget_get_parent(widget)) {
    if (auto* peer = static_cast<TGtkPeer*>(g_object_get_data(G_OBJECT(widget), kPeerKey))) {
      return peer;
    }
  }
  return nullptr;
}

void TGtkPeer::Place() {
  gtk_fixed_move(form_->Fixed(), widget_, control_.Left(), control_.Top());
  gtk_widget_set_size_request(widget_, control_.Width(), control_.Height());
}

void TGtkPeer::ApplyAccessibleTexts() {
  // An empty text leaves the widget's own reading (a label's text, say); it is
  // reset only where ours replaced it.
  GtkAccessible* accessible = GTK_ACCESSIBLE(widget_);
  const std::string& name = control_.AccessibleName();
  if (!name.empty()) {
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   Cp1250ToUtf8(name).c_str(), -1);
  } else if (nameSet_) {
    gtk_accessible_reset_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL);
    ShowText();
  }
  nameSet_ = !name.empty();
  const std::string& description = control_.AccessibleDescription();
  if (!description.empty()) {
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   Cp1250ToUtf8(description).c_str(), -1);
  } else if (descriptionSet_) {
    gtk_accessible_reset_property(accessible, GTK_ACCESSIBLE_PROPERTY_DESCRIPTION);
  }
  descriptionSet_ = !description.empty();
}

bool TGtkPeer::HasFocus() const {
  GtkRoot* root = gtk_widget_get_root(widget_);
  GtkWidget* focus = root ? gtk_root_get_focus(root) : nullptr;
  return focus && (focus == widget_ || gtk_widget_is_ancestor(focus, widget_));
}

void TGtkPeer::SetFocus() {
  gtk_widget_grab_focus(widget_);
}

void TGtkPeer::Changed(TChange what) {
  switch (what) {
    case TChange::Bounds:
      if (form_) Place();
      break;
    case TChange::Text:
      ShowText();
      break;
    case TChange::Visible: {
      // A hidden control that had the focus hands it on to the next one.
      const bool hadFocus = HasFocus();
      gtk_widget_set_visible(widget_, control_.Visible());
      if (hadFocus && !control_.Visible() && form_) form_->FocusActiveControl();
      break;
    }
    case TChange::Enabled: {
      const bool hadFocus = HasFocus();
      gtk_widget_set_sensitive(widget_, control_.Enabled());
      if (hadFocus && !control_.Enabled() && form_) form_->FocusActiveControl();
      break;
    }
    case TChange::Font:
      ApplyFont();
      break;
    case TChange::Color:
    case TChange::Picture:
      gtk_widget_queue_draw(widget_);
      break;
    case TChange::TabOrder:
      break;  // Tab is the form's business
    case TChange::AccessibleName:
    case TChange::AccessibleDescription:
      ApplyAccessibleTexts();
      break;
  }
}

GtkWidget* WidgetOf(const TControl& control) {
  auto* peer = dynamic_cast<TGtkPeer*>(control.Peer());
  return peer ? peer->Widget() : nullptr;
}

}  // namespace okno::gtk
