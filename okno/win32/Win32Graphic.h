#pragma once

#include <windows.h>

#include "okno/core/Graphics.h"

namespace okno::win32 {

// A graphic this platform can draw; the graphic classes registered on Win32
// implement it besides TGraphic.
class TWin32Graphic {
 public:
  virtual ~TWin32Graphic() = default;
  // Draws its top-left width x height corner at x, y; with a key, the pixels
  // of that colour are left unpainted. A draw the system refuses draws nothing.
  virtual void Draw(HDC dc, int x, int y, int width, int height, const TColor* key) const = 0;
};

}  // namespace okno::win32
