#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "shared/DrillWindowFixture.h"

// The main window as real windows, made the foreground window.
class MainWindowFixture : public DrillWindowFixture {
 public:
  // Input as the system posts it, to the focused window.
  void Do(drillcases::Input input, const char* text = nullptr) override;
  void Expect(const drillcases::Step& step) override;

 protected:
  void SetUp() override;
  void TearDown() override;

  HWND form = nullptr, edit = nullptr, button = nullptr, verdict = nullptr, score = nullptr,
       image = nullptr;
};
