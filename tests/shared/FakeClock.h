#pragma once

#include <ctime>
#include <map>
#include <utility>

#include "drill/QuestionPool.h"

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
