/*
 * Keeps two values for the whole process, the current platform and the program's name, and works
 * out the default title from that name or, when it is empty, from the executable's path.
 */
#include "okno/core/Platform.h"

namespace {
TPlatform* current = nullptr;

// Built on first call, so a name can be set even during another file's static initialisation.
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

std::string TPlatform::DefaultTitle() {
  if (!ProgramName().empty()) return ProgramName();
  std::string name = ExeName();
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // A dot at index 0 is kept: "/opt/a.b/Edit.exe" gives "Edit", "/opt/.tool" gives ".tool".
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
