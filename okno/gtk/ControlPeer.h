#pragma once

#include <gtk/gtk.h>

#include <string>

#include "okno/core/Controls.h"

namespace okno::gtk {

class TFormPeer;

// The widget of one control: it follows the control's changes. The peer is
// found from its widget (or any widget inside it) through the widget's data.
class TGtkPeer : public TPeerOf<TFormPeer> {
 public:
  ~TGtkPeer() override;
  TGtkPeer(const TGtkPeer&) = delete;
  TGtkPeer& operator=(const TGtkPeer&) = delete;

  GtkWidget* Widget() const { return widget_; }
  // The form whose layout takes the widgets of controls inside this one.
  virtual TFormPeer* LayoutForm() { return FormPeer(); }

  void Changed(TChange what) override;
  std::string Text() const override { return Control().StoredText(); }
  void SetFocus() override;
  // The keyboard focus is on the widget or inside it.
  bool HasFocus() const;

  // The peer of widget or of the nearest widget around it that has one.
  static TGtkPeer* FromWidget(GtkWidget* widget);

 protected:
  // Takes a reference on widget and marks it as this peer's.
  TGtkPeer(TControl& control, GtkWidget* widget, TFormPeer* form);
  // Puts the widget into the form's layout with the control's whole state;
  // the derived constructor calls it once its own part is ready.
  void Attach();
  virtual void ShowText() {}
  virtual void ApplyFont() {}
  // The accessible role of the control's kind, for a widget's construction.
  static GtkAccessibleRole RoleOf(const TControl& control);

 private:
  // At the control's place in the form's layout: nested controls sit inside
  // their parents' rectangles.
  void Place();
  void ApplyAccessibleTexts();

  GtkWidget* widget_;
  bool nameSet_ = false, descriptionSet_ = false;
};

// The widget that realises control, or null when it has none.
GtkWidget* WidgetOf(const TControl& control);

}  // namespace okno::gtk
