// The pool on the page's own clocks, under node, which has the browser's
// performance.now and Date.now: the realisation needs no document for them.
#include <memory>

#include "okno/core/Application.h"
#include "okno/web/WebPlatform.h"
#include "shared/PoolClockChecks.h"

namespace {
TEST(WebPoolClockTest, PickEndsByTheScanAfterHalfASecondWithOneSeedPerSecond) {
  Application->SetPlatform(std::make_unique<okno::web::TWebPlatform>());
  poolclock::ExpectPickEndsByTheScanAfterHalfASecond();
}
}  // namespace
