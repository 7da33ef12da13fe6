/*
 * Checks how the pool picks the next pair of factors from 1 to 10: random draws seeded with the
 * current second, for up to 500 ms, then a scan that finds an open pair for certain. The fake
 * clock steers this: pairs sets what a second draws, tickStep how fast the time budget runs out,
 * and seeds counts the random attempts. Marking a pair as mastered takes it out of the choice
 * until the pool is cleared.
 */
#include <set>
#include <utility>

#include "tests/drill/DrillFixture.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {
using QuestionPoolTest = DrillGlobalsTest;

// Marks 99 of the 100 pairs, so a correct pick has just one possible result.
void MasterAllBut(TQuestionPool& pool, int open1, int open2) {
  for (int f1 = 1; f1 <= 10; ++f1) {
    for (int f2 = 1; f2 <= 10; ++f2) {
      if (f1 != open1 || f2 != open2) pool.MarkMastered(f1, f2);
    }
  }
}

std::pair<int, int> Current(const TQuestionPool& pool) {
  return {pool.GetFactor1(), pool.GetFactor2()};
}

TEST_F(QuestionPoolTest, FreshPoolIsEmptyWithNoQuestion) {
  TQuestionPool pool;
  EXPECT_EQ(pool.Factor1, 0);
  EXPECT_EQ(pool.Factor2, 0);
  EXPECT_EQ(pool.MasteredCount, 0);
  EXPECT_EQ(pool.ScanDirection, 1);
  for (int f1 = 0; f1 <= 10; ++f1) {
    for (int f2 = 0; f2 <= 10; ++f2) EXPECT_EQ(pool.IsMastered(f1, f2), 0);
  }
}

TEST_F(QuestionPoolTest, FirstAttemptTakesThePairDrawnAfterSeedingWithTheSecond) {
  clock.pairs[clock.now] = {6, 7};
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), std::make_pair(6, 7));
  // A single seeding shows that the first draw was taken.
  EXPECT_EQ(clock.seeds, 1u);
}

TEST_F(QuestionPoolTest, PicksWithinOneSecondRepeatTheSamePair) {
  clock.pairs[clock.now] = {3, 9};
  Pool.PickNext();
  const auto first = Current(Pool);
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), first);
  EXPECT_EQ(first, std::make_pair(3, 9));
}

// The order of the factors matters: 4 x 5 and 5 x 4 are separate pairs, which is why there are
// 100.
TEST_F(QuestionPoolTest, MarkingCountsAndSetsTheFlag) {
  Pool.MarkMastered(4, 5);
  EXPECT_EQ(Pool.MasteredCount, 1);
  EXPECT_EQ(Pool.IsMastered(4, 5), 1);
  EXPECT_EQ(Pool.IsMastered(5, 4), 0);
}

TEST_F(QuestionPoolTest, MasteredPairOfThisSecondGivesWayToTheNextSecondsPair) {
  clock.pairs[clock.now] = {2, 2};
  clock.pairs[clock.now + 1] = {8, 1};
  // The second moves on with each seeding: the first attempt draws the mastered 2 x 2, the next
  // one 8 x 1.
  clock.secondsPerSeed = 1;
  Pool.MarkMastered(2, 2);
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), std::make_pair(8, 1));
  EXPECT_EQ(Pool.ScanDirection, 1) << "no scan was needed";
}

TEST_F(QuestionPoolTest, OneOpenPairIsFoundByChanceWhenTheSecondProducesIt) {
  MasterAllBut(Pool, 7, 3);
  clock.pairs[clock.now] = {7, 3};
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), std::make_pair(7, 3));
  EXPECT_EQ(clock.seeds, 1u);
}

TEST_F(QuestionPoolTest, OneOpenPairIsFoundByTheScanOnceTheBudgetIsSpent) {
  MasterAllBut(Pool, 7, 3);
  clock.pairs[clock.now] = {1, 1};  // mastered, and the second never changes
  const uint32_t start = clock.tick;
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), std::make_pair(7, 3));
  // The counter is read once at the start and once per attempt; the attempts
  // stop as soon as 500 ms have passed.
  EXPECT_EQ(clock.seeds, 499u);
  // With one tick per reading, elapsed times 1 to 499 each allow an attempt and 500 ends them.
  EXPECT_GE(clock.tick - start, 500u);
  // The scan that found the pair also turned the direction round for the next one.
  EXPECT_EQ(Pool.ScanDirection, -1);
}

TEST_F(QuestionPoolTest, EachScanReachesItsLastRowAndColumn) {
  // One pair open, every random attempt drawing the mastered 1 x 1 (or 10 x 10
  // where 1 x 1 is the open one): the scan alone must find it, however far
  // along its own order the pair lies.
  struct Case {
    int direction;
    std::pair<int, int> open;
  };
  // For each direction, pairs in the last row, the last column and the last cell of its order; a
  // loop bound that is off by one would miss them.
  const Case cases[] = {
      {1, {10, 3}}, {1, {10, 10}}, {1, {4, 10}}, {-1, {1, 4}}, {-1, {1, 1}}, {-1, {7, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.direction == 1 ? "lowest first, " : "highest first, ")
                                    << c.open.first << " x " << c.open.second << " open");
    Pool = TQuestionPool();
    MasterAllBut(Pool, c.open.first, c.open.second);
    Pool.ScanDirection = c.direction;
    clock.pairs[clock.now] =
        c.open == std::make_pair(1, 1) ? std::make_pair(10, 10) : std::make_pair(1, 1);
    // Counts from zero for each case, or attempts from an earlier case would satisfy the check
    // below.
    clock.seeds = 0;
    Pool.PickNext();
    EXPECT_GT(clock.seeds, 0u) << "the random attempts ran first";
    EXPECT_EQ(Current(Pool), c.open);
    EXPECT_EQ(Pool.ScanDirection, -c.direction);
  }
}

