#pragma once

#include <cstddef>
#include <cstdint>

// GTK names a key by its keyval; the components by the Windows virtual-key
// numbering (okno/core/Keys.h). No GTK header here: the table is plain data
// that a test without GTK reads.
namespace okno::gtk {

struct TKeyvalRow {
  unsigned keyval;
  uint16_t key;
};

extern const TKeyvalRow kKeyvalRows[];
extern const std::size_t kKeyvalRowCount;

// The key code for a keyval (a guint), vkUnknown for one the table lacks.
// A keyval is what the layout made of the key, so the table maps each
// character back to the key that types it as Windows would name that key.
uint16_t VirtualKey(unsigned keyval);

}  // namespace okno::gtk
