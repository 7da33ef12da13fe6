// The main window on GTK through the real GLib main loop: keys and clicks go
// through the X server, the loop runs until idle, then the widgets are read.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "GtkTestSupport.h"
#include "MainWindowFixture.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Application.h"
#include "okno/core/Cp1250.h"
#include "okno/core/Graphics.h"
#include "okno/gtk/ControlPeer.h"
#include "okno/gtk/FormPeer.h"
#include "okno/gtk/GtkPlatform.h"
#include "okno/gtk/HeaderBar.h"
#include "okno/gtk/Identity.h"
#include "shared/ExpectStep.h"
#include "window/Unit1.h"

using okno::gtk::WidgetOf;

namespace {
class InitializeApplication : public ::testing::Environment {
 public:
  void SetUp() override { InitializeGtkApplication(); }
};
// Registered while the program's globals are set up, so GTK is ready before the first test;
// googletest owns and deletes the object.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeApplication);

// Valid only while Form1 exists; the reference ends with the form in TearDown.
okno::gtk::TFormPeer& FormPeer() {
  return *dynamic_cast<okno::gtk::TFormPeer*>(Form1->Peer());
}

class DrillCaseTest : public MainWindowFixture,
                      public ::testing::WithParamInterface<drillcases::Case> {};

// Each shared case is a test of its own with a new window, so a failing case leaves the others
// unaffected.
TEST_P(DrillCaseTest, WindowFollowsTheInput) {
  drillcases::RunSteps(*this, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Shared, DrillCaseTest, ::testing::ValuesIn(drillcases::Cases()),
                         drillcases::CaseName);

class MainWindowTest : public MainWindowFixture {};

// Puts each text into the same field in turn and presses Enter. The question stays 6 x 7
// throughout, so 42 is right, another number is answered with "Wynik: 42", and a refused text
// leaves the question open.
TEST_F(MainWindowTest, EntryTextsAreReadFromTheFieldAndJudgedAsNumbersOrRefused) {
  struct Entry {
    std::string utf8;
    drillcases::Outcome outcome;
  };
  std::vector<Entry> entries;
  for (const drillcases::EntryText& e : drillcases::EntryTexts()) {
    // The shared texts are in code page 1250 while GTK takes UTF-8, so they are converted here and
    // back again for the comparison.
    entries.push_back({okno::Cp1250ToUtf8(e.text), e.outcome});
  }
  // What code page 1250 cannot hold is no digit, whatever it looks like.
  entries.push_back({"４２", drillcases::Outcome::Refused});
  entries.push_back({"42✓", drillcases::Outcome::Refused});
  entries.push_back({"٤٢", drillcases::Outcome::Refused});
  for (const Entry& e : entries) {
    SCOPED_TRACE("entry [" + e.utf8 + "]");
    ASSERT_EQ(Phase, dpAnswering);
    // Set directly, so that no keyboard layout has to produce these characters; it also replaces
    // what a refused entry left behind.
    gtk_editable_set_text(GTK_EDITABLE(edit), e.utf8.c_str());
    Do(drillcases::Input::Enter);
    // Read after Enter has judged the entry, so the expected counts are those the program now
    // holds; what is tested here is the verdict, the field and the focus.
    const int answers = AnswerCount;
    switch (e.outcome) {
      case drillcases::Outcome::Right:
        Expect({drillcases::Input::None, nullptr, drillcases::Focus::Button, "Dobrze!",
                okno::Utf8ToCp1250(e.utf8).c_str(), answers, CorrectCount});
        break;
      case drillcases::Outcome::Wrong:
        Expect({drillcases::Input::None, nullptr, drillcases::Focus::Button, "Wynik: 42",
                okno::Utf8ToCp1250(e.utf8).c_str(), answers, CorrectCount});
        break;
      case drillcases::Outcome::Refused:
        Expect({drillcases::Input::None, nullptr, drillcases::Focus::Edit, nullptr, nullptr,
                answers, CorrectCount});
        break;
    }
    // A judged entry needs a second Enter to bring the next question. A refused one is still in
    // dpAnswering, as the check at the top of the loop demands.
    if (Phase == dpReviewing) {
      Pool.Clear();  // the same pair again: same second, nothing mastered
      Do(drillcases::Input::Enter);
    }
  }
}

// The desktop's text size (gtk-xft-dpi, in 1024ths of a dot per inch), set
// as the desktop's settings daemon sets it.
void SetTextDpi(int dpi) {
  // 96 dots per inch are stored as 98304.
  g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
}

// The form at a text size of dpi: what the design says at 96, scaled as
// Windows scales a form (rounded half away from zero).
class DesignGeometryTest : public MainWindowFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The text size must be set before the form is made, so that this test sees the form scaled at
  // its creation and not changed afterwards.
  void SetUp() override {
    SetTextDpi(GetParam());
    MainWindowFixture::SetUp();
  }
  void TearDown() override {
    // The window goes first, so it is not laid out again when the text size returns to 96 for the
    // tests that follow.
    MainWindowFixture::TearDown();
    SetTextDpi(96);
  }
  // Adding 48, half of 96, rounds to the nearest: 143 at 144 dpi gives 20640 / 96 = 215. The
  // division cuts toward zero, so this holds for values of 0 and above; a negative font height is
  // negated outside.
  int Scaled(int value) const { return (value * GetParam() + 48) / 96; }

  struct Place {
    TControl* control;
    int left, top, width, height;  // width < 0: sized to its caption
  };
  // Bounds are taken relative to the fixed container, so neither the header bar nor the scrolling
  // shifts them. A negative width or height means that the widget must agree with the size the
  // control itself reports.
  void ExpectPlaces(std::initializer_list<Place> places) {
    GtkWidget* fixed = GTK_WIDGET(FormPeer().Fixed());
    for (const Place& p : places) {
      SCOPED_TRACE(p.control->Name());
      const graphene_rect_t r = Bounds(WidgetOf(*p.control), fixed);
      EXPECT_EQ(r.origin.x, Scaled(p.left));
      EXPECT_EQ(r.origin.y, Scaled(p.top));
      EXPECT_EQ(r.size.width, p.width >= 0 ? Scaled(p.width) : p.control->Width());
      EXPECT_EQ(r.size.height, p.height >= 0 ? Scaled(p.height) : p.control->Height());
    }
  }
  // The text inside a control is whole: what it needs fits what it got.
  static void ExpectWhole(GtkWidget* widget, GtkWidget* text) {
    int width = 0, height = 0;
    // The fourth argument, the minimum, is null and the fifth takes the natural size. The minimum
    // would prove little, as a text that scrolls or is shortened can ask for almost nothing.
    gtk_widget_measure(text, GTK_ORIENTATION_HORIZONTAL, -1, nullptr, &width, nullptr, nullptr);
    gtk_widget_measure(text, GTK_ORIENTATION_VERTICAL, -1, nullptr, &height, nullptr, nullptr);
    const graphene_rect_t r = Bounds(text, widget);
    EXPECT_LE(width, gtk_widget_get_width(widget)) << WidgetText(widget);
    EXPECT_LE(height, gtk_widget_get_height(widget)) << WidgetText(widget);
    // A text small enough for its control can still be placed too high or too low, so both edges
    // are checked as well.
    EXPECT_GE(r.origin.y, 0) << WidgetText(widget);
    EXPECT_LE(r.origin.y + r.size.height, gtk_widget_get_height(widget)) << WidgetText(widget);
  }
};

// In logical pixels: at a scale factor of 2 the positions, sizes and fonts
// are all twice as many of the screen's pixels; a larger text size comes on top.
TEST_P(DesignGeometryTest, BelowTheHeaderBar) {
  GtkWidget* content = GTK_WIDGET(FormPeer().Scroller());
  EXPECT_EQ(gtk_widget_get_width(content), Scaled(222));
  EXPECT_EQ(gtk_widget_get_height(content), Scaled(143));
  // The 8 and 27 are added after the scaling and do not grow with the text size: at 144 dpi the
  // outer size is 333 + 8 = 341 by 215 + 27 = 242.
  EXPECT_EQ(Form1->Width(), Scaled(222) + 8) << "the outer size as the design's system counts it";
  EXPECT_EQ(Form1->Height(), Scaled(143) + 27);
  EXPECT_EQ(Form1->Font().Height, -Scaled(13));
  const graphene_rect_t header = Bounds(FormPeer().HeaderBar(), GTK_WIDGET(window));
  const graphene_rect_t below = Bounds(content, GTK_WIDGET(window));
  EXPECT_EQ(below.origin.y, header.origin.y + header.size.height) << "right below the header bar";

  ExpectPlaces({
      {Form1->Label1, 10, 16, -1, -1},
      {Form1->Label2, 40, 16, -1, -1},
      {Form1->Label3, 70, 16, -1, -1},
      {Form1->Label4, 100, 16, -1, -1},
      {Form1->Label6, 8, 88, -1, -1},
      {Form1->Edit1, 130, 12, 87, 26},
      {Form1->Button1, 130, 50, 87, 26},
  });
  // The labels are as wide as their captions, one line per caption line.
  EXPECT_GT(Form1->Label1->Width(), 0);
  // Label6 has three caption lines; up to three pixels less than three times the height of Label1
  // is accepted.
  EXPECT_GE(Form1->Label6->Height(), 3 * Form1->Label1->Height() - 3);
  ExpectWhole(edit, FindDescendant(edit, GTK_TYPE_TEXT));
  ExpectWhole(button, FindDescendant(button, GTK_TYPE_LABEL));
  GtkWidget* title = gtk_header_bar_get_title_widget(GTK_HEADER_BAR(FormPeer().HeaderBar()));
  ASSERT_TRUE(GTK_IS_LABEL(title));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(title)), "Rachulec v1.0");
  // A larger text size widens the title as well, and the header bar must still have room for all
  // of it.
  EXPECT_FALSE(pango_layout_is_ellipsized(gtk_label_get_layout(GTK_LABEL(title))))
      << "the title is cut";

  // Hidden while answering; their places once shown.
  Do(drillcases::Input::Type, "42");
  // Enter judges the answer and thereby shows the picture and the verdict, which can then be
  // measured.
  Do(drillcases::Input::Enter);
  ExpectPlaces({{Form1->Image1, 8, 50, 25, 25}, {Form1->Label5, 40, 50, -1, -1}});
  ExpectWhole(button, FindDescendant(button, GTK_TYPE_LABEL));
  // At the design's size everything fits, so a scroll bar would mean that the content came out
  // larger than its window.
  EXPECT_FALSE(gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(FormPeer().Scroller())));
  EXPECT_FALSE(gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(FormPeer().Scroller())));
}
// The sizes are 1, 1.5 and 2 times the design's; the middle one is where odd values need rounding.
INSTANTIATE_TEST_SUITE_P(TextScale, DesignGeometryTest, ::testing::Values(96, 144, 192));

