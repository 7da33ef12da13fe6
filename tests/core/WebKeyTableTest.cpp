// The page's key events (event.code, event.key, keyCode) as the key codes
// the components see: the Windows virtual key.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "okno/core/Keys.h"
#include "okno/web/KeyTable.h"

using okno::web::TKeyNameRow;
using okno::web::VirtualKey;

namespace {

// One key event and the virtual key expected for it. The code names the key's place on the
// keyboard, key what it produced, and keyCode is the older number; a case leaves empty or 0 what
// the browser would not tell.
struct TKeyEventCase {
  const char* what;
  const char* code;
  const char* key;
  int keyCode;
  uint16_t vk;
};

TEST(WebKeyTable, NamesEveryKeyAsWindowsDoes) {
  // The rows also pin which field wins. A known code beats the character: Digit1 with "!" is still
  // vk1, and KeyX with "ź" is vkX, though a letter without a code goes by its base letter. On the
  // keypad the code is not enough: Numpad7 is vkNumpad7 or vkHome depending on Num Lock. The
  // keyCode alone still finds a key, as 112 does F1, but 300 and -1 must give vkUnknown.
  const TKeyEventCase cases[] = {
      {"Enter", "Enter", "Enter", 13, vkReturn},
      {"keypad Enter", "NumpadEnter", "Enter", 13, vkReturn},
      {"an on-screen keyboard's Enter", "", "Enter", 13, vkReturn},
      {"a phone's Enter, by keyCode alone", "", "Unidentified", 13, vkReturn},
      {"Tab", "Tab", "Tab", 9, vkTab},
      {"Space", "Space", " ", 32, vkSpace},
      {"7", "Digit7", "7", 55, vk7},
      {"Shift+1", "Digit1", "!", 49, vk1},
      {"keypad 7", "Numpad7", "7", 103, vkNumpad7},
      {"keypad 7 without Num Lock", "Numpad7", "Home", 36, vkHome},
      {"keypad 5 without Num Lock", "Numpad5", "Clear", 12, vkClear},
      {"keypad decimal key giving a comma", "NumpadDecimal", ",", 110, vkDecimal},
      {"keypad decimal key without Num Lock", "NumpadDecimal", "Delete", 46, vkDelete},
      {"Backspace", "Backspace", "Backspace", 8, vkBack},
      {"Escape", "Escape", "Escape", 27, vkEscape},
      {"a", "KeyA", "a", 65, vkA},
      {"Z", "KeyZ", "Z", 90, vkZ},
      {"ą", "KeyA", "ą", 65, vkA},
      {"ź", "KeyX", "ź", 88, vkX},
      {"Ż without a code", "", "Ż", 0, vkZ},
      {"ł without a code", "", "ł", 0, vkL},
      {"a letter of a Cyrillic layout", "KeyA", "ф", 65, vkA},
      {"a dead key", "Quote", "Dead", 222, vkOem7},
      {"minus without a code", "", "-", 0, vkOemMinus},
      {"dollar without a code", "", "$", 0, vk4},
      {"AltGr", "AltRight", "AltGraph", 18, vkMenu},
      {"F12", "F12", "F12", 123, vkF12},
      {"F1 by keyCode alone", "", "", 112, vkF1},
      {"Firefox's keyCode for minus", "", "", 173, vkOemMinus},
      {"nothing known", "", "Unidentified", 0, vkUnknown},
      {"a code and key no table has", "Fn", "Fn", 0, vkUnknown},
      {"a keyCode past the virtual keys", "", "", 300, vkUnknown},
      {"a negative keyCode", "", "", -1, vkUnknown},
      {"no texts at all", nullptr, nullptr, 0, vkUnknown},
  };
  for (const TKeyEventCase& c : cases) {
    EXPECT_EQ(VirtualKey(c.code, c.key, c.keyCode), c.vk) << c.what;
  }
}

// A second row for a name would never be read; the keypad's rows are read
// before the other codes.
TEST(WebKeyTable, HasOneRowPerName) {
  // The set is the caller's, so names add up over several calls; insert reports false in second
  // for a name already there.
  const auto once = [](std::set<std::string>& seen, const TKeyNameRow* rows, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_TRUE(seen.insert(rows[i].name).second) << rows[i].name;
    }
  };
  // Both code tables share one set, since a name in both would hide the later row. Key names get
  // their own, because a text such as "Enter" can be a code and a key alike.
  std::set<std::string> codes, keys;
  once(codes, okno::web::kKeypadCodeRows, okno::web::kKeypadCodeRowCount);
  once(codes, okno::web::kCodeRows, okno::web::kCodeRowCount);
  once(keys, okno::web::kKeyRows, okno::web::kKeyRowCount);
}

}  // namespace
