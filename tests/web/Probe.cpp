// The drill's page for the browser tests: the program as it ships, with the
// tests' clock, which gives 6 x 7 for every second. The page's address
// steers what the tests need beyond that: "#no-form" starts without the form
// description (a start-up failure), "#broken-generator" with a generator
// that raises (a failure in FormCreate).
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/RunProgram.h"
#include "okno/core/Application.h"
#include "okno/web/Dom.h"
#include "okno/web/WebPlatform.h"
#include "shared/FakeClock.h"

extern const std::string kEmbeddedForm1Description;

namespace {
FakeClock testClock;
}  // namespace

extern "C" {
// From then on every pick raises, or no longer does.
EMSCRIPTEN_KEEPALIVE void probe_break_generator(int broken) {
  testClock.throwOnDraw = broken != 0;
}
}

int main() {
  const std::string url = okno::web::dom::PageUrl();
  testClock.pairs[testClock.now] = {6, 7};
  testClock.throwOnDraw = url.find("#broken-generator") != std::string::npos;
  testClock.Install();
  SetProgramName("Rachulec");
  auto platform = std::make_unique<okno::web::TWebPlatform>();
  if (url.find("#no-form") == std::string::npos) {
    platform->AddFormResource("TFORM1", kEmbeddedForm1Description);
  }
  Application->SetPlatform(std::move(platform));
  return RunProgram();
}
