/*
 * Loads bitmap files into DIB sections, copies them, reads single pixels and paints them with or
 * without a transparent colour. LoadFromFile and Clone both get a new handle from the system and
 * pass it to Take, which stores the handle together with its size. Pixel and Draw select the
 * stored bitmap into a short-lived memory DC, and have nothing to work on while the object is
 * empty.
 */
#include "okno/win32/Bitmap.h"

#include <algorithm>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Text.h"

namespace okno::win32 {

namespace {
// A memory DC with a bitmap selected into it, restored and freed on exit.
class TMemoryDC {
 public:
  TMemoryDC(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)) {
    if (dc_) old_ = SelectObject(dc_, bitmap);
  }
  ~TMemoryDC() {
    if (!dc_) return;
    // The bitmap must leave the DC before the DC goes: GDI will not select a bitmap into a second
    // DC while one still holds it.
    if (old_) SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  // Null when the DC could not be made or the bitmap not selected.
  HDC Get() const { return old_ ? dc_ : nullptr; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};
}  // namespace

void TBitmap::Take(HBITMAP bitmap) {
  // Owned from the first line, so the throw below frees the handle; the members change only after
  // the check, and a failed load keeps the former picture.
  TGdiObject<HBITMAP> owned(bitmap);
  BITMAP info{};
  if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0) {
    throw EInvalidGraphic("Niepoprawny obraz mapy bitowej");
  }
  bitmap_ = std::move(owned);
  width_ = info.bmWidth;
  // GDI gives a top-down bitmap a negative height: -40 is stored as 40.
  height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  if (bitmap_.Get()) {
    const auto handle =
        static_cast<HBITMAP>(CopyImage(bitmap_.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) throw EInvalidGraphic(PL("Brak zasobów systemowych do skopiowania mapy bitowej"));
    copy->Take(handle);
  }
  return copy;
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  CheckBitmapFile(fileName);
  const auto handle = static_cast<HBITMAP>(LoadImageA(nullptr, fileName.c_str(), IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!handle) throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  Take(handle);
}

bool TBitmap::Pixel(int x, int y, TColor& color) const {
  if (!bitmap_.Get() || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  TMemoryDC source(nullptr, bitmap_.Get());
  const COLORREF pixel = source.Get() ? GetPixel(source.Get(), x, y) : CLR_INVALID;
  // Covers both a failed DC and a failed read; color is left as it was.
  if (pixel == CLR_INVALID) return false;
  color = pixel;  // both 0x00BBGGRR
  return true;
}

void TBitmap::Draw(HDC dc, int x, int y, int width, int height, const TColor* key) const {
  // Only the top-left part that shows is handed to the system: a big
  // bitmap's other pixels are never touched.
  width = std::min(width, width_);
  height = std::min(height, height_);
  if (!bitmap_.Get() || width <= 0 || height <= 0) return;
  TMemoryDC source(dc, bitmap_.Get());
  if (!source.Get()) return;
  if (key) {
    TransparentBlt(dc, x, y, width, height, source.Get(), 0, 0, width, height, ColorToRGB(*key));
  } else {
    BitBlt(dc, x, y, width, height, source.Get(), 0, 0, SRCCOPY);
  }
}

}  // namespace okno::win32
