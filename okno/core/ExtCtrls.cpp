#include "okno/core/ExtCtrls.h"

TImage::TImage(TComponent* owner) : TControl(owner) {
  picture_.OnChange = [this] { Changed(TChange::Picture); };
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Changed(TChange::Picture);
}

bool TImage::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "Transparent") {
    SetTransparent(value.AsBool(name));
    return true;
  }
  return TControl::SetProperty(name, value, context);
}
