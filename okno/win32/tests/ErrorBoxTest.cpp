// An exception from a handler is shown in the error box, and the program goes on.
#include "WindowTestSupport.h"

namespace {

// Presses keys on a form whose handler throws, and checks what the error box shows, which window
// owns it and what state the form is left in. The first test drives three routes to one shared
// handler; the second calls ShowErrorBox directly, with the form loaded but not shown. In both, a
// TErrorBoxWatcher is set up before the box can appear and asked for its findings afterwards.
const char* const kForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 320 Height = 200
  ActiveControl = Edit1
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 21 OnKeyDown = Edit1KeyDown }
  TButton Button1 { Left = 100 Top = 30 Width = 75 Height = 25 OnClick = Button1Click }
}
)";

using TErrorBoxTest = TWindowTest;

TEST_F(TErrorBoxTest, ExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
  struct TCase {
    const char* name;  // and through which boundary the exception comes
    const char* focus;
    WORD key;
  };
  const TCase cases[] = {
      {"Enter on the button (message loop)", "Button1", VK_RETURN},
      {"Space on the button (form's window procedure)", "Button1", VK_SPACE},
      {"Enter in the edit (edit's subclass procedure)", "Edit1", VK_RETURN},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    // Throws on the first call only: the first key takes calls to 1 and brings up the box, the
    // second takes it to 2 and returns normally.
    auto handler = [&] {
      if (++calls == 1) throw EConvertError("'x' is not a valid integer value");
    };
    TTestForm& form = NewForm();
    form.keyHandlers["Edit1KeyDown"] = [&](TObject*, uint16_t& key, TShiftState) {
      if (key == VK_RETURN) handler();
    };
    form.notifyHandlers["Button1Click"] = [&](TObject*) { handler(); };
    Load(kForm);
    ShowForm();
    // The form text makes Edit1 active, so the Button1 cases need the focus moved before the key.
    form.SetActiveControl(&form.Get<TWinControl>(c.focus));
    const HWND window = WindowHandle(form);

    TErrorBoxWatcher watcher;
    PressKey(c.key);
    const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
    // Ends the test on any other count, since boxes[0] is read below.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, Application->Title());
    EXPECT_EQ(boxes[0].text, "'x' is not a valid integer value");
    EXPECT_EQ(boxes[0].owner, window);
    EXPECT_FALSE(boxes[0].ownerEnabled) << "the form waits while the box is up";

    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), WindowHandle(form.Get<TControl>(c.focus))) << "focus is back";
    PressKey(c.key);
    EXPECT_EQ(calls, 2) << "the next key is handled as usual";
  }
}

TEST_F(TErrorBoxTest, WithoutAnActiveFormTheBoxDisablesEveryWindow) {
  TTestForm& form = Load(kForm);  // not shown
  TErrorBoxWatcher watcher;
  Application->Platform().ShowErrorBox("Rachulec", "Resource TFORM1 not found");
  const std::vector<TErrorBoxWatcher::TBox> boxes = watcher.Finish();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Rachulec");
  EXPECT_EQ(boxes[0].text, "Resource TFORM1 not found");
  EXPECT_EQ(boxes[0].owner, nullptr);
  EXPECT_TRUE(IsWindowEnabled(WindowHandle(form))) << "enabled again afterwards";
}

}  // namespace
