// Forms (okno/core/Forms): the active control, the tab order and scaling.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"
#include "tests/core/ComponentHelpers.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// TForm::SetActiveControl

class ActiveControlTest : public ::testing::Test {
 public:
  // The initialisers run in the order the members are declared, not the order written here, so
  // form and other come first, box before inner, and both edits before the peers attached to them.
  // Inner sits in box rather than directly on the form, which lets a test spoil it through its
  // parent.
  ActiveControlTest()
      : edit(Make<TEdit>(&form, &form, "Edit1")),
        box(Make<TBox>(&form, &form, "Box")),
        inner(Make<TEdit>(&form, box, "Inner")),
        foreign(Make<TEdit>(&other, &other, "Foreign")),
        editPeer(AttachPeer(*edit)),
        innerPeer(AttachPeer(*inner)) {}

  // The members are public because the case table's lambdas reach them through an
  // ActiveControlTest reference. A test class derived from the fixture could not read protected
  // members that way.
  TForm form{nullptr};
  TForm other{nullptr};
  TEdit* edit;
  TBox* box;
  TEdit* inner;
  TEdit* foreign;
  FakePeer* editPeer;
  FakePeer* innerPeer;
};

// Each row spoils one condition, then the same call must throw and leave both the active control
// and the focus counts alone. Edit is the known good control that stays active throughout, so no
// row may alter it.
TEST_F(ActiveControlTest, RefusesControlsThatCannotTakeTheFocus) {
  struct Case {
    const char* what;
    // Puts the fixture into the state under test and returns the control to try. The lambdas
    // capture nothing and work on the fixture passed to them.
    std::function<TWinControl*(ActiveControlTest&)> prepare;
  };
  const Case cases[] = {
      {"disabled",
       [](ActiveControlTest& t) {
         t.inner->SetEnabled(false);
         return t.inner;
       }},
      {"invisible",
       [](ActiveControlTest& t) {
         t.inner->Hide();
         return t.inner;
       }},
      {"in a disabled parent",
       [](ActiveControlTest& t) {
         t.box->SetEnabled(false);
         return t.inner;
       }},
      {"in an invisible parent",
       [](ActiveControlTest& t) {
         t.box->Hide();
         return t.inner;
       }},
      {"on another form", [](ActiveControlTest& t) { return t.foreign; }},
      {"the form itself", [](ActiveControlTest& t) { return &t.form; }},
      {"on no form", [](ActiveControlTest& t) { return Make<TEdit>(&t.form, nullptr, "Loose"); }},
  };
  // The form has to be visible here: on a hidden form no focus call reaches a peer, so the zero
  // counts below would prove nothing.
  form.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every round starts by undoing what any earlier row did to inner and box. Without this a row
    // could be refused for the reason of the row before it.
    form.SetActiveControl(edit);
    inner->SetEnabled(true);
    inner->Show();
    box->SetEnabled(true);
    box->Show();
    // Taken after edit was made active, since that call may itself focus the peer. Inner needs no
    // such baseline, as it is never accepted and its count stays at 0.
    const int focusBefore = editPeer->focusCalls;
    TWinControl* target = c.prepare(*this);

    // A try block instead of EXPECT_THROW, because the message is compared too. ADD_FAILURE does
    // not leave the test, so the checks after the block run even when nothing was thrown.
    try {
      form.SetActiveControl(target);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message, PL("Nie można przenieść fokusu do wyłączonego lub niewidocznego okna"));
    }
    EXPECT_EQ(form.ActiveControl(), edit);
    EXPECT_EQ(innerPeer->focusCalls, 0);
    EXPECT_EQ(editPeer->focusCalls, focusBefore);
  }
}

