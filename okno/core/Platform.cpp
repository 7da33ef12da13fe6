/*
 * Holds the current platform as a plain pointer it never deletes, and finds peer factories by
 * exact class, without trying base classes.
 */
#include "okno/core/Platform.h"

namespace {
TPlatform* current = nullptr;
}  // namespace

const TPlatform::TPeerFactory* TPlatform::PeerFactory(std::type_index peerClass) const {
  const auto found = peers_.find(peerClass);
  return found == peers_.end() ? nullptr : &found->second;
}

TPlatform* CurrentPlatform() {
  return current;
}

void SetCurrentPlatform(TPlatform* platform) {
  current = platform;
}
