// Times start-up from outside, inside the same wine session: starts each
// program, polls every millisecond until its window is visible (and, when a
// child is named, until that child shows a digit), closes it and waits for it.
// Programs alternate run by run; prints the median of each and their ratio.
//   StartupTimer RUNS EXE1 TITLE1 EXE2 TITLE2
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
bool Ready(HWND top) {
  if (!IsWindowVisible(top)) return false;
  HWND child = GetWindow(top, GW_CHILD);
  if (!child) return true;
  // The drill's window is ready once its first factor is written.
  char text[32] = {};
  for (; child; child = GetWindow(child, GW_HWNDNEXT)) {
    GetWindowTextA(child, text, sizeof text);
    if (text[0] >= '1' && text[0] <= '9') return true;
    if (std::string(text) == "OK") return true;  // the minimal program's button
  }
  return false;
}

double TimeOne(const std::string& exe, const std::string& title) {
  LARGE_INTEGER freq, start, now;
  QueryPerformanceFrequency(&freq);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = "\"" + exe + "\"";
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(1);
  }
  HWND top = nullptr;
  for (;;) {
    top = FindWindowA(nullptr, title.c_str());
    if (top && Ready(top)) break;
    Sleep(1);
  }
  QueryPerformanceCounter(&now);
  PostMessageA(top, WM_CLOSE, 0, 0);
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
         static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: StartupTimer RUNS EXE1 TITLE1 EXE2 TITLE2\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<double> first, second;
  TimeOne(argv[2], argv[3]);  // warm-up of both, not counted
  TimeOne(argv[4], argv[5]);
  for (int i = 0; i < runs; ++i) {
    first.push_back(TimeOne(argv[2], argv[3]));
    second.push_back(TimeOne(argv[4], argv[5]));
  }
  const double m1 = Median(first), m2 = Median(second);
  std::printf("%s: median %.1f ms over %d runs\n", argv[2], m1, runs);
  std::printf("%s: median %.1f ms over %d runs\n", argv[4], m2, runs);
  std::printf("ratio: %.3f\n", m1 / m2);
  return 0;
}
