// Controls (okno/core/Controls): the font and colour they inherit, and what their
// windows and their owner hear of each change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Controls.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"
#include "tests/core/ComponentHelpers.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// Font and colour inheritance

class InheritanceTest : public ::testing::Test {
 protected:
  // The label sits in the box and the box on the form, so an inherited value has two steps to
  // travel: form to box, then box to label. The form owns both controls and frees them with
  // itself.
  InheritanceTest()
      : box(Make<TBox>(&form, &form, "Box")), label(Make<TLabel>(&form, box, "Label")) {}

  // Declared ahead of the pointers because members are initialised in declaration order and both
  // initialisers need a finished form.
  TForm form{nullptr};
  TBox* box;
  TLabel* label;
};

TEST_F(InheritanceTest, FontFollowsTheParentChainUntilSetOnTheChild) {
  const TFont comic = MakeFont("Comic Sans MS", -13);
  form.SetFont(comic);
  EXPECT_TRUE(label->ParentFont());
  EXPECT_EQ(box->Font(), comic);
  EXPECT_EQ(label->Font(), comic);

  const TFont own = MakeFont("Arial", -16);
  label->SetFont(own);
  EXPECT_FALSE(label->ParentFont());

  const TFont later = MakeFont("Tahoma", -11);
  form.SetFont(later);
  EXPECT_EQ(box->Font(), later);
  EXPECT_EQ(label->Font(), own);
}

TEST_F(InheritanceTest, FontSetOnAContainerIsWhatItsChildrenFollow) {
  const TFont boxFont = MakeFont("Arial", -16);
  box->SetFont(boxFont);
  // The box stopped following at its own SetFont, so this change ends there. The label still
  // follows its parent, and therefore shows Arial, not Tahoma.
  form.SetFont(MakeFont("Tahoma", -11));

  EXPECT_EQ(box->Font(), boxFont);
  EXPECT_EQ(label->Font(), boxFont);
}

TEST_F(InheritanceTest, ColourFollowsTheParentChainUntilSetOnTheChild) {
  form.SetColor(clActiveBorder);
  EXPECT_TRUE(label->ParentColor());
  EXPECT_EQ(box->Color(), clActiveBorder);
  EXPECT_EQ(label->Color(), clActiveBorder);

  label->SetColor(clWhite);
  EXPECT_FALSE(label->ParentColor());
  form.SetColor(clWindow);
  EXPECT_EQ(box->Color(), clWindow);
  EXPECT_EQ(label->Color(), clWhite);

  box->SetColor(clBlack);
  // Made after the box has a colour of its own: it takes black on joining, and the form's later
  // change stops at the box before reaching it.
  auto* other = Make<TLabel>(&form, box, "Other");
  form.SetColor(clBtnFace);
  EXPECT_EQ(other->Color(), clBlack);
}

TEST_F(InheritanceTest, JoiningAParentTakesItsFontAndColourUnlessSetOwn) {
  form.SetFont(MakeFont("Comic Sans MS", -13));
  form.SetColor(clActiveBorder);

  // With a null parent Make skips SetParent, so both labels stay outside the parent chain while
  // the form already has its font and colour.
  auto* follower = Make<TLabel>(&form, nullptr, "Follower");
  auto* independent = Make<TLabel>(&form, nullptr, "Independent");
  const TFont own = MakeFont("Arial", -16);
  // Set while there is no parent: this must already count as the label's own value, or the
  // SetParent below would replace it with the form's.
  independent->SetFont(own);
  independent->SetColor(clWhite);

  follower->SetParent(&form);
  independent->SetParent(&form);

  EXPECT_EQ(follower->Font(), form.Font());
  EXPECT_EQ(follower->Color(), clActiveBorder);
  EXPECT_EQ(independent->Font(), own);
  EXPECT_EQ(independent->Color(), clWhite);
}

// ---------------------------------------------------------------------------
// Peers hear of changes

