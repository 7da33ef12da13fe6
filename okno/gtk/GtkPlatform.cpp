#include "okno/gtk/GtkPlatform.h"

#include <unistd.h>

#include <clocale>
#include <vector>

#include "okno/core/Application.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/SysUtils.h"
#include "okno/gtk/ButtonPeer.h"
#include "okno/gtk/Cp1250.h"
#include "okno/gtk/EditPeer.h"
#include "okno/gtk/ErrorBox.h"
#include "okno/gtk/Fonts.h"
#include "okno/gtk/FormPeer.h"
#include "okno/gtk/GtkBitmap.h"
#include "okno/gtk/Identity.h"
#include "okno/gtk/ImagePeer.h"
#include "okno/gtk/LabelPeer.h"
#include "okno/gtk/TextScale.h"

namespace okno::gtk {

namespace {
// The theme's minimum sizes and padding would make an entry and a button at
// least 34 pixels high; the design's sizes stand instead.
constexpr const char* kStyle =
    "entry.okno-edit { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "button.okno-button { min-height: 0; min-width: 0; padding: 0 2px; }\n";

std::unique_ptr<TGtkPeer> CreatePeer(TControl& control, TFormPeer* form) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    return std::make_unique<TLabelPeer>(*label, form);
  }
  if (auto* edit = dynamic_cast<TEdit*>(&control)) return std::make_unique<TEditPeer>(*edit, form);
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    return std::make_unique<TButtonPeer>(*button, form);
  }
  if (auto* image = dynamic_cast<TImage*>(&control)) {
    return std::make_unique<TImagePeer>(*image, form);
  }
  return nullptr;  // a control without a widget keeps its state
}

void QuitLoop(GMainLoop* loop) {
  if (loop && g_main_loop_is_running(loop)) g_main_loop_quit(loop);
}
}  // namespace

void TGtkPlatform::Initialize() {
  if (initialized_) return;
  OpenDisplay();  // also takes the user's locale, LC_NUMERIC included
  const char* point = std::localeconv()->decimal_point;
  const std::string separator = point ? Utf8ToCp1250(point) : "";
  if (separator.size() == 1 && separator[0] != '?') FormatSettings.DecimalSeparator = separator[0];

  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, kStyle, -1);
  gtk_style_context_add_provider_for_display(gdk_display_get_default(), GTK_STYLE_PROVIDER(style),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(style);

  measuringLabel_ = GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr)));
  SetMeasuringWidget(measuringLabel_);
  TLabel::SetTextMeasure(&MeasureLabel);
  RegisterBitmapClass();
  StartApplication(ExeName());
  initialized_ = true;
}

void TGtkPlatform::AddFormResource(const std::string& name, std::string text) {
  resources_[name] = std::move(text);
}

std::string TGtkPlatform::FindFormResource(const std::string& name) {
  const auto found = resources_.find(name);
  if (found == resources_.end()) throw EResNotFound("Nie znaleziono zasobu " + name);
  return found->second;
}

void TGtkPlatform::Realise(TForm& form) {
  if (form.Peer()) return;
  ScaleToTextSize(form);
  auto peer = std::make_unique<TFormPeer>(form, *this);
  TFormPeer& formPeer = *peer;
  form.SetPeer(std::move(peer));
  // In creation order, so the widgets' order is the controls' order.
  for (TControl* control : form.Controls()) {
    if (std::unique_ptr<TGtkPeer> child = CreatePeer(*control, &formPeer)) {
      control->SetPeer(std::move(child));
    }
  }
  if (form.Visible()) formPeer.Changed(TChange::Visible);
}

void TGtkPlatform::Run(TApplication&) {
  if (terminated_) return;
  loop_ = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop_);
  g_main_loop_unref(loop_);
  loop_ = nullptr;
}

void TGtkPlatform::Terminate() {
  terminated_ = true;
  QuitLoop(loop_);
}

void TGtkPlatform::ProcessMessages() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

void TGtkPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
  if (!initialized_) Initialize();
  // Over the form the user is working in, if one is up.
  GtkWindow* owner = nullptr;
  if (TForm* form = Application->MainForm()) {
    if (auto* peer = dynamic_cast<TFormPeer*>(form->Peer())) {
      if (gtk_widget_get_visible(peer->Widget())) owner = peer->Window();
    }
  }
  RunErrorBox(owner, Cp1250ToUtf8(title), Cp1250ToUtf8(text));
}

std::string TGtkPlatform::ExeName() {
  std::vector<char> name(4096);
  const ssize_t length = readlink("/proc/self/exe", name.data(), name.size() - 1);
  return length > 0 ? std::string(name.data(), static_cast<size_t>(length)) : "";
}

uint32_t TGtkPlatform::TickCount() {
  // Milliseconds of the monotonic clock, wrapping in 32 bits as a tick count does.
  return static_cast<uint32_t>(g_get_monotonic_time() / 1000);
}

std::time_t TGtkPlatform::Time() {
  return std::time(nullptr);
}

TGtkPlatform& GtkPlatform() {
  return dynamic_cast<TGtkPlatform&>(Application->Platform());
}

}  // namespace okno::gtk
