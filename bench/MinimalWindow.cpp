// The least Win32 program to compare start-up with: a window with an edit
// field and a button, nothing else.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {
LRESULT CALLBACK MinimalProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    // Ends the loop in WinMain, which would otherwise go on waiting after the window is gone.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = MinimalProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A class may name a system colour in place of a brush, as its index plus one, so that index 0
  // is not mistaken for no brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "MinimalWindow";
  RegisterClassA(&wc);
  // 230 x 170 is the outer size, frame included. The window stays hidden until ShowWindow, when
  // both children exist.
  HWND hwnd = CreateWindowA("MinimalWindow", "Minimal", WS_OVERLAPPEDWINDOW, 227, 140, 230, 170,
                            nullptr, nullptr, instance, nullptr);
  CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 130, 12, 87, 26,
                hwnd, nullptr, instance, nullptr);
  CreateWindowA("BUTTON", "OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 130, 50, 87, 26, hwnd,
                nullptr, instance, nullptr);
  ShowWindow(hwnd, show);
  MSG msg;
  // Above zero, because an error returns -1, which would count as true.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
