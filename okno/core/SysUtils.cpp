#include "okno/core/SysUtils.h"

#include <charconv>
#include <cmath>

TFormatSettings FormatSettings;

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Hexadecimal digits from pos to the end, at least one, value at most 32 bits.
bool ParseHex(const std::string& text, size_t pos, int32_t& value) {
  if (pos >= text.size()) return false;
  uint32_t bits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = HexDigitValue(text[pos]);
    if (digit < 0) return false;
    if (bits > 0x0FFFFFFFu) return false;  // one more digit would need a 33rd bit
    bits = (bits << 4) | static_cast<uint32_t>(digit);
  }
  // The pattern is the value: $FFFFFFFF is -1.
  value = bits <= 0x7FFFFFFFu ? static_cast<int32_t>(bits)
                              : static_cast<int32_t>(bits - 0x80000000u) + INT32_MIN;
  return true;
}

// Optional sign, then decimal digits from pos to the end, within the int32_t range.
bool ParseDecimal(const std::string& text, size_t pos, int32_t& value) {
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos >= text.size()) return false;
  // Magnitude of INT32_MIN; anything above it is out of range either way.
  constexpr uint32_t kLimit = 0x80000000u;
  uint32_t magnitude = 0;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c < '0' || c > '9') return false;
    const uint32_t digit = static_cast<uint32_t>(c - '0');
    if (magnitude > (kLimit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  if (negative) {
    value = magnitude == kLimit ? INT32_MIN : -static_cast<int32_t>(magnitude);
  } else {
    if (magnitude > static_cast<uint32_t>(INT32_MAX)) return false;
    value = static_cast<int32_t>(magnitude);
  }
  return true;
}

// 10^exponent (exponent >= 0) rounded once to a double. The powers up to 10^27 are exact
// in a 64-bit significand, so those come out correctly rounded.
double PowerOfTen(int exponent) {
  long double power = 1.0L;
  for (int i = 0; i < exponent; ++i) power *= 10.0L;
  return static_cast<double>(power);
}

// Nearest integer under the x87 rounding control (nearest, ties to even, after
// SetExtendedPrecision).
long double RoundToInteger(long double x) {
#if defined(__i386__) || defined(__x86_64__)
  __asm__("frndint" : "=t"(x) : "0"(x));
  return x;
#else
  return std::nearbyint(x);
#endif
}

}  // namespace

bool TryStrToInt(const std::string& text, int32_t& value) {
  size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size()) return false;
  const char first = text[pos];
  if (first == '$' || first == 'x' || first == 'X') return ParseHex(text, pos + 1, value);
  if (first == '0' && pos + 1 < text.size() && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
    return ParseHex(text, pos + 2, value);
  }
  return ParseDecimal(text, pos, value);
}

int32_t StrToInt(const std::string& text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) throw EConvertError("'" + text + "' is not a valid integer value");
  return value;
}

std::string IntToStr(int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double RoundTo(double value, int digit) {
  // Stored as a double even where the arithmetic runs in x87 registers, which
  // would otherwise keep the factor (and the result) in extended precision.
  volatile double factor = digit >= 0 ? PowerOfTen(digit) : 1.0 / PowerOfTen(-digit);
  // Going through memory keeps the compiler from folding or reordering the
  // extended steps: the quotient must keep all 64 bits before it is rounded.
  volatile long double extended_value = value;
  volatile long double extended_factor = factor;
  volatile long double quotient = extended_value / extended_factor;
  volatile long double integer = RoundToInteger(quotient);
  volatile long double product = integer * extended_factor;
  volatile double result = static_cast<double>(product);
  return result;
}

std::string FloatToStr(long double value) {
  return FloatToStr(value, FormatSettings);
}

std::string FloatToStr(long double value, const TFormatSettings& settings) {
  // The values shown are doubles widened on the way in; narrowing is exact for
  // them and lets the conversion below stay clear of the C runtime's printf.
  const double number = static_cast<double>(value);
  if (std::isnan(number)) return "NAN";
  if (std::isinf(number)) return number < 0 ? "-INF" : "INF";
  if (number == 0) return "0";

  // d.dddddddddddddde±x: 15 significant digits, correctly rounded.
  constexpr int kDigits = 15;
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                    std::chars_format::scientific, kDigits - 1);
  const char* const end = result.ptr;

  char digits[kDigits];
  int count = 0;
  const char* p = buffer;
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && count < kDigits) digits[count++] = *p;
  }
  int exponent = 0;
  if (p != end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;

  std::string text;
  if (number < 0) text += '-';
  if (exponent < -4 || exponent >= kDigits) {
    text += digits[0];
    if (count > 1) {
      text += settings.DecimalSeparator;
      text.append(digits + 1, count - 1);
    }
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent < 0) {
    text += '0';
    text += settings.DecimalSeparator;
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text.append(digits, count);
  } else {
    const int whole = exponent + 1;
    if (count <= whole) {
      text.append(digits, count);
      text.append(static_cast<size_t>(whole - count), '0');
    } else {
      text.append(digits, whole);
      text += settings.DecimalSeparator;
      text.append(digits + whole, count - whole);
    }
  }
  return text;
}

namespace okno {

void SetExtendedPrecision() {
#if defined(__i386__) || defined(__x86_64__)
  // Precision control (bits 8-9) to 11b, 64-bit significands; rounding control
  // (bits 10-11) to 00b, nearest. The exception masks stay as they are.
  uint16_t control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  control = static_cast<uint16_t>((control & ~0x0F00u) | 0x0300u);
  __asm__ __volatile__("fldcw %0" : : "m"(control));
#endif
}

}  // namespace okno
