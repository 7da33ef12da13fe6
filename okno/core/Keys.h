#pragma once

#include <cstdint>
#include <set>

// Key codes as the components' key events carry them: the Windows virtual-key
// numbering, whatever the window system underneath.
constexpr uint16_t vkBack = 8;
constexpr uint16_t vkTab = 9;
constexpr uint16_t vkReturn = 13;
constexpr uint16_t vkShift = 16;
constexpr uint16_t vkControl = 17;
constexpr uint16_t vkMenu = 18;  // Alt
constexpr uint16_t vkEscape = 27;
constexpr uint16_t vkSpace = 32;
constexpr uint16_t vkEnd = 35;
constexpr uint16_t vkHome = 36;
constexpr uint16_t vkLeft = 37;
constexpr uint16_t vkUp = 38;
constexpr uint16_t vkRight = 39;
constexpr uint16_t vkDown = 40;
constexpr uint16_t vkDelete = 46;
constexpr uint16_t vkNumpad0 = 0x60;
constexpr uint16_t vkAdd = 0x6B;
constexpr uint16_t vkSubtract = 0x6D;
constexpr uint16_t vkF1 = 0x70;
constexpr uint16_t vkOemPlus = 0xBB;
constexpr uint16_t vkOemComma = 0xBC;
constexpr uint16_t vkOemMinus = 0xBD;
constexpr uint16_t vkOemPeriod = 0xBE;

// Tells an auto-repeated key-down from a press, the same way whatever the
// window system says: a key that goes down again before it came up repeats.
// Keys are told apart by whatever code the window system gives the physical
// key.
class TKeyRepeats {
 public:
  // True when the key was down already.
  bool Down(unsigned code) { return !down_.insert(code).second; }
  void Up(unsigned code) { down_.erase(code); }
  // The window lost the keyboard: releases it never sees.
  void Clear() { down_.clear(); }

 private:
  std::set<unsigned> down_;
};
