#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/ExtCtrls.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"
#include "okno/win32/Win32Platform.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/ProcessMessages.h"
#include "okno/win32/testing/TestThread.h"

// What every window test, the library's and a program's, drives real windows
// with: messages posted to the queue the way the system would post them, the
// queue handled until it has settled, then the windows examined.

using okno::win32::WindowHandle;

// A form whose handlers are whatever the test puts in the maps before the
// description is read.
class TTestForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TTestForm"; }

  std::map<std::string, TNotifyEvent> notifyHandlers;
  std::map<std::string, TKeyEvent> keyHandlers;
  TNotifyEvent FindNotifyHandler(const std::string& name) override;
  TKeyEvent FindKeyHandler(const std::string& name) override;

  template <class T>
  T& Get(const std::string& name) {
    auto* component = dynamic_cast<T*>(FindComponent(name));
    if (!component) throw std::runtime_error("no component " + name);
    return *component;
  }
};

// Hands Application the Win32 platform, the first time, and initializes it,
// as an entry function does first thing. Initialize reads the user's regional
// settings: a test that changes them calls this afterwards.
void InitializeApplication();
okno::win32::TWin32Platform& Platform();

// Handles messages until the input has settled: the queue empty and nothing
// new within a moment, time for the window system to answer (activation).
// A queue that never settles fails the test.
void Pump();

enum TModifier : uint8_t { kShift = 1, kCtrl = 2, kAlt = 4 };

// One key press as the keyboard would make it: the key-down to target (the
// focused window if null), handled, then the key-up to whichever window has
// the focus then, handled. Modifiers are held in the thread's keyboard state
// meanwhile; with Alt the messages are the WM_SYSKEY ones. repeat: an
// auto-repeated key-down. These input helpers handle the queue until it is
// empty; after showing or activating windows, Pump waits for the answers.
void PostKey(WORD key, uint8_t modifiers = 0, HWND target = nullptr, bool repeat = false);
// The same press of an extended key (one of the keypad's Enter, the arrows
// beside it): the extended-key flag set in both messages.
void PostExtendedKey(WORD key, uint8_t modifiers = 0, HWND target = nullptr);
// A key held until the keyboard repeats it: the key-down to the focused
// window, handled, then an auto-repeated key-down and the key-up, each to
// whichever window has the focus then, handled.
void PostHeldKey(WORD key);
// Half a press: the key-down (repeat: auto-repeated) or the key-up alone, to
// the focused window, handled; for what shows while a key is held.
void PostKeyDown(WORD key, bool repeat = false);
void PostKeyUp(WORD key);
// Characters posted as WM_CHAR to target (the focused window if null), as
// typing them would, and handled.
void PostText(const std::string& text, HWND target = nullptr);
// A left click in the middle of window, handled.
void PostClick(HWND window);

// What a window or control shows now (what the user has typed, for an edit).
std::string WindowText(HWND window);
std::string ClassOf(HWND window);
// The window's rectangle in its parent's client coordinates (the screen's for a top-level one).
RECT RectInParent(HWND window);

// A form to test, read from a description and realised.
class TWindowTest : public ::testing::Test {
 protected:
  // An empty form: the test adds handlers, then calls Load.
  TTestForm& NewForm();
  TTestForm& Load(const std::string& description);
  // Shows the form and checks that it became the active window.
  void ShowForm();
  void TearDown() override;

  std::unique_ptr<TTestForm> form_;
};

// Counts the WM_CHARs and WM_SYSCHARs that reach a window, through a subclass
// of the test's own on top of the library's.
class TCharCounter {
 public:
  explicit TCharCounter(HWND window);
  TCharCounter(const TCharCounter&) = delete;
  TCharCounter& operator=(const TCharCounter&) = delete;
  ~TCharCounter();

  int count = 0;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                               DWORD_PTR self);
  HWND window_;
};

// Sees the characters that reach the system EDIT's own window procedure,
// below the library's subclass: while it lives, EDITs created in this
// process get a class procedure that notes them and passes them on.
class TEditClassSpy {
 public:
  TEditClassSpy();
  TEditClassSpy(const TEditClassSpy&) = delete;
  TEditClassSpy& operator=(const TEditClassSpy&) = delete;
  ~TEditClassSpy();

  static std::string chars;  // WM_CHARs and WM_SYSCHARs, in order

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static WNDPROC original_;
};

// Watches, on another thread, for the error boxes of the calling thread;
// reads each one and presses its OK.
class TErrorBoxWatcher {
 public:
  struct TBox {
    std::string title;
    std::string text;
    bool errorIcon = false;  // the system's error icon (IDI_ERROR), not just any icon
    HWND owner = nullptr;
    bool ownerEnabled = true;
    bool watchedEnabled = true;  // the window given to the watcher, while the box was up
  };

  explicit TErrorBoxWatcher(HWND watched = nullptr);
  TErrorBoxWatcher(const TErrorBoxWatcher&) = delete;
  TErrorBoxWatcher& operator=(const TErrorBoxWatcher&) = delete;
  ~TErrorBoxWatcher();

  // Stops watching and returns the boxes seen.
  std::vector<TBox> Finish();

 private:
  void Watch();

  DWORD thread_;
  HWND watched_;
  std::atomic<bool> stop_{false};
  std::vector<TBox> boxes_;
  TTestThread watcher_;
};
