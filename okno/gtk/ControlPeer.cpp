/*
 * Ties a control to the GTK widget that shows it. The constructor takes hold of the widget and
 * marks it with the peer, which lets FromWidget find the way back from an inner widget. Attach
 * then places it on the form's GtkFixed and applies the control's state in full; it calls virtual
 * methods, so it belongs in the derived constructor. Later changes arrive one by one in Changed,
 * which repeats just the step concerned.
 */
#include "okno/gtk/ControlPeer.h"

#include "okno/core/Cp1250.h"
#include "okno/core/Forms.h"
#include "okno/gtk/FormPeer.h"

namespace okno::gtk {

namespace {
constexpr const char* kPeerKey = "okno-peer";
}  // namespace

// A new widget's reference is floating; sinking it makes it the peer's own, so the widget stays
// valid until the destructor lets go, even if its parent drops it first.
TGtkPeer::TGtkPeer(TControl& control, GtkWidget* widget, TFormPeer* form)
    : TPeerOf(control, form), widget_(GTK_WIDGET(g_object_ref_sink(widget))) {
  g_object_set_data(G_OBJECT(widget_), kPeerKey, this);
}

TGtkPeer::~TGtkPeer() {
  // Another holder of a reference may keep the widget alive longer, and FromWidget must not find a
  // deleted peer on it.
  g_object_set_data(G_OBJECT(widget_), kPeerKey, nullptr);
  if (FormPeer() && gtk_widget_get_parent(widget_) == GTK_WIDGET(FormPeer()->Fixed())) {
    gtk_fixed_remove(FormPeer()->Fixed(), widget_);
  }
  g_object_unref(widget_);
}

void TGtkPeer::Attach() {
  if (FormPeer()) {
    // Provisional position: Place overwrites it at once with FormPosition.
    gtk_fixed_put(FormPeer()->Fixed(), widget_, Control().Left(), Control().Top());
    Place();
  }
  ShowText();
  ApplyFont();
  gtk_widget_set_sensitive(widget_, Control().Enabled());
  gtk_widget_set_visible(widget_, Control().Visible());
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
  const TPoint position = Control().FormPosition();
  gtk_fixed_move(FormPeer()->Fixed(), widget_, position.X, position.Y);
  // A size request is a minimum, so GTK still draws the widget larger if its content or style
  // needs more.
  gtk_widget_set_size_request(widget_, Control().Width(), Control().Height());
}

GtkAccessibleRole TGtkPeer::RoleOf(const TControl& control) {
  switch (control.AccessibleRole()) {
    case TAccessibleRole::Label:
      return GTK_ACCESSIBLE_ROLE_LABEL;
    case TAccessibleRole::Entry:
      return GTK_ACCESSIBLE_ROLE_TEXT_BOX;
    case TAccessibleRole::Button:
      return GTK_ACCESSIBLE_ROLE_BUTTON;
    case TAccessibleRole::Graphic:
      return GTK_ACCESSIBLE_ROLE_IMG;
    case TAccessibleRole::Window:
      break;
  }
  return GTK_ACCESSIBLE_ROLE_WINDOW;
}

void TGtkPeer::ApplyAccessibleTexts() {
  // An empty name leaves the widget's own reading; it is reset only where
  // ours replaced it. GTK 4.8 names a button by its kind, not by the label
  // inside it: the name falls back to the caption where it names the control.
  GtkAccessible* accessible = GTK_ACCESSIBLE(widget_);
  const std::string name = Control().SpokenName();
  if (!name.empty()) {
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   Cp1250ToUtf8(name).c_str(), -1);
  } else if (nameSet_) {
    gtk_accessible_reset_property(accessible, GTK_ACCESSIBLE_PROPERTY_LABEL);
  }
  // Remembered for the next call: going from "OK" to empty resets the property once, and from
  // empty to empty leaves GTK's own name untouched.
  nameSet_ = !name.empty();
  const std::string& description = Control().AccessibleDescription();
  if (!description.empty()) {
    gtk_accessible_update_property(accessible, GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                   Cp1250ToUtf8(description).c_str(), -1);
  } else if (descriptionSet_) {
    gtk_accessible_reset_property(accessible, GTK_ACCESSIBLE_PROPERTY_DESCRIPTION);
  }
  descriptionSet_ = !description.empty();
}

// The focus may sit on a widget inside this one, as with the text inside an entry, so descendants
// count too. A widget outside a window has no root and gives false.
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
      // Place needs the form's GtkFixed, so without a form there is nothing to move.
      if (!FormPeer()) break;
      Place();
      // Nested controls move with their parent.
      if (auto* container = dynamic_cast<TWinControl*>(&Control())) container->ChildrenMoved();
      break;
    case TChange::Text:
      ShowText();
      if (Control().SpokenNameChangedBy(what)) ApplyAccessibleTexts();
      break;
    case TChange::Visible:
      gtk_widget_set_visible(widget_, Control().Visible());
      break;
    case TChange::Enabled:
      gtk_widget_set_sensitive(widget_, Control().Enabled());
      break;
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
    case TChange::Pressed:
      break;  // a button's own (ButtonPeer)
  }
}

// Null both for a control without a peer and for one whose peer is not a TGtkPeer.
GtkWidget* WidgetOf(const TControl& control) {
  auto* peer = dynamic_cast<TGtkPeer*>(control.Peer());
  return peer ? peer->Widget() : nullptr;
}

}  // namespace okno::gtk
