#pragma once

#include "okno/core/Controls.h"

// A line or a few lines of text; sizes itself to its caption unless AutoSize
// is off. A line-feed starts a new line; words never wrap.
class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // How a text is measured; the platform installs one that asks its font
  // engine. Without one a label keeps the size it was given.
  using TTextMeasure = std::function<void(const TLabel& label, int& width, int& height)>;
  static void SetTextMeasure(TTextMeasure measure);

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
  void Loaded() override;

 protected:
  void PropertyChanged(TChange what) override;

 private:
  void AdjustSize();
  bool autoSize_ = true;
};

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* owner);

  TKeyEvent OnKeyDown;
  // A key went down while the edit had the focus; Key may be changed by the handler.
  void KeyDown(uint16_t& key, TShiftState shift);

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;
};

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  TNotifyEvent OnClick;
  void Click();

  bool Default() const { return default_; }
  bool Cancel() const { return cancel_; }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 private:
  bool default_ = false;
  bool cancel_ = false;
};
