#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "okno/core/Graphics.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/Win32Graphic.h"

namespace okno::win32 {

// A bitmap file held open from its check through its load, so that what the
// system's loader reads is what was checked: the name made absolute from the
// current folder once (the loader would look for a relative one beside the
// program first), the file opened with read sharing only (nobody writes,
// replaces or deletes it meanwhile), its header checked through that handle.
class THeldBitmapFile {
 public:
  // Raises EFOpenError for a file that cannot be opened, EInvalidGraphic for
  // one beyond the bitmap bounds.
  explicit THeldBitmapFile(const std::string& fileName);
  ~THeldBitmapFile();
  THeldBitmapFile(const THeldBitmapFile&) = delete;
  THeldBitmapFile& operator=(const THeldBitmapFile&) = delete;

  // The absolute name the file was opened by, zero-terminated.
  const wchar_t* Path() const { return path_.data(); }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  // A vector, not std::wstring, which alone would bring the wide string's
  // whole instantiation into the executable.
  std::vector<wchar_t> path_;
};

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
  void DrawTransparent(HDC dc, int x, int y, int width, int height, HDC source, COLORREF key) const;

  TGdiObject<HBITMAP> bitmap_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace okno::win32