// At 144 dpi 222 becomes 333, 143 becomes 214.5 and so 215, 130 becomes 195, 26 becomes 39, and
// the font's 13 becomes 19.5 and so 20. Back at 96 the content must measure exactly 222 by 143
// again, so no rounding may be left over from the first change.
TEST_F(MainWindowTest, ChangedTextSizeLaysTheRunningFormOutAgain) {
  SetTextDpi(144);
  PumpUntilIdle();
  GtkWidget* content = GTK_WIDGET(FormPeer().Scroller());
  EXPECT_EQ(gtk_widget_get_width(content), 333);
  EXPECT_EQ(gtk_widget_get_height(content), 215);
  const graphene_rect_t r = Bounds(button, GTK_WIDGET(FormPeer().Fixed()));
  EXPECT_EQ(r.origin.x, 195);
  EXPECT_EQ(r.size.height, 39);
  EXPECT_EQ(Form1->Font().Height, -20);
  SetTextDpi(96);
  PumpUntilIdle();
  EXPECT_EQ(gtk_widget_get_width(content), 222);
  EXPECT_EQ(gtk_widget_get_height(content), 143);
}

TEST_F(MainWindowTest, RepeatedTextSizeChangesReturnToTheDesignExactly) {
  // Each step scaled from the last rounded one would end a pixel off.
  GtkWidget* content = GTK_WIDGET(FormPeer().Scroller());
  for (int dpi : {144, 192, 96}) {
    SetTextDpi(dpi);
    PumpUntilIdle();
  }
  EXPECT_EQ(gtk_widget_get_width(content), 222);
  EXPECT_EQ(gtk_widget_get_height(content), 143);
  EXPECT_EQ(Form1->Font().Height, -13);
  const graphene_rect_t r = Bounds(button, GTK_WIDGET(FormPeer().Fixed()));
  EXPECT_EQ(r.origin.x, 130);
  EXPECT_EQ(r.size.height, 26);
}