TEST_F(QuestionPoolTest, WrapOfTheTickCounterDoesNotCutTheBudgetShort) {
  MasterAllBut(Pool, 5, 5);
  clock.pairs[clock.now] = {1, 1};
  // Elapsed time has to be an unsigned 32-bit difference: a reading of 4 after the wrap, less
  // 0xFFFFFF00, gives 260.
  clock.tick = 0xFFFFFF00u;  // wraps 256 ms into the budget
  clock.tickStep = 10;
  Pool.PickNext();
  EXPECT_EQ(Current(Pool), std::make_pair(5, 5));
  // Readings 10 to 490 ms after the start allow 49 attempts; the one at 500 stops them.
  EXPECT_EQ(clock.seeds, 49u);
}

TEST_F(QuestionPoolTest, FallbacksAlternateBetweenLowestAndHighestOpenPair) {
  clock.tickStep = 500;  // every pick falls back at once
  struct Step {
    std::pair<int, int> expected;
  };
  const Step steps[] = {{{1, 1}}, {{10, 10}}, {{1, 2}}, {{10, 9}}, {{1, 3}}, {{10, 8}}};
  for (const Step& step : steps) {
    Pool.PickNext();
    EXPECT_EQ(Current(Pool), step.expected);
    // Without this mark, later scans would return the same two corners again and again.
    Pool.MarkMastered(Pool.Factor1, Pool.Factor2);
  }
  EXPECT_EQ(clock.seeds, 0u);
}

TEST_F(QuestionPoolTest, ScanOrdersByFirstFactorThenSecond) {
  // Lowest: 1 x 2 before 2 x 1; highest: 10 x 9 before 9 x 10.
  Pool.MarkMastered(1, 1);
  Pool.MarkMastered(10, 10);
  Pool.ScanForFree();
  EXPECT_EQ(Current(Pool), std::make_pair(1, 2));
  Pool.ScanForFree();
  EXPECT_EQ(Current(Pool), std::make_pair(10, 9));
  // Two scans flip the direction twice, back to lowest first.
  EXPECT_EQ(Pool.ScanDirection, 1);
}

TEST_F(QuestionPoolTest, AfterTheHundredthPairTheNextPickStartsAfresh) {
  clock.tickStep = 500;
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 100; ++i) {
    Pool.PickNext();
    EXPECT_TRUE(seen.insert(Current(Pool)).second) << "pair asked twice before all were mastered";
    Pool.MarkMastered(Pool.Factor1, Pool.Factor2);
  }
  EXPECT_EQ(Pool.MasteredCount, 100);
  // The last question stays until the next pick.
  const auto last = Current(Pool);
  EXPECT_EQ(Pool.IsMastered(last.first, last.second), 1);

  // A hundred scans have left the direction at 1, where 1 x 1 would come up even without a reset.
  // Setting -1 makes the result below prove that the clear resets it.
  Pool.ScanDirection = -1;
  Pool.PickNext();
  EXPECT_EQ(Pool.MasteredCount, 0);
  for (int f1 = 1; f1 <= 10; ++f1) {
    for (int f2 = 1; f2 <= 10; ++f2) EXPECT_EQ(Pool.IsMastered(f1, f2), 0);
  }
  // Cleared scan direction: the first fallback after a clear is the lowest pair.
  EXPECT_EQ(Current(Pool), std::make_pair(1, 1));
  // Reset to 1 by the clear, then flipped once by the scan that found 1 x 1.
  EXPECT_EQ(Pool.ScanDirection, -1);
}

TEST_F(QuestionPoolTest, ClearForgetsEverything) {
  Pool.MarkMastered(3, 3);
  Pool.ScanDirection = -1;
  Pool.Clear();
  EXPECT_EQ(Pool.MasteredCount, 0);
  EXPECT_EQ(Pool.IsMastered(3, 3), 0);
  EXPECT_EQ(Pool.ScanDirection, 1);
}

// Has no fixture, so it installs the system clock itself and uses a pool of its own. The real
// draws are unknown, hence only their range is checked.
TEST(SystemPoolClockTest, RealClockPicksAPairInRange) {
  HeadlessPlatform();  // whose clock is the system's
  PoolClock = SystemPoolClock();
  TQuestionPool pool;
  for (int i = 0; i < 20; ++i) {
    pool.PickNext();
    EXPECT_GE(pool.Factor1, 1);
    EXPECT_LE(pool.Factor1, 10);
    EXPECT_GE(pool.Factor2, 1);
    EXPECT_LE(pool.Factor2, 10);
  }
  const uint32_t a = PoolClock.TickCount();
  const uint32_t b = PoolClock.TickCount();
  // The unsigned difference stays small even if the counter wraps between the two readings.
  EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);
}
}  // namespace
