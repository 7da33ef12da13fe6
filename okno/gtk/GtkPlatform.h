#pragma once

#include <gtk/gtk.h>

#include <map>
#include <string>

#include "okno/core/Forms.h"
#include "okno/core/Platform.h"

namespace okno::gtk {

// The forms as GTK 4 windows, the message loop on GLib's main loop.
class TGtkPlatform : public TPlatform {
 public:
  void Initialize() override;
  std::string FindFormResource(const std::string& name) override;
  void Realise(TForm& form) override;
  void Run(TApplication& application) override;
  void ProcessMessages() override;
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  std::string ExeName() override;
  uint32_t TickCount() override;
  std::time_t Time() override;

  // A native executable carries its form descriptions as data, handed in here
  // by name before the forms are created.
  void AddFormResource(const std::string& name, std::string text);
  // The main form was closed: Run returns, now or as soon as it runs.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Run may be called again (tests do): the next one waits for the next close.
  void ResetTerminated() { terminated_ = false; }

 private:
  std::map<std::string, std::string> resources_;
  GMainLoop* loop_ = nullptr;
  GtkWidget* measuringLabel_ = nullptr;
  bool initialized_ = false;
  bool terminated_ = false;
};

// The platform the application was handed; raises when it is another.
TGtkPlatform& GtkPlatform();

}  // namespace okno::gtk
