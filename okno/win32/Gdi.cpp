/*
 * Turns the library's colours and fonts into GDI values and objects, keeps the count of live
 * objects that TGdiObject reports through CountGdiObject, and finds the screen's DPI.
 */
#include "okno/win32/Gdi.h"

namespace okno::win32 {

namespace {
long liveGdiObjects = 0;
}  // namespace

long LiveGdiObjects() {
  return liveGdiObjects;
}
void CountGdiObject(int delta) {
  liveGdiObjects += delta;
}

COLORREF ColorToRGB(TColor color) {
  // A system colour carries its GetSysColor index in the low byte; other colours lose everything
  // above their 24 bits of RGB.
  if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0xFFFFFF;
}

TFontObject CreateFontFor(const TFont& font) {
  return TFontObject(CreateFontA(font.Height, 0, 0, 0, (font.Style & fsBold) ? FW_BOLD : FW_NORMAL,
                                 (font.Style & fsItalic) != 0, (font.Style & fsUnderline) != 0,
                                 (font.Style & fsStrikeOut) != 0, font.Charset, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 font.Name.c_str()));
}

HBRUSH TSolidBrush::Get(TColor color) {
  const COLORREF rgb = ColorToRGB(color);
  // The resolved value is compared, so a system colour whose meaning has changed gets a new brush.
  // The handle returned stays owned here and dies at the next change of colour.
  if (!brush_.Get() || rgb != rgb_) {
    brush_ = TGdiObject<HBRUSH>(CreateSolidBrush(rgb));
    rgb_ = rgb;
  }
  return brush_.Get();
}

int ScreenDpi() {
  // GetDpiForSystem exists from Windows 10 1607 on; older systems answer through the screen DC.
  using TGetDpiForSystem = UINT(WINAPI*)();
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

}  // namespace okno::win32
