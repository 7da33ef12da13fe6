#include "okno/win32/AppWindow.h"

#include <utility>

#include "okno/core/Application.h"
#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

namespace {
// Posted to itself: activation is passed on after WM_ACTIVATE has finished.
constexpr UINT kActivateLastForm = WM_APP + 1;

BOOL CALLBACK FindVisibleOwned(HWND window, LPARAM param) {
  auto* found = reinterpret_cast<std::pair<HWND, bool>*>(param);
  if (GetWindow(window, GW_OWNER) == found->first && IsWindowVisible(window)) {
    found->second = true;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

TAppWindow::TAppWindow() {
  TWindowParams params;
  params.className = kApplicationClass;
  params.text = Application->Title();
  // The caption and system menu give the taskbar button its menu (restore, minimise, close).
  params.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;
  params.exStyle = WS_EX_APPWINDOW;
  // The middle of the screen, where the restore animation starts.
  params.x = GetSystemMetrics(SM_CXSCREEN) / 2;
  params.y = GetSystemMetrics(SM_CYSCREEN) / 2;
  CreateOwn(params);
}

void TAppWindow::FormShown() {
  SetWindowTextA(Handle(), Application->Title().c_str());
  if (!IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TAppWindow::FormHidden() {
  std::pair<HWND, bool> found{Handle(), false};
  EnumThreadWindows(GetCurrentThreadId(), &FindVisibleOwned, reinterpret_cast<LPARAM>(&found));
  if (!found.second && !IsIconic(Handle())) ShowWindow(Handle(), SW_HIDE);
}

void TAppWindow::Minimize() {
  ShowWindow(Handle(), SW_MINIMIZE);
}

void TAppWindow::ActivateLastForm() {
  HWND target = lastActive_;
  if (!target || !IsWindow(target) || !IsWindowVisible(target) || IsIconic(Handle())) return;
  // While a modal box is up the form is disabled; the box gets the activation.
  if (!IsWindowEnabled(target)) target = GetWindow(target, GW_ENABLEDPOPUP);
  if (target) SetActiveWindow(target);
}

LRESULT TAppWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (AnswerSessionEnd(message, wParam, answer)) return answer;
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        PostMessageA(Handle(), kActivateLastForm, 0, 0);
      }
      return 0;
    case kActivateLastForm:
      if (GetActiveWindow() == Handle()) ActivateLastForm();
      return 0;
    case WM_SIZE:
      // Windows hides and shows the owned windows with their owner; wine does
      // not, and doing it again does no harm.
      if (wParam == SIZE_MINIMIZED) {
        ShowOwnedPopups(Handle(), FALSE);
      } else if (wParam == SIZE_RESTORED) {
        ShowOwnedPopups(Handle(), TRUE);
        PostMessageA(Handle(), kActivateLastForm, 0, 0);
      }
      return 0;
    case WM_CLOSE:
      // Close on the taskbar button closes the form, which decides what happens.
      if (lastActive_ && IsWindow(lastActive_)) {
        PostMessageA(lastActive_, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace okno::win32
