#include "okno/core/Forms.h"

#include <algorithm>

#include "okno/core/Keys.h"
#include "okno/core/Messages.h"
#include "okno/core/NameTable.h"
#include "okno/core/Text.h"

namespace {
// Holds a flag up while a scope runs, however it is left.
class TFlagWhile {
 public:
  explicit TFlagWhile(bool& flag) : flag_(flag) { flag_ = true; }
  ~TFlagWhile() { flag_ = false; }
  TFlagWhile(const TFlagWhile&) = delete;
  TFlagWhile& operator=(const TFlagWhile&) = delete;

 private:
  bool& flag_;
};

int Scale(int value, int multiplier, int divisor) {
  // Rounded like the platform's MulDiv, half away from zero.
  const long long product = static_cast<long long>(value) * multiplier;
  // Half the divisor is added away from zero because division truncates. A font height of -11
  // scaled by 120 / 96 gives (-1320 - 48) / 96 = -14, where plain division would give -13. The
  // divisor must be positive.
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
  // Only a font of the control's own is scaled here; one that follows the parent changes when the
  // parent's font is set.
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
  focused_ = nullptr;
  // Done here, while the members that ControlDestroying() works on still exist.
  DestroyComponents();
}

void TForm::SetActiveControl(TWinControl* control) {
  if (control &&
      (control == this || control->ParentForm() != this || (!loading_ && !control->CanFocus()))) {
    throw EInvalidOperation(PL(msg::kCannotFocus));
  }
  activeControl_ = control;
  if (!loading_ && control) FocusActiveControl();
}

// Null when there is no owner or it is of another kind; callers then act as if no callback ran and
// input were not blocked.
TFormOwner* TForm::FormOwner() const {
  return dynamic_cast<TFormOwner*>(Owner());
}

TWinControl* TForm::FocusTarget() const {
  if (activeControl_ && activeControl_->CanFocus()) return activeControl_;
  // With no active control the search starts at the first one in tab order.
  return FindNextControl(activeControl_, true);
}

void TForm::FocusActiveControl() {
  const TFormOwner* owner = FormOwner();
  if (owner && owner->InCallback()) {
    pendingFocus_ = true;
  } else {
    MoveFocus();
  }
}

void TForm::MoveFocus() {
  // Cleared before the checks, so a request made while the form is hidden is dropped rather than
  // kept.
  pendingFocus_ = false;
  // Giving the focus makes the window system report it back, which may ask
  // for the focus again.
  if (movingFocus_ || !Visible()) return;
  movingFocus_ = true;
  try {
    TWinControl* target = FocusTarget();
    // Recorded even if the target has no peer yet to take the focus.
    if (target) activeControl_ = target;
    if (target && target->Peer()) {
      target->Peer()->SetFocus();
    } else if (!target && Peer()) {
      Peer()->SetFocus();
    }
  } catch (...) {
    // Left set, this flag would make every later move return at once.
    movingFocus_ = false;
    throw;
  }
  movingFocus_ = false;
}

void TForm::FocusChanged(TWinControl* control) {
  if (control == this) control = nullptr;
  // A repeated report of the same control does not count as leaving it.
  if (focused_ && focused_ != control) focused_->FocusLeft();
  focused_ = control;
  if (control) {
    // Follows the window system, so a control focused by a click becomes the place Tab continues
    // from.
    activeControl_ = control;
  } else if (!movingFocus_) {
    // The form's own window took the focus (a focused control was hidden, the
    // window was activated): it belongs on a control.
    FocusActiveControl();
  }
}

void TForm::Activated() {
  FocusActiveControl();
}

void TForm::Deactivated() {
  repeats_.Clear();
  if (focused_) focused_->FocusLeft();
}

void TForm::TakeUserBounds(int left, int top, int width, int height) {
  // What the window reports back of a size set here is no size of the user's.
  if (takingUserBounds_ || scaling_) return;
  if (left == Left() && top == Top() && width == Width() && height == Height()) return;
  {
    const TFlagWhile taking(takingUserBounds_);
    SetBounds(left, top, width, height);
  }
  baseClientWidth_ = DesignClientWidth();
  baseClientHeight_ = DesignClientHeight();
  baseClientPixelsPerInch_ = pixelsPerInch_;
}

void TForm::ChangeFollowed(TChange what) {
  // Shown: the window system's focus goes where the form's is.
  if (what == TChange::Visible && Visible() && !loading_ && Peer()) FocusActiveControl();
}

bool TForm::AcceptsInput() const {
  const TFormOwner* owner = FormOwner();
  return !owner || !owner->InputBlocked();
}

bool TForm::KeyDown(TWinControl* focused, uint16_t& key, TShiftState shift, bool repeated) {
  // True swallows the key, so neither the control nor the window system acts on it while input is
  // blocked.
  if (!AcceptsInput()) return true;
  // Tab and Shift+Tab move among the form's controls, with Ctrl too; with Alt
  // the key belongs to the system.
  if (key == vkTab && !(shift & ssAlt)) {
    // Tab is used up even when there is no other control to go to, and the focused control does
    // not get to see it.
    SelectNext(!(shift & ssShift));
    return true;
  }
  if (!focused || focused == this) return false;
  return focused->HandleKeyDown(key, shift, repeated);
}

bool TForm::KeyUp(TWinControl* focused, uint16_t key, TShiftState shift) {
  if (!AcceptsInput()) return true;
  if (!focused || focused == this) return false;
  return focused->HandleKeyUp(key, shift);
}

void TForm::Close() {
  // The form object lives on until its owner goes; only its window is hidden.
  Hide();
  // Told last, so the owner finds the form already hidden.
  if (TFormOwner* owner = FormOwner()) owner->FormClosed(*this);
}

namespace {
// A control counts as inside itself, and null is inside nothing, so callers can pass an unset
// focus pointer.
bool Inside(const TControl* c, const TControl& container) {
  for (; c; c = c->Parent()) {
    if (c == &container) return true;
  }
  return false;
}

// Only the control and the kind of change are stored, not a value, so one entry stands for several
// changes of the same kind.
void AddOnce(std::vector<std::pair<TControl*, TChange>>& changes, TControl& control, TChange what) {
  const std::pair<TControl*, TChange> change{&control, what};
  if (std::find(changes.begin(), changes.end(), change) == changes.end()) {
    changes.push_back(change);
  }
}
}  // namespace

bool TForm::DeferChange(TControl& control, TChange what) {
  // The size the user gave the window, which the window has already.
  if (takingUserBounds_ && &control == this && what == TChange::Bounds) return true;
  const TFormOwner* owner = FormOwner();
  if (!owner || !owner->InCallback()) return false;
  switch (what) {
    case TChange::AccessibleName:
    case TChange::AccessibleDescription:
      AddOnce(pendingTexts_, control, what);
      return true;
    case TChange::Text:
      // A caption names its control: that of the focused control waits in
      // case the focus moves on. An edit's text is read back from its
      // window, and goes at once.
      if (&control != focused_ || !control.CaptionNames()) return false;
      AddOnce(pendingTexts_, control, what);
      return true;
    case TChange::Enabled:
    case TChange::Visible:
      // Only the control that holds the focus as it loses it: the window
      // system would drop the focus to nowhere first.
      if (!pendingFocus_ || !Inside(focused_, control)) return false;
      if (what == TChange::Enabled ? control.Enabled() : control.Visible()) return false;
      AddOnce(pendingState_, control, what);
      return true;
    default:
      return false;
  }
}

void TForm::FlushDeferred() {
  TWinControl* target = pendingFocus_ ? FocusTarget() : nullptr;
  // The focus leaves the control that holds it only for another one, or for
  // the form's own window when none can take it.
  TWinControl* leaving = pendingFocus_ && target != focused_ ? focused_ : nullptr;
  // Only a control that does not hold the focus yet is about to take it.
  if (target == focused_) target = nullptr;
  const auto texts = std::move(pendingTexts_);
  pendingTexts_.clear();
  const auto hand = [target](TControl& control, TChange what) {
    TControlPeer* peer = control.Peer();
    if (!peer) return;
    peer->Changed(what);
    if (what != TChange::Text && &control != target) peer->Announce(what);
  };
  for (const auto& [control, what] : texts) {
    if (control != leaving) hand(*control, what);
  }
  if (pendingFocus_) MoveFocus();
  for (const auto& [control, what] : texts) {
    if (control == leaving) hand(*control, what);
  }
  const auto states = std::move(pendingState_);
  pendingState_.clear();
  for (const auto& [control, what] : states) {
    if (control->Peer()) control->Peer()->Changed(what);
  }
}

void TForm::FocusableChanged(TControl& control) {
  // Only when the control that holds the focus, or is to get it, cannot any more.
  if (Inside(focused_, control) || Inside(activeControl_, control)) FocusActiveControl();
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  const std::vector<TWinControl*> list = TabList();
  if (list.empty()) return nullptr;
  const auto at = std::find(list.begin(), list.end(), current);
  if (at == list.end()) return forward ? list.front() : list.back();
  const size_t i = static_cast<size_t>(at - list.begin());
  // Wraps at both ends. With three controls, forward from index 2 gives 3 % 3 = 0 and back from 0
  // gives (0 + 3 - 1) % 3 = 2. Adding the size first keeps the unsigned index from dropping below
  // zero.
  return forward ? list[(i + 1) % list.size()] : list[(i + list.size() - 1) % list.size()];
}

void TForm::SelectNext(bool forward) {
  TWinControl* next = FindNextControl(activeControl_, forward);
  // With a single control the search comes back to it, and nothing needs to move.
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
  // Borders count on both sides, the caption once: 8 x 27 for a sizeable frame, so a form of 308 x
  // 227 has a client area of 300 x 200.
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
  // A sizeable form of 308 x 227 scaled by 120 / 96 has its client area grow from 300 x 200 to 375
  // x 250, which makes 383 x 277 with the unchanged frame.
  SetBounds(Left(), Top(), Scale(DesignClientWidth(), multiplier, divisor) + frame.width,
            Scale(DesignClientHeight(), multiplier, divisor) + frame.height);
  for (TControl* child : Controls()) ScaleControl(*child, multiplier, divisor);
  // After the children, for the same reason as in ScaleControl().
  TFont font = Font();
  font.Height = Scale(font.Height, multiplier, divisor);
  SetFont(font);
  // Kept in step so that the next change can use it as the divisor: 96 scaled by 120 / 96 becomes
  // 120.
  pixelsPerInch_ = Scale(pixelsPerInch_, multiplier, divisor);
}

void TForm::ScaleTo(int pixelsPerInch) {
  if (pixelsPerInch <= 0 || pixelsPerInch == pixelsPerInch_) return;
  if (basePixelsPerInch_ == 0) basePixelsPerInch_ = pixelsPerInch_;
  if (baseClientPixelsPerInch_ == 0) {
    baseClientWidth_ = DesignClientWidth();
    baseClientHeight_ = DesignClientHeight();
    baseClientPixelsPerInch_ = pixelsPerInch_;
  }
  const TFrameSize frame = DesignFrame();
  {
    const TFlagWhile scaling(scaling_);
    SetBounds(Left(), Top(),
              Scale(baseClientWidth_, pixelsPerInch, baseClientPixelsPerInch_) + frame.width,
              Scale(baseClientHeight_, pixelsPerInch, baseClientPixelsPerInch_) + frame.height);
    // The form's own font is that of every control that follows it: it goes
    // after them, as in ScaleBy.
    for (TControl* child : Controls()) ScaleControlTo(*child, pixelsPerInch);
    ScaleControlTo(*this, pixelsPerInch);
  }
  pixelsPerInch_ = pixelsPerInch;
}

void TForm::ScaleControlTo(TControl& control, int pixelsPerInch) {
  const bool form = &control == this;
  const TScaled now{control.Left(), control.Top(), control.Width(), control.Height(),
                    control.Font().Height};
  auto toBase = [this](int value) { return Scale(value, basePixelsPerInch_, pixelsPerInch_); };
  auto found = scaleMemo_.find(&control);
  if (found == scaleMemo_.end()) {
    found = scaleMemo_.emplace(&control, TScaleMemo{now, now}).first;
    TScaled& base = found->second.base;
    base = {toBase(now.left), toBase(now.top), toBase(now.width), toBase(now.height),
            toBase(now.fontHeight)};
  } else {
    // What the program changed since is scaled from where it put it.
    TScaled& base = found->second.base;
    const TScaled& set = found->second.set;
    if (now.left != set.left) base.left = toBase(now.left);
    if (now.top != set.top) base.top = toBase(now.top);
    if (now.width != set.width) base.width = toBase(now.width);
    if (now.height != set.height) base.height = toBase(now.height);
    if (now.fontHeight != set.fontHeight) base.fontHeight = toBase(now.fontHeight);
  }
  const TScaled base = found->second.base;
  auto scaled = [&](int value) { return Scale(value, pixelsPerInch, basePixelsPerInch_); };
  if (!form) {
    control.SetBounds(scaled(base.left), scaled(base.top), scaled(base.width), scaled(base.height));
    if (auto* container = dynamic_cast<TWinControl*>(&control)) {
      for (TControl* child : container->Controls()) ScaleControlTo(*child, pixelsPerInch);
    }
  }
  if (form || !control.ParentFont()) {
    TFont font = control.Font();
    font.Height = scaled(base.fontHeight);
    control.SetFont(font);
  }
  // After the font: a label sizes itself to it.
  scaleMemo_[&control].set = {control.Left(), control.Top(), control.Width(), control.Height(),
                              control.Font().Height};
}

void TForm::ControlDestroying(TControl* control) {
  scaleMemo_.erase(control);
  if (activeControl_ == control) activeControl_ = nullptr;
  if (focused_ == control) focused_ = nullptr;
  for (auto* changes : {&pendingTexts_, &pendingState_}) {
    changes->erase(
        std::remove_if(changes->begin(), changes->end(),
                       [control](const auto& change) { return change.first == control; }),
        changes->end());
  }
}

bool TForm::SetProperty(const std::string& name, const TPropValue& value, TReadContext& context) {
  if (name == "ActiveControl") {
    pendingActiveControl_ = value.AsIdent(name);
  } else if (name == "OnCreate") {
    OnCreate = context.FindNotifyHandler(value.AsIdent(name));
  } else if (name == "BorderIcons") {
    static constexpr TNamed<TBorderIcon> kIcons[] = {{"biSystemMenu", biSystemMenu},
                                                     {"biMinimize", biMinimize},
                                                     {"biMaximize", biMaximize},
                                                     {"biHelp", biHelp}};
    TBorderIcons bits = 0;
    for (const std::string& s : value.AsSet(name)) {
      const TBorderIcon* found = FindNamed(kIcons, s);
      if (!found) throw EReadError(PL(msg::kUnknownBorderIcon) + s);
      bits |= *found;
    }
    borderIcons_ = bits;
  } else if (name == "BorderStyle") {
    static constexpr TNamed<TFormBorderStyle> kStyles[] = {
        {"bsNone", TFormBorderStyle::bsNone},
        {"bsSingle", TFormBorderStyle::bsSingle},
        {"bsSizeable", TFormBorderStyle::bsSizeable},
        {"bsDialog", TFormBorderStyle::bsDialog},
        {"bsToolWindow", TFormBorderStyle::bsToolWindow},
        {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
    const TFormBorderStyle* found = FindNamed(kStyles, value.AsIdent(name));
    if (!found) throw EReadError(PL(msg::kUnknownBorderStyle) + value.text);
    borderStyle_ = *found;
  } else if (name == "AutoScroll") {
    autoScroll_ = value.AsBool(name);
  } else if (name == "PixelsPerInch") {
    pixelsPerInch_ = value.AsInt(name);
    if (pixelsPerInch_ <= 0) throw EReadError(PL(msg::kPixelsPerInchPositive));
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
  if (!control) throw EReadError("ActiveControl " + pendingActiveControl_ + PL(msg::kNotAControl));
  pendingActiveControl_.clear();
  SetActiveControl(control);
}

TNotifyEvent TForm::FindNotifyHandler(const std::string& name) {
  throw EReadError(PL(msg::kHandlerNotFound) + name + PL(msg::kHandlerIn) + ClassName());
}

TKeyEvent TForm::FindKeyHandler(const std::string& name) {
  throw EReadError(PL(msg::kHandlerNotFound) + name + PL(msg::kHandlerIn) + ClassName());
}
