// The pool on GTK's own clocks: the monotonic clock in milliseconds and the
// calendar time in seconds.
#include "MainWindowFixture.h"
#include "shared/PoolClockChecks.h"

namespace {
TEST(GtkPoolClockTest, PickEndsByTheScanAfterHalfASecondWithOneSeedPerSecond) {
  InitializeGtkApplication();
  poolclock::ExpectPickEndsByTheScanAfterHalfASecond();
}
}  // namespace
