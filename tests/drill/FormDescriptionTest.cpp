// The program's own form description, as the executable carries it.
#include <gtest/gtest.h>

#include <string>

#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "okno/core/Text.h"
#include "tests/shared/TruncationCheck.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

namespace {

TEST(ProgramDescriptionTest, ReadsAndSurvivesTruncation) {
  const std::string& text = kEmbeddedForm1Description;
  ASSERT_FALSE(text.empty());

  ExpectEveryPrefixReadsOrFails(text);
  TForm1 form(nullptr);
  try {
    ReadForm(form, text);
  } catch (const Exception& e) {
    FAIL() << e.Message;
  }
  EXPECT_EQ(form.ActiveControl(), form.FindComponent("Edit1"));
  EXPECT_NE(dynamic_cast<TButton*>(form.FindComponent("Button1")), nullptr);
}

// A description that gives one of the window's names to a control of another
// kind is refused, naming the control.
TEST(ProgramDescriptionTest, RefusesAComponentOfTheWrongClass) {
  struct Case {
    const char* description;
    const char* message;
  };
  const Case cases[] = {
      {"TForm1 Form1 { PixelsPerInch = 96 TLabel Edit1 { } }",
       PL("Komponent Edit1 jest niewłaściwej klasy")},
      {"TForm1 Form1 { PixelsPerInch = 96 TEdit Button1 { } }",
       PL("Komponent Button1 jest niewłaściwej klasy")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    TForm1 form(nullptr);
    try {
      ReadForm(form, c.description);
      ADD_FAILURE() << "read without an error";
    } catch (const EReadError& e) {
      EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
    }
  }
}

}  // namespace
