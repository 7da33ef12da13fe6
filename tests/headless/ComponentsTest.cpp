/*
 * Checks the component library on a headless platform: ownership, inherited fonts and colours,
 * focus and tab order, change notifications, pictures, label sizing, form scaling and the
 * application object. Most tests build a small form with Make, which hands each control to an
 * owner that frees it, and attach a FakePeer in place of a window to record what it would have
 * been told. The measure function, the resources, the error boxes, the graphic registry and
 * Application are shared by the whole run, so fixtures that change them put them back. In fixtures
 * the order of members matters, because controls are built from forms declared above them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"
#include "tests/support/HeadlessPlatform.h"

namespace {

// What a control's window would have been told.
class FakePeer : public TControlPeer {
 public:
  // Kept in order of arrival, repeats included, so that a test can compare the whole sequence and
  // also notice a message too many.
  void Changed(TChange what) override { changes.push_back(what); }
  std::string Text() const override { return text; }
  void SetFocus() override { ++focusCalls; }

  std::vector<TChange> changes;
  std::string text;  // what the user has typed
  int focusCalls = 0;
};

// The control takes ownership, so the returned pointer is good only while the control keeps this
// peer. Attach it after the set-up steps: the peer then records the change under test and nothing
// earlier.
FakePeer* AttachPeer(TControl& control) {
  auto peer = std::make_unique<FakePeer>();
  FakePeer* raw = peer.get();
  control.SetPeer(std::move(peer));
  return raw;
}

// A plain container, as a panel would be.
class TBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
};

// For properties that only a form description sets (TabStop).
class NoHandlers : public TReadContext {
 public:
  // Setting a property such as TabStop needs no handler; a lookup that happens after all fails
  // loudly here.
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    throw EReadError("no handler " + name);
  }
  TKeyEvent FindKeyHandler(const std::string& name) override {
    throw EReadError("no handler " + name);
  }
  TComponent* Root() override { return nullptr; }
};

// Goes through SetProperty with an identifier value, as in a form description. The function
// returns void because ASSERT_TRUE leaves by a plain return, which ends this helper but not the
// calling test.
void SetTabStop(TWinControl& control, bool tabStop) {
  TPropValue value;
  value.kind = TPropValue::Kind::Ident;
  value.text = tabStop ? "true" : "false";
  NoHandlers context;
  ASSERT_TRUE(control.SetProperty("TabStop", value, context));
}

TFont MakeFont(const std::string& name, int height) {
  TFont font;
  font.Name = name;
  // Heights here are negative numbers of pixels; MeasureText turns the sign round to get a line
  // height.
  font.Height = height;
  return font;
}

template <class T>
T* Make(TComponent* owner, TWinControl* parent, const std::string& name) {
  // The owner frees the control, so callers do not delete what they get unless freeing is what
  // they test. A null parent leaves the control on no form.
  T* control = new T(owner);
  control->SetName(name);
  if (parent) control->SetParent(parent);
  return control;
}

// ---------------------------------------------------------------------------
// Ownership

class TTracked : public TComponent {
 public:
  // The log is held by reference and written in the destructor, so the vector has to outlive the
  // component.
  TTracked(TComponent* owner, std::string tag, std::vector<std::string>& log)
      : TComponent(owner), tag_(std::move(tag)), log_(log) {
    SetName(tag_);
  }
  // This body runs before the base destructor frees the owned components, which is why an owner
  // appears in the log ahead of what it owned.
  ~TTracked() override { log_.push_back(tag_); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

TEST(OwnershipTest, OwnerFreesItsComponentsNewestFirst) {
  std::vector<std::string> freed;
  auto* owner = new TTracked(nullptr, "owner", freed);
  auto* a = new TTracked(owner, "a", freed);
  new TTracked(a, "a1", freed);
  new TTracked(a, "a2", freed);
  new TTracked(owner, "b", freed);
  new TTracked(owner, "c", freed);

  // Logs "owner" first, then frees c, b and a; a logs itself before freeing a2 and a1.
  delete owner;

  // Each component's own components go with it, also newest first.
  EXPECT_EQ(freed, (std::vector<std::string>{"owner", "c", "b", "a", "a2", "a1"}));
}

TEST(OwnershipTest, FreedComponentLeavesItsOwnersList) {
  // Declared ahead of the owner so that it is destroyed after it: a and c still write to the log
  // when the owner goes at the end of the test.
  std::vector<std::string> freed;
  TComponent owner(nullptr);
  auto* a = new TTracked(&owner, "a", freed);
  auto* b = new TTracked(&owner, "b", freed);
  auto* c = new TTracked(&owner, "c", freed);
  EXPECT_EQ(b->Owner(), &owner);
  EXPECT_EQ(owner.FindComponent("b"), b);

  delete b;

  EXPECT_EQ(owner.Components(), (std::vector<TComponent*>{a, c}));
  EXPECT_EQ(owner.FindComponent("b"), nullptr);
  EXPECT_EQ(freed, std::vector<std::string>{"b"});
  // The owner's destructor must not free b a second time.
}

TEST(OwnershipTest, FreedControlLeavesItsParentsControls) {
  TForm form(nullptr);
  auto* label = Make<TLabel>(&form, &form, "Label1");
  auto* edit = Make<TEdit>(&form, &form, "Edit1");
  auto* button = Make<TButton>(&form, &form, "Button1");

  // Takes the control out of two lists, the parent's and the owner's; the others keep their order
  // in both.
  delete edit;

  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{label, button}));
  EXPECT_EQ(form.Components(), (std::vector<TComponent*>{label, button}));
}

TEST(OwnershipTest, OwnerAndParentMayDiffer) {
  TForm form(nullptr);
  {
    // Freeing the owner takes the control out of a parent it does not own.
    TComponent holder(nullptr);
    // Owned by holder and only placed on the form, so the end of this block frees it while the
    // form lives on.
    auto* label = Make<TLabel>(&holder, &form, "Label1");
    EXPECT_EQ(form.Controls(), std::vector<TControl*>{label});
  }
  EXPECT_TRUE(form.Controls().empty());

  // Freeing the parent leaves its children without one; freeing them later
  // must not reach the freed parent.
  auto* box = Make<TBox>(&form, &form, "Box");
  auto* inner = Make<TLabel>(&form, box, "Inner");
  // The form still owns inner, which survives its parent and is freed with the form.
  delete box;
  EXPECT_EQ(inner->Parent(), nullptr);
  EXPECT_EQ(form.Components(), std::vector<TComponent*>{inner});
  EXPECT_TRUE(form.Controls().empty());
}

TEST(OwnershipTest, SetParentMovesControlBetweenParents) {
  TForm form(nullptr);
  auto* left = Make<TBox>(&form, &form, "Left");
  auto* right = Make<TBox>(&form, &form, "Right");
  auto* label = Make<TLabel>(&form, left, "Label");

  // The move has to remove the label from the old parent's list as well, or two containers would
  // claim it.
  label->SetParent(right);
  EXPECT_TRUE(left->Controls().empty());
  EXPECT_EQ(right->Controls(), std::vector<TControl*>{label});
  EXPECT_EQ(label->Parent(), right);

  label->SetParent(nullptr);
  EXPECT_TRUE(right->Controls().empty());
  // The form is found through the parents, not the owner: the label is still owned by the form
  // here.
  EXPECT_EQ(label->ParentForm(), nullptr);
}

TEST(OwnershipTest, FreeingTheActiveControlClearsActiveControl) {
  TForm form(nullptr);
  auto* edit = Make<TEdit>(&form, &form, "Edit1");
  auto* button = Make<TButton>(&form, &form, "Button1");
  form.SetActiveControl(edit);

  // Without the reset the form would keep a pointer to a freed control, and the next SelectNext
  // would start from it.
  delete edit;

  EXPECT_EQ(form.ActiveControl(), nullptr);
  // With no active control the search starts from the beginning of the tab order, where the button
  // is the only one left.
  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), button);
}

// ---------------------------------------------------------------------------
// Font and colour inheritance

class InheritanceTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so form must stay above box and box above
  // label. The label is two levels down, which shows values passing through a container that sets
  // none itself.
  InheritanceTest()
      : box(Make<TBox>(&form, &form, "Box")), label(Make<TLabel>(&form, box, "Label")) {}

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
  // Setting a font switches ParentFont off, and from then on changes further up no longer reach
  // the label.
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
  // Stops at the box, which has its own font; the label keeps following the box and not the form.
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
  // Joins after the box has its own colour and takes it on joining; the form's later change then
  // does not pass the box.
  auto* other = Make<TLabel>(&form, box, "Other");
  form.SetColor(clBtnFace);
  EXPECT_EQ(other->Color(), clBlack);
}

TEST_F(InheritanceTest, JoiningAParentTakesItsFontAndColourUnlessSetOwn) {
  form.SetFont(MakeFont("Comic Sans MS", -13));
  form.SetColor(clActiveBorder);

  auto* follower = Make<TLabel>(&form, nullptr, "Follower");
  auto* independent = Make<TLabel>(&form, nullptr, "Independent");
  const TFont own = MakeFont("Arial", -16);
  // Set while there is no parent yet; joining one must not overwrite it.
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
// TForm::SetActiveControl

class ActiveControlTest : public ::testing::Test {
 public:
  // Members are public because the cases reach them through an ActiveControlTest reference from
  // inside a class derived from it, where protected access would not compile.
  ActiveControlTest()
      : edit(Make<TEdit>(&form, &form, "Edit1")),
        box(Make<TBox>(&form, &form, "Box")),
        inner(Make<TEdit>(&form, box, "Inner")),
        foreign(Make<TEdit>(&other, &other, "Foreign")),
        editPeer(AttachPeer(*edit)),
        innerPeer(AttachPeer(*inner)) {}

  // Both forms stand above the controls made on them, and the controls above their peers, so that
  // each exists when the next is built from it.
  TForm form{nullptr};
  TForm other{nullptr};
  TEdit* edit;
  TBox* box;
  TEdit* inner;
  TEdit* foreign;
  FakePeer* editPeer;
  FakePeer* innerPeer;
};

TEST_F(ActiveControlTest, RefusesControlsThatCannotTakeTheFocus) {
  struct Case {
    const char* what;
    // Makes one control unfit for the focus and returns the control to try.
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
  // On a hidden form no peer is asked for the focus, so the counts below would prove nothing.
  form.Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the focus back on edit and undoes what the previous case disabled or hid, so each case
    // has a single reason to be refused.
    form.SetActiveControl(edit);
    inner->SetEnabled(true);
    inner->Show();
    box->SetEnabled(true);
    box->Show();
    // Read after the reset above, which may itself have asked this peer for the focus.
    const int focusBefore = editPeer->focusCalls;
    TWinControl* target = c.prepare(*this);

    // Caught by hand because the message is checked as well as the type.
    try {
      form.SetActiveControl(target);
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& e) {
      EXPECT_EQ(e.Message, PL("Nie można przenieść fokusu do wyłączonego lub niewidocznego okna"));
    }
    // The refusal comes before anything changes: the old control stays active and neither peer is
    // called.
    EXPECT_EQ(form.ActiveControl(), edit);
    EXPECT_EQ(innerPeer->focusCalls, 0);
    EXPECT_EQ(editPeer->focusCalls, focusBefore);
  }
}

TEST_F(ActiveControlTest, AcceptsNull) {
  form.SetActiveControl(edit);
  form.SetActiveControl(nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

TEST_F(ActiveControlTest, FocusReachesThePeerOnlyOnAVisibleForm) {
  // Forms start hidden: the choice is recorded for when the window appears.
  ASSERT_FALSE(form.Visible());
  form.SetActiveControl(edit);
  EXPECT_EQ(form.ActiveControl(), edit);
  EXPECT_EQ(editPeer->focusCalls, 0);

  form.Show();
  form.SetActiveControl(inner);
  EXPECT_EQ(form.ActiveControl(), inner);
  EXPECT_EQ(innerPeer->focusCalls, 1);
  // Still 0: showing the form did not by itself pass the recorded choice on to this peer.
  EXPECT_EQ(editPeer->focusCalls, 0);

  // A control without a window yet simply becomes active.
  auto* late = Make<TEdit>(&form, &form, "Late");
  // The missing peer has to be tolerated here although the form is visible.
  form.SetActiveControl(late);
  EXPECT_EQ(form.ActiveControl(), late);
}

// ---------------------------------------------------------------------------
// Tab order

// Created a, b, c, d; tab order b, d, a, c. A label between them is never visited.
struct TabForm {
  // Kept apart from the fixture so that a test can build a new form for each case. The orders are
  // set only once all four exist and replace the numbers given at creation.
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

  // A null start means the first control going forward and the last going back. Each step
  // continues from the control just found.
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

class TabOrderTest : public ::testing::Test, protected TabForm {};

TEST_F(TabOrderTest, DefaultOrderIsCreationOrderAmongWindowedControls) {
  TForm fresh(nullptr);
  auto* first = Make<TEdit>(&fresh, &fresh, "first");
  Make<TLabel>(&fresh, &fresh, "label");
  auto* second = Make<TButton>(&fresh, &fresh, "second");
  EXPECT_EQ(first->TabOrder(), 0);
  // The label between the two takes no number, so the second windowed control gets 1 and not 2.
  EXPECT_EQ(second->TabOrder(), 1);
  EXPECT_EQ(fresh.FindNextControl(first, true), second);
}

TEST_F(TabOrderTest, FollowsTabOrderAndWrapsBothWays) {
  // The fifth step is there to show the wrap: after c, the last in order, comes b again.
  EXPECT_EQ(Walk(nullptr, true, 5), (std::vector<TWinControl*>{b, d, a, c, b}));
  EXPECT_EQ(Walk(nullptr, false, 5), (std::vector<TWinControl*>{c, a, d, b, c}));
  EXPECT_EQ(form.FindNextControl(c, true), b);
  EXPECT_EQ(form.FindNextControl(b, false), c);
}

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
    // A new form for each case, so that one exclusion does not add to another.
    TabForm fresh;
    k.exclude(*fresh.d);
    // With d left out the order is b, a, c, so the fourth step wraps. Going back from a gives b,
    // then c, then a.
    EXPECT_EQ(fresh.Walk(nullptr, true, 4),
              (std::vector<TWinControl*>{fresh.b, fresh.a, fresh.c, fresh.b}));
    EXPECT_EQ(fresh.Walk(fresh.a, false, 3),
              (std::vector<TWinControl*>{fresh.b, fresh.c, fresh.a}));
  }
}

TEST_F(TabOrderTest, SelectNextMovesTheFocusLikeTab) {
  // Peers are asked for the focus only while the form is visible.
  form.Show();
  FakePeer* peerA = AttachPeer(*a);
  FakePeer* peerB = AttachPeer(*b);

  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), b);
  EXPECT_EQ(peerB->focusCalls, 1);
  form.SelectNext(true);
  form.SelectNext(true);
  // Two more steps from b: d, then a. Controls c and d have no peer and still take their turn.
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
  for (TWinControl* w : std::vector<TWinControl*>{a, b, c, d}) w->SetEnabled(false);
  EXPECT_EQ(form.FindNextControl(nullptr, true), nullptr);
  form.SelectNext(true);
  form.SelectNext(false);
  EXPECT_EQ(form.ActiveControl(), nullptr);

  // The active control alone can take the focus: it keeps it, and is not asked again.
  a->SetEnabled(true);
  FakePeer* peer = AttachPeer(*a);
  form.SetActiveControl(a);
  // The baseline for the steps below: one call for becoming active, and no more for a search that
  // finds nowhere else to go.
  ASSERT_EQ(peer->focusCalls, 1);
  form.SelectNext(true);
  form.SelectNext(false);
  EXPECT_EQ(form.ActiveControl(), a);
  EXPECT_EQ(peer->focusCalls, 1);
}

// ---------------------------------------------------------------------------
// Peers hear of changes

TEST(PeerTest, HearsOfEachChangeThatHappened) {
  struct Case {
    const char* what;
    std::function<void(TForm&, TEdit&)> change;
    // Empty where the new value equals the old: bounds, visibility, enabled state and accessible
    // texts are compared first, and the peer hears nothing.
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
    // Set before the peer is attached, so that the "same bounds" case repeats these numbers and
    // the peer does not record this call.
    edit->SetBounds(10, 20, 80, 24);
    FakePeer* peer = AttachPeer(*edit);
    // A font or colour set on the form arrives here as the edit's own change, since the edit
    // follows its parent.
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
    // How many changes the control's window had heard when the owner was told. A 1 for the first
    // change proves that the window came first; the other order would give 0.
    size_t peerChanges;
    bool operator==(const Heard& o) const {
      return control == o.control && what == o.what && peerChanges == o.peerChanges;
    }
  };
  std::vector<Heard> heard;

 protected:
  void OwnedControlChanged(TControl& control, TChange what) override {
    // A control without a peer gives null here and counts as 0.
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
    // Drops whatever was reported while the controls were created, leaving only the change under
    // test.
    form.heard.clear();
    c.change(form, *label, *edit);
    EXPECT_EQ(form.heard, c.heard);
  }
}

TEST(OwnerTest, OnlyTheOwnerHearsNotTheParent) {
  TListeningForm form(nullptr);
  // Declared after form and so destroyed first, taking its label out of the box while the box
  // still exists.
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
  // Attached after the label got its own font and colour, so an empty list means that the form's
  // changes alone were silent.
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

  FakePeer* peer = AttachPeer(*edit);
  // Changed only on the window's side: Text and Caption ask the peer, while StoredText keeps what
  // the program last set.
  peer->text = "56";  // typed by the user
  EXPECT_EQ(edit->Text(), "56");
  EXPECT_EQ(edit->Caption(), "56");
  EXPECT_EQ(edit->StoredText(), "12");
}

// ---------------------------------------------------------------------------
// Pictures

int gLoads = 0;

// Width is the length of the file name it was loaded from; "broken" in the
// name makes loading fail as a damaged file would.
class TFakeGraphic : public TGraphic {
 public:
  // The copy carries the file name along, so a cloned graphic still tells where it was loaded
  // from.
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TFakeGraphic>(*this); }
  void LoadFromFile(const std::string& fileName) override {
    // Counted before the failure check, so failed attempts count too.
    ++gLoads;
    if (fileName.find("broken") != std::string::npos)
      throw EFOpenError(PL("Nie można otworzyć pliku ") + fileName);
    // Reached only by a load that succeeds; a failed one leaves the old name.
    fileName_ = fileName;
  }
  int Width() const override { return static_cast<int>(fileName_.size()); }
  int Height() const override { return 7; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The picture must hold a graphic, as the pointer is followed unchecked; one of another class
// makes the cast throw.
const std::string& LoadedFrom(const TPicture& picture) {
  return dynamic_cast<const TFakeGraphic&>(*picture.Graphic()).FileName();
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered in upper case on purpose: extensions compare without regard to case.
    RegisterGraphicClass(".BMP", [] { return std::make_unique<TFakeGraphic>(); });
    gLoads = 0;
    picture.OnChange = [this] { ++changes; };
  }
  // The registry outlives the test. The lower-case name removes what was registered as ".BMP".
  void TearDown() override { UnregisterGraphicClass(".bmp"); }

  TPicture picture;
  int changes = 0;
};

TEST_F(PictureTest, ChoosesTheGraphicClassByExtension) {
  struct Case {
    const char* fileName;
    bool loads;
  };
  const Case cases[] = {
      {"OK.bmp", true},
      {"OK.BMP", true},
      {"Obrazki/Blad.Bmp", true},
      {"C:\\Rachulec\\Obrazki\\OK.bMp", true},
      {"OK.png", false},
      {"OK", false},
      {"OK.", false},
      {"OK.bmp.txt", false},
      {"OK.bmpx", false},
      {"Obrazki.bmp/OK", false},
      {"Obrazki.bmp\\OK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    TPicture fresh;
    int freshChanges = 0;
    fresh.OnChange = [&] { ++freshChanges; };
    if (c.loads) {
      fresh.LoadFromFile(c.fileName);
      ASSERT_FALSE(fresh.Empty());
      EXPECT_EQ(LoadedFrom(fresh), c.fileName);
      EXPECT_EQ(fresh.Width(), static_cast<int>(std::string(c.fileName).size()));
      EXPECT_EQ(freshChanges, 1);
    } else {
      EXPECT_THROW(fresh.LoadFromFile(c.fileName), EInvalidGraphic);
      EXPECT_TRUE(fresh.Empty());
      EXPECT_EQ(freshChanges, 0);
    }
  }
  EXPECT_EQ(gLoads, 4);  // no graphic was even made for the others
}

TEST_F(PictureTest, FailedLoadLeavesThePictureAsItWas) {
  picture.LoadFromFile("OK.bmp");
  // The address is compared later, to show that the very same graphic stayed and not an equal one.
  const TGraphic* const before = picture.Graphic();
  changes = 0;

  // Three ways to fail: no class for the extension, a graphic that fails while loading, and a
  // class no longer registered. In each the old graphic is replaced only after success, and
  // OnChange stays silent.
  EXPECT_THROW(picture.LoadFromFile("OK.gif"), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile("broken.bmp"), EFOpenError);
  UnregisterGraphicClass(".Bmp");
  EXPECT_THROW(picture.LoadFromFile("Blad.bmp"), EInvalidGraphic);

  EXPECT_EQ(picture.Graphic(), before);
  EXPECT_EQ(LoadedFrom(picture), "OK.bmp");
  EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, AssignSharesTheGraphicYetActsAsACopy) {
  auto source = std::make_unique<TPicture>();
  source->LoadFromFile("Obrazki/OK.bmp");

  picture.Assign(source.get());

  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Graphic(), source->Graphic()) << "no copy made by assigning";
  EXPECT_EQ(picture.Width(), source->Width());
  EXPECT_EQ(picture.Height(), source->Height());
  EXPECT_EQ(changes, 1);

  // Loading gives the source a new graphic instead of changing the shared one, so the picture
  // keeps the old.
  source->LoadFromFile("Blad.bmp");
  EXPECT_EQ(LoadedFrom(picture), "Obrazki/OK.bmp") << "reloading the source";
  picture.Assign(source.get());
  source.reset();
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp") << "freeing the source";

  // Assigning a picture to itself must not let go of the graphic before taking it again.
  picture.Assign(&picture);
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
}

TEST_F(PictureTest, ChangingASharedGraphicCopiesItFirst) {
  TPicture source;
  source.LoadFromFile("OK.bmp");
  const TGraphic* const loaded = source.Graphic();
  // The picture is the only holder, so no copy is needed and the pointer stays the same.
  EXPECT_EQ(source.EditGraphic(), loaded) << "held once: changed in place";

  picture.Assign(&source);
  // Two pictures hold the graphic now, so this one gets a clone to change and the source keeps the
  // loaded one.
  TGraphic* const own = picture.EditGraphic();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, loaded);
  EXPECT_EQ(source.Graphic(), loaded);
  own->LoadFromFile("Blad.bmp");
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
  EXPECT_EQ(LoadedFrom(source), "OK.bmp");

  TPicture empty;
  EXPECT_EQ(empty.EditGraphic(), nullptr);
}

TEST_F(PictureTest, AssignOfNothingEmptiesThePicture) {
  const TPicture empty;
  struct Case {
    const char* what;
    const TPicture* source;
  };
  for (const Case& c : {Case{"null", nullptr}, Case{"empty picture", &empty}}) {
    SCOPED_TRACE(c.what);
    // Filled in each round, so that there is something to empty and the size of 0 is a real
    // change.
    picture.LoadFromFile("OK.bmp");
    changes = 0;
    picture.Assign(c.source);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(PictureTest, FailingChangeNotificationStaysInsideThePicture) {
  TPicture source;
  source.LoadFromFile("OK.bmp");
  // The new graphic must already be in place when the notification throws, and the exception must
  // not reach the caller.
  picture.OnChange = [] { throw std::bad_alloc(); };
  EXPECT_NO_THROW(picture.Assign(&source));
  EXPECT_EQ(picture.Graphic(), source.Graphic());
  EXPECT_NO_THROW(picture.LoadFromFile("Blad.bmp"));
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
}

TEST_F(PictureTest, ImageTellsItsWindowWhenThePictureChanges) {
  TForm form(nullptr);
  auto* image = Make<TImage>(&form, &form, "Image1");
  FakePeer* peer = AttachPeer(*image);

  image->Picture()->LoadFromFile("OK.bmp");
  EXPECT_THROW(image->Picture()->LoadFromFile("broken.bmp"), EFOpenError);
  image->Picture()->Assign(nullptr);

  // Two entries for three calls: the failed load in between reports nothing, while emptying the
  // picture does.
  EXPECT_EQ(peer->changes, (std::vector<TChange>{TChange::Picture, TChange::Picture}));
}

// ---------------------------------------------------------------------------
// TLabel AutoSize

// Six pixels a character on the longest line, a line as high as the font plus five.
// The text is the one set: the window still shows the old one while the label sizes itself.
void MeasureText(const TFont& font, const std::string& text, int& width, int& height) {
  // "Dobrze\nZle" has a longest line of 6 characters and 2 lines, so it is 36 wide; with a font
  // height of -11 it is 2 * (11 + 5) = 32 high. An empty text is 0 wide and still one line high.
  size_t longest = 0, lines = 1, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
    } else {
      // Updated at each character, so the last line counts although no line break follows it.
      longest = std::max(longest, ++current);
    }
  }
  width = static_cast<int>(6 * longest);
  height = static_cast<int>(lines) * (-font.Height + 5);
}

class LabelAutoSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessPlatform().measure = MeasureText;
    // A size that no measured caption here gives, so that any resizing shows, as does its absence.
    label->SetBounds(10, 16, 1, 1);
  }
  void TearDown() override { HeadlessPlatform().measure = nullptr; }

  TForm form{nullptr};
  TLabel* label = Make<TLabel>(&form, &form, "Label1");
};

TEST_F(LabelAutoSizeTest, SizesItselfToItsCaption) {
  ASSERT_TRUE(label->AutoSize());
  FakePeer* peer = AttachPeer(*label);

  label->SetCaption("Komentarz");
  // 9 characters at 6 pixels; the position does not move.
  EXPECT_EQ(label->Width(), 54);
  EXPECT_EQ(label->Height(), 16);
  EXPECT_EQ(label->Left(), 10);
  EXPECT_EQ(label->Top(), 16);
  // The window learns the new size with the new text.
  EXPECT_EQ(peer->changes, (std::vector<TChange>{TChange::Bounds, TChange::Text}));

  label->SetCaption("Dobrze\nZle");
  EXPECT_EQ(label->Width(), 36);
  EXPECT_EQ(label->Height(), 32);
}

TEST_F(LabelAutoSizeTest, FollowsItsFontOwnOrInherited) {
  label->SetCaption("Cz1");
  label->SetFont(MakeFont("Arial", -20));
  // 20 + 5; only the height depends on the font in this measure.
  EXPECT_EQ(label->Height(), 25);

  auto* follower = Make<TLabel>(&form, &form, "Label2");
  follower->SetCaption("Cz2");
  form.SetFont(MakeFont("Comic Sans MS", -13));
  EXPECT_EQ(follower->Height(), 18);
  EXPECT_EQ(label->Height(), 25);
}

TEST_F(LabelAutoSizeTest, SizesItselfWhenLoaded) {
  label->SetCaption("Cz1");
  // Setting bounds does not measure, so the odd size stays until Loaded corrects it.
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
  label->Loaded();
  EXPECT_EQ(label->Width(), 50);
  EXPECT_EQ(label->Height(), 20);

  // Switching it on measures at once, with the caption and font set in the meantime: 12 characters
  // give 72, and 30 + 5 gives 35.
  label->SetAutoSize(true);
  EXPECT_EQ(label->Width(), 72);
  EXPECT_EQ(label->Height(), 35);
}

TEST_F(LabelAutoSizeTest, KeepsItsSizeWithoutAMeasure) {
  // With no measure to ask, the label has to leave its bounds alone rather than shrink to nothing.
  HeadlessPlatform().measure = nullptr;
  label->SetCaption("Komentarz");
  label->Loaded();
  EXPECT_EQ(label->Width(), 1);
  EXPECT_EQ(label->Height(), 1);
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

  // The factor is 1.5 and applies to the form's client area, not its outer size: 230 - 8 = 222
  // becomes 333, and with the frame 341. In height, 170 - 27 = 143 becomes 214.5, rounded to 215,
  // and then 242.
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
  // Followers must stay followers: marking the scaled font as their own would cut them off from
  // the form's next font.
  EXPECT_TRUE(follower->ParentFont());
  EXPECT_TRUE(inner->ParentFont());
  // 96 * 144 / 96.
  EXPECT_EQ(form.PixelsPerInch(), 144);

  // Following goes on after scaling.
  form.SetFont(MakeFont("Tahoma", -9));
  EXPECT_EQ(follower->Font().Height, -9);
}

TEST(ScaleByTest, TheClientAreaScalesInsideTheDesignFrameOfEachBorderStyle) {
  struct Case {
    const char* borderStyle;
    int width, height;  // outer size in the description
    int multiplier, divisor;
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
    // The border style is given through a form description, read as the program's forms are.
    TForm form(nullptr);
    ReadForm(form, "TForm Form1 { Left = 227 Top = 140 Width = " + std::to_string(c.width) +
                       " Height = " + std::to_string(c.height) + " BorderStyle = " + c.borderStyle +
                       " }");
    // The difference from the outer size is the frame of the style: 8 x 27 for bsSizeable, 6 x 25
    // for bsSingle and bsDialog, nothing for bsNone. A form smaller than its frame has a client
    // area of 0 rather than a negative one and comes out of the scaling at the size of the frame.
    EXPECT_EQ(form.DesignClientWidth(), c.clientWidth);
    EXPECT_EQ(form.DesignClientHeight(), c.clientHeight);
    form.ScaleBy(c.multiplier, c.divisor);
    EXPECT_EQ(form.Left(), 227);
    EXPECT_EQ(form.Top(), 140);
    EXPECT_EQ(form.Width(), c.scaledWidth);
    EXPECT_EQ(form.Height(), c.scaledHeight);
  }
}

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
    // Left serves as the probe because it may be negative. At 144 / 96 a value of -1 gives -1.5
    // and becomes -2, while at 120 / 96 a value of 2 gives 2.5 and becomes 3.
    edit->SetBounds(c.value, 0, 0, 0);
    form.ScaleBy(c.multiplier, c.divisor);
    EXPECT_EQ(edit->Left(), c.scaled);
  }
}

TEST(ScaleByTest, SameOrZeroDivisorChangesNothing) {
  // A divisor of 0 has to be caught before the division; like equal numbers, it leaves sizes,
  // fonts and the resolution as they were.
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
  // Taken back by a destructor because the assertion further down may leave the test early, and
  // the global measure would then stay set for later tests.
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
  ASSERT_EQ(follower->Height(), 18);

  // Positions scale by 1.5, while sizes are measured again. "Cz1" keeps its 18 pixels of width,
  // where scaling would give 27, and its font goes from -13 to -20, which makes it 25 high. The
  // inner label follows the box's font, scaled from -10 to -15, and ends 20 high.
  form.ScaleBy(144, 96);

  // What the measure gives for the scaled font, not the old measure scaled.
  struct Expected {
    TControl* control;
    int left, top, width, height;
  };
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

// ---------------------------------------------------------------------------
// TApplication

// A form class of the program's kind, created through Application.
class TCreatedForm : public TForm {
 public:
  using TForm::TForm;
  // Ties the class to its description: the resource is stored under this name in upper case, and
  // the text begins with it.
  std::string ClassName() const override { return "TCreatedForm"; }
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name == "FormCreate") {
      return [this](TObject*) {
        // Looked up when the handler runs and not when it is bound; the check matters because
        // calling an empty function would throw.
        if (onCreate) onCreate(*this);
      };
    }
    // Names not known here are left to the base class.
    return TForm::FindNotifyHandler(name);
  }

  // Static because the handler has to be in place before CreateForm makes the object. Tests
  // capture their own locals in it, so TearDown must clear it.
  static std::function<void(TCreatedForm&)> onCreate;
};
std::function<void(TCreatedForm&)> TCreatedForm::onCreate;

TCreatedForm* CreatedForm = nullptr;  // what CreateForm fills, as the program's unit globals

const char kCreatedFormDescription[] =
    "TCreatedForm CreatedForm {\n"
    "  Caption = \"Created\"\n"
    "  OnCreate = FormCreate\n"
    "  TEdit Edit1 {\n"
    "  }\n"
    "}\n";

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedExeName = HeadlessPlatform().exeName;
    HeadlessPlatform().errorBoxes.clear();
    HeadlessPlatform().resources["TCREATEDFORM"] = kCreatedFormDescription;
    // Application may already own forms from earlier tests, so later checks compare with this
    // count and not with zero.
    componentsBefore = Application->Components().size();
    CreatedForm = nullptr;
  }
  void TearDown() override {
    Application->SetTitle("");
    HeadlessPlatform().exeName = savedExeName;
    HeadlessPlatform().errorBoxes.clear();
    HeadlessPlatform().resources.erase("TCREATEDFORM");
    TCreatedForm::onCreate = nullptr;
    // Frees what the test created, after the settings it changed are back in place.
    for (TForm* form : created) Dispose(form);
    CreatedForm = nullptr;
  }

  TCreatedForm* Create() {
    // When this throws, nothing is recorded for TearDown, as the form has already been freed.
    Application->CreateForm(CreatedForm);
    created.push_back(CreatedForm);
    return CreatedForm;
  }

  // The main form, once set, stays for the rest of the run.
  static void Dispose(TForm* form) {
    // Deleting the main form would leave Application with a pointer to a freed object in the tests
    // that follow.
    if (form != Application->MainForm()) delete form;
  }

  std::string savedExeName;
  size_t componentsBefore = 0;
  std::vector<TForm*> created;
};

TEST_F(ApplicationTest, TitleIsTheExecutablesNameUnlessSet) {
  struct Case {
    const char* exeName;
    const char* title;
  };
  // Folders are cut at either separator and only the last extension goes: "Rachulec.v1.exe" keeps
  // its ".v1", and the dot in the folder "v1.0" does no harm.
  const Case cases[] = {
      {"/opt/Rachulec/Rachulec", "Rachulec"},
      {"C:\\Program Files\\Rachulec\\Rachulec.exe", "Rachulec"},
      {"C:/Gry/Rachulec.EXE", "Rachulec"},
      {"C:\\Gry/Tabliczka\\Rachulec.exe", "Rachulec"},
      {"/opt/v1.0/Rachulec", "Rachulec"},
      {"C:\\Gry\\Rachulec.v1.exe", "Rachulec.v1"},
      {"Rachulec.exe", "Rachulec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exeName);
    HeadlessPlatform().exeName = c.exeName;
    EXPECT_EQ(Application->Title(), c.title);
  }

  Application->SetTitle("Tabliczka mnozenia");
  EXPECT_EQ(Application->Title(), "Tabliczka mnozenia");
}

TEST_F(ApplicationTest, HandleExceptionShowsTheExceptionInFlight) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* shown;
  };
  const Case cases[] = {
      {"library exception",
       [] { throw EConvertError(PL("'x' nie jest poprawną liczbą całkowitą")); },
       PL("'x' nie jest poprawną liczbą całkowitą")},
      {"standard exception", [] { throw std::runtime_error("disk full"); }, "disk full"},
      {"anything else", [] { throw 42; }, ""},
  };
  Application->SetTitle("Rachulec v1.0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform().errorBoxes.clear();
    try {
      c.raise();
    } catch (...) {
      // Takes no argument and works on the exception being handled, so it has to be called inside
      // a catch block. A thrown value that is no exception object gives a box with an empty text.
      Application->HandleException();
    }
    ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
    EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec v1.0");
    EXPECT_EQ(HeadlessPlatform().errorBoxes[0].second, c.shown);
  }

  // Untitled, the box carries the executable's name.
  Application->SetTitle("");
  HeadlessPlatform().exeName = "C:\\Gry\\Rachulec.exe";
  HeadlessPlatform().errorBoxes.clear();
  try {
    throw EInvalidOperation(PL("Nie można przenieść fokusu do wyłączonego lub niewidocznego okna"));
  } catch (...) {
    Application->HandleException();
  }
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec");
}

TEST_F(ApplicationTest, ReferenceIsSetWhileOnCreateRuns) {
  TCreatedForm* seen = nullptr;
  // Starts as true, so that false at the end can only come from the handler having run.
  bool loadingSeen = true;
  std::string captionSeen;
  // The global must already point to the new form here, because handlers written against it use it
  // while the form is being created.
  TCreatedForm::onCreate = [&](TCreatedForm& form) {
    seen = CreatedForm;
    loadingSeen = form.Loading();
    captionSeen = form.Caption();
  };

  TCreatedForm* form = Create();

  ASSERT_NE(form, nullptr);
  EXPECT_EQ(seen, form);
  EXPECT_FALSE(loadingSeen);
  EXPECT_EQ(captionSeen, "Created");  // the description was read before
  EXPECT_EQ(form->Owner(), Application);
  EXPECT_NE(form->FindComponent("Edit1"), nullptr);
}

TEST_F(ApplicationTest, ReferenceIsNullWhenReadingFails) {
  const TForm* const mainBefore = Application->MainForm();
  bool onCreateRan = false;
  TCreatedForm::onCreate = [&](TCreatedForm&) { onCreateRan = true; };
  // Gives the global a value other than null before each case, so the test sees it being cleared
  // and not merely left alone. It has no owner and lives on the stack, so nothing else frees it.
  TCreatedForm placeholder(nullptr);

  struct Case {
    const char* what;
    const char* description;  // null: no resource at all
  };
  const Case cases[] = {
      {"malformed", "TCreatedForm CreatedForm {\n  Caption = \"Created\n}\n"},
      {"unknown property", "TCreatedForm CreatedForm {\n  Colour = clBlack\n}\n"},
      {"missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreatedForm = &placeholder;
    if (c.description) {
      HeadlessPlatform().resources["TCREATEDFORM"] = c.description;
      EXPECT_THROW(Application->CreateForm(CreatedForm), EReadError);
    } else {
      HeadlessPlatform().resources.erase("TCREATEDFORM");
      EXPECT_THROW(Application->CreateForm(CreatedForm), EResNotFound);
    }
    EXPECT_EQ(CreatedForm, nullptr);
    // The form made before its description failed must be gone from the owner's list too.
    EXPECT_EQ(Application->Components().size(), componentsBefore);  // freed again
  }
  // The handler belongs to a finished form and must not run on one whose reading failed.
  EXPECT_FALSE(onCreateRan);
  EXPECT_EQ(Application->MainForm(), mainBefore);
}

TEST_F(ApplicationTest, ExceptionInOnCreateIsShownAndCreationGoesOn) {
  Application->SetTitle("Rachulec v1.0");
  TCreatedForm::onCreate = [](TCreatedForm&) {
    throw EFOpenError(PL("Nie można otworzyć pliku OK.bmp"));
  };

  TCreatedForm* form = Create();

  // The form is kept although its handler threw: by then it has been read completely, and only the
  // message tells of the failure.
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Owner(), Application);
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0],
            (std::pair<std::string, std::string>{"Rachulec v1.0",
                                                 PL("Nie można otworzyć pliku OK.bmp")}));
}

TEST_F(ApplicationTest, FirstCreatedFormBecomesTheMainForm) {
  // Application lives for the whole run: another test may have created the first form.
  TForm* const earlier = Application->MainForm();
  TForm* mainDuringOnCreate = nullptr;
  TCreatedForm::onCreate = [&](TCreatedForm&) { mainDuringOnCreate = Application->MainForm(); };

  TCreatedForm* first = Create();
  // Works in any order of tests: with an earlier main form the new one must not replace it, and
  // without one the first form created takes the place.
  TForm* const main = earlier ? earlier : first;
  EXPECT_EQ(Application->MainForm(), main);
  // Null in the handler if there was no main form before, so code running there cannot count on
  // finding its own form as the main one.
  EXPECT_EQ(mainDuringOnCreate, earlier);  // it becomes the main form once created

  TCreatedForm* second = Create();
  EXPECT_NE(second, first);
  EXPECT_EQ(Application->MainForm(), main);
}

}  // namespace
