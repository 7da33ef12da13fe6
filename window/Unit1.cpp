#include "window/Unit1.h"

#include "drill/AnswerCycle.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Keys.h"
#include "okno/core/Text.h"
#include "window/FeedbackPictures.h"

TForm1* Form1 = nullptr;

namespace {
// False means the name is a different one and the search may go on. A matching name with the wrong
// class throws instead of leaving a null field to be found later.
template <class T>
bool BindField(TComponent* component, const char* name, T*& field) {
  if (component->Name() != name) return false;
  field = dynamic_cast<T*>(component);
  if (!field) throw EReadError(std::string("Komponent ") + name + PL(" jest niewłaściwej klasy"));
  return true;
}
}  // namespace

void TForm1::BindComponent(TComponent* c) {
  // The || chain stops at the first match; a component whose name is not listed passes through
  // without being bound or reported.
  BindField(c, "Label1", Label1) || BindField(c, "Label2", Label2) ||
      BindField(c, "Label3", Label3) || BindField(c, "Label4", Label4) ||
      BindField(c, "Label5", Label5) || BindField(c, "Label6", Label6) ||
      BindField(c, "Edit1", Edit1) || BindField(c, "Button1", Button1) ||
      BindField(c, "Image1", Image1);
}

TNotifyEvent TForm1::FindNotifyHandler(const std::string& name) {
  // The handler captures this, so it must not be called after the form is gone.
  if (name == "FormCreate") return [this](TObject* sender) { FormCreate(sender); };
  if (name == "Button1Click") return [this](TObject* sender) { Button1Click(sender); };
  return TForm::FindNotifyHandler(name);
}

TKeyEvent TForm1::FindKeyHandler(const std::string& name) {
  if (name == "Edit1KeyDown") {
    return [this](TObject* sender, uint16_t& key, TShiftState shift) {
      Edit1KeyDown(sender, key, shift);
    };
  }
  return TForm::FindKeyHandler(name);
}

void TForm1::FormCreate(TObject*) {
  // A reader reads the score line on demand, wherever the focus is.
  Label6->SetStatusLine(true);
  StartDrill();
  LoadFeedbackPictures();
}

void TForm1::Button1Click(TObject*) {
  CheckOrNext();
}

void TForm1::Edit1KeyDown(TObject*, uint16_t& Key, TShiftState) {
  if (Key == vkReturn) CheckOrNext();
}

// The entry field is named by the question, "6 razy 7", whatever the labels
// before it say; while the verdict is shown it describes the button, which
// then has the focus, and names the picture.
void TForm1::OwnedControlChanged(TControl& control, TChange what) {
  if (what != TChange::Text && what != TChange::Visible) return;
  // A label can change before the other controls are bound, hence the null checks. When both
  // factors change, the name is rebuilt after each one, so the last change leaves it complete.
  if ((&control == Label1 || &control == Label3) && Edit1 && Label1 && Label3) {
    Edit1->SetAccessibleName(Label1->StoredText() + " razy " + Label3->StoredText());
  } else if (&control == Label5 && Button1 && Image1) {
    // Hiding Label5 yields an empty string, which clears the old verdict from the button and the
    // picture even if the label keeps its text.
    const std::string verdict = Label5->Visible() ? Label5->StoredText() : std::string();
    Button1->SetAccessibleDescription(verdict);
    Image1->SetAccessibleName(verdict);
  }
}
