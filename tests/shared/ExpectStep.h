#pragma once

// What a step of the shared cases expects of the main window, checked the
// same way against every realisation: a probe tells what the window system
// shows of one control.
//   probe.Text(control)     its text as shown (the form's: its title)
//   probe.Visible(control)  shown on the screen
//   probe.Enabled(control)  takes input
//   probe.Focused(control)  holds the keyboard focus
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "drill/AnswerCycle.h"
#include "drill/ScoreLineText.h"
#include "shared/DrillWindowCases.h"
#include "window/Unit1.h"

namespace drillcases {

template <class Probe>
void ExpectStep(Probe& probe, const Step& step) {
  const TForm1& form = *Form1;
  EXPECT_TRUE(probe.Visible(form));
  EXPECT_EQ(probe.Text(form), kTitle);
  EXPECT_EQ(probe.Text(*form.Label1) + "x" + probe.Text(*form.Label3), step.question);
  EXPECT_EQ(probe.Text(*form.Label2), kTimes);
  EXPECT_EQ(probe.Text(*form.Label4), kEquals);
  const TWinControl* focused =
      step.focus == Focus::Edit ? static_cast<const TWinControl*>(form.Edit1) : form.Button1;
  EXPECT_TRUE(probe.Focused(*focused));
  EXPECT_EQ(form.ActiveControl(), focused);
  EXPECT_EQ(probe.Text(*form.Edit1), step.field ? step.field : "");
  if (step.verdict) {
    EXPECT_FALSE(probe.Enabled(*form.Edit1));
    EXPECT_TRUE(probe.Visible(*form.Label5));
    EXPECT_EQ(probe.Text(*form.Label5), step.verdict);
    EXPECT_TRUE(probe.Visible(*form.Image1));
    EXPECT_EQ(probe.Text(*form.Button1), "Dalej");
  } else {
    EXPECT_TRUE(probe.Enabled(*form.Edit1));
    EXPECT_FALSE(probe.Visible(*form.Label5));
    EXPECT_FALSE(probe.Visible(*form.Image1));
    EXPECT_EQ(probe.Text(*form.Button1), "Sprawdzenie");
  }
  EXPECT_EQ(AnswerCount, step.answers);
  EXPECT_EQ(CorrectCount, step.correct);
  const std::string score = probe.Text(*form.Label6);
  const ScoreCounts shown = ParseScoreLine(score);
  EXPECT_EQ(shown.answers, step.answers);
  EXPECT_EQ(shown.correct, step.correct);
  EXPECT_EQ(score, ScoreLineText(step.answers, step.correct));
}

// Runs a case's steps through fixture's Do (real input) and Expect.
template <class Fixture>
void RunSteps(Fixture& fixture, const Case& c) {
  int n = 0;
  for (const Step& step : c.steps) {
    SCOPED_TRACE("step " + std::to_string(++n));
    fixture.Do(step.input, step.text);
    fixture.Expect(step);
  }
}

// A case's name as a test's: its letters and digits.
inline std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

}  // namespace drillcases
