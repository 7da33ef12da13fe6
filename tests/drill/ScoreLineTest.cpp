#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "drill/AnswerCycle.h"
#include "drill/ScoreLine.h"
#include "okno/core/SysUtils.h"
#include "tests/drill/DrillFixture.h"

namespace {
using ScoreLineTest = DrillGlobalsTest;

std::string Percent(int right, int all) {
  const std::string line = ScoreLineText(all, right);
  const auto open = line.rfind(" (");
  if (open == std::string::npos) return "<none>";
  return line.substr(open + 2, line.size() - open - 4);
}

TEST_F(ScoreLineTest, BeforeAnyAnswerThereIsNoPercentage) {
  EXPECT_EQ(ScoreLineText(0, 0), "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0");
}

TEST_F(ScoreLineTest, ThreeLinesWithCountsAndPercentage) {
  EXPECT_EQ(ScoreLineText(3, 2), "[ODPOWIEDZI]\nwszystkie: 3\npoprawne: 2 (66,7%)");
  EXPECT_EQ(ScoreLineText(123456, 0), "[ODPOWIEDZI]\nwszystkie: 123456\npoprawne: 0 (0%)");
}

TEST_F(ScoreLineTest, PercentageRoundsToTenthsAsTheFloatingPointUnitDoes) {
  struct Case {
    int right, all;
    const char* expected;
  };
  const Case cases[] = {
      {2, 3, "66,7"},
      {1, 6, "16,7"},
      {1, 8, "12,5"},
      {199, 200, "99,5"},
      {1, 1, "100"},
      {0, 4, "0"},
      {1, 80, "1,2"},
      {3, 80, "3,7"},
      {1, 16, "6,2"},
      {3, 16, "18,7"},
      {11, 2000, "0,6"},
      {59, 2000, "3"},
      // Exactly halfway between two tenths: the lower one, where a rounding
      // in doubles would give the upper.
      {5, 16, "31,2"},
      {7, 16, "43,7"},
      {7, 80, "8,7"},
      {13, 16, "81,2"},
      {15, 16, "93,7"},
      {1, 400, "0,2"},
      {3, 400, "0,7"},
      // Halves without an exact double: whichever side the stored value lies on.
      {3, 2000, "0,1"},
      {49, 2000, "2,5"},
      {1999, 2000, "99,9"},
      {1, 3, "33,3"},
      {1, 7, "14,3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Percent(c.right, c.all), c.expected) << c.right << " of " << c.all;
  }
}

TEST_F(ScoreLineTest, SeparatorFollowsTheRegionalSettings) {
  FormatSettings.DecimalSeparator = '.';
  EXPECT_EQ(Percent(2, 3), "66.7");
  EXPECT_EQ(Percent(1, 1), "100");
}

TEST_F(ScoreLineTest, NoAnswersAfterAWrapShowNoPercentage) {
  EXPECT_EQ(Percent(5, -3), "<none>");
}

// FNV-1a over every score line with 1 <= answers <= n and 0 <= right <= answers,
// each followed by a line break.
uint64_t HashOfScoreLines(int n) {
  uint64_t hash = 14695981039346656037ull;
  for (int all = 1; all <= n; ++all) {
    for (int right = 0; right <= all; ++right) {
      for (const char c : ScoreLineText(all, right) + "\n") {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
      }
    }
  }
  return hash;
}

// The lines as the x87 build writes them, hashed there; a build with another
// long double (WebAssembly's has 113 significant bits) must write each the
// same. A thousand answers keep the run to seconds under node.
TEST_F(ScoreLineTest, EveryLineUpToAThousandAnswersIsTheX87Ones) {
  EXPECT_EQ(HashOfScoreLines(1000), 0xba439305b5922557ull);
}

// The tenths as the program computed them before the integer rounding, with
// RoundTo's arithmetic in long double.
int64_t TenthsInExtendedPrecision(int32_t all, int32_t right) {
  const double percent =
      static_cast<double>(static_cast<long double>(right) / static_cast<long double>(all) * 100.0L);
  return std::llround(RoundTo(percent, -1) * 10.0);
}

// Every pair up to n answers. From 2000 on that holds every half: its
// ratio, reduced, has a denominator dividing 2000.
void ExpectEveryPairUpTo(int32_t n) {
  int mismatches = 0;
  for (int32_t all = 1; all <= n; ++all) {
    for (int32_t right = 0; right <= all; ++right) {
      if (PercentInTenths(all, right) != TenthsInExtendedPrecision(all, right) &&
          ++mismatches <= 10) {
        ADD_FAILURE() << right << " of " << all << ": " << PercentInTenths(all, right)
                      << " against " << TenthsInExtendedPrecision(all, right);
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// A 64-bit significand is what the line is defined by. WebAssembly's long
// double has 113 bits: it agrees while right <= all (up to 2000 answers here,
// as fast as node allows), not on some halves that only counts wrapped past
// 2^32 answers reach.
constexpr bool kX87 = std::numeric_limits<long double>::digits == 64;

TEST_F(ScoreLineTest, TenthsAreTheExtendedPrecisionOnesForEveryPair) {
  ExpectEveryPairUpTo(kX87 ? 20000 : 2000);
}

TEST_F(ScoreLineTest, TenthsAreTheExtendedPrecisionOnesForLargeCounts) {
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int32_t> any(1, INT32_MAX);
  for (int i = 0; i < 200000; ++i) {
    const int32_t all = any(random);
    const int32_t right = std::uniform_int_distribution<int32_t>(0, all)(random);
    ASSERT_EQ(PercentInTenths(all, right), TenthsInExtendedPrecision(all, right))
        << right << " of " << all;
  }
  // Halves at large counts: every half's ratio scaled up.
  for (int32_t k = 1; k < 2000; k += 2) {
    const int32_t scale = INT32_MAX / 2000;
    ASSERT_EQ(PercentInTenths(2000 * scale, k * scale),
              TenthsInExtendedPrecision(2000 * scale, k * scale))
        << k << " of 2000, scaled";
  }
  if (!kX87) return;
  // After 2^32 answers the counters wrap, and the right ones may be more than
  // all or negative: halves there are close enough to be decided by the 64th bit.
  for (int i = 0; i < 200000; ++i) {
    const int32_t right = any(random) | 1;
    const int32_t all = i % 3 == 0 ? 2000 : i % 3 == 1 ? 400 : 16;
    for (const int32_t sign : {1, -1}) {
      ASSERT_EQ(PercentInTenths(all, sign * right), TenthsInExtendedPrecision(all, sign * right))
          << sign * right << " of " << all;
    }
  }
  for (const int32_t right : {INT32_MIN, INT32_MIN + 1, INT32_MAX}) {
    for (const int32_t all : {1, 2, 3, 16, 2000, INT32_MAX}) {
      EXPECT_EQ(PercentInTenths(all, right), TenthsInExtendedPrecision(all, right))
          << right << " of " << all;
    }
  }
}

// The line as it was written with FloatToStr, for counts after a wrap too.
TEST_F(ScoreLineTest, PercentagesOfAnyCountsAreWrittenAsFloatToStrWritesThem) {
  const int32_t pairs[][2] = {{16, 1},  {16, -1},       {16, -3},       {100000, -1}, {3, 7},
                              {1, 100}, {1, INT32_MIN}, {7, INT32_MAX}, {2000, -49}};
  for (const auto& pair : pairs) {
    const int32_t all = pair[0], right = pair[1];
    const double percent = static_cast<double>(static_cast<long double>(right) /
                                               static_cast<long double>(all) * 100.0L);
    const std::string line = ScoreLineText(all, right);
    EXPECT_EQ(line.substr(line.rfind(" (")), " (" + FloatToStr(RoundTo(percent, -1)) + "%)")
        << right << " of " << all;
  }
}
}  // namespace
