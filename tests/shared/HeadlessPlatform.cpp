/*
 * Answers the platform's calls from in-memory tables and the standard clocks. An error box is
 * recorded first; its closed callback then either runs before ShowErrorBox returns or waits in
 * open_, from which each CloseBox call runs one, oldest first.
 */
#include "tests/shared/HeadlessPlatform.h"

#include <chrono>

std::string THeadlessPlatform::FindFormResource(const std::string& name) {
  const auto found = resources.find(name);
  if (found == resources.end()) throw EResNotFound("Nie znaleziono zasobu " + name);
  return found->second;
}

void THeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& text,
                                     std::function<void()> closed) {
  errorBoxes.emplace_back(title, text);
  if (holdBoxes) {
    open_.push_back(std::move(closed));
  } else {
    closed();
  }
}

bool THeadlessPlatform::CloseBox() {
  if (open_.empty()) return false;
  // Taken out of open_ before it runs, so a callback that shows or closes another box finds the
  // list already up to date.
  std::function<void()> closed = std::move(open_.front());
  open_.erase(open_.begin());
  closed();
  return true;
}

bool THeadlessPlatform::MeasureText(const TFont& font, const std::string& text, int& width,
                                    int& height) {
  if (!measure) return false;
  measure(font, text, width, height);
  return true;
}

uint32_t THeadlessPlatform::TickCount() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::time_t THeadlessPlatform::Time() {
  return std::time(nullptr);
}

THeadlessPlatform& HeadlessPlatform() {
  static THeadlessPlatform* const installed = [] {
    auto platform = std::make_unique<THeadlessPlatform>();
    // Kept because the move below gives ownership to Application; the static holds just this
    // pointer.
    THeadlessPlatform* raw = platform.get();
    Application->SetPlatform(std::move(platform));
    return raw;
  }();
  return *installed;
}
