/*
 * Creates graphics by file extension and lets pictures share them until one wants to edit. A load
 * goes from the extension through the registered classes, then the current platform, to a new
 * graphic that reads the file and replaces the held one. Both registering and looking up use
 * lower-case extensions as keys.
 */
#include "okno/core/Graphics.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "okno/core/Exceptions.h"
#include "okno/core/Platform.h"

namespace {
std::string Lower(std::string s) {
  // tolower needs an unsigned value; a plain char above 127 may be negative.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::map<std::string, TGraphicFactory>& GraphicClasses() {
  // Built on first use, so even a static initialiser elsewhere can register a class.
  static std::map<std::string, TGraphicFactory> classes;
  return classes;
}

std::string ExtensionOf(const std::string& fileName) {
  const auto slash = fileName.find_last_of("/\\");
  const auto dot = fileName.find_last_of('.');
  // A dot before the last slash belongs to a directory: "a.b/c" gives "", "a.b/C.PNG" gives
  // ".png".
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

bool TGraphic::TransparentColor(TColor& color) const {
  // The size check comes first, so an empty graphic is never asked for row -1.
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
  if (!graphic) throw EInvalidGraphic("Nieznane rozszerzenie pliku obrazu (" + ext + ")");
  // Runs before the swap: if it throws, the old graphic stays and OnChange is not called.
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
  // With two holders the count is 2: this picture moves to the clone, the other keeps the
  // original.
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
