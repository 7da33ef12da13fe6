#include "okno/win32/LabelPeer.h"

namespace okno::win32 {

namespace {
// What a STATIC with SS_LEFTNOWORDWRAP | SS_NOPREFIX passes to DrawText:
// line-feeds break lines, words never wrap.
constexpr UINT kLabelFormat = DT_LEFT | DT_EXPANDTABS | DT_NOPREFIX;
}  // namespace

TLabelPeer::TLabelPeer(TLabel& label, HWND parent, TFormPeer* form) : TWindowPeer(label, form) {
  CreateSystem(ChildParams("STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, parent));
  ApplyFont();
}

bool TLabelPeer::Reflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_CTLCOLORSTATIC) return false;
  const HDC dc = reinterpret_cast<HDC>(wParam);
  const TControl& label = Control();
  SetTextColor(dc, ColorToRGB(label.Font().Color));
  SetBkColor(dc, ColorToRGB(label.Color()));
  result = reinterpret_cast<LRESULT>(background_.Get(label.Color()));
  return true;
}

void MeasureLabel(const TLabel& label, int& width, int& height) {
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return;
  const TFontObject font = CreateFontFor(label.Font());
  const HGDIOBJ old = SelectObject(dc, font.Get());
  // An empty caption still takes one line's height.
  const std::string& text = label.StoredText();
  RECT rect{0, 0, 0, 0};
  DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &rect, kLabelFormat | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  width = text.empty() ? 0 : rect.right;
  height = rect.bottom;
}

}  // namespace okno::win32
