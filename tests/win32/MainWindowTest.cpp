// The main window through the real message loop: keys and clicks are posted
// to the queue, the queue is pumped until idle, then the windows are examined.
#include <gtest/gtest.h>
#include <windows.h>

#include "DestroyMainWindow.h"
#include "common/FakeClock.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
class InitializeOnce : public ::testing::Environment {
 public:
  void SetUp() override { InitializeApplication(); }
};
// gtest takes ownership of the environment and runs its SetUp before the first test. The variable
// exists only so that the registration happens during static initialization, before main runs the
// tests.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeOnce);

class MainWindowTest : public ::testing::Test {
 protected:
  // Pool, Phase and the two counters are globals that outlive a test, so each test resets them.
  // The fake clock with its pair has to be in place before the form exists, because the tests
  // expect 6 x 7 as the very first question. The handles are taken last, once the form is shown
  // and the queue is empty.
  void SetUp() override {
    Pool = TQuestionPool();
    Phase = dpNone;
    AnswerCount = CorrectCount = 0;
    clock.pairs[clock.now] = {6, 7};
    clock.Install();
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->Show();
    form = WindowHandle(*Form1);
    SetForegroundWindow(form);
    Pump();
    edit = WindowHandle(*Form1->Edit1);
    button = WindowHandle(*Form1->Button1);
    verdict = WindowHandle(*Form1->Label5);
    score = WindowHandle(*Form1->Label6);
    image = WindowHandle(*Form1->Image1);
  }
  // Also runs when an assertion in SetUp failed. The form goes while the fake clock is still
  // installed; then the global clock is put back, so that nothing of this fixture stays behind for
  // the next test.
  void TearDown() override {
    DestroyMainWindow();
    PoolClock = SystemPoolClock();
  }

  // The text and the key go to the focused window, hence the focus check. A failed ASSERT leaves
  // only this helper, not the test that called it.
  void TypeAnswer(const std::string& text) {
    ASSERT_EQ(GetFocus(), edit);
    PostText(text);
    PostKey(VK_RETURN);
  }
  // The x is this helper's own separator, while the window shows * in Label2. Labels "6" and "7"
  // give "6x7".
  std::string Question() {
    return WindowText(WindowHandle(*Form1->Label1)) + "x" +
           WindowText(WindowHandle(*Form1->Label3));
  }
  // The whole window state while an entry is awaited. It also holds after a refused entry, which
  // leaves the field empty and focused again.
  void ExpectAnswering() {
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_EQ(WindowText(edit), "");
    EXPECT_FALSE(IsWindowVisible(verdict));
    EXPECT_FALSE(IsWindowVisible(image));
    EXPECT_EQ(WindowText(button), "Sprawdzenie");
  }
  // The counterpart of ExpectAnswering once an answer has been judged. The field is disabled but
  // still shows the entry, and the focus has moved to the button, so that the next Enter moves on.
  void ExpectReviewing(const std::string& verdictText, const std::string& answer) {
    EXPECT_EQ(GetFocus(), button);
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_EQ(WindowText(edit), answer);
    EXPECT_TRUE(IsWindowVisible(verdict));
    EXPECT_EQ(WindowText(verdict), verdictText);
    EXPECT_TRUE(IsWindowVisible(image));
    EXPECT_EQ(WindowText(button), "Dalej");
  }

  FakeClock clock;
  // Plain copies of the handles, owned by the form's controls. They are valid only until
  // DestroyMainWindow and would go stale if a control recreated its window.
  HWND form = nullptr, edit = nullptr, button = nullptr, verdict = nullptr, score = nullptr,
       image = nullptr;
};

TEST_F(MainWindowTest, StartShowsTheQuestionWithAFocusedEmptyField) {
  EXPECT_TRUE(IsWindowVisible(form));
  EXPECT_EQ(WindowText(form), "Rachulec v1.0");
  EXPECT_EQ(Question(), "6x7");
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label2)), "*");
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label4)), "=");
  ExpectAnswering();
  // With nothing answered there is no share to work out, so the percentage is left out. After the
  // first answer the line ends in "1 (100%)" or "0 (0%)".
  EXPECT_EQ(WindowText(score), "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0");
}

