/*
 * Turns GTK's modifier mask into the components' shift set: Ctrl+Shift gives ssShift | ssCtrl;
 * other bits are dropped.
 */
#include "okno/gtk/Keyboard.h"

namespace okno::gtk {

TShiftState ShiftState(GdkModifierType state) {
  TShiftState shift = 0;
  if (state & GDK_SHIFT_MASK) shift |= ssShift;
  if (state & GDK_CONTROL_MASK) shift |= ssCtrl;
  if (state & GDK_ALT_MASK) shift |= ssAlt;
  return shift;
}

}  // namespace okno::gtk
