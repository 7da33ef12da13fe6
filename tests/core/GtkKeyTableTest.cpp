// GTK's keyvals as the key codes the components see: the Windows virtual key
// of the key that typed them.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <set>

#include "okno/core/Keys.h"
#include "okno/gtk/KeyTable.h"

using okno::gtk::kKeyvalRowCount;
using okno::gtk::kKeyvalRows;
using okno::gtk::VirtualKey;

namespace {

struct TKeyvalCase {
  const char* what;
  unsigned keyval;
  uint16_t key;
};

// Letters give the key regardless of case, and a shifted sign gives the key it shares, so an
// exclamation mark is vk1. Polish letters follow the key they are typed with: ź gives X while Ż
// gives Z. Whatever has no row, 0 included, must come out as vkUnknown.
TEST(GtkKeyTable, NamesEveryKeyAsWindowsDoes) {
  const TKeyvalCase cases[] = {
      {"Enter", GDK_KEY_Return, vkReturn},
      {"keypad Enter", GDK_KEY_KP_Enter, vkReturn},
      {"Tab", GDK_KEY_Tab, vkTab},
      {"Shift+Tab", GDK_KEY_ISO_Left_Tab, vkTab},
      {"Space", GDK_KEY_space, vkSpace},
      {"0", GDK_KEY_0, vk0},
      {"9", GDK_KEY_9, vk9},
      {"Shift+1", GDK_KEY_exclam, vk1},
      {"keypad 0", GDK_KEY_KP_0, vkNumpad0},
      {"keypad 9", GDK_KEY_KP_9, vkNumpad9},
      {"keypad 7 without Num Lock", GDK_KEY_KP_Home, vkHome},
      {"keypad decimal key giving a comma", GDK_KEY_KP_Separator, vkDecimal},
      {"Backspace", GDK_KEY_BackSpace, vkBack},
      {"Escape", GDK_KEY_Escape, vkEscape},
      {"a", GDK_KEY_a, vkA},
      {"z", GDK_KEY_z, vkZ},
      {"A", GDK_KEY_A, vkA},
      {"Z", GDK_KEY_Z, vkZ},
      {"ą", GDK_KEY_aogonek, vkA},
      {"Ł", GDK_KEY_Lstroke, vkL},
      {"ź", GDK_KEY_zacute, vkX},
      {"Ż", GDK_KEY_Zabovedot, vkZ},
      {"minus", GDK_KEY_minus, vkOemMinus},
      {"F12", GDK_KEY_F12, vkF12},
      {"AltGr", GDK_KEY_ISO_Level3_Shift, vkMenu},
      {"a dead key", GDK_KEY_dead_acute, vkUnknown},
      {"a Cyrillic letter", GDK_KEY_Cyrillic_ef, vkUnknown},
      {"no symbol", GDK_KEY_VoidSymbol, vkUnknown},
      {"keyval 0", 0, vkUnknown},
  };
  // EXPECT carries on after a mismatch, so one run reports every wrong row by its description.
  for (const TKeyvalCase& c : cases) EXPECT_EQ(VirtualKey(c.keyval), c.key) << c.what;
}

// A second row for a keyval would never be read.
TEST(GtkKeyTable, HasOneRowPerKeyval) {
  std::set<unsigned> seen;
  for (std::size_t i = 0; i < kKeyvalRowCount; ++i) {
    // The insert reports false when the keyval was already in the set, which marks the second and
    // later rows for it. The keyval is printed in hex, as the GDK header writes it.
    EXPECT_TRUE(seen.insert(kKeyvalRows[i].keyval).second)
        << "keyval 0x" << std::hex << kKeyvalRows[i].keyval;
  }
}

}  // namespace
