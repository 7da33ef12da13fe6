// The keyboard: Tab among the controls, Enter in an edit and on a button, focus.
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

// Tab order Button1, Edit1, (Edit2 disabled), Button2, (Hidden); Label1 takes no focus.
const char* const kTabForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 320 Height = 200
  ActiveControl = Edit1
  TLabel Label1 { Left = 8 Top = 8 Caption = "Ile to 3 x 4?" }
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 21 TabOrder = 1 }
  TEdit Edit2 { Left = 8 Top = 60 Width = 80 Height = 21 TabOrder = 2 Enabled = false }
  TButton Button1 { Left = 100 Top = 30 Width = 75 Height = 25 TabOrder = 0 }
  TButton Button2 { Left = 100 Top = 60 Width = 75 Height = 25 TabOrder = 3 }
  TButton Hidden { Left = 200 Top = 60 Width = 75 Height = 25 TabOrder = 4 Visible = false }
}
)";

// The window, and the control the form holds active, must agree.
std::string Focused(TTestForm& form) {
  const HWND focus = GetFocus();
  for (TControl* control : form.Controls()) {
    if (WindowHandle(*control) == focus) {
      // Part of the helper, so each test that asks for the focus also checks that ActiveControl
      // agrees with it.
      EXPECT_EQ(form.ActiveControl(), control) << "the form knows where the focus is";
      return control->Name();
    }
  }
  // The parentheses keep a class name from passing for a control's name: focus on the form itself
  // gives "(OknoForm)".
  return focus ? "(" + ClassOf(focus) + ")" : "(none)";
}

// The description names two handlers, and each test registers both under these names before
// loading it.
const char* const kAnswerForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 320 Height = 200
  ActiveControl = Edit1
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 21 OnKeyDown = Edit1KeyDown }
  TButton Button1 { Left = 100 Top = 30 Width = 75 Height = 25 OnClick = Button1Click }
}
)";

class TKeyboardTest : public TWindowTest {
 protected:
  // A new answer form, shown with the focus on its button, whose clicks are
  // counted in clicks.
  TButton& ShowFocusedButton(int& clicks) {
    TTestForm& form = NewForm();
    form.keyHandlers["Edit1KeyDown"] = [](TObject*, uint16_t&, TShiftState) {};
    // Holds a reference to the caller's counter, which must therefore live as long as the button
    // can be clicked.
    form.notifyHandlers["Button1Click"] = [&clicks](TObject*) { ++clicks; };
    Load(kAnswerForm);
    ShowForm();
    auto& button = form.Get<TButton>("Button1");
    // The description makes Edit1 active, so the focus has to be moved once the form is shown.
    form.SetActiveControl(&button);
    return button;
  }
};

TEST_F(TKeyboardTest, ShownFormFocusesItsActiveControl) {
  TTestForm& form = Load(kTabForm);
  ShowForm();
  EXPECT_EQ(Focused(form), "Edit1");
}

