/*
 * Joins the core's controls and services to GTK: the constructor registers a peer factory for each
 * control type, and the toolkit itself is brought up once, by whichever comes first of a form, a
 * query for the pixels per inch or an error box. Text measuring does not start it and fails until
 * then. Run and Quit work together through loop_ and terminated_.
 */
#include "okno/gtk/GtkPlatform.h"

#include <unistd.h>

#include <clocale>
#include <vector>

#include "okno/core/Application.h"
#include "okno/core/Cp1250.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/StdCtrls.h"
#include "okno/gtk/ButtonPeer.h"
#include "okno/gtk/EditPeer.h"
#include "okno/gtk/ErrorBox.h"
#include "okno/gtk/Fonts.h"
#include "okno/gtk/FormPeer.h"
#include "okno/gtk/GtkBitmap.h"
#include "okno/gtk/Identity.h"
#include "okno/gtk/ImagePeer.h"
#include "okno/gtk/LabelPeer.h"
#include "okno/gtk/Palette.h"
#include "okno/gtk/TextScale.h"

namespace okno::gtk {

namespace {
// The theme's minimum sizes and padding would make an entry and a button at
// least 34 pixels high; the design's sizes stand instead.
constexpr const char* kStyle =
    "entry.okno-edit { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "button.okno-button { min-height: 0; min-width: 0; padding: 0 2px; }\n";

// A control's widget goes into its form's layout, whatever lies between.
template <class Peer, class Control>
TPlatform::TPeerFactory ChildFactory() {
  // No peer is made without a parent peer that leads to a form. The casts hold only while each
  // RegisterPeer call names the same control type as its factory.
  return [](TControl& control, TControlPeer* parent) -> std::unique_ptr<TControlPeer> {
    auto* container = static_cast<TGtkPeer*>(parent);
    TFormPeer* form = container ? container->LayoutForm() : nullptr;
    if (!form) return nullptr;
    return std::make_unique<Peer>(static_cast<Control&>(control), form);
  };
}
}  // namespace

TGtkPlatform::TGtkPlatform() {
  RegisterPeer<TForm>([this](TControl& control, TControlPeer*) -> std::unique_ptr<TControlPeer> {
    Initialize();
    return std::make_unique<TFormPeer>(static_cast<TForm&>(control));
  });
  RegisterPeer<TLabel>(ChildFactory<TLabelPeer, TLabel>());
  RegisterPeer<TEdit>(ChildFactory<TEditPeer, TEdit>());
  RegisterPeer<TButton>(ChildFactory<TButtonPeer, TButton>());
  RegisterPeer<TImage>(ChildFactory<TImagePeer, TImage>());
}

void TGtkPlatform::Initialize() {
  if (initialized_) return;
  OpenDisplay();  // also takes the user's locale, LC_NUMERIC included

  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, kStyle, -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(style),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(style);

  // The label is never put in a window, so its floating reference is sunk into one of our own;
  // Fonts.cpp keeps only the bare pointer.
  measuringLabel_ = GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr)));
  SetMeasuringWidget(measuringLabel_);
  FillPaletteFromTheme(measuringLabel_);
  StartApplication(ExeName());
  initialized_ = true;
}

// Follows the process's current locale: a comma comes back as ','. A point that code page 1250
// lacks turns into '?' and, like an empty or longer one, gives '.'.
char TGtkPlatform::DecimalSeparator() {
  const char* point = std::localeconv()->decimal_point;
  const std::string separator = point ? Utf8ToCp1250(point) : "";
  return separator.size() == 1 && separator[0] != '?' ? separator[0] : '.';
}

int TGtkPlatform::PixelsPerInch() {
  Initialize();  // the setting is there once GTK is
  return TextDpi();
}

bool TGtkPlatform::MeasureText(const TFont& font, const std::string& text, int& width,
                               int& height) {
  return MeasureLabelText(font, text, width, height);
}

std::unique_ptr<TGraphic> TGtkPlatform::NewBitmap() {
  return std::make_unique<TGtkBitmap>();
}

void TGtkPlatform::Run() {
  if (terminated_) return;
  loop_ = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop_);
  g_main_loop_unref(loop_);
  loop_ = nullptr;
}

// May come before Run, which then returns at once. It stops only loop_: an error box open at the
// time keeps its own loop until it is closed, and Run returns after that.
void TGtkPlatform::Quit() {
  terminated_ = true;
  if (loop_ && g_main_loop_is_running(loop_)) g_main_loop_quit(loop_);
}

void TGtkPlatform::ShowErrorBox(const std::string& title, const std::string& text,
                                std::function<void()> closed) {
  Initialize();
  // Over the form the user is working in, if one is up.
  GtkWindow* owner = nullptr;
  if (TForm* form = Application->MainForm()) {
    if (auto* peer = static_cast<TGtkPeer*>(form->Peer())) {
      if (gtk_widget_get_visible(peer->Widget())) owner = GTK_WINDOW(peer->Widget());
    }
  }
  // Blocks until the box is closed, so closed runs before this method returns; it must hold a
  // function, as calling an empty one throws.
  RunErrorBox(owner, Cp1250ToUtf8(title), Cp1250ToUtf8(text));
  closed();
}

std::string TGtkPlatform::ExeName() {
  std::vector<char> name(4096);
  const ssize_t length = readlink("/proc/self/exe", name.data(), name.size() - 1);
  // readlink adds no terminating zero, so its returned length sets the string's end; a failure
  // gives an empty name.
  return length > 0 ? std::string(name.data(), static_cast<size_t>(length)) : "";
}

// Take differences in uint32_t, which stay right across the wrap: from 4294967290 to 5 is 11.
uint32_t TGtkPlatform::TickCount() {
  // Milliseconds of the monotonic clock, wrapping in 32 bits as a tick count does.
  return static_cast<uint32_t>(g_get_monotonic_time() / 1000);
}

std::time_t TGtkPlatform::Time() {
  return std::time(nullptr);
}

// Throws std::bad_cast when the application runs on another platform class.
TGtkPlatform& GtkPlatform() {
  return dynamic_cast<TGtkPlatform&>(Application->Platform());
}

}  // namespace okno::gtk
