// What a realisation reports, answered by the portable half the same way for
// every window system: keys and their repeats, a handler that raised, the
// focus on activation and on showing, the user's size and a change of the
// dots per inch.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "okno/core/Application.h"
#include "okno/core/Keys.h"
#include "okno/core/Peer.h"
#include "okno/core/StdCtrls.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

// Writes the focus and the bounds it is given into a log shared by the form's peers.
class TRecordingPeer : public TControlPeer {
 public:
  TRecordingPeer(TControl& control, std::vector<std::string>& log) : control_(control), log_(log) {}
  void Changed(TChange what) override {
    if (what == TChange::Bounds) log_.push_back("bounds " + control_.Name());
  }
  std::string Text() const override { return control_.StoredText(); }
  void SetFocus() override { log_.push_back("focus " + control_.Name()); }

 private:
  TControl& control_;
  std::vector<std::string>& log_;
};

// Edit1 and Button1 on a form of the application's, each with a peer; the
// form is hidden until a test shows it.
class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessPlatform().errorBoxes.clear();
    form = new TForm(Application);
    form->SetName("Form1");
    form->SetPeer(std::make_unique<TRecordingPeer>(*form, log));
    edit = Add<TEdit>("Edit1", 8, 8, 80, 21);
    button = Add<TButton>("Button1", 8, 40, 75, 25);
    edit->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
      keys.push_back(key);
      if (raise) throw std::runtime_error("raised");
    };
    button->OnClick = [this](TObject*) {
      ++clicks;
      if (raise) throw std::runtime_error("raised");
    };
  }
  void TearDown() override { delete form; }

  template <class T>
  T* Add(const char* name, int left, int top, int width, int height) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(form);
    control->SetBounds(left, top, width, height);
    control->SetPeer(std::make_unique<TRecordingPeer>(*control, log));
    return control;
  }
  void ShowWithFocusOn(TWinControl* control) {
    form->Show();
    form->SetActiveControl(control);
    ReportFocus(*form, control);
    log.clear();
  }
  size_t Boxes() const { return HeadlessPlatform().errorBoxes.size(); }

  TForm* form = nullptr;
  TEdit* edit = nullptr;
  TButton* button = nullptr;
  std::vector<std::string> log;
  std::vector<uint16_t> keys;
  int clicks = 0;
  bool raise = false;
};

TEST_F(ReportsTest, AKeyIsUsedWhenTheComponentsTookItOrItsHandlerRaised) {
  struct TCase {
    const char* name;
    bool onButton, down, raise;
    uint16_t key;
    bool used;
  };
  const TCase cases[] = {
      {"a digit in the edit: the edit's", false, true, false, '4', false},
      {"Enter in the edit: the key policy's", false, true, false, vkReturn, true},
      {"a key the window system names none for: the edit's", false, true, false, 0, false},
      {"the edit's OnKeyDown raised", false, true, true, '4', true},
      {"Space let go on the button, whose OnClick raised", true, false, true, vkSpace, true},
  };
  ShowWithFocusOn(edit);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    raise = c.raise;
    keys.clear();
    HeadlessPlatform().errorBoxes.clear();
    TWinControl* focused = c.onButton ? static_cast<TWinControl*>(button) : edit;
    uint16_t key = c.key;
    bool used;
    if (c.down) {
      used = ReportKeyDown(*form, focused, key, 100 + c.key, 0);
      ReportKeyUp(*form, focused, key, 100 + c.key, 0);
    } else {
      ReportKeyDown(*form, focused, key, 100 + c.key, 0);
      used = ReportKeyUp(*form, focused, key, 100 + c.key, 0);
    }
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(Boxes(), c.raise ? 1u : 0u) << "what was raised is shown";
    if (!c.onButton) {
      EXPECT_EQ(keys, std::vector<uint16_t>{c.key}) << "every key reaches OnKeyDown";
    }
  }
}

TEST_F(ReportsTest, AKeyDownAgainBeforeItCameUpRepeatsUntilTheFormLosesTheKeyboard) {
  ShowWithFocusOn(button);
  constexpr unsigned kEnterKey = 36;  // the window system's own code
  auto down = [&] {
    uint16_t key = vkReturn;
    ReportKeyDown(*form, button, key, kEnterKey, 0);
  };
  down();
  down();
  EXPECT_EQ(clicks, 1) << "the repeat does not click";
  ReportKeyUp(*form, button, vkReturn, kEnterKey, 0);
  down();
  EXPECT_EQ(clicks, 2) << "up and down again is a press";
  // Its release went to another window.
  ReportDeactivated(*form);
  ReportActivated(*form);
  down();
  EXPECT_EQ(clicks, 3);
}

TEST_F(ReportsTest, ShowingOrActivatingTheFormFocusesItsActiveControl) {
  form->SetLoading(true);
  form->SetActiveControl(button);
  form->SetLoading(false);
  form->Show();
  EXPECT_EQ(log, std::vector<std::string>{"focus Button1"}) << "shown";

  ReportFocus(*form, edit);
  ReportDeactivated(*form);
  log.clear();
  ReportActivated(*form);
  EXPECT_EQ(log, std::vector<std::string>{"focus Edit1"}) << "activated: where the user left it";
}

TEST_F(ReportsTest, DotsPerInchScaleFromTheDesignAndTheUsersSize) {
  // Odd sizes, which each rounded step would shift.
  form->SetBounds(0, 0, 229 + form->DesignFrame().width, 143 + form->DesignFrame().height);
  edit->SetBounds(13, 7, 81, 21);
  TFont font = edit->Font();
  font.Height = -11;
  edit->SetFont(font);
  const TFont formFont = form->Font();
  for (int dpi : {144, 192, 96}) ReportDpi(*form, dpi);
  EXPECT_EQ(form->PixelsPerInch(), 96);
  EXPECT_EQ(form->DesignClientWidth(), 229);
  EXPECT_EQ(form->DesignClientHeight(), 143);
  EXPECT_EQ(form->Font().Height, formFont.Height);
  EXPECT_EQ((std::vector<int>{edit->Left(), edit->Top(), edit->Width(), edit->Height()}),
            (std::vector<int>{13, 7, 81, 21}));
  EXPECT_EQ(edit->Font().Height, -11);

  // The user's size at 144 dpi, which the window has already.
  ReportDpi(*form, 144);
  log.clear();
  ReportClientSize(*form, 301, 200);
  EXPECT_EQ(form->DesignClientWidth(), 301);
  EXPECT_EQ(log, std::vector<std::string>{}) << "the size is not echoed to the window";
  // The program moves the edit meanwhile.
  edit->SetBounds(30, edit->Top(), edit->Width(), edit->Height());
  ReportDpi(*form, 96);
  EXPECT_EQ(form->DesignClientWidth(), 201);
  EXPECT_EQ(form->DesignClientHeight(), 133);
  EXPECT_EQ(edit->Left(), 20) << "from where the program put it";
  EXPECT_EQ(edit->Top(), 7);
}

}  // namespace
