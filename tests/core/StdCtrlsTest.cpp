// Labels that size themselves to their caption (okno/core/StdCtrls).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"
#include "tests/core/ComponentHelpers.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// TLabel AutoSize

class LabelAutoSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The measure sits on the platform object that other tests use too, so TearDown takes it away
    // again.
    HeadlessPlatform().measure = MeasureText;
    // Starts at 1 by 1, so that any other size in a test comes from the label measuring itself.
    label->SetBounds(10, 16, 1, 1);
  }
  void TearDown() override { HeadlessPlatform().measure = nullptr; }

  // Must stay declared before label, whose initialiser takes this form's address.
  TForm form{nullptr};
  TLabel* label = Make<TLabel>(&form, &form, "Label1");
};

TEST_F(LabelAutoSizeTest, SizesItselfToItsCaption) {
  ASSERT_TRUE(label->AutoSize());
  // Attached after SetUp has set the bounds, so the recorded changes are those of the caption
  // alone.
  FakePeer* peer = AttachPeer(*label);

  label->SetCaption("Komentarz");
  // The expected sizes allow 6 per character: 9 characters make 54.
  EXPECT_EQ(label->Width(), 54);
  EXPECT_EQ(label->Height(), 16);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 16);
  // The window learns the new size with the new text.
  EXPECT_EQ(peer->changes, (std::vector<TChange>{TChange::Bounds, TChange::Text}));

  label->SetCaption("Dobrze\nZle");
  // The longest line sets the width, 6 characters or 36, and two lines of 16 set the height.
  EXPECT_EQ(label->Width(), 36);
  EXPECT_EQ(label->Height(), 32);
}

TEST_F(LabelAutoSizeTest, FollowsItsFontOwnOrInherited) {
  label->SetCaption("Cz1");
  label->SetFont(MakeFont("Arial", -20));
  EXPECT_EQ(label->Height(), 25);

  auto* follower = Make<TLabel>(&form, &form, "Label2");
  follower->SetCaption("Cz2");
  form.SetFont(MakeFont("Comic Sans MS", -13));
  // Label2 has no font of its own and follows the form's; Label1 keeps the 25 its own font gave
  // it.
  EXPECT_EQ(follower->Height(), 18);
  EXPECT_EQ(label->Height(), 25);
}

TEST_F(LabelAutoSizeTest, SizesItselfWhenLoaded) {
  label->SetCaption("Cz1");
  label->SetBounds(10, 16, 21, 99);  // as a description might give it

  label->Loaded();

  EXPECT_EQ(label->Width(), 18);
  EXPECT_EQ(label->Height(), 16);
}

TEST_F(LabelAutoSizeTest, KeepsItsSizeWithAutoSizeOff) {
  label->SetAutoSize(false);
  label->SetBounds(10, 16, 50, 20);
  label->SetCaption("[ODPOWIEDZI]");
  label->SetFont(MakeFont("Arial", -30));
  // Caption, font and loading would each resize the label if AutoSize were on.
  label->Loaded();
  EXPECT_EQ(label->Width(), 50);
  EXPECT_EQ(label->Height(), 20);

  // Switching on measures at once, with the caption and font set meanwhile: 12 characters make 72.
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 72);
  EXPECT_EQ(label->Height(), 35);
}

TEST_F(LabelAutoSizeTest, KeepsItsSizeWithoutAMeasure) {
  // AutoSize stays on here, yet with nothing to measure by, the label keeps the 1 by 1 from SetUp.
  HeadlessPlatform().measure = nullptr;
  label->SetCaption("Komentarz");
  label->Loaded();
  EXPECT_EQ(label->Width(), 1);
  EXPECT_EQ(label->Height(), 1);
}

}  // namespace
