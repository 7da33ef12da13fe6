// Must not compile: the arrow has no byte in code page 1250. Built by the
// test text_outside_the_code_page_stops_the_build, never linked.
#include "okno/core/Text.h"

const char* Arrow() {
  return PL("3 → 4");
}
