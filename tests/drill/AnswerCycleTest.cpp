/*
 * Drives the drill window through its own controls and checks after each step that phase,
 * captions, focus, counters and question pool agree. The fake clock decides which factors a given
 * second draws, so the expected product is known in advance. A round is Answer, which types and
 * presses Enter, then a click on the button for the next question; ExpectAnswering and
 * ExpectReviewing hold what must be true in those two phases. The start-up tests at the end call
 * CreateForm themselves, because there the creation is meant to fail.
 */
#include <memory>

#include "drill/AnswerCycle.h"
#include "okno/core/SysUtils.h"
#include "okno/core/Text.h"
#include "tests/drill/DrillFixture.h"
#include "tests/shared/HeadlessPlatform.h"
#include "window/FeedbackPictures.h"

// Declared outside the unnamed namespace: inside it, the name would mean a separate string with
// internal linkage.
extern const std::string kEmbeddedForm1Description;

namespace {
// With no answers yet, the last line ends at the count; a percentage in brackets follows only
// after the first judged answer.
constexpr const char* kFreshScore = "[ODPOWIEDZI]\nwszystkie: 0\npoprawne: 0";

class AnswerCycleTest : public DrillWindowTest {
 protected:
  // The pair is planted before the base SetUp because that creates the window, and creating it
  // already draws the first question.
  void SetUp() override {
    clock.pairs[clock.now] = {6, 7};
    DrillWindowTest::SetUp();
  }
  // Used after a refused entry as well as for a new question, so a refusal must leave the same
  // empty, enabled and focused field.
  void ExpectAnswering() {
    EXPECT_EQ(Phase, dpAnswering);
    EXPECT_EQ(Form1->Edit1->Text(), "");
    EXPECT_TRUE(Form1->Edit1->Enabled());
    EXPECT_EQ(Form1->ActiveControl(), Form1->Edit1);
    EXPECT_FALSE(Form1->Image1->Visible());
    EXPECT_FALSE(Form1->Label5->Visible());
    EXPECT_EQ(Form1->Label5->Caption(), "");
    EXPECT_EQ(Form1->Button1->Caption(), "Sprawdzenie");
  }
  void ExpectReviewing(const std::string& verdict, const std::string& answer) {
    EXPECT_EQ(Phase, dpReviewing);
    EXPECT_EQ(Form1->ActiveControl(), Form1->Button1);
    EXPECT_TRUE(Form1->Label5->Visible());
    EXPECT_EQ(Form1->Label5->Caption(), verdict);
    EXPECT_TRUE(Form1->Image1->Visible());
    EXPECT_FALSE(Form1->Edit1->Enabled());
    EXPECT_EQ(Form1->Edit1->Text(), answer) << "the judged answer stays, greyed out";
    EXPECT_EQ(Form1->Button1->Caption(), "Dalej");
  }
};

TEST_F(AnswerCycleTest, StartShowsTheFirstQuestionAndWaitsForTheAnswer) {
  EXPECT_EQ(Form1->Label1->Caption(), "6");
  EXPECT_EQ(Form1->Label2->Caption(), "*");
  EXPECT_EQ(Form1->Label3->Caption(), "7");
  EXPECT_EQ(Form1->Label4->Caption(), "=");
  ExpectAnswering();
  EXPECT_EQ(Form1->Label6->Caption(), kFreshScore);
  EXPECT_EQ(AnswerCount, 0);
  EXPECT_EQ(CorrectCount, 0);
  EXPECT_TRUE(HeadlessPlatform().errorBoxes.empty());
}

TEST_F(AnswerCycleTest, RightAnswerPraisesCountsAndClosesThePair) {
  Answer("42");
  ExpectReviewing("Dobrze!", "42");
  EXPECT_EQ(AnswerCount, 1);
  EXPECT_EQ(CorrectCount, 1);
  EXPECT_EQ(Pool.IsMastered(6, 7), 1);
  EXPECT_EQ(Pool.MasteredCount, 1);
  EXPECT_EQ(Form1->Label6->Caption(), "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 1 (100%)");
}

// 41 misses 6 x 7 = 42 by one: the answer is counted, but the pair is not marked, so it can be
// asked again.
TEST_F(AnswerCycleTest, WrongAnswerShowsTheProductAndLeavesThePairOpen) {
  Answer("41");
  ExpectReviewing("Wynik: 42", "41");
  EXPECT_EQ(AnswerCount, 1);
  EXPECT_EQ(CorrectCount, 0);
  EXPECT_EQ(Pool.IsMastered(6, 7), 0);
  EXPECT_EQ(Form1->Label6->Caption(), "[ODPOWIEDZI]\nwszystkie: 1\npoprawne: 0 (0%)");
}

// Refused entries include a trailing space, a leading tab, a prefix without digits, and values too
// large: 2147483648 is one past the 32-bit maximum, and $100000000 needs a 33rd bit. None of them
// may count as an answer.
TEST_F(AnswerCycleTest, TextThatIsNoIntegerEmptiesTheFieldAndKeepsTheQuestion) {
  for (const char* text : {"", "abc", "12 ", "\t42", "42,0", "4 2", "-", "$", "0x", "42abc",
                           "2147483648", "$100000000", "-$2A", PL("ą")}) {
    SCOPED_TRACE(std::string("entry: [") + text + "]");
    Answer(text);
    ExpectAnswering();
    EXPECT_EQ(Form1->Label1->Caption(), "6");
    EXPECT_EQ(Form1->Label3->Caption(), "7");
    EXPECT_EQ(AnswerCount, 0);
    EXPECT_EQ(CorrectCount, 0);
    EXPECT_EQ(Form1->Label6->Caption(), kFreshScore);
  }
  EXPECT_TRUE(HeadlessPlatform().errorBoxes.empty()) << "no message for a bad entry";
}

// Leading spaces, a plus sign, leading zeros and the hexadecimal prefixes are accepted: $2A is 2 *
// 16 + 10 = 42. A leading zero does not mean octal, or 042 would be 34.
TEST_F(AnswerCycleTest, EveryFormOfTheProductThatConvertsIsRight) {
  for (const char* text : {"42", " 42", "   42", "+42", "042", "0000042", "$2A", "$2a", "x2A",
                           "X2a", "0x2A", "0X2a", "$0000002A"}) {
    SCOPED_TRACE(std::string("entry: [") + text + "]");
    Answer(text);
    EXPECT_EQ(Phase, dpReviewing);
    EXPECT_EQ(Form1->Label5->Caption(), "Dobrze!");
    // The right answer has just closed 6 x 7. Without reopening it, the next click would bring
    // another pair and 42 would be wrong.
    Pool.Clear();
    Form1->Button1->Click();  // next question: the same second, the same pair
  }
  // One count for each of the 13 entries: clearing the pool leaves the counters alone.
  EXPECT_EQ(AnswerCount, 13);
  EXPECT_EQ(CorrectCount, 13);
}

// The ends of the 32-bit range still convert, so they are judged and counted instead of being
// refused. No Pool.Clear is needed here, since a wrong answer leaves 6 x 7 open and the same
// second draws it again.
TEST_F(AnswerCycleTest, NumbersThatConvertButDifferAreWrong) {
  for (const char* text : {"43", "-42", "0", "$2B", "2147483647", "-2147483648", "$FFFFFFFF"}) {
    SCOPED_TRACE(std::string("entry: [") + text + "]");
    Answer(text);
    EXPECT_EQ(Form1->Label5->Caption(), "Wynik: 42");
    Form1->Button1->Click();
  }
  EXPECT_EQ(AnswerCount, 7);
  EXPECT_EQ(CorrectCount, 0);
}

TEST_F(AnswerCycleTest, NextQuestionClearsTheVerdictAndKeepsTheScoreLine) {
  Answer("42");
  const std::string score = Form1->Label6->Caption();
  // Draws depend on the second, so a new pair needs a new second as well as an entry in the table.
  clock.now += 1;
  clock.pairs[clock.now] = {3, 4};
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Label1->Caption(), "3");
  EXPECT_EQ(Form1->Label3->Caption(), "4");
  ExpectAnswering();
  EXPECT_EQ(Form1->Label6->Caption(), score);
  EXPECT_EQ(AnswerCount, 1);
}

