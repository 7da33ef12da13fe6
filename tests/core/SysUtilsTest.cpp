#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "okno/core/SysUtils.h"
#include "okno/core/Text.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)
constexpr bool kHasX87 = true;

uint16_t ReadControlWord() {
  uint16_t control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  return control;
}

void WriteControlWord(uint16_t control) {
  // Pending exception flags would fire as soon as their mask is cleared.
  __asm__ __volatile__("fnclex");
  __asm__ __volatile__("fldcw %0" : : "m"(control));
}
#else
constexpr bool kHasX87 = false;
uint16_t ReadControlWord() {
  return 0;
}
void WriteControlWord(uint16_t) {}
#endif

// The program sets the x87 unit up at start-up; the tests run the same way.
class ExtendedPrecisionEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { okno::SetExtendedPrecision(); }
};
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ExtendedPrecisionEnvironment);

TFormatSettings Comma() {
  TFormatSettings settings;
  settings.DecimalSeparator = ',';
  return settings;
}

// How the program turns a score into a percentage: quotient and product in
// extended precision, the product stored as a double.
double Percentage(int right, int all) {
  return static_cast<double>(static_cast<long double>(right) / static_cast<long double>(all) *
                             100.0L);
}

std::string ShownPercentage(int right, int all) {
  return FloatToStr(RoundTo(Percentage(right, all), -1), Comma());
}

// ---------------------------------------------------------------------------
// StrToInt / TryStrToInt

TEST(StrToIntTest, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"7", 7},
      {"123", 123},
      {"-123", -123},
      {"+123", 123},
      {"-0", 0},
      {"+0", 0},
      {"   42", 42},
      {" -42", -42},
      {"  +42", 42},
      {"007", 7},
      {"0000000000000012", 12},
      {"-0000000000000012", -12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"+2147483647", 2147483647},
      {"00000000000000000000002147483647", 2147483647},
      {"-00000000000000000000002147483648", INT32_MIN},
      {"$1A", 26},
      {"$1a", 26},
      {"$ff", 255},
      {"x10", 16},
      {"X10", 16},
      {"0x1A", 26},
      {"0X1a", 26},
      {"0xabcdef", 0xabcdef},
      {"$0", 0},
      {"0x0", 0},
      {"  $10", 16},
      {" 0x10", 16},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$fffffffe", -2},
      {"0xFFFFFFFF", -1},
      {"$000000000001", 1},
      {"$00000000FFFFFFFF", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t value = 12345;
    EXPECT_TRUE(TryStrToInt(c.text, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(StrToInt(c.text), c.value);
  }
}

TEST(StrToIntTest, RejectsEverythingElse) {
  const std::vector<std::string> texts = {
      "",
      " ",
      "   ",
      "\t5",
      "\n5",
      "5 ",
      "5\t",
      "5\n",
      std::string("5\0", 2),
      "-",
      "+",
      "--5",
      "+-5",
      "- 5",
      "5-",
      "1.5",
      "1,000",
      "1e3",
      "12a",
      "a12",
      "0b1",
      "$",
      "x",
      "X",
      "0x",
      "0X",
      "$ 1",
      "$-1",
      "$+1",
      "-$5",
      "+$5",
      "-x5",
      "+0x5",
      "-0x5",
      "00x5",
      "0$5",
      "$$5",
      "0xx5",
      "$G",
      "0x1G",
      "$1 ",
      "2147483648",
      "+2147483648",
      "-2147483649",
      "4294967296",
      "99999999999999999999999",
      "-99999999999999999999999",
      "$100000000",
      "0x100000000",
      "$0000000100000000",
      "$FFFFFFFFFFFFFFFFFFFFFF",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("[" + text + "]");
    int32_t value = 0;
    EXPECT_FALSE(TryStrToInt(text, value));
    EXPECT_THROW(StrToInt(text), EConvertError);
  }
}

TEST(StrToIntTest, ErrorMessageQuotesTheOriginalText) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"12a", PL("'12a' nie jest poprawną liczbą całkowitą")},
      {"", PL("'' nie jest poprawną liczbą całkowitą")},
      {"  5 ", PL("'  5 ' nie jest poprawną liczbą całkowitą")},
      {"2147483648", PL("'2147483648' nie jest poprawną liczbą całkowitą")},
  };
  for (const Case& c : cases) {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << "no exception for '" << c.text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, c.message);
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// ---------------------------------------------------------------------------
// IntToStr

