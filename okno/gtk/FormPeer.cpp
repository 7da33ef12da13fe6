#include "okno/gtk/FormPeer.h"

#include <gdk/wayland/gdkwayland.h>

#include <string>

#include "okno/core/Cp1250.h"
#include "okno/gtk/AccessibilityBus.h"
#include "okno/gtk/FocusVisible.h"
#include "okno/gtk/HeaderBar.h"
#include "okno/gtk/Identity.h"
#include "okno/gtk/Keyboard.h"
#include "okno/gtk/Palette.h"
#include "okno/gtk/Shortcuts.h"
#include "okno/gtk/TextScale.h"

namespace okno::gtk {

namespace {
bool Sizeable(const TForm& form) {
  return form.BorderStyle() == TFormBorderStyle::bsSizeable ||
         form.BorderStyle() == TFormBorderStyle::bsSizeToolWin;
}
}  // namespace

TFormPeer::TFormPeer(TForm& form) : TGtkPeer(form, gtk_window_new(), nullptr), form_(form) {
  GtkWindow* window = Window();
  header_ = NewHeaderBar(window, form);
  gtk_window_set_titlebar(window, header_);
  gtk_window_set_resizable(window, Sizeable(form));
  gtk_widget_add_css_class(Widget(), "okno-form");
  JoinApplication(window);
  FollowTextSize(window);

  fixed_ = gtk_fixed_new();
  GtkWidget* viewport = gtk_viewport_new(nullptr, nullptr);
  gtk_viewport_set_scroll_to_focus(GTK_VIEWPORT(viewport), TRUE);
  gtk_viewport_set_child(GTK_VIEWPORT(viewport), fixed_);
  scroller_ = gtk_scrolled_window_new();
  // Real scroll bars that take room, as on the design's system, not overlays.
  gtk_scrolled_window_set_overlay_scrolling(Scroller(), FALSE);
  const GtkPolicyType policy = form.AutoScroll() ? GTK_POLICY_AUTOMATIC : GTK_POLICY_EXTERNAL;
  gtk_scrolled_window_set_policy(Scroller(), policy, policy);
  gtk_scrolled_window_set_child(Scroller(), viewport);
  gtk_window_set_child(window, scroller_);
  PaintBackground(scroller_, form.Color());

  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  g_signal_connect(keys, "key-pressed", G_CALLBACK(OnKeyPressed), this);
  g_signal_connect(keys, "key-released", G_CALLBACK(OnKeyReleased), this);
  gtk_widget_add_controller(Widget(), keys);
  ShowFocusMovedByKeys(window);
  AddCloseShortcuts(window);
  g_signal_connect(window, "close-request", G_CALLBACK(OnCloseRequest), this);
  g_signal_connect(window, "notify::focus-widget", G_CALLBACK(OnFocusWidget), this);
  g_signal_connect(window, "notify::is-active", G_CALLBACK(OnActive), this);
  WhenOnAccessibilityBus(window, OnAccessibilityBus);
  g_signal_connect(window, "notify::default-width", G_CALLBACK(OnDefaultSize), this);
  g_signal_connect(window, "notify::default-height", G_CALLBACK(OnDefaultSize), this);

  ShowText();
  ApplySize();
}

TFormPeer::~TFormPeer() {
  g_signal_handlers_disconnect_by_data(Widget(), this);
  gtk_window_destroy(Window());
}

void TFormPeer::FrameExtent(int& width, int& height) const {
  // The default size counts the header bar in; on X11 also the margin the
  // window's own frame draws around it once it has a surface, which Wayland
  // leaves out. The client area is the rest.
  int header = 0;
  gtk_widget_measure(header_, GTK_ORIENTATION_VERTICAL, -1, nullptr, &header, nullptr, nullptr);
  double marginX = 0, marginY = 0;
  if (gtk_widget_get_realized(Widget()) &&
      !GDK_IS_WAYLAND_DISPLAY(gtk_widget_get_display(Widget()))) {
    gtk_native_get_surface_transform(GTK_NATIVE(Window()), &marginX, &marginY);
  }
  width = 2 * static_cast<int>(marginX);
  height = header + 2 * static_cast<int>(marginY);
}

void TFormPeer::ApplySize() {
  int frameWidth = 0, frameHeight = 0;
  FrameExtent(frameWidth, frameHeight);
  gtk_window_set_default_size(Window(), form_.DesignClientWidth() + frameWidth,
                              form_.DesignClientHeight() + frameHeight);
}

void TFormPeer::TakeBoundsFromWindow() {
  if (!gtk_widget_get_realized(Widget())) return;
  int width = 0, height = 0, frameWidth = 0, frameHeight = 0;
  gtk_window_get_default_size(Window(), &width, &height);
  if (width <= 0 || height <= 0) return;
  FrameExtent(frameWidth, frameHeight);
  ReportClientSize(form_, width - frameWidth, height - frameHeight);
}

void TFormPeer::ShowText() {
  gtk_window_set_title(Window(), Cp1250ToUtf8(form_.StoredText()).c_str());
}

void TFormPeer::SetFocus() {
  gtk_window_set_focus(Window(), nullptr);
}

void TFormPeer::Realised() {
  if (form_.Visible()) ShowOrHide();
}

void TFormPeer::Changed(TChange what) {
  switch (what) {
    case TChange::Bounds:
      ApplySize();  // the window manager places the window: Left and Top are its
      break;
    case TChange::Text:
      ShowText();
      break;
    case TChange::Visible:
      ShowOrHide();
      break;
    case TChange::Enabled:
      gtk_widget_set_sensitive(Widget(), form_.Enabled());
      break;
    case TChange::Color:
      PaintBackground(scroller_, form_.Color());
      break;
    default:
      break;
  }
}

void TFormPeer::ShowOrHide() {
  if (form_.Visible()) {
    if (!gtk_widget_get_realized(Widget())) {
      gtk_widget_realize(Widget());
      ApplySize();
    }
    gtk_window_present(Window());
  } else {
    gtk_widget_set_visible(Widget(), FALSE);
  }
}

TWinControl* TFormPeer::FocusedControl() const {
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(Window()));
  TGtkPeer* peer = focus ? FromWidget(focus) : nullptr;
  if (!peer || peer == this) return nullptr;
  return dynamic_cast<TWinControl*>(&peer->Control());
}

