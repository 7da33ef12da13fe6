#include "okno/win32/Bitmap.h"

#include "okno/core/Exceptions.h"

namespace okno::win32 {

namespace {
// A memory DC with a bitmap selected into it, restored and freed on exit.
class TMemoryDC {
 public:
  TMemoryDC(HDC like, HBITMAP bitmap) : dc_(CreateCompatibleDC(like)) {
    old_ = SelectObject(dc_, bitmap);
  }
  ~TMemoryDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  TMemoryDC(const TMemoryDC&) = delete;
  TMemoryDC& operator=(const TMemoryDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};
}  // namespace

void TBitmap::Take(HBITMAP bitmap) {
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  bitmap_ = TGdiObject<HBITMAP>(bitmap);
  width_ = info.bmWidth;
  height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  if (bitmap_.Get()) {
    const auto handle = static_cast<HBITMAP>(
        CopyImage(bitmap_.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) throw EInvalidGraphic("Out of system resources copying a bitmap");
    copy->Take(handle);
  }
  return copy;
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesA(fileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw EFOpenError("Cannot open file \"" + fileName + "\"");
  }
  const auto handle = static_cast<HBITMAP>(LoadImageA(
      nullptr, fileName.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!handle) throw EInvalidGraphic("Bitmap image is not valid: " + fileName);
  Take(handle);
}

void TBitmap::Draw(HDC dc, int x, int y, bool transparent) const {
  if (!bitmap_.Get() || width_ <= 0 || height_ <= 0) return;
  TMemoryDC source(dc, bitmap_.Get());
  if (transparent) {
    // The lower-left pixel names the colour that is left unpainted.
    const COLORREF key = GetPixel(source.Get(), 0, height_ - 1);
    TransparentBlt(dc, x, y, width_, height_, source.Get(), 0, 0, width_, height_, key);
  } else {
    BitBlt(dc, x, y, width_, height_, source.Get(), 0, 0, SRCCOPY);
  }
}

void RegisterBitmapClass() {
  RegisterGraphicClass(".bmp", [] { return std::make_unique<TBitmap>(); });
}

}  // namespace okno::win32
