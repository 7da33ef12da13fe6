#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Forms.h"

// A platform without windows: components keep their state, resources come
// from memory and error boxes are recorded. Linking okno_headless defines
// Application with this platform behind it.
class THeadlessPlatform : public TPlatform {
 public:
  std::string FindFormResource(const std::string& name) override;
  void Realise(TForm&) override {}
  void Run(TApplication&) override {}
  void ProcessMessages() override {}
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  std::string ExeName() override { return exeName; }

  std::map<std::string, std::string> resources;
  std::vector<std::pair<std::string, std::string>> errorBoxes;  // title, text
  std::string exeName = "/opt/Rachulec/Rachulec";
};

THeadlessPlatform& HeadlessPlatform();
