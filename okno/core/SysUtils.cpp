#include "okno/core/SysUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "okno/core/Messages.h"
#include "okno/core/Text.h"

TFormatSettings FormatSettings;

namespace {

char SeparatorOf(const TFormatSettings& settings) {
  if (settings.DecimalSeparator != '\0') return settings.DecimalSeparator;
  const char read = settings.ReadDecimalSeparator ? settings.ReadDecimalSeparator() : '\0';
  return read != '\0' ? read : '.';
}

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

// The exact decimal digits of a finite, non-zero double's magnitude, rounded
// to 15 significant digits (half to even). Returns how many digits it wrote;
// exponent is the power of ten of the first. Exact big-integer arithmetic, so
// no conversion tables and no printf are needed.
int SignificantDigits(double number, char (&digits)[15], int& exponent) {
  uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  if (biased != 0) mantissa |= uint64_t{1} << 52;
  int binary = (biased != 0 ? biased : 1) - 1075;  // value = mantissa * 2^binary

  // The value as limbs * 10^decimal, limbs in base 10^9, least significant first.
  constexpr uint32_t kBase = 1000000000;
  std::vector<uint32_t> limbs;
  for (; mantissa != 0; mantissa /= kBase) limbs.push_back(static_cast<uint32_t>(mantissa % kBase));
  const auto multiply = [&limbs](uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<uint32_t>(carry % kBase));
  };
  int decimal = 0;
  for (; binary > 0; binary -= std::min(binary, 30)) multiply(uint32_t{1} << std::min(binary, 30));
  // m * 2^-k = m * 5^k * 10^-k; 5^13 is the largest power of five below 2^32.
  for (; binary < 0; binary += std::min(-binary, 13)) {
    const int step = std::min(-binary, 13);
    uint32_t power = 1;
    for (int i = 0; i < step; ++i) power *= 5;
    multiply(power);
    decimal -= step;
  }

  std::string text = std::to_string(limbs.back());
  for (size_t i = limbs.size() - 1; i-- > 0;) {
    const std::string part = std::to_string(limbs[i]);
    text.append(9 - part.size(), '0');
    text += part;
  }
  exponent = static_cast<int>(text.size()) - 1 + decimal;

  int count = static_cast<int>(std::min(text.size(), sizeof digits));
  std::memcpy(digits, text.data(), static_cast<size_t>(count));
  if (text.size() > sizeof digits) {
    const char next = text[sizeof digits];
    const bool beyond = text.find_first_not_of('0', sizeof digits + 1) != std::string::npos;
    const bool odd = (digits[count - 1] - '0') % 2 != 0;
    if (next > '5' || (next == '5' && (beyond || odd))) {
      int i = count - 1;
      for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {  // 999...9 became 1000...0
        digits[0] = '1';
        ++exponent;
      }
    }
  }
  return count;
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
  if (!TryStrToInt(text, value)) throw EConvertError("'" + text + PL(msg::kNotAnInteger));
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

char CurrentDecimalSeparator() {
  if (FormatSettings.DecimalSeparator == '\0')
    FormatSettings.DecimalSeparator = SeparatorOf(FormatSettings);
  return FormatSettings.DecimalSeparator;
}

std::string FloatToStr(long double value) {
  CurrentDecimalSeparator();
  return FloatToStr(value, FormatSettings);
}

std::string FloatToStr(long double value, const TFormatSettings& settings) {
  // The values shown are doubles widened on the way in; narrowing is exact for
  // them and lets the conversion below stay clear of the C runtime's printf.
  const double number = static_cast<double>(value);
  if (std::isnan(number)) return "NAN";
  if (std::isinf(number)) return number < 0 ? "-INF" : "INF";
  if (number == 0) return "0";

  constexpr int kDigits = 15;
  char digits[kDigits];
  int exponent = 0;
  int count = SignificantDigits(number, digits, exponent);
  while (count > 1 && digits[count - 1] == '0') --count;

  const char separator = SeparatorOf(settings);
  std::string text;
  if (number < 0) text += '-';
  if (exponent < -4 || exponent >= kDigits) {
    text += digits[0];
    if (count > 1) {
      text += separator;
      text.append(digits + 1, count - 1);
    }
    text += 'E';
    text += std::to_string(exponent);
  } else if (exponent < 0) {
    text += '0';
    text += separator;
    text.append(static_cast<size_t>(-exponent - 1), '0');
    text.append(digits, count);
  } else {
    const int whole = exponent + 1;
    if (count <= whole) {
      text.append(digits, count);
      text.append(static_cast<size_t>(whole - count), '0');
    } else {
      text.append(digits, whole);
      text += separator;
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
