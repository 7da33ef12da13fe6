/*
 * Keeps one platform and one application for the whole process; form lookups read what callers put
 * into the platform's map beforehand.
 */
#include "okno/core/HeadlessPlatform.h"

std::string THeadlessPlatform::FindFormResource(const std::string& name) {
  const auto found = resources.find(name);
  if (found == resources.end()) throw EResNotFound("Resource " + name + " not found");
  return found->second;
}

void THeadlessPlatform::ShowErrorBox(const std::string& title, const std::string& text) {
  errorBoxes.emplace_back(title, text);
}

namespace {
// Declared before the application, which is constructed with it and destroyed first.
THeadlessPlatform platform;
TApplication application(platform);
}  // namespace

THeadlessPlatform& HeadlessPlatform() {
  return platform;
}

TApplication* Application = &application;
