#pragma once

#include <windows.h>

#include <string>

namespace okno::win32 {

// Our own window classes.
constexpr const char* kApplicationClass = "OknoApplication";
constexpr const char* kFormClass = "OknoForm";
constexpr const char* kImageClass = "OknoImage";

// What CreateWindowEx needs, in client coordinates of the parent (or the
// screen for a top-level window).
struct TWindowParams {
  DWORD exStyle = 0;
  const char* className = nullptr;
  std::string text;
  DWORD style = 0;
  int x = 0, y = 0, width = 0, height = 0;
  HWND parent = nullptr;  // the owner of a top-level window
};

// One window and the object that answers its messages; the object destroys
// the window when it goes. The object is found from the handle through the
// window itself: our own classes keep it in GWLP_USERDATA from WM_NCCREATE,
// the system's controls in theirs too, with their own procedure behind ours.
class TWindow {
 public:
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;
  virtual ~TWindow();

  HWND Handle() const { return handle_; }

  // The object behind one of our windows (own class or subclassed), else null.
  static TWindow* FromHandle(HWND handle);
  // Registers one of our classes; registering it again does nothing.
  static void RegisterOwnClass(const char* className, HICON icon, HICON smallIcon);

 protected:
  TWindow() = default;

  // A window of one of our own classes.
  void CreateOwn(const TWindowParams& params);
  // A window of a system class (STATIC, EDIT, BUTTON), subclassed.
  void CreateSystem(const TWindowParams& params);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The class's own processing of the message.
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK OwnWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Dispatch(TWindow& window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;
  void Forget();

  HWND handle_ = nullptr;
  WNDPROC original_ = nullptr;  // a system class's own procedure
};

}  // namespace okno::win32
