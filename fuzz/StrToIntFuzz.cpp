// StrToInt and TryStrToInt against a reference model of the integer forms
// they accept, written here from the rules and sharing nothing with the
// conversion code:
//
//   blanks*  ( ['+' | '-'] decimal-digit+           within -2147483648..2147483647
//            | ('$' | 'x' | 'X' | "0x" | "0X") hex-digit+   within 0..0xFFFFFFFF )
//
// where a blank is character 32 only and nothing may follow. A hexadecimal
// value is the 32-bit pattern of the result ($FFFFFFFF is -1). Everything else,
// the empty text and embedded NUL characters included, is invalid and makes
// StrToInt raise EConvertError with the message that quotes the text.
//
// Any disagreement calls __builtin_trap() so that libFuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "okno/core/Exceptions.h"
#include "okno/core/SysUtils.h"
#include "okno/core/Text.h"

namespace {

struct TModelResult {
  bool valid;
  int32_t value;
};

constexpr TModelResult kInvalid{false, 0};

// Beyond every value either form accepts; accumulation stops growing here.
constexpr uint64_t kCap = UINT64_C(1) << 36;

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  static const char kDigits[] = "0123456789abcdef";
  const char lower = (c >= 'A' && c <= 'F') ? static_cast<char>(c - 'A' + 'a') : c;
  for (int i = 0; i < 16; ++i) {
    if (kDigits[i] == lower) return i;
  }
  return -1;
}

// Decimal digits, or hexadecimal ones when radix is 16, filling all of digits;
// at least one. The magnitude saturates at kCap.
bool Accumulate(const std::string& digits, unsigned radix, uint64_t& magnitude) {
  if (digits.empty()) return false;
  magnitude = 0;
  for (char c : digits) {
    int d = -1;
    if (radix == 10) {
      d = IsDecimalDigit(c) ? c - '0' : -1;
    } else {
      d = HexValue(c);
    }
    if (d < 0) return false;
    magnitude = magnitude * radix + static_cast<uint64_t>(d);
    if (magnitude > kCap) magnitude = kCap;
  }
  return true;
}

TModelResult Model(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  const std::string rest = text.substr(start);
  if (rest.empty()) return kInvalid;

  size_t hexDigitsAt = 0;
  if (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X') {
    hexDigitsAt = 1;
  } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    hexDigitsAt = 2;
  }
  if (hexDigitsAt != 0) {
    uint64_t magnitude = 0;
    if (!Accumulate(rest.substr(hexDigitsAt), 16, magnitude)) return kInvalid;
    if (magnitude > UINT64_C(0xFFFFFFFF)) return kInvalid;
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    int32_t value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return {true, value};
  }

  bool negative = false;
  size_t digitsAt = 0;
  if (rest[0] == '+' || rest[0] == '-') {
    negative = rest[0] == '-';
    digitsAt = 1;
  }
  uint64_t magnitude = 0;
  if (!Accumulate(rest.substr(digitsAt), 10, magnitude)) return kInvalid;
  const int64_t value =
      negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return kInvalid;
  return {true, static_cast<int32_t>(value)};
}

[[noreturn]] void Mismatch(const char* what, const std::string& text) {
  std::fprintf(stderr, "StrToInt mismatch: %s (input of %zu bytes)\n", what, text.size());
  __builtin_trap();
}

void Check(const std::string& text) {
  const TModelResult expected = Model(text);

  int32_t value = 0;
  const bool ok = TryStrToInt(text, value);
  if (ok != expected.valid) Mismatch(ok ? "TryStrToInt accepted" : "TryStrToInt rejected", text);
  if (ok && value != expected.value) Mismatch("TryStrToInt value", text);

  bool threw = false;
  try {
    const int32_t converted = StrToInt(text);
    if (converted != expected.value) Mismatch("StrToInt value", text);
  } catch (const EConvertError& e) {
    threw = true;
    if (e.Message != "'" + text + PL("' nie jest poprawną liczbą całkowitą")) {
      Mismatch("EConvertError message", text);
    }
  }
  // Any other exception escapes and libFuzzer reports it as a crash.
  if (threw == expected.valid) Mismatch(threw ? "StrToInt raised" : "StrToInt did not raise", text);

  // What IntToStr writes, StrToInt reads back.
  if (expected.valid && StrToInt(IntToStr(expected.value)) != expected.value) {
    Mismatch("IntToStr round trip", text);
  }
}

// The model itself, on the cases whose answer is known; a wrong model would
// otherwise agree with a wrong conversion or report a right one.
void CheckModel() {
  struct TCase {
    std::string text;
    bool valid;
    int32_t value;
  };
  const TCase cases[] = {
      {"0", true, 0},
      {"-0", true, 0},
      {"+7", true, 7},
      {"   42", true, 42},
      {"000123", true, 123},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"00000000002147483647", true, INT32_MAX},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"$FFFFFFFF", true, -1},
      {"$7fffffff", true, INT32_MAX},
      {"0X80000000", true, INT32_MIN},
      {"x1f", true, 31},
      {"X0", true, 0},
      {"0x000000000000ff", true, 255},
      {"$100000000", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"00x1", false, 0},
      {"-$1", false, 0},
      {"+0x1", false, 0},
      {"$-1", false, 0},
      {"$G", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"+", false, 0},
      {"-", false, 0},
      {"+-1", false, 0},
      {"- 1", false, 0},
      {"\t12", false, 0},
      {"12 ", false, 0},
      {"1 2", false, 0},
      {"1.0", false, 0},
      {std::string("1\0", 2), false, 0},
      {std::string("\0"
                   "1",
                   2),
       false, 0},
      {std::string("$F\0", 3), false, 0},
  };
  for (const TCase& c : cases) {
    const TModelResult got = Model(c.text);
    if (got.valid != c.valid || (c.valid && got.value != c.value)) {
      std::fprintf(stderr, "reference model is wrong for \"%s\"\n", c.text.c_str());
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  CheckModel();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The length is explicit: NUL bytes stay part of the text.
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  return 0;
}