TEST(PeerTest, HearsOfEachChangeThatHappened) {
  // One row per change, run on a fresh form. The list must match exactly, so an empty one demands
  // silence and a single entry also rules out a second notification.
  struct Case {
    const char* what;
    std::function<void(TForm&, TEdit&)> change;
    std::vector<TChange> heard;
  };
  const Case cases[] = {
      {"caption", [](TForm&, TEdit& e) { e.SetCaption("7"); }, {TChange::Text}},
      {"text", [](TForm&, TEdit& e) { e.SetText("42"); }, {TChange::Text}},
      {"bounds", [](TForm&, TEdit& e) { e.SetBounds(1, 2, 30, 40); }, {TChange::Bounds}},
      {"same bounds", [](TForm&, TEdit& e) { e.SetBounds(10, 20, 80, 24); }, {}},
      {"hidden", [](TForm&, TEdit& e) { e.Hide(); }, {TChange::Visible}},
      {"shown while visible", [](TForm&, TEdit& e) { e.Show(); }, {}},
      {"disabled", [](TForm&, TEdit& e) { e.SetEnabled(false); }, {TChange::Enabled}},
      {"enabled while enabled", [](TForm&, TEdit& e) { e.SetEnabled(true); }, {}},
      {"font", [](TForm&, TEdit& e) { e.SetFont(MakeFont("Arial", -20)); }, {TChange::Font}},
      {"parent's font",
       [](TForm& f, TEdit&) { f.SetFont(MakeFont("Arial", -20)); },
       {TChange::Font}},
      {"colour", [](TForm&, TEdit& e) { e.SetColor(clWhite); }, {TChange::Color}},
      {"parent's colour", [](TForm& f, TEdit&) { f.SetColor(clWhite); }, {TChange::Color}},
      {"tab order", [](TForm&, TEdit& e) { e.SetTabOrder(3); }, {TChange::TabOrder}},
      {"accessible name",
       [](TForm&, TEdit& e) { e.SetAccessibleName("6 razy 7"); },
       {TChange::AccessibleName}},
      {"same accessible name", [](TForm&, TEdit& e) { e.SetAccessibleName(""); }, {}},
      {"accessible description",
       [](TForm&, TEdit& e) { e.SetAccessibleDescription("Dobrze!"); },
       {TChange::AccessibleDescription}},
      {"same accessible description", [](TForm&, TEdit& e) { e.SetAccessibleDescription(""); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm form(nullptr);
    auto* edit = Make<TEdit>(&form, &form, "Edit1");
    // Comes before the peer is attached, so it is not recorded. The "same bounds" row repeats
    // these four numbers and expects nothing; the "bounds" row differs and expects one entry.
    edit->SetBounds(10, 20, 80, 24);
    FakePeer* peer = AttachPeer(*edit);
    c.change(form, *edit);
    EXPECT_EQ(peer->changes, c.heard);
  }
}

// A form that records what its controls report, and what each control's
// window had heard by then.
class TListeningForm : public TForm {
 public:
  using TForm::TForm;
  struct Heard {
    std::string control;
    TChange what;
    // Size of the peer's list at the moment of the report. A 1 for the first change means the
    // window was told before the owner; the other way round would give 0.
    size_t peerChanges;
    bool operator==(const Heard& o) const {
      return control == o.control && what == o.what && peerChanges == o.peerChanges;
    }
  };
  std::vector<Heard> heard;

 protected:
  void OwnedControlChanged(TControl& control, TChange what) override {
    // Null when the control has no peer, and also when it has one of another type; both are
    // recorded as 0 changes.
    auto* peer = dynamic_cast<FakePeer*>(control.Peer());
    heard.push_back({control.Name(), what, peer ? peer->changes.size() : 0});
  }
};

TEST(OwnerTest, HearsOfItsControlsChangesOnceTheirWindowsHave) {
  using Heard = TListeningForm::Heard;
  struct Case {
    const char* what;
    std::function<void(TListeningForm&, TLabel&, TEdit&)> change;
    std::vector<Heard> heard;
  };
  const Case cases[] = {
      {"caption",
       [](auto&, TLabel& l, auto&) { l.SetCaption("7"); },
       {{"Label1", TChange::Text, 1}}},
      {"caption set to what it was",
       [](auto&, TLabel& l, auto&) { l.SetCaption(""); },
       {{"Label1", TChange::Text, 1}}},
      {"hidden, shown",
       [](auto&, TLabel& l, auto&) {
         // Two real changes in a row: the peer's list holds one entry at the first report and two
         // at the second, hence the counts 1 and 2.
         l.Hide();
         l.Show();
       },
       {{"Label1", TChange::Visible, 1}, {"Label1", TChange::Visible, 2}}},
      {"shown while visible", [](auto&, TLabel& l, auto&) { l.Show(); }, {}},
      {"accessible name set by the owner",
       [](auto&, auto&, TEdit& e) { e.SetAccessibleName("6 razy 7"); },
       {{"Edit1", TChange::AccessibleName, 1}}},
      {"the form's own change", [](TListeningForm& f, auto&, auto&) { f.SetCaption("x"); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TListeningForm form(nullptr);
    auto* label = Make<TLabel>(&form, &form, "Label1");
    auto* edit = Make<TEdit>(&form, &form, "Edit1");
    AttachPeer(*label);
    AttachPeer(*edit);
    // Drops whatever was reported while the controls were named, placed and given peers, so only
    // the change under test remains.
    form.heard.clear();
    c.change(form, *label, *edit);
    EXPECT_EQ(form.heard, c.heard);
  }
}

TEST(OwnerTest, OnlyTheOwnerHearsNotTheParent) {
  TListeningForm form(nullptr);
  // Declared after form, so destroyed first: it frees its label while the box on form still
  // exists.
  TListeningForm other(nullptr);
  auto* box = Make<TBox>(&form, &form, "Box1");
  // Owned by another form, placed on this one.
  auto* label = Make<TLabel>(&other, box, "Label1");
  form.heard.clear();
  other.heard.clear();
  label->SetCaption("7");
  EXPECT_TRUE(form.heard.empty());
  ASSERT_EQ(other.heard.size(), 1u);
  EXPECT_EQ(other.heard[0].control, "Label1");
  // An owner that is no control hears nothing and nothing breaks.
  TComponent plain(nullptr);
  auto* loose = Make<TLabel>(&plain, &form, "Label2");
  loose->SetCaption("8");
  EXPECT_EQ(loose->Caption(), "8");
}

TEST(PeerTest, OwnFontOrColourIsNotDisturbedByTheParents) {
  TForm form(nullptr);
  auto* label = Make<TLabel>(&form, &form, "Label1");
  label->SetFont(MakeFont("Arial", -16));
  label->SetColor(clWhite);
  // Attached after the label has its own font and colour, so its list starts empty and anything in
  // it later would come from the form's two changes.
  FakePeer* peer = AttachPeer(*label);

  form.SetFont(MakeFont("Tahoma", -11));
  form.SetColor(clBlack);

  EXPECT_TRUE(peer->changes.empty());
}

TEST(PeerTest, TextIsWhatTheUserSeesWhenThereIsAWindow) {
  TForm form(nullptr);
  auto* edit = Make<TEdit>(&form, &form, "Edit1");
  edit->SetText("12");
  EXPECT_EQ(edit->Text(), "12");

  // The new peer does not copy 12 from the edit; from here on the edit's Text is whatever the peer
  // returns.
  FakePeer* peer = AttachPeer(*edit);
  peer->text = "56";  // typed by the user
  EXPECT_EQ(edit->Text(), "56");
  EXPECT_EQ(edit->Caption(), "56");
  // What the program last set survives beside what the user typed: reading Text through the peer
  // does not write 56 back.
  EXPECT_EQ(edit->StoredText(), "12");
}

}  // namespace