// By the time Enter is sent the field is disabled, but KeyDown is called on it directly and still
// moves the cycle on.
TEST_F(AnswerCycleTest, EnterInTheFieldAndTheButtonDriveTheSameCycle) {
  Form1->Edit1->SetText("42");
  Form1->Button1->Click();  // the mouse path judges too
  EXPECT_EQ(Phase, dpReviewing);
  PressEnterInEdit();  // and Enter in the field would bring the next question
  EXPECT_EQ(Phase, dpAnswering);
}

TEST_F(AnswerCycleTest, OnlyEnterReachesTheCycleAndTheKeyIsLeftAsItWas) {
  Form1->Edit1->SetText("42");
  // 0x10D has 13 in its low byte, so a comparison cut to eight bits would take it for Enter.
  for (uint16_t key : {uint16_t{10}, uint16_t{32}, uint16_t{9}, uint16_t{65}, uint16_t{0x10D}}) {
    // KeyDown gets a copy it could change; comparing it with key afterwards shows that the handler
    // did not swallow the key.
    uint16_t k = key;
    Form1->Edit1->KeyDown(k, ssShift | ssCtrl);
    EXPECT_EQ(k, key);
    EXPECT_EQ(Phase, dpAnswering);
  }
  uint16_t enter = 13;
  Form1->Edit1->KeyDown(enter, ssShift | ssCtrl | ssAlt);  // modifiers do not matter
  EXPECT_EQ(enter, 13);
  EXPECT_EQ(Phase, dpReviewing);
}

