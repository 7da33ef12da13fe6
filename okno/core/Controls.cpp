/*
 * Keeps the state of controls and passes each change on to the window peer, the form and the
 * owner. Setters store the new value and then call Changed, which does the passing on. Fonts and
 * colours flow from a parent to the children that still follow it, and SetProperty feeds values
 * from a form description into the same setters. Ownership (who frees a control) and parentage
 * (where it sits) are separate links, and the destructors must undo both.
 */
#include "okno/core/Controls.h"

#include <algorithm>

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/NameTable.h"
#include "okno/core/Text.h"

namespace {
constexpr TNamed<TColor> kColorNames[] = {
    {"clActiveBorder", clActiveBorder},
    {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace},
    {"clWindow", clWindow},
    {"clBlack", clBlack},
    {"clWhite", clWhite},
};

// An integer is taken as the colour itself; anything else must be an identifier from the table, or
// EReadError is raised.
TColor ColorValue(const std::string& property, const TPropValue& value) {
  if (value.kind == TPropValue::Kind::Integer) return static_cast<TColor>(value.integer);
  const TColor* found = FindNamed(kColorNames, value.AsIdent(property));
  if (!found) throw EReadError(PL(msg::kUnknownColor) + value.text);
  return *found;
}

uint8_t CharsetValue(const std::string& property, const TPropValue& value) {
  if (value.kind == TPropValue::Kind::Integer) {
    return static_cast<uint8_t>(value.AsIntIn(property, 0, 255));
  }
  const std::string& name = value.AsIdent(property);
  if (name == "ANSI_CHARSET") return 0;
  if (name == "DEFAULT_CHARSET") return kDefaultCharset;
  if (name == "EASTEUROPE_CHARSET") return kEastEuropeCharset;
  throw EReadError(PL(msg::kUnknownCharset) + name);
}

uint8_t FontStyleValue(const std::string& property, const TPropValue& value) {
  static constexpr TNamed<uint8_t> kStyles[] = {{"fsBold", fsBold},
                                                {"fsItalic", fsItalic},
                                                {"fsUnderline", fsUnderline},
                                                {"fsStrikeOut", fsStrikeOut}};
  // Starts from no style, so an empty set clears the styles the font had.
  uint8_t bits = 0;
  for (const std::string& s : value.AsSet(property)) {
    const uint8_t* found = FindNamed(kStyles, s);
    if (!found) throw EReadError(PL(msg::kUnknownFontStyle) + s);
    bits |= *found;
  }
  return bits;
}
}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // Children first: their windows live inside this one's.
  DestroyComponents();
  // The form must not go on pointing at a control that is gone.
  if (parent_) {
    if (TWinControl* form = static_cast<TControl*>(parent_)->FormControl()) {
      form->ControlDestroying(this);
    }
    parent_->RemoveControl(this);
  }
}

// The old parent lets go before the new one takes the control, so it is never in two lists. The
// font and colour come through the Inherit methods because SetFont and SetColor would end the
// following. With a null parent the control keeps the look it has.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    if (parentFont_) InheritFont(parent_->font_);
    if (parentColor_) InheritColor(parent_->color_);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Unchanged bounds send no notice; changed ones send a single notice for all four values.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(TChange::Bounds);
}

std::string TControl::Text() const {
  // A caption the user cannot change is the one set, also while its form
  // still holds it back from the window (TForm::DeferChange).
  return peer_ && !CaptionNames() ? peer_->Text() : text_;
}

// Does not stop when the text equals text_: where Text() reads the peer, text_ may be older than
// what the window holds, and the comparison would drop a real change.
void TControl::SetText(const std::string& text) {
  text_ = text;
  Changed(TChange::Text);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // The form hears of it after visible_ is stored, so CanFocus already answers false, and before
  // the peer is told. SetEnabled keeps the same order.
  if (!visible) {
    if (TWinControl* form = FormControl()) form->FocusableChanged(*this);
  }
  Changed(TChange::Visible);
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    if (TWinControl* form = FormControl()) form->FocusableChanged(*this);
  }
  Changed(TChange::Enabled);
}

