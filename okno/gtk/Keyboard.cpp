#include "okno/gtk/Keyboard.h"

namespace okno::gtk {

uint16_t VirtualKey(guint keyval) {
  if (IsEnter(keyval)) return 13;
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9)
    return static_cast<uint16_t>('0' + keyval - GDK_KEY_0);
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z)
    return static_cast<uint16_t>('A' + keyval - GDK_KEY_a);
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<uint16_t>(keyval);
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
    return static_cast<uint16_t>(0x60 + keyval - GDK_KEY_KP_0);
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
    return static_cast<uint16_t>(0x70 + keyval - GDK_KEY_F1);
  switch (keyval) {
    case GDK_KEY_BackSpace:
      return 8;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return 9;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return 16;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return 17;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      return 18;
    case GDK_KEY_Escape:
      return 27;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
      return 32;
    case GDK_KEY_Home:
      return 36;
    case GDK_KEY_Left:
      return 37;
    case GDK_KEY_Up:
      return 38;
    case GDK_KEY_Right:
      return 39;
    case GDK_KEY_Down:
      return 40;
    case GDK_KEY_End:
      return 35;
    case GDK_KEY_Delete:
      return 46;
    case GDK_KEY_KP_Add:
      return 0x6B;
    case GDK_KEY_KP_Subtract:
      return 0x6D;
    case GDK_KEY_plus:
      return 0xBB;
    case GDK_KEY_minus:
      return 0xBD;
    case GDK_KEY_comma:
      return 0xBC;
    case GDK_KEY_period:
      return 0xBE;
    default:
      return 0;
  }
}

TShiftState ShiftState(GdkModifierType state) {
  TShiftState shift = 0;
  if (state & GDK_SHIFT_MASK) shift |= ssShift;
  if (state & GDK_CONTROL_MASK) shift |= ssCtrl;
  if (state & GDK_ALT_MASK) shift |= ssAlt;
  return shift;
}

bool IsEnter(guint keyval) {
  return keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter || keyval == GDK_KEY_ISO_Enter;
}

}  // namespace okno::gtk
