// An exception from a handler is shown in the error box, and the program goes on.
#include <functional>

#include "okno/core/Text.h"
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

const char* const kForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 320 Height = 200
  ActiveControl = Edit1
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 21 OnKeyDown = Edit1KeyDown }
  TButton Button1 { Left = 100 Top = 30 Width = 75 Height = 25 OnClick = Button1Click }
}
)";

using TErrorBoxTest = TWindowTest;

// Each way in has its own catch boundary; a message sent straight to the
// window (not through the loop) shows whether the window procedure has one.
TEST_F(TErrorBoxTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
  struct TCase {
    const char* name;
    const char* focus;
    std::function<void(HWND focused)> act;
  };
  const TCase cases[] = {
      {"Enter on the button, through the message loop", "Button1",
       [](HWND) { PostKey(VK_RETURN); }},
      {"Space on the button, through the message loop", "Button1", [](HWND) { PostKey(VK_SPACE); }},
      {"BM_CLICK sent to the button: the form's window procedure", "Button1",
       [](HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }},
      {"WM_KEYDOWN sent to the edit: the edit's subclass procedure", "Edit1",
       [](HWND edit) { SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 1); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    auto handler = [&] {
      if (++calls == 1) throw EConvertError(PL("'x' nie jest poprawną liczbą całkowitą"));
    };
    TTestForm& form = NewForm();
    form.keyHandlers["Edit1KeyDown"] = [&](TObject*, uint16_t& key, TShiftState) {
      if (key == VK_RETURN) handler();
    };
    form.notifyHandlers["Button1Click"] = [&](TObject*) { handler(); };
    Load(kForm);
    ShowForm();
    form.SetActiveControl(&form.Get<TWinControl>(c.focus));
    const HWND window = WindowHandle(form);
    const HWND focused = WindowHandle(form.Get<TControl>(c.focus));

    TErrorBoxWatcher watcher;
    c.act(focused);
    Pump();
    const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Application->Title());
    EXPECT_EQ(boxes[0].text, PL("'x' nie jest poprawną liczbą całkowitą"));
    EXPECT_TRUE(boxes[0].errorIcon);
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_FALSE(boxes[0].ownerEnabled) << "the form waits while the box is up";

    EXPECT_TRUE(IsWindowEnabled(window));
    // Windows gives the activation back to the owner. Wine without a window
    // manager sometimes loses it to the desktop right after (its X focus
    // reverts from the destroyed box); then no window of ours may have it.
    const HWND foreground = GetForegroundWindow();
    if (!GetActiveWindow() && (!foreground || foreground == GetDesktopWindow())) {
      SetForegroundWindow(window);
      Pump();
    }
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), focused) << "focus is back";
    c.act(focused);
    Pump();
    EXPECT_EQ(calls, 2) << "the next one is handled as usual";
  }
}

TEST_F(TErrorBoxTest, WithoutAnActiveFormTheBoxDisablesEveryWindow) {
  TTestForm& form = Load("TTestForm Form1 { Width = 200 Height = 100 }");  // not shown
  TErrorBoxWatcher watcher(WindowHandle(form));
  int closed = 0;
  Application->Platform().ShowErrorBox("Rachulec", "Nie znaleziono zasobu TFORM1",
                                       [&closed] { ++closed; });
  EXPECT_EQ(closed, 1) << "told once the box is closed";
  const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Rachulec");
  EXPECT_EQ(boxes[0].text, "Nie znaleziono zasobu TFORM1");
  EXPECT_TRUE(boxes[0].errorIcon);
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_FALSE(boxes[0].watchedEnabled);
  EXPECT_TRUE(IsWindowEnabled(WindowHandle(form))) << "enabled again afterwards";
}

}  // namespace