// Null is no refused target: it clears the active control, even though the form is hidden and edit
// was active before.
TEST_F(ActiveControlTest, AcceptsNull) {
  form.SetActiveControl(edit);
  form.SetActiveControl(nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(ActiveControlTest, FocusReachesThePeerOnlyOnAVisibleForm) {
  // Forms start hidden: the choice is recorded for when the window appears.
  ASSERT_FALSE(form.Visible());
  // With the form hidden only the record changes, so ActiveControl answers edit while its peer has
  // heard nothing.
  form.SetActiveControl(edit);
  EXPECT_EQ(form.ActiveControl(), edit);
  EXPECT_EQ(editPeer->focusCalls, 0);

  // Showing the form must not call edit's peer either, although edit is the recorded choice: its
  // count is still 0 after both this call and the move to inner.
  form.Show();
  form.SetActiveControl(inner);
  EXPECT_EQ(form.ActiveControl(), inner);
  EXPECT_EQ(innerPeer->focusCalls, 1);
  EXPECT_EQ(editPeer->focusCalls, 0);

  // A control without a window yet simply becomes active.
  auto* late = Make<TEdit>(&form, &form, "Late");
  // No peer was attached to this edit, so the form must record it without having anything to pass
  // the focus to, even though the form is visible now.
  form.SetActiveControl(late);
  EXPECT_EQ(form.ActiveControl(), late);
}

// ---------------------------------------------------------------------------
// Tab order

// Created a, b, c, d; tab order b, d, a, c. A label between them is never visited.
struct TabForm {
  // The calls end at b 0, d 1, a 2, c 3, whether SetTabOrder is read as moving a control within
  // the list or as giving it a plain number. Creation order and tab order differ on purpose, so a
  // walk that used the wrong one would show.
  TabForm() {
    a = Make<TEdit>(&form, &form, "a");
    Make<TLabel>(&form, &form, "label");
    b = Make<TButton>(&form, &form, "b");
    c = Make<TEdit>(&form, &form, "c");
    d = Make<TButton>(&form, &form, "d");
    a->SetTabOrder(2);
    b->SetTabOrder(0);
    c->SetTabOrder(3);
    d->SetTabOrder(1);
  }

  // Feeds each result back in as the next starting point and returns the controls in the order
  // visited, without the start itself. A null start asks for the first control going forward and
  // the last going back. A null result is recorded too, and the next step then starts afresh from
  // null.
  std::vector<TWinControl*> Walk(TWinControl* from, bool forward, int steps) const {
    std::vector<TWinControl*> visited;
    for (int i = 0; i < steps; ++i) visited.push_back(from = form.FindNextControl(from, forward));
    return visited;
  }

  TForm form{nullptr};
  TEdit* a;
  TButton* b;
  TEdit* c;
  TButton* d;
};

// TabForm is a separate struct so that a test can also build more of them inside its body. The
// fixture inherits one, which gives the tests a, b, c, d and form by their bare names.
class TabOrderTest : public ::testing::Test, protected TabForm {};

// Uses a form of its own because the fixture has already rearranged its tab orders. The label
// takes no number: the button made after it gets 1, not 2.
TEST_F(TabOrderTest, DefaultOrderIsCreationOrderAmongWindowedControls) {
  TForm fresh(nullptr);
  auto* first = Make<TEdit>(&fresh, &fresh, "first");
  Make<TLabel>(&fresh, &fresh, "label");
  auto* second = Make<TButton>(&fresh, &fresh, "second");
  EXPECT_EQ(first->TabOrder(), 0);
  EXPECT_EQ(second->TabOrder(), 1);
  EXPECT_EQ(fresh.FindNextControl(first, true), second);
}

TEST_F(TabOrderTest, FollowsTabOrderAndWrapsBothWays) {
  // Five steps over four controls, so the last one shows the wrap: from c round to b going
  // forward, and from b round to c going back.
  EXPECT_EQ(Walk(nullptr, true, 5), (std::vector<TWinControl*>{b, d, a, c, b}));
  EXPECT_EQ(Walk(nullptr, false, 5), (std::vector<TWinControl*>{c, a, d, b, c}));
  EXPECT_EQ(form.FindNextControl(c, true), b);
  EXPECT_EQ(form.FindNextControl(b, false), c);
}

// With d out of the order b, d, a, c, the walk must close the gap to b, a, c in both directions,
// whatever the reason d is left out.
TEST_F(TabOrderTest, SkipsControlsThatCannotBeTabbedTo) {
  struct Case {
    const char* what;
    std::function<void(TWinControl&)> exclude;
  };
  const Case cases[] = {
      {"disabled", [](TWinControl& w) { w.SetEnabled(false); }},
      {"invisible", [](TWinControl& w) { w.Hide(); }},
      {"no tab stop", [](TWinControl& w) { SetTabStop(w, false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new form for each row, since the exclusions are not undone and would otherwise add up.
    TabForm fresh;
    k.exclude(*fresh.d);
    EXPECT_EQ(fresh.Walk(nullptr, true, 4),
              (std::vector<TWinControl*>{fresh.b, fresh.a, fresh.c, fresh.b}));
    // Going back from a would meet d first. Without it the steps are b, then the wrap to c, then a
    // again.
    EXPECT_EQ(fresh.Walk(fresh.a, false, 3),
              (std::vector<TWinControl*>{fresh.b, fresh.c, fresh.a}));
  }
}

TEST_F(TabOrderTest, SelectNextMovesTheFocusLikeTab) {
  // Shown first, because peers hear of the focus only on a visible form.
  form.Show();
  FakePeer* peerA = AttachPeer(*a);
  FakePeer* peerB = AttachPeer(*b);

  // No control is active yet, so the first step lands on b. The next two pass d and reach a, two
  // more pass c and wrap to b, and one step back wraps to c. Only a and b have peers, so the steps
  // onto d and c also run without one.
  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), b);
  EXPECT_EQ(peerB->focusCalls, 1);
  form.SelectNext(true);
  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), a);
  EXPECT_EQ(peerA->focusCalls, 1);
  form.SelectNext(true);
  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), b);  // wrapped
  form.SelectNext(false);
  EXPECT_EQ(form.ActiveControl(), c);  // and back
}

