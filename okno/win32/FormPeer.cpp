#include "okno/win32/FormPeer.h"

#include <algorithm>
#include <cstdlib>

#include "okno/win32/AppWindow.h"
#include "okno/win32/Gdi.h"
#include "okno/win32/MessageLoop.h"

namespace okno::win32 {

namespace {
constexpr int kScrollLine = 16;

// Sets a flag for the length of a scope, and back to what it was.
class TFlagScope {
 public:
  explicit TFlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  // The old value, not false, goes back: ScrollTo opens a scope inside that of UpdateScrollBars,
  // and the outer one must stay guarded after the inner one ends.
  ~TFlagScope() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
};

// The outer rectangle around a client rectangle. The per-DPI form exists from
// Windows 10 1607 on and is looked up, so that the program starts on Windows 7.
void AdjustFrame(RECT& rect, DWORD style, DWORD exStyle) {
  using TAdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  if (HMODULE user32 = GetModuleHandleA("user32.dll")) {
    if (auto adjust = reinterpret_cast<TAdjustForDpi>(
            reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")))) {
      if (adjust(&rect, style, FALSE, exStyle, static_cast<UINT>(ScreenDpi()))) return;
    }
  }
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

TWindowParams FormParams(const TForm& form, HWND owner) {
  TWindowParams params;
  params.className = kFormClass;
  params.text = form.StoredText();
  params.x = form.Left();
  params.y = form.Top();
  params.parent = owner;

  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  bool boxes = true;  // minimise and maximise boxes possible
  switch (form.BorderStyle()) {
    case TFormBorderStyle::bsNone:
      style |= WS_POPUP;
      break;
    case TFormBorderStyle::bsSingle:
      style |= WS_CAPTION;
      break;
    case TFormBorderStyle::bsSizeable:
      style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case TFormBorderStyle::bsDialog:
      style |= WS_CAPTION;
      exStyle |= WS_EX_DLGMODALFRAME;
      boxes = false;
      break;
    case TFormBorderStyle::bsToolWindow:
      style |= WS_CAPTION;
      exStyle |= WS_EX_TOOLWINDOW;
      boxes = false;
      break;
    case TFormBorderStyle::bsSizeToolWin:
      style |= WS_CAPTION | WS_THICKFRAME;
      exStyle |= WS_EX_TOOLWINDOW;
      boxes = false;
      break;
  }
  const TBorderIcons icons = form.BorderIcons();
  // Windows shows the minimise and maximise boxes only beside a system menu, and the help button
  // only when neither box is there, hence the nesting and the two tests of boxes.
  if ((style & WS_CAPTION) && (icons & biSystemMenu)) {
    style |= WS_SYSMENU;
    if (boxes && (icons & biMinimize)) style |= WS_MINIMIZEBOX;
    if (boxes && (icons & biMaximize)) style |= WS_MAXIMIZEBOX;
    if (!boxes && (icons & biHelp)) exStyle |= WS_EX_CONTEXTHELP;
  }
  params.style = style;
  params.exStyle = exStyle;

  // The client area of the description, in this system's frame.
  RECT rect{0, 0, form.DesignClientWidth(), form.DesignClientHeight()};
  // The frame grows outwards from 0,0, so left and top turn negative. With borders of 8 on each
  // side, a client width of 400 becomes -8 to 408, an outer width of 416.
  AdjustFrame(rect, style, exStyle);
  params.width = rect.right - rect.left;
  params.height = rect.bottom - rect.top;
  return params;
}

void SetBar(HWND window, int bar, bool needed, int extent, int page, int position) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range includes its last value, so an extent of 500 runs from 0 to 499. A bar that is not
  // needed gets an empty range before it is hidden.
  info.nMax = needed ? extent - 1 : 0;
  info.nPage = needed ? static_cast<UINT>(page) : 0;
  info.nPos = position;
  SetScrollInfo(window, bar, &info, TRUE);
  ShowScrollBar(window, bar, needed);
}
}  // namespace

TFormPeer::TFormPeer(TForm& form, TAppWindow& app)
    : TWindowPeer(form, nullptr), form_(form), app_(app) {
  CreateOwn(FormParams(form, app.Handle()));
  // The window was sized from the design's client area and this system's frame, so the form learns
  // its real outer bounds only now.
  TakeBoundsFromWindow();
}

void TFormPeer::ScrollInView(const TControl& control) {
  const HWND handle = Handle();
  if (!handle || !(GetWindowLongA(handle, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL))) return;
  RECT client;
  GetClientRect(handle, &client);
  // Each way: the control's far edge into view, then its near edge, which wins.
  auto into = [](LONG position, int start, int length, LONG visible) {
    // Showing 100 from position 0, a control at 150 of length 20 gives 170 - 100 = 70. One at 50
    // of length 200 first gives 150, then min brings it back to 50, so its start is what shows.
    if (start + length > position + visible) position = start + length - visible;
    return std::min<LONG>(position, start);
  };
  const SIZE content = ContentExtent();
  POINT position{into(scroll_.x, control.Left(), control.Width(), client.right),
                 into(scroll_.y, control.Top(), control.Height(), client.bottom)};
  position.x = std::clamp<LONG>(position.x, 0, std::max<LONG>(0, content.cx - client.right));
  position.y = std::clamp<LONG>(position.y, 0, std::max<LONG>(0, content.cy - client.bottom));
  if (position.x == scroll_.x && position.y == scroll_.y) return;
  SetScrollPos(handle, SB_HORZ, position.x, TRUE);
  SetScrollPos(handle, SB_VERT, position.y, TRUE);
  ScrollTo(position);
}

void TFormPeer::Realised() {
  // The bars are settled before the window is shown here.
  ContentChanged();
  if (form_.Visible()) ShowOrHide();
}

void TFormPeer::Changed(TChange what) {
  const HWND handle = Handle();
  if (!handle) return;
  switch (what) {
    case TChange::Bounds:
      MoveWindow(handle, form_.Left(), form_.Top(), form_.Width(), form_.Height(), TRUE);
      break;
    case TChange::Text:
      SetWindowTextA(handle, form_.StoredText().c_str());
      break;
    case TChange::Visible:
      ShowOrHide();
      break;
    case TChange::Enabled:
      EnableWindow(handle, form_.Enabled());
      break;
    case TChange::Color:
      RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      break;
    case TChange::Font:  // the children follow their own fonts
    case TChange::Picture:
    case TChange::TabOrder:
    case TChange::AccessibleName:
    case TChange::AccessibleDescription:
    case TChange::Pressed:
      break;
  }
}

void TFormPeer::ShowOrHide() {
  const HWND handle = Handle();
  if (form_.Visible()) {
    app_.FormShown();
    ShowWindow(handle, SW_SHOW);
  } else {
    ShowWindow(handle, SW_HIDE);
    app_.FormHidden();
  }
}

void TFormPeer::TakeBoundsFromWindow() {
  const HWND handle = Handle();
  if (IsIconic(handle)) return;
  RECT rect;
  GetWindowRect(handle, &rect);
  ReportBounds(form_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

SIZE TFormPeer::ContentExtent() const {
  SIZE extent{0, 0};
  for (const TControl* control : form_.Controls()) {
    if (!control->Visible()) continue;
    // Left and Top are positions in the unscrolled content, so the extent does not depend on
    // scroll_. Without visible controls it is 0 by 0.
    extent.cx = std::max<LONG>(extent.cx, control->Left() + control->Width());
    extent.cy = std::max<LONG>(extent.cy, control->Top() + control->Height());
  }
  return extent;
}

void TFormPeer::UpdateScrollBars() {
  const HWND handle = Handle();
  // Showing or hiding a bar resizes the client area and sends WM_SIZE, which comes back here; the
  // flag ends that second call at once.
  if (!handle || adjustingScroll_ || !form_.AutoScroll()) return;
  TFlagScope scope(adjustingScroll_);
  const SIZE content = ContentExtent();
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // The client area as it would be without scroll bars.
  RECT client;
  GetClientRect(handle, &client);
  const LONG style = GetWindowLongA(handle, GWL_STYLE);
  int width = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
  int height = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
  bool horz = content.cx > width;
  bool vert = content.cy > height;
  // Either bar takes room that the other direction may then lack.
  if (vert && !horz) horz = content.cx > width - barWidth;
  if (horz && !vert) vert = content.cy > height - barHeight;
  if (vert) width -= barWidth;
  if (horz) height -= barHeight;
  // Clamping pulls the content back when the area has grown or the content has shrunk; a direction
  // without a bar returns to 0. The sizes used here already leave out the bars, so the upper limit
  // is never negative.
  const POINT position{horz ? std::clamp<LONG>(scroll_.x, 0, content.cx - width) : 0,
                       vert ? std::clamp<LONG>(scroll_.y, 0, content.cy - height) : 0};
  SetBar(handle, SB_HORZ, horz, content.cx, width, position.x);
  SetBar(handle, SB_VERT, vert, content.cy, height, position.y);
  ScrollTo(position);
}

void TFormPeer::Scroll(int bar, WORD request) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  if (!GetScrollInfo(Handle(), bar, &info)) return;
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP:
      position -= kScrollLine;
      break;
    case SB_LINEDOWN:
      position += kScrollLine;
      break;
    case SB_PAGEUP:
      position -= static_cast<int>(info.nPage);
      break;
    case SB_PAGEDOWN:
      position += static_cast<int>(info.nPage);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // nTrackPos has the full 32 bits, whereas the position in the message itself has only 16.
      position = info.nTrackPos;
      break;
    case SB_TOP:
      position = info.nMin;
      break;
    case SB_BOTTOM:
      position = info.nMax;
      break;
    default:
      return;
  }
  // The last position shows the final page: with nMax 499 and a page of 300 it is 200. SB_BOTTOM,
  // which asks for 499, ends there as well.
  position = std::clamp(position, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
  SetScrollPos(Handle(), bar, position, TRUE);
  ScrollTo(bar == SB_HORZ ? POINT{position, scroll_.y} : POINT{scroll_.x, position});
}

void TFormPeer::ScrollTo(POINT position) {
  if (position.x == scroll_.x && position.y == scroll_.y) return;
  scroll_ = position;
  TFlagScope scope(adjustingScroll_);
  form_.ChildrenMoved();
  InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT TFormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT answer = 0;
  if (AnswerSessionEnd(message, wParam, answer)) return answer;
  switch (message) {
    case WM_ACTIVATE:
      // Not the default: that would put the focus on the form's own window.
      if (LOWORD(wParam) == WA_INACTIVE) {
        ReportDeactivated(form_);
      } else if (!HIWORD(wParam)) {
        app_.FormActivated(Handle());
        ReportActivated(form_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      ReportFocus(form_, nullptr);
      return 0;
    case WM_CLOSE:
      ReportCloseAsked(form_);
      return 0;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        app_.Minimize();
        return 0;
      }
      break;
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (auto* child = dynamic_cast<TWindowPeer*>(FromHandle(reinterpret_cast<HWND>(lParam)))) {
        LRESULT result = 0;
        if (child->Reflected(message, wParam, lParam, result)) return result;
      }
      break;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(Handle(), &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, background_.Get(form_.Color()));
      return 1;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) UpdateScrollBars();
      break;
    case WM_WINDOWPOSCHANGED:
      TakeBoundsFromWindow();
      break;  // the default sends WM_SIZE and WM_MOVE
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (!lParam) {
        Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      if (GetWindowLongA(Handle(), GWL_STYLE) & WS_VSCROLL) {
        const int lines = GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        for (int i = 0; i < std::abs(lines); ++i)
          Scroll(SB_VERT, lines > 0 ? SB_LINEUP : SB_LINEDOWN);
        return 0;
      }
      break;
    default:
      break;
  }
  return TWindowPeer::HandleMessage(message, wParam, lParam);
}

}  // namespace okno::win32