// Checks that the header bar drops maximize from the desktop's layout, and appmenu in the third
// row, but keeps the order and the side of the other buttons. The colon between the two sides
// stays even when both are empty.
TEST_F(MainWindowTest, TitleBarHasTheDesktopsButtonsLessMaximiseAndTheWindowIsResizable) {
  EXPECT_STREQ(gtk_window_get_title(window), "Rachulec v1.0");
  EXPECT_TRUE(gtk_window_get_resizable(window));
  struct Layout {
    const char* desktop;
    const char* shown;
  };
  const Layout layouts[] = {
      {"menu:minimize,maximize,close", "menu:minimize,close"},
      {"close,maximize,minimize:icon", "close,minimize:icon"},
      {"appmenu:close", ":close"},
      {"maximize:", ":"},
  };
  GtkSettings* settings = gtk_settings_get_default();
  char* before = nullptr;
  // The settings object is shared by all tests in the process, so the old layout is kept and put
  // back. g_object_get returns a copy that has to be freed.
  g_object_get(settings, "gtk-decoration-layout", &before, nullptr);
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.desktop);
    g_object_set(settings, "gtk-decoration-layout", l.desktop, nullptr);  // changed while it runs
    // Read straight after the change without pumping, so the header bar must follow the setting at
    // once.
    EXPECT_STREQ(gtk_header_bar_get_decoration_layout(GTK_HEADER_BAR(FormPeer().HeaderBar())),
                 l.shown);
  }
  g_object_set(settings, "gtk-decoration-layout", before, nullptr);
  g_free(before);
  // A form without a system menu has no buttons at all.
  EXPECT_EQ(okno::gtk::DecorationLayout("menu:minimize,close", biMinimize), ":");
}