// Setting a font directly ends the following of the parent's, so later changes there pass this
// control by.
void TControl::SetFont(const TFont& font) {
  parentFont_ = false;
  InheritFont(font);
}

// Goes down the tree through children that follow their parent. A child with a font of its own
// stops it for its whole subtree, even where controls below follow that child. InheritColor works
// the same way.
void TControl::InheritFont(const TFont& font) {
  font_ = font;
  Changed(TChange::Font);
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->Controls()) {
      if (child->parentFont_) child->InheritFont(font);
    }
  }
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  InheritColor(color);
}

void TControl::InheritColor(TColor color) {
  color_ = color;
  Changed(TChange::Color);
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->Controls()) {
      if (child->parentColor_) child->InheritColor(color);
    }
  }
}

void TControl::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  Changed(TChange::AccessibleName);
}

void TControl::SetAccessibleDescription(const std::string& description) {
  if (description == accessibleDescription_) return;
  accessibleDescription_ = description;
  Changed(TChange::AccessibleDescription);
}

// Adds up the offsets below the form: a button at 5, 5 in a panel at 10, 20 gives 15, 25. The
// form's own position is left out, as is that of a topmost control that has no parent.
TPoint TControl::FormPosition() const {
  TPoint position;
  for (const TControl* c = this; c->parent_ && !c->AsForm(); c = c->parent_) {
    position.X += c->left_;
    position.Y += c->top_;
  }
  return position;
}

bool TControl::SpokenNameChangedBy(TChange what) const {
  if (what == TChange::AccessibleName) return true;
  // A caption counts only while no accessible name is set, matching the choice SpokenName makes.
  return what == TChange::Text && accessibleName_.empty() && CaptionNames();
}

std::string TControl::SpokenName() const {
  if (!accessibleName_.empty() || !CaptionNames()) return accessibleName_;
  return text_;
}

// Starts at the control itself, so a form finds itself; null when the chain of parents ends
// without a form.
TWinControl* TControl::FormControl() {
  for (TControl* c = this; c; c = c->parent_) {
    if (c->AsForm()) return static_cast<TWinControl*>(c);
  }
  return nullptr;
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (const TForm* form = c->AsForm()) return const_cast<TForm*>(form);
  }
  return nullptr;
}

// Passes the question up to the parent; a control without one is not loading.
bool TControl::Loading() const {
  return parent_ && parent_->Loading();
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
  peer_ = std::move(peer);
}

// The order is fixed: the control's own PropertyChanged, then the peer, then ChangeFollowed, then
// the owner. Callers must have stored the new value already, as the steps are told what changed
// but not the value. Without a peer the other steps still run.
void TControl::Changed(TChange what) {
  PropertyChanged(what);
  const bool accessible = what == TChange::AccessibleName || what == TChange::AccessibleDescription;
  if (peer_) {
    // Inside an event's handling the form may hold the change back and hand
    // it over when the handling ends.
    TWinControl* form = FormControl();
    // When the form defers the change, neither the notice nor the announcement is made here.
    // Without a form there is nobody to defer it.
    if (!form || !form->DeferChange(*this, what)) {
      peer_->Changed(what);
      if (accessible) peer_->Announce(what);
    }
  }
  ChangeFollowed(what);
  // The owner may be a different control from the parent. The cast gives null for no owner or one
  // that is not a TWinControl.
  if (auto* owner = dynamic_cast<TWinControl*>(Owner())) owner->OwnedControlChanged(*this, what);
}

