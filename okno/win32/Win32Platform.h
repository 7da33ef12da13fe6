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
  // Runs the message loop until the main form is closed.
  void Run() override;
  void Quit() override;
  // A system message box: it returns once the user has closed it.
  void ShowErrorBox(const std::string& title, const std::string& text,
                    std::function<void()> closed) override;
  std::string ExeName() override;
  uint32_t TickCount() override { return GetTickCount(); }
  std::time_t Time() override { return std::time(nullptr); }
  char DecimalSeparator() override;
  int PixelsPerInch() override;
  bool MeasureText(const TFont& font, const std::string& text, int& width, int& height) override;
  std::unique_ptr<TGraphic> NewBitmap() override;

  // The window behind the taskbar button, owner of the forms; null before the first form.
  HWND ApplicationWindow() const;
  // The main form was closed (WM_QUIT has been seen).
  bool Terminated() const { return terminated_; }
  // A WM_QUIT came out of the queue.
  void QuitSeen() { terminated_ = true; }

 private:
  void RegisterClasses();
  void RegisterPeers();
  TAppWindow& AppWindow();

  std::unique_ptr<TAppWindow> appWindow_;
  bool classesRegistered_ = false;
  bool terminated_ = false;
};

}  // namespace okno::win32
