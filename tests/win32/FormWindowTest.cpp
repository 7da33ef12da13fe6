// The windows a realised form consists of, and how they follow the components.
#include <functional>

#include "okno/core/Text.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

// Builds forms from text descriptions and asks the Win32 API what windows came of them: class,
// text, rectangle, styles, visibility, focus, fonts and pixels. Data goes both ways: a change made
// through a component is read from its window, and one made on the window is read from the
// component. The fixture keeps the current form in form_, and tests that run several forms call
// NewForm before each Load so that no case inherits the last one's state. Descriptions give Left,
// Top, Width and Height, while the expected RECTs give edges. Visibility can be checked only once
// the form itself is shown.
const char* const kLayout = R"(
TTestForm Form1 {
  Left = 120
  Top = 90
  Width = 360
  Height = 260
  Caption = "Tabliczka mno\xBFenia"
  TLabel Label1 { Left = 10 Top = 12 Width = 50 Height = 13 AutoSize = false Caption = "Ile to 7 x 8?" }
  TEdit Edit1 { Left = 10 Top = 40 Width = 120 Height = 21 Text = "56" }
  TButton Button1 { Left = 140 Top = 38 Width = 75 Height = 25 Caption = "Sprawd\x9F" }
  TImage Image1 { Left = 10 Top = 80 Width = 64 Height = 48 }
  TButton Hidden { Left = 230 Top = 38 Width = 75 Height = 25 Caption = "Ukryty" Visible = false }
  TEdit Disabled { Left = 10 Top = 160 Width = 80 Height = 21 Enabled = false }
}
)";

// RECT has no operator==, so rectangles are compared as text, which also makes a failure readable:
// RECT{120, 90, 480, 350} becomes "120,90 - 480,350".
std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Reads the style anew at each call. The scroll bar tests rely on that, since WS_VSCROLL and
// WS_HSCROLL come and go during a window's life.
LONG Style(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

using TFormWindowTest = TWindowTest;

TEST_F(TFormWindowTest, WindowsMatchTheDescription) {
  TTestForm& form = Load(kLayout);
  const HWND window = WindowHandle(form);
  ASSERT_TRUE(window);
  EXPECT_EQ(ClassOf(window), "OknoForm");
  // The layout is a raw literal, so the form reader gets \xBF as four characters and has to stop
  // after two hex digits: the e that follows is a hex digit too.
  EXPECT_EQ(WindowText(window), PL("Tabliczka mnożenia"));
  // Edges from position and size: 120 + 360 = 480 and 90 + 260 = 350.
  EXPECT_EQ(Describe(RectInParent(window)), Describe(RECT{120, 90, 480, 350}));
  EXPECT_FALSE(IsWindowVisible(window)) << "a form shows only when told to";

  struct TCase {
    const char* name;
    const char* className;
    const char* text;
    // Left, top, right and bottom within the parent's client area.
    RECT rect;
    // Kept apart from enabled because the two are independent: Hidden is enabled though not
    // visible, Disabled is visible though not enabled.
    bool visible;
    bool enabled;
  };
  // Each rect is the description's position plus its size. Edit1 at 10, 40 sized 120 x 21 ends at
  // 130, 61.
  const TCase cases[] = {
      {"Label1", "Static", "Ile to 7 x 8?", {10, 12, 60, 25}, true, true},
      {"Edit1", "Edit", "56", {10, 40, 130, 61}, true, true},
      {"Button1", "Button", PL("Sprawdź"), {140, 38, 215, 63}, true, true},
      {"Image1", "OknoImage", "", {10, 80, 74, 128}, true, true},
      {"Hidden", "Button", "Ukryty", {230, 38, 305, 63}, false, true},
      {"Disabled", "Edit", "", {10, 160, 90, 181}, true, false},
  };
  // IsWindowVisible is true only if the parents are visible too, so before this call the visible
  // column would fail for every control but Hidden.
  form.Show();
  Pump();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND child = WindowHandle(form.Get<TControl>(c.name));
    // Stops here on a missing window, since the queries below would say nothing useful about a
    // null handle.
    ASSERT_TRUE(child);
    EXPECT_EQ(GetParent(child), window);
    EXPECT_EQ(ClassOf(child), c.className);
    EXPECT_EQ(WindowText(child), c.text);
    EXPECT_EQ(Describe(RectInParent(child)), Describe(c.rect));
    EXPECT_EQ(IsWindowVisible(child) != FALSE, c.visible);
    EXPECT_EQ(IsWindowEnabled(child) != FALSE, c.enabled);
  }
  // The client area starts where ClientToScreen says, inside the frame.
  POINT origin{0, 0};
  // Checks the label by a second route, in screen coordinates: the client origin plus the label's
  // 10, 12 must be where GetWindowRect finds it.
  ClientToScreen(window, &origin);
  RECT label;
  GetWindowRect(WindowHandle(form.Get<TControl>("Label1")), &label);
  EXPECT_EQ(label.left, origin.x + 10);
  EXPECT_EQ(label.top, origin.y + 12);
}

