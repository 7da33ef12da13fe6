#pragma once

#include <string>

#include "okno/core/ExtCtrls.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"

// The program's one window; its layout is in Unit1.form.
class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  std::string ClassName() const override { return "TForm1"; }

  TLabel* Label1 = nullptr;  // first factor
  TLabel* Label2 = nullptr;  // "*"
  TLabel* Label3 = nullptr;  // second factor
  TLabel* Label4 = nullptr;  // "="
  TLabel* Label5 = nullptr;  // verdict
  TLabel* Label6 = nullptr;  // score line
  TEdit* Edit1 = nullptr;
  TButton* Button1 = nullptr;
  TImage* Image1 = nullptr;

  void FormCreate(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Edit1KeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);

  void BindComponent(TComponent* component) override;
  TNotifyEvent FindNotifyHandler(const std::string& name) override;
  TKeyEvent FindKeyHandler(const std::string& name) override;

 protected:
  // What a screen reader reads follows the question and the verdict.
  void OwnedControlChanged(TControl& control, TChange what) override;
};

extern TForm1* Form1;
