#pragma once

#include <windows.h>

#include <utility>

#include "okno/core/Graphics.h"

namespace okno::win32 {

COLORREF ColorToRGB(TColor color);

// The GDI objects held by TGdiObject now: the library's own count, since
// GetGuiResources is not reported everywhere (wine answers 0).
long LiveGdiObjects();
void CountGdiObject(int delta);

// Owns one GDI object and deletes it.
template <class Handle>
class TGdiObject {
 public:
  TGdiObject() = default;
  explicit TGdiObject(Handle handle) : handle_(handle) {
    if (handle_) CountGdiObject(+1);
  }
  TGdiObject(TGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  TGdiObject& operator=(TGdiObject&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  ~TGdiObject() { Reset(); }

  Handle Get() const { return handle_; }
  void Reset() {
    if (handle_) {
      DeleteObject(handle_);
      CountGdiObject(-1);
    }
    handle_ = nullptr;
  }

 private:
  Handle handle_ = nullptr;
};

using TFontObject = TGdiObject<HFONT>;

// Font heights are taken as they are: the form has already been scaled to the running DPI.
TFontObject CreateFontFor(const TFont& font);

// A solid brush of whatever colour was asked for last; made again when the colour changes
// (system colours are looked up on every call, so a changed scheme is followed).
class TSolidBrush {
 public:
  HBRUSH Get(TColor color);

 private:
  TGdiObject<HBRUSH> brush_;
  COLORREF rgb_ = 0;
};

// Pixels per logical inch of the screen the program runs on.
int ScreenDpi();

}  // namespace okno::win32
