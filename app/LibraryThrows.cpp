// The standard library's throw helpers, defined by the program so that the
// library's own ones stay out of Rachulec.exe: theirs build std::logic_error
// and its kin, which carry a reference-counted copy of the message and bring
// that whole string instantiation along (some 20 KB). These throw the same
// kinds where no message is kept (std::bad_function_call's helper stays the
// library's: it lives beside that class's own members), and otherwise an exception whose what() is
// the library's text, formatted as the library formats it. Whatever catches
// them here catches std::exception and shows what().

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>

namespace {

class TLibraryError : public std::exception {
 public:
  explicit TLibraryError(const char* text) {
    std::memcpy(text_, text, std::min(std::strlen(text), sizeof text_ - 1));
  }
  const char* what() const noexcept override { return text_; }
  // The text being written, for the formatted throw.
  char* Buffer() { return text_; }
  static constexpr size_t kSize = 1024;

 private:
  char text_[kSize] = {};
};

// The library's own formatting of these messages: %s, %zu and %%, any other
// '%' kept as it stands; cut off at the end of the buffer.
void Format(char* out, size_t size, const char* format, va_list args) {
  char* const end = out + size - 1;
  for (const char* s = format; *s && out < end;) {
    if (s[0] == '%' && s[1] == 's') {
      for (const char* v = va_arg(args, const char*); *v && out < end;) *out++ = *v++;
      s += 2;
    } else if (s[0] == '%' && s[1] == 'z' && s[2] == 'u') {
      char digits[24];
      int count = 0;
      for (size_t n = va_arg(args, size_t); count == 0 || n > 0; n /= 10) {
        digits[count++] = static_cast<char>('0' + n % 10);
      }
      while (count > 0 && out < end) *out++ = digits[--count];
      s += 3;
    } else if (s[0] == '%' && s[1] == '%') {
      *out++ = '%';
      s += 2;
    } else {
      *out++ = *s++;
    }
  }
  *out = '\0';
}

}  // namespace

namespace std {

void __throw_bad_alloc() {
  throw bad_alloc();
}

void __throw_bad_array_new_length() {
  throw bad_array_new_length();
}

void __throw_logic_error(const char* text) {
  throw TLibraryError(text);
}

void __throw_length_error(const char* text) {
  throw TLibraryError(text);
}

void __throw_out_of_range_fmt(const char* format, ...) {
  TLibraryError error("");
  va_list args;
  va_start(args, format);
  Format(error.Buffer(), TLibraryError::kSize, format, args);
  va_end(args);
  throw error;
}

}  // namespace std
