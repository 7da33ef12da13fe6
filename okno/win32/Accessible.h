#pragma once

#include <windows.h>

#include "okno/core/Controls.h"

namespace okno::win32 {

// What assistive tools read of a control's window. The libraries for it are
// loaded only once a reader asks for a window's object, so that a start
// without a reader does not pay for them.

// The answer to WM_GETOBJECT for the window's client area: the system's own
// object for the window, which takes the name and description from the
// control where it sets them, and reads a picture as a graphic. 0 when it
// cannot be made: the window's default answer then stands.
LRESULT AccessibleObjectFor(HWND window, WPARAM wParam);

// Hands the control's name and description to the system's annotation
// service, which UI Automation's proxies for the system's controls read.
// Quietly does nothing where the service is missing.
void AnnotateAccessibleTexts(HWND window, const TControl& control);

// Tells readers (through a win event) that the name or description changed.
void NotifyAccessibleChange(HWND window, TChange what);

}  // namespace okno::win32