TEST_F(TFormWindowTest, WindowsAreCreatedInTheControlsOrder) {
  TTestForm& form = Load(kLayout);
  std::vector<HWND> expected;
  for (TControl* control : form.Controls()) expected.push_back(WindowHandle(*control));
  std::vector<HWND> actual;
  // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the first of Controls()
  // has to be at the top of the Z order and the last at the bottom.
  for (HWND child = GetWindow(WindowHandle(form), GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    actual.push_back(child);
  }
  EXPECT_EQ(actual, expected);
}

TEST_F(TFormWindowTest, FrameFollowsBorderStyleAndIcons) {
  struct TCase {
    const char* properties;
    bool sysMenu, minimize, maximize, thickFrame;
  };
  // The empty case shows the defaults. Without biSystemMenu the minimise and maximise boxes go as
  // well, even when they are listed, and bsDialog drops both although the icons are left at their
  // default.
  const TCase cases[] = {
      {"", true, true, true, true},
      {"BorderIcons = [biSystemMenu, biMinimize]", true, true, false, true},
      {"BorderIcons = [biSystemMenu]", true, false, false, true},
      {"BorderIcons = [biMinimize, biMaximize]", false, false, false, true},
      {"BorderStyle = bsSingle", true, true, true, false},
      {"BorderStyle = bsDialog", true, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.properties);
    // Each case needs a frame of its own, so the form of the case before is replaced.
    NewForm();
    Load(std::string("TTestForm Form1 { Width = 200 Height = 100 ") + c.properties + " }");
    const LONG style = Style(WindowHandle(*form_));
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Testing for non-zero would accept a
    // window with only a border, hence the comparison with the whole mask.
    EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, true);
    EXPECT_EQ((style & WS_SYSMENU) != 0, c.sysMenu);
    EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.minimize);
    EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, c.maximize);
    EXPECT_EQ((style & WS_THICKFRAME) != 0, c.thickFrame);
    EXPECT_FALSE(style & WS_CHILD);
  }
}

