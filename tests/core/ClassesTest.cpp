// Components owned by components (okno/core/Classes): who frees whom, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Controls.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"
#include "tests/core/ComponentHelpers.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// Ownership

class TTracked : public TComponent {
 public:
  // The log is held by reference, so a test declares its vector before the components that write
  // to it: locals are destroyed in reverse order, and the last destructor still finds the vector
  // alive.
  TTracked(TComponent* owner, std::string tag, std::vector<std::string>& log)
      : TComponent(owner), tag_(std::move(tag)), log_(log) {
    // Reads the member, since the parameter was moved from in the initialiser list.
    SetName(tag_);
  }
  // Runs before the base destructor, which is where owned components are freed, so a component
  // logs its own tag ahead of the tags of those it owns.
  ~TTracked() override { log_.push_back(tag_); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

TEST(OwnershipTest, OwnerFreesItsComponentsNewestFirst) {
  std::vector<std::string> freed;
  auto* owner = new TTracked(nullptr, "owner", freed);
  auto* a = new TTracked(owner, "a", freed);
  // a1 and a2 belong to a, not to owner, so they go only when a itself does, after c and b.
  new TTracked(a, "a1", freed);
  new TTracked(a, "a2", freed);
  new TTracked(owner, "b", freed);
  new TTracked(owner, "c", freed);

  delete owner;

  // Each component's own components go with it, also newest first.
  EXPECT_EQ(freed, (std::vector<std::string>{"owner", "c", "b", "a", "a2", "a1"}));
}

TEST(OwnershipTest, FreedComponentLeavesItsOwnersList) {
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

  // The form is both owner and parent here, so the control has two lists to leave; an entry left
  // in either would point at freed memory.
  delete edit;

  EXPECT_EQ(form.Controls(), (std::vector<TControl*>{label, button}));
  EXPECT_EQ(form.Components(), (std::vector<TComponent*>{label, button}));
}

TEST(OwnershipTest, OwnerAndParentMayDiffer) {
  TForm form(nullptr);
  {
    // Freeing the owner takes the control out of a parent it does not own.
    TComponent holder(nullptr);
    // Owned by holder but placed on form: holder's destructor, at the end of the block, is what
    // frees the label.
    auto* label = Make<TLabel>(&holder, &form, "Label1");
    EXPECT_EQ(form.Controls(), std::vector<TControl*>{label});
  }
  EXPECT_TRUE(form.Controls().empty());

  // Freeing the parent leaves its children without one; freeing them later
  // must not reach the freed parent.
  auto* box = Make<TBox>(&form, &form, "Box");
  // Placed in box but owned by form, so deleting box detaches it without freeing it, and the
  // pointer stays good for the checks below.
  auto* inner = Make<TLabel>(&form, box, "Inner");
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

  label->SetParent(right);
  EXPECT_TRUE(left->Controls().empty());
  EXPECT_EQ(right->Controls(), std::vector<TControl*>{label});
  EXPECT_EQ(label->Parent(), right);

  // Without a parent the label still has its owner, so form frees it at the end of the test.
  label->SetParent(nullptr);
  EXPECT_TRUE(right->Controls().empty());
  EXPECT_EQ(label->ParentForm(), nullptr);
}

TEST(OwnershipTest, FreeingTheActiveControlClearsActiveControl) {
  TForm form(nullptr);
  auto* edit = Make<TEdit>(&form, &form, "Edit1");
  auto* button = Make<TButton>(&form, &form, "Button1");
  form.SetActiveControl(edit);

  delete edit;

  EXPECT_EQ(form.ActiveControl(), nullptr);
  // Starts from no active control; with edit gone, button is the only one left to choose.
  form.SelectNext(true);
  EXPECT_EQ(form.ActiveControl(), button);
}

}  // namespace
