// The program as Windows ends a session or an installer asks it to make way
// for its files: every top-level window of the process is asked whether the
// session may end, then told whether it does.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {
constexpr UINT kSendLimitMs = 5000;

struct TSearch {
  DWORD process;
  std::vector<HWND> windows;
  bool mainShown = false;
};

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<TSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != search->process) return TRUE;
  search->windows.push_back(hwnd);
  char title[64] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  if (std::string(title) == "Rachulec v1.0" && IsWindowVisible(hwnd)) search->mainShown = true;
  return TRUE;
}

class TRunningProgram {
 public:
  TRunningProgram() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = "\"" RACHULEC_EXE "\"";
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &process_)) {
      ADD_FAILURE() << "cannot start " RACHULEC_EXE;
    }
  }
  TRunningProgram(const TRunningProgram&) = delete;
  TRunningProgram& operator=(const TRunningProgram&) = delete;
  ~TRunningProgram() {
    if (!process_.hProcess) return;
    if (!Ended(0)) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }

  // Its top-level windows, once the main window is shown; empty if it never is.
  std::vector<HWND> Windows() const {
    for (int i = 0; i < 2000 && process_.hProcess; ++i) {
      TSearch search{process_.dwProcessId, {}};
      EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
      if (search.mainShown) return search.windows;
      Sleep(10);
    }
    return {};
  }

  bool Ended(DWORD waitMs) const {
    return WaitForSingleObject(process_.hProcess, waitMs) == WAIT_OBJECT_0;
  }
  DWORD ExitCode() const {
    DWORD code = 1234;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION process_{};
};

// Sent to every window as the system sends it; false when one that is still
// there did not answer (one may be gone: the program ended on an earlier one).
bool SendToAll(const std::vector<HWND>& windows, UINT message, WPARAM wParam, LPARAM lParam,
               std::vector<LRESULT>* answers = nullptr) {
  for (HWND window : windows) {
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendLimitMs,
                             &answer)) {
      if (IsWindow(window)) return false;
      continue;
    }
    if (answers) answers->push_back(static_cast<LRESULT>(answer));
  }
  return true;
}

// The program still answers: its loop runs on.
bool StillRunning(const TRunningProgram& program, const std::vector<HWND>& windows) {
  return !program.Ended(200) && SendToAll(windows, WM_NULL, 0, 0);
}

TEST(SessionEndTest, TheProgramSaysYesAndEndsWithTheSession) {
  struct TCase {
    const char* name;
    LPARAM how;
  };
  const TCase cases[] = {
      {"an installer asks it to close", ENDSESSION_CLOSEAPP},
      {"log-off", static_cast<LPARAM>(ENDSESSION_LOGOFF)},
      {"shutdown", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TRunningProgram program;
    const std::vector<HWND> windows = program.Windows();
    ASSERT_FALSE(windows.empty()) << "the main window did not appear";

    std::vector<LRESULT> answers;
    ASSERT_TRUE(SendToAll(windows, WM_QUERYENDSESSION, 0, c.how, &answers));
    for (LRESULT answer : answers) EXPECT_TRUE(answer) << "the session may end";
    EXPECT_TRUE(StillRunning(program, windows)) << "asked, not yet told";

    ASSERT_TRUE(SendToAll(windows, WM_ENDSESSION, TRUE, c.how));
    ASSERT_TRUE(program.Ended(20000)) << "still running after the session ended";
    EXPECT_EQ(program.ExitCode(), 0u);
  }
}

TEST(SessionEndTest, AnEndCalledOffLeavesItRunning) {
  TRunningProgram program;
  const std::vector<HWND> windows = program.Windows();
  ASSERT_FALSE(windows.empty()) << "the main window did not appear";
  ASSERT_TRUE(SendToAll(windows, WM_QUERYENDSESSION, 0, ENDSESSION_CLOSEAPP));
  ASSERT_TRUE(SendToAll(windows, WM_ENDSESSION, FALSE, ENDSESSION_CLOSEAPP));
  EXPECT_TRUE(StillRunning(program, windows));
}

}  // namespace
