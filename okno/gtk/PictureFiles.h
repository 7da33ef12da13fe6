#pragma once

#include <string>

namespace okno::gtk {

// Where a picture named as the program names it is found: the name itself
// when it exists; else the same name matched without regard to case, folder
// by folder, as Windows matches it; else, for a relative name whose folder
// is not in the current directory (matched the same way), the same under the
// data folder of the installed program, ../share/<program>/ beside its
// executable. A folder that is here, even empty, is the one the pictures come
// from. The name itself when none is found.
std::string FindPictureFile(const std::string& fileName);

}  // namespace okno::gtk
