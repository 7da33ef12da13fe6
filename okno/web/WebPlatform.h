#pragma once

#include <functional>
#include <map>
#include <string>

#include "okno/core/DataResources.h"

namespace okno::web {

// The forms as elements of a web page. The browser's event loop outlives
// the entry function: Run returns at once, the error box is a modal dialog
// that calls back once it is closed, and Quit leaves the page saying that
// the program has ended.
class TWebPlatform : public TDataResourcePlatform {
 public:
  // The program names itself (SetProgramName): a page has no executable
  // file name for the error boxes' title.
  TWebPlatform();

  void Run() override {}
  void Quit() override;
  void ShowErrorBox(const std::string& title, const std::string& text,
                    std::function<void()> closed) override;
  // The page's address, without its query and fragment.
  std::string ExeName() override;
  uint32_t TickCount() override;
  std::time_t Time() override;
  // The browser's language's, from Intl.NumberFormat.
  char DecimalSeparator() override;
  bool MeasureText(const TFont& font, const std::string& text, int& width, int& height) override;
  std::unique_ptr<TGraphic> NewBitmap() override;

  // The page's dialog numbered token was closed.
  void DialogClosed(int token);

 private:
  std::map<int, std::function<void()>> boxes_;
  int nextBox_ = 1;
  bool terminated_ = false;
};

}  // namespace okno::web