TEST_F(AnswerCycleTest, WrongPairComesBackRightPairDoesNot) {
  clock.tickStep = 500;  // every later pick is decided by the scan
  // Starts from no mastered pairs and the lowest-first scan, so the two fallbacks below must give
  // 1 x 1 and then 10 x 10.
  Pool.Clear();
  Answer("0");  // 6 x 7 wrong
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Label1->Caption() + "x" + Form1->Label3->Caption(), "1x1");
  Answer("1");
  Form1->Button1->Click();
  EXPECT_EQ(Form1->Label1->Caption() + "x" + Form1->Label3->Caption(), "10x10");
  EXPECT_EQ(Pool.IsMastered(1, 1), 1);
  EXPECT_EQ(Pool.IsMastered(6, 7), 0);
}

TEST_F(AnswerCycleTest, AllHundredPairsRightThenTheDrillStartsOver) {
  clock.tickStep = 500;
  for (int i = 0; i < 100; ++i) {
    const int product = Pool.GetFactor1() * Pool.GetFactor2();
    Answer(IntToStr(product));
    ASSERT_EQ(Form1->Label5->Caption(), "Dobrze!") << "round " << i;
    // The last round stays in review, so the full pool can be checked before the next click clears
    // it.
    if (i < 99) Form1->Button1->Click();
  }
  EXPECT_EQ(Pool.MasteredCount, 100);
  EXPECT_EQ(Form1->Label6->Caption(), "[ODPOWIEDZI]\nwszystkie: 100\npoprawne: 100 (100%)");
  // The 99 clicks before this one each scanned and flipped the direction, leaving it at highest
  // first. Getting 1 x 1 and not 10 x 10 shows that the clear resets the direction too.
  Form1->Button1->Click();
  EXPECT_EQ(Pool.MasteredCount, 0);
  EXPECT_EQ(Form1->Label1->Caption() + "x" + Form1->Label3->Caption(), "1x1");
  EXPECT_EQ(AnswerCount, 100) << "counters are never reset";
}

// Stands in for a real picture format. Its id is the length of the loaded file name, and a clone
// carries the id on as a new object, so comparing pointers tells sharing from copying.
class FakeGraphic : public TGraphic {
 public:
  explicit FakeGraphic(int id = 0) : id(id) {}
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<FakeGraphic>(id); }
  void LoadFromFile(const std::string& fileName) override {
    if (fileName.find("missing") != std::string::npos) throw EFOpenError("cannot open");
    id = static_cast<int>(fileName.size());
  }
  int Width() const override { return 25; }
  int Height() const override { return 25; }
  int id;
};

