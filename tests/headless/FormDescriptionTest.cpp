// The program's own form description, as the executable carries it.
#include <gtest/gtest.h>

#include <string>

#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "tests/support/TruncationCheck.h"
#include "window/Unit1.h"

// Puts the embedded form description through the truncation check, then reads the whole text into
// a fresh TForm1 and looks up its components by name.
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
    // FAIL returns from the test, so the lookups below run only after a read that threw no
    // Exception.
    FAIL() << e.Message;
  }
  EXPECT_EQ(form.ActiveControl(), form.FindComponent("Edit1"));
  // The cast yields null for a component of another class, so this checks the type too.
  EXPECT_NE(dynamic_cast<TButton*>(form.FindComponent("Button1")), nullptr);
}

}  // namespace
