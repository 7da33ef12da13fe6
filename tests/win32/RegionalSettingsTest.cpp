// The decimal separator of the percentage comes from the user's regional
// settings. This test runs in a wine prefix of its own and sets the user's
// separator there, as a Polish system has it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "DestroyMainWindow.h"
#include "drill/AnswerCycle.h"
#include "okno/core/Application.h"
#include "okno/core/Platform.h"
#include "okno/core/SysUtils.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/FakeClock.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
// Holds the user's sDecimal registry value at a given text for its lifetime, then puts back the
// former state.
class UserDecimalSeparator {
 public:
  explicit UserDecimalSeparator(const char* separator) {
    RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\International", 0, nullptr, 0,
                    KEY_READ | KEY_WRITE, nullptr, &key_, nullptr);
    // Goes in as the capacity of old_, 16 bytes, and comes back as the length read.
    DWORD size = sizeof old_;
    had_ = RegQueryValueExA(key_, "sDecimal", nullptr, nullptr, reinterpret_cast<BYTE*>(old_),
                            &size) == ERROR_SUCCESS;
    // A REG_SZ length counts the closing zero: 2 bytes for a comma.
    RegSetValueExA(key_, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(separator),
                   static_cast<DWORD>(strlen(separator) + 1));
  }
  ~UserDecimalSeparator() {
    if (had_) {
      RegSetValueExA(key_, "sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(old_),
                     static_cast<DWORD>(strlen(old_) + 1));
    } else {
      // There was no value before, so none may stay behind.
      RegDeleteValueA(key_, "sDecimal");
    }
    RegCloseKey(key_);
  }
  // A copy would restore the value and close the key a second time.
  UserDecimalSeparator(const UserDecimalSeparator&) = delete;
  UserDecimalSeparator& operator=(const UserDecimalSeparator&) = delete;

 private:
  HKEY key_ = nullptr;
  char old_[16] = {};
  bool had_ = false;
};

TEST(RegionalSettingsTest, ScoreLineUsesTheUsersDecimalSeparator) {
  // Set before the application is initialised, so the comma is there whenever the platform reads
  // it; declared first, it is also undone last.
  UserDecimalSeparator comma(",");
  InitializeApplication();
  ASSERT_EQ(CurrentPlatform()->DecimalSeparator(), ',');

  FakeClock clock;
  clock.tickStep = 500;
  clock.Install();
  Application->CreateForm(Form1);
  Form1->Show();
  SetForegroundWindow(WindowHandle(*Form1));
  Pump();
  HWND edit = WindowHandle(*Form1->Edit1);
  HWND button = WindowHandle(*Form1->Button1);
  // Added to the product: 0 gives the right answer, 1 a wrong one. Two of three is 66.67 per cent,
  // shown as 66,7.
  for (int wrong : {0, 0, 1}) {  // two right, one wrong
    PostText(std::to_string(Pool.GetFactor1() * Pool.GetFactor2() + wrong), edit);
    PostKey(VK_RETURN, 0, edit);
    // The score already counts the last, wrong answer when it is judged, so no further question is
    // needed.
    if (wrong == 0) PostKey(VK_RETURN, 0, button);
  }
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label6)),
            "[ODPOWIEDZI]\nwszystkie: 3\npoprawne: 2 (66,7%)");
  DestroyMainWindow();
  PoolClock = SystemPoolClock();
}
}  // namespace
