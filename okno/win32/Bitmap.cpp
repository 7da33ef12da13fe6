#include "okno/win32/Bitmap.h"

#include <algorithm>

#include "okno/core/BitmapHeader.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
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
  TGdiObject<HBITMAP> owned(bitmap);
  BITMAP info{};
  if (!GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight == 0) {
    throw EInvalidGraphic(PL(msg::kInvalidBitmap));
  }
  bitmap_ = std::move(owned);
  width_ = info.bmWidth;
  height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
}

std::unique_ptr<TGraphic> TBitmap::Clone() const {
  auto copy = std::make_unique<TBitmap>();
  if (bitmap_.Get()) {
    const auto handle =
        static_cast<HBITMAP>(CopyImage(bitmap_.Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle) throw EInvalidGraphic(PL(msg::kNoResourcesToCopyBitmap));
    copy->Take(handle);
  }
  return copy;
}

namespace {
// The name made absolute from the current folder, zero-terminated; wide, so
// that a folder named outside the ANSI code page is kept as it is. Empty when
// it cannot be made.
std::vector<wchar_t> AbsolutePath(const std::string& fileName) {
  const int length = MultiByteToWideChar(CP_ACP, 0, fileName.data(),
                                         static_cast<int>(fileName.size()), nullptr, 0);
  if (length <= 0) return {};
  std::vector<wchar_t> name(static_cast<size_t>(length) + 1, L'\0');
  MultiByteToWideChar(CP_ACP, 0, fileName.data(), static_cast<int>(fileName.size()), name.data(),
                      length);
  const DWORD needed = GetFullPathNameW(name.data(), 0, nullptr, nullptr);
  if (needed == 0) return {};
  std::vector<wchar_t> path(needed, L'\0');
  const DWORD written = GetFullPathNameW(name.data(), needed, path.data(), nullptr);
  if (written == 0 || written >= needed) return {};
  path.resize(written + 1);
  return path;
}
}  // namespace

THeldBitmapFile::THeldBitmapFile(const std::string& fileName) : path_(AbsolutePath(fileName)) {
  const std::string cannotOpen = PL(msg::kCannotOpenFile) + fileName + "\"";
  if (path_.empty()) throw EFOpenError(cannotOpen);
  file_ = CreateFileW(path_.data(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) throw EFOpenError(cannotOpen);
  unsigned char header[kBitmapHeaderBytes] = {};
  DWORD got = 0;
  LARGE_INTEGER size{};
  if (GetFileType(file_) != FILE_TYPE_DISK || !GetFileSizeEx(file_, &size) ||
      !ReadFile(file_, header, sizeof header, &got, nullptr)) {
    CloseHandle(file_);
    throw EFOpenError(cannotOpen);
  }
  try {
    CheckBitmapBytes(header, got, static_cast<uint64_t>(size.QuadPart), fileName);
  } catch (...) {
    CloseHandle(file_);
    throw;
  }
}

THeldBitmapFile::~THeldBitmapFile() {
  CloseHandle(file_);
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  const THeldBitmapFile held(fileName);
  // The loader opens the file again, for reading, by the absolute name.
  const auto handle = static_cast<HBITMAP>(
      LoadImageW(nullptr, held.Path(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  if (!handle) throw EInvalidGraphic(PL(msg::kInvalidBitmapFile) + fileName);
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
    DrawTransparent(dc, x, y, width, height, source.Get(), ColorToRGB(*key));
  } else {
    BitBlt(dc, x, y, width, height, source.Get(), 0, 0, SRCCOPY);
  }
}

// Every pixel of the key colour is left unpainted. Drawn with a mask, as GDI
// itself can: a 1 in the mask wherever the source has that colour; the destination kept there and
// cleared elsewhere (AND with the mask), then the source with that colour cleared OR-ed in.
void TBitmap::DrawTransparent(HDC dc, int x, int y, int width, int height, HDC source,
                              COLORREF key) const {
  TGdiObject<HBITMAP> maskBitmap(CreateBitmap(width, height, 1, 1, nullptr));
  TGdiObject<HBITMAP> colourBitmap(CreateCompatibleBitmap(dc, width, height));
  if (!maskBitmap.Get() || !colourBitmap.Get()) return;
  TMemoryDC mask(dc, maskBitmap.Get());
  TMemoryDC colour(dc, colourBitmap.Get());
  if (!mask.Get() || !colour.Get()) return;

  // Colour to monochrome: the source's background colour becomes 1.
  const COLORREF sourceBack = SetBkColor(source, key);
  BitBlt(mask.Get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  SetBkColor(source, sourceBack);

  // Monochrome to colour: 1 becomes the background colour, 0 the text colour.
  BitBlt(colour.Get(), 0, 0, width, height, source, 0, 0, SRCCOPY);
  SetBkColor(colour.Get(), RGB(0, 0, 0));
  SetTextColor(colour.Get(), RGB(255, 255, 255));
  BitBlt(colour.Get(), 0, 0, width, height, mask.Get(), 0, 0, SRCAND);

  const COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  BitBlt(dc, x, y, width, height, mask.Get(), 0, 0, SRCAND);
  BitBlt(dc, x, y, width, height, colour.Get(), 0, 0, SRCPAINT);
  SetBkColor(dc, back);
  SetTextColor(dc, text);
}

}  // namespace okno::win32
