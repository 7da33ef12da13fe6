#include "okno/core/Forms.h"

#include <algorithm>
#include <map>

#include "okno/core/Text.h"

namespace {
int Scale(int value, int multiplier, int divisor) {
  // Rounded like the platform's MulDiv, half away from zero.
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

void ScaleControl(TControl& control, int multiplier, int divisor) {
  control.SetBounds(
      Scale(control.Left(), multiplier, divisor), Scale(control.Top(), multiplier, divisor),
      Scale(control.Width(), multiplier, divisor), Scale(control.Height(), multiplier, divisor));
  // Children first: a label that follows this font sizes itself to the new one,
  // and that size must not be scaled again.
  if (auto* container = dynamic_cast<TWinControl*>(&control)) {
    for (TControl* child : container->Controls()) ScaleControl(*child, multiplier, divisor);
  }
  if (!control.ParentFont()) {
    TFont font = control.Font();
    font.Height = Scale(font.Height, multiplier, divisor);
    control.SetFont(font);
  }
}
}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  SetVisible(false);
  SetColor(clBtnFace);
  SetFont(TFont{});
  tabStop_ = false;
}

TForm::~TForm() {
  // The controls go before the form's window; none of them may stay active.
  activeControl_ = nullptr;
  DestroyComponents();
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control &&
      (control == this || control->ParentForm() != this || (!loading_ && !control->CanFocus()))) {
    throw EInvalidOperation(PL("Nie można przenieść fokusu do wyłączonego lub niewidocznego okna"));
  }
  activeControl_ = control;
  if (!loading_ && control && Visible() && control->Peer()) control->Peer()->SetFocus();
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  const std::vector<TWinControl*> list = TabList();
  if (list.empty()) return nullptr;
  const auto at = std::find(list.begin(), list.end(), current);
  if (at == list.end()) return forward ? list.front() : list.back();
  const size_t i = static_cast<size_t>(at - list.begin());
  return forward ? list[(i + 1) % list.size()] : list[(i + list.size() - 1) % list.size()];
}

void TForm::SelectNext(bool forward) {
  TWinControl* next = FindNextControl(activeControl_, forward);
  if (next && next != activeControl_) SetActiveControl(next);
}

TFrameSize TForm::DesignFrame() const {
  switch (borderStyle_) {
    case TFormBorderStyle::bsNone:
      return {0, 0};
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsDialog:
      return {2 * 3, 2 * 3 + 19};
    case TFormBorderStyle::bsToolWindow:
      return {2 * 3, 2 * 3 + 16};
    case TFormBorderStyle::bsSizeToolWin:
      return {2 * 4, 2 * 4 + 16};
    case TFormBorderStyle::bsSizeable:
      break;
  }
  return {2 * 4, 2 * 4 + 19};
}

int TForm::DesignClientWidth() const {
  return std::max(0, Width() - DesignFrame().width);
}

int TForm::DesignClientHeight() const {
  return std::max(0, Height() - DesignFrame().height);
}

void TForm::ScaleBy(int multiplier, int divisor) {
  if (multiplier == divisor || divisor == 0) return;
  // The frame keeps its place and size; everything inside grows or shrinks.
  const TFrameSize frame = DesignFrame();
  SetBounds(Left(), Top(), Scale(DesignClientWidth(), multiplier, divisor) + frame.width,
            Scale(DesignClientHeight(), multiplier, divisor) + frame.height);
  for (TControl* child : Controls()) ScaleControl(*child, multiplier, divisor);
  TFont font = Font();
  font.Height = Scale(font.Height, multiplier, divisor);
  SetFont(font);
  pixelsPerInch_ = Scale(pixelsPerInch_, multiplier, divisor);
}

void TForm::ControlDestroying(TWinControl* control) {
  if (activeControl_ == control) activeControl_ = nullptr;
}

bool TForm::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "ActiveControl") {
    pendingActiveControl_ = value.AsIdent(name);
  } else if (name == "OnCreate") {
    OnCreate = context.FindNotifyHandler(value.AsIdent(name));
  } else if (name == "BorderIcons") {
    static const std::map<std::string, TBorderIcon> icons = {{"biSystemMenu", biSystemMenu},
                                                             {"biMinimize", biMinimize},
                                                             {"biMaximize", biMaximize},
                                                             {"biHelp", biHelp}};
    TBorderIcons bits = 0;
    for (const std::string& s : value.AsSet(name)) {
      const auto found = icons.find(s);
      if (found == icons.end()) throw EReadError("Nieznana ikona ramki " + s);
      bits |= found->second;
    }
    borderIcons_ = bits;
  } else if (name == "BorderStyle") {
    static const std::map<std::string, TFormBorderStyle> styles = {
        {"bsNone", TFormBorderStyle::bsNone},
        {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable},
        {"bsDialog", TFormBorderStyle::bsDialog},
        {"bsToolWindow", TFormBorderStyle::bsToolWindow},
        {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
    const auto found = styles.find(value.AsIdent(name));
    if (found == styles.end()) throw EReadError("Nieznany styl ramki " + value.text);
    borderStyle_ = found->second;
  } else if (name == "AutoScroll") {
    autoScroll_ = value.AsBool(name);
  } else if (name == "PixelsPerInch") {
    pixelsPerInch_ = value.AsInt(name);
    if (pixelsPerInch_ <= 0)
      throw EReadError(PL("Wartość właściwości PixelsPerInch musi być dodatnia"));
  } else if (name == "TextHeight") {
    textHeight_ = value.AsInt(name);
  } else if (name == "OldCreateOrder") {
    oldCreateOrder_ = value.AsBool(name);
  } else {
    return TWinControl::SetProperty(name, value, context);
  }
  return true;
}

void TForm::Loaded() {
  if (pendingActiveControl_.empty()) return;
  auto* control = dynamic_cast<TWinControl*>(FindComponent(pendingActiveControl_));
  if (!control)
    throw EReadError("ActiveControl " + pendingActiveControl_ + PL(" nie jest kontrolką"));
  pendingActiveControl_.clear();
  SetActiveControl(control);
}

TNotifyEvent TForm::FindNotifyHandler(const std::string& name) {
  throw EReadError(PL("Nie znaleziono procedury obsługi ") + name + " w " + ClassName());
}

TKeyEvent TForm::FindKeyHandler(const std::string& name) {
  throw EReadError(PL("Nie znaleziono procedury obsługi ") + name + " w " + ClassName());
}
