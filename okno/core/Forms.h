#pragma once

#include <string>

#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"

enum TBorderIcon : uint8_t { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = uint8_t;
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

// What a frame adds to the client area it surrounds.
struct TFrameSize {
  int width = 0;
  int height = 0;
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
  // invisible, or on another form); while the description is read it only records.
  void SetActiveControl(TWinControl* control);
  // The platform reports the focus the user moved (Tab, mouse).
  void FocusChanged(TWinControl* control) { activeControl_ = control; }
  // Next (or previous) control in tab order after current, wrapping; null if none.
  TWinControl* FindNextControl(TWinControl* current, bool forward) const;
  // Moves the focus as Tab (forward) or Shift+Tab does.
  void SelectNext(bool forward);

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

  // Run by the application once the description is read.
  TNotifyEvent OnCreate;

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
  void Loaded() override;

  // Hooks for a form class: its published fields and handlers, looked up by name.
  virtual void BindComponent(TComponent* component) { (void)component; }
  virtual TNotifyEvent FindNotifyHandler(const std::string& name);
  virtual TKeyEvent FindKeyHandler(const std::string& name);

 protected:
  const TForm* AsForm() const override { return this; }
  void ControlDestroying(TWinControl* control) override;

 private:
  TWinControl* activeControl_ = nullptr;
  std::string pendingActiveControl_;
  TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  bool autoScroll_ = true;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  bool oldCreateOrder_ = false;
  bool loading_ = false;
};