bool TControl::SetProperty(const std::string& name, const TPropValue& value,
                           TReadContext& context) {
  if (name == "Left") {
    SetBounds(value.AsInt(name), top_, width_, height_);
  } else if (name == "Top") {
    SetBounds(left_, value.AsInt(name), width_, height_);
  } else if (name == "Width") {
    SetBounds(left_, top_, value.AsInt(name), height_);
  } else if (name == "Height") {
    SetBounds(left_, top_, width_, value.AsInt(name));
  } else if (name == "Caption" || name == "Text") {
    SetText(value.AsString(name));
  } else if (name == "Visible") {
    SetVisible(value.AsBool(name));
  } else if (name == "Enabled") {
    SetEnabled(value.AsBool(name));
  } else if (name == "Color") {
    SetColor(ColorValue(name, value));
  } else if (name == "ParentColor") {
    parentColor_ = value.AsBool(name);
    // Takes the parent's colour at once. When no parent is set yet, the flag alone is stored and
    // SetParent does the rest.
    if (parentColor_ && parent_) InheritColor(parent_->color_);
  } else if (name == "ParentFont") {
    parentFont_ = value.AsBool(name);
    if (parentFont_ && parent_) InheritFont(parent_->font_);
  } else if (name.compare(0, 5, "Font.") == 0) {
    // Works on a copy, so an unknown part or a bad value leaves the font untouched. SetFont also
    // clears parentFont_, so between Font.* and ParentFont the one read later wins.
    TFont font = font_;
    const std::string part = name.substr(5);
    if (part == "Name") {
      font.Name = value.AsString(name);
    } else if (part == "Height") {
      font.Height = value.AsInt(name);
    } else if (part == "Charset") {
      font.Charset = CharsetValue(name, value);
    } else if (part == "Color") {
      font.Color = ColorValue(name, value);
    } else if (part == "Style") {
      font.Style = FontStyleValue(name, value);
    } else {
      return false;
    }
    SetFont(font);
  } else {
    return TComponent::SetProperty(name, value, context);
  }
  return true;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Owned components must go while controls_ still exists, since their destructors remove themselves
// from it. What remains are children owned elsewhere; they outlive this parent and get a null
// parent_ so that they do not call into it later.
TWinControl::~TWinControl() {
  DestroyComponents();
  for (TControl* c : controls_) c->parent_ = nullptr;
}

void TWinControl::SetTabOrder(int order) {
  tabOrder_ = order;
  Changed(TChange::TabOrder);
}

bool TWinControl::CanFocus() const {
  // Guarantees that the loop below meets a form before the parents run out. The form's own
  // visibility and enabled state are not asked.
  if (!ParentForm()) return false;
  for (const TControl* c = this; !c->AsForm(); c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

// Covers the direct children only. Orders 1, 0, 1 come out as the second child, the first, the
// third.
std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* c : controls_) {
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w || !w->tabStop_ || !w->CanFocus()) continue;
    // Each put in its place as it comes, after any of the same order: a
    // form's few controls need no general sort, whose code weighs the page.
    const auto at =
        std::upper_bound(list.begin(), list.end(), w->tabOrder_,
                         [](int order, const TWinControl* x) { return order < x->tabOrder_; });
    list.insert(at, w);
  }
  return list;
}

// Tells the peers directly instead of through Changed: the children's stored bounds are the same,
// so neither the form's deferral nor their owners are involved.
void TWinControl::ChildrenMoved() const {
  for (TControl* child : controls_) {
    if (child->peer_) child->peer_->Changed(TChange::Bounds);
  }
}

bool TWinControl::SetProperty(const std::string& name, const TPropValue& value,
                              TReadContext& context) {
  if (name == "TabOrder") {
    SetTabOrder(value.AsInt(name));
  } else if (name == "TabStop") {
    tabStop_ = value.AsBool(name);
  } else {
    return TControl::SetProperty(name, value, context);
  }
  return true;
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // A negative order means none was given. The control is already in the list and counts itself,
  // so the third TWinControl gets 2; other controls are not counted. An order of 0 or more is
  // kept.
  if (auto* w = dynamic_cast<TWinControl*>(control); w && w->tabOrder_ < 0) {
    int count = 0;
    for (TControl* c : controls_) count += dynamic_cast<TWinControl*>(c) ? 1 : 0;
    w->tabOrder_ = count - 1;
  }
}

// Leaves the control's parent_ alone, which SetParent sets itself; a control not in the list
// changes nothing.
void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}
