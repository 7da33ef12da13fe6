/*
 * Builds a fresh main window for each test, turns the shared cases' inputs into real keys and
 * clicks, and answers their expectations from the GTK widgets. InitializeGtkApplication has to run
 * before the first SetUp, because it registers the form description the window is made from. SetUp
 * resets the global drill state and caches the widgets that Do and Expect use; TearDown destroys
 * the window and puts the system clock back.
 */
#include "MainWindowFixture.h"

#include "GtkTestSupport.h"
#include "app/FontStandIns.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "drill/ScoreLine.h"
#include "okno/core/Application.h"
#include "okno/gtk/ControlPeer.h"
#include "okno/gtk/GtkPlatform.h"
#include "shared/ExpectStep.h"
#include "window/FeedbackPictures.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

using drillcases::Focus;
using drillcases::Input;
using okno::gtk::WidgetOf;

void InitializeGtkApplication() {
  // The platform and form resource are registered once; a repeated call only initialises and
  // applies the settings again.
  if (!Application->HasPlatform()) {
    DeclareFontStandIns();
    auto platform = std::make_unique<okno::gtk::TGtkPlatform>();
    platform->AddFormResource("TFORM1", kEmbeddedForm1Description);
    Application->SetPlatform(std::move(platform));
  }
  Application->Initialize();
  // The cursor's blink and the theme's animations keep the frame clock ticking,
  // so the main loop would never be idle for long.
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, "gtk-enable-animations",
               FALSE, nullptr);
}

void DestroyMainWindow() {
  delete Form1;
  Form1 = nullptr;
  delete OkPicture;
  delete ErrorPicture;
  // Cleared pointers make a second call harmless, as deleting null does nothing.
  OkPicture = ErrorPicture = nullptr;
  PumpUntilIdle();
}

void MainWindowFixture::SetUp() {
  // Pool, Phase and the counts are globals that outlive a test, so they are reset before the form
  // exists.
  Pool = TQuestionPool();
  Phase = dpNone;
  AnswerCount = CorrectCount = 0;
  // The question drawn at the clock's current time is 6 and 7, which is why the tests type 42 as
  // the right answer. It is set before the form is made, since the first question is already up
  // when a test body starts.
  clock.pairs[clock.now] = {6, 7};
  clock.Install();
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  Form1->Show();
  // These pointers are borrowed from the form's controls and must not be used after
  // DestroyMainWindow.
  window = GTK_WINDOW(WidgetOf(*Form1));
  edit = WidgetOf(*Form1->Edit1);
  button = WidgetOf(*Form1->Button1);
  verdict = WidgetOf(*Form1->Label5);
  score = WidgetOf(*Form1->Label6);
  image = WidgetOf(*Form1->Image1);
  FocusWindow(window);
}

void MainWindowFixture::TearDown() {
  DestroyMainWindow();
  PoolClock = SystemPoolClock();
}

void MainWindowFixture::Do(Input input, const char* text) {
  switch (input) {
    case Input::None:
      break;
    case Input::Type:
      // Only this input reads text, which must not be null here because a std::string is built
      // from it.
      TypeText(text);
      break;
    case Input::Enter:
      PressKey("Return");
      break;
    case Input::KeypadEnter:
      PressKey("KP_Enter");
      break;
    case Input::ShiftEnter:
      PressKey("Return", "shift");
      break;
    case Input::RepeatedEnter:
      // A key pressed again before its release is how the keyboard repeats it.
      RepeatKey("Return", 3);
      break;
    case Input::Space:
      PressKey("space");
      break;
    case Input::Tab:
      PressKey("Tab");
      break;
    case Input::ShiftTab:
      PressKey("Tab", "shift");
      break;
    case Input::CtrlTab:
      PressKey("Tab", "ctrl");
      break;
    case Input::ClickButton:
      ClickWidget(button);
      break;
  }
}

namespace {
// What GTK shows of a control.
struct TGtkProbe {
  GtkWindow* window;
  std::string Text(const TControl& control) {
    // The form needs its own case: WidgetText would return the first label found inside the
    // window, not the title.
    if (&control == Form1) return gtk_window_get_title(window);
    return WidgetText(WidgetOf(control));
  }
  // Reads the widget's own flag, so a hidden parent does not count; Enabled likewise ignores an
  // insensitive parent.
  bool Visible(const TControl& control) { return gtk_widget_get_visible(WidgetOf(control)); }
  bool Enabled(const TControl& control) { return gtk_widget_get_sensitive(WidgetOf(control)); }
  bool Focused(const TControl& control) { return FocusedWidget(window) == WidgetOf(control); }
};
}  // namespace

void MainWindowFixture::Expect(const drillcases::Step& step) {
  TGtkProbe probe{window};
  drillcases::ExpectStep(probe, step);
}
