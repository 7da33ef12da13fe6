#pragma once

// A check every form description must pass, the library's test forms and a
// program's own alike.
#include <gtest/gtest.h>

#include <string>

#include "okno/core/Exceptions.h"
#include "okno/core/FormParser.h"

// Every cut is either still a whole description or an EReadError; only cuts
// after the last '}' are whole.
inline void ExpectEveryPrefixReadsOrFails(const std::string& text) {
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
