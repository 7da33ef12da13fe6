/*
 * Chooses factor pairs from 1 to 10 that have not been answered right yet. PickNext draws through
 * PoolClock until an open pair turns up or the time budget runs out, and then leaves the choice to
 * ScanForFree, which walks the table. MarkMastered closes a pair and counts it, and that count
 * tells PickNext when to start over.
 */
#include "drill/QuestionPool.h"

#include <cstdlib>
#include <cstring>

#include "okno/core/Application.h"

namespace {
constexpr uint32_t kRandomBudgetMs = 500;

uint32_t SystemTickCount() {
  return Application->Platform().TickCount();
}

std::time_t SystemTime() {
  return Application->Platform().Time();
}
void SystemSeed(unsigned seed) {
  std::srand(seed);
}
int SystemDraw() {
  return std::rand();
}
}  // namespace

TPoolClock SystemPoolClock() {
  return {SystemTickCount, SystemTime, SystemSeed, SystemDraw};
}

TPoolClock PoolClock = SystemPoolClock();

TQuestionPool::TQuestionPool() {
  Clear();
  ScanDirection = 1;
}

void TQuestionPool::Clear() {
  MasteredCount = 0;
  std::memset(Mastered, 0, sizeof Mastered);
  ScanDirection = 1;
}

void TQuestionPool::PickNext() {
  // With all 10 * 10 pairs closed, neither the draw nor the scan could find an open one.
  if (MasteredCount >= 100) Clear();
  const uint32_t start = PoolClock.TickCount();
  // Unsigned difference: a wrap of the counter does no harm.
  while (static_cast<uint32_t>(PoolClock.TickCount() - start) < kRandomBudgetMs) {
    // Re-seeded every time, so all attempts within one second yield the same pair.
    PoolClock.Seed(static_cast<unsigned>(PoolClock.Time()));
    // The remainder 0..9 is shifted to 1..10: a draw of 37 gives 8.
    Factor1 = PoolClock.Draw() % 10 + 1;
    Factor2 = PoolClock.Draw() % 10 + 1;
    if (IsMastered(Factor1, Factor2) == 0) return;
  }
  ScanForFree();
}

void TQuestionPool::ScanForFree() {
  bool found = false;
  if (ScanDirection == 1) {
    for (int32_t f1 = 1; f1 <= 10 && !found; ++f1) {
      for (int32_t f2 = 1; f2 <= 10 && !found; ++f2) {
        if (!Mastered[f1][f2]) {
          Factor1 = f1;
          Factor2 = f2;
          found = true;
        }
      }
    }
  } else {
    for (int32_t f1 = 10; f1 >= 1 && !found; --f1) {
      for (int32_t f2 = 10; f2 >= 1 && !found; --f2) {
        if (!Mastered[f1][f2]) {
          Factor1 = f1;
          Factor2 = f2;
          found = true;
        }
      }
    }
  }
  ScanDirection = -ScanDirection;
}

void TQuestionPool::MarkMastered(int32_t f1, int32_t f2) {
  // The count agrees with the table only while each pair is marked once between clears.
  ++MasteredCount;
  Mastered[f1][f2] = 1;
}