TEST_F(MainWindowTest, ShrunkWindowScrollsAndKeepsTheFocusedControlInView) {
  GtkWidget* content = GTK_WIDGET(FormPeer().Scroller());
  const graphene_rect_t below = Bounds(content, GTK_WIDGET(window));
  // The height given to the window includes what lies above the content, so the 60 is added to the
  // content's top edge.
  ResizeWindow(window, 110, static_cast<int>(below.origin.y) + 60);
  // 217 is the right edge of the edit field and the button, 130 + 87.
  ASSERT_LT(gtk_widget_get_width(content), 217) << "narrower than the controls";
  ASSERT_LT(gtk_widget_get_height(content), 100) << "lower than the controls";
  // The form's outer size follows, as the design's system counts it.
  EXPECT_EQ(Form1->Width(), gtk_widget_get_width(content) + 8);
  EXPECT_EQ(Form1->Height(), gtk_widget_get_height(content) + 27);
  GtkScrolledWindow* scroller = FormPeer().Scroller();
  EXPECT_TRUE(gtk_widget_get_mapped(gtk_scrolled_window_get_hscrollbar(scroller)));
  EXPECT_TRUE(gtk_widget_get_mapped(gtk_scrolled_window_get_vscrollbar(scroller)));

  // Measured against the viewport, a control's position changes with scrolling: a negative origin
  // means it is cut off at the left or top. Its place in the fixed container would stay the same
  // and prove nothing.
  GtkWidget* viewport = gtk_scrolled_window_get_child(scroller);
  const auto expectInView = [&](GtkWidget* widget) {
    const graphene_rect_t r = Bounds(widget, viewport);
    EXPECT_GE(r.origin.x, 0);
    EXPECT_GE(r.origin.y, 0);
    EXPECT_LE(r.origin.x + r.size.width, gtk_widget_get_width(viewport));
    EXPECT_LE(r.origin.y + r.size.height, gtk_widget_get_height(viewport));
  };
  Do(drillcases::Input::Tab);
  ASSERT_EQ(FocusedWidget(window), button);
  expectInView(button);
  // From the button Tab goes round to the edit field, so the view has to scroll back as well.
  Do(drillcases::Input::Tab);
  ASSERT_EQ(FocusedWidget(window), edit);
  expectInView(edit);
  // The drill goes on in the small window.
  Do(drillcases::Input::Type, "42");
  Do(drillcases::Input::Enter);
  EXPECT_EQ(Phase, dpReviewing);
  // Here the judging moved the focus, not Tab, and the view must follow that too.
  expectInView(button);
}

