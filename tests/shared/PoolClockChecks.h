#pragma once

// What the pool must get from a realisation's own tick counter and calendar
// time. The generator is the test's: it always draws 1 x 1, which is
// mastered, so every pick runs its random attempts to the end of the budget
// and falls back to the scan.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "drill/QuestionPool.h"

namespace poolclock {

using Clock = std::chrono::steady_clock;

struct Attempts {
  Clock::time_point start;
  std::vector<unsigned> seeds;  // each value once, in the order first seen
};
inline Attempts* attempts = nullptr;

inline void RecordSeed(unsigned seed) {
  if (attempts->seeds.empty() || attempts->seeds.back() != seed) attempts->seeds.push_back(seed);
}

// A counter that runs a thousand times too slow would keep drawing for 500 s:
// the draw ends the pick instead, long after it should have ended.
inline int DrawMastered() {
  if (Clock::now() - attempts->start > std::chrono::seconds(20)) {
    throw std::runtime_error("still drawing after 20 s");
  }
  return 0;
}

inline unsigned WallSecond() {
  return static_cast<unsigned>(
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

// Loose bounds only: the budget is 500 ms of the counter, which may run a
// tick behind the wall clock; a busy machine may add to the end, never take
// away from it.
inline void ExpectPickEndsByTheScanAfterHalfASecond() {
  TQuestionPool pool;
  for (int f1 = 1; f1 <= 10; ++f1) {
    for (int f2 = 1; f2 <= 10; ++f2) {
      if (f1 != 10 || f2 != 7) pool.MarkMastered(f1, f2);
    }
  }
  const TPoolClock saved = PoolClock;
  TPoolClock clock = SystemPoolClock();
  clock.Seed = RecordSeed;
  clock.Draw = DrawMastered;
  PoolClock = clock;
  Attempts seen;
  attempts = &seen;

  const unsigned firstSecond = WallSecond();
  seen.start = Clock::now();
  try {
    pool.PickNext();
  } catch (const std::runtime_error& e) {
    ADD_FAILURE() << e.what();
  }
  const auto elapsed = Clock::now() - seen.start;
  const unsigned lastSecond = WallSecond();
  PoolClock = saved;
  attempts = nullptr;

  EXPECT_EQ(pool.GetFactor1(), 10);
  EXPECT_EQ(pool.GetFactor2(), 7);
  EXPECT_EQ(pool.ScanDirection, -1) << "found by the scan";
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  EXPECT_GE(ms, 480) << "the tick counter runs fast";
  EXPECT_LT(ms, 5000) << "the tick counter runs slow";

  // The seed is the calendar time in whole seconds: one value per wall-clock
  // second, rising with it.
  ASSERT_FALSE(seen.seeds.empty());
  bool oneASecond = seen.seeds.size() <= lastSecond - firstSecond + 1;
  for (size_t i = 0; i < seen.seeds.size(); ++i) {
    const unsigned seed = seen.seeds[i];
    if (seed < firstSecond || seed > lastSecond || (i > 0 && seed <= seen.seeds[i - 1])) {
      oneASecond = false;
    }
  }
  ::testing::Message seeds;
  for (size_t i = 0; i < seen.seeds.size() && i < 5; ++i) seeds << " " << seen.seeds[i];
  EXPECT_TRUE(oneASecond) << seen.seeds.size() << " seeds, first" << seeds << ", in the seconds "
                          << firstSecond << " to " << lastSecond;
}

}  // namespace poolclock