TEST_F(TFormWindowTest, ControlWindowsHaveTheirStyles) {
  TTestForm& form = Load(kLayout);
  const LONG label = Style(WindowHandle(form.Get<TControl>("Label1")));
  // The static types are numbers in the low bits, not separate flags, so the type is masked out
  // and compared as a whole.
  EXPECT_EQ(label & SS_TYPEMASK, SS_LEFTNOWORDWRAP) << "long lines must not wrap";
  EXPECT_TRUE(label & SS_NOPREFIX) << "an & is shown as it is";
  const HWND edit = WindowHandle(form.Get<TControl>("Edit1"));
  EXPECT_TRUE(Style(edit) & ES_AUTOHSCROLL);
  EXPECT_FALSE(Style(edit) & ES_MULTILINE);
  EXPECT_TRUE(Style(edit) & WS_TABSTOP);
  // Either kind of edge will do, the flat border or the sunken one, which is an extended style.
  EXPECT_TRUE((Style(edit) & WS_BORDER) || (GetWindowLongA(edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
  const LONG button = Style(WindowHandle(form.Get<TControl>("Button1")));
  // BS_PUSHBUTTON is 0, so no bit can be tested for it; only the masked type tells a push button
  // from the others.
  EXPECT_EQ(button & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_TRUE(button & WS_TABSTOP);
}

TEST_F(TFormWindowTest, ChangesReachTheWindows) {
  struct TCase {
    const char* name;
    // Acts on the component only; the check then looks at the window. The checks that use the
    // handle lambda capture it by reference, which a plain function pointer could not hold.
    std::function<void(TTestForm&)> change;
    std::function<void(TTestForm&)> check;
  };
  // Looks the control up by name at each use, so a check asks for the window the control has after
  // the change.
  auto handle = [](TTestForm& form, const char* name) {
    return WindowHandle(form.Get<TControl>(name));
  };
  const TCase cases[] = {
      {"form caption", [](TTestForm& f) { f.SetCaption("Wynik: 5"); },
       [](TTestForm& f) {
         // The component has to report the new caption as well as the window.
         EXPECT_EQ(WindowText(WindowHandle(f)), "Wynik: 5");
         EXPECT_EQ(f.Caption(), "Wynik: 5");
       }},
      {"button caption", [](TTestForm& f) { f.Get<TControl>("Button1").SetCaption("Dalej"); },
       [&](TTestForm& f) { EXPECT_EQ(WindowText(handle(f, "Button1")), "Dalej"); }},
      {"edit text", [](TTestForm& f) { f.Get<TControl>("Edit1").SetText(""); },
       [&](TTestForm& f) { EXPECT_EQ(WindowText(handle(f, "Edit1")), ""); }},
      {"label caption", [](TTestForm& f) { f.Get<TControl>("Label1").SetCaption("Dobrze!"); },
       [&](TTestForm& f) { EXPECT_EQ(WindowText(handle(f, "Label1")), "Dobrze!"); }},
      {"edit bounds", [](TTestForm& f) { f.Get<TControl>("Edit1").SetBounds(20, 50, 100, 24); },
       [&](TTestForm& f) {
         // SetBounds takes a position and a size: 20 + 100 = 120 and 50 + 24 = 74.
         EXPECT_EQ(Describe(RectInParent(handle(f, "Edit1"))), Describe(RECT{20, 50, 120, 74}));
       }},
      {"form bounds", [](TTestForm& f) { f.SetBounds(50, 60, 300, 200); },
       [](TTestForm& f) {
         EXPECT_EQ(Describe(RectInParent(WindowHandle(f))), Describe(RECT{50, 60, 350, 260}));
       }},
      {"hide a button", [](TTestForm& f) { f.Get<TControl>("Button1").Hide(); },
       [&](TTestForm& f) { EXPECT_FALSE(IsWindowVisible(handle(f, "Button1"))); }},
      {"show a hidden one", [](TTestForm& f) { f.Get<TControl>("Hidden").Show(); },
       [&](TTestForm& f) { EXPECT_TRUE(IsWindowVisible(handle(f, "Hidden"))); }},
      {"disable an edit", [](TTestForm& f) { f.Get<TControl>("Edit1").SetEnabled(false); },
       [&](TTestForm& f) { EXPECT_FALSE(IsWindowEnabled(handle(f, "Edit1"))); }},
      {"enable a disabled one", [](TTestForm& f) { f.Get<TControl>("Disabled").SetEnabled(true); },
       [&](TTestForm& f) { EXPECT_TRUE(IsWindowEnabled(handle(f, "Disabled"))); }},
      {"hide the form", [](TTestForm& f) { f.Hide(); },
       [](TTestForm& f) { EXPECT_FALSE(IsWindowVisible(WindowHandle(f))); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewForm();
    Load(kLayout);
    // The form must be on screen before the change. In a hidden form "hide a button" would pass
    // without doing anything, and "show a hidden one" could not pass.
    ShowForm();
    c.change(*form_);
    Pump();
    c.check(*form_);
  }
}

TEST_F(TFormWindowTest, EditKeepsTheSystemColoursUnlessGivenItsOwn) {
  // The form has a colour of its own, so Plain shows that an edit does not inherit it, and
  // Coloured that its own colour is used.
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Width = 300 Height = 200 Color = 14745599
  TEdit Plain { Left = 8 Top = 8 Width = 80 Height = 21 }
  TEdit Coloured { Left = 8 Top = 40 Width = 80 Height = 21 Color = 12648447 }
}
)");
  struct TCase {
    const char* name;
    COLORREF brush;
  };
  const TCase cases[] = {
      {"Plain", GetSysColor(COLOR_WINDOW)},
      {"Coloured", 12648447},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A memory DC gives the handler something to set its colours on; nothing is drawn to it.
    const HDC dc = CreateCompatibleDC(nullptr);
    // Asks the form as an EDIT asks its parent before painting. The answer is the background
    // brush, which is not deleted here because it was not created here.
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageA(WindowHandle(form), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(WindowHandle(form.Get<TControl>(c.name)))));
    LOGBRUSH log{};
    // A brush handle cannot be compared with a colour, so its LOGBRUSH is read for the colour it
    // was made with.
    GetObjectA(brush, sizeof log, &log);
    EXPECT_EQ(log.lbColor, c.brush);
    DeleteDC(dc);
  }
}

TEST_F(TFormWindowTest, UserResizingUpdatesTheFormBounds) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  // Goes straight to the window, past the component, as dragging the frame does. SWP_NOZORDER
  // makes the null insert-after handle ignored.
  SetWindowPos(WindowHandle(form), nullptr, 30, 40, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  EXPECT_EQ(form.Left(), 30);
  EXPECT_EQ(form.Top(), 40);
  EXPECT_EQ(form.Width(), 400);
  EXPECT_EQ(form.Height(), 300);
}

TEST_F(TFormWindowTest, TextIsReadBackFromTheWindow) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  auto& edit = form.Get<TEdit>("Edit1");
  // Starts both texts off empty, so that after typing the window's "42" and the stored "" can be
  // told apart.
  edit.SetText("");
  form.SetActiveControl(&edit);
  PostKey('4');
  PostKey('2');
  EXPECT_EQ(edit.Text(), "42") << "what the user typed";
  EXPECT_EQ(edit.StoredText(), "") << "what the program set";
}

TEST_F(TFormWindowTest, ScalesToTheScreenDpi) {
  // The expected numbers below hold for 96 DPI only: a form designed at 192 is then scaled by 96 /
  // 192, a half.
  if (okno::win32::ScreenDpi() != 96) GTEST_SKIP() << "the screen is not at 96 DPI";
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 640 Height = 480
  PixelsPerInch = 192
  Font.Name = "Tahoma" Font.Height = -26
  TButton Button1 { Left = 20 Top = 40 Width = 150 Height = 50 }
}
)");
  // Once scaled, the form reports the screen's density, not the one it was designed at.
  EXPECT_EQ(form.PixelsPerInch(), 96);
  // The client area 632 x 453 is halved; the frame stays.
  EXPECT_EQ(Describe(RectInParent(WindowHandle(form))), Describe(RECT{100, 100, 424, 354}));
  const HWND button = WindowHandle(form.Get<TControl>("Button1"));
  // Position and size are both halved: 20, 40 sized 150 x 50 becomes 10, 20 sized 75 x 25.
  EXPECT_EQ(Describe(RectInParent(button)), Describe(RECT{10, 20, 85, 45}));
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(button, WM_GETFONT, 0, 0)), sizeof font, &font);
  // Half of -26. The sign has to survive, because a negative height means character height and a
  // positive one cell height.
  EXPECT_EQ(font.lfHeight, -13);
}