// The client area shows the form's colour (the active border's) where no
// control covers it, as on Windows and in the page: the desktop's palette,
// read from the theme, never the theme's plain window background.
TEST_F(MainWindowTest, ClientAreaIsPaintedInTheFormsColour) {
  const TColor expected = ColorToRGB(Form1->Color());
  ASSERT_NE(expected, ColorToRGB(clBtnFace)) << "the theme's background would pass too";
  GtkWidget* root = GTK_WIDGET(window);
  auto* peer = dynamic_cast<okno::gtk::TFormPeer*>(Form1->Peer());
  ASSERT_NE(peer, nullptr);
  // Right of the question's labels and below them, left of the button: away
  // from the area's edges, where the scrolled window may draw its own.
  const graphene_rect_t client = Bounds(GTK_WIDGET(peer->Fixed()), root);
  const int x = static_cast<int>(client.origin.x) + 60, y = static_cast<int>(client.origin.y) + 50;

  // The window as GTK paints it: its render nodes, drawn by a cairo renderer.
  const int width = gtk_widget_get_width(root), height = gtk_widget_get_height(root);
  GdkPaintable* paintable = gtk_widget_paintable_new(root);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, snapshot, width, height);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  ASSERT_NE(node, nullptr) << "the window paints nothing";
  GskRenderer* renderer = gsk_cairo_renderer_new();
  ASSERT_TRUE(gsk_renderer_realize(renderer, gtk_native_get_surface(GTK_NATIVE(window)), nullptr));
  const graphene_rect_t area =
      GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  GdkTexture* texture = gsk_renderer_render_texture(renderer, node, &area);
  std::vector<uint32_t> shown(static_cast<size_t>(width) * height);
  gdk_texture_download(texture, reinterpret_cast<guchar*>(shown.data()),
                       static_cast<size_t>(width) * 4);
  g_object_unref(texture);
  gsk_renderer_unrealize(renderer);
  g_object_unref(renderer);
  gsk_render_node_unref(node);
  g_object_unref(paintable);

  ASSERT_TRUE(x < width && y < height);
  const uint32_t argb = shown[static_cast<size_t>(y) * width + x];
  const TColor painted = (argb >> 16 & 0xFF) | (argb & 0xFF00) | (argb & 0xFF) << 16;
  EXPECT_EQ(painted, expected) << std::hex << "painted 0x" << painted << ", the form's 0x"
                               << expected;
}

