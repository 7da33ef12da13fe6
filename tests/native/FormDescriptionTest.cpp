// The program's own form description, as the executable carries it.
#include <gtest/gtest.h>

#include <string>

#include "okno/core/Exceptions.h"
#include "okno/core/FormReader.h"
#include "window/Unit1.h"

extern const std::string kEmbeddedForm1Description;

namespace {

// Every cut is either still a whole description or an EReadError; only cuts
// after the last '}' are whole.
void ExpectEveryPrefixReadsOrFails(const std::string& text) {
  const size_t end = text.rfind('}') + 1;
  for (size_t n = 0; n <= text.size(); ++n) {
    const std::string prefix = text.substr(0, n);
    bool whole = false;
    try {
      ParseFormDescription(prefix);
      whole = true;
    } catch (const EReadError&) {
    } catch (...) {
      ADD_FAILURE() << "not an EReadError, cut at " << n;
    }
    EXPECT_EQ(whole, n >= end) << "cut at " << n << ": ..." << prefix.substr(n < 20 ? 0 : n - 20);
  }
}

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

}  // namespace
