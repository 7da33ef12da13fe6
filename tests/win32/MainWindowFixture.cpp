/*
 * Drives the drill's real main window with posted keys and clicks and compares it with the steps
 * of the shared cases. SetUp resets the global state and installs the fake clock before it creates
 * the form, then keeps the window handles that Do and Expect use. A test posts an input with Do
 * and checks the result with Expect; TearDown destroys the window before the system clock returns.
 */
#include "MainWindowFixture.h"

#include "DestroyMainWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "drill/ScoreLine.h"
#include "okno/core/Application.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "window/Unit1.h"

using drillcases::Focus;
using drillcases::Input;
using okno::win32::WindowHandle;

void MainWindowFixture::SetUp() {
  // Pool, phase and counts are globals that outlive a window, so they would carry over from the
  // test before.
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

void MainWindowFixture::TearDown() {
  DestroyMainWindow();
  PoolClock = SystemPoolClock();
}

void MainWindowFixture::Do(Input input, const char* text) {
  switch (input) {
    // Posts nothing, so a step can check the window as it stands.
    case Input::None:
      break;
    case Input::Type:
      PostText(text);
      break;
    case Input::Enter:
      PostKey(VK_RETURN);
      break;
    case Input::KeypadEnter:
      PostExtendedKey(VK_RETURN);
      break;
    case Input::ShiftEnter:
      PostKey(VK_RETURN, kShift);
      break;
    case Input::RepeatedEnter:
      PostHeldKey(VK_RETURN);
      break;
    case Input::Space:
      PostKey(VK_SPACE);
      break;
    case Input::Tab:
      PostKey(VK_TAB);
      break;
    case Input::ShiftTab:
      PostKey(VK_TAB, kShift);
      break;
    case Input::ClickButton:
      PostClick(button);
      break;
  }
}

// Joins the two factor labels with a plain x to match the form of step.question; the sign between
// them is checked apart.
std::string MainWindowFixture::Question() {
  return WindowText(WindowHandle(*Form1->Label1)) + "x" + WindowText(WindowHandle(*Form1->Label3));
}

void MainWindowFixture::Expect(const drillcases::Step& step) {
  EXPECT_TRUE(IsWindowVisible(form));
  EXPECT_EQ(WindowText(form), drillcases::kTitle);
  EXPECT_EQ(Question(), step.question);
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label2)), drillcases::kTimes);
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label4)), drillcases::kEquals);
  // The system's focus and the form's own ActiveControl are separate records and must agree.
  EXPECT_EQ(GetFocus(), step.focus == Focus::Edit ? edit : button);
  EXPECT_EQ(Form1->ActiveControl(),
            step.focus == Focus::Edit ? static_cast<TWinControl*>(Form1->Edit1) : Form1->Button1);
  // A null field in the step means an empty edit.
  EXPECT_EQ(WindowText(edit), step.field ? step.field : "");
  // A null verdict means the drill is waiting for an answer: the edit is enabled and the verdict
  // and image are hidden.
  if (step.verdict) {
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_TRUE(IsWindowVisible(verdict));
    EXPECT_EQ(WindowText(verdict), step.verdict);
    EXPECT_TRUE(IsWindowVisible(image));
    EXPECT_EQ(WindowText(button), "Dalej");
  } else {
    EXPECT_TRUE(IsWindowEnabled(edit));
    EXPECT_FALSE(IsWindowVisible(verdict));
    EXPECT_FALSE(IsWindowVisible(image));
    EXPECT_EQ(WindowText(button), "Sprawdzenie");
  }
  EXPECT_EQ(AnswerCount, step.answers);
  EXPECT_EQ(CorrectCount, step.correct);
  // The score is checked twice, by its parsed counts and by its exact text.
  const drillcases::ScoreCounts shown = drillcases::ParseScoreLine(WindowText(score));
  EXPECT_EQ(shown.answers, step.answers);
  EXPECT_EQ(shown.correct, step.correct);
  EXPECT_EQ(WindowText(score), ScoreLineText(step.answers, step.correct));
}