// Pasted with Ctrl+V: only the first line reaches the field.
TEST_F(MainWindowTest, PasteKeepsTheFirstLine) {
  for (const char* pasted : {"42\n", "42\r\n7", "42\n\n"}) {
    SCOPED_TRACE(pasted);
    // Without emptying the field the second round would add its 42 to the first one.
    gtk_editable_set_text(GTK_EDITABLE(edit), "");
    gdk_clipboard_set_text(gtk_widget_get_clipboard(edit), pasted);
    PumpUntilIdle();
    PressKey("v", "ctrl");
    // Ctrl+V goes to the focused widget, so this also shows that the line break did not judge the
    // answer and move the focus to the button.
    EXPECT_EQ(WidgetText(edit), "42");
  }
  // Only this Enter judges, and the pasted 42 counts like a typed one.
  Do(drillcases::Input::Enter);
  EXPECT_EQ(WidgetText(verdict), "Dobrze!");
}

// A key that belongs to a composition goes to it: Ctrl+Shift+U, 3, 2 and Enter
// type U+0032 ("2"), and only the next Enter judges. With GTK's own input
// method, whichever the machine would choose.
TEST_F(MainWindowTest, EnterEndingACompositionGoesToIt) {
  g_object_set(FindDescendant(edit, GTK_TYPE_TEXT), "im-module", "gtk-im-context-simple", nullptr);
  Do(drillcases::Input::Type, "4");
  PressKey("u", "ctrl+shift");
  Do(drillcases::Input::Type, "32");
  Do(drillcases::Input::Enter);
  EXPECT_EQ(WidgetText(edit), "42");
  EXPECT_EQ(Phase, dpAnswering);
  Do(drillcases::Input::Enter);
  EXPECT_EQ(WidgetText(verdict), "Dobrze!");
}

// Every keyboard move of the focus shows where it went.
TEST_F(MainWindowTest, FocusMovedByAKeyIsDrawn) {
  struct Move {
    const char* what;
    std::function<void()> keys;
    GtkWidget* to;
  };
  // The order matters, since each move starts where the one before it left the focus: from the
  // edit field to the button, back, to the button by judging, and back with the next question.
  const Move moves[] = {
      {"Tab", [&] { Do(drillcases::Input::Tab); }, button},
      {"Shift+Tab", [&] { Do(drillcases::Input::ShiftTab); }, edit},
      {"Enter judging",
       [&] {
         Do(drillcases::Input::Type, "42");
         // Typing is keyboard use too and may turn the focus indicator on, so it is turned off
         // again and only Enter can bring it back.
         gtk_window_set_focus_visible(window, FALSE);
         Do(drillcases::Input::Enter);
       },
       button},
      {"Enter for the next question", [&] { Do(drillcases::Input::Enter); }, edit},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    gtk_window_set_focus_visible(window, FALSE);
    m.keys();
    ASSERT_EQ(FocusedWidget(window), m.to);
    EXPECT_TRUE(gtk_window_get_focus_visible(window));
  }
}

// The button never sees Space (the form's key policy takes it), yet held it is
// drawn pushed as a mouse press draws it: until it comes up (the click) or
// the focus leaves (no click).
TEST_F(MainWindowTest, SpaceHeldDrawsTheButtonPushed) {
  const auto pushed = [&] {
    return (gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_ACTIVE) != 0;
  };
  Do(drillcases::Input::Type, "42");
  Do(drillcases::Input::Enter);
  ASSERT_EQ(FocusedWidget(window), button);
  ASSERT_FALSE(pushed());
  HoldKey("space");
  EXPECT_TRUE(pushed());
  HoldKey("space");
  EXPECT_TRUE(pushed()) << "held: the keyboard repeats it";
  EXPECT_EQ(WidgetText(button), "Dalej") << "no click before Space comes up";
  ReleaseKey("space");
  EXPECT_FALSE(pushed());
  EXPECT_EQ(FocusedWidget(window), edit) << "the click asked the next question";

  Do(drillcases::Input::Tab);
  ASSERT_EQ(FocusedWidget(window), button);
  HoldKey("space");
  EXPECT_TRUE(pushed());
  Do(drillcases::Input::Tab);
  EXPECT_EQ(FocusedWidget(window), edit);
  EXPECT_FALSE(pushed()) << "released as the focus leaves";
  ReleaseKey("space");
  EXPECT_FALSE(pushed());
  EXPECT_FALSE(gtk_widget_get_visible(verdict)) << "no click: nothing was judged";
}

