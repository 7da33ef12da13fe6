// The peers of a form are made by the portable half's walk, through the
// classes the platform registers: every control at any depth, in creation
// order, each told its container's peer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "okno/core/Application.h"
#include "okno/core/StdCtrls.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

std::vector<std::string>* events = nullptr;  // while a test records

class TNamedPeer : public TControlPeer {
 public:
  TNamedPeer(TControl& control, TControlPeer* parent) : control_(control) {
    const auto* container = dynamic_cast<TNamedPeer*>(parent);
    events->push_back("make " + control.Name() + " in " +
                      (container ? container->control_.Name() : std::string("-")));
  }
  void Changed(TChange) override {}
  std::string Text() const override { return control_.StoredText(); }
  void SetFocus() override {}
  void Realised() override { events->push_back("realised " + control_.Name()); }

 private:
  TControl& control_;
};

std::unique_ptr<TControlPeer> NamedPeer(TControl& control, TControlPeer* parent) {
  if (!events) return nullptr;
  return std::make_unique<TNamedPeer>(control, parent);
}

// A form class of a program's: realised by the library's TForm peer.
class TNestForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TNestForm"; }
};

TEST(RealiseTest, EveryControlAtAnyDepthGetsItsClassesPeer) {
  THeadlessPlatform& platform = HeadlessPlatform();
  platform.RegisterPeer<TForm>(NamedPeer);
  platform.RegisterPeer<TButton>(NamedPeer);
  platform.RegisterPeer<TLabel>(NamedPeer);
  // No peer class for TEdit: it keeps its state, and what it holds goes
  // into the nearest container that has one.
  std::vector<std::string> log;
  events = &log;
  TNestForm form(nullptr);
  ReadForm(form,
           "TNestForm Form1 {\n"
           "  TLabel Label1 { }\n"
           "  TButton Button1 {\n"
           "    TLabel Inner { }\n"
           "    TButton Deeper { TLabel Deepest { } }\n"
           "  }\n"
           "  TEdit Edit1 { TLabel InEdit { } }\n"
           "}\n");
  Application->Realise(form);
  events = nullptr;
  EXPECT_EQ(log, (std::vector<std::string>{
                     "make Form1 in -",
                     "make Label1 in Form1",
                     "realised Label1",
                     "make Button1 in Form1",
                     "make Inner in Button1",
                     "realised Inner",
                     "make Deeper in Button1",
                     "make Deepest in Deeper",
                     "realised Deepest",
                     "realised Deeper",
                     "realised Button1",
                     "make InEdit in Form1",
                     "realised InEdit",
                     "realised Form1",
                 }));
  auto* edit = dynamic_cast<TEdit*>(form.FindComponent("Edit1"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->Peer(), nullptr);
}

}  // namespace
