/*
 * Serves form texts from a map, records error boxes without showing them, and reads time from the
 * standard clocks.
 */
#include "tests/support/HeadlessPlatform.h"

#include <chrono>

std::string THeadlessPlatform::FindFormResource(const std::string& name) {
  const auto found = resources.find(name);
  if (found == resources.end()) throw EResNotFound("Nie znaleziono zasobu " + name);
  return found->second;
}

void THeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
  errorBoxes.emplace_back(title, text);
}

uint32_t THeadlessPlatform::TickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Keeps the low 32 bits, so the counter wraps to 0 after 4,294,967,295 ms, about 49.7 days;
  // unsigned subtraction still measures short spans across the wrap.
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::time_t THeadlessPlatform::Time() {
  return std::time(nullptr);
}

THeadlessPlatform& HeadlessPlatform() {
  static THeadlessPlatform* const installed = [] {
    auto platform = std::make_unique<THeadlessPlatform>();
    THeadlessPlatform* raw = platform.get();
    Application->SetPlatform(std::move(platform));
    return raw;
  }();
  return *installed;
}
