#include "okno/core/StdCtrls.h"

namespace {
TLabel::TTextMeasure& TextMeasure() {
  static TLabel::TTextMeasure measure;
  return measure;
}
}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

void TLabel::SetTextMeasure(TTextMeasure measure) {
  TextMeasure() = std::move(measure);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::PropertyChanged(TChange what) {
  // While its form is read the label waits for Loaded: AutoSize = false may still come.
  if (Loading()) return;
  if (what == TChange::Text || what == TChange::Font) AdjustSize();
}

void TLabel::Loaded() {
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_ || !TextMeasure()) return;
  int width = Width(), height = Height();
  TextMeasure()(*this, width, height);
  SetBounds(Left(), Top(), width, height);
}

bool TLabel::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "AutoSize") {
    autoSize_ = value.AsBool(name);
    return true;
  }
  return TControl::SetProperty(name, value, context);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {}

void TEdit::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

bool TEdit::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "OnKeyDown") {
    OnKeyDown = context.FindKeyHandler(value.AsIdent(name));
    return true;
  }
  return TWinControl::SetProperty(name, value, context);
}

TButton::TButton(TComponent* owner) : TWinControl(owner) {}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

bool TButton::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "OnClick") {
    OnClick = context.FindNotifyHandler(value.AsIdent(name));
  } else if (name == "Default") {
    default_ = value.AsBool(name);
  } else if (name == "Cancel") {
    cancel_ = value.AsBool(name);
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}
