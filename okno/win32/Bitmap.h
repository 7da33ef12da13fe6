#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "okno/core/Graphics.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/Win32Graphic.h"

namespace okno::win32 {

// A Windows bitmap file, loaded by the system's own loader into a DIB section.
class TBitmap : public TGraphic, public TWin32Graphic {
 public:
  TBitmap() = default;

  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file that cannot be opened, EInvalidGraphic for
  // one that is beyond the bitmap bounds or that the system cannot load.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Pixel(int x, int y, TColor& color) const override;
  void Draw(HDC dc, int x, int y, int width, int height, const TColor* key) const override;

  HBITMAP Handle() const { return bitmap_.Get(); }

 private:
  void Take(HBITMAP bitmap);

  TGdiObject<HBITMAP> bitmap_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace okno::win32
