// The reports of Peer.h: each runs in the application's catch boundary.
#include "okno/core/Application.h"
#include "okno/core/Forms.h"
#include "okno/core/Peer.h"
#include "okno/core/StdCtrls.h"

bool ReportKeyDown(TForm& form, TWinControl* focused, uint16_t& key, unsigned physical,
                   TShiftState shift) noexcept {
  // A key whose handler raised was used all the same: the window system must
  // not act on it too (by then an error box has the focus).
  bool used = true;
  Application->Guarded([&] {
    // Recorded before the form sees the key, so it counts as down even when a handler raises.
    // Down, down, up, down of one code gives repeated = false, true, false.
    const bool repeated = form.KeyRepeats().Down(physical);
    used = form.KeyDown(focused, key, shift, repeated);
  });
  return used;
}

bool ReportKeyUp(TForm& form, TWinControl* focused, uint16_t key, unsigned physical,
                 TShiftState shift) noexcept {
  // Stays true when the handler raises, since the assignment below is then never reached.
  bool used = true;
  Application->Guarded([&] {
    // Forgotten before the handler runs: if a raise left the code in the set, the next real press
    // would pass for a repeat, and a button ignores repeated Enter and Space.
    form.KeyRepeats().Up(physical);
    used = form.KeyUp(focused, key, shift);
  });
  return used;
}

void ReportFocus(TForm& form, TWinControl* focused) noexcept {
  Application->Guarded([&] { form.FocusChanged(focused); });
}

void ReportActivated(TForm& form) noexcept {
  Application->Guarded([&] { form.Activated(); });
}

void ReportDeactivated(TForm& form) noexcept {
  Application->Guarded([&] { form.Deactivated(); });
}

void ReportClick(TButton& button) noexcept {
  // UserClick rather than Click, so that a click is dropped while the form accepts no input.
  Application->Guarded([&] { button.UserClick(); });
}

void ReportCloseAsked(TForm& form) noexcept {
  Application->Guarded([&] { form.Close(); });
}

void ReportClientSize(TForm& form, int width, int height) noexcept {
  Application->Guarded([&] {
    // TakeUserBounds gets the outer size, so the frame is added: a client area of 400 by 300 with
    // a frame of 8 by 27 is passed on as 408 by 327, at the form's present position.
    const TFrameSize frame = form.DesignFrame();
    form.TakeUserBounds(form.Left(), form.Top(), width + frame.width, height + frame.height);
  });
}

void ReportBounds(TForm& form, int left, int top, int width, int height) noexcept {
  // Already the outer rectangle, so no frame is added here.
  Application->Guarded([&] { form.TakeUserBounds(left, top, width, height); });
}

void ReportDpi(TForm& form, int pixelsPerInch) noexcept {
  Application->Guarded([&] { form.ScaleTo(pixelsPerInch); });
}

void ReportPaint(const std::function<void()>& draw) noexcept {
  Application->Guarded([&] { draw(); });
}

void ReportOnAccessibilityBus(TForm& form) noexcept {
  Application->Guarded([&] {
    // A form without a peer has nothing to announce through.
    if (form.Peer()) form.Peer()->AnnounceFocus();
  });
}

void ReportSessionEnd() noexcept {
  Application->Guarded([] { Application->EndSession(); });
}

void ReportDialogClosed(const std::function<void()>& closed) noexcept {
  Application->Guarded([&] {
    // Calling an empty std::function would throw, so one is skipped.
    if (closed) closed();
  });
}
