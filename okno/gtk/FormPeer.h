#pragma once

#include <gtk/gtk.h>

#include "okno/core/Forms.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

// A form's top-level window: a header bar, and below it the client area, a
// fixed layout inside a scrolled window that shows scroll bars only when the
// window is smaller than the controls. Every key goes to the form's key
// policy before the widgets see it.
class TFormPeer : public TGtkPeer {
 public:
  explicit TFormPeer(TForm& form);
  ~TFormPeer() override;

  TForm& Form() const { return form_; }
  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  GtkFixed* Fixed() const { return GTK_FIXED(fixed_); }
  GtkScrolledWindow* Scroller() const { return GTK_SCROLLED_WINDOW(scroller_); }
  GtkWidget* HeaderBar() const { return header_; }

  void Changed(TChange what) override;
  void SetFocus() override;
  void Realised() override;
  void AnnounceFocus() override;
  TFormPeer* LayoutForm() override { return this; }

 private:
  static gboolean OnKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode,
                               GdkModifierType state, gpointer self);
  static void OnKeyReleased(GtkEventControllerKey*, guint keyval, guint keycode,
                            GdkModifierType state, gpointer self);
  static gboolean OnCloseRequest(GtkWindow*, gpointer self);
  static void OnFocusWidget(GObject*, GParamSpec*, gpointer self);
  static void OnActive(GObject*, GParamSpec*, gpointer self);
  static void OnDefaultSize(GObject*, GParamSpec*, gpointer self);
  static void OnAccessibilityBus(GtkWindow* window);

  // The control whose widget has the keyboard focus; null for none or the form.
  TWinControl* FocusedControl() const;
  void ShowOrHide();
  // What the window adds around the client area: header bar and frame margin.
  void FrameExtent(int& width, int& height) const;
  void ApplySize();
  void TakeBoundsFromWindow();
  void ShowText() override;

  TForm& form_;
  GtkWidget* header_;
  GtkWidget* scroller_;
  GtkWidget* fixed_;
};

}  // namespace okno::gtk
