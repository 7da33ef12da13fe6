// Labels: their size follows the caption, their colours the form's.
#include <algorithm>
#include <sstream>

#include "okno/core/Text.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/testing/WindowTestSupport.h"

namespace {

// Checks that a label's size follows its caption and font, and that its colours come from the
// form's background and the label's font. Sizes are measured again with plain GDI calls and
// compared with both the component and its window. Colours are first asked for by message, as a
// static control does, and then read from a painted pixel.
const char* const kForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 300 Height = 200
  Color = 14745599
  Font.Name = "Tahoma" Font.Height = -13 Font.Color = 8388608
  TLabel Label1 { Left = 10 Top = 10 Caption = "x" }
}
)";

// The size a caption needs, by other means than the label's: the height of a
// line times the lines, the widest line's extent.
SIZE ExpectedSize(const TFont& font, const std::string& caption) {
  okno::win32::TFontObject handle = okno::win32::CreateFontFor(font);
  const HDC dc = CreateCompatibleDC(nullptr);
  // Text is measured with the font selected in the DC. The old one is kept so that it can be put
  // back before the new font is deleted.
  const HGDIOBJ old = SelectObject(dc, handle.Get());
  TEXTMETRICA metrics;
  GetTextMetricsA(dc, &metrics);
  SIZE size{0, 0};
  std::istringstream lines(caption);
  std::string line;
  int count = 0;
  // "Dobrze!\nNastępne pytanie" gives two lines; an empty caption gives none.
  while (std::getline(lines, line)) {
    SIZE extent{0, 0};
    // Measures an & as an ordinary character, which is what a label that shows it needs.
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    size.cx = std::max(size.cx, extent.cx);
    ++count;
  }
  // An empty caption is 0 wide but still one line high.
  size.cy = std::max(count, 1) * metrics.tmHeight;
  SelectObject(dc, old);
  DeleteDC(dc);
  return size;
}

using TLabelTest = TWindowTest;

TEST_F(TLabelTest, SizesItselfToItsCaption) {
  TTestForm& form = Load(kForm);
  auto& label = form.Get<TLabel>("Label1");
  const HWND window = WindowHandle(label);
  const char* const captions[] = {
      "Ile to 7 x 8?",
      "",
      PL("Dobrze!\nNastępne pytanie"),
      PL("Tak długi wiersz, że nie mieści się w oknie: 7 x 8 = 56, 6 x 9 = 54, 8 x 8 = 64"),
      "ampersand & zostaje",
  };
  for (const char* caption : captions) {
    SCOPED_TRACE(caption);
    label.SetCaption(caption);
    const SIZE expected = ExpectedSize(label.Font(), caption);
    EXPECT_EQ(label.Width(), expected.cx);
    EXPECT_EQ(label.Height(), expected.cy);
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, label.Width()) << "the window follows";
    EXPECT_EQ(rect.bottom - rect.top, label.Height());
    EXPECT_EQ(WindowText(window), caption);
  }
}

TEST_F(TLabelTest, KeepsItsSizeWithoutAutoSize) {
  TTestForm& form = Load(R"(
TTestForm Form1 {
  Width = 300 Height = 200
  TLabel Label1 { Left = 10 Top = 10 Width = 40 Height = 30 AutoSize = false Caption = "x" }
}
)");
  auto& label = form.Get<TLabel>("Label1");
  label.SetCaption("a much longer caption than forty pixels");
  EXPECT_EQ(label.Width(), 40);
  EXPECT_EQ(label.Height(), 30);
}

TEST_F(TLabelTest, BiggerFontMakesABiggerLabel) {
  TTestForm& form = Load(kForm);
  auto& label = form.Get<TLabel>("Label1");
  label.SetCaption("7 x 8 = 56");
  // Taken before the font changes. Doubling the height from -13 to -26 must enlarge both.
  const int width = label.Width(), height = label.Height();
  TFont font = label.Font();
  font.Height = -26;
  label.SetFont(font);
  EXPECT_GT(label.Width(), width);
  EXPECT_GT(label.Height(), height);
}

// The form answers WM_CTLCOLORSTATIC for the label with the label's own colours.
struct TStaticColours {
  COLORREF brush, text, background;
};

// Plays the static control's part. A new DC has black text on white, so other colours read from it
// were set by the form's handler.
TStaticColours AskColours(HWND form, HWND label) {
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageA(
      form, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
  LOGBRUSH log{};
  GetObjectA(brush, sizeof log, &log);
  // The colours are read before the DC that holds them is deleted.
  const TStaticColours colours{log.lbColor, GetTextColor(dc), GetBkColor(dc)};
  DeleteDC(dc);
  return colours;
}

TEST_F(TLabelTest, TakesTheFormsColours) {
  TTestForm& form = Load(kForm);
  const HWND label = WindowHandle(form.Get<TControl>("Label1"));
  struct TCase {
    const char* name;
    TColor formColor;
    COLORREF expected;
  };
  // clBtnFace names a system colour and is not itself a usable COLORREF, so the form has to look
  // up the real colour before answering.
  const TCase cases[] = {
      {"from the description", 14745599, 14745599},
      {"changed at run time", 0x00C0FFC0, 0x00C0FFC0},
      {"a system colour", clBtnFace, GetSysColor(COLOR_BTNFACE)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetColor(c.formColor);
    const TStaticColours colours = AskColours(WindowHandle(form), label);
    EXPECT_EQ(colours.brush, c.expected);
    EXPECT_EQ(colours.background, c.expected);
    // Stays the same in every case: recolouring the form must not touch the text.
    EXPECT_EQ(colours.text, COLORREF{8388608}) << "the font's colour";
  }
}

TEST_F(TLabelTest, PaintsItsBackgroundInTheFormsColour) {
  TTestForm& form = Load(kForm);
  auto& label = form.Get<TLabel>("Label1");
  label.SetCaption("        ");  // nothing but background
  ShowForm();
  const HWND window = WindowHandle(label);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  const HDC dc = GetDC(window);
  // The middle of the label. The caption is all spaces, so no glyph can cover this pixel.
  EXPECT_EQ(GetPixel(dc, label.Width() / 2, label.Height() / 2), COLORREF{14745599});
  ReleaseDC(window, dc);
}

}  // namespace
