#pragma once

#include "okno/core/Application.h"

namespace okno::gtk {

// The body of a GLib callback: whatever it raises is shown by the application
// and goes no further, since no C++ exception may unwind through GLib.
template <class F>
void Guarded(F&& body) noexcept {
  try {
    body();
  } catch (...) {
    Application->HandleException();
  }
}

}  // namespace okno::gtk
