#include "okno/win32/Win32Platform.h"

#include <commctrl.h>

#include "okno/core/ExtCtrls.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/SysUtils.h"
#include "okno/win32/AppWindow.h"
#include "okno/win32/Bitmap.h"
#include "okno/win32/ButtonPeer.h"
#include "okno/win32/EditPeer.h"
#include "okno/win32/FormPeer.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/ImagePeer.h"
#include "okno/win32/LabelPeer.h"

namespace okno::win32 {

namespace {
std::unique_ptr<TWindowPeer> CreatePeer(TControl& control, HWND parent, TFormPeer* form) {
  if (auto* label = dynamic_cast<TLabel*>(&control)) {
    return std::make_unique<TLabelPeer>(*label, parent, form);
  }
  if (auto* edit = dynamic_cast<TEdit*>(&control)) {
    return std::make_unique<TEditPeer>(*edit, parent, form);
  }
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    return std::make_unique<TButtonPeer>(*button, parent, form);
  }
  if (auto* image = dynamic_cast<TImage*>(&control)) {
    return std::make_unique<TImagePeer>(*image, parent, form);
  }
  return nullptr;  // a control without a window keeps its state
}

// In creation order, so the windows' order is the controls' order.
void RealiseChildren(TWinControl& parent, HWND parentWindow, TFormPeer* form) {
  for (TControl* control : parent.Controls()) {
    std::unique_ptr<TWindowPeer> peer = CreatePeer(*control, parentWindow, form);
    if (!peer) continue;
    const HWND window = peer->Handle();
    control->SetPeer(std::move(peer));
    if (auto* container = dynamic_cast<TWinControl*>(control)) {
      RealiseChildren(*container, window, nullptr);
    }
  }
}
}  // namespace

TWin32Platform::TWin32Platform() = default;
TWin32Platform::~TWin32Platform() = default;

void TWin32Platform::RegisterClasses() {
  if (classesRegistered_) return;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  HICON icon = LoadIconA(instance, "MAINICON");
  // Made once for both classes, as the system would make it for each: some
  // thirty wine server round trips apiece.
  HICON smallIcon = nullptr;
  if (icon) {
    smallIcon = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_COPYFROMRESOURCE));
  } else {
    icon = LoadIconA(nullptr, IDI_APPLICATION);
  }
  TWindow::RegisterOwnClass(kApplicationClass, icon, smallIcon);
  TWindow::RegisterOwnClass(kFormClass, icon, smallIcon);
  TWindow::RegisterOwnClass(kImageClass, nullptr, nullptr);
  classesRegistered_ = true;
}

void TWin32Platform::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses();
  char separator[8] = {};
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 1) {
    FormatSettings.DecimalSeparator = separator[0];
  }
  TLabel::SetTextMeasure(&MeasureLabel);
  RegisterBitmapClass();
}

std::string TWin32Platform::FindFormResource(const std::string& name) {
  const HMODULE module = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(module, name.c_str(), RT_RCDATA);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw EResNotFound("Nie znaleziono zasobu " + name);
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

void TWin32Platform::Realise(TForm& form) {
  if (form.Peer()) return;
  RegisterClasses();
  const int dpi = ScreenDpi();
  if (dpi != form.PixelsPerInch()) form.ScaleBy(dpi, form.PixelsPerInch());
  if (!appWindow_) appWindow_ = std::make_unique<TAppWindow>();
  auto peer = std::make_unique<TFormPeer>(form, *appWindow_);
  TFormPeer& formPeer = *peer;
  form.SetPeer(std::move(peer));
  RealiseChildren(form, formPeer.Handle(), &formPeer);
  formPeer.ContentChanged();
  if (form.Visible()) formPeer.Changed(TChange::Visible);
}

void TWin32Platform::ShowErrorBox(const std::string& title, const std::string& text) {
  // Owned by the active form, which stays disabled while the box is up; with
  // no form active, MB_TASKMODAL disables all of this thread's windows.
  HWND owner = GetActiveWindow();
  if (!dynamic_cast<TFormPeer*>(TWindow::FromHandle(owner))) owner = nullptr;
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

std::string TWin32Platform::ExeName() {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, &name[0], static_cast<DWORD>(name.size()));
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

HWND TWin32Platform::ApplicationWindow() const {
  return appWindow_ ? appWindow_->Handle() : nullptr;
}

}  // namespace okno::win32
