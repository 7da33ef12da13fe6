#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "okno/core/DataResources.h"
#include "okno/core/Forms.h"

namespace okno::gtk {

// The forms as GTK 4 windows, the event loop on GLib's main loop.
class TGtkPlatform : public TDataResourcePlatform {
 public:
  TGtkPlatform();

  void Initialize() override;
  // Runs GLib's main loop until Quit; at once when Quit came first.
  void Run() override;
  void Quit() override;
  // A modal window of ours: it returns once the user has closed it.
  void ShowErrorBox(const std::string& title, const std::string& text,
                    std::function<void()> closed) override;
  std::string ExeName() override;
  uint32_t TickCount() override;
  std::time_t Time() override;
  char DecimalSeparator() override;
  // The desktop's text size (TextScale.h).
  int PixelsPerInch() override;
  bool MeasureText(const TFont& font, const std::string& text, int& width, int& height) override;
  std::unique_ptr<TGraphic> NewBitmap() override;

  bool Terminated() const { return terminated_; }
  // Run may be called again (tests do): the next one waits for the next Quit.
  void ResetTerminated() { terminated_ = false; }

 private:
  GMainLoop* loop_ = nullptr;
  GtkWidget* measuringLabel_ = nullptr;
  bool initialized_ = false;
  bool terminated_ = false;
};

// The platform the application was handed; raises when it is another.
TGtkPlatform& GtkPlatform();

}  // namespace okno::gtk
