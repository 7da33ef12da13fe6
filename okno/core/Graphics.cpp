/*
 * Loads pictures through a graphic class picked by file extension, lets pictures share one loaded
 * graphic, and resolves system colours through a small palette. Registered factories and the
 * palette are shared by the whole program, without locks. A load looks for a factory first and
 * turns to the platform's bitmap after that, so a format must be registered before its files are
 * loaded.
 */
#include "okno/core/Graphics.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Platform.h"
#include "okno/core/Text.h"

namespace {
std::string Lower(std::string s) {
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::map<std::string, TGraphicFactory>& GraphicClasses() {
  static std::map<std::string, TGraphicFactory> classes;
  return classes;
}

std::string ExtensionOf(const std::string& fileName) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.find_last_of('.');
  // A dot before the last slash belongs to a directory: "a.b/pic" gives "", while "a.b/pic.BMP"
  // gives ".bmp".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(fileName.substr(dot));
}
}  // namespace

void RegisterGraphicClass(const std::string& extension, TGraphicFactory factory) {
  GraphicClasses()[Lower(extension)] = std::move(factory);
}

void UnregisterGraphicClass(const std::string& extension) {
  GraphicClasses().erase(Lower(extension));
}

namespace {
struct TPaletteEntry {
  TColor system, rgb;
};

// Windows 10's colours; the last one also stands for system colours the
// palette does not list.
TPaletteEntry palette[] = {
    {clWindow, 0xFFFFFF},
    {clWindowText, 0x000000},
    {clActiveBorder, 0xB4B4B4},
    {clBtnFace, 0xF0F0F0},
};
}  // namespace

TColor ColorToRGB(TColor color) {
  if (!(color & clSystemColor)) return color & 0xFFFFFF;
  for (const TPaletteEntry& entry : palette) {
    if (entry.system == color) return entry.rgb;
  }
  // The fallback goes by position, so an entry appended to the palette would change the colour of
  // unlisted system colours.
  return palette[std::size(palette) - 1].rgb;
}

void SetSystemColor(TColor systemColor, TColor rgb) {
  for (TPaletteEntry& entry : palette) {
    if (entry.system == systemColor) entry.rgb = rgb & 0xFFFFFF;
  }
}

void KeyOut(uint8_t* rgba, size_t pixels, TColor key) {
  for (uint8_t* p = rgba; p < rgba + pixels * 4; p += 4) {
    // Alpha takes no part in the match; bytes 255, 0, 128 compare as 0x8000FF. A key with its top
    // byte set matches nothing.
    if (static_cast<TColor>(p[0] | (p[1] << 8) | (p[2] << 16)) == key)
      p[0] = p[1] = p[2] = p[3] = 0;
  }
}

bool TGraphic::TransparentColor(TColor& color) const {
  // Rows count from the top, so a height of 16 reads row 15.
  return Width() > 0 && Height() > 0 && Pixel(0, Height() - 1, color);
}

namespace {
std::unique_ptr<TGraphic> NewGraphic(const std::string& ext) {
  const auto found = GraphicClasses().find(ext);
  if (found != GraphicClasses().end()) return found->second();
  TPlatform* platform = CurrentPlatform();
  if (ext == ".bmp" && platform) return platform->NewBitmap();
  return nullptr;
}
}  // namespace

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string ext = ExtensionOf(fileName);
  std::shared_ptr<TGraphic> graphic = ext.empty() ? nullptr : NewGraphic(ext);
  if (!graphic) throw EInvalidGraphic(PL(msg::kUnknownPictureExtension) + ext + ")");
  // Loading into a new object keeps the current graphic intact if this throws.
  graphic->LoadFromFile(fileName);
  graphic_ = std::move(graphic);
  Changed();
}

void TPicture::Assign(const TPicture* source) noexcept {
  if (source == this) return;
  graphic_ = source ? source->graphic_ : nullptr;
  Changed();
}

TGraphic* TPicture::EditGraphic() {
  // The count includes this picture's own reference, so 2 already means shared.
  if (graphic_ && graphic_.use_count() > 1) graphic_ = graphic_->Clone();
  return graphic_.get();
}

// A failed notification must not undo the change, nor reach whoever changed
// the picture: the holder draws what it holds the next time it paints.
void TPicture::Changed() noexcept {
  if (!OnChange) return;
  try {
    OnChange();
  } catch (...) {
  }
}