TEST_F(TabOrderTest, NothingChangesWithoutAnotherControlToGoTo) {
  form.Show();
  // With every candidate disabled the search gives null, and SelectNext must take that as nothing
  // to do in either direction, not as a new active control to set or an error.
  for (TWinControl* w : std::vector<TWinControl*>{a, b, c, d}) w->SetEnabled(false);
  EXPECT_EQ(form.FindNextControl(nullptr, true), nullptr);
  form.SelectNext(true);
  form.SelectNext(false);
  EXPECT_EQ(form.ActiveControl(), nullptr);

  // The active control alone can take the focus: it keeps it, and is not asked again.
  a->SetEnabled(true);
  // Attached before a becomes active, so that the one focus call is counted. Both SelectNext calls
  // must then leave the count at 1.
  FakePeer* peer = AttachPeer(*a);
  form.SetActiveControl(a);
  ASSERT_EQ(peer->focusCalls, 1);
  form.SelectNext(true);
  form.SelectNext(false);
  EXPECT_EQ(form.ActiveControl(), a);
  EXPECT_EQ(peer->focusCalls, 1);
}

// ---------------------------------------------------------------------------
// TForm::ScaleBy

TEST(ScaleByTest, ScalesBoundsAndFontsInsideAFrameThatKeepsItsPlace) {
  TForm form(nullptr);
  form.SetBounds(227, 140, 230, 170);
  form.SetFont(MakeFont("Comic Sans MS", -13));
  auto* follower = Make<TLabel>(&form, &form, "Label1");
  follower->SetBounds(10, 16, 21, 18);
  auto* own = Make<TLabel>(&form, &form, "Label2");
  own->SetBounds(40, 16, 6, 20);
  own->SetFont(MakeFont("MS Sans Serif", -16));
  auto* box = Make<TBox>(&form, &form, "Box");
  box->SetBounds(130, 12, 87, 27);
  box->SetFont(MakeFont("Arial", -11));
  auto* inner = Make<TEdit>(&form, box, "Inner");
  inner->SetBounds(3, 5, 7, 9);

  // The form keeps its place and only its client area grows: 230 - 8 = 222 becomes 333, plus 8 is
  // 341, and 170 - 27 = 143 becomes 214.5, rounded to 215, plus 27 is 242. Children scale in
  // position as well as size.
  form.ScaleBy(144, 96);

  struct Expected {
    TControl* control;
    int left, top, width, height, fontHeight;
  };
  const Expected expected[] = {
      {&form, 227, 140, 341, 242, -20},  // client 333 x 215 in the 8 x 27 frame; -19.5 rounds
      {follower, 15, 24, 32, 27, -20},   // the form's font
      {own, 60, 24, 9, 30, -24},         // its own font
      {box, 195, 18, 131, 41, -17},      // 130.5 and 40.5 round up
      {inner, 5, 8, 11, 14, -17},        // the box's font, scaled once
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.control->Name());
    EXPECT_EQ(e.control->Left(), e.left);
    EXPECT_EQ(e.control->Top(), e.top);
    EXPECT_EQ(e.control->Width(), e.width);
    EXPECT_EQ(e.control->Height(), e.height);
    EXPECT_EQ(e.control->Font().Height, e.fontHeight);
  }
  // Scaling must not turn an inherited font into the control's own, or later changes of the
  // parent's font would stop reaching it.
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_TRUE(inner->ParentFont());
  EXPECT_EQ(form.PixelsPerInch(), 144);

  // Following goes on after scaling.
  form.SetFont(MakeFont("Tahoma", -9));
  EXPECT_EQ(follower->Font().Height, -9);
}

