#pragma once

#include <windows.h>

#include "okno/core/Classes.h"

namespace okno::win32 {

// Shift, Ctrl and Alt as the keyboard state has them now.
TShiftState KeyboardShiftState();

// What a window of ours answers to a key message its form's key policy used.
constexpr LRESULT kKeyUsed = 0x4B657955;

// One message through the program: dispatched, and a key the window's form
// did not use then translated into its characters. The step is a callback
// boundary: an exception ends here and is shown.
void ProcessMessage(const MSG& msg);

// The end of the session as each of our top-level windows answers it: yes,
// it may end (nothing to save), and once it does, the program ends. False
// for any other message.
bool AnswerSessionEnd(UINT message, WPARAM wParam, LRESULT& result);

}  // namespace okno::win32
