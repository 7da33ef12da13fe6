// Two runs of the program side by side: two windows, two drills, nothing shared.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {
// Starts the program twice, answers the first run's question and checks that the second run's
// windows still show their opening state. Start polls with FindMain until the main window is
// visible, then Collect gathers its child windows, which the test addresses by index. Input is
// only posted, so WaitForText has to see the first run's result before the second run is examined.
// Stop ends each process and closes its handles.
struct Instance {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
  std::vector<HWND> children;  // in creation order: Label1..Label5, Image1, Label6, Edit1, Button1
};

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK FindMain(HWND hwnd, LPARAM param) {
  auto* s = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  char title[64] = {};
  GetWindowTextA(hwnd, title, sizeof title);
  // Both runs have the same title; only the process id tells their windows apart.
  if (owner == s->process && std::string(title) == "Rachulec v1.0" && IsWindowVisible(hwnd)) {
    s->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

std::string Text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool Start(Instance& instance) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  std::string cmd = "\"" RACHULEC_EXE "\"";
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &instance.process)) {
    return false;
  }
  Search search{instance.process.dwProcessId, nullptr};
  for (int i = 0; i < 2000 && !search.found; ++i) {
    EnumWindows(FindMain, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(10);
  }
  instance.window = search.found;
  if (!instance.window) return false;
  EnumChildWindows(instance.window, Collect, reinterpret_cast<LPARAM>(&instance.children));
  // The test uses indexes up to 8, so a window with any other number of children is refused.
  return instance.children.size() == 9;
}

void Stop(Instance& instance) {
  if (instance.window) PostMessageA(instance.window, WM_CLOSE, 0, 0);
  // The process handle stays null when CreateProcessA failed, and then there is nothing to wait
  // for or close.
  if (instance.process.hProcess) {
    if (WaitForSingleObject(instance.process.hProcess, 10000) != WAIT_OBJECT_0) {
      TerminateProcess(instance.process.hProcess, 1);
    }
    CloseHandle(instance.process.hThread);
    CloseHandle(instance.process.hProcess);
  }
}

// Waits until the window's text is the wanted one (the other process handles
// the posted keys in its own time).
bool WaitForText(HWND window, const std::string& wanted) {
  // Gives up after 500 tries 10 ms apart, about 5 seconds.
  for (int i = 0; i < 500; ++i) {
    if (Text(window) == wanted) return true;
    Sleep(10);
  }
  return false;
}

TEST(TwoInstancesTest, EachRunHasItsOwnWindowAndDrill) {
  Instance first, second;
  ASSERT_TRUE(Start(first));
  ASSERT_TRUE(Start(second));
  EXPECT_NE(first.window, second.window);

  // The factors are read from Label1 and Label3, since the question is not known beforehand: 6 and
  // 7 give 42, typed below as '4' and '2'.
  const int product = std::stoi(Text(first.children[0])) * std::stoi(Text(first.children[2]));
  HWND edit = first.children[7];
  for (char c : std::to_string(product)) PostMessageA(edit, WM_CHAR, static_cast<BYTE>(c), 1);
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
  // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat count.
  PostMessageA(edit, WM_KEYUP, VK_RETURN, 1 | (3u << 30));
  EXPECT_TRUE(WaitForText(first.children[4], "Dobrze!"));
  EXPECT_TRUE(WaitForText(first.children[6], "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 1 (100%)"));

  // The other run has seen nothing of it.
  EXPECT_FALSE(IsWindowVisible(second.children[4]));
  EXPECT_EQ(Text(second.children[6]), "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0");
  EXPECT_EQ(Text(second.children[8]), "Sprawdzenie");
  EXPECT_TRUE(IsWindowEnabled(second.children[7]));

  Stop(first);
  Stop(second);
}
}  // namespace
