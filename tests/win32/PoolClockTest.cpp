// The pool on Windows' own clocks: GetTickCount and the C runtime's time.
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/PoolClockChecks.h"

namespace {
TEST(Win32PoolClockTest, PickEndsByTheScanAfterHalfASecondWithOneSeedPerSecond) {
  InitializeApplication();
  poolclock::ExpectPickEndsByTheScanAfterHalfASecond();
}
}  // namespace