// The frame is the outer size less the client size and differs by style: 8 x 27 for bsSizeable, 6
// x 25 for bsSingle and bsDialog, 6 x 22 for bsToolWindow, 8 x 24 for bsSizeToolWin, nothing for
// bsNone. It is taken off before scaling and added back unscaled.
TEST(ScaleByTest, TheClientAreaScalesInsideTheDesignFrameOfEachBorderStyle) {
  struct Case {
    const char* borderStyle;
    int width, height;  // outer size in the description
    int multiplier, divisor;
    // Never below 0: an outer size of 5 x 20 is smaller than the 8 x 27 frame, so the client area
    // counts as 0 x 0 and the scaled form comes out as the bare frame.
    int clientWidth, clientHeight;  // before scaling
    int scaledWidth, scaledHeight;  // outer size after scaling
  };
  const Case cases[] = {
      {"bsSizeable", 230, 170, 96, 96, 222, 143, 230, 170},
      {"bsSizeable", 230, 170, 120, 96, 222, 143, 286, 206},  // 277.5, 178.75
      {"bsSizeable", 230, 170, 192, 96, 222, 143, 452, 313},
      {"bsSingle", 230, 170, 144, 96, 224, 145, 342, 243},  // 217.5
      {"bsDialog", 230, 170, 144, 96, 224, 145, 342, 243},
      {"bsToolWindow", 230, 170, 144, 96, 224, 148, 342, 244},
      {"bsSizeToolWin", 230, 170, 144, 96, 222, 146, 341, 243},
      {"bsNone", 230, 170, 144, 96, 230, 170, 345, 255},
      {"bsSizeable", 5, 20, 144, 96, 0, 0, 8, 27},  // smaller than its frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.borderStyle) + " " + std::to_string(c.multiplier));
    TForm form(nullptr);
    // The form is read from a text description, so the border style arrives the way it does for a
    // described form. The client size is checked before ScaleBy, because it follows from the size
    // at that moment.
    ReadForm(form, "TForm Form1 { Left = 227 Top = 140 Width = " + std::to_string(c.width) +
                       " Height = " + std::to_string(c.height) + " BorderStyle = " + c.borderStyle +
                       " }");
    EXPECT_EQ(form.DesignClientWidth(), c.clientWidth);
    EXPECT_EQ(form.DesignClientHeight(), c.clientHeight);
    form.ScaleBy(c.multiplier, c.divisor);
    EXPECT_EQ(form.Left(), 227);
    EXPECT_EQ(form.Top(), 140);
    EXPECT_EQ(form.Width(), c.scaledWidth);
    EXPECT_EQ(form.Height(), c.scaledHeight);
  }
}

