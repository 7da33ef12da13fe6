#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Graphics.h"
#include "okno/core/Peer.h"

class TControl;
class TWinControl;
class TForm;

// A place in pixels, x to the right and y down.
struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint& o) const { return X == o.X && Y == o.Y; }
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);
  // Where the control's top-left corner sits in its form's client area: its
  // own place plus those of the containers between (a control nested in
  // another sits inside that one's rectangle). A form's is (0, 0).
  TPoint FormPosition() const;

  // Caption and Text are the same string: what a label or button shows, an edit holds.
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& caption) { SetText(caption); }
  std::string Text() const;
  void SetText(const std::string& text);
  // The text as last set by the program, which a peer shows.
  const std::string& StoredText() const { return text_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const TFont& Font() const { return font_; }
  // Setting a font or colour stops following the parent's; children that follow
  // this control's get the new one.
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }

  // What assistive tools (screen readers) read of the control, as the
  // program sets it; empty by default.
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(const std::string& name);
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(const std::string& description);
  // The name a reader reads: AccessibleName, or else the caption of a control
  // that its caption names (a label, a button); else empty, and the window
  // system's own reading stands.
  std::string SpokenName() const;
  // The caption is what a reader reads as the name (SpokenName).
  virtual bool CaptionNames() const { return false; }
  // A change of what does change SpokenName: a new accessible name, or a new
  // caption where the caption is the name.
  bool SpokenNameChangedBy(TChange what) const;
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::Window; }

  // The library class whose peer realises this control; a class of the
  // program's inherits its library base's.
  virtual std::type_index PeerClass() const { return typeid(TControl); }

  TForm* ParentForm() const;
  // The description of the form that holds the control is being read.
  virtual bool Loading() const;

  TControlPeer* Peer() const { return peer_.get(); }
  void SetPeer(std::unique_ptr<TControlPeer> peer);

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 protected:
  void Changed(TChange what);
  // Lets a control adjust itself (a label its size) before its window hears of it.
  virtual void PropertyChanged(TChange what) { (void)what; }
  // After its window has heard of it (or held it back).
  virtual void ChangeFollowed(TChange what) { (void)what; }
  // A form answers itself: the top of the controls that share a focus.
  virtual const TForm* AsForm() const { return nullptr; }

 private:
  friend class TWinControl;
  void InheritFont(const TFont& font);
  void InheritColor(TColor color);
  // The form this control is or is inside, as a TWinControl; null if none.
  TWinControl* FormControl();
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string text_;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = true;
  std::string accessibleName_;
  std::string accessibleDescription_;
  std::unique_ptr<TControlPeer> peer_;
};

// A control that can hold the focus and other controls.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  const std::vector<TControl*>& Controls() const { return controls_; }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  // Visible and enabled, and so are its parents up to the form.
  bool CanFocus() const;
  // Enabled, visible, tab stop: the controls Tab visits, in tab order.
  std::vector<TWinControl*> TabList() const;
  // For a realisation whose windows sit at their places in the form
  // (FormPosition): the controls directly inside this one have moved with
  // it, or the form's area has scrolled. Their peers hear TChange::Bounds;
  // a container among them passes it on in turn from its own peer.
  void ChildrenMoved() const;

  // A key that went down or up while this control had the focus, once the
  // form has taken its own keys (Tab). key may be changed on the way; true
  // when the key was used and the window system must not act on it.
  virtual bool HandleKeyDown(uint16_t& key, TShiftState shift, bool repeated) {
    (void)key;
    (void)shift;
    (void)repeated;
    return false;
  }
  virtual bool HandleKeyUp(uint16_t key, TShiftState shift) {
    (void)key;
    (void)shift;
    return false;
  }
  // The focus has left the control.
  virtual void FocusLeft() {}

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 protected:
  // A control this one owns has changed and its window has followed; any
  // change is reported, the owner picks those it derives something from.
  virtual void OwnedControlChanged(TControl& control, TChange what) {
    (void)control;
    (void)what;
  }

  // A control inside this one, which is a form, is being destroyed.
  virtual void ControlDestroying(TControl* control) { (void)control; }
  // Hooks of the form, called on it for the controls inside: a change, true
  // when the form hands it to the peer later itself, or the peer needs none
  // (it reported the change); a control that may no
  // longer take the focus (disabled or hidden), before its peer hears of it.
  virtual bool DeferChange(TControl& control, TChange what) {
    (void)control;
    (void)what;
    return false;
  }
  virtual void FocusableChanged(TControl& control) { (void)control; }
  bool tabStop_ = true;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
};
