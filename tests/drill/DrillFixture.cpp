/*
 * Puts the drill's globals into a known state around each test and, for window tests, creates and
 * frees the main window. The reset has to come before CreateForm, which already draws a question
 * from Pool through the clock.
 */
#include "tests/drill/DrillFixture.h"

#include "drill/AnswerCycle.h"
#include "okno/core/SysUtils.h"
#include "tests/shared/HeadlessPlatform.h"
#include "window/FeedbackPictures.h"

extern const std::string kEmbeddedForm1Description;

void DrillGlobalsTest::SetUp() {
  okno::SetExtendedPrecision();
  Pool = TQuestionPool();
  Phase = dpNone;
  AnswerCount = 0;
  CorrectCount = 0;
  OkPicture = nullptr;
  ErrorPicture = nullptr;
  FormatSettings.DecimalSeparator = ',';
  clock.Install();
}

void DrillGlobalsTest::TearDown() {
  // The fake clock is a member of the fixture and dies with it, so no global may refer to it after
  // the test.
  PoolClock = SystemPoolClock();
  FakeClock::current = nullptr;
  FormatSettings.DecimalSeparator = '.';
}

void DrillWindowTest::SetUp() {
  DrillGlobalsTest::SetUp();
  HeadlessPlatform().resources["TFORM1"] = kEmbeddedForm1Description;
  HeadlessPlatform().errorBoxes.clear();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
}

void DeleteDrillWindow() {
  delete Form1;
  Form1 = nullptr;
  delete OkPicture;
  delete ErrorPicture;
  OkPicture = ErrorPicture = nullptr;
}

void DrillWindowTest::TearDown() {
  DeleteDrillWindow();
  DrillGlobalsTest::TearDown();
}

void DrillWindowTest::Answer(const std::string& text) {
  Form1->Edit1->SetText(text);
  PressEnterInEdit();
}

void DrillWindowTest::PressEnterInEdit() {
  uint16_t key = 13;
  Form1->Edit1->KeyDown(key, 0);
}
