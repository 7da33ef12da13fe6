#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

// Hands Application the Win32 platform, the first time, and initializes it,
// as the entry function does.
void InitializeApplication();

// Drives real windows the way the system would: messages posted to the
// queue, then the queue pumped until it is idle.
void PumpUntilIdle();
// A key press and release posted to target (the focused window if null).
void PostKey(WORD vk, HWND target = nullptr);
// Characters posted as WM_CHAR, as typing them would.
void PostText(const std::string& text, HWND target = nullptr);
// A left click in the middle of window.
void PostClick(HWND window);
// Holds the given modifier keys down in this thread's keyboard state while alive.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<BYTE> keys);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

// Frees Form1 and the verdict pictures and handles what their windows leave queued.
void DestroyMainWindow();

std::string WindowText(HWND window);
// Top-left corner and size of window in its parent's client coordinates.
RECT ChildRect(HWND window);

// Waits on another thread for a message box titled title, records its text
// and closes it with OK.
class ErrorBoxWatcher {
 public:
  explicit ErrorBoxWatcher(std::string title);
  ~ErrorBoxWatcher();
  ErrorBoxWatcher(const ErrorBoxWatcher&) = delete;
  ErrorBoxWatcher& operator=(const ErrorBoxWatcher&) = delete;

  // Stops watching; true when a box was seen and closed.
  bool Finish();
  const std::string& Text() const { return text_; }
  bool HadErrorIcon() const { return errorIcon_; }

 private:
  std::string title_;
  std::string text_;
  bool errorIcon_ = false;
  std::atomic<bool> seen_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
