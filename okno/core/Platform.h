#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class TApplication;
class TForm;

// What the application object needs of the platform underneath: one
// realisation of it (real windows, or none for tests) is handed to the
// application before anything else happens.
class TPlatform {
 public:
  virtual ~TPlatform() = default;
  // Once, from TApplication::Initialize.
  virtual void Initialize() {}
  // The text of a form description resource; raises EResNotFound when missing.
  virtual std::string FindFormResource(const std::string& name) = 0;
  // Creates the windows of a form that has been read.
  virtual void Realise(TForm& form) = 0;
  // Shows the main form and runs the message loop until it is closed.
  virtual void Run(TApplication& application) = 0;
  // Handles the messages waiting in the queue, then returns.
  virtual void ProcessMessages() = 0;
  // The modal error box: text, OK button, error icon.
  virtual void ShowErrorBox(const std::string& title, const std::string& text) = 0;
  // Full path of the running executable.
  virtual std::string ExeName() = 0;
  // Milliseconds since the system started, in 32 bits that wrap.
  virtual uint32_t TickCount() = 0;
  // Calendar time in whole seconds.
  virtual std::time_t Time() = 0;
};
