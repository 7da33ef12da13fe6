/*
 * Puts the real main form on screen for a test, feeds it posted keys and clicks, and compares what
 * Windows reports with an expected step. SetUp resets the drill's globals and installs the fake
 * clock before it creates the form, then stores the window handles that Do and the tests use.
 * Expect hands a probe to the shared ExpectStep, and that probe asks the windows and not the
 * form's own fields. TearDown removes the window first and then gives the pool back the system
 * clock.
 */
#include "MainWindowFixture.h"

#include "DestroyMainWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "drill/ScoreLine.h"
#include "okno/core/Application.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/ExpectStep.h"
#include "window/Unit1.h"

using drillcases::Focus;
using drillcases::Input;
using okno::win32::WindowHandle;

void MainWindowFixture::SetUp() {
  Pool = TQuestionPool();
  Phase = dpNone;
  AnswerCount = CorrectCount = 0;
  // The opening question is thus 6x7, on which the tests that type 42 rely.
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
    case Input::CtrlTab:
      PostKey(VK_TAB, kCtrl);
      break;
    case Input::ClickButton:
      PostClick(button);
      break;
  }
}

namespace {
// What the system shows of a control's window.
struct TWin32Probe {
  std::string Text(const TControl& control) { return WindowText(WindowHandle(control)); }
  bool Visible(const TControl& control) { return IsWindowVisible(WindowHandle(control)); }
  bool Enabled(const TControl& control) { return IsWindowEnabled(WindowHandle(control)); }
  // GetFocus reports the focus of the calling thread, so this holds just on the thread that made
  // the windows.
  bool Focused(const TControl& control) { return GetFocus() == WindowHandle(control); }
};
}  // namespace

void MainWindowFixture::Expect(const drillcases::Step& step) {
  TWin32Probe probe;
  drillcases::ExpectStep(probe, step);
}