TEST(IntToStrTest, PlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(7), "7");
  EXPECT_EQ(IntToStr(-7), "-7");
  EXPECT_EQ(IntToStr(1000000), "1000000");
  EXPECT_EQ(IntToStr(2147483648LL), "2147483648");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::max()), "9223372036854775807");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
}

// ---------------------------------------------------------------------------
// RoundTo

TEST(RoundToTest, PercentagesToTenths) {
  struct Case {
    int right;
    int all;
    const char* shown;
  };
  // Exact halves (1/80 = 1.25 %, 3/80 = 3.75 %, ...) go to the lower tenth: the
  // factor is the double just above 0.1, so the 64-bit quotient lands a hair
  // under the half. Rounding p * 10 half away from zero in doubles would show
  // the upper tenth for every one of them.
  const Case cases[] = {
      {2, 3, "66,7"},
      {1, 3, "33,3"},
      {1, 6, "16,7"},
      {5, 6, "83,3"},
      {1, 7, "14,3"},
      {1, 8, "12,5"},
      {199, 200, "99,5"},
      {99, 200, "49,5"},
      {1, 200, "0,5"},
      {1, 1, "100"},
      {0, 4, "0"},
      {1, 40, "2,5"},
      {1, 32, "3,1"},
      // Exact halves.
      {1, 80, "1,2"},
      {3, 80, "3,7"},
      {7, 80, "8,7"},
      {9, 80, "11,2"},
      {1, 16, "6,2"},
      {5, 80, "6,2"},
      {3, 16, "18,7"},
      {5, 16, "31,2"},
      {7, 16, "43,7"},
      {13, 16, "81,2"},
      {15, 16, "93,7"},
      {1, 400, "0,2"},
      {3, 400, "0,7"},
      {5, 2000, "0,2"},
      // Halves without an exact double: the stored value decides.
      {11, 2000, "0,6"},  // 0.55 is stored a little above
      {49, 2000, "2,5"},  // 2.45 likewise
      {3, 2000, "0,1"},   // 0.15 is stored a little below
      {7, 2000, "0,3"},   // 0.35 likewise
      {9, 2000, "0,4"},   // 0.45 is above, but by less than 0.1 is
      {59, 2000, "3"},
      // The stored 0.05 is exactly half the factor: a true tie, which goes to even.
      {1, 2000, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.right) + "/" + std::to_string(c.all));
    EXPECT_EQ(ShownPercentage(c.right, c.all), c.shown);
  }
}

TEST(RoundToTest, DecimalSeparatorComesFromSettings) {
  TFormatSettings dot;
  dot.DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(RoundTo(Percentage(2, 3), -1), dot), "66.7");
  EXPECT_EQ(FloatToStr(RoundTo(Percentage(3, 80), -1), dot), "3.7");
}