TEST_F(TFormWindowTest, FontsFollowTheControls) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Width = 300 Height = 200
  Font.Name = "Comic Sans MS" Font.Height = -13 Font.Charset = EASTEUROPE_CHARSET
  TLabel Label1 { Left = 8 Top = 8 Caption = "Ile to 6 x 7?" }
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 21 Font.Style = [fsBold] }
  TButton Button1 { Left = 100 Top = 30 Width = 75 Height = 25 Font.Style = [fsItalic, fsUnderline] }
}
)");
  struct TCase {
    const char* name;
    LONG weight;
    bool italic, underline;
  };
  // Edit1 and Button1 describe only a style. The name, height and charset checked for them below
  // must therefore come from the form's font.
  const TCase cases[] = {
      {"Label1", FW_NORMAL, false, false},
      {"Edit1", FW_BOLD, false, false},
      {"Button1", FW_NORMAL, true, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto font = reinterpret_cast<HFONT>(
        SendMessageA(WindowHandle(form.Get<TControl>(c.name)), WM_GETFONT, 0, 0));
    // WM_GETFONT answers null for a control that draws with the system font, so null means no font
    // was ever given to it.
    ASSERT_TRUE(font);
    LOGFONTA log{};
    ASSERT_EQ(GetObjectA(font, sizeof log, &log), static_cast<int>(sizeof log));
    // GetObject returns the face that was asked for, not the one GDI picked, so this holds even
    // where the font is not installed.
    EXPECT_STREQ(log.lfFaceName, "Comic Sans MS");
    EXPECT_EQ(log.lfHeight, -13);
    // 238 is the value of EASTEUROPE_CHARSET.
    EXPECT_EQ(log.lfCharSet, 238);
    EXPECT_EQ(log.lfWeight, c.weight);
    EXPECT_EQ(log.lfItalic != 0, c.italic);
    EXPECT_EQ(log.lfUnderline != 0, c.underline);
  }
  // A new font replaces the window's.
  auto& label = form.Get<TControl>("Label1");
  // Works on a copy: the label and its window change only when SetFont hands the copy back.
  TFont bigger = label.Font();
  bigger.Height = -20;
  label.SetFont(bigger);
  LOGFONTA log{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(WindowHandle(label), WM_GETFONT, 0, 0)),
             sizeof log, &log);
  EXPECT_EQ(log.lfHeight, -20);
}

