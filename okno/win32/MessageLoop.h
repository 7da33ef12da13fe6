#pragma once

#include <windows.h>

#include "okno/core/Classes.h"

namespace okno::win32 {

// Shift, Ctrl and Alt as the keyboard state has them now.
TShiftState KeyboardShiftState();

// The keys the forms handle themselves, looked at before TranslateMessage so
// that no WM_CHAR follows them: Tab and Shift+Tab move the focus among a
// form's controls; Enter without Shift, Ctrl or Alt clicks a focused button
// (auto-repeat does not: one press, one click). True when the key was used.
bool HandleFormKey(const MSG& msg);

// One message through the program: form keys, then translation and dispatch.
// An exception from a form key's handler ends here and is shown.
void ProcessMessage(const MSG& msg);

}  // namespace okno::win32
