#pragma once

#include <gtest/gtest.h>

#include "shared/DrillWindowCases.h"
#include "shared/FakeClock.h"

// The program's main window as one realisation shows it, created as the
// entry function does and given the keyboard focus; the first question is
// 6 x 7. Each realisation's tests derive their MainWindowFixture from it
// (tests/win32, tests/gtk), holding the window system's own handles of the
// controls, and the shared cases (drillcases::RunSteps) drive any of them
// through these two.
class DrillWindowFixture : public ::testing::Test {
 public:
  // Real input, delivered by the window system to the focused control.
  virtual void Do(drillcases::Input input, const char* text = nullptr) = 0;
  // The window as the step expects it afterwards (drillcases::ExpectStep).
  virtual void Expect(const drillcases::Step& step) = 0;

 protected:
  FakeClock clock;
};
