#pragma once

#include "okno/core/Controls.h"

// A line or a few lines of text; sizes itself to its caption unless AutoSize
// is off. A line-feed starts a new line; words never wrap.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // The label tells how the work in its form stands, as a status bar does:
  // a reader has a command that reads it wherever the focus is. Taken when
  // its window is made (set it in OnCreate at the latest).
  bool StatusLine() const { return statusLine_; }
  void SetStatusLine(bool statusLine) { statusLine_ = statusLine; }

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Label; }
  std::type_index PeerClass() const override { return typeid(TLabel); }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
  void Loaded() override;

 protected:
  void PropertyChanged(TChange what) override;
  bool CaptionNames() const override { return true; }

 private:
  // Measured by the platform's font engine; without one the label keeps the
  // size it was given.
  void AdjustSize();
  bool autoSize_ = true;
  bool statusLine_ = false;
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  TKeyEvent OnKeyDown;
  // A key went down while the edit had the focus; Key may be changed by the handler.
  void KeyDown(uint16_t& key, TShiftState shift);

  // Every key goes to OnKeyDown; Enter, and a key the handler set to 0, go
  // no further (a single-line field has no use for Enter).
  bool HandleKeyDown(uint16_t& key, TShiftState shift, bool repeated) override;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Entry; }
  std::type_index PeerClass() const override { return typeid(TEdit); }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  TNotifyEvent OnClick;
  void Click();
  // A click by the user (mouse, touch, the window system's own activation);
  // dropped while the form takes no input.
  void UserClick();

  // Enter without Shift, Ctrl or Alt clicks, once a press: its auto-repeats
  // do not. Space clicks when it comes up again on the button; with Alt it
  // is the system's.
  bool HandleKeyDown(uint16_t& key, TShiftState shift, bool repeated) override;
  bool HandleKeyUp(uint16_t key, TShiftState shift) override;
  void FocusLeft() override { SetPressed(false); }
  // Space is down on the button: it shows pushed until Space comes up or the
  // focus leaves.
  bool Pressed() const { return spacePressed_; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Button; }
  std::type_index PeerClass() const override { return typeid(TButton); }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 protected:
  bool CaptionNames() const override { return true; }

 private:
  void SetPressed(bool pressed);
  bool spacePressed_ = false;
};
