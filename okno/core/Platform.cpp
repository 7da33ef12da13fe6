#include "okno/core/Platform.h"

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace {
TPlatform* current = nullptr;

std::string& StoredProgramName() {
  static std::string name;
  return name;
}
}  // namespace

void SetProgramName(const std::string& name) {
  StoredProgramName() = name;
}

const std::string& ProgramName() {
  return StoredProgramName();
}

std::string TPlatform::FindFormResource(const std::string& name) {
  const auto found = resources_.find(name);
  if (found == resources_.end()) throw EResNotFound(PL(msg::kResourceNotFound) + name);
  return found->second;
}

void TPlatform::AddFormResource(const std::string& name, std::string text) {
  resources_[name] = std::move(text);
}

std::string TPlatform::DefaultTitle() {
  if (!ProgramName().empty()) return ProgramName();
  std::string name = ExeName();
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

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
