#pragma once

#include <cstdint>
#include <string>

#include "okno/core/Exceptions.h"

// Regional settings the conversions use. TApplication::Initialize has the
// platform's decimal separator (the user's locale on Windows and GTK, the
// browser's language on the page) read when the first number is shown; until
// then, and in tests, the settings are whatever is set here.
struct TFormatSettings {
  char DecimalSeparator = '.';
  // Asked while DecimalSeparator is 0; FloatToStr(value) keeps its answer in
  // the global settings, so a separator set directly is never asked for again.
  char (*ReadDecimalSeparator)() = nullptr;
};
extern TFormatSettings FormatSettings;

// Accepts optional leading blanks (character 32 only), then either an optional
// '+' or '-' directly followed by decimal digits within the 32-bit signed
// range, or (unsigned) a hexadecimal number after '$', 'x', 'X', "0x" or "0X"
// fitting in 32 bits and taken as a 32-bit pattern. Nothing may follow.
// Anything else raises EConvertError, whose message quotes the text.
int32_t StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, int32_t& value);

std::string IntToStr(int64_t value);

// Rounds to the power of ten given by digit (-1: tenths) the way the x87 unit
// does it: factor 10^digit as a double, quotient in extended precision rounded
// to the nearest integer (ties to even), times the factor, stored as a double.
double RoundTo(double value, int digit);

// General format, at most 15 significant digits, no trailing zeros, no trailing
// separator; scientific ("1,5E-7", "1E20") where the general format needs it.
std::string FloatToStr(long double value);
std::string FloatToStr(long double value, const TFormatSettings& settings);

// The separator FloatToStr(value) writes: FormatSettings', asked for at the
// first call and kept there.
char CurrentDecimalSeparator();

namespace okno {
// Puts the x87 unit into 64-bit significands and rounding to nearest, leaving
// the exception masks as they are. Called at start-up by the application.
void SetExtendedPrecision();
}  // namespace okno
