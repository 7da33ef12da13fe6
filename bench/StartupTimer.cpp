// Times start-up from outside, inside the same wine session: starts each
// program, polls every millisecond until its window is visible (and, when it
// has children, until one of them shows a digit) and painted: neither the
// window nor any of its children has an update region left. Then closes it and
// waits for it.
// Programs take turns run by run (ABAB... or ABCABC...); prints each one's
// median and spread, and the first program's ratio to each of the others,
// both of the medians and as the median of the ratios within each round.
//   StartupTimer RUNS EXE1 TITLE1 EXE2 TITLE2 [EXE3 TITLE3 ...]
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

BOOL CALLBACK FindUnpainted(HWND child, LPARAM unpainted) {
  if (!GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(unpainted) = true;
  return FALSE;
}

bool Painted(HWND top) {
  if (GetUpdateRect(top, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(top, &FindUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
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
    if (top && Ready(top) && Painted(top)) break;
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

// The value below which a share q of the sorted values lies, interpolated.
double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double at = q * static_cast<double>(v.size() - 1);
  const size_t low = static_cast<size_t>(at);
  const size_t high = std::min(low + 1, v.size() - 1);
  return v[low] + (at - static_cast<double>(low)) * (v[high] - v[low]);
}

void PrintSpread(const char* what, const std::vector<double>& v, const char* unit) {
  std::printf("%s: median %.3f%s, quartiles %.3f-%.3f, min %.3f, max %.3f over %zu runs\n", what,
              Quantile(v, 0.5), unit, Quantile(v, 0.25), Quantile(v, 0.75), Quantile(v, 0.0),
              Quantile(v, 1.0), v.size());
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || argc % 2 != 0) {
    std::fprintf(stderr, "usage: StartupTimer RUNS EXE1 TITLE1 EXE2 TITLE2 [EXE3 TITLE3 ...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const size_t programs = static_cast<size_t>(argc - 2) / 2;
  auto exe = [&](size_t p) { return std::string(argv[2 + 2 * p]); };
  auto title = [&](size_t p) { return std::string(argv[3 + 2 * p]); };
  std::vector<std::vector<double>> times(programs);
  for (size_t p = 0; p < programs; ++p) TimeOne(exe(p), title(p));  // warm-up, not counted
  for (int i = 0; i < runs; ++i) {
    for (size_t p = 0; p < programs; ++p) times[p].push_back(TimeOne(exe(p), title(p)));
  }
  for (size_t p = 0; p < programs; ++p) PrintSpread(exe(p).c_str(), times[p], " ms");
  for (size_t p = 1; p < programs; ++p) {
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) ratios.push_back(times[0][i] / times[p][i]);
    std::printf("ratio to %s: %.3f of the medians\n", exe(p).c_str(),
                Quantile(times[0], 0.5) / Quantile(times[p], 0.5));
    PrintSpread("  per round", ratios, "");
  }
  return 0;
}
