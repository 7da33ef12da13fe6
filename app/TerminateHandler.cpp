// What runs if an exception ever escapes every handler. The runtime's default
// prints the exception's demangled type to the standard error stream, which a
// windowed program does not have; linking that default would bring in the
// whole C++ name demangler. Defining it here keeps it out: the program just
// ends, as the default would after printing.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
