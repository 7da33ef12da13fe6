#pragma once

#include <cstdint>
#include <ctime>

// Where the pool takes its time and its chance from. The program uses the
// platform's tick counter and calendar time and the runtime's generator; tests put
// their own in to make every pick repeatable and instant.
struct TPoolClock {
  uint32_t (*TickCount)();  // milliseconds in an unsigned 32-bit value that wraps
  std::time_t (*Time)();    // calendar time in whole seconds
  void (*Seed)(unsigned seed);
  int (*Draw)();  // a non-negative integer; the sequence depends on the seed alone
};
TPoolClock SystemPoolClock();
extern TPoolClock PoolClock;

// The current question and the pairs answered right since the last clear.
class TQuestionPool {
 public:
  TQuestionPool();

  void Clear();
  // Draws an open pair at random for up to 500 ms, then scans for one.
  void PickNext();
  // Takes the lowest open pair, or the highest, alternating from call to call.
  void ScanForFree();
  // Unchecked: the only caller passes the current pair, which is open.
  void MarkMastered(int32_t f1, int32_t f2);
  int32_t IsMastered(int32_t f1, int32_t f2) const { return Mastered[f1][f2]; }
  int32_t GetFactor1() const { return Factor1; }
  int32_t GetFactor2() const { return Factor2; }

  int32_t Factor1 = 0;
  int32_t Factor2 = 0;
  int32_t MasteredCount = 0;
  int32_t ScanDirection = 1;
  // Indexed by the factors themselves; row and column 0 are never used.
  uint8_t Mastered[11][11] = {};
};

// The one pool, made at unit start-up.
extern TQuestionPool Pool;
