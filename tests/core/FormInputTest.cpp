// The form's input and focus as the portable half decides them, for every
// realisation: the key policy, the focus hand-over, and what reaches the
// peers when a callback of the window system ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "okno/core/Application.h"
#include "okno/core/Keys.h"
#include "okno/core/StdCtrls.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

// A peer that writes what reaches it into one log shared by the form's peers;
// it shows the text it was last told of.
class TLogPeer : public TControlPeer {
 public:
  TLogPeer(TControl& control, std::vector<std::string>& log)
      : control_(control), log_(log), shown_(control.StoredText()) {}
  void Changed(TChange what) override {
    if (what == TChange::Text) {
      shown_ = control_.StoredText();
      log_.push_back("text " + Who() + " " + shown_);
    }
    if (what == TChange::AccessibleName)
      log_.push_back("name " + Who() + " " + control_.SpokenName());
    if (what == TChange::AccessibleDescription) {
      log_.push_back("description " + Who() + " " + control_.AccessibleDescription());
    }
    if (what == TChange::Enabled)
      log_.push_back("enabled " + Who() + " " + Flag(control_.Enabled()));
    if (what == TChange::Visible)
      log_.push_back("visible " + Who() + " " + Flag(control_.Visible()));
  }
  std::string Text() const override { return shown_; }
  void SetFocus() override { log_.push_back("focus " + Who()); }
  void Announce(TChange what) override {
    log_.push_back(std::string("announce ") +
                   (what == TChange::AccessibleName ? "name " : "description ") + Who());
  }

 private:
  std::string Who() const { return control_.Name(); }
  static std::string Flag(bool on) { return on ? "on" : "off"; }
  TControl& control_;
  std::vector<std::string>& log_;
  std::string shown_;
};

// Edit1 and Button1 on a shown form of the application's, each with a peer;
// the window system's focus on Edit1.
class FormInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessPlatform();
    form = new TForm(Application);
    form->SetName("Form1");
    edit = Add<TEdit>("Edit1");
    button = Add<TButton>("Button1");
    edit->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) {
      keys.push_back(std::to_string(key) + "/" + std::to_string(shift));
      if (key == 'X') key = 0;  // the handler takes it
    };
    button->OnClick = [this](TObject*) { ++clicks; };
    form->SetPeer(std::make_unique<TLogPeer>(*form, log));
    form->Show();
    form->SetActiveControl(edit);
    form->FocusChanged(edit);
    log.clear();
  }
  void TearDown() override { delete form; }

  template <class T>
  T* Add(const char* name) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    control->SetPeer(std::make_unique<TLogPeer>(*control, log));
    return control;
  }
  // The window system reports the key, then the focus it moved.
  bool Down(uint16_t key, TShiftState shift = 0, bool repeated = false) {
    bool used = false;
    Application->Guarded([&] { used = form->KeyDown(Focused(), key, shift, repeated); });
    return used;
  }
  bool Up(uint16_t key, TShiftState shift = 0) {
    bool used = false;
    Application->Guarded([&] { used = form->KeyUp(Focused(), key, shift); });
    return used;
  }
  TWinControl* Focused() const { return form->ActiveControl(); }

  TForm* form = nullptr;
  TEdit* edit = nullptr;
  TButton* button = nullptr;
  std::vector<std::string> log, keys;
  int clicks = 0;
};