TEST_F(TKeyboardTest, TabVisitsTheEnabledControlsInTabOrder) {
  struct TCase {
    const char* name;
    uint8_t modifiers;
    std::vector<std::string> visits;
  };
  // Starting from Edit1, Tab skips the disabled Edit2 to reach Button2, skips Hidden and wraps
  // round to Button1. Three controls can be visited, so the fourth step shows that the circle
  // closes. Shift+Tab runs it backwards.
  const TCase cases[] = {
      {"Tab", 0, {"Button2", "Button1", "Edit1", "Button2"}},
      {"Shift+Tab", kShift, {"Button1", "Button2", "Edit1", "Button1"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewForm();
    Load(kTabForm);
    ShowForm();
    ASSERT_EQ(Focused(*form_), "Edit1");
    for (const std::string& expected : c.visits) {
      PostKey(VK_TAB, c.modifiers);
      EXPECT_EQ(Focused(*form_), expected);
    }
  }
}

TEST_F(TKeyboardTest, FocusFollowsTheUserAndComesBackWithTheForm) {
  TTestForm& form = Load(kTabForm);
  ShowForm();
  // As a mouse click would.
  SetFocus(WindowHandle(form.Get<TControl>("Button2")));
  EXPECT_EQ(Focused(form), "Button2");

  TTestForm other(nullptr);
  ReadForm(other, "TTestForm Other { Left = 400 Top = 100 Width = 200 Height = 100 }");
  Application->Realise(other);
  other.Show();
  Pump();
  // The first form must really have lost the activation, or its return below would test nothing.
  ASSERT_EQ(GetActiveWindow(), WindowHandle(other));
  // By default Windows gives the focus to the activated window itself, not to the child that had
  // it, so the form has to remember Button2 and put it back.
  SetActiveWindow(WindowHandle(form));
  Pump();
  EXPECT_EQ(Focused(form), "Button2");
}

TEST_F(TKeyboardTest, FocusLeavesAControlThatCannotHaveIt) {
  struct TCase {
    const char* name;
    void (*change)(TControl&);
  };
  const TCase cases[] = {
      {"disabled", [](TControl& c) { c.SetEnabled(false); }},
      {"hidden", [](TControl& c) { c.Hide(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewForm();
    Load(kTabForm);
    ShowForm();
    c.change(form_->Get<TControl>("Edit1"));
    Pump();
    // Button1 has TabOrder 0. The focus starts over from the beginning of the order and does not
    // go on to Button2, the next one after Edit1.
    EXPECT_EQ(Focused(*form_), "Button1") << "the first control Tab reaches";
  }
}

// One call of OnKeyDown as the handler saw it, kept so that calls can be counted and examined
// after the keys are done.
struct TKeyDown {
  uint16_t key;
  TShiftState shift;
};

TEST_F(TKeyboardTest, EnterInTheEditReachesOnKeyDownOnce) {
  struct TCase {
    const char* name;
    uint8_t modifiers;
    // The state OnKeyDown should report for the posted modifiers.
    TShiftState shift;
  };
  const TCase cases[] = {
      {"Enter", 0, 0},
      {"Shift+Enter", kShift, ssShift},
      {"Ctrl+Enter", kCtrl, ssCtrl},
      {"Alt+Enter", kAlt, ssAlt},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TKeyDown> keys;
    int clicks = 0;
    // Records the characters that reach the EDIT class. The record is static, yet must start empty
    // in each case: carried over, the second would read "5656".
    TEditClassSpy spy;
    TTestForm& form = NewForm();
    form.keyHandlers["Edit1KeyDown"] = [&](TObject*, uint16_t& key, TShiftState shift) {
      keys.push_back({key, shift});
    };
    form.notifyHandlers["Button1Click"] = [&](TObject*) { ++clicks; };
    Load(kAnswerForm);
    ShowForm();
    auto& edit = form.Get<TEdit>("Edit1");
    PostKey('5');
    PostKey('6');
    // The digits raise OnKeyDown too. Dropping them leaves only the calls Enter makes.
    keys.clear();
    PostKey(VK_RETURN, c.modifiers);
    // Guards keys[0] below, which must not be read from an empty vector.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, VK_RETURN);
    EXPECT_EQ(keys[0].shift, c.shift);
    EXPECT_EQ(edit.Text(), "56") << "Enter puts nothing into the edit";
    // The text alone would not show this, because a single-line EDIT puts no line break in even if
    // it does get the character.
    EXPECT_EQ(TEditClassSpy::chars, "56") << "the EDIT itself never sees Enter's character";
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Focused(form), "Edit1");
  }
}

TEST_F(TKeyboardTest, OnKeyDownCanTakeTheKeyFromTheEdit) {
  for (const bool take : {false, true}) {
    SCOPED_TRACE(take ? "taken" : "left");
    TTestForm& form = NewForm();
    form.keyHandlers["Edit1KeyDown"] = [&](TObject*, uint16_t& key, TShiftState) {
      // A handler takes a key by setting it to 0. Other keys are left alone, so the digits still
      // arrive.
      if (key == VK_HOME && take) key = 0;
    };
    form.notifyHandlers["Button1Click"] = [](TObject*) {};
    Load(kAnswerForm);
    ShowForm();
    const HWND edit = WindowHandle(form.Get<TControl>("Edit1"));
    PostKey('7');
    PostKey('2');
    PostKey(VK_HOME);
    DWORD start = 0;
    // With nothing selected, the start of the selection is the caret. After "72" it stands at 2,
    // and Home moves it to 0 unless the handler took the key.
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, take ? 2u : 0u) << "where the caret is";
  }
}

TEST_F(TKeyboardTest, KeysOnAFocusedButton) {
  struct TCase {
    const char* name;
    WORD key;
    uint8_t modifiers;
    bool repeat;
    int clicks;
  };
  // Enter clicks only without modifiers, and a held Enter clicks once however often it repeats.
  const TCase cases[] = {
      {"Enter", VK_RETURN, 0, false, 1},
      {"Space", VK_SPACE, 0, false, 1},
      {"Shift+Enter", VK_RETURN, kShift, false, 0},
      {"Ctrl+Enter", VK_RETURN, kCtrl, false, 0},
      {"Alt+Enter", VK_RETURN, kAlt, false, 0},
      {"Enter held: its auto-repeat clicks no more", VK_RETURN, 0, true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    auto& button = ShowFocusedButton(clicks);
    TCharCounter chars(WindowHandle(button));
    // A repeat is a key that goes down again before it came up.
    if (c.repeat) PostKeyDown(c.key);
    PostKey(c.key, c.modifiers, nullptr, c.repeat);
    EXPECT_EQ(clicks, c.clicks);
    // Only an Enter that clicked is held to this; Space and the modified Enters are left out.
    if (c.key == VK_RETURN && c.clicks) {
      EXPECT_EQ(chars.count, 0) << "a used Enter makes no WM_CHAR";
    }
  }
}

bool DrawnPushed(HWND button) {
  // BM_GETSTATE returns check and focus bits as well, so the pushed bit is masked out.
  return (SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0;
}

// The BUTTON never sees Space (the form's key policy takes it), yet held it
// draws the button pushed as a mouse press does, until it comes up (the
// click) or the focus leaves (no click).
TEST_F(TKeyboardTest, SpaceHeldDrawsTheButtonPushed) {
  struct TCase {
    const char* name;
    void (*leave)(TTestForm& form, TTestForm& other);  // null: Space comes up on the button
    int clicks;
  };
  const TCase cases[] = {
      {"Space up", nullptr, 1},
      {"Tab away", [](TTestForm&, TTestForm&) { PostKey(VK_TAB); }, 0},
      {"the focus moved by the program",
       [](TTestForm& form, TTestForm&) { form.SetActiveControl(&form.Get<TEdit>("Edit1")); }, 0},
      {"another window activated",
       [](TTestForm&, TTestForm& other) {
         other.Show();
         Pump();
         // A failed ASSERT returns from this lambda only; the rest of the case still runs.
         ASSERT_EQ(GetActiveWindow(), WindowHandle(other));
       },
       0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    auto& button = ShowFocusedButton(clicks);
    // Taken after ShowFocusedButton, which has just replaced the form in form_.
    TTestForm& form = *form_;
    TTestForm other(nullptr);
    ReadForm(other, "TTestForm Other { Left = 400 Top = 100 Width = 200 Height = 100 }");
    Application->Realise(other);
    const HWND handle = WindowHandle(button);
    ASSERT_EQ(GetFocus(), handle);
    ASSERT_FALSE(DrawnPushed(handle));

    PostKeyDown(VK_SPACE);
    EXPECT_TRUE(DrawnPushed(handle));
    PostKeyDown(VK_SPACE, true);
    EXPECT_TRUE(DrawnPushed(handle)) << "held: the keyboard repeats it";
    EXPECT_EQ(clicks, 0) << "no click before Space comes up";

    if (c.leave) {
      c.leave(form, other);
      EXPECT_FALSE(DrawnPushed(handle)) << "released as the focus leaves";
    }
    // Sent in every case. Where the focus has left, Space comes up elsewhere and must not complete
    // the click that began on the button.
    PostKeyUp(VK_SPACE);
    EXPECT_FALSE(DrawnPushed(handle));
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(TKeyboardTest, EnterJudgesAndTheNextEnterAdvances) {
  int judged = 0, clicks = 0;
  std::string answer;
  TTestForm& form = NewForm();
  // As the program does: the answer is judged, the button takes over; its
  // click asks the next question and gives the edit back.
  form.keyHandlers["Edit1KeyDown"] = [&](TObject*, uint16_t& key, TShiftState) {
    // The digits of the answer come through here as well and must pass untouched.
    if (key != VK_RETURN) return;
    ++judged;
    answer = form.Get<TEdit>("Edit1").Text();
    auto& button = form.Get<TButton>("Button1");
    // The focus moves before the edit is disabled, so the program chooses where it goes and the
    // form need not find a new place for it.
    form.SetActiveControl(&button);
    form.Get<TEdit>("Edit1").SetEnabled(false);
  };
  form.notifyHandlers["Button1Click"] = [&](TObject*) {
    ++clicks;
    auto& edit = form.Get<TEdit>("Edit1");
    // Must come before SetActiveControl, since a disabled window cannot take the focus.
    edit.SetEnabled(true);
    edit.SetText("");
    form.SetActiveControl(&edit);
  };
  Load(kAnswerForm);
  ShowForm();
  TCharCounter buttonChars(WindowHandle(form.Get<TControl>("Button1")));
  const HWND edit = WindowHandle(form.Get<TControl>("Edit1"));

  // Each round uses two Enters: in round 2 the first makes judged 2 with clicks still 1, the
  // second makes clicks 2. Repeating it shows that a round leaves the form ready for the next.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    PostKey('4');
    PostKey('2');
    PostKey(VK_RETURN);
    EXPECT_EQ(judged, round);
    // The focus reaches the button while Enter is still down, so the rest of that same key press
    // must not count as a click.
    EXPECT_EQ(clicks, round - 1) << "the Enter that judged did not click";
    EXPECT_EQ(answer, "42");
    EXPECT_EQ(Focused(form), "Button1");
    EXPECT_FALSE(IsWindowEnabled(edit));

    PostKey(VK_RETURN);
    EXPECT_EQ(judged, round) << "the Enter that clicked did not judge";
    EXPECT_EQ(clicks, round);
    EXPECT_EQ(Focused(form), "Edit1");
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_EQ(WindowText(edit), "");
  }
  EXPECT_EQ(buttonChars.count, 0);
}

}  // namespace