// Halves go outwards on both sides of zero: 1 * 144 / 96 = 1.5 gives 2, and -1 gives -2. Adding a
// half and rounding down would give -1 for the latter. The other rows check plain rounding, such
// as 66.67 to 67, and exact results.
TEST(ScaleByTest, RoundsHalfAwayFromZero) {
  struct Case {
    int multiplier, divisor, value, scaled;
  };
  const Case cases[] = {
      {144, 96, 0, 0},   {144, 96, 1, 2},   {144, 96, 3, 5},    {144, 96, -1, -2},
      {144, 96, -3, -5}, {144, 96, 21, 32}, {96, 144, 1, 1},    {96, 144, 100, 67},
      {96, 144, -1, -1}, {96, 144, 3, 2},   {120, 96, 2, 3},    {120, 96, -2, -3},
      {120, 96, 3, 4},   {96, 120, 5, 4},   {192, 96, -7, -14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " * " + std::to_string(c.multiplier) + " / " +
                 std::to_string(c.divisor));
    TForm form(nullptr);
    auto* edit = Make<TEdit>(&form, &form, "Edit1");
    // Left serves as the probe because a position may be negative, which lets one property cover
    // both signs. Each row has a new form, so factors do not pile up.
    edit->SetBounds(c.value, 0, 0, 0);
    form.ScaleBy(c.multiplier, c.divisor);
    EXPECT_EQ(edit->Left(), c.scaled);
  }
}

// A factor of one and a divisor of zero must both return with nothing touched. In the second case
// PixelsPerInch stays 96 as well, so the multiplier of an ignored call is not recorded.
TEST(ScaleByTest, SameOrZeroDivisorChangesNothing) {
  for (const auto& [multiplier, divisor] : {std::pair{96, 96}, std::pair{144, 0}}) {
    TForm form(nullptr);
    form.SetBounds(1, 2, 231, 171);
    auto* edit = Make<TEdit>(&form, &form, "Edit1");
    edit->SetBounds(11, 17, 21, 19);
    form.ScaleBy(multiplier, divisor);
    EXPECT_EQ(form.Width(), 231);
    EXPECT_EQ(edit->Left(), 11);
    EXPECT_EQ(edit->Height(), 19);
    EXPECT_EQ(form.Font().Height, TFont{}.Height);
    EXPECT_EQ(form.PixelsPerInch(), 96);
  }
}

TEST(ScaleByTest, AutoSizedLabelsEndAtTheirMeasuredSize) {
  // Installs the text measure for this test alone. The hook belongs to the shared platform, so the
  // destructor clears it even when the ASSERT below leaves early. Declared before the form, it is
  // also destroyed after it, so the form lives wholly under the measure.
  struct MeasureInstalled {
    MeasureInstalled() { HeadlessPlatform().measure = MeasureText; }
    ~MeasureInstalled() { HeadlessPlatform().measure = nullptr; }
  } measure;
  TForm form(nullptr);
  form.SetFont(MakeFont("Comic Sans MS", -13));
  auto* follower = Make<TLabel>(&form, &form, "Label1");
  follower->SetBounds(10, 16, 0, 0);
  follower->SetCaption("Cz1");
  auto* own = Make<TLabel>(&form, &form, "Label2");
  own->SetBounds(40, 16, 0, 0);
  own->SetFont(MakeFont("MS Sans Serif", -16));
  own->SetCaption("*");
  auto* box = Make<TBox>(&form, &form, "Box");
  box->SetFont(MakeFont("Arial", -10));
  auto* inner = Make<TLabel>(&form, box, "Inner");
  inner->SetCaption("=");
  // Shows that the measure is at work before scaling. The label was given a size of 0 x 0, so the
  // height of 18 can only come from its caption and font.
  ASSERT_EQ(follower->Height(), 18);

  form.ScaleBy(144, 96);

  // What the measure gives for the scaled font, not the old measure scaled.
  struct Expected {
    TControl* control;
    int left, top, width, height;
  };
  // Positions scale by 1.5 as usual, sizes do not: follower was 18 high, which would scale to 27,
  // but its font at -20 measures 25.
  const Expected expected[] = {
      {follower, 15, 24, 18, 25},
      {own, 60, 24, 6, 29},
      {inner, 0, 0, 6, 20},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.control->Name());
    EXPECT_EQ(e.control->Left(), e.left);
    EXPECT_EQ(e.control->Top(), e.top);
    EXPECT_EQ(e.control->Width(), e.width);
    EXPECT_EQ(e.control->Height(), e.height);
  }
}

}  // namespace
