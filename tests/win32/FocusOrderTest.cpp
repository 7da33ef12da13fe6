// The order in which the main window's changes and the focus move reach the
// windows as the drill goes on from a verdict. A reader takes a change of
// the focused window for news of it: the button's caption and description
// must change only once the focus has left it. Wine raises no win event for
// a button's new caption, as Windows does; the caption is seen as the
// WM_SETTEXT the button is sent.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

// While it lives, notes in order what this thread's windows named in it are
// sent (their texts, the focus coming and going) and the win events raised
// for readers on them, each as it happens.
class TChangeLog {
 public:
  explicit TChangeLog(std::map<HWND, std::string> names) {
    names_ = std::move(names);
    entries.clear();
    sent_ = SetWindowsHookExA(WH_CALLWNDPROC, &Sent, nullptr, GetCurrentThreadId());
    // In context: called as the event is raised, not later from the queue.
    raised_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
                              GetModuleHandleA(nullptr), &Raised, GetCurrentProcessId(),
                              GetCurrentThreadId(), WINEVENT_INCONTEXT);
    if (!sent_ || !raised_) ADD_FAILURE() << "hooks not set: " << GetLastError();
  }
  TChangeLog(const TChangeLog&) = delete;
  TChangeLog& operator=(const TChangeLog&) = delete;
  ~TChangeLog() {
    if (sent_) UnhookWindowsHookEx(sent_);
    if (raised_) UnhookWinEvent(raised_);
    names_.clear();
  }

  static std::vector<std::string> entries;

 private:
  static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const auto name = names_.find(message->hwnd);
    if (code == HC_ACTION && name != names_.end()) {
      if (message->message == WM_SETTEXT) {
        entries.push_back("text " + name->second + " " +
                          reinterpret_cast<const char*>(message->lParam));
      } else if (message->message == WM_SETFOCUS) {
        entries.push_back("focus " + name->second);
      } else if (message->message == WM_KILLFOCUS) {
        entries.push_back("leaves " + name->second);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static void CALLBACK Raised(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                              DWORD, DWORD) {
    const auto name = names_.find(window);
    if (object != OBJID_CLIENT || child != CHILDID_SELF || name == names_.end()) return;
    entries.push_back((event == EVENT_OBJECT_NAMECHANGE ? "name " : "description ") + name->second);
  }

  static std::map<HWND, std::string> names_;
  HHOOK sent_ = nullptr;
  HWINEVENTHOOK raised_ = nullptr;
};
std::vector<std::string> TChangeLog::entries;
std::map<HWND, std::string> TChangeLog::names_;

class FocusOrderTest : public MainWindowFixture {};

TEST_F(FocusOrderTest, GoingOnTheButtonChangesOnlyOnceTheFocusHasLeftIt) {
  struct TCase {
    const char* what;
    drillcases::Input input;
  };
  const TCase cases[] = {
      {"Enter", drillcases::Input::Enter},
      {"Space", drillcases::Input::Space},
      {"a click", drillcases::Input::ClickButton},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Do(drillcases::Input::Type, "42");
    Do(drillcases::Input::Enter);
    Pump();
    ASSERT_EQ(GetFocus(), button);
    ASSERT_EQ(WindowText(button), "Dalej");
    std::vector<std::string> heard;
    {
      TChangeLog log({{edit, "Edit1"}, {button, "Button1"}});
      Do(c.input);
      Pump();
      heard = TChangeLog::entries;
    }
    // The entry's new name is read with its focus, the verdict no more.
    EXPECT_EQ(heard, (std::vector<std::string>{"text Edit1 ", "leaves Button1", "focus Edit1",
                                               "description Button1", "text Button1 Sprawdzenie"}));
    EXPECT_EQ(GetFocus(), edit);
  }
}

}  // namespace
