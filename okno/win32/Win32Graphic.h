#pragma once

#include <windows.h>

namespace okno::win32 {

// A graphic this platform can draw; the graphic classes registered on Win32
// implement it besides TGraphic.
class TWin32Graphic {
 public:
  virtual ~TWin32Graphic() = default;
  // Draws at its own size with its top-left corner at area's, only the part
  // that falls inside area; transparent: leaves the colour of the lower-left
  // pixel unpainted. A draw the system refuses draws nothing.
  virtual void Draw(HDC dc, const RECT& area, bool transparent) const = 0;
};

}  // namespace okno::win32
