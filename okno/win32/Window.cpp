#include "okno/win32/Window.h"

#include "okno/core/Application.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace okno::win32 {

namespace {
// Asks a window for the object behind it. A registered message, so that no
// other window in the process can take it for one of its own.
UINT ObjectQuery() {
  static const UINT message = RegisterWindowMessageA("OknoWindowObject");
  return message;
}

[[noreturn]] void CreationFailed(const TWindowParams& params) {
  throw EInvalidOperation(std::string(PL(msg::kCannotCreateWindow)) + params.className +
                          PL(msg::kWindowErrorCode) + std::to_string(GetLastError()) + ")");
}
}  // namespace

TWindow::~TWindow() {
  // Messages sent while the window goes reach only TWindow::HandleMessage:
  // the derived parts, and the control behind them, are gone already.
  if (handle_) DestroyWindow(handle_);
}

TWindow* TWindow::FromHandle(HWND handle) {
  // All our windows belong to this thread; asking another thread's would wait on it.
  if (!handle || GetWindowThreadProcessId(handle, nullptr) != GetCurrentThreadId()) return nullptr;
  return reinterpret_cast<TWindow*>(SendMessageA(handle, ObjectQuery(), 0, 0));
}

void TWindow::RegisterOwnClass(const char* className, HICON icon, HICON smallIcon) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExA(instance, className, &existing)) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &TWindow::OwnWindowProc;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = className;
  if (!RegisterClassExA(&wc)) {
    throw EInvalidOperation(std::string(PL(msg::kCannotRegisterClass)) + className);
  }
}

void TWindow::CreateOwn(const TWindowParams& params) {
  const HWND handle = CreateWindowExA(params.exStyle, params.className, params.text.c_str(),
                                      params.style, params.x, params.y, params.width, params.height,
                                      params.parent, nullptr, GetModuleHandleA(nullptr), this);
  if (!handle) CreationFailed(params);
}

void TWindow::CreateSystem(const TWindowParams& params) {
  const HWND handle = CreateWindowExA(params.exStyle, params.className, params.text.c_str(),
                                      params.style, params.x, params.y, params.width, params.height,
                                      params.parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!handle) CreationFailed(params);
  handle_ = handle;
  // The object in the control's user data, which the system's classes leave
  // to the program, and the class's own procedure behind ours. Not through
  // SetWindowSubclass, which keeps its data in a window property and looks it
  // up again on every message.
  SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::SubclassProc)));
  if (!original_) {
    handle_ = nullptr;
    DestroyWindow(handle);
    throw EInvalidOperation(std::string(PL(msg::kCannotSubclassWindow)) + params.className);
  }
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return Default(message, wParam, lParam);
}

LRESULT TWindow::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  return original_ ? CallWindowProcA(original_, handle_, message, wParam, lParam)
                   : DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TWindow::OwnWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<TWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  if (!window && message == WM_NCCREATE) {
    window = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    window->handle_ = handle;
    SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  // Messages before WM_NCCREATE (WM_GETMINMAXINFO) find no object yet.
  if (!window) return DefWindowProcA(handle, message, wParam, lParam);
  return Dispatch(*window, message, wParam, lParam);
}

LRESULT CALLBACK TWindow::SubclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* window = reinterpret_cast<TWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  // Only a message after WM_NCDESTROY, through a subclass stacked on ours,
  // finds no object.
  if (!window) return DefWindowProcA(handle, message, wParam, lParam);
  return Dispatch(*window, message, wParam, lParam);
}

// Every message of every window of ours passes here: no C++ exception may
// leave a window procedure. The reports the windows make catch their own;
// what the windows' own code raises is shown here.
LRESULT TWindow::Dispatch(TWindow& window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  if (message == ObjectQuery()) return reinterpret_cast<LRESULT>(&window);
  LRESULT result = 0;
  try {
    result = window.HandleMessage(message, wParam, lParam);
  } catch (...) {
    Application->HandleException();
  }
  if (message == WM_NCDESTROY) window.Forget();
  return result;
}

void TWindow::Forget() {
  SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
  // The class's procedure back, unless another subclass has come on top.
  if (original_ && GetWindowLongPtrA(handle_, GWLP_WNDPROC) ==
                       reinterpret_cast<LONG_PTR>(&TWindow::SubclassProc)) {
    SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
  }
  handle_ = nullptr;
  original_ = nullptr;
}

}  // namespace okno::win32