// Waits, inside whatever main loop runs, for the error box and closes it with OK.
struct ErrorBoxWatcher {
  std::string title;
  bool seen = false, modal = false, overTheForm = false;
  std::string text;
  TDrillPhase phaseMeanwhile = dpNone;
  // The window the box must lie over; it stays null where no main window exists.
  GtkWindow* owner = nullptr;

  // Runs as a timeout, so it is also called from the loop that the blocking box runs. It keeps
  // polling until a visible window with the title appears, records what it sees and then removes
  // itself.
  static gboolean Poll(gpointer self) {
    auto* w = static_cast<ErrorBoxWatcher*>(self);
    GtkWindow* box = FindWindowTitled(w->title);
    // The owner is passed over because its title may be the same as the box's.
    if (!box || box == w->owner) return G_SOURCE_CONTINUE;
    w->seen = true;
    w->modal = gtk_window_get_modal(box);
    w->overTheForm = gtk_window_get_transient_for(box) == w->owner;
    w->phaseMeanwhile = Phase;
    GtkWidget* label = FindDescendant(GTK_WIDGET(box), GTK_TYPE_LABEL);
    w->text = label ? WidgetText(label) : "";
    GtkWidget* ok = FindDescendant(GTK_WIDGET(box), GTK_TYPE_BUTTON);
    // Comes last, because closing the box lets the waiting handler go on, and the phase and the
    // box could then no longer be observed.
    if (ok) gtk_widget_activate(ok);
    return G_SOURCE_REMOVE;
  }
};

TEST_F(MainWindowTest, FailureInAHandlerIsShownInABlockingBoxAndTheDrillGoesOn) {
  Do(drillcases::Input::Type, "42");
  Do(drillcases::Input::Enter);
  // From here on drawing a question throws, so the Enter that asks for the next one fails inside
  // the form's handler.
  clock.throwOnDraw = true;
  ErrorBoxWatcher watcher;
  watcher.title = okno::Cp1250ToUtf8(Application->Title());
  watcher.owner = window;
  // Must be started before Enter: the call does not come back while the box is open, and only this
  // timer can close it.
  const guint source = g_timeout_add(20, &ErrorBoxWatcher::Poll, &watcher);
  Do(drillcases::Input::Enter);
  // A poll that found the box has already removed its source, and removing it twice would make
  // GLib complain. One that did not must go now, since it points to a watcher on this stack.
  if (!watcher.seen) g_source_remove(source);
  ASSERT_TRUE(watcher.seen) << "no error box titled " << watcher.title;
  EXPECT_EQ(watcher.text, "generator broken");
  EXPECT_TRUE(watcher.modal);
  EXPECT_TRUE(watcher.overTheForm);
  EXPECT_EQ(watcher.phaseMeanwhile, dpReviewing) << "the handler waits for the box";

  // The failed draw left the phase as it was, so the same Enter can be tried again once the clock
  // works.
  EXPECT_EQ(Phase, dpReviewing);
  EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(window)));
  clock.throwOnDraw = false;
  // The box had the keyboard, and on X11 there is no window manager to hand it back to the form.
  FocusWindow(window);
  ASSERT_EQ(FocusedWidget(window), button);
  Do(drillcases::Input::Enter);
  EXPECT_EQ(Phase, dpAnswering);
}

