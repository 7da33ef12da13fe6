/*
 * Reads a form description by recursive descent, straight from the characters without a token
 * stage. Document reads the root through Object, which calls itself for nested objects and Value
 * for what follows an '='. The methods share one position and one line number, which move forward
 * except where Object steps back to reread a class name. Skip drops blanks and comments between
 * tokens. The first error throws, so no partial tree is returned.
 */
#include "okno/core/FormParser.h"

#include <cctype>

#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"

namespace {
// Deeper nesting than this is certainly not a real form and would only risk the stack.
constexpr int kMaxDepth = 32;

bool IsIdentStart(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsIdentChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class TParser {
 public:
  explicit TParser(const std::string& text) : text_(text) {}

  TFormNode Document() {
    TFormNode root = Object(0);
    Skip();
    if (pos_ != text_.size()) Fail(PL(msg::kTextAfterForm));
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError(PL(msg::kFormLine) + std::to_string(line_) + ": " + what);
  }

  void Skip() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        // Lines are counted only here: a string may not hold a line break, and a comment stops
        // before its own, so none slips by.
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  char Peek() {
    Skip();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string(PL(msg::kExpectedChar)) + c + "'");
    ++pos_;
  }

  std::string Ident() {
    if (!IsIdentStart(Peek())) Fail(PL(msg::kExpectedName));
    const size_t start = pos_;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // Name or dotted name of a property: Font.Name
  std::string PropertyName(std::string first) {
    while (pos_ < text_.size() && text_[pos_] == '.') {
      ++pos_;
      // Tested before Ident(), which would skip blanks: "Font. Name" is refused.
      if (pos_ >= text_.size() || !IsIdentStart(text_[pos_])) Fail(PL(msg::kExpectedNameAfterDot));
      first += '.';
      first += Ident();
    }
    return first;
  }

  TFormNode Object(int depth) {
    // The root has depth 0, so 33 levels are read and a 34th is refused.
    if (depth > kMaxDepth) Fail(PL(msg::kNestedTooDeep));
    TFormNode node;
    Skip();  // comments and blank lines before the root are not its line
    node.line = line_;
    node.className = Ident();
    node.name = Ident();
    Expect('{');
    while (Peek() != '}') {
      // At the end of the text Peek() gives a zero character, which is not '}', so the loop is
      // entered and stopped here.
      if (pos_ >= text_.size()) Fail(PL(msg::kExpectedBrace));
      const int line = line_;
      const size_t start = pos_;  // Peek() has skipped the blanks before it
      std::string first = Ident();
      // A name alone does not tell a property from an object; what follows it does. Peek() must
      // come first, as it moves pos_ past the blanks for the dot test.
      if (Peek() == '=' || (pos_ < text_.size() && text_[pos_] == '.')) {
        std::string name = PropertyName(std::move(first));
        Expect('=');
        node.properties.emplace_back(std::move(name), Value());
      } else {
        // A nested object: rewind to its class name.
        pos_ = start;
        // Peek() may have counted line breaks after the class name, and Object() will pass them
        // again.
        line_ = line;
        node.children.push_back(Object(depth + 1));
      }
    }
    ++pos_;
    return node;
  }

  TPropValue Value() {
    TPropValue v;
    const char c = Peek();
    if (c == '"') {
      v.kind = TPropValue::Kind::String;
      v.text = String();
    } else if (c == '[') {
      ++pos_;
      v.kind = TPropValue::Kind::Set;
      if (Peek() != ']') {
        v.set.push_back(Ident());
        // A comma must be followed by a name, so [a,] fails while [] is an empty set.
        while (Peek() == ',') {
          ++pos_;
          v.set.push_back(Ident());
        }
      }
      Expect(']');
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      v.kind = TPropValue::Kind::Integer;
      v.integer = Integer();
    } else if (IsIdentStart(c)) {
      v.kind = TPropValue::Kind::Ident;
      v.text = Ident();
    } else {
      Fail(PL(msg::kExpectedValue));
    }
    return v;
  }

  int64_t Integer() {
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      Fail(PL(msg::kExpectedDigits));
    }
    int64_t value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
      // Tested before multiplying, so value never exceeds 2^40 * 10 + 9, far inside 64 bits.
      if (value > (INT64_C(1) << 40)) Fail(PL(msg::kNumberTooLarge));
      value = value * 10 + (text_[pos_++] - '0');
    }
    return negative ? -value : value;
  }

  std::string String() {
    ++pos_;  // opening quote
    std::string s;
    for (;;) {
      // Nothing in this loop calls Skip(), so blanks and # are kept as text.
      if (pos_ >= text_.size() || text_[pos_] == '\n') Fail(PL(msg::kUnterminatedString));
      const char c = text_[pos_++];
      if (c == '"') return s;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail(PL(msg::kUnterminatedString));
      const char e = text_[pos_++];
      switch (e) {
        case 'n':
          s += '\n';
          break;
        case 't':
          s += '\t';
          break;
        case '"':
          s += '"';
          break;
        case '\\':
          s += '\\';
          break;
        case 'x': {
          const int hi = pos_ < text_.size() ? HexDigit(text_[pos_]) : -1;
          const int lo = pos_ + 1 < text_.size() ? HexDigit(text_[pos_ + 1]) : -1;
          if (hi < 0 || lo < 0) Fail(PL(msg::kExpectedHexDigits));
          // Exactly two digits are taken: \x412 is 4 * 16 + 1 = 65, the letter A, then a plain 2.
          s += static_cast<char>(hi * 16 + lo);
          pos_ += 2;
          break;
        }
        default:
          Fail(std::string(PL(msg::kUnknownEscape)) + e);
      }
    }
  }

  // A reference: the text must outlive the parser, as it does in ParseFormDescription.
  const std::string& text_;
  size_t pos_ = 0;
  int line_ = 1;
};
}  // namespace

TFormNode ParseFormDescription(const std::string& text) {
  return TParser(text).Document();
}
