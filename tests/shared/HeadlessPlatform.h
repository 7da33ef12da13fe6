#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Application.h"

// A platform without windows: components keep their state, resources come
// from memory, error boxes are recorded and, unless held, closed at once.
class THeadlessPlatform : public TPlatform {
 public:
  std::string FindFormResource(const std::string& name) override;
  void Run() override { ++runs; }
  void Quit() override { ++quits; }
  void ShowErrorBox(const std::string& title, const std::string& text,
                    std::function<void()> closed) override;
  std::string ExeName() override { return exeName; }
  uint32_t TickCount() override;
  std::time_t Time() override;
  char DecimalSeparator() override { return decimalSeparator; }
  bool MeasureText(const TFont& font, const std::string& text, int& width, int& height) override;
  // No bitmaps: only registered graphic classes load.
  std::unique_ptr<TGraphic> NewBitmap() override { return nullptr; }

  // Closes the oldest box still up (holdBoxes); false when none is.
  bool CloseBox();

  std::map<std::string, std::string> resources;
  std::vector<std::pair<std::string, std::string>> errorBoxes;  // title, text, as shown
  std::string exeName = "/opt/okno/Program";
  char decimalSeparator = '.';
  // Measures a text as a font engine would; without one labels keep their size.
  std::function<void(const TFont& font, const std::string& text, int& width, int& height)> measure;
  // Boxes stay up until CloseBox, as on a platform whose box returns at once.
  bool holdBoxes = false;
  int runs = 0, quits = 0;

 private:
  std::vector<std::function<void()>> open_;
};

// The headless platform behind Application, handed to it on the first call.
THeadlessPlatform& HeadlessPlatform();
