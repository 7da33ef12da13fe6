/*
 * Connects the core library to Win32: it supplies the peers that realise forms and controls as
 * windows, runs the message loop, and answers the core's questions about text sizes, locale,
 * resources and the program's name. The constructor only stores factories. Window classes are
 * registered by Initialize or by the first form, whichever comes first, and the application window
 * is made when a form first needs an owner. The loop and QuitSeen share terminated_, which nothing
 * here sets back.
 */
#include "okno/win32/Win32Platform.h"

#include <commctrl.h>

#include "okno/core/ExtCtrls.h"
#include "okno/core/Graphics.h"
#include "okno/core/Messages.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"
#include "okno/win32/AppWindow.h"
#include "okno/win32/Bitmap.h"
#include "okno/win32/ButtonPeer.h"
#include "okno/win32/EditPeer.h"
#include "okno/win32/FormPeer.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/ImagePeer.h"
#include "okno/win32/LabelPeer.h"
#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

namespace {
// A child's window goes into its parent's; the form's client area scrolls
// the form's own children.
template <class Peer, class Control>
TPlatform::TPeerFactory ChildFactory() {
  // The cast relies on the parent's peer being a TWindowPeer. Without a parent there is no window
  // to put the child in, so no peer is made. For a container that is not a form, AsFormPeer gives
  // null, and the child is then not shifted by a scroll position.
  return [](TControl& control, TControlPeer* parent) -> std::unique_ptr<TControlPeer> {
    auto* container = static_cast<TWindowPeer*>(parent);
    if (!container) return nullptr;
    return std::make_unique<Peer>(static_cast<Control&>(control), container->Handle(),
                                  container->AsFormPeer());
  };
}
}  // namespace

TWin32Platform::TWin32Platform() {
  RegisterPeers();
}

TWin32Platform::~TWin32Platform() = default;

void TWin32Platform::RegisterPeers() {
  // The parent peer is ignored: a form's window is owned by the application window. The classes
  // must be registered before AppWindow() is evaluated, as both windows need theirs.
  RegisterPeer<TForm>([this](TControl& control, TControlPeer*) -> std::unique_ptr<TControlPeer> {
    RegisterClasses();
    return std::make_unique<TFormPeer>(static_cast<TForm&>(control), AppWindow());
  });
  RegisterPeer<TLabel>(ChildFactory<TLabelPeer, TLabel>());
  RegisterPeer<TEdit>(ChildFactory<TEditPeer, TEdit>());
  RegisterPeer<TButton>(ChildFactory<TButtonPeer, TButton>());
  RegisterPeer<TImage>(ChildFactory<TImagePeer, TImage>());
}

void TWin32Platform::RegisterClasses() {
  // The flag is set only at the end, so if a registration throws, the next call tries again;
  // RegisterOwnClass skips the classes that already exist.
  if (classesRegistered_) return;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  HICON icon = LoadIconA(instance, "MAINICON");
  // Made once for both classes, as the system would make it for each: some
  // thirty wine server round trips apiece.
  HICON smallIcon = nullptr;
  // LR_COPYFROMRESOURCE lets the system reload the icon from its resource at the small size
  // instead of shrinking the large image. With the stock icon, smallIcon stays null and the choice
  // is left to the system.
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

TAppWindow& TWin32Platform::AppWindow() {
  if (!appWindow_) appWindow_ = std::make_unique<TAppWindow>();
  return *appWindow_;
}

void TWin32Platform::Initialize() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterClasses();
  // The library's palette as the desktop has it; windows paint with the
  // system's own colours anyway.
  for (TColor color : {clWindow, clWindowText, clActiveBorder, clBtnFace}) {
    // GetSysColor takes a COLOR_ index, so the low byte of each constant must be that index: for
    // clWindow it has to be 5, COLOR_WINDOW.
    SetSystemColor(color, GetSysColor(static_cast<int>(color & 0xFF)));
  }
}

char TWin32Platform::DecimalSeparator() {
  char separator[8] = {};
  // The returned length counts the terminating null: a comma gives 2, an empty separator 1, a
  // failure 0. The last two fall back to the point.
  if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) > 1) {
    return separator[0];
  }
  return '.';
}

int TWin32Platform::PixelsPerInch() {
  return ScreenDpi();
}

bool TWin32Platform::MeasureText(const TFont& font, const std::string& text, int& width,
                                 int& height) {
  return MeasureLabelText(font, text, width, height);
}

std::unique_ptr<TGraphic> TWin32Platform::NewBitmap() {
  return std::make_unique<TBitmap>();
}

std::string TWin32Platform::FindFormResource(const std::string& name) {
  const HMODULE module = GetModuleHandleA(nullptr);
  const HRSRC found = FindResourceA(module, name.c_str(), RT_RCDATA);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) throw EResNotFound(PL(msg::kResourceNotFound) + name);
  // The data lies in the loaded module and is not freed. It is copied by its size, since a
  // resource has no terminator and may contain zero bytes.
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

void TWin32Platform::Run() {
  MSG msg;
  while (!terminated_) {
    // GetMessageA gives 0 for WM_QUIT and -1 for an error, when msg holds nothing to dispatch. The
    // loop condition covers a WM_QUIT taken from the queue elsewhere and reported through
    // QuitSeen; waiting here for another would block.
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      terminated_ = true;
      break;
    }
    ProcessMessage(msg);
  }
}

void TWin32Platform::Quit() {
  PostQuitMessage(0);
}

void TWin32Platform::ShowErrorBox(const std::string& title, const std::string& text,
                                  std::function<void()> closed) {
  // Owned by the active form, which stays disabled while the box is up; with
  // no form active, MB_TASKMODAL disables all of this thread's windows.
  HWND owner = GetActiveWindow();
  if (!dynamic_cast<TFormPeer*>(TWindow::FromHandle(owner))) owner = nullptr;
  MessageBoxA(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // MessageBoxA runs its own message loop until the box is gone, so closed is called before this
  // method returns.
  closed();
}

std::string TWin32Platform::ExeName() {
  std::string name(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, &name[0], static_cast<DWORD>(name.size()));
    // A name that does not fit is cut and reported with the full buffer size, so only a smaller
    // length means a whole name. Otherwise the buffer doubles, from 260 to 520 and so on. A
    // failure gives length 0 and an empty name.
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
