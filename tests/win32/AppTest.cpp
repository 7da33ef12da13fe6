// The application as a program uses it: resources, the main form, Run.
#include <chrono>

#include "okno/core/Text.h"
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

// Written by the Entry handler on the main thread; the "user" thread polls it to learn that Enter
// has been handled before it sends Alt+F4.
int judged = 0;
std::string answer;

class TTestMainForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TTestMainForm"; }

  // Names other than EntryKeyDown fall back to TForm, so only the handlers this form adds are
  // resolved here.
  TKeyEvent FindKeyHandler(const std::string& name) override {
    if (name != "EntryKeyDown") return TForm::FindKeyHandler(name);
    return [this](TObject*, uint16_t& key, TShiftState) {
      if (key != VK_RETURN) return;
      answer = dynamic_cast<TControl&>(*FindComponent("Entry")).Text();
      ++judged;
    };
  }
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name != "DoneClick") return TForm::FindNotifyHandler(name);
    return [](TObject*) {};
  }
};

TEST(TApplicationTest, FindsFormResourcesByteForByte) {
  const std::string probe = Application->Platform().FindFormResource("PROBE");
  // The length is given because the literal holds zero bytes: without it the string would stop
  // after "a", while the five bytes are a, 0, b, 0xEA, 0.
  EXPECT_EQ(probe, std::string("a\0b\xEA\0", 5));
  const std::string form = Application->Platform().FindFormResource("TTESTMAINFORM");
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(form.rfind("# The main form", 0), 0u);
  EXPECT_EQ(form.substr(form.size() - 2), "}\n") << "all of it";
}

TEST(TApplicationTest, MissingResourceRaisesEResNotFound) {
  try {
    Application->Platform().FindFormResource("TFORM7");
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_EQ(e.Message, "Nie znaleziono zasobu TFORM7");
  }
}

TEST(TApplicationTest, TitleComesFromTheExecutable) {
  const std::string exe = Application->Platform().ExeName();
  const std::string name = "\\okno_win32_app_tests.exe";
  // Keeps the subtraction below from wrapping around when the path is shorter than the expected
  // name.
  ASSERT_GT(exe.size(), name.size());
  EXPECT_EQ(exe.substr(exe.size() - name.size()), name);
  EXPECT_EQ(exe[1], ':') << "a full path: " << exe;
  EXPECT_EQ(Application->Title(), "okno_win32_app_tests");
}

// Run shows the main form and handles its messages until the user closes it;
// a "user" thread types the answer, presses Enter and then Alt+F4.
TEST(TApplicationTest, RunShowsTheMainFormUntilItIsClosed) {
  TTestMainForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_TRUE(form);
  ASSERT_EQ(Application->MainForm(), form);
  const HWND window = WindowHandle(*form);
  const HWND edit = WindowHandle(*static_cast<TControl*>(form->FindComponent("Entry")));
  ASSERT_FALSE(IsWindowVisible(window)) << "Run shows it";

  // Taken outside the lambda: inside it the call would give the user thread's own id.
  const DWORD mainThread = GetCurrentThreadId();
  bool sawForm = false, sawFocus = false, closed = false;
  std::atomic<bool> runReturned{false}, forcedQuit{false};
  std::string taskbarTitle;
  TTestThread user([&] {
    // One deadline for all the waits together, not 20 seconds each: once it has passed, a later
    // waitFor tests its condition once and gives up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto waitFor = [&](auto condition) {
      while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Sleep(10);
      }
      return true;
    };
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    sawForm = waitFor([&] { return IsWindowVisible(window) != FALSE; });
    // GetFocus would tell only of the calling thread's queue, so the main thread's focus is asked
    // for by its id.
    sawFocus = waitFor([&] { return GetGUIThreadInfo(mainThread, &gui) && gui.hwndFocus == edit; });
    taskbarTitle = WindowText(GetWindow(window, GW_OWNER));
    // Posted keys come in order, but the character TranslateMessage makes
    // of one would come after all of them: one key at a time.
    auto press = [&](WORD key) {
      PostMessageA(edit, WM_KEYDOWN, key, 1);
      // Bits 30 and 31 say the key was down and is now going up; the low 1 is the repeat count.
      PostMessageA(edit, WM_KEYUP, key, 1 | (LPARAM{3} << 30));
    };
    press('7');
    waitFor([&] { return WindowText(edit) == "7"; });
    press(VK_RETURN);
    waitFor([] { return judged > 0; });
    // Alt+F4: the context bit says Alt is down.
    PostMessageA(edit, WM_SYSKEYDOWN, VK_F4, 1 | (LPARAM{1} << 29));
    closed = waitFor([&] { return !IsWindowVisible(window); });
    if (!waitFor([&] { return runReturned.load(); })) {
      forcedQuit = true;
      PostThreadMessageA(mainThread, WM_QUIT, 0, 0);  // do not hang the test run
    }
  });
  Application->Run();
  // Set before Join, since the user thread waits for it; the other way round it would wait out the
  // deadline and post WM_QUIT to no purpose.
  runReturned = true;
  user.Join();

  EXPECT_TRUE(closed);
  EXPECT_FALSE(forcedQuit) << "closing the main form ends Run";

  EXPECT_TRUE(sawForm);
  EXPECT_TRUE(sawFocus) << "the active control from the description";
  EXPECT_EQ(taskbarTitle, "okno_win32_app_tests");
  EXPECT_EQ(judged, 1);
  EXPECT_EQ(answer, "7");
  EXPECT_TRUE(Platform().Terminated());
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_TRUE(IsWindow(window)) << "the form lives until the application goes";
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->Caption(), PL("Próba"));
}

}  // namespace