TEST(RoundToTest, OtherPowersOfTen) {
  struct Case {
    double value;
    int digit;
    const char* shown;
  };
  const Case cases[] = {
      // Whole numbers and above: the factor is exact, so halves are true ties.
      {1234.5, 0, "1234"},
      {1235.5, 0, "1236"},
      {2.5, 0, "2"},
      {-2.5, 0, "-2"},
      {-1.5, 0, "-2"},
      {0.5, 0, "0"},
      {-0.5, 0, "0"},  // a negative zero is shown as 0
      {1250, 2, "1200"},
      {1350, 2, "1400"},
      {150, 2, "200"},
      {-1250, 2, "-1200"},
      {123456789, 3, "123457000"},
      // Below the point the factor is inexact.
      {-2.45, -1, "-2,5"},
      {-0.05, -1, "0"},
      {0.125, -2, "0,12"},
      {0.375, -2, "0,37"},
      {2.675, -2, "2,67"},
      {12.345, -2, "12,35"},
      {0.045, -2, "0,04"},
      {1.23456789012345, -10, "1,2345678901"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.digit));
    EXPECT_EQ(FloatToStr(RoundTo(c.value, c.digit), Comma()), c.shown);
  }
}

TEST(RoundToTest, ResultIsTheIntegerTimesTheFactor) {
  // 312 * 0.1000000000000000055... is just above 31.2 and stores as the double
  // after the one nearest 31.2; the 15-digit display hides that.
  EXPECT_EQ(RoundTo(31.25, -1), 31.200000000000003);
  EXPECT_EQ(RoundTo(2.0 / 3.0 * 100.0, -1), 66.7);
  EXPECT_EQ(RoundTo(1250.0, 2), 1200.0);
}

TEST(RoundToTest, NonFiniteValuesPassThrough) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(RoundTo(inf, -1), inf);
  EXPECT_EQ(RoundTo(-inf, 2), -inf);
  EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<double>::quiet_NaN(), -1)));
}

// ---------------------------------------------------------------------------
// SetExtendedPrecision

TEST(SetExtendedPrecisionTest, SetsPrecisionAndRoundingOnly) {
  if (!kHasX87) GTEST_SKIP() << "no x87 unit";
  const uint16_t saved = ReadControlWord();
  // 0x27F is what Windows x64 starts threads with; the rest vary the rounding
  // control, the infinity bit and two exception masks.
  const uint16_t words[] = {0x027F, 0x037F, 0x007F, 0x017F, 0x0C7F, 0x0E7F, 0x067F, 0x127F, 0x027A};
  for (const uint16_t word : words) {
    WriteControlWord(word);
    const uint16_t before = ReadControlWord();
    okno::SetExtendedPrecision();
    const uint16_t after = ReadControlWord();
    WriteControlWord(saved);
    SCOPED_TRACE(::testing::Message() << std::hex << "word 0x" << word);
    EXPECT_EQ(before & 0x0F00, word & 0x0F00);
    EXPECT_EQ(after, (before & ~0x0F00) | 0x0300);
  }
}

TEST(SetExtendedPrecisionTest, RoundToNeedsTheFullSignificand) {
  if (!kHasX87) GTEST_SKIP() << "no x87 unit";
  const uint16_t saved = ReadControlWord();
  // 53-bit significands, as on Windows x64 before the program sets the unit up.
  WriteControlWord(static_cast<uint16_t>((saved & ~0x0F00) | 0x0200));
  const double short_below = RoundTo(Percentage(3, 80), -1);
  const double short_above = RoundTo(2.45, -1);
  okno::SetExtendedPrecision();
  const double full_below = RoundTo(Percentage(3, 80), -1);
  const double full_above = RoundTo(2.45, -1);
  WriteControlWord(saved);

  // With 53 bits the quotient 37.4999999999999979... rounds to 37.5, a tie that
  // goes to 38; 24.5000000000000004... rounds to 24.5, a tie that goes to 24.
  EXPECT_EQ(FloatToStr(short_below, Comma()), "3,8");
  EXPECT_EQ(FloatToStr(short_above, Comma()), "2,4");
  EXPECT_EQ(FloatToStr(full_below, Comma()), "3,7");
  EXPECT_EQ(FloatToStr(full_above, Comma()), "2,5");
}

// ---------------------------------------------------------------------------
// FloatToStr

