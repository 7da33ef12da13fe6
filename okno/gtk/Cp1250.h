#pragma once

#include <string>

namespace okno::gtk {

// The program's texts are in code page 1250; the toolkit's are UTF-8. A table
// of our own, so that no conversion depends on the system's character sets.
std::string Cp1250ToUtf8(const std::string& text);
// A character that code page 1250 cannot hold, or a broken UTF-8 sequence,
// becomes '?', which no number contains.
std::string Utf8ToCp1250(const std::string& text);

}  // namespace okno::gtk
