#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "okno/core/Classes.h"

// Both directions between the components and one window system. Going down:
// TPlatform (Platform.h) and the peers below, which follow their controls'
// changes. Going up: the reports at the end of this file, the only calls a
// realisation makes on the components from its window system's callbacks.
//
// A new realisation, in order:
//  1. Implement TPlatform: the loop (Run, Quit), the error box, resources, the
//     executable's name, the clocks, the decimal separator, the dots per inch,
//     text measuring and a bitmap graphic.
//  2. Write one peer per control class, derived from TPeerOf, and register
//     each with TPlatform::RegisterPeer. A peer follows Changed, answers Text
//     and SetFocus, and makes no decision of its own: where the focus goes,
//     what a key does, how a form is scaled are the components' business.
//  3. Turn every callback of the window system that matters into one report
//     below. A report enters the components' catch boundary itself: nothing
//     raised inside comes back out, and the changes held back meanwhile reach
//     the peers as it ends. Change no component from a callback but through
//     a report. Where your own code around the reports may raise and the
//     window system must not see it, catch it in one place and hand it to
//     TApplication::HandleException.
//  4. Report keys with whatever your table names them (vkUnknown for a key
//     it does not know: it is passed on all the same) and the window system's code of
//     the physical key; the components tell a repeat from a press.
//  5. Report Activated when the window gets the keyboard and Deactivated when
//     it loses it; the components focus the active control on activation and
//     when a form is shown.
//  6. Report the client size the user gave a window, and the dots per inch
//     when they change: the components scale from the design, and keep the
//     peer from being told the size it has just reported.
//  7. An error box that closes after ShowErrorBox has returned calls its
//     closed function through ReportDialogClosed; the end of the session
//     is ReportSessionEnd.

class TControl;
class TWinControl;
class TForm;
class TButton;

// What changed on a control, for its window to follow.
enum class TChange {
  Bounds,
  Text,
  Visible,
  Enabled,
  Font,
  Color,
  Picture,
  TabOrder,
  AccessibleName,
  AccessibleDescription,
  Pressed  // a button shows pushed, or no longer (TButton::Pressed)
};

// What assistive tools take a control for.
enum class TAccessibleRole { Window, Label, Entry, Button, Graphic };

// The realisation of one control on a platform (one window on Win32): it
// follows the control's changes and turns the window system's events into
// reports. Controls without a peer keep their state.
class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual void Changed(TChange what) = 0;
  // The text as the user sees it now (the user may have typed into it).
  virtual std::string Text() const = 0;
  // Gives the window system's keyboard focus to the control.
  virtual void SetFocus() = 0;
  // The peers of the controls inside this one exist now.
  virtual void Realised() {}
  // Tells assistive tools that the name or description read by the last
  // Changed is new. Where the window system tells them by itself, nothing.
  virtual void Announce(TChange what) { (void)what; }
  // A form's: tells assistive tools again where the focus is.
  virtual void AnnounceFocus() {}
};

// What every realisation's peer holds: its control, and the peer of the form
// whose window holds the control's (null for a form's own peer).
template <class TFormPeerClass>
class TPeerOf : public TControlPeer {
 public:
  TControl& Control() const { return control_; }
  TFormPeerClass* FormPeer() const { return form_; }

 protected:
  TPeerOf(TControl& control, TFormPeerClass* form) : control_(control), form_(form) {}

 private:
  TControl& control_;
  TFormPeerClass* form_;
};

// The reports. focused: the control whose window has the keyboard focus, null
// for the form's own window.
//
// A key went down or up. key: the virtual key (Keys.h) the realisation's table
// gives, vkUnknown when it knows none; it may be changed on the way down. physical:
// the window system's code of the physical key. True when the key was used,
// and the window system must not act on it too: so is a key whose handler
// raised.
bool ReportKeyDown(TForm& form, TWinControl* focused, uint16_t& key, unsigned physical,
                   TShiftState shift) noexcept;
bool ReportKeyUp(TForm& form, TWinControl* focused, uint16_t key, unsigned physical,
                 TShiftState shift) noexcept;
// The keyboard focus is now on focused.
void ReportFocus(TForm& form, TWinControl* focused) noexcept;
// The form's window got the keyboard, or lost it.
void ReportActivated(TForm& form) noexcept;
void ReportDeactivated(TForm& form) noexcept;
// The user clicked the button (mouse, touch, the window system's activation).
void ReportClick(TButton& button) noexcept;
// The close box, or the window system's shortcut for it.
void ReportCloseAsked(TForm& form) noexcept;
// The user gave the form's window a new size: the client area, or the outer
// rectangle where the window system's frame is the form's.
void ReportClientSize(TForm& form, int width, int height) noexcept;
void ReportBounds(TForm& form, int left, int top, int width, int height) noexcept;
// The dots per inch the form is shown at have changed.
void ReportDpi(TForm& form, int pixelsPerInch) noexcept;
// A control the realisation draws from the components' state is to be
// painted: draw does it, reading that state.
void ReportPaint(const std::function<void()>& draw) noexcept;
// Assistive tools can reach the program now.
void ReportOnAccessibilityBus(TForm& form) noexcept;
// The window system ends the session: the program ends at once.
void ReportSessionEnd() noexcept;
// The error box the platform was handed is closed: closed is its function.
void ReportDialogClosed(const std::function<void()>& closed) noexcept;
