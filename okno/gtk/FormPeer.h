#pragma once

#include <gtk/gtk.h>

#include <set>

#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"
#include "okno/gtk/ControlPeer.h"

namespace okno::gtk {

class TGtkPlatform;

// A form's top-level window: a header bar, and below it the client area, a
// fixed layout inside a scrolled window that shows scroll bars only when the
// window is smaller than the controls. It takes the keys that are the form's
// business (Tab, and Enter and Space on a button) before the widgets do.
class TFormPeer : public TGtkPeer {
 public:
  TFormPeer(TForm& form, TGtkPlatform& platform);
  ~TFormPeer() override;

  TForm& Form() const { return form_; }
  GtkWindow* Window() const { return GTK_WINDOW(Widget()); }
  GtkFixed* Fixed() const { return GTK_FIXED(fixed_); }
  GtkScrolledWindow* Scroller() const { return GTK_SCROLLED_WINDOW(scroller_); }
  GtkWidget* HeaderBar() const { return header_; }

  // Gives the focus to the active control, or to the first control Tab reaches.
  void FocusActiveControl();
  void Changed(TChange what) override;

 private:
  static gboolean OnKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode,
                               GdkModifierType state, gpointer self);
  static void OnKeyReleased(GtkEventControllerKey*, guint keyval, guint keycode,
                            GdkModifierType state, gpointer self);
  static gboolean OnCloseRequest(GtkWindow*, gpointer self);
  static void OnFocusWidget(GObject*, GParamSpec*, gpointer self);
  static void OnActive(GObject*, GParamSpec*, gpointer self);
  static void OnDefaultSize(GObject*, GParamSpec*, gpointer self);

  bool KeyPressed(guint keyval, guint keycode, GdkModifierType state);
  void KeyReleased(guint keyval, guint keycode);
  void ShowOrHide();
  // What the window adds around the client area: header bar and frame margin.
  void FrameExtent(int& width, int& height) const;
  void ApplySize();
  void TakeBoundsFromWindow();
  void ShowText() override;

  TForm& form_;
  TGtkPlatform& platform_;
  GtkWidget* header_;
  GtkWidget* scroller_;
  GtkWidget* fixed_;
  // GTK tells no auto-repeat: a key pressed again before its release repeats.
  std::set<guint> keysDown_;
  TButton* spacePressedOn_ = nullptr;
  bool takingBounds_ = false;
};

}  // namespace okno::gtk