TEST_F(MainWindowTest, CloseButtonEndsTheMessageLoop) {
  // Queued before Run, which does not return until the form is closed; the idle callback fires
  // once its loop is turning.
  g_idle_add_once([](gpointer w) { gtk_window_close(GTK_WINDOW(w)); }, window);
  Application->Run();  // returns once the main form is closed
  EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(window)));
  // The terminated state belongs to the platform, which outlives this test, and is cleared for
  // later runs of the loop.
  okno::gtk::GtkPlatform().ResetTerminated();
}

// Closing only hides the window, so Show brings the same one back for the second key, and the
// widget pointers remain valid.
TEST_F(MainWindowTest, CtrlQAndCtrlWCloseTheWindowLikeItsCloseButton) {
  for (const char* key : {"q", "w"}) {
    SCOPED_TRACE(std::string("Ctrl+") + key);
    Form1->Show();
    FocusWindow(window);
    // PressKey pumps the loop itself, here nested inside the one of Run. The key is a string
    // literal, so its pointer is still good when the callback runs.
    g_idle_add_once([](gpointer k) { PressKey(static_cast<const char*>(k), "ctrl"); },
                    const_cast<char*>(key));
    Application->Run();  // returns once the main form is closed
    EXPECT_FALSE(gtk_widget_get_visible(GTK_WIDGET(window)));
    okno::gtk::GtkPlatform().ResetTerminated();
  }
}

TEST(ErrorBoxTest, StartUpFailureIsShownBeforeTheProgramGoesOn) {
  class TMissingForm : public TForm {
   public:
    using TForm::TForm;
    std::string ClassName() const override { return "TMissingForm"; }
  };
  ErrorBoxWatcher watcher;
  watcher.title = okno::Cp1250ToUtf8(Application->Title());
  const guint source = g_timeout_add(20, &ErrorBoxWatcher::Poll, &watcher);
  TMissingForm* form = nullptr;
  try {
    Application->CreateForm(form);
    FAIL() << "a form without a description was made";
  } catch (const Exception& e) {
    Application->ShowException(e);
  }
  EXPECT_EQ(form, nullptr);
  if (!watcher.seen) g_source_remove(source);
  ASSERT_TRUE(watcher.seen) << "ShowException returned before the box was closed";
  EXPECT_EQ(watcher.text, "Nie znaleziono zasobu TMISSINGFORM");
  EXPECT_TRUE(watcher.modal);
}

// The box bears the name the program gave itself, as its window and desktop
// entry do, not the executable's lower-case file name. (Last: the name stays.)
TEST(ErrorBoxTest, TitledWithTheProgramsOwnName) {
  const std::string name = "Rachulec \xc5\x9bwiczy";  // a Polish letter crosses the code page
  okno::gtk::SetIdentity("", name);
  // Whatever box comes up is read and closed, so that a wrong title fails.
  struct Closer {
    std::string title;
    static gboolean Poll(gpointer self) {
      GListModel* windows = gtk_window_get_toplevels();
      for (guint i = 0; i < g_list_model_get_n_items(windows); ++i) {
        auto* w = GTK_WINDOW(g_list_model_get_item(windows, i));
        g_object_unref(w);
        if (!gtk_widget_get_visible(GTK_WIDGET(w))) continue;
        static_cast<Closer*>(self)->title = gtk_window_get_title(w) ? gtk_window_get_title(w) : "";
        gtk_window_destroy(w);
        return G_SOURCE_REMOVE;
      }
      return G_SOURCE_CONTINUE;
    }
  } closer;
  closer.title = "(none)";
  const guint source = g_timeout_add(20, &Closer::Poll, &closer);
  Application->ShowException(Exception("zepsute"));
  if (closer.title == "(none)") g_source_remove(source);
  EXPECT_EQ(closer.title, name);
}
}  // namespace
