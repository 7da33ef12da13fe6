#pragma once

#include <map>
#include <string>

#include "okno/core/Platform.h"

// A platform whose program carries its form descriptions as data rather than
// as resources of its executable: the program hands each one in by name
// before the forms are created.
class TDataResourcePlatform : public TPlatform {
 public:
  // Raises EResNotFound for a name never handed in.
  std::string FindFormResource(const std::string& name) override;
  void AddFormResource(const std::string& name, std::string text);

 private:
  std::map<std::string, std::string> resources_;
};
