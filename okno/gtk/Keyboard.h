#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "okno/core/Classes.h"

namespace okno::gtk {

// The key code the components' key events carry (the Windows virtual-key
// numbering), or 0 for a key that has none.
uint16_t VirtualKey(guint keyval);
TShiftState ShiftState(GdkModifierType state);
bool IsEnter(guint keyval);

}  // namespace okno::gtk