TEST_F(AnswerCycleTest, VerdictShowsItsPictureOrNoneWhenAbsent) {
  OkPicture = new TPicture;
  // The registration is global, so it is withdrawn as soon as the one load is done.
  RegisterGraphicClass(".fake", [] { return std::make_unique<FakeGraphic>(); });
  OkPicture->LoadFromFile("ok.fake");
  UnregisterGraphicClass(".fake");

  Answer("42");
  const TGraphic* shown = Form1->Image1->Picture()->Graphic();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, OkPicture->Graphic()) << "shared, not copied per verdict";
  delete OkPicture;
  // TearDown deletes this global again, which is harmless only once it is null.
  OkPicture = nullptr;
  ASSERT_EQ(Form1->Image1->Picture()->Graphic(), shown) << "outlives its source";
  // Reads through the pointer after its source is gone; 7 is the length of "ok.fake".
  EXPECT_EQ(dynamic_cast<const FakeGraphic*>(shown)->id, 7);

  Form1->Button1->Click();  // 6 x 7 is closed: the scan brings 1 x 1
  Answer("5");              // ErrorPicture is absent
  // The praise picture from the round before must not stay beside a wrong verdict.
  EXPECT_TRUE(Form1->Image1->Picture()->Empty());
  EXPECT_EQ(Form1->Label5->Caption(), "Wynik: 1");
}

// A failed conversion merely empties the field, whereas an error from the draw must reach the
// caller. The answer goes first because the draw comes with the next question.
TEST_F(AnswerCycleTest, FailureOtherThanConversionLeavesTheCycle) {
  Answer("42");
  clock.throwOnDraw = true;
  EXPECT_THROW(Form1->Button1->Click(), std::runtime_error);
}

// Resets the globals without opening a window, so each test can prepare the resource or the clock
// before CreateForm runs.
class StartUpTest : public DrillGlobalsTest {};

TEST_F(StartUpTest, FailingFormCreateIsShownAndTheWindowIsStillCreated) {
  HeadlessPlatform().resources["TFORM1"] = kEmbeddedForm1Description;
  HeadlessPlatform().errorBoxes.clear();
  HeadlessPlatform().exeName = "C:\\Rachulec\\Rachulec.exe";
  // Set before CreateForm, so the very first draw fails while the form is being created. The error
  // box then holds the title, taken from the program's file name without folder and extension, and
  // the message.
  clock.throwOnDraw = true;
  Application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].second, "generator broken");
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec");
  // The base TearDown does not free a window, so the test does it.
  delete Form1;
  Form1 = nullptr;
}

TEST_F(StartUpTest, UnreadableDescriptionLeavesNoForm) {
  // In turn: empty text, an unclosed block, an unknown property, an unknown control class, and a
  // form of the wrong class.
  for (const char* text : {"", "TForm1 Form1 {", "TForm1 Form1 { Bogus = 1 }",
                           "TForm1 Form1 { TWidget W1 { } }", "TForm2 Form1 { }"}) {
    SCOPED_TRACE(text);
    HeadlessPlatform().resources["TFORM1"] = text;
    EXPECT_THROW(Application->CreateForm(Form1), EReadError);
    EXPECT_EQ(Form1, nullptr);
  }
  // A resource that is absent raises a different exception from one that cannot be read.
  // DrillWindowTest stores the text again in its SetUp.
  HeadlessPlatform().resources.erase("TFORM1");
  EXPECT_THROW(Application->CreateForm(Form1), EResNotFound);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_TRUE(Application->Components().empty()) << "nothing is left behind";
}

TEST_F(StartUpTest, UnitGlobalsHoldTheirTexts) {
  EXPECT_EQ(PraiseText, "Dobrze!");
  // The trailing space belongs to the prefix, as in "Wynik: 42".
  EXPECT_EQ(ResultPrefix, "Wynik: ");
}
}  // namespace
