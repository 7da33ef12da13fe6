#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Application.h"

// A platform without windows: components keep their state, resources come
// from memory and error boxes are recorded.
class THeadlessPlatform : public TPlatform {
 public:
  std::string FindFormResource(const std::string& name) override;
  void Realise(TForm&) override {}
  void Run(TApplication&) override {}
  void ProcessMessages() override {}
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  std::string ExeName() override { return exeName; }
  uint32_t TickCount() override;
  std::time_t Time() override;

  std::map<std::string, std::string> resources;
  std::vector<std::pair<std::string, std::string>> errorBoxes;  // title, text
  std::string exeName = "/opt/okno/Program";
};

// The headless platform behind Application, handed to it on the first call.
THeadlessPlatform& HeadlessPlatform();
