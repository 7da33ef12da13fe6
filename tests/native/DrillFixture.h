#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <utility>

#include "drill/QuestionPool.h"
#include "window/Unit1.h"

// A clock and generator the tests steer: each second of calendar time yields
// the pair set for it, and every look at the tick counter advances it.
struct FakeClock {
  uint32_t tick = 1000;
  uint32_t tickStep = 1;  // ms that pass per look at the counter
  std::time_t now = 1700000000;
  std::time_t secondsPerSeed = 0;  // calendar time that passes per attempt
  std::map<std::time_t, std::pair<int, int>> pairs;
  unsigned seeds = 0;  // how often the generator was seeded
  bool throwOnDraw = false;

  void Install();  // makes PoolClock use this one
  static FakeClock* current;
};

// The drill's globals as at start-up, the fake clock installed.
class DrillGlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  FakeClock clock;
};

// Additionally the main window, created the way the program creates it.
class DrillWindowTest : public DrillGlobalsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Types text into the entry field and presses Enter in it.
  void Answer(const std::string& text);
  void PressEnterInEdit();
};