gboolean TFormPeer::OnKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode,
                                 GdkModifierType state, gpointer self) {
  auto* peer = static_cast<TFormPeer*>(self);
  uint16_t key = VirtualKey(keyval);
  return ReportKeyDown(peer->form_, peer->FocusedControl(), key, keycode, ShiftState(state));
}

void TFormPeer::OnKeyReleased(GtkEventControllerKey*, guint keyval, guint keycode,
                              GdkModifierType state, gpointer self) {
  auto* peer = static_cast<TFormPeer*>(self);
  ReportKeyUp(peer->form_, peer->FocusedControl(), VirtualKey(keyval), keycode, ShiftState(state));
}

gboolean TFormPeer::OnCloseRequest(GtkWindow*, gpointer self) {
  ReportCloseAsked(static_cast<TFormPeer*>(self)->form_);
  return TRUE;
}

void TFormPeer::OnFocusWidget(GObject*, GParamSpec*, gpointer self) {
  auto* peer = static_cast<TFormPeer*>(self);
  ReportFocus(peer->form_, peer->FocusedControl());
}

void TFormPeer::AnnounceFocus() {
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(Window()));
  if (!focus || !gtk_window_is_active(Window())) return;  // its activation will tell it
  // Away and back, which tells a reader the focus anew; the form, which saw
  // no move, is kept out of it.
  g_object_ref(focus);
  g_signal_handlers_block_by_func(Widget(), reinterpret_cast<gpointer>(OnFocusWidget), this);
  gtk_window_set_focus(Window(), nullptr);
  if (GTK_IS_TEXT(focus)) {
    gtk_text_grab_focus_without_selecting(GTK_TEXT(focus));
  } else {
    gtk_widget_grab_focus(focus);
  }
  g_signal_handlers_unblock_by_func(Widget(), reinterpret_cast<gpointer>(OnFocusWidget), this);
  g_object_unref(focus);
}

void TFormPeer::OnAccessibilityBus(GtkWindow* window) {
  // GTK tells the focus when the window becomes active, which may be before
  // the program is on the accessibility bus: a reader cannot look that up and
  // says nothing of the question until a key moves the focus.
  if (auto* peer = dynamic_cast<TFormPeer*>(FromWidget(GTK_WIDGET(window)))) {
    ReportOnAccessibilityBus(peer->form_);
  }
}

void TFormPeer::OnDefaultSize(GObject*, GParamSpec*, gpointer self) {
  // The user resized the window: the form's Width and Height follow it.
  static_cast<TFormPeer*>(self)->TakeBoundsFromWindow();
}

void TFormPeer::OnActive(GObject*, GParamSpec*, gpointer self) {
  auto* peer = static_cast<TFormPeer*>(self);
  if (gtk_window_is_active(peer->Window())) {
    ReportActivated(peer->form_);
  } else {
    ReportDeactivated(peer->form_);
  }
}

}  // namespace okno::gtk
