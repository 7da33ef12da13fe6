/*
 * Shows a label through a system STATIC coloured when the form reflects WM_CTLCOLORSTATIC, and
 * measures captions with matching text flags, so that a measured size fits what the STATIC draws.
 */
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
  // The system fills the background with the returned brush, so background_ has to keep it alive
  // after this call.
  result = reinterpret_cast<LRESULT>(background_.Get(label.Color()));
  return true;
}

bool MeasureLabelText(const TFont& font, const std::string& text, int& width, int& height) {
  const HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return false;
  const TFontObject object = CreateFontFor(font);
  const HGDIOBJ old = SelectObject(dc, object.Get());
  RECT rect{0, 0, 0, 0};
  // DT_CALCRECT draws nothing and only stretches the rectangle; as it starts at 0,0, right and
  // bottom are the width and height.
  const bool measured = DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
                                  kLabelFormat | DT_CALCRECT) != 0;
  // The font must be out of the DC before its owner deletes it on return.
  SelectObject(dc, old);
  DeleteDC(dc);
  if (!measured) return false;
  width = rect.right;
  height = rect.bottom;
  return true;
}

}  // namespace okno::win32
