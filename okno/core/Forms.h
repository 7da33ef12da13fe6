#pragma once

#include <memory>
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
  bool Loading() const { return loading_; }

  // The frame of BorderStyle on the design system: a 4-pixel sizing or 3-pixel
  // fixed border, a 19-pixel caption (16 for tool windows).
  TFrameSize DesignFrame() const;
  // The client area left inside DesignFrame(); never negative.
  int DesignClientWidth() const;
  int DesignClientHeight() const;

  // Scales positions, sizes and font heights by multiplier / divisor (DPI
  // change). The client area scales; the design frame around it stays.
  void ScaleBy(int multiplier, int divisor);

  TNotifyEvent OnCreate;

  // Reads this form's description and creates its components.
  void ReadDescription();
  // Runs OnCreate; an exception is shown by the application and creation goes on.
  void DoCreate();

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
  void Loaded() override;

  // Hooks for a form class: its published fields and handlers, looked up by name.
  virtual void BindComponent(TComponent* component) { (void)component; }
  virtual TNotifyEvent FindNotifyHandler(const std::string& name);
  virtual TKeyEvent FindKeyHandler(const std::string& name);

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

class TApplication;

// What the application object needs of the platform underneath.
class TPlatform {
 public:
  virtual ~TPlatform() = default;
  // Once, from TApplication::Initialize.
  virtual void Initialize() {}
  // The text of a form description resource; raises EResNotFound when missing.
  virtual std::string FindFormResource(const std::string& name) = 0;
  // Creates the windows of a form that has been read.
  virtual void Realise(TForm& form) = 0;
  // Shows the main form and runs the message loop until it is closed.
  virtual void Run(TApplication& application) = 0;
  // Handles the messages waiting in the queue, then returns.
  virtual void ProcessMessages() = 0;
  // The modal error box: text, OK button, error icon.
  virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
  // Full path of the running executable.
  virtual std::string ExeName() = 0;
};

class TApplication : public TComponent {
 public:
  explicit TApplication(TPlatform& platform);
  ~TApplication() override;

  void Initialize();
  // Creates a form of class T; reference points at it while its description
  // is read and its OnCreate runs, and is null again if that fails. The first
  // form becomes the main form.
  template <class T>
  void CreateForm(T*& reference);
  void Run();
  void ProcessMessages() { platform_.ProcessMessages(); }

  void ShowException(const Exception& e);
  // Call only inside a catch block: shows the exception in flight.
  void HandleException() noexcept;

  TForm* MainForm() const { return mainForm_; }
  // The executable's file name without folder and extension, unless set.
  std::string Title() const;
  void SetTitle(const std::string& title) { title_ = title; }
  TPlatform& Platform() { return platform_; }

 protected:
  void ComponentRemoved(TComponent* component) override;

 private:
  TPlatform& platform_;
  TForm* mainForm_ = nullptr;
  std::string title_;
};

// The application object; the platform half that is linked in defines it.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  std::unique_ptr<T> form(new T(this));
  reference = form.get();
  try {
    form->ReadDescription();
    // The windows are made once OnCreate has set the form up, so that they
    // start as it left them instead of following each of its changes.
    form->DoCreate();
    platform_.Realise(*form);
  } catch (...) {
    reference = nullptr;
    throw;
  }
  if (!mainForm_) mainForm_ = form.get();
  form.release();
}
