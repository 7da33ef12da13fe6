// The decimal separator of the percentage comes from the user's locale
// (LC_NUMERIC); this test runs with a Polish one, which has a comma.
#include <gtest/gtest.h>

#include <clocale>

#include "GtkTestSupport.h"
#include "MainWindowFixture.h"
#include "drill/QuestionPool.h"
#include "okno/core/Platform.h"
#include "okno/core/SysUtils.h"
#include "okno/gtk/ControlPeer.h"
#include "window/Unit1.h"

namespace {
class RegionalSettingsTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    InitializeGtkApplication();
    const char* numeric = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_STRNE(numeric, "C") << "no Polish locale here: scripts/setup.sh generates pl_PL.UTF-8";
    MainWindowFixture::SetUp();
  }
};

TEST_F(RegionalSettingsTest, ScoreLineUsesTheUsersDecimalSeparator) {
  ASSERT_EQ(CurrentPlatform()->DecimalSeparator(), ',');
  const char* answers[] = {"42", "42", "0"};
  for (const char* answer : answers) {
    Do(drillcases::Input::Type, answer);
    Do(drillcases::Input::Enter);
    Pool.Clear();  // 6 x 7 again: same second, nothing mastered
    Do(drillcases::Input::Enter);
  }
  EXPECT_EQ(WidgetText(score), "[ODPOWIEDZI]\nwszystkie: 3\npoprawne: 2 (66,7%)");
}
}  // namespace
