/*
 * Checks the reading of textual form descriptions at three levels: text to a TFormNode tree, a
 * description applied to a form, and a description fetched from the platform's resources while the
 * form is in its loading state. Parsed trees are flattened by the Dump overloads and compared as
 * one string, so a case is little more than a pair of texts. Refusals are judged by the caught
 * EReadError, mostly by its line number and a fragment of its Polish message. The form tests drive
 * a TDrillForm that records bindings and handler calls, while TProbe and the fixtures record when
 * loading steps run. Those recorders have to be connected in SetUp before a read, and the ones
 * outside the fixture are reset in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/FormReader.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"
#include "tests/shared/HeadlessPlatform.h"
#include "tests/shared/TruncationCheck.h"

namespace {

// ---------------------------------------------------------------------------
// ParseFormDescription

// A string as a description would write it, bytes outside printable ASCII as \xHH.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  // The unsigned type matters for 8-bit text: a signed 0xB9 would be widened to FFFFFFB9 by the
  // format below and cut to \xFF by the buffer.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7f) {
      // Room for a backslash, an x, two digits and the terminating NUL, as in \xB9.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// Strings come out quoted and identifiers bare, so a value read as the wrong kind changes the
// text: "true" is a string, true an identifier. Integers are printed from their numeric value,
// which is why 007 is expected as 7 and -0 as 0.
std::string Dump(const TPropValue& v) {
  switch (v.kind) {
    case TPropValue::Kind::Integer:
      return std::to_string(v.integer);
    case TPropValue::Kind::String:
      return Quote(v.text);
    case TPropValue::Kind::Ident:
      return v.text;
    case TPropValue::Kind::Set: {
      std::string out = "[";
      // The comma goes before each element but the first, so an empty set gives [] and two
      // elements give [a,b].
      for (size_t i = 0; i < v.set.size(); ++i) out += (i ? "," : "") + v.set[i];
      return out + "]";
    }
  }
  // Reached only by a kind outside the four cases; the mark then shows up in the failed
  // comparison.
  return "?";
}

// One line: class name@line {properties, then children}.
std::string Dump(const TFormNode& node) {
  // Children are dumped by recursion, each with its own line number. Properties and children are
  // held in separate lists, so their relative order in the text is lost: a Top written after two
  // child objects is still printed ahead of them.
  std::string out = node.className + " " + node.name + "@" + std::to_string(node.line) + " {";
  // Shared by both loops and empty until something has been printed, so a node with children but
  // no properties gets no leading blank.
  const char* separator = "";
  for (const auto& [name, value] : node.properties) {
    out += separator + name + "=" + Dump(value);
    separator = " ";
  }
  for (const TFormNode& child : node.children) {
    out += separator + Dump(child);
    separator = " ";
  }
  return out + "}";
}

TEST(ParseFormDescriptionTest, ReadsWellFormedTrees) {
  struct Case {
    const char* what;
    const char* text;
    const char* tree;
  };
  // The trees pin down the layout rules: blanks, tabs, CRLF and comments separate tokens but leave
  // no trace, while line numbers still count the skipped lines. The integers go just past 32 bits
  // on purpose: the parser takes them, and the range check belongs to the property that receives
  // the value, as the "Left beyond 32 bits" case of ReadForm shows.
  const Case cases[] = {
      {"smallest", "TForm1 Form1 {}", "TForm1 Form1@1 {}"},
      {"comments and blank lines",
       "# The main window.\n"
       "\n"
       "   # indented comment\n"
       "TForm1 Form1 { # after the brace\n"
       "\n"
       "  Left = 227 # after a value\n"
       "# between\n"
       "  Top = 140\n"
       "}\n"
       "# after the end\n",
       "TForm1 Form1@4 {Left=227 Top=140}"},
      {"no blanks at all", "TForm1 Form1{Left=1 Top=-2 TLabel L{Caption=\"x\"}}",
       "TForm1 Form1@1 {Left=1 Top=-2 TLabel L@1 {Caption=\"x\"}}"},
      {"tabs and CRLF", "TForm1 Form1 {\r\n\tLeft\t=\t1\r\n\tTLabel L {\r\n\t}\r\n}\r\n",
       "TForm1 Form1@1 {Left=1 TLabel L@3 {}}"},
      {"nested objects in order",
       "TForm1 F {\n"
       "  Left = 1\n"
       "  TLabel A {\n"
       "    Caption = \"a\"\n"
       "  }\n"
       "  TEdit B {\n"
       "    TButton C {\n"
       "      Default = true\n"
       "    }\n"
       "  }\n"
       "  Top = 2\n"
       "}",
       "TForm1 F@1 {Left=1 Top=2 TLabel A@3 {Caption=\"a\"} TEdit B@6 {TButton C@7 "
       "{Default=true}}}"},
      {"dotted names",
       "TForm1 F {\n  Font.Name = \"Comic Sans MS\"\n  Font.Height=-13\n  A.B.C = x\n}",
       "TForm1 F@1 {Font.Name=\"Comic Sans MS\" Font.Height=-13 A.B.C=x}"},
      {"sets",
       "TForm1 F {\n"
       "  A = []\n"
       "  B = [ ]\n"
       "  C = [biSystemMenu]\n"
       "  D = [ biSystemMenu , biMinimize ]\n"
       "  E = [fsBold,\n       fsItalic]\n"
       "}",
       "TForm1 F@1 {A=[] B=[] C=[biSystemMenu] D=[biSystemMenu,biMinimize] "
       "E=[fsBold,fsItalic]}"},
      {"integers",
       "TForm1 F {\n  A = 0\n  B = -13\n  C = -0\n  D = 007\n  E = 2147483648\n  F = "
       "-2147483649\n}",
       "TForm1 F@1 {A=0 B=-13 C=0 D=7 E=2147483648 F=-2147483649}"},
      {"identifiers",
       "TForm1 F {\n  Font.Charset = EASTEUROPE_CHARSET\n  Visible = false\n  _a1 = _b2\n}",
       "TForm1 F@1 {Font.Charset=EASTEUROPE_CHARSET Visible=false _a1=_b2}"},
      {"a comment sign inside a string", "TForm1 F {\n  Caption = \"Rachulec # v1.0\" # comment\n}",
       "TForm1 F@1 {Caption=\"Rachulec # v1.0\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Catching inside the loop reports the parser's own message and lets the remaining cases run;
    // an exception leaving the body would end the test at the first bad case.
    try {
      EXPECT_EQ(Dump(ParseFormDescription(c.text)), c.tree);
    } catch (const EReadError& e) {
      ADD_FAILURE() << e.Message;
    }
  }
}

TEST(ParseFormDescriptionTest, DecodesStrings) {
  struct Case {
    const char* literal;  // as written in the description
    // A std::string rather than a char pointer, because the \x00 case holds a NUL in the middle
    // and needs its length of 3 given explicitly.
    std::string value;
  };
  const Case cases[] = {
      {R"("")", ""},
      {R"("Rachulec v1.0")", "Rachulec v1.0"},
      {R"("Dobrze\nWynik")", "Dobrze\nWynik"},
      {R"("\t")", "\t"},
      {R"("say \"hi\"")", "say \"hi\""},
      {R"("C:\\Obrazki")", "C:\\Obrazki"},
      {R"("\\n")", "\\n"},
      {R"("\x41\x62")", "Ab"},
      {R"("\xb9\xE6\xea")", "\xb9\xe6\xea"},  // 8-bit text: bytes from 0x80 up
      {R"("\x80\xff\xFF")", "\x80\xff\xff"},
      {R"("a\x00b")", std::string("a\0b", 3)},
      {PL("\"Działa\""), PL("Działa")},  // raw 8-bit bytes pass through
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.literal);
    try {
      // The literal becomes the value of a single property S, so the test needs no separate entry
      // point for strings.
      const TFormNode node = ParseFormDescription(std::string("T F {\n  S = ") + c.literal + "\n}");
      // Fatal, since the next lines index the first property; with an empty list they would read
      // out of bounds.
      ASSERT_EQ(node.properties.size(), 1u);
      EXPECT_EQ(node.properties[0].second.kind, TPropValue::Kind::String);
      EXPECT_EQ(node.properties[0].second.text, c.value);
    } catch (const EReadError& e) {
      ADD_FAILURE() << e.Message;
    }
  }
}

TEST(ParseFormDescriptionTest, RejectsMalformedTextNamingTheLine) {
  struct Case {
    const char* what;
    // Must carry its own length: two cases contain a NUL, and the 13 passed with them counts the
    // text including that byte. A char pointer would end the text there and hide the byte from the
    // parser.
    std::string text;
    // The line on which the parser gives up, which can be later than the mistake. A missing '}' is
    // reported on the last line of the text, but an unterminated string on the line where it was
    // opened.
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", 1, "oczekiwano nazwy"},
      {"only a comment", "# nothing\n", 2, "oczekiwano nazwy"},
      {"no object name", "TForm1 {\n}", 1, "oczekiwano nazwy"},
      {"no '{'", "TForm1 Form1\n  Left = 1\n}", 2, "oczekiwano '{'"},
      {"unterminated string", "TForm1 F {\n  Caption = \"Rachulec\n}", 2,
       PL("niezakończony napis")},
      {"string up to the end", "TForm1 F {\n  Caption = \"Rach", 2, PL("niezakończony napis")},
      {"backslash at the end", "TForm1 F {\n  Caption = \"Rach\\", 2, PL("niezakończony napis")},
      {"unknown escape", "TForm1 F {\n\n  Caption = \"a\\qb\"\n}", 3, "nieznana sekwencja \\q"},
      {"one hex digit", "TForm1 F {\n  Caption = \"\\x4\"\n}", 2, "szesnastkowych"},
      {"hex digit missing at the end", "TForm1 F {\n  Caption = \"\\x", 2, "szesnastkowych"},
      {"not a hex digit", "TForm1 F {\n  Caption = \"\\xg0\"\n}", 2, "szesnastkowych"},
      {"missing '}'", "TForm1 F {\n  Left = 1\n  TLabel L {\n  }", 4, "oczekiwano '}'"},
      {PL("tekst po końcu"), "TForm1 F {\n}\nTForm2 G {\n}", 3, PL("tekst po końcu")},
      {"a stray '}'", "TForm1 F {\n}\n}", 3, PL("tekst po końcu")},
      {"missing value", "TForm1 F {\n  Left = }", 2, PL("oczekiwano wartości")},
      {"missing value at the end", "TForm1 F {\n  Left =", 2, PL("oczekiwano wartości")},
      {"'=' missing", "TForm1 F {\n  Font.Name \"Arial\"\n}", 2, "oczekiwano '='"},
      {"a property that is only a name", "TForm1 F {\n  Left\n}", 3, "oczekiwano nazwy"},
      {"'Font.' without a name", "TForm1 F {\n  Font. = 3\n}", 2, "oczekiwano nazwy po '.'"},
      {"'Font.' at the end", "TForm1 F {\n  Font.", 2, "oczekiwano nazwy po '.'"},
      {"a name after '.' that is a number", "TForm1 F {\n  Font.1 = 3\n}", 2,
       "oczekiwano nazwy po '.'"},
      {PL("zbyt duża liczba"), "TForm1 F {\n  Left = 99999999999999999999\n}", 2,
       PL("zbyt duża liczba")},
      {"negative number too large", "TForm1 F {\n  Left = -99999999999999999999\n}", 2,
       PL("zbyt duża liczba")},
      {"a lone minus", "TForm1 F {\n  Left = -\n}", 2, "oczekiwano cyfr"},
      {"minus and a name", "TForm1 F {\n  Left = -x\n}", 2, "oczekiwano cyfr"},
      {"unclosed set", "TForm1 F {\n  BorderIcons = [biSystemMenu\n}", 3, "oczekiwano ']'"},
      {"set with a trailing comma", "TForm1 F {\n  BorderIcons = [biHelp,]\n}", 2,
       "oczekiwano nazwy"},
      {"set of strings", "TForm1 F {\n  BorderIcons = [\"x\"]\n}", 2, "oczekiwano nazwy"},
      {"a NUL byte inside", std::string("TForm1 F {\n\0}", 13), 2, "oczekiwano nazwy"},
      {"a NUL byte after the end", std::string("TForm1 F {\n}\0", 13), 2, PL("tekst po końcu")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      const TFormNode node = ParseFormDescription(c.text);
      // Shows the tree that was wrongly accepted, which tells how the parser understood the text.
      ADD_FAILURE() << "read as " << Dump(node);
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.find("wiersz " + std::to_string(c.line) + ":"), std::string::npos)
          << e.Message;
      EXPECT_NE(e.Message.find(c.says), std::string::npos) << e.Message;
    }
  }
}

// Opens the given number of objects, one to a line, then closes them all. Nested(2) gives "TLabel
// L0 {", "TLabel L1 {", "}" and "}" on four lines.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "TLabel L" + std::to_string(i) + " {\n";
  for (int i = 0; i < depth; ++i) text += "}\n";
  return text;
}

TEST(ParseFormDescriptionTest, LimitsNesting) {
  // A real form is a few levels deep.
  EXPECT_NO_THROW(ParseFormDescription(Nested(10)));
  // Together with the depth of 10 above, 100 places the limit somewhere between the two. The depth
  // of 100000 checks that the limit takes effect on the way down, before a recursive descent could
  // use up the stack.
  for (int depth : {100, 100000}) {
    SCOPED_TRACE(depth);
    try {
      ParseFormDescription(Nested(depth));
      ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.find(PL("zbyt głębokie zagnieżdżenie")), std::string::npos) << e.Message;
      // Only the presence of a line number is checked, as its value depends on the exact limit,
      // which this test leaves open.
      EXPECT_NE(e.Message.find("wiersz "), std::string::npos) << e.Message;
    }
  }
}

// A small drill window with the usual kinds of property.
const char kDescription[] = R"(# The main window.
TForm1 Form1 {
  Left = 227
  Top = 140
  Width = 230
  Height = 170
  Caption = "Rachulec v1.0"
  BorderIcons = [biSystemMenu, biMinimize]
  Color = clActiveBorder
  Font.Charset = EASTEUROPE_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = "Comic Sans MS"
  Font.Style = []
  ActiveControl = Edit1
  OldCreateOrder = false
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 18
  TLabel Label1 {
    Left = 10
    Top = 16
    Width = 21
    Height = 18
    Caption = "Cz1"
  }
  TLabel Label2 {
    Left = 40
    Top = 16
    Width = 6
    Height = 20
    Caption = "*"
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -16
    Font.Name = "MS Sans Serif"
    Font.Style = []
    ParentFont = false
  }
  TImage Image1 {
    Left = 8
    Top = 50
    Width = 25
    Height = 25
    Transparent = true
  }
  TEdit Edit1 {
    Left = 130
    Top = 12
    Width = 87
    Height = 26
    TabOrder = 0
    OnKeyDown = Edit1KeyDown
  }
  TButton Button1 {
    Left = 130
    Top = 50
    Width = 87
    Height = 26
    Caption = "Sprawdzenie\x21"
    TabOrder = 1
    OnClick = Button1Click
    Default = true
    Cancel = false
  }
}
)";

// The text mixes a comment, sets, dotted names, negative numbers, nested objects and a \x escape,
// so a cut can land inside each of them. Keep that variety when editing the description.
TEST(ParseFormDescriptionTest, TruncatedDescriptionIsAnErrorNeverACrash) {
  ExpectEveryPrefixReadsOrFails(kDescription);
}

// ---------------------------------------------------------------------------
// ReadForm

// A form class of the program's kind: fields bound by name, handlers looked up by name.
class TDrillForm : public TForm {
 public:
  // The class name is a parameter because it has to match the class written at the root of the
  // description, and ReadDescriptionTest also needs one that matches its resource name.
  explicit TDrillForm(TComponent* owner, std::string className = "TForm1")
      : TForm(owner), className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }

  // Records the name at the moment of binding, so the component must have been named by then. The
  // hook is optional and is tested first, since calling an empty std::function throws.
  void BindComponent(TComponent* component) override {
    bound.push_back(component->Name());
    if (onBind) onBind(*component);
  }
  // Handlers it doesn't know go to the base class, and the tests expect such a name to end in a
  // read error. The returned closure points back at this form, so it must not be called after the
  // form is gone.
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name == "FormCreate" || name == "Button1Click") {
      // The name is captured by copy, as the parameter is a reference that may no longer be valid
      // when the event fires.
      return [this, name](TObject* sender) {
        calls.push_back(name + "(" + dynamic_cast<TComponent*>(sender)->Name() + ")");
      };
    }
    return TForm::FindNotifyHandler(name);
  }
  // Key handlers are looked up apart from click handlers, so a name known to one lookup is unknown
  // to the other. Two cases in RejectsWhatTheFormCannotBe depend on this.
  TKeyEvent FindKeyHandler(const std::string& name) override {
    if (name == "Edit1KeyDown") {
      return [this](TObject* sender, uint16_t& key, TShiftState) {
        calls.push_back("Edit1KeyDown(" + dynamic_cast<TComponent*>(sender)->Name() + ", " +
                        std::to_string(key) + ")");
        // The key is passed by reference, so clearing it after it has been logged lets the caller
        // see the change: the log keeps 13 while the caller's variable becomes 0.
        key = 0;
      };
    }
    return TForm::FindKeyHandler(name);
  }
  void Loaded() override {
    // Written before the base class does its work, so the entry marks when the form's turn begins.
    // Forms made without a log, like those in the table tests, skip it.
    if (log) log->push_back("form");
    TForm::Loaded();
  }

  std::vector<std::string> bound;
  std::vector<std::string> calls;
  // Not owned; the fixture's vector has to outlive the form.
  std::vector<std::string>* log = nullptr;
  std::function<void(TComponent&)> onBind;

 private:
  std::string className_;
};

template <class T>
T* Find(const TComponent& owner, const std::string& name) {
  // A missing name and a component of another type both end as null, because dynamic_cast passes
  // null through. The check below is not fatal, so callers must assert on the pointers before
  // using them.
  auto* found = dynamic_cast<T*>(owner.FindComponent(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// A component whose Loaded shows what it can see by then.
class TProbe : public TComponent {
 public:
  using TComponent::TComponent;
  // Static because the registered factory receives only an owner, which leaves no way to hand a
  // log to a single instance. While it is null, probes log nothing.
  static std::vector<std::string>* log;

  // Handles Tag itself and returns true to say so; other names are left to the base class.
  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override {
    if (name == "Tag") {
      tag_ = value.AsInt(name);
      return true;
    }
    return TComponent::SetProperty(name, value, context);
  }
  void Loaded() override {
    const auto* form = dynamic_cast<const TForm*>(Owner());
    if (log) {
      // Yields, for example, "First tag 1, 4 components, active none": its own property, how many
      // components the owner has by now, and whether ActiveControl is already resolved. The owner
      // must not be null here.
      log->push_back(Name() + " tag " + std::to_string(tag_) + ", " +
                     std::to_string(Owner()->Components().size()) + " components, active " +
                     (form && form->ActiveControl() ? form->ActiveControl()->Name() : "none"));
    }
  }

 private:
  int tag_ = 0;
};
std::vector<std::string>* TProbe::log = nullptr;

// GoogleTest builds a new fixture for each test, so the form and the log start out empty each
// time.
class ReadFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test of this fixture, so the registry has to accept the same class name
    // repeatedly.
    RegisterComponentClass("TProbe",
                           [](TComponent* owner) -> TComponent* { return new TProbe(owner); });
    // Probes and form write to the same vector, which makes the order between them visible.
    TProbe::log = &log;
    form.log = &log;
  }
  // The static pointer would otherwise keep the address of a vector that dies with this fixture.
  void TearDown() override { TProbe::log = nullptr; }

  // Declared before the form, so it is destroyed after it and form.log stays valid for the form's
  // whole life.
  std::vector<std::string> log;
  TDrillForm form{nullptr};
};

TEST_F(ReadFormTest, BuildsTheFormItDescribes) {
  ReadForm(form, kDescription);

  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_EQ(form.Left(), 227);
  EXPECT_EQ(form.Top(), 140);
  EXPECT_EQ(form.Width(), 230);
  EXPECT_EQ(form.Height(), 170);
  EXPECT_EQ(form.Caption(), "Rachulec v1.0");
  EXPECT_EQ(form.BorderIcons(), biSystemMenu | biMinimize);
  EXPECT_EQ(form.Color(), clActiveBorder);
  // Set field by field to what the description says, then compared as a whole, here and again for
  // Label1, which writes no font of its own.
  TFont comic;
  comic.Name = "Comic Sans MS";
  comic.Height = -13;
  comic.Charset = kEastEuropeCharset;
  comic.Color = clWindowText;
  comic.Style = 0;
  EXPECT_EQ(form.Font(), comic);
  EXPECT_EQ(form.PixelsPerInch(), 96);
  EXPECT_EQ(form.TextHeight(), 18);
  EXPECT_FALSE(form.OldCreateOrder());
  // The description doesn't mention Visible, so this checks that reading leaves the form hidden.
  EXPECT_FALSE(form.Visible());

  // Components in the order written, all on the form, each bound before its properties.
  std::vector<std::string> names;
  for (TComponent* c : form.Components()) names.push_back(c->Name());
  const std::vector<std::string> expected = {"Label1", "Label2", "Image1", "Edit1", "Button1"};
  EXPECT_EQ(names, expected);
  // Only components are bound; the form's own name is not in the list.
  EXPECT_EQ(form.bound, expected);
  // Fatal, so that the loop below can't index past the end of the controls.
  ASSERT_EQ(form.Controls().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(form.Controls()[i]->Name(), expected[i]);
    EXPECT_EQ(form.Controls()[i]->Parent(), &form);
  }

  auto* label1 = Find<TLabel>(form, "Label1");
  auto* label2 = Find<TLabel>(form, "Label2");
  auto* image = Find<TImage>(form, "Image1");
  auto* edit = Find<TEdit>(form, "Edit1");
  auto* button = Find<TButton>(form, "Button1");
  // Find only notes a failure, so the test has to stop here before null pointers are used.
  ASSERT_TRUE(label1 && label2 && image && edit && button);

  EXPECT_EQ(label1->Caption(), "Cz1");
  EXPECT_EQ(label1->Left(), 10);
  EXPECT_EQ(label1->Top(), 16);
  EXPECT_EQ(label1->Width(), 21);
  EXPECT_EQ(label1->Height(), 18);
  EXPECT_EQ(label1->Font(), comic);  // follows the form's
  EXPECT_EQ(label1->Color(), clActiveBorder);

  // Color and Style are left at the defaults of TFont, which are thereby expected to equal the
  // clWindowText and empty style set written for Label2.
  TFont sans;
  sans.Name = "MS Sans Serif";
  sans.Height = -16;
  sans.Charset = kDefaultCharset;
  EXPECT_EQ(label2->Font(), sans);
  EXPECT_FALSE(label2->ParentFont());

  EXPECT_TRUE(image->Transparent());
  EXPECT_TRUE(image->Picture()->Empty());
  EXPECT_EQ(edit->TabOrder(), 0);
  EXPECT_EQ(button->TabOrder(), 1);
  // The description is a raw literal, so \x21 reaches the parser undecoded and it is the parser
  // that turns it into '!'.
  EXPECT_EQ(button->Caption(), "Sprawdzenie!");

  // ActiveControl names a component written after it.
  EXPECT_EQ(form.ActiveControl(), edit);

  // Handlers were looked up by name; OnCreate is the application's to run.
  EXPECT_TRUE(form.calls.empty());
  ASSERT_TRUE(form.OnCreate);
  form.OnCreate(&form);
  button->Click();
  uint16_t key = 13;
  edit->KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(form.calls, (std::vector<std::string>{"FormCreate(Form1)", "Button1Click(Button1)",
                                                  "Edit1KeyDown(Edit1, 13)"}));
}

// Properties take effect in the order written. Label1 first gets its own font and colour, and the
// later ParentFont and ParentColor drop them again; Label2 gives up the parent's font first and
// then keeps the height of -20.
TEST_F(ReadFormTest, ParentFontAndParentColorTrueFollowTheParentAgain) {
  ReadForm(form,
           "TForm1 Form1 {\n"
           "  Color = clWhite\n"
           "  Font.Height = -13\n"
           "  TLabel Label1 {\n"
           "    Font.Height = -20\n"
           "    Color = clBlack\n"
           "    ParentFont = true\n"
           "    ParentColor = true\n"
           "  }\n"
           "  TLabel Label2 {\n"
           "    ParentFont = false\n"
           "    Font.Height = -20\n"
           "  }\n"
           "}\n");
  auto* label1 = Find<TLabel>(form, "Label1");
  auto* label2 = Find<TLabel>(form, "Label2");
  ASSERT_TRUE(label1 && label2);
  EXPECT_TRUE(label1->ParentFont());
  EXPECT_EQ(label1->Font(), form.Font());
  EXPECT_EQ(label1->Color(), clWhite);
  EXPECT_FALSE(label2->ParentFont());
  EXPECT_EQ(label2->Font().Height, -20);

  // Changing the form's font after the read tells a live link from a copy made while reading:
  // Label1 has to follow, Label2 must not.
  form.SetFont(TFont{});
  EXPECT_EQ(label1->Font(), TFont{});
  EXPECT_EQ(label2->Font().Height, -20);
}

// Although First is written ahead of the others, it must already see all 4 components. It sees no
// active control even though that line comes earlier still, because the name is resolved only in
// the form's turn, after the components have had theirs.
TEST_F(ReadFormTest, LoadedRunsOnceEverythingIsRead) {
  ReadForm(form,
           "TForm1 Form1 {\n"
           "  ActiveControl = Edit1\n"
           "  TProbe First {\n"
           "    Tag = 1\n"
           "  }\n"
           "  TLabel Label1 {\n"
           "  }\n"
           "  TProbe Second {\n"
           "    Tag = 2\n"
           "  }\n"
           "  TEdit Edit1 {\n"
           "  }\n"
           "}\n");
  // Every component is there with its properties; the form's own fix-ups come last.
  EXPECT_EQ(log, (std::vector<std::string>{"First tag 1, 4 components, active none",
                                           "Second tag 2, 4 components, active none", "form"}));
  EXPECT_EQ(form.ActiveControl(), form.FindComponent("Edit1"));
}

TEST_F(ReadFormTest, RejectsWhatTheFormCannotBe) {
  struct Case {
    const char* what;
    const char* body;  // inside "TForm1 Form1 { ... }"
    const char* says;
  };
  const Case cases[] = {
      {"unknown class", "TPanel Panel1 {\n}", "nie znaleziono klasy TPanel"},
      {"unknown property of the form", "Colour = clBlack", PL("TForm1 nie ma właściwości Colour")},
      {"unknown property of a control", "TLabel Label1 {\n  WordWrap = true\n}",
       PL("TLabel nie ma właściwości WordWrap")},
      {"unknown part of the font", "Font.Size = 10", PL("nie ma właściwości Font.Size")},
      {"string for Left", "TLabel Label1 {\n  Left = \"10\"\n}",
       PL("Left wymaga liczby całkowitej")},
      {"integer for Caption", "TLabel Label1 {\n  Caption = 5\n}", "Caption wymaga napisu"},
      {"identifier for Font.Style", "Font.Style = fsBold", "Font.Style wymaga zbioru"},
      {"unknown font style", "Font.Style = [fsBolder]", "Nieznany styl czcionki fsBolder"},
      {"integer for Visible", "Visible = 1", PL("Visible wymaga wartości true lub false")},
      {"integer for a button's Default", "TButton Button1 {\n  Default = 1\n}",
       PL("Default wymaga wartości true lub false")},
      {"string for OnCreate", "OnCreate = \"FormCreate\"", "OnCreate wymaga identyfikatora"},
      {"set for Color", "Color = [clBlack]", "Color wymaga identyfikatora"},
      {"unknown colour", "Color = clPurple", "Nieznany kolor clPurple"},
      {"Left beyond 32 bits", "Left = 2147483648", "Left jest poza zakresem"},
      {"charset beyond a byte", "Font.Charset = 256", "Font.Charset jest poza zakresem"},
      {"unknown border icon", "BorderIcons = [biClose]", "Nieznana ikona ramki biClose"},
      {"unknown border style", "BorderStyle = bsThick", "Nieznany styl ramki bsThick"},
      {"no pixels per inch", "PixelsPerInch = 0", PL("PixelsPerInch musi być dodatnia")},
      {"duplicate names", "TLabel Label1 {\n}\nTEdit Label1 {\n}",
       PL("komponent o nazwie Label1 już istnieje")},
      {"a component named as the form", "TLabel Form1 {\n}",
       PL("komponent o nazwie Form1 już istnieje")},
      {"duplicate names at different depths", "TEdit Box {\n  TLabel Box {\n  }\n}",
       PL("komponent o nazwie Box już istnieje")},
      {"children under a label", "TLabel Label1 {\n  TLabel Label2 {\n  }\n}",
       PL("TLabel nie może zawierać innych komponentów")},
      {"children under an image", "TImage Image1 {\n  TEdit Edit1 {\n  }\n}",
       PL("TImage nie może zawierać innych komponentów")},
      {"children under a component", "TProbe Probe1 {\n  TLabel Label1 {\n  }\n}",
       PL("TProbe nie może zawierać innych komponentów")},
      {"ActiveControl naming nothing", "ActiveControl = Edit9\nTEdit Edit1 {\n}",
       PL("ActiveControl Edit9 nie jest kontrolką")},
      {"ActiveControl naming a label", "ActiveControl = Label1\nTLabel Label1 {\n}",
       PL("ActiveControl Label1 nie jest kontrolką")},
      {"ActiveControl naming a component", "ActiveControl = Probe1\nTProbe Probe1 {\n}",
       PL("ActiveControl Probe1 nie jest kontrolką")},
      {"ActiveControl naming the form", "ActiveControl = Form1", PL("Form1 nie jest kontrolką")},
      {"unknown OnCreate handler", "OnCreate = FormShow",
       PL("Nie znaleziono procedury obsługi FormShow w TForm1")},
      {"unknown OnClick handler", "TButton Button1 {\n  OnClick = Button2Click\n}",
       PL("Nie znaleziono procedury obsługi Button2Click")},
      {"a click handler for a key", "TEdit Edit1 {\n  OnKeyDown = Button1Click\n}",
       PL("Nie znaleziono procedury obsługi Button1Click")},
      {"a key handler for a click", "TButton Button1 {\n  OnClick = Edit1KeyDown\n}",
       PL("Nie znaleziono procedury obsługi Edit1KeyDown")},
      {"malformed text", "Caption = \"Rachulec", PL("wiersz 2: niezakończony napis")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new form for each case, since a failed read may leave components behind whose names would
    // clash with the next case. Its default class name matches the wrapper's TForm1.
    TDrillForm fresh(nullptr);
    try {
      ReadForm(fresh, std::string("TForm1 Form1 {\n") + c.body + "\n}\n");
      ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.find(c.says), std::string::npos) << e.Message;
    }
  }
}

TEST_F(ReadFormTest, RejectsADescriptionOfAnotherForm) {
  try {
    ReadForm(form, "TForm2 Form2 {\n  Caption = \"Other\"\n}\n");
    ADD_FAILURE() << "no exception";
  } catch (const EReadError& e) {
    EXPECT_NE(e.Message.find("TForm2"), std::string::npos) << e.Message;
    EXPECT_NE(e.Message.find("TForm1"), std::string::npos) << e.Message;
  }
  // The class is compared before anything is applied, so the refused description leaves neither
  // its caption nor a component on the form.
  EXPECT_EQ(form.Caption(), "");
  EXPECT_TRUE(form.Components().empty());
}

TEST_F(ReadFormTest, ErrorLinesPointAtTheComponent) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"TForm1 Form1 {\n  TLabel Label1 {\n  }\n  TPanel Panel1 {\n  }\n}", 4},
      {"TForm1 Form1 {\n  TLabel A {\n  }\n\n  TLabel A {\n  }\n}", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDrillForm fresh(nullptr);
    try {
      ReadForm(fresh, c.text);
      ADD_FAILURE() << "no exception";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.find("wiersz " + std::to_string(c.line) + ":"), std::string::npos)
          << e.Message;
    }
  }
}

// ---------------------------------------------------------------------------
// ReadFormDescription: the form is loading while it is read

// Six pixels a character, a line as high as the font plus five.
void MeasureText(const TFont& font, const std::string& text, int& width, int& height) {
  width = static_cast<int>(6 * text.size());
  // Font heights are negative in these descriptions, hence the sign change: -13 gives 13 + 5 = 18.
  height = -font.Height + 5;
}

class RecordingPeer : public TControlPeer {
 public:
  // The peer is handed over to its control, so the count is kept outside it, where the test can
  // still read it. The referenced counter must stay in place as long as SetFocus may be called.
  explicit RecordingPeer(int& focusCalls) : focusCalls_(focusCalls) {}
  void Changed(TChange) override {}
  std::string Text() const override { return ""; }
  void SetFocus() override { ++focusCalls_; }

 private:
  int& focusCalls_;
};

class ReadDescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Binding happens in the middle of a read, which makes this the place to sample Loading() and
    // to attach a peer before the component's properties arrive.
    form.onBind = [this](TComponent& c) {
      loadingSeen.push_back(form.Loading());
      if (auto* w = dynamic_cast<TWinControl*>(&c)) {
        // Indexing creates a zero count on first use, and a std::map doesn't move its entries when
        // others are added, so the reference given to each peer stays valid.
        w->SetPeer(std::make_unique<RecordingPeer>(focusCalls[c.Name()]));
      }
    };
  }
  // The platform object is shared between tests, so a resource or measuring function left in it
  // would affect later ones.
  void TearDown() override {
    HeadlessPlatform().resources.erase("TLOADINGFORM");
    HeadlessPlatform().measure = nullptr;
  }

  // The resource is stored under the form's class name in capitals: TLoadingForm is looked up as
  // TLOADINGFORM. The two names have to be changed together.
  void Read(const std::string& text) {
    HeadlessPlatform().resources["TLOADINGFORM"] = text;
    ReadFormDescription(form, HeadlessPlatform());
  }

  TDrillForm form{nullptr, "TLoadingForm"};
  std::vector<bool> loadingSeen;
  std::map<std::string, int> focusCalls;
};

// Edit1 is disabled on purpose. Naming it as the active control is accepted during the read,
// without a focus call, yet the same choice is refused at the end of the test, when the form is no
// longer loading.
TEST_F(ReadDescriptionTest, ActiveControlIsOnlyRecordedWhileLoading) {
  Read(
      "TLoadingForm Form1 {\n"
      "  Visible = true\n"
      "  ActiveControl = Edit1\n"
      "  TEdit Edit1 {\n"
      "    Enabled = false\n"
      "  }\n"
      "  TEdit Edit2 {\n"
      "  }\n"
      "}\n");
  EXPECT_EQ(loadingSeen, (std::vector<bool>{true, true}));
  EXPECT_FALSE(form.Loading());
  EXPECT_EQ(form.ActiveControl(), form.FindComponent("Edit1"));
  EXPECT_EQ(focusCalls["Edit1"], 0);

  // Loaded, the form checks and focuses as usual.
  auto* edit1 = Find<TEdit>(form, "Edit1");
  auto* edit2 = Find<TEdit>(form, "Edit2");
  ASSERT_TRUE(edit1 && edit2);
  form.SetActiveControl(edit2);
  // Edit2 is enabled and the form visible, so the change passes the checks and reaches the peer
  // exactly once.
  EXPECT_EQ(focusCalls["Edit2"], 1);
  EXPECT_THROW(form.SetActiveControl(edit1), EInvalidOperation);
}

TEST_F(ReadDescriptionTest, LabelsSizeThemselvesOnceLoaded) {
  // Has to be in place before the read, because labels measure their text as part of loading.
  HeadlessPlatform().measure = MeasureText;
  Read(
      "TLoadingForm Form1 {\n"
      "  Font.Height = -13\n"
      "  TLabel Auto {\n"
      "    Caption = \"Komentarz\"\n"
      "    Width = 5\n"
      "    Height = 5\n"
      "  }\n"
      "  TLabel Fixed {\n"
      "    Left = 8\n"
      "    Top = 88\n"
      "    Width = 50\n"
      "    Height = 20\n"
      "    Caption = \"[ODPOWIEDZI]\"\n"
      "    AutoSize = false\n"
      "  }\n"
      "}\n");
  auto* autoSized = Find<TLabel>(form, "Auto");
  auto* fixed = Find<TLabel>(form, "Fixed");
  ASSERT_TRUE(autoSized && fixed);
  // The written size of 5 by 5 is replaced: "Komentarz" has 9 characters, so 9 * 6 = 54 wide, and
  // the form's font height of -13 gives 18.
  EXPECT_EQ(autoSized->Width(), 54);
  EXPECT_EQ(autoSized->Height(), 18);
  // AutoSize = false is the last property written for this label. Had it been sized as soon as
  // Caption was read, its 12 characters would have made it 72 wide, so keeping 50 by 20 shows that
  // sizing waits until all properties are in.
  EXPECT_FALSE(fixed->AutoSize());
  EXPECT_EQ(fixed->Left(), 8);
  EXPECT_EQ(fixed->Top(), 88);
  EXPECT_EQ(fixed->Width(), 50);
  EXPECT_EQ(fixed->Height(), 20);
}

TEST_F(ReadDescriptionTest, FailedReadEndsLoading) {
  // An identifier for Left is valid text but the wrong kind of value, so the failure comes while
  // properties are being applied, not from the parser.
  EXPECT_THROW(Read("TLoadingForm Form1 {\n  TLabel Label1 {\n    Left = x\n  }\n}\n"), EReadError);
  EXPECT_FALSE(form.Loading());

  // The second way to fail is a missing resource, which raises a different exception type and must
  // leave the form out of the loading state as well.
  HeadlessPlatform().resources.erase("TLOADINGFORM");
  EXPECT_THROW(ReadFormDescription(form, HeadlessPlatform()), EResNotFound);
  EXPECT_FALSE(form.Loading());
}

}  // namespace
