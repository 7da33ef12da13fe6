/*
 * Plain functions act as the pool's tick, time, seed and draw calls, all working on the one
 * current FakeClock; seeding selects the pair that the next draws return.
 */
#include "shared/FakeClock.h"

#include <stdexcept>

FakeClock* FakeClock::current = nullptr;

namespace {
int drawIndex = 0;
std::time_t seededWith = 0;

uint32_t FakeTick() {
  FakeClock& c = *FakeClock::current;
  const uint32_t t = c.tick;
  c.tick += c.tickStep;
  return t;
}
std::time_t FakeTime() {
  return FakeClock::current->now;
}
void FakeSeed(unsigned seed) {
  FakeClock& c = *FakeClock::current;
  ++c.seeds;
  seededWith = static_cast<std::time_t>(seed);
  drawIndex = 0;
  c.now += c.secondsPerSeed;
}
// The first draw after a seed gives the pair's first factor, later ones the second; a seed without
// a pair gives 1 x 1.
int FakeDraw() {
  FakeClock& c = *FakeClock::current;
  if (c.throwOnDraw) throw std::runtime_error("generator broken");
  const auto found = c.pairs.find(seededWith);
  const auto pair = found != c.pairs.end() ? found->second : std::make_pair(1, 1);
  // Large draws, so that the reduction mod 10 is exercised too.
  const int factor = drawIndex++ == 0 ? pair.first : pair.second;
  // Factor 6 gives 10005, which leaves 5 mod 10.
  return 1000 * 10 + factor - 1;
}
}  // namespace

void FakeClock::Install() {
  current = this;
  PoolClock = {FakeTick, FakeTime, FakeSeed, FakeDraw};
}
