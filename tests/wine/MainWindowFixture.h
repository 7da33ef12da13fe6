#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shared/DrillWindowCases.h"
#include "shared/FakeClock.h"

// The program's main window as real windows, created as the entry function
// does and made the foreground window; the first question is 6 x 7.
class MainWindowFixture : public ::testing::Test {
 public:
  // What the shared cases drive (drillcases::RunSteps):
  // Input as the system posts it, to the focused window.
  void Do(drillcases::Input input, const char* text = nullptr);
  // The windows as the step expects them afterwards.
  void Expect(const drillcases::Step& step);

 protected:
  void SetUp() override;
  void TearDown() override;

  FakeClock clock;
  HWND form = nullptr, edit = nullptr, button = nullptr, verdict = nullptr, score = nullptr,
       image = nullptr;
};
