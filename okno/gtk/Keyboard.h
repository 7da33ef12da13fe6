/*
 * Declares the modifier conversion and brings the key table along with it.
 */
#pragma once

#include <gtk/gtk.h>

#include "okno/core/Classes.h"
#include "okno/gtk/KeyTable.h"

namespace okno::gtk {

TShiftState ShiftState(GdkModifierType state);

}  // namespace okno::gtk
