// The floor for Rachulec.exe's start-up: its first screen written straight
// against Win32. The form and its nine controls at the form description's
// places and sizes, its two fonts, both pictures loaded, the same manifest and
// icon, the same scaling by the system DPI; no form reading, no components.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

namespace {
// Filled in by WinMain before any window exists and read when the picture paints; null if the file
// did not load, and then nothing is drawn.
HBITMAP okPicture = nullptr;
HBRUSH background = nullptr;

// As Rachulec asks: GetDpiForSystem where it exists, else the screen DC.
int SystemDpi() {
  using TGetDpiForSystem = UINT(WINAPI*)();
  // Looked up at run time, so the program also starts where user32.dll lacks the function; a
  // static import would keep it from loading there.
  if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
    if (auto get = reinterpret_cast<TGetDpiForSystem>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")))) {
      if (const UINT dpi = get()) return static_cast<int>(dpi);
    }
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// Grows a client rectangle to the outer window that holds it. The left and top edges go negative,
// so callers take the size as right minus left and bottom minus top. Without the per-DPI function,
// or if it fails, the frame is measured without regard to dpi.
void AdjustFrame(RECT& rect, DWORD style, int dpi) {
  using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
    if (auto adjust = reinterpret_cast<TAdjustForDpi>(
            reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")))) {
      if (adjust(&rect, style, FALSE, 0, static_cast<UINT>(dpi))) return;
    }
  }
  AdjustWindowRectEx(&rect, style, FALSE, 0);
}

// BeginPaint and EndPaint run even with no picture to draw: they mark the area as painted, and
// without them WM_PAINT would keep coming.
void DrawPicture(HWND window) {
  PAINTSTRUCT paint;
  const HDC dc = BeginPaint(window, &paint);
  BITMAP info{};
  if (dc && okPicture && GetObjectA(okPicture, sizeof info, &info)) {
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, okPicture);
    // Both the copy and the corner pixel below need a positive height.
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // The bottom-left pixel names the transparent colour: in a picture 25 high that is the pixel
    // at (0, 24), and whatever shares its colour lets the background through.
    TransparentBlt(dc, 0, 0, info.bmWidth, height, source, 0, 0, info.bmWidth, height,
                   GetPixel(source, 0, height - 1));
    // The bitmap has to leave the memory DC before that DC is deleted, so that it can be selected
    // again at the next paint.
    SelectObject(source, old);
    DeleteDC(source);
  }
  EndPaint(window, &paint);
}

LRESULT CALLBACK ImageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    DrawPicture(window);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A label asks its parent for colours before it draws. The brush returned fills the label and
    // the colour set here goes behind the letters, so both must match the form. The system does
    // not free this brush; it stays valid until WinMain deletes it.
    case WM_CTLCOLORSTATIC:
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_ACTIVEBORDER));
      return reinterpret_cast<LRESULT>(background);
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Places and sizes are client coordinates at 96 dpi; WinMain scales them when it creates the
// window.
struct TChild {
  const char* className;
  const char* text;
  DWORD style;
  DWORD exStyle;
  int left, top, width, height;
  bool ownFont;  // Label2's "MS Sans Serif" rather than the form's font
};

// Visibility is part of this style, so the hidden verdict below spells out the other two flags
// instead. Without word wrap, lines break only at a newline, which the three-line score text
// relies on.
constexpr DWORD kLabel = SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_VISIBLE;
// In the form description's order, with the texts of the first question;
// the verdict and its picture start hidden.
constexpr TChild kChildren[] = {
    {"STATIC", "6", kLabel, 0, 10, 16, 21, 18, false},
    {"STATIC", "*", kLabel, 0, 40, 16, 6, 20, true},
    {"STATIC", "7", kLabel, 0, 70, 16, 23, 18, false},
    {"STATIC", "=", kLabel, 0, 100, 16, 7, 18, false},
    {"STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 40, 50, 63, 18, false},
    {"FirstScreenImage", "", 0, 0, 8, 50, 25, 25, false},
    // Three lines high, as the score line is once written.
    {"STATIC", "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0", kLabel, 0, 8, 88, 99, 54, false},
    {"EDIT", "", ES_AUTOHSCROLL | ES_LEFT | WS_TABSTOP | WS_VISIBLE, WS_EX_CLIENTEDGE, 130, 12, 87,
     26, false},
    {"BUTTON", "Sprawdzenie", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 0, 130, 50, 87, 26, false},
};
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const int dpi = SystemDpi();
  // Made before the classes are registered, since both take it as their background.
  background = CreateSolidBrush(GetSysColor(COLOR_ACTIVEBORDER));

  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, "MAINICON");
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = "FirstScreenForm";
  RegisterClassA(&wc);
  // The same structure registers the second class, so the style, instance, cursor and background
  // carry over; only the procedure, icon and name change.
  wc.lpfnWndProc = ImageProc;
  wc.hIcon = nullptr;
  wc.lpszClassName = "FirstScreenImage";
  RegisterClassA(&wc);

  // A negative height asks for the height of the characters without the internal leading. At 120
  // dpi, -13 becomes -16.
  const HFONT formFont = CreateFontA(MulDiv(-13, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                     EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                     DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Comic Sans MS");
  const HFONT labelFont =
      CreateFontA(MulDiv(-16, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
  // The zero sizes keep the picture's own size, and the DIB section keeps the file's colours
  // instead of converting them to the screen's. The path is relative to the current directory.
  okPicture = static_cast<HBITMAP>(LoadImageA(nullptr, "Obrazki/OK.bmp", IMAGE_BITMAP, 0, 0,
                                              LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  // Loaded and freed but not drawn, so its reading still counts towards start-up.
  const HANDLE errorPicture = LoadImageA(nullptr, "Obrazki/Blad.bmp", IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION);

  // The form description's client area, 222 x 143 at 96 dpi, in this system's frame.
  const DWORD style = WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX;
  // At 120 dpi the client area becomes 278 x 179, as MulDiv rounds 277.5 and 178.75 to the nearest
  // whole number.
  RECT frame{0, 0, MulDiv(222, dpi, 96), MulDiv(143, dpi, 96)};
  AdjustFrame(frame, style, dpi);
  // Created without WS_VISIBLE, so nothing shows until the children are in place. The position
  // 227, 140 is not scaled.
  const HWND form = CreateWindowExA(0, "FirstScreenForm", "Rachulec v0.0", style, 227, 140,
                                    frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                    nullptr, instance, nullptr);
  HWND edit = nullptr;
  for (const TChild& c : kChildren) {
    const HWND child = CreateWindowExA(
        c.exStyle | WS_EX_NOPARENTNOTIFY, c.className, c.text, c.style | WS_CHILD | WS_CLIPSIBLINGS,
        MulDiv(c.left, dpi, 96), MulDiv(c.top, dpi, 96), MulDiv(c.width, dpi, 96),
        MulDiv(c.height, dpi, 96), form, nullptr, instance, nullptr);
    // A new control starts with the system font, so each is given its own; no redraw is asked for
    // because the form is still hidden.
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(c.ownFont ? labelFont : formFont),
                 FALSE);
    // The entry field is the one row with a client edge, which is how it is picked out for the
    // focus.
    if (c.exStyle & WS_EX_CLIENTEDGE) edit = child;
  }
  ShowWindow(form, SW_SHOW);
  SetFocus(edit);

  MSG msg;
  // GetMessage gives 0 for the quit message and -1 for an error; either ends the loop.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  DeleteObject(errorPicture);
  DeleteObject(okPicture);
  DeleteObject(labelFont);
  DeleteObject(formFont);
  DeleteObject(background);
  return 0;
}