TEST_F(MainWindowTest, LayoutAtNinetySixDotsPerInch) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The pixel figures below hold only at 96 DPI, so on another display the test is skipped instead
  // of failed. The screen DC has been released by then, because GTEST_SKIP returns at once.
  if (dpi != 96) GTEST_SKIP() << "display runs at " << dpi << " DPI";

  RECT frame;
  GetWindowRect(form, &frame);
  EXPECT_EQ(frame.left, 227);
  EXPECT_EQ(frame.top, 140);
  EXPECT_EQ(frame.right - frame.left, 230);
  EXPECT_EQ(frame.bottom - frame.top, 170);

  // One control and its expected place in the parent's client coordinates.
  struct Place {
    TControl* control;
    int left, top, width, height;  // width, height < 0: sized to its content
  };
  const Place places[] = {
      {Form1->Label1, 10, 16, -1, -1},   {Form1->Label2, 40, 16, -1, -1},
      {Form1->Label3, 70, 16, -1, -1},   {Form1->Label4, 100, 16, -1, -1},
      {Form1->Label5, 40, 50, -1, -1},   {Form1->Image1, 8, 50, 25, 25},
      {Form1->Label6, 8, 88, -1, -1},    {Form1->Edit1, 130, 12, 87, 26},
      {Form1->Button1, 130, 50, 87, 26},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.control->Name());
    const RECT r = RectInParent(WindowHandle(*p.control));
    EXPECT_EQ(r.left, p.left);
    EXPECT_EQ(r.top, p.top);
    // Controls sized to their content depend on the font, so only their corner is compared. Label1
    // is checked for 10 and 16 alone, Edit1 for 130, 12, 87 and 26.
    if (p.width >= 0) {
      EXPECT_EQ(r.right - r.left, p.width);
      EXPECT_EQ(r.bottom - r.top, p.height);
    }
  }
}

TEST_F(MainWindowTest, TitleBarHasMinimizeButNoMaximizeAndASizingBorder) {
  // Read from the live window, so these are the styles Windows really applies. WS_MINIMIZEBOX has
  // an effect only together with WS_SYSMENU, so both are checked.
  const LONG style = GetWindowLongA(form, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);
}

TEST_F(MainWindowTest, KeyboardAloneJudgesAndMovesOn) {
  TypeAnswer("42");
  ExpectReviewing("Dobrze!", "42");
  EXPECT_EQ(WindowText(score), "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 1 (100%)");

  // The fake pairs are keyed by the clock's time. Stepping it gives the next draw an entry of its
  // own, so the change from 6x7 to 3x4 shows that a new question was really drawn.
  clock.now += 1;
  clock.pairs[clock.now] = {3, 4};
  PostKey(VK_RETURN);  // on the focused button
  EXPECT_EQ(Question(), "3x4");
  ExpectAnswering();
  // Moving on changes the question but not the score; only judging an answer does.
  EXPECT_EQ(WindowText(score), "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 1 (100%)");
  EXPECT_EQ(AnswerCount, 1) << "one Enter, one step";
}

TEST_F(MainWindowTest, WrongAnswerShowsTheProduct) {
  TypeAnswer("24");
  ExpectReviewing("Wynik: 42", "24");
  EXPECT_EQ(WindowText(score), "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 0 (0%)");
}

TEST_F(MainWindowTest, InvalidEntryEmptiesTheFieldAndKeepsTheQuestion) {
  TypeAnswer("4x2");
  EXPECT_EQ(Question(), "6x7");
  ExpectAnswering();
  // A refused entry is no answer, so neither the total nor the percentage moves.
  EXPECT_EQ(AnswerCount, 0);
  EXPECT_EQ(WindowText(score), "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0");
}

TEST_F(MainWindowTest, EntryTextsAreReadFromTheFieldAndJudgedAsNumbersOrRefused) {
  // kWrong means the text was read as a number other than 42, and kRefused that it was no number
  // at all. Only the first two outcomes lead to reviewing.
  enum Outcome { kRight, kWrong, kRefused };
  // The table marks the borders of what counts as a number. $2A, x2a and 0x2A are hexadecimal, 2 *
  // 16 + 10 = 42. Decimals must fit 32 signed bits: 2147483647 is a wrong answer, 2147483648 is
  // refused. Hexadecimals may fill all 32 bits, so $FFFFFFFF is still a number and $100000000 is
  // not, while leading zeros do not count. Spaces are accepted in front but not behind, and a sign
  // goes with decimals only.
  struct Entry {
    const char* text;
    Outcome outcome;
  };
  // The question is 6 x 7.
  const Entry entries[] = {
      {"42", kRight},
      {"  42", kRight},
      {"\t42", kRefused},
      {" \t42", kRefused},
      {"+42", kRight},
      {"-42", kWrong},
      {"+-42", kRefused},
      {"- 42", kRefused},
      {"0042", kRight},
      {"$2A", kRight},
      {"x2a", kRight},
      {"X2A", kRight},
      {"0x2A", kRight},
      {"0X2a", kRight},
      {"$", kRefused},
      {"0x", kRefused},
      {"-$2A", kRefused},
      {"+0x2A", kRefused},
      {"2147483647", kWrong},
      {"2147483648", kRefused},
      {"-2147483648", kWrong},
      {"-2147483649", kRefused},
      {"$FFFFFFFF", kWrong},
      {"$100000000", kRefused},
      {"0x0000000000000002A", kRight},
      {"42 ", kRefused},
      {"42abc", kRefused},
      {"42,0", kRefused},
      {"42.0", kRefused},
      {"4 2", kRefused},
      {"", kRefused},
      {"\xb9\xe6", kRefused},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(std::string("entry [") + e.text + "]");
    // Each entry needs a waiting field. If an earlier one left the drill in another phase, the
    // remaining results would mean nothing, so the test stops here.
    ASSERT_EQ(Phase, dpAnswering);
    // Set as a whole instead of typed, so that tabs and other odd characters reach the field
    // exactly as listed.
    SetWindowTextA(edit, e.text);
    PostKey(VK_RETURN, 0, edit);
    switch (e.outcome) {
      case kRight:
        ExpectReviewing("Dobrze!", e.text);
        break;
      case kWrong:
        ExpectReviewing("Wynik: 42", e.text);
        break;
      case kRefused:
        ExpectAnswering();
        break;
    }
    // A judged entry has to be left by an Enter on the button before the next one can be tried.
    // After a refused entry the field is already waiting.
    if (Phase == dpReviewing) {
      Pool.Clear();  // the same pair again: same second, nothing mastered
      PostKey(VK_RETURN, 0, button);
    }
    EXPECT_EQ(Question(), "6x7");
  }
}

