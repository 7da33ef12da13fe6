#include "okno/core/Graphics.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "okno/core/Exceptions.h"

namespace {
std::string Lower(std::string s) {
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

void TPicture::LoadFromFile(const std::string& fileName) {
  const std::string ext = ExtensionOf(fileName);
  const auto found = GraphicClasses().find(ext);
  if (ext.empty() || found == GraphicClasses().end()) {
    throw EInvalidGraphic("Nieznane rozszerzenie pliku obrazu (" + ext + ")");
  }
  std::shared_ptr<TGraphic> graphic = found->second();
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
