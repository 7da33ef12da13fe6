/*
 * Keeps form descriptions by exact name. ReadFormDescription asks for the upper-cased class name,
 * so TForm1's text must be added as TFORM1.
 */
#include "okno/core/DataResources.h"

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

std::string TDataResourcePlatform::FindFormResource(const std::string& name) {
  const auto found = resources_.find(name);
  if (found == resources_.end()) throw EResNotFound(PL(msg::kResourceNotFound) + name);
  return found->second;
}

void TDataResourcePlatform::AddFormResource(const std::string& name, std::string text) {
  // A name handed in again replaces the earlier text.
  resources_[name] = std::move(text);
}
