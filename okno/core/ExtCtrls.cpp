/*
 * Keeps an image control in step with its picture, reporting a new picture and a new transparency
 * setting as the same change, and clips the visible part to the control.
 */
#include "okno/core/ExtCtrls.h"

#include <algorithm>

TImage::TImage(TComponent* owner) : TControl(owner) {
  picture_.OnChange = [this] { Changed(TChange::Picture); };
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Changed(TChange::Picture);
}

int TImage::VisibleWidth() const {
  return std::max(0, std::min(picture_.Width(), Width()));
}

int TImage::VisibleHeight() const {
  return std::max(0, std::min(picture_.Height(), Height()));
}

// Without transparency or a graphic, color is left as it was, so test the result first.
bool TImage::TransparentColor(TColor& color) const {
  const TGraphic* graphic = picture_.Graphic();
  return transparent_ && graphic && graphic->TransparentColor(color);
}

bool TImage::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "Transparent") {
    SetTransparent(value.AsBool(name));
    return true;
  }
  return TControl::SetProperty(name, value, context);
}
