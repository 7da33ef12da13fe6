// The program's start as the entry function runs it, on the headless
// platform: FormCreate starts the drill before it loads the pictures, and a
// start that fails is shown once and still returns 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/RunProgram.h"
#include "drill/AnswerCycle.h"
#include "drill/QuestionPool.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Graphics.h"
#include "okno/core/SysUtils.h"
#include "okno/core/Text.h"
#include "tests/drill/DrillFixture.h"
#include "tests/shared/HeadlessPlatform.h"
#include "window/FeedbackPictures.h"

extern const std::string kEmbeddedForm1Description;

namespace {
// What the drill showed when a picture was loaded.
struct TSeen {
  TDrillPhase phase;
  std::string question;
};

// A picture format that records each load and loads or fails as told.
struct TRecordingGraphic : TGraphic {
  static inline std::vector<TSeen> seen;
  static inline bool fails = false;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TRecordingGraphic>(); }
  void LoadFromFile(const std::string& fileName) override {
    seen.push_back({Phase, Form1 && Form1->Label1 ? Form1->Label1->Caption() : std::string()});
    if (fails) throw EInvalidGraphic("Niepoprawny obraz mapy bitowej: " + fileName);
  }
  int Width() const override { return 24; }
  int Height() const override { return 24; }
};

class StartupTest : public DrillGlobalsTest {
 protected:
  void SetUp() override {
    DrillGlobalsTest::SetUp();
    HeadlessPlatform().resources["TFORM1"] = kEmbeddedForm1Description;
    HeadlessPlatform().errorBoxes.clear();
    RegisterGraphicClass(".bmp", [] { return std::make_unique<TRecordingGraphic>(); });
    TRecordingGraphic::seen.clear();
  }
  void TearDown() override {
    UnregisterGraphicClass(".bmp");
    HeadlessPlatform().resources["TFORM1"] = kEmbeddedForm1Description;
    HeadlessPlatform().exeName = THeadlessPlatform().exeName;
    DeleteDrillWindow();
    DrillGlobalsTest::TearDown();
  }
};

TEST_F(StartupTest, PicturesAreLoadedOnceTheFirstQuestionIsAsked) {
  struct Case {
    const char* name;
    bool fails;
  };
  for (const Case c : {Case{"pictures load", false}, Case{"pictures fail", true}}) {
    SCOPED_TRACE(c.name);
    TRecordingGraphic::seen.clear();
    TRecordingGraphic::fails = c.fails;
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    ASSERT_EQ(TRecordingGraphic::seen.size(), 2u) << "OK.bmp, then Blad.bmp";
    for (const TSeen& seen : TRecordingGraphic::seen) {
      EXPECT_EQ(seen.phase, dpAnswering);
      EXPECT_EQ(seen.question, std::to_string(Pool.GetFactor1()));
    }
    EXPECT_EQ(OkPicture != nullptr, !c.fails);
    EXPECT_EQ(ErrorPicture != nullptr, !c.fails);
    EXPECT_EQ(Phase, dpAnswering);
    EXPECT_TRUE(HeadlessPlatform().errorBoxes.empty()) << "a failed picture is silent";
    delete Form1;
    Form1 = nullptr;
    delete OkPicture;
    delete ErrorPicture;
    OkPicture = ErrorPicture = nullptr;
    Phase = dpNone;
  }
}

// The separator is the platform's when the first number is shown, not at
// start-up, and it is read once; one set directly after start-up stays.
TEST_F(StartupTest, DecimalSeparatorIsReadAtTheFirstNumberShown) {
  HeadlessPlatform().decimalSeparator = ';';
  Application->Initialize();
  HeadlessPlatform().decimalSeparator = ',';
  EXPECT_EQ(FloatToStr(1.5L), "1,5") << "read after start-up";
  HeadlessPlatform().decimalSeparator = ';';
  EXPECT_EQ(FloatToStr(2.5L), "2,5") << "read once";

  Application->Initialize();
  FormatSettings.DecimalSeparator = '.';
  EXPECT_EQ(FloatToStr(1.5L), "1.5") << "set directly";
  HeadlessPlatform().decimalSeparator = THeadlessPlatform().decimalSeparator;
}

TEST_F(StartupTest, MissingFormIsShownOnceTitledByTheProgramAndReturnsZero) {
  HeadlessPlatform().resources.erase("TFORM1");
  HeadlessPlatform().exeName = PL("C:\\Szkoła\\Rachulec.exe");
  EXPECT_EQ(RunProgram(), 0);
  EXPECT_EQ(Form1, nullptr);
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec");
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].second, "Nie znaleziono zasobu TFORM1");
}
}  // namespace
