/*
 * Works out which part of a picture shows and which colour stays unpainted. A changed picture and
 * a newly set Transparent both end in PictureChanged.
 */
#include "okno/core/ExtCtrls.h"

#include <algorithm>

TImage::TImage(TComponent* owner) : TControl(owner) {
  // Moved in whole: assigning the lambda itself makes a swap of its own.
  picture_.OnChange = std::function<void()>([this] { PictureChanged(); });
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  PictureChanged();
}

void TImage::PictureChanged() {
  const TGraphic* graphic = picture_.Graphic();
  // key_ counts only while keyed_ is true; both are set before Changed, so whoever hears of it
  // reads the new colour.
  keyed_ = transparent_ && graphic && graphic->TransparentColor(key_);
  Changed(TChange::Picture);
}

int TImage::VisibleWidth() const {
  // A picture 100 wide in a control 60 wide shows 60.
  return std::max(0, std::min(picture_.Width(), Width()));
}

int TImage::VisibleHeight() const {
  return std::max(0, std::min(picture_.Height(), Height()));
}

bool TImage::TransparentColor(TColor& color) const {
  if (keyed_) color = key_;
  return keyed_;
}

bool TImage::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "Transparent") {
    SetTransparent(value.AsBool(name));
    return true;
  }
  return TControl::SetProperty(name, value, context);
}
