#pragma once

#include <cstdint>
#include <set>

// Key codes as the components' key events carry them: the Windows virtual-key
// numbering, whatever the window system underneath. A realisation maps each
// key its window system names to one of these; the punctuation keys are
// named after what they carry on the US layout.
constexpr uint16_t vkCancel = 0x03;  // Ctrl+Pause
constexpr uint16_t vkBack = 0x08;    // Backspace
constexpr uint16_t vkTab = 0x09;
constexpr uint16_t vkClear = 0x0C;    // keypad 5 without Num Lock
constexpr uint16_t vkReturn = 0x0D;   // either Enter
constexpr uint16_t vkShift = 0x10;    // either Shift
constexpr uint16_t vkControl = 0x11;  // either Ctrl
constexpr uint16_t vkMenu = 0x12;     // either Alt
constexpr uint16_t vkPause = 0x13;
constexpr uint16_t vkCapital = 0x14;  // Caps Lock
constexpr uint16_t vkKana = 0x15;     // also Hangul
constexpr uint16_t vkJunja = 0x17;
constexpr uint16_t vkFinal = 0x18;
constexpr uint16_t vkKanji = 0x19;  // also Hanja
constexpr uint16_t vkEscape = 0x1B;
constexpr uint16_t vkConvert = 0x1C;
constexpr uint16_t vkNonConvert = 0x1D;
constexpr uint16_t vkAccept = 0x1E;
constexpr uint16_t vkModeChange = 0x1F;
constexpr uint16_t vkSpace = 0x20;
constexpr uint16_t vkPrior = 0x21;  // Page Up
constexpr uint16_t vkNext = 0x22;   // Page Down
constexpr uint16_t vkEnd = 0x23;
constexpr uint16_t vkHome = 0x24;
constexpr uint16_t vkLeft = 0x25;
constexpr uint16_t vkUp = 0x26;
constexpr uint16_t vkRight = 0x27;
constexpr uint16_t vkDown = 0x28;
constexpr uint16_t vkSelect = 0x29;
constexpr uint16_t vkPrint = 0x2A;
constexpr uint16_t vkExecute = 0x2B;
constexpr uint16_t vkSnapshot = 0x2C;  // Print Screen
constexpr uint16_t vkInsert = 0x2D;
constexpr uint16_t vkDelete = 0x2E;
constexpr uint16_t vkHelp = 0x2F;
constexpr uint16_t vk0 = 0x30;
constexpr uint16_t vk1 = 0x31;
constexpr uint16_t vk2 = 0x32;
constexpr uint16_t vk3 = 0x33;
constexpr uint16_t vk4 = 0x34;
constexpr uint16_t vk5 = 0x35;
constexpr uint16_t vk6 = 0x36;
constexpr uint16_t vk7 = 0x37;
constexpr uint16_t vk8 = 0x38;
constexpr uint16_t vk9 = 0x39;
constexpr uint16_t vkA = 0x41;
constexpr uint16_t vkB = 0x42;
constexpr uint16_t vkC = 0x43;
constexpr uint16_t vkD = 0x44;
constexpr uint16_t vkE = 0x45;
constexpr uint16_t vkF = 0x46;
constexpr uint16_t vkG = 0x47;
constexpr uint16_t vkH = 0x48;
constexpr uint16_t vkI = 0x49;
constexpr uint16_t vkJ = 0x4A;
constexpr uint16_t vkK = 0x4B;
constexpr uint16_t vkL = 0x4C;
constexpr uint16_t vkM = 0x4D;
constexpr uint16_t vkN = 0x4E;
constexpr uint16_t vkO = 0x4F;
constexpr uint16_t vkP = 0x50;
constexpr uint16_t vkQ = 0x51;
constexpr uint16_t vkR = 0x52;
constexpr uint16_t vkS = 0x53;
constexpr uint16_t vkT = 0x54;
constexpr uint16_t vkU = 0x55;
constexpr uint16_t vkV = 0x56;
constexpr uint16_t vkW = 0x57;
constexpr uint16_t vkX = 0x58;
constexpr uint16_t vkY = 0x59;
constexpr uint16_t vkZ = 0x5A;
constexpr uint16_t vkLWin = 0x5B;
constexpr uint16_t vkRWin = 0x5C;
constexpr uint16_t vkApps = 0x5D;  // the context menu key
constexpr uint16_t vkSleep = 0x5F;
constexpr uint16_t vkNumpad0 = 0x60;  // with Num Lock
constexpr uint16_t vkNumpad1 = 0x61;
constexpr uint16_t vkNumpad2 = 0x62;
constexpr uint16_t vkNumpad3 = 0x63;
constexpr uint16_t vkNumpad4 = 0x64;
constexpr uint16_t vkNumpad5 = 0x65;
constexpr uint16_t vkNumpad6 = 0x66;
constexpr uint16_t vkNumpad7 = 0x67;
constexpr uint16_t vkNumpad8 = 0x68;
constexpr uint16_t vkNumpad9 = 0x69;
constexpr uint16_t vkMultiply = 0x6A;
constexpr uint16_t vkAdd = 0x6B;
constexpr uint16_t vkSeparator = 0x6C;
constexpr uint16_t vkSubtract = 0x6D;
constexpr uint16_t vkDecimal = 0x6E;
constexpr uint16_t vkDivide = 0x6F;
constexpr uint16_t vkF1 = 0x70;
constexpr uint16_t vkF2 = 0x71;
constexpr uint16_t vkF3 = 0x72;
constexpr uint16_t vkF4 = 0x73;
constexpr uint16_t vkF5 = 0x74;
constexpr uint16_t vkF6 = 0x75;
constexpr uint16_t vkF7 = 0x76;
constexpr uint16_t vkF8 = 0x77;
constexpr uint16_t vkF9 = 0x78;
constexpr uint16_t vkF10 = 0x79;
constexpr uint16_t vkF11 = 0x7A;
constexpr uint16_t vkF12 = 0x7B;
constexpr uint16_t vkF13 = 0x7C;
constexpr uint16_t vkF14 = 0x7D;
constexpr uint16_t vkF15 = 0x7E;
constexpr uint16_t vkF16 = 0x7F;
constexpr uint16_t vkF17 = 0x80;
constexpr uint16_t vkF18 = 0x81;
constexpr uint16_t vkF19 = 0x82;
constexpr uint16_t vkF20 = 0x83;
constexpr uint16_t vkF21 = 0x84;
constexpr uint16_t vkF22 = 0x85;
constexpr uint16_t vkF23 = 0x86;
constexpr uint16_t vkF24 = 0x87;
constexpr uint16_t vkNumLock = 0x90;
constexpr uint16_t vkScroll = 0x91;  // Scroll Lock
constexpr uint16_t vkLShift = 0xA0;
constexpr uint16_t vkRShift = 0xA1;
constexpr uint16_t vkLControl = 0xA2;
constexpr uint16_t vkRControl = 0xA3;
constexpr uint16_t vkLMenu = 0xA4;
constexpr uint16_t vkRMenu = 0xA5;
constexpr uint16_t vkBrowserBack = 0xA6;
constexpr uint16_t vkBrowserForward = 0xA7;
constexpr uint16_t vkBrowserRefresh = 0xA8;
constexpr uint16_t vkBrowserStop = 0xA9;
constexpr uint16_t vkBrowserSearch = 0xAA;
constexpr uint16_t vkBrowserFavorites = 0xAB;
constexpr uint16_t vkBrowserHome = 0xAC;
constexpr uint16_t vkVolumeMute = 0xAD;
constexpr uint16_t vkVolumeDown = 0xAE;
constexpr uint16_t vkVolumeUp = 0xAF;
constexpr uint16_t vkMediaNextTrack = 0xB0;
constexpr uint16_t vkMediaPrevTrack = 0xB1;
constexpr uint16_t vkMediaStop = 0xB2;
constexpr uint16_t vkMediaPlayPause = 0xB3;
constexpr uint16_t vkLaunchMail = 0xB4;
constexpr uint16_t vkLaunchMediaSelect = 0xB5;
constexpr uint16_t vkLaunchApp1 = 0xB6;
constexpr uint16_t vkLaunchApp2 = 0xB7;
constexpr uint16_t vkOem1 = 0xBA;       // ; :
constexpr uint16_t vkOemPlus = 0xBB;    // = +
constexpr uint16_t vkOemComma = 0xBC;   // , <
constexpr uint16_t vkOemMinus = 0xBD;   // - _
constexpr uint16_t vkOemPeriod = 0xBE;  // . >
constexpr uint16_t vkOem2 = 0xBF;       // / ?
constexpr uint16_t vkOem3 = 0xC0;       // ` ~
constexpr uint16_t vkOem4 = 0xDB;       // [ {
constexpr uint16_t vkOem5 = 0xDC;       // \ |
constexpr uint16_t vkOem6 = 0xDD;       // ] }
constexpr uint16_t vkOem7 = 0xDE;       // ' "
constexpr uint16_t vkOem8 = 0xDF;
constexpr uint16_t vkOem102 = 0xE2;  // the key between the left Shift and Z of a 102-key keyboard
constexpr uint16_t vkProcessKey = 0xE5;  // a key an input method took
constexpr uint16_t vkAttn = 0xF6;
constexpr uint16_t vkCrSel = 0xF7;
constexpr uint16_t vkExSel = 0xF8;
constexpr uint16_t vkErEof = 0xF9;
constexpr uint16_t vkPlay = 0xFA;
constexpr uint16_t vkZoom = 0xFB;
constexpr uint16_t vkPa1 = 0xFD;
constexpr uint16_t vkOemClear = 0xFE;

// A key no virtual key stands for. Windows reports such keys with this code
// too, so a program sees it the same way on every window system.
constexpr uint16_t vkUnknown = 0xFF;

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
