#pragma once

#include <gtest/gtest.h>

#include "shared/FakeClock.h"
#include "window/Unit1.h"

// The drill's globals as at start-up, the fake clock installed.
class DrillGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeClock clock;
};

// Frees the main window and the pictures it loaded, as the program's end does.
void DeleteDrillWindow();

// Additionally the main window, created the way the program creates it.
class DrillWindowTest : public DrillGlobalsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Types text into the entry field and presses Enter in it.
  void Answer(const std::string& text);
  void PressEnterInEdit();
};
