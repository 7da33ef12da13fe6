// In-process figures of the real window under the real message loop:
// - answer latency: from posting the Enter key-down in the entry field to the
//   verdict's texts being set, over 1,000 rounds (the next question's pick is
//   not part of it);
// - the pool's worst case: a pick with 99 pairs mastered, on the real clock.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchWindow.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/win32/Win32Platform.h"
#include "okno/win32/WindowPeer.h"
#include "shared/FakeClock.h"
#include "window/Unit1.h"

using okno::win32::WindowHandle;

namespace {
void AnswerLatency() {
  FakeClock clock;
  clock.tickStep = 500;  // picks by the scan, instantly
  clock.Install();
  Application->CreateForm(Form1);
  Form1->Show();
  SetForegroundWindow(WindowHandle(*Form1));
  Pump();
  HWND edit = WindowHandle(*Form1->Edit1);
  HWND button = WindowHandle(*Form1->Button1);
  // The clock stops when the handler has set the verdict's texts, before the
  // windows repaint.
  LARGE_INTEGER judged{};
  const TKeyEvent handler = Form1->Edit1->OnKeyDown;
  Form1->Edit1->OnKeyDown = [&](TObject* sender, uint16_t& key, TShiftState shift) {
    handler(sender, key, shift);
    QueryPerformanceCounter(&judged);
  };
  std::vector<double> times;
  for (int round = 0; round < 1000; ++round) {
    const std::string answer = std::to_string(Pool.GetFactor1() * Pool.GetFactor2() + round % 2);
    for (char c : answer) PostMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
    Pump();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    PostKey(edit, VK_RETURN);
    Pump();
    times.push_back(Ms(start, judged));
    PostKey(button, VK_RETURN);
    Pump();
  }
  std::sort(times.begin(), times.end());
  std::printf("answer latency over %zu rounds: median %.3f ms, worst %.3f ms\n", times.size(),
              times[times.size() / 2], times.back());
  delete Form1;
  Form1 = nullptr;
  PoolClock = SystemPoolClock();
}

void WorstPick() {
  double worst = 0;
  for (int run = 0; run < 5; ++run) {
    TQuestionPool pool;
    for (int f1 = 1; f1 <= 10; ++f1) {
      for (int f2 = 1; f2 <= 10; ++f2) {
        if (f1 != 7 || f2 != 3) pool.MarkMastered(f1, f2);
      }
    }
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    pool.PickNext();
    QueryPerformanceCounter(&end);
    worst = std::max(worst, Ms(start, end));
  }
  std::printf("pick with 99 pairs mastered: worst pause %.1f ms over 5 picks (budget 500 ms)\n",
              worst);
}
}  // namespace

int main() {
  Application->SetPlatform(std::make_unique<okno::win32::TWin32Platform>());
  Application->Initialize();
  AnswerLatency();
  WorstPick();
  return 0;
}
