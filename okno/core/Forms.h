#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Keys.h"

enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint8_t;
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// What a frame adds to the client area it surrounds.
struct TFrameSize {
  int width = 0;
  int height = 0;
};

class TForm;

// What a form needs of the object that owns it, the application.
class TFormOwner {
 public:
  // The form has been closed (and hidden).
  virtual void FormClosed(TForm& form) = 0;
  // True while the forms take no keys and clicks (an error box is up).
  virtual bool InputBlocked() const = 0;
  // True while a callback of the window system runs: changes for assistive
  // tools and the move of the focus wait for its end (FlushDeferred).
  virtual bool InCallback() const = 0;

 protected:
  ~TFormOwner() = default;
};

// A top-level window built from a form description. Left, Top, Width and
// Height are the outer frame; the controls are placed in the client area.
// In a description, Width and Height are the outer size on the system the
// descriptions are made on, whose frame is DesignFrame(): the client area they
// leave is what the platform keeps, inside a frame of its own.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  // The class name that names the form description resource (upper-cased).
  virtual std::string ClassName() const { return "TForm"; }

  TWinControl* ActiveControl() const { return activeControl_; }
  // Raises EInvalidOperation when control cannot take the focus (disabled or
  // invisible, or on another form); while the description is read it only
  // records. The window system's focus follows (FocusActiveControl).
  void SetActiveControl(TWinControl* control);
  // Next (or previous) control in tab order after current, wrapping; null if none.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;
  // Moves the focus as Tab (forward) or Shift+Tab does.
  void SelectNext(bool forward);
  // The control the window system's focus belongs on: the active control
  // while it can take it, else the next one Tab reaches; null if none.
  TWinControl* FocusTarget() const;
  // Puts the window system's focus on FocusTarget(), or on the form's own
  // window when there is none: now, or inside a callback once it ends.
  void FocusActiveControl();

  // Closes the form as its close box does: it is hidden, and closing the
  // application's main form ends the program.
  void Close();

  // What the window system reports, in its own callbacks:
  // the keyboard focus is now on control (on the form's own window: null),
  void FocusChanged(TWinControl* control);
  // a key went down or up while focused had the focus (null: the form's
  // own window); key may change; true when it was used and the window
  // system must not act on it,
  bool KeyDown(TWinControl* focused, uint16_t& key, TShiftState shift, bool repeated);
  bool KeyUp(TWinControl* focused, uint16_t key, TShiftState shift);
  // the window became active or lost the keyboard (which forgets the keys
  // held down: their release goes elsewhere),
  void Activated();
  void Deactivated();
  // the user gave the window new bounds: they are taken without the form's
  // peer hearing of them again, and a later change of the dots per inch
  // scales from them.
  void TakeUserBounds(int left, int top, int width, int height);
  // Tells a key that goes down again before it came up from a press.
  TKeyRepeats& KeyRepeats() { return repeats_; }
  // False while an error box is up: keys and clicks are dropped meanwhile.
  bool AcceptsInput() const;

  // Hands the changes held back during a callback to the peers: what
  // assistive tools read first, then the focus, then what changed on the
  // control that held it: its caption, name and description (a reader takes
  // a change of the focused control for news of it) and its disabling or
  // hiding (so that the focus moves from it, not from nowhere). A change of
  // the control that is about to take the focus is not announced on its
  // own: the focus announces its new texts.
  void FlushDeferred();
  bool HasDeferred() const {
    return pendingFocus_ || !pendingTexts_.empty() || !pendingState_.empty();
  }

  TBorderIcons BorderIcons() const { return borderIcons_; }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  bool AutoScroll() const { return autoScroll_; }
  int PixelsPerInch() const { return pixelsPerInch_; }
  int TextHeight() const { return textHeight_; }
  bool OldCreateOrder() const { return oldCreateOrder_; }
  // True while its description is read (ReadFormDescription).
  bool Loading() const override { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  // The frame of BorderStyle on the design system: a 4-pixel sizing or 3-pixel
  // fixed border, a 19-pixel caption (16 for tool windows).
  TFrameSize DesignFrame() const;
  // The client area left inside DesignFrame(); never negative.
  int DesignClientWidth() const;
  int DesignClientHeight() const;

  // Scales positions, sizes and font heights by multiplier / divisor (DPI
  // change). The client area scales; the design frame around it stays.
  void ScaleBy(int multiplier, int divisor);
  // Lays the form out for pixelsPerInch, from the design (or the size the
  // user last gave it) rather than from the last rounded layout, so that
  // coming back to a dots per inch gives back its layout exactly. A control
  // the program moved or resized meanwhile is scaled from where it put it.
  void ScaleTo(int pixelsPerInch);

  // Run by the application once the description is read.
  TNotifyEvent OnCreate;

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
  void Loaded() override;

  std::type_index PeerClass() const override { return typeid(TForm); }

  // Hooks for a form class: its published fields and handlers, looked up by name.
  virtual void BindComponent(TComponent* component) { (void)component; }
  virtual TNotifyEvent FindNotifyHandler(const std::string& name);
  virtual TKeyEvent FindKeyHandler(const std::string& name);

 protected:
  const TForm* AsForm() const override { return this; }
  void ControlDestroying(TControl* control) override;
  bool DeferChange(TControl& control, TChange what) override;
  void FocusableChanged(TControl& control) override;
  void ChangeFollowed(TChange what) override;

 private:
  // What ScaleTo scales a control from (base, at basePixelsPerInch_), and
  // what it set last, to tell a change by the program.
  struct TScaled {
    int left, top, width, height, fontHeight;
  };
  struct TScaleMemo {
    TScaled base, set;
  };

  TFormOwner* FormOwner() const;
  void MoveFocus();
  void ScaleControlTo(TControl& control, int pixelsPerInch);

  TKeyRepeats repeats_;
  bool takingUserBounds_ = false;
  bool scaling_ = false;
  std::map<const TControl*, TScaleMemo> scaleMemo_;
  int basePixelsPerInch_ = 0;  // 0: ScaleTo has not run
  // The client area ScaleTo scales the form's size from, at its dots per inch.
  int baseClientWidth_ = 0, baseClientHeight_ = 0, baseClientPixelsPerInch_ = 0;

  TWinControl* activeControl_ = nullptr;
  TWinControl* focused_ = nullptr;  // where the window system last reported the focus
  bool pendingFocus_ = false;
  bool movingFocus_ = false;
  std::vector<std::pair<TControl*, TChange>> pendingTexts_;
  std::vector<std::pair<TControl*, TChange>> pendingState_;
  std::string pendingActiveControl_;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  bool autoScroll_ = true;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool oldCreateOrder_ = false;
  bool loading_ = false;
};
