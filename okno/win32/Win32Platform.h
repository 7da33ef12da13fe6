#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "okno/core/Application.h"

namespace okno::win32 {

class TAppWindow;

// The forms as real windows. The entry function hands one to Application.
class TWin32Platform : public TPlatform {
 public:
  TWin32Platform();
  ~TWin32Platform() override;

  void Initialize() override;
  std::string FindFormResource(const std::string& name) override;
  void Realise(TForm& form) override;
  void Run(TApplication& application) override;
  void ProcessMessages() override;
  void ShowErrorBox(const std::string& title, const std::string& text) override;
  std::string ExeName() override;
  uint32_t TickCount() override { return GetTickCount(); }
  std::time_t Time() override { return std::time(nullptr); }

  // The window behind the taskbar button, owner of the forms; null before the first form.
  HWND ApplicationWindow() const;
  // The main form was closed (WM_QUIT has been seen).
  bool Terminated() const { return terminated_; }

 private:
  void RegisterClasses();

  std::unique_ptr<TAppWindow> appWindow_;
  bool classesRegistered_ = false;
  bool terminated_ = false;
};

}  // namespace okno::win32
