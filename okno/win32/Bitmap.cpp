#include "okno/win32/Bitmap.h"

#include <cstdint>
#include <cstdlib>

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
uint32_t Read32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Read16(const unsigned char* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The system's loader takes a file whose pixels stop short of what its header
// promises and fills the rest from beyond the file's end. Only the sizes are
// checked here; the loading itself is left to the system.
bool HoldsAllItsPixels(const std::string& fileName) {
  const HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  unsigned char h[54] = {};
  DWORD got = 0;
  const bool read = GetFileSizeEx(file, &size) && ReadFile(file, h, sizeof h, &got, nullptr);
  CloseHandle(file);
  if (!read || got < 26 || h[0] != 'B' || h[1] != 'M') return false;
  const uint64_t fileSize = static_cast<uint64_t>(size.QuadPart);
  const uint32_t infoSize = Read32(h + 14);
  uint64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0, colours = 0;
  if (infoSize == 12) {  // the old core header
    width = Read16(h + 18);
    height = Read16(h + 20);
    bits = Read16(h + 24);
  } else if (infoSize >= 40 && got >= 54) {
    width =
        static_cast<uint64_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(Read32(h + 18)))));
    height =
        static_cast<uint64_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(Read32(h + 22)))));
    bits = Read16(h + 28);
    compression = Read32(h + 30);
    imageSize = Read32(h + 34);
    colours = Read32(h + 46);
  } else {
    return false;
  }
  if (width == 0 || height == 0 || bits == 0 || bits > 32) return false;
  uint64_t pixelsAt = Read32(h + 10);
  if (pixelsAt == 0) {
    const uint64_t entry = infoSize == 12 ? 3 : 4;
    pixelsAt = 14 + infoSize + entry * (colours ? colours : (bits <= 8 ? (1u << bits) : 0));
  }
  constexpr uint32_t kRle8 = 1, kRle4 = 2;
  const uint64_t pixelBytes = (compression == kRle8 || compression == kRle4)
                                  ? imageSize
                                  : (width * bits + 31) / 32 * 4 * height;
  return pixelBytes > 0 && pixelsAt <= fileSize && pixelBytes <= fileSize - pixelsAt;
}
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
    const auto handle =
        static_cast<HBITMAP>(CopyImage(bitmap_.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) throw EInvalidGraphic("Brak zasob\xF3w systemowych do skopiowania mapy bitowej");
    copy->Take(handle);
  }
  return copy;
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  const DWORD attributes = GetFileAttributesA(fileName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    throw EFOpenError("Nie mo\xBFna otworzy\xE6 pliku \"" + fileName + "\"");
  }
  if (!HoldsAllItsPixels(fileName))
    throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  const auto handle = static_cast<HBITMAP>(LoadImageA(nullptr, fileName.c_str(), IMAGE_BITMAP, 0, 0,
                                                      LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!handle) throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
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
