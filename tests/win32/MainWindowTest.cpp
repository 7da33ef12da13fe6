// The main window through the real message loop: keys and clicks are posted
// to the queue, the queue is pumped until idle, then the windows are examined.
#include <gtest/gtest.h>
#include <windows.h>

#include <cctype>
#include <string>

#include "MainWindowFixture.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/ExpectStep.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
class InitializeOnce : public ::testing::Environment {
 public:
  void SetUp() override { InitializeApplication(); }
};
// Registered while statics are initialised, before the tests run; googletest owns and deletes the
// object. The variable is there just to make the call happen.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeOnce);

class DrillCaseTest : public MainWindowFixture,
                      public ::testing::WithParamInterface<drillcases::Case> {};

TEST_P(DrillCaseTest, WindowFollowsTheInput) {
  drillcases::RunSteps(*this, GetParam());
}
// Each shared case becomes a test of its own, with a fresh form from SetUp.
INSTANTIATE_TEST_SUITE_P(Shared, DrillCaseTest, ::testing::ValuesIn(drillcases::Cases()),
                         drillcases::CaseName);

class MainWindowTest : public MainWindowFixture {
 protected:
  // The first question, answering or reviewing, with the counts as they are.
  void ExpectAnswering(const char* question = "6x7") {
    // The counts expected are the drill's own counters, so this checks that the window agrees with
    // them and not that they are right.
    Expect({drillcases::Input::None, nullptr, drillcases::Focus::Edit, nullptr, nullptr,
            AnswerCount, CorrectCount, question});
  }
  void ExpectReviewing(const char* verdictText, const char* answer) {
    Expect({drillcases::Input::None, nullptr, drillcases::Focus::Button, verdictText, answer,
            AnswerCount, CorrectCount});
  }
};

TEST_F(MainWindowTest, LayoutAtNinetySixDotsPerInch) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The pixels below hold at 96 DPI; at another scale they would differ, so the test is skipped.
  if (dpi != 96) GTEST_SKIP() << "display runs at " << dpi << " DPI";

  RECT frame;
  GetWindowRect(form, &frame);
  EXPECT_EQ(frame.left, 227);
  EXPECT_EQ(frame.top, 140);
  EXPECT_EQ(frame.right - frame.left, 230);
  EXPECT_EQ(frame.bottom - frame.top, 170);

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
    // A size of -1 leaves the label's extent unchecked, but its position still counts.
    if (p.width >= 0) {
      EXPECT_EQ(r.right - r.left, p.width);
      EXPECT_EQ(r.bottom - r.top, p.height);
    }
  }
}

TEST_F(MainWindowTest, TitleBarHasMinimizeButNoMaximizeAndASizingBorder) {
  const LONG style = GetWindowLongA(form, GWL_STYLE);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_TRUE(style & WS_THICKFRAME);
}

// One window takes the entries in turn, so each pass must leave it answering 6x7 again: a refused
// entry stays on the question, a judged one is moved on at the end of the loop.
TEST_F(MainWindowTest, EntryTextsAreReadFromTheFieldAndJudgedAsNumbersOrRefused) {
  for (const drillcases::EntryText& e : drillcases::EntryTexts()) {
    SCOPED_TRACE(std::string("entry [") + e.text + "]");
    ASSERT_EQ(Phase, dpAnswering);
    // Replaces the whole text, so what a refused entry left behind does not mix with the next.
    SetWindowTextA(edit, e.text);
    PostKey(VK_RETURN, 0, edit);
    switch (e.outcome) {
      case drillcases::Outcome::Right:
        ExpectReviewing("Dobrze!", e.text);
        break;
      case drillcases::Outcome::Wrong:
        ExpectReviewing("Wynik: 42", e.text);
        break;
      case drillcases::Outcome::Refused:
        ExpectAnswering();
        break;
    }
    if (Phase == dpReviewing) {
      Pool.Clear();  // the same pair again: same second, nothing mastered
      PostKey(VK_RETURN, 0, button);
    }
  }
}

TEST_F(MainWindowTest, EnterJudgesWhateverModifiersAreHeld) {
  PostText("42");
  PostKey(VK_RETURN, kShift | kCtrl);
  ExpectReviewing("Dobrze!", "42");
}

TEST_F(MainWindowTest, FailureInAHandlerIsShownAndTheDrillGoesOn) {
  Do(drillcases::Input::Type, "42");
  Do(drillcases::Input::Enter);
  // Set after the answer is judged, so that the throw comes from drawing the next question.
  clock.throwOnDraw = true;
  {
    // Has to be watching before the key is posted, as the box appears while this thread is still
    // handling that key.
    TErrorBoxWatcher watcher;
    PostKey(VK_RETURN);
    const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
    ASSERT_FALSE(boxes.empty()) << "no error box";
    EXPECT_EQ(boxes[0].title, Application->Title());
    EXPECT_EQ(boxes[0].text, "generator broken");
    EXPECT_TRUE(boxes[0].errorIcon);
  }
  // The state is the one before the failed step.
  EXPECT_EQ(Phase, dpReviewing);
  EXPECT_TRUE(IsWindowVisible(form));
  clock.throwOnDraw = false;
  // The error box may have taken the foreground and the focus, so both are put back before Enter
  // is tried again.
  SetForegroundWindow(form);
  SetFocus(button);
  Pump();
  PostKey(VK_RETURN);
  // 42 was right for 6x7, so the pool moves on to another pair, 1x1.
  ExpectAnswering("1x1");
}

TEST_F(MainWindowTest, CloseEndsTheMessageLoop) {
  // Posted before Run, so the close is waiting when the loop starts; a loop that missed it would
  // hang here and not fail an expectation.
  PostMessageA(form, WM_CLOSE, 0, 0);
  Application->Run();  // returns once the main form is closed
  SUCCEED();
}
}  // namespace
