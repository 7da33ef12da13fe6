// The program started with a form description it cannot read, or none: the
// error reaches the entry function, is shown in the error box titled with
// the program's name, and the program ends with exit code 0.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "okno/core/Text.h"

namespace {
// Starts a program as a separate process, waits for its message box, copies the box's title and
// text, presses OK and collects the exit code. RunUntilTheBox polls EnumWindows, which hands
// top-level windows to FindBox; the BoxSearch behind the LPARAM carries the process id in and the
// found handle out. The tests then compare the returned Outcome with the expected error.
struct BoxSearch {
  DWORD process;
  HWND box;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  // "#32770" is the class of every standard dialog, so the process id is what ties the box to this
  // run.
  if (owner == search->process && std::string(cls) == "#32770" && IsWindowVisible(hwnd)) {
    search->box = hwnd;
    return FALSE;
  }
  return TRUE;
}

struct Outcome {
  std::string title, text;
  // A value no test expects, so a program that never started cannot pass for exit code 0.
  DWORD exitCode = 1234;
};

Outcome RunUntilTheBox(const std::string& exe) {
  Outcome outcome;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  std::string cmd = "\"" + exe + "\"";
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi)) {
    ADD_FAILURE() << "cannot start " << exe;
    return outcome;
  }
  BoxSearch search{pi.dwProcessId, nullptr};
  // Up to 2000 rounds with 10 ms pauses give the box some 20 seconds to appear.
  for (int i = 0; i < 2000 && !search.box; ++i) {
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
    if (!search.box) Sleep(10);
  }
  if (search.box) {
    char text[512] = {};
    GetWindowTextA(search.box, text, sizeof text);
    outcome.title = text;
    GetDlgItemTextA(search.box, 0xFFFF, text, sizeof text);
    outcome.text = text;
    PostMessageA(search.box, WM_COMMAND, IDOK, 0);
  }
  // A program still running after 20 seconds is killed with 99, which fails the tests' check for
  // 0.
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
  GetExitCodeProcess(pi.hProcess, &outcome.exitCode);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return outcome;
}

TEST(StartupFailureTest, UnreadableDescriptionIsShownAndTheProgramReturnsZero) {
  const Outcome o = RunUntilTheBox(BROKEN_FORM_EXE);
  EXPECT_EQ(o.title, "rachulec_brokenform");
  EXPECT_NE(o.text.find(PL("nie ma właściwości Colour")), std::string::npos) << o.text;
  EXPECT_EQ(o.exitCode, 0u);
}

TEST(StartupFailureTest, MissingDescriptionIsShownAndTheProgramReturnsZero) {
  const Outcome o = RunUntilTheBox(NO_FORM_EXE);
  EXPECT_EQ(o.title, "rachulec_noform");
  EXPECT_EQ(o.text, "Nie znaleziono zasobu TFORM1");
  EXPECT_EQ(o.exitCode, 0u);
}
}  // namespace