TEST_F(TFormWindowTest, ScrollsWhenTheControlsDoNotFit) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 200 Height = 150
  TButton Near { Left = 10 Top = 10 Width = 75 Height = 25 }
  TButton Far { Left = 300 Top = 250 Width = 75 Height = 25 }
}
)");
  ShowForm();
  const HWND window = WindowHandle(form);
  const HWND nearWindow = WindowHandle(form.Get<TControl>("Near"));
  const HWND farWindow = WindowHandle(form.Get<TControl>("Far"));
  // Far ends at 375, 275, well outside a 200 x 150 form, so both bars are needed. Without them the
  // scrolling below would prove nothing.
  ASSERT_TRUE(Style(window) & WS_VSCROLL);
  ASSERT_TRUE(Style(window) & WS_HSCROLL);

  SendMessageA(window, WM_VSCROLL, SB_LINEDOWN, 0);
  // The size of a line step is left open; what counts is that the window moved up by exactly the
  // distance the bar reports.
  const int line = GetScrollPos(window, SB_VERT);
  EXPECT_GT(line, 0);
  EXPECT_EQ(RectInParent(nearWindow).top, 10 - line);

  SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageA(window, WM_HSCROLL, SB_RIGHT, 0);
  Pump();
  RECT client;
  // Measured while both bars are shown, since each takes room from the client area and so shifts
  // the edge that Far must meet.
  GetClientRect(window, &client);
  const RECT farRect = RectInParent(farWindow);
  EXPECT_EQ(farRect.right, client.right) << "scrolled to the farWindow edge";
  EXPECT_EQ(farRect.bottom, client.bottom);
  EXPECT_EQ(RectInParent(nearWindow).left, 10 - GetScrollPos(window, SB_HORZ));
  // Left stays at the described 10 although the window is now elsewhere. Were the scrolled
  // position written back, the control would drift.
  EXPECT_EQ(form.Get<TControl>("Near").Left(), 10) << "scrolling moves windows, not controls";

  // Room for everything: no bars, and everything back in its place.
  form.SetBounds(100, 100, 500, 400);
  Pump();
  EXPECT_FALSE(Style(window) & (WS_VSCROLL | WS_HSCROLL));
  EXPECT_EQ(Describe(RectInParent(nearWindow)), Describe(RECT{10, 10, 85, 35}));
  EXPECT_EQ(Describe(RectInParent(farWindow)), Describe(RECT{300, 250, 375, 275}));
}

TEST_F(TFormWindowTest, MovingAControlOutOfSightBringsTheScrollBars) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 300 Height = 200
  TButton Button1 { Left = 10 Top = 10 Width = 75 Height = 25 }
}
)");
  ShowForm();
  const HWND window = WindowHandle(form);
  ASSERT_FALSE(Style(window) & (WS_VSCROLL | WS_HSCROLL));
  auto& button = form.Get<TControl>("Button1");
  // The button now ends at 400 + 25 = 425, below the 200 high form, while its right edge at 85
  // still fits: only the vertical bar may appear. There is no Pump, so the bars must be up to date
  // when SetBounds returns.
  button.SetBounds(10, 400, 75, 25);
  EXPECT_TRUE(Style(window) & WS_VSCROLL);
  EXPECT_FALSE(Style(window) & WS_HSCROLL);
  button.Hide();
  EXPECT_FALSE(Style(window) & WS_VSCROLL) << "a hidden control takes no room";
}

TEST_F(TFormWindowTest, NoScrollBarsWithoutAutoScroll) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Width = 200 Height = 150 AutoScroll = false
  TButton Far { Left = 300 Top = 250 Width = 75 Height = 25 }
}
)");
  EXPECT_FALSE(Style(WindowHandle(form)) & (WS_VSCROLL | WS_HSCROLL));
}

TEST_F(TFormWindowTest, ApplicationWindowCarriesTheTaskbarButton) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  const HWND window = WindowHandle(form);
  const HWND app = Platform().ApplicationWindow();
  ASSERT_TRUE(app);
  EXPECT_EQ(GetWindow(window, GW_OWNER), app) << "owned windows get no taskbar button";
  // WS_EX_APPWINDOW would force a taskbar button for the form in spite of its owner, giving two.
  EXPECT_FALSE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_EQ(GetWindow(app, GW_OWNER), nullptr);
  EXPECT_TRUE(GetWindowLongA(app, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  // The window has to be visible to get a button, so it is kept out of sight by its size of 0 x 0,
  // checked below.
  EXPECT_TRUE(IsWindowVisible(app));
  EXPECT_EQ(WindowText(app), Application->Title());
  EXPECT_NE(WindowText(app), WindowText(window));
  RECT rect;
  GetWindowRect(app, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);

  form.Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(app)) << "no form shown, no button";
}

