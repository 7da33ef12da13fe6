// Long use of the real window: many answer rounds, right, wrong and invalid,
// with the pictures loaded. Counters and score line must be exact, and the
// handles and memory the process holds must not grow.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <psapi.h>

#include <string>

#include "DestroyMainWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/WindowPeer.h"
#include "okno/win32/testing/WindowTestSupport.h"
#include "shared/FakeClock.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
struct Usage {
  long gdi;
  DWORD user;
  SIZE_T privateBytes;
};

Usage Measure() {
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                       sizeof memory);
  return {okno::win32::LiveGdiObjects(), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
          memory.PrivateUsage};
}

TEST(SoakTest, TwentyThousandRoundsStayExactAndHoldNothingMore) {
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  InitializeApplication();
  ASSERT_TRUE(SetCurrentDirectoryA(RACHULEC_SOURCE_DIR));  // holds Obrazki/
  FakeClock clock;
  clock.tickStep = 500;  // every pick by the scan: no waiting for the clock
  clock.Install();
  Pool = TQuestionPool();
  Phase = dpNone;
  AnswerCount = CorrectCount = 0;
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  ASSERT_NE(OkPicture, nullptr);
  ASSERT_NE(ErrorPicture, nullptr);
  Form1->Show();
  SetForegroundWindow(WindowHandle(*Form1));
  Pump();
  HWND edit = WindowHandle(*Form1->Edit1);
  HWND button = WindowHandle(*Form1->Button1);

  int right = 0, all = 0;
  Usage early{};
  for (int round = 0; round < 20000; ++round) {
    if (round == 100) early = Measure();
    const int product = Pool.GetFactor1() * Pool.GetFactor2();
    switch (round % 3) {
      case 0:
        PostText(std::to_string(product), edit);
        ++right;
        ++all;
        break;
      case 1:
        PostText(std::to_string(product + 1), edit);
        ++all;
        break;
      default:
        PostText("1a", edit);  // not a number: the same question again
        break;
    }
    PostKey(VK_RETURN, 0, edit);
    if (Phase == dpReviewing) PostKey(VK_RETURN, 0, button);
    ASSERT_EQ(Phase, dpAnswering) << "round " << round;
  }
  EXPECT_EQ(AnswerCount, all);
  EXPECT_EQ(CorrectCount, right);
  const std::string expectedScore = "[ODPOWIEDZI]\nwszystkie: " + std::to_string(all) +
                                    "\npoprawne: " + std::to_string(right) + " (50%)";
  EXPECT_EQ(WindowText(WindowHandle(*Form1->Label6)), expectedScore);

  const Usage late = Measure();
  EXPECT_EQ(late.gdi, early.gdi);
  EXPECT_EQ(late.user, early.user);
  // Allocators keep some slack; a leak of one small block per round would be megabytes.
  EXPECT_LT(late.privateBytes, early.privateBytes + 256 * 1024)
      << "private memory grew from " << early.privateBytes << " to " << late.privateBytes;

  DestroyMainWindow();
  PoolClock = SystemPoolClock();
  SetCurrentDirectoryA(previous);
}
}  // namespace
