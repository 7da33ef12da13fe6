/*
 * Helpers for timing a window from its own thread: a caller posts a key, drains the queue, and
 * turns two counter readings into milliseconds.
 */
#include "BenchWindow.h"

#include "okno/win32/testing/ProcessMessages.h"

double Ms(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER freq;
  QueryPerformanceFrequency(&freq);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(freq.QuadPart);
}

void Pump() {
  MSG msg;
  do {
    ProcessMessages();
  } while (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

void PostKey(HWND target, WPARAM vk) {
  PostMessageA(target, WM_KEYDOWN, vk, 1);
  // Bits 30 and 31 say that the key was down before and is now being released.
  PostMessageA(target, WM_KEYUP, vk, 1 | (3u << 30));
}
