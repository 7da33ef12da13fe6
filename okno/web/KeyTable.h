#pragma once

#include <cstddef>
#include <cstdint>

// The page names a key three ways: event.code (the physical key), event.key
// (what the layout made of it) and keyCode (a number most browsers take from
// Windows's virtual keys); the components by the Windows virtual-key
// numbering (okno/core/Keys.h). Plain data, which a test reads without a
// browser.
namespace okno::web {

struct TKeyNameRow {
  const char* name;
  uint16_t key;
};

struct TKeyCodeRow {
  int keyCode;
  uint16_t key;
};

extern const TKeyNameRow kCodeRows[];
extern const std::size_t kCodeRowCount;
// The keypad's digits and decimal key, which are other keys without Num Lock.
extern const TKeyNameRow kKeypadCodeRows[];
extern const std::size_t kKeypadCodeRowCount;
extern const TKeyNameRow kKeyRows[];
extern const std::size_t kKeyRowCount;
// The keyCodes that are not Windows's own number for the key.
extern const TKeyCodeRow kKeyCodeRows[];
extern const std::size_t kKeyCodeRowCount;

// The key code for a key event's code, key (UTF-8; either may be empty or
// null) and keyCode; vkUnknown when none of the three names a key.
uint16_t VirtualKey(const char* code, const char* key, int keyCode);

}  // namespace okno::web
