#include "okno/core/StdCtrls.h"

#include "okno/core/Forms.h"
#include "okno/core/Keys.h"
#include "okno/core/Platform.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {}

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
  TPlatform* platform = CurrentPlatform();
  if (!autoSize_ || !platform) return;
  // An empty caption still takes one line's height, and no width.
  const std::string& text = StoredText();
  int width = Width(), height = Height();
  if (!platform->MeasureText(Font(), text.empty() ? " " : text, width, height)) return;
  SetBounds(Left(), Top(), text.empty() ? 0 : width, height);
}

bool TLabel::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "AutoSize") {
    // Sets the field without measuring; Loaded sizes the label once, whatever order the properties
    // came in.
    autoSize_ = value.AsBool(name);
    return true;
  }
  return TControl::SetProperty(name, value, context);
}

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {}

void TEdit::KeyDown(uint16_t& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

bool TEdit::HandleKeyDown(uint16_t& key, TShiftState shift, bool) {
  const uint16_t pressed = key;
  KeyDown(key, shift);
  // A key the window system names no virtual key for (0) is not taken by being 0.
  return (pressed != 0 && key == 0) || pressed == vkReturn;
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

void TButton::UserClick() {
  const TForm* form = ParentForm();
  // A button outside any form has nothing to refuse its input, so it clicks.
  if (!form || form->AcceptsInput()) Click();
}

bool TButton::HandleKeyDown(uint16_t& key, TShiftState shift, bool repeated) {
  if (key == vkReturn) {
    if (!repeated && shift == 0) Click();
    return true;
  }
  if (key == vkSpace && !(shift & ssAlt)) {
    if (!repeated) SetPressed(true);
    return true;
  }
  return false;
}

bool TButton::HandleKeyUp(uint16_t key, TShiftState) {
  if (key != vkSpace) return false;
  if (spacePressed_) {
    SetPressed(false);
    Click();
  }
  return true;
}

void TButton::SetPressed(bool pressed) {
  if (pressed == spacePressed_) return;
  spacePressed_ = pressed;
  Changed(TChange::Pressed);
}

bool TButton::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "OnClick") {
    OnClick = context.FindNotifyHandler(value.AsIdent(name));
  } else if (name == "Default" || name == "Cancel") {
    // No button answers Enter or Escape for its whole form; the two are
    // still checked and accepted so that descriptions carrying them load.
    value.AsBool(name);
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}
