/*
 * Drains the calling thread's queue without waiting; because this takes WM_QUIT off the queue, the
 * platform is told, or an outer Run would wait on.
 */
#include "okno/win32/testing/ProcessMessages.h"

#include <windows.h>

#include "okno/win32/MessageLoop.h"
#include "okno/win32/Win32Platform.h"

void ProcessMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Run, or the Run that called us, stops.
      if (auto* platform = dynamic_cast<okno::win32::TWin32Platform*>(CurrentPlatform())) {
        platform->QuitSeen();
      }
      return;
    }
    okno::win32::ProcessMessage(msg);
  }
}