TEST_F(TFormWindowTest, MinimisingTakesTheFormToTheTaskbarButton) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  // Gives the focus a place other than the default, so that its return after restoring can be
  // seen.
  form.SetActiveControl(&form.Get<TWinControl>("Button1"));
  const HWND window = WindowHandle(form);
  const HWND app = Platform().ApplicationWindow();

  SendMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsIconic(app));
  EXPECT_FALSE(IsIconic(window)) << "the form itself never becomes an icon";
  EXPECT_FALSE(IsWindowVisible(window));
  // The window is hidden but the component still counts as shown; minimising must not be taken for
  // Hide.
  EXPECT_TRUE(form.Visible());

  // Sent to the application window, because that is the one behind the taskbar button and the one
  // that is iconic.
  SendMessageA(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(IsIconic(app));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(GetFocus(), WindowHandle(form.Get<TControl>("Button1")));
}

TEST_F(TFormWindowTest, ClosingHidesTheFormAndKeepsIt) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  const HWND window = WindowHandle(form);
  SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  // The window outlives the close, so Show below brings back the same handle.
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(Platform().Terminated()) << "only closing the main form ends the program";
  form.Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(TFormWindowTest, ChangedPictureRepaintsTheImage) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  const HWND image = WindowHandle(form.Get<TControl>("Image1"));
  // Paints whatever is pending. Otherwise the image might still be waiting for its first paint,
  // and the last check would pass without the assignment.
  UpdateWindow(image);
  ASSERT_FALSE(GetUpdateRect(image, nullptr, FALSE));
  form.Get<TImage>("Image1").Picture()->Assign(nullptr);
  // Checked before any Pump, which could paint the image and empty the update region again.
  EXPECT_TRUE(GetUpdateRect(image, nullptr, FALSE));
}

TEST_F(TFormWindowTest, BackgroundIsTheFormColour) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 200 Height = 150 Color = 4235519
  TImage Image1 { Left = 10 Top = 10 Width = 40 Height = 40 }
}
)");
  ShowForm();
  struct TCase {
    const char* where;
    HWND window;
  };
  const TCase cases[] = {{"form", WindowHandle(form)},
                         {"empty image", WindowHandle(form.Get<TControl>("Image1"))}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.where);
    // RDW_UPDATENOW erases and paints before the call returns, so the pixel is read from a
    // finished window.
    RedrawWindow(c.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const HDC dc = GetDC(c.window);
    // Client coordinates of the window in question: 120, 80 lies clear of the image, which ends at
    // 50, 50, and 20, 20 is inside the 40 x 40 image.
    const POINT at = std::string(c.where) == "form" ? POINT{120, 80} : POINT{20, 20};
    EXPECT_EQ(GetPixel(dc, at.x, at.y), COLORREF{4235519});
    ReleaseDC(c.window, dc);
  }
}

TEST_F(TFormWindowTest, WindowsGoWithTheirComponents) {
  TTestForm& form = Load(kLayout);
  ShowForm();
  TControl* button = &form.Get<TControl>("Button1");
  const HWND buttonWindow = WindowHandle(*button);
  // The form has to forget the control too, since its Controls() are walked again further down.
  delete button;
  EXPECT_FALSE(IsWindow(buttonWindow));

  // A window destroyed behind the library's back is forgotten, not used.
  auto& label = form.Get<TControl>("Label1");
  DestroyWindow(WindowHandle(label));
  EXPECT_EQ(WindowHandle(label), nullptr);
  // With no window left the caption lives in the component alone, and setting it must not need a
  // handle.
  label.SetCaption("still usable");
  EXPECT_EQ(label.Caption(), "still usable");

  // The handles are gathered while the form exists. After the reset, form and its controls are
  // gone and only these values may be used.
  std::vector<HWND> windows{WindowHandle(form)};
  for (TControl* control : form.Controls()) {
    // Skips the label, whose window was destroyed above.
    if (WindowHandle(*control)) windows.push_back(WindowHandle(*control));
  }
  form_.reset();
  for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
}

}  // namespace
