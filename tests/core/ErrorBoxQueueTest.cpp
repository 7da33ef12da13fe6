// The error box as the application shows it on a platform whose box may stay
// up after ShowErrorBox has returned: one at a time, the others waiting
// their turn, and an end of the program waiting for the last; the end of the
// session waits for none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "okno/core/Application.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

enum class TStep { Error, Close, Terminate, EndSession };

struct TCase {
  const char* what;
  std::vector<TStep> steps;
  // Afterwards: the boxes shown so far (their texts, numbered in the order
  // the errors came), whether one is up, and how often the loop was ended.
  std::vector<std::string> shown;
  bool boxUp;
  int quits;
};

TEST(ErrorBoxQueueTest, OneBoxAtATime) {
  using S = TStep;
  const TCase cases[] = {
      {"an error with no box up is shown", {S::Error}, {"1"}, true, 0},
      {"closed, the forms take input again", {S::Error, S::Close}, {"1"}, false, 0},
      {"an error while a box is up waits", {S::Error, S::Error}, {"1"}, true, 0},
      {"and is shown once the first is closed",
       {S::Error, S::Error, S::Close},
       {"1", "2"},
       true,
       0},
      {"in the order they came",
       {S::Error, S::Error, S::Error, S::Close, S::Close, S::Close},
       {"1", "2", "3"},
       false,
       0},
      {"a start-up failure: shown, the end waits for it", {S::Error, S::Terminate}, {"1"}, true, 0},
      {"and comes once it is closed", {S::Error, S::Terminate, S::Close}, {"1"}, false, 1},
      {"after the errors still waiting",
       {S::Error, S::Error, S::Terminate, S::Close},
       {"1", "2"},
       true,
       0},
      {"ending with no box up is at once", {S::Terminate}, {}, false, 1},
      {"the session's end is at once, a box up or not", {S::Error, S::EndSession}, {"1"}, true, 1},
      {"and drops the boxes still waiting",
       {S::Error, S::Error, S::Terminate, S::EndSession, S::Close},
       {"1"},
       false,
       1},
  };
  THeadlessPlatform& platform = HeadlessPlatform();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    platform.holdBoxes = true;
    platform.errorBoxes.clear();
    platform.quits = 0;
    int errors = 0;
    for (const TStep step : c.steps) {
      switch (step) {
        case S::Error:
          Application->ShowException(Exception(std::to_string(++errors)));
          break;
        case S::Close:
          EXPECT_TRUE(platform.CloseBox());
          break;
        case S::Terminate:
          Application->Terminate();
          break;
        case S::EndSession:
          Application->EndSession();
          break;
      }
    }
    std::vector<std::string> shown;
    for (const auto& box : platform.errorBoxes) {
      EXPECT_EQ(box.first, Application->Title());
      shown.push_back(box.second);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Application->InputBlocked(), c.boxUp);
    EXPECT_EQ(platform.quits, c.quits);
    while (platform.CloseBox()) {
    }
  }
  platform.holdBoxes = false;
  platform.errorBoxes.clear();
}

}  // namespace