TEST_F(MainWindowTest, EnterJudgesWhateverModifiersAreHeld) {
  PostText("42");
  PostKey(VK_RETURN, kShift | kCtrl);
  ExpectReviewing("Dobrze!", "42");
}

TEST_F(MainWindowTest, FocusedButtonIgnoresEnterWithShiftButTakesSpace) {
  TypeAnswer("42");
  PostKey(VK_RETURN, kShift);
  EXPECT_EQ(Phase, dpReviewing) << "Shift+Enter does not click";
  // Space is the standard button's own click key, so it works where Shift+Enter did not.
  PostKey(VK_SPACE);
  EXPECT_EQ(Phase, dpAnswering);
  ExpectAnswering();
}

TEST_F(MainWindowTest, MouseDrivesTheSameCycle) {
  PostText("42", edit);
  PostClick(button);
  ExpectReviewing("Dobrze!", "42");
  // The same button judges or moves on, depending on the phase, so the second click starts the
  // next question.
  PostClick(button);
  ExpectAnswering();
}

TEST_F(MainWindowTest, TabMovesBetweenFieldAndButton) {
  PostKey(VK_TAB);
  EXPECT_EQ(GetFocus(), button);
  PostKey(VK_TAB);
  EXPECT_EQ(GetFocus(), edit);
  // There are only two stops, so going backwards from the field wraps round to the button.
  PostKey(VK_TAB, kShift);
  EXPECT_EQ(GetFocus(), button);
  // The form's own record of the active control has to agree with the focus Windows reports.
  EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
  // Enter on the button while answering judges the (empty) entry.
  PostKey(VK_RETURN);
  // The refusal also brings the focus back from the button to the field.
  ExpectAnswering();
}

TEST_F(MainWindowTest, WhileReviewingTabStaysOnTheButton) {
  TypeAnswer("42");
  PostKey(VK_TAB);
  EXPECT_EQ(GetFocus(), button) << "the disabled field is skipped";
}

TEST_F(MainWindowTest, FailureInAHandlerIsShownAndTheDrillGoesOn) {
  TypeAnswer("42");
  clock.throwOnDraw = true;
  {
    // The error box is modal: the key's handling does not finish until someone closes the box. The
    // watcher therefore has to be running before the key is posted.
    TErrorBoxWatcher watcher;
    PostKey(VK_RETURN);
    const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
    // Stops the test before boxes[0] is read from an empty list.
    ASSERT_FALSE(boxes.empty()) << "no error box";
    EXPECT_EQ(boxes[0].title, Application->Title());
    EXPECT_EQ(boxes[0].text, "generator broken");
    EXPECT_TRUE(boxes[0].errorIcon);
  }
  // The state is the one before the failed step.
  EXPECT_EQ(Phase, dpReviewing);
  EXPECT_TRUE(IsWindowVisible(form));
  clock.throwOnDraw = false;
  // The error box took the activation and the focus away, so both are given back before the next
  // Enter is posted to the focused window.
  SetForegroundWindow(form);
  SetFocus(button);
  Pump();
  PostKey(VK_RETURN);
  ExpectAnswering();
}

TEST_F(MainWindowTest, CloseEndsTheMessageLoop) {
  // Posted before Run, because Run blocks. The message waits in the queue until the loop picks it
  // up.
  PostMessageA(form, WM_CLOSE, 0, 0);
  Application->Run();  // returns once the main form is closed
  // Getting here is the check: a loop that did not end would never return.
  SUCCEED();
}
}  // namespace
