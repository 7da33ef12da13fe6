#include <cstdint>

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
}  // namespace