TEST(FloatToStrTest, GeneralFormat) {
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0L, "0"},
      {-0.0L, "0"},
      {1.0L, "1"},
      {-1.0L, "-1"},
      {100.0L, "100"},
      {0.5L, "0,5"},
      {-0.5L, "-0,5"},
      {12.5L, "12,5"},
      {0.1, "0,1"},
      {0.1 + 0.2, "0,3"},  // 0.30000000000000004
      {1.0 / 3.0, "0,333333333333333"},
      {2.0 / 3.0, "0,666666666666667"},
      {-2.0 / 3.0, "-0,666666666666667"},
      {1234.5678, "1234,5678"},
      {12345.678901234567, "12345,6789012346"},
      // Rounded from the exact binary value, not from the shortest decimal form.
      {1.000000000000145, "1,00000000000014"},
      {1.000000000000005, "1,00000000000001"},
      // Fixed notation down to 1E-4 and up to 15 integer digits.
      {0.0001, "0,0001"},
      {0.00012345, "0,00012345"},
      {9.999999999999999e-05, "0,0001"},  // rounds up into the fixed range
      {0.00001, "1E-5"},
      {0.000015, "1,5E-5"},
      {1.5e-7, "1,5E-7"},
      {-1.5e-7, "-1,5E-7"},
      {123456789012345.0, "123456789012345"},
      {999999999999999.4, "999999999999999"},
      {999999999999999.9, "1E15"},  // rounds up out of it
      // Exact ties in the sixteenth digit go to the even neighbour.
      {1000000000000005.0, "1E15"},
      {1000000000000015.0, "1,00000000000002E15"},
      {1e15, "1E15"},
      {-1e15, "-1E15"},
      {1e16, "1E16"},
      {123456789012345678.0, "1,23456789012346E17"},
      {1e20, "1E20"},
      {1e100, "1E100"},
      {1.7976931348623157e308, "1,79769313486232E308"},
      {5e-324, "4,94065645841247E-324"},
      {2.2250738585072014e-308, "2,2250738585072E-308"},
  };
  const TFormatSettings comma = Comma();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value, comma), c.text);
  }
}

// Any double, normal or not, shows the same 15 digits as the library's own
// correctly rounded conversion.
TEST(FloatToStrTest, AgreesWithTheCorrectlyRoundedConversion) {
  std::mt19937_64 random(20261222);
  TFormatSettings dot;
  dot.DecimalSeparator = '.';
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    if (i % 4 == 0) bits &= 0x800FFFFFFFFFFFFFu;  // subnormals
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    char expected[40];
#if defined(__cpp_lib_to_chars)
    const auto end = std::to_chars(expected, expected + sizeof expected - 1, value,
                                   std::chars_format::scientific, 14);
    *end.ptr = '\0';
#else
    // A libc++ without the floating-point to_chars; its C library's printf
    // (musl's) rounds exactly as well.
    std::snprintf(expected, sizeof expected, "%.14e", value);
#endif
    const std::string shown = FloatToStr(value, dot);
    ASSERT_EQ(std::strtod(shown.c_str(), nullptr), std::strtod(expected, nullptr))
        << shown << " for " << expected;
  }
}

TEST(FloatToStrTest, NonFiniteValues) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(FloatToStr(inf, Comma()), "INF");
  EXPECT_EQ(FloatToStr(-inf, Comma()), "-INF");
  EXPECT_EQ(FloatToStr(std::numeric_limits<long double>::quiet_NaN(), Comma()), "NAN");
}

TEST(FloatToStrTest, SingleArgumentFormUsesGlobalSettings) {
  const TFormatSettings saved = FormatSettings;
  FormatSettings.DecimalSeparator = ',';
  EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
  EXPECT_EQ(FloatToStr(66.7), "66,7");
  FormatSettings.DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(66.7), "66.7");
  EXPECT_EQ(FloatToStr(100.0), "100");
  FormatSettings = saved;
}

}  // namespace
