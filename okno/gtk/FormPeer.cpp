#include "okno/gtk/FormPeer.h"

#include <gdk/wayland/gdkwayland.h>

#include <string>

#include "okno/core/Application.h"
#include "okno/gtk/Callback.h"
#include "okno/gtk/Cp1250.h"
#include "okno/gtk/FocusVisible.h"
#include "okno/gtk/GtkPlatform.h"
#include "okno/gtk/HeaderBar.h"
#include "okno/gtk/Identity.h"
#include "okno/gtk/Keyboard.h"
#include "okno/gtk/Shortcuts.h"
#include "okno/gtk/TextScale.h"

namespace okno::gtk {

namespace {
bool Sizeable(const TForm& form) {
  return form.BorderStyle() == TFormBorderStyle::bsSizeable ||
         form.BorderStyle() == TFormBorderStyle::bsSizeToolWin;
}
}  // namespace

TFormPeer::TFormPeer(TForm& form, TGtkPlatform& platform)
    : TGtkPeer(form, gtk_window_new(), nullptr), form_(form), platform_(platform) {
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
  if (takingBounds_) return;
  int frameWidth = 0, frameHeight = 0;
  FrameExtent(frameWidth, frameHeight);
  gtk_window_set_default_size(Window(), form_.DesignClientWidth() + frameWidth,
                              form_.DesignClientHeight() + frameHeight);
}

void TFormPeer::TakeBoundsFromWindow() {
  if (takingBounds_ || !gtk_widget_get_realized(Widget())) return;
  int width = 0, height = 0, frameWidth = 0, frameHeight = 0;
  gtk_window_get_default_size(Window(), &width, &height);
  if (width <= 0 || height <= 0) return;
  FrameExtent(frameWidth, frameHeight);
  takingBounds_ = true;
  const TFrameSize design = form_.DesignFrame();
  form_.SetBounds(form_.Left(), form_.Top(), width - frameWidth + design.width,
                  height - frameHeight + design.height);
  takingBounds_ = false;
}

void TFormPeer::ShowText() {
  gtk_window_set_title(Window(), Cp1250ToUtf8(form_.StoredText()).c_str());
}

void TFormPeer::FocusActiveControl() {
  TWinControl* control = form_.ActiveControl();
  if (!control || !control->Peer() || !control->CanFocus()) {
    control = form_.FindNextControl(control, true);
  }
  if (control && control->Peer()) {
    control->Peer()->SetFocus();
  } else {
    gtk_window_set_focus(Window(), nullptr);
  }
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
    FocusActiveControl();
  } else {
    gtk_widget_set_visible(Widget(), FALSE);
  }
}

bool TFormPeer::KeyPressed(guint keyval, guint keycode, GdkModifierType state) {
  const bool repeated = !keysDown_.insert(keycode).second;
  const TShiftState shift = ShiftState(state);
  if (IsTab(keyval)) {
    if (!(shift & (ssCtrl | ssAlt))) form_.SelectNext(!(shift & ssShift));
    return true;
  }
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(Window()));
  TGtkPeer* peer = focus ? FromWidget(focus) : nullptr;
  if (!peer || peer == this) return false;
  if (auto* edit = dynamic_cast<TEdit*>(&peer->Control())) {
    uint16_t key = VirtualKey(keyval);
    if (key == 0) return false;
    edit->KeyDown(key, shift);
    // Enter belongs to OnKeyDown; the field itself has no use for it.
    return key == 0 || IsEnter(keyval);
  }
  if (auto* button = dynamic_cast<TButton*>(&peer->Control())) {
    if (IsEnter(keyval)) {
      if (!repeated && shift == 0) button->Click();
      return true;
    }
    if (IsSpace(keyval)) {
      if (!repeated) spacePressedOn_ = button;
      return true;
    }
  }
  return false;
}

void TFormPeer::KeyReleased(guint keyval, guint keycode) {
  keysDown_.erase(keycode);
  if (!IsSpace(keyval) || !spacePressedOn_) return;
  // A button is pushed by Space going down and clicked when it comes up on it.
  TButton* button = spacePressedOn_;
  spacePressedOn_ = nullptr;
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(Window()));
  TGtkPeer* peer = focus ? FromWidget(focus) : nullptr;
  if (peer && &peer->Control() == button) button->Click();
}

gboolean TFormPeer::OnKeyPressed(GtkEventControllerKey*, guint keyval, guint keycode,
                                 GdkModifierType state, gpointer self) {
  bool handled = true;
  Guarded([&] { handled = static_cast<TFormPeer*>(self)->KeyPressed(keyval, keycode, state); });
  return handled;
}

void TFormPeer::OnKeyReleased(GtkEventControllerKey*, guint keyval, guint keycode, GdkModifierType,
                              gpointer self) {
  Guarded([&] { static_cast<TFormPeer*>(self)->KeyReleased(keyval, keycode); });
}

gboolean TFormPeer::OnCloseRequest(GtkWindow*, gpointer self) {
  Guarded([&] {
    auto* peer = static_cast<TFormPeer*>(self);
    // The form object lives on until the application goes; only its window is hidden.
    peer->form_.Hide();
    if (Application->MainForm() == &peer->form_) peer->platform_.Terminate();
  });
  return TRUE;
}

void TFormPeer::OnFocusWidget(GObject*, GParamSpec*, gpointer self) {
  Guarded([&] {
    auto* peer = static_cast<TFormPeer*>(self);
    GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(peer->Window()));
    TGtkPeer* focused = focus ? FromWidget(focus) : nullptr;
    auto* control = focused ? dynamic_cast<TWinControl*>(&focused->Control()) : nullptr;
    if (control && control != &peer->form_) peer->form_.FocusChanged(control);
  });
}

void TFormPeer::OnDefaultSize(GObject*, GParamSpec*, gpointer self) {
  // The user resized the window: the form's Width and Height follow it.
  Guarded([&] { static_cast<TFormPeer*>(self)->TakeBoundsFromWindow(); });
}

void TFormPeer::OnActive(GObject*, GParamSpec*, gpointer self) {
  // Keys released while another window had the keyboard never reach us.
  auto* peer = static_cast<TFormPeer*>(self);
  if (!gtk_window_is_active(peer->Window())) {
    peer->keysDown_.clear();
    peer->spacePressedOn_ = nullptr;
  }
}

}  // namespace okno::gtk
