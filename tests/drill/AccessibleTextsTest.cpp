#include <string>

#include "drill/AnswerCycle.h"
#include "tests/drill/DrillFixture.h"

namespace {

// What a screen reader is given in one phase of the drill.
struct Reading {
  std::string editName;
  std::string buttonDescription;
  std::string imageName;
};

class AccessibleTextsTest : public DrillWindowTest {
 protected:
  void SetUp() override {
    clock.pairs[clock.now] = {6, 7};
    DrillWindowTest::SetUp();
  }
  Reading Read() const {
    return {Form1->Edit1->AccessibleName(), Form1->Button1->AccessibleDescription(),
            Form1->Image1->AccessibleName()};
  }
  void NextQuestionIs(int f1, int f2) {
    clock.now += 1;
    clock.pairs[clock.now] = {f1, f2};
  }
};

void ExpectReading(const Reading& got, const Reading& want) {
  EXPECT_EQ(got.editName, want.editName);
  EXPECT_EQ(got.buttonDescription, want.buttonDescription);
  EXPECT_EQ(got.imageName, want.imageName);
}

TEST_F(AccessibleTextsTest, FollowTheQuestionAndTheVerdictThroughTheRounds) {
  struct Step {
    const char* what;
    const char* entry;  // typed, then Enter; null: the button is pressed
    Reading want;
  };
  const Step steps[] = {
      {"right answer", "42", {"6 razy 7", "Dobrze!", "Dobrze!"}},
      {"next question", nullptr, {"3 razy 10", "", ""}},
      {"not a number", "abc", {"3 razy 10", "", ""}},
      {"wrong answer", "31", {"3 razy 10", "Wynik: 30", "Wynik: 30"}},
      {"same question again", nullptr, {"3 razy 10", "", ""}},
      {"right after all", "30", {"3 razy 10", "Dobrze!", "Dobrze!"}},
  };
  ExpectReading(Read(), {"6 razy 7", "", ""});
  NextQuestionIs(3, 10);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.entry) {
      Answer(s.entry);
    } else {
      Form1->Button1->Click();
    }
    ExpectReading(Read(), s.want);
  }
}

// The verdict is set while it is still hidden: it reaches the button only
// when it is shown, after the focus has moved there.
TEST_F(AccessibleTextsTest, VerdictDescribesTheButtonOnlyWhileShown) {
  Form1->Label5->SetCaption("Dobrze!");
  EXPECT_EQ(Form1->Button1->AccessibleDescription(), "");
  Form1->Label5->Show();
  EXPECT_EQ(Form1->Button1->AccessibleDescription(), "Dobrze!");
  EXPECT_EQ(Form1->Image1->AccessibleName(), "Dobrze!");
  Form1->Label5->Hide();
  EXPECT_EQ(Form1->Button1->AccessibleDescription(), "");
  EXPECT_EQ(Form1->Image1->AccessibleName(), "");
  // Labels and the button keep the platform's own reading: their captions.
  for (TControl* c : {static_cast<TControl*>(Form1->Label1), static_cast<TControl*>(Form1->Label6),
                      static_cast<TControl*>(Form1->Button1)}) {
    EXPECT_EQ(c->AccessibleName(), "") << c->Name();
  }
}

}  // namespace