TEST_F(FormInputTest, KeysFollowTheFormsPolicy) {
  struct TCase {
    const char* what;
    bool onButton;
    uint16_t key;
    TShiftState shift;
    bool repeated;
    bool used;
    int clicks;
    const char* focusAfter;
    std::vector<std::string> keys;  // what OnKeyDown saw
  };
  const TCase cases[] = {
      {"Tab moves on", false, vkTab, 0, false, true, 0, "Button1", {}},
      {"Shift+Tab moves back", true, vkTab, ssShift, false, true, 0, "Edit1", {}},
      {"Ctrl+Tab moves on too", false, vkTab, ssCtrl, false, true, 0, "Button1", {}},
      {"Alt+Tab is the system's; the field hears of it",
       false,
       vkTab,
       ssAlt,
       false,
       false,
       0,
       "Edit1",
       {"9/2"}},
      {"Enter in the edit goes to OnKeyDown, no further",
       false,
       vkReturn,
       0,
       false,
       true,
       0,
       "Edit1",
       {"13/0"}},
      {"Ctrl+Enter in the edit as well",
       false,
       vkReturn,
       ssCtrl,
       false,
       true,
       0,
       "Edit1",
       {"13/4"}},
      {"a digit goes on to the field", false, '4', 0, false, false, 0, "Edit1", {"52/0"}},
      {"a key the handler takes goes no further", false, 'X', 0, false, true, 0, "Edit1", {"88/0"}},
      {"Enter clicks the button", true, vkReturn, 0, false, true, 1, "Button1", {}},
      {"an auto-repeated Enter does not", true, vkReturn, 0, true, true, 0, "Button1", {}},
      {"Shift+Enter does not", true, vkReturn, ssShift, false, true, 0, "Button1", {}},
      {"Alt+Space is the system's (window menu)",
       true,
       vkSpace,
       ssAlt,
       false,
       false,
       0,
       "Button1",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    keys.clear();
    clicks = 0;
    SetUp();
    if (c.onButton) {
      form->SetActiveControl(button);
      form->FocusChanged(button);
    }
    EXPECT_EQ(Down(c.key, c.shift, c.repeated), c.used);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(form->ActiveControl()->Name(), c.focusAfter);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST_F(FormInputTest, SpaceClicksWhenItComesUpOnTheButton) {
  form->SetActiveControl(button);
  form->FocusChanged(button);
  EXPECT_TRUE(Down(vkSpace));
  EXPECT_TRUE(Down(vkSpace, 0, true));  // held
  EXPECT_EQ(clicks, 0) << "down is no click yet";
  EXPECT_TRUE(Up(vkSpace));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Up(vkSpace));
  EXPECT_EQ(clicks, 1) << "an up without its down";

  // Shift and Ctrl do not matter; Space pressed, then the focus leaves: no click.
  Down(vkSpace, ssShift | ssCtrl);
  Up(vkSpace, ssShift | ssCtrl);
  EXPECT_EQ(clicks, 2);
  Down(vkSpace);
  form->FocusChanged(edit);
  form->FocusChanged(button);
  Up(vkSpace);
  EXPECT_EQ(clicks, 2);
}

TEST_F(FormInputTest, NoInputReachesTheFormWhileAnErrorBoxIsUp) {
  HeadlessPlatform().holdBoxes = true;
  Application->ShowException(Exception("x"));
  EXPECT_TRUE(Down('4')) << "swallowed";
  EXPECT_TRUE(Down(vkTab));
  form->SetActiveControl(button);
  form->FocusChanged(button);
  EXPECT_TRUE(Down(vkReturn));
  button->UserClick();
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(HeadlessPlatform().CloseBox());
  HeadlessPlatform().holdBoxes = false;
  HeadlessPlatform().errorBoxes.clear();
  button->UserClick();
  EXPECT_EQ(clicks, 1) << "input again once it is closed";
}

TEST_F(FormInputTest, OutsideACallbackChangesReachThePeersAtOnce) {
  edit->SetAccessibleName("6 razy 7");
  form->SetActiveControl(button);
  EXPECT_EQ(log, (std::vector<std::string>{"name Edit1 6 razy 7", "announce name Edit1",
                                           "focus Button1"}));
}

// After a right answer the answer cycle moves the focus to the button before
// its caption and description change; a reader must hear the button once,
// with its final texts.
TEST_F(FormInputTest, ACallbacksChangesGoOutTextsFirstAndTheFocusLast) {
  auto* image = Add<TLabel>("Image1");
  log.clear();
  Application->Guarded([&] {
    form->SetActiveControl(button);
    edit->SetEnabled(false);
    button->SetCaption("Dalej");
    button->SetAccessibleDescription("Dobrze!");
    image->SetAccessibleName("Wynik");
    image->SetAccessibleName("Dobrze!");
    EXPECT_EQ(log, (std::vector<std::string>{"text Button1 Dalej"}))
        << "only the caption of a control that does not hold the focus goes at once";
  });
  EXPECT_EQ(log, (std::vector<std::string>{
                     "text Button1 Dalej",
                     "description Button1 Dobrze!",  // not announced: it takes the focus
                     "name Image1 Dobrze!", "announce name Image1", "focus Button1",
                     "enabled Edit1 off",  // the focus moves from it, not from nowhere
                 }));
}

// Going on to the next question, the focus leaves the button as its caption
// and description change back: a reader takes a change of the focused control
// for news of it, so they reach the button once the focus has left it.
TEST_F(FormInputTest, TheControlTheFocusLeavesHearsOfItsNewTextsAfterwards) {
  struct TCase {
    const char* what;
    std::function<void()> callback;
    std::vector<std::string> heard;
  };
  const TCase cases[] = {
      {"the focus leaves the button",
       [&] {
         edit->SetAccessibleName("6 razy 1");
         form->SetActiveControl(edit);
         button->SetAccessibleDescription("");
         button->SetCaption("Sprawdzenie");
       },
       {"name Edit1 6 razy 1", "focus Edit1", "description Button1 ",
        "announce description Button1", "text Button1 Sprawdzenie"}},
      {"the caption first, then the focus",
       [&] {
         button->SetCaption("Sprawdzenie");
         form->SetActiveControl(edit);
       },
       {"focus Edit1", "text Button1 Sprawdzenie"}},
      {"the focus stays: the caption at the end",
       [&] {
         button->SetCaption("Sprawdzenie");
         button->SetAccessibleDescription("");
       },
       {"text Button1 Sprawdzenie", "description Button1 ", "announce description Button1"}},
      {"the focus goes and comes back",
       [&] {
         form->SetActiveControl(edit);
         button->SetCaption("Sprawdzenie");
         form->SetActiveControl(button);
       },
       {"text Button1 Sprawdzenie", "focus Button1"}},
      {"nothing else can take it: after the focus moves to the form",
       [&] {
         edit->SetEnabled(false);
         form->SetActiveControl(nullptr);
         button->SetCaption("Sprawdzenie");
         button->Hide();
       },
       {"enabled Edit1 off", "focus Form1", "text Button1 Sprawdzenie", "visible Button1 off"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    button->SetAccessibleDescription("Dobrze!");
    form->SetActiveControl(button);
    form->FocusChanged(button);
    log.clear();
    Application->Guarded([&] {
      c.callback();
      EXPECT_EQ(button->Caption(), "Sprawdzenie") << "read back as set, while held back";
    });
    EXPECT_EQ(log, c.heard);
    EXPECT_EQ(button->Peer()->Text(), "Sprawdzenie");
  }
}

// An edit's text is read back from its window: it is never held back.
TEST_F(FormInputTest, AnEditLosingTheFocusTakesItsTextAtOnce) {
  Application->Guarded([&] {
    form->SetActiveControl(button);
    edit->SetText("");
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"text Edit1 "}));
  });
}

TEST_F(FormInputTest, AControlThatHoldsTheFocusAndIsDisabledHandsItOn) {
  Application->Guarded([&] { edit->SetEnabled(false); });
  EXPECT_EQ(log, (std::vector<std::string>{"focus Button1", "enabled Edit1 off"}));
  EXPECT_EQ(form->ActiveControl(), button);

  log.clear();
  form->FocusChanged(button);
  button->Hide();  // outside a callback: at once
  // Nothing else can take it: the keyboard stays on the form's own window.
  EXPECT_EQ(log, (std::vector<std::string>{"focus Form1", "visible Button1 off"}));
}

TEST_F(FormInputTest, ClosingAFormOtherThanTheMainOneOnlyHidesIt) {
  HeadlessPlatform().quits = 0;
  Application->Guarded([&] { form->Close(); });
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(HeadlessPlatform().quits, 0);
}

}  // namespace
