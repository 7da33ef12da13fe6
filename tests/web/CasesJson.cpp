// Prints the cases every realisation runs, as JSON for the browser tests'
// driver: the drill's steps, the entry texts, and the picture layouts and
// crafted headers with their files' bytes in base64. Run under node with the
// source folder as its argument (its Obrazki/ is built on).
#include <cstdio>
#include <string>

#include "okno/core/Cp1250.h"
#include "shared/DrillWindowCases.h"
#include "shared/PictureCases.h"

namespace {
// A null pointer becomes a bare JSON null, so an absent text stays distinct from an empty one,
// which gives two quotes. The conversion to UTF-8 comes first; escaping byte by byte then works
// because each byte of a multi-byte character is 0x80 or more and can't pass for a quote, a
// backslash or a control code.
std::string Quote(const char* cp1250) {
  if (!cp1250) return "null";
  const std::string text = okno::Cp1250ToUtf8(cp1250);
  std::string out = "\"";
  // Unsigned matters here: as a negative char, a byte from 0x80 up would fall into the branch for
  // control codes.
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The result carries its own quotes; no character of the base64 alphabet needs escaping in JSON.
// Empty input gives an empty string.
std::string Base64(const picturecases::Bytes& bytes) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Adding to i, not subtracting from size(), keeps the test right for fewer than two bytes, where
  // an unsigned size would wrap.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    // Four 6-bit groups, highest first: 42 4D 00 splits into 16, 36, 52, 0 and gives "Qk0A".
    for (int s = 18; s >= 0; s -= 6) out += digits[(v >> s) & 63];
  }
  // One byte left over: its 8 bits need two digits, the second filled up with four zero bits.
  if (i + 1 == bytes.size()) {
    const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    out += digits[(v >> 18) & 63];
    out += digits[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    // Two bytes left over need three digits: 42 4D gives "Qk0=".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8);
    for (int s = 18; s >= 6; s -= 6) out += digits[(v >> s) & 63];
    out += '=';
  }
  return "\"" + out + "\"";
}

const char* InputName(drillcases::Input input) {
  using drillcases::Input;
  switch (input) {
    case Input::None:
      return "None";
    case Input::Type:
      return "Type";
    case Input::Enter:
      return "Enter";
    case Input::KeypadEnter:
      return "KeypadEnter";
    case Input::ShiftEnter:
      return "ShiftEnter";
    case Input::RepeatedEnter:
      return "RepeatedEnter";
    case Input::Space:
      return "Space";
    case Input::Tab:
      return "Tab";
    case Input::ShiftTab:
      return "ShiftTab";
    case Input::CtrlTab:
      return "CtrlTab";
    case Input::ClickButton:
      return "ClickButton";
  }
  // Reached just by a value outside the cases above.
  return "None";
}

const char* OutcomeName(drillcases::Outcome outcome) {
  switch (outcome) {
    case drillcases::Outcome::Right:
      return "Right";
    case drillcases::Outcome::Wrong:
      return "Wrong";
    case drillcases::Outcome::Refused:
      return "Refused";
  }
  return "Refused";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: cases_json SOURCE_DIR\n");
    return 2;
  }
  const std::string source = argv[1];
  const picturecases::Bytes ok = picturecases::ReadBytes(source + "/Obrazki/OK.bmp");
  const picturecases::Bytes blad = picturecases::ReadBytes(source + "/Obrazki/Blad.bmp");
  if (ok.size() < 100 || blad.empty()) {
    std::fprintf(stderr, "no pictures in %s/Obrazki\n", source.c_str());
    return 1;
  }
  // The whole document is gathered in one string and written at the end, so the early returns
  // above leave standard output empty.
  std::string out = "{\"title\":" + Quote(drillcases::kTitle) + ",\"cases\":[";
  bool first = true;
  for (const drillcases::Case& c : drillcases::Cases()) {
    // The comma goes before each element but the first, since JSON allows none after the last.
    out += first ? "" : ",";
    first = false;
    out += "{\"name\":" + Quote(c.name) + ",\"steps\":[";
    // Each case needs its own flag, as its list of steps starts afresh inside the outer list.
    bool firstStep = true;
    for (const drillcases::Step& s : c.steps) {
      out += firstStep ? "" : ",";
      firstStep = false;
      // The leading std::string makes the chain a string concatenation; two plain char pointers
      // can't be added. Input and focus names are fixed ASCII words, so they skip Quote.
      out += std::string("{\"input\":\"") + InputName(s.input) + "\",\"text\":" + Quote(s.text) +
             ",\"focus\":\"" + (s.focus == drillcases::Focus::Edit ? "Edit" : "Button") +
             "\",\"verdict\":" + Quote(s.verdict) + ",\"field\":" + Quote(s.field) +
             ",\"answers\":" + std::to_string(s.answers) +
             ",\"correct\":" + std::to_string(s.correct) + ",\"question\":" + Quote(s.question) +
             "}";
    }
    out += "]}";
  }
  out += "],\"entryTexts\":[";
  first = true;
  for (const drillcases::EntryText& e : drillcases::EntryTexts()) {
    out += first ? "" : ",";
    first = false;
    out += "{\"text\":" + Quote(e.text) + ",\"outcome\":\"" + OutcomeName(e.outcome) + "\"}";
  }
  out += "],\"layouts\":[";
  first = true;
  for (const picturecases::Layout& l : picturecases::Layouts(ok, blad)) {
    out += first ? "" : ",";
    first = false;
    // A missing file is written as null and an empty one as an empty string, which keeps the two
    // layouts apart for the driver.
    out += "{\"name\":" + Quote(l.name.c_str()) +
           ",\"ok\":" + (l.okMissing ? std::string("null") : Base64(l.ok)) +
           ",\"blad\":" + (l.bladMissing ? std::string("null") : Base64(l.blad)) +
           ",\"okLoads\":" + (l.okLoads ? "true" : "false") +
           ",\"bladLoads\":" + (l.bladLoads ? "true" : "false") + "}";
  }
  // The browser decodes every picture to 32 bits a pixel, as gdk-pixbuf does:
  // the same bounds let the same files through.
  out += "],\"bounds\":[";
  first = true;
  for (const picturecases::BoundsCase& b : picturecases::BoundsCases()) {
    out += first ? "" : ",";
    first = false;
    out += "{\"name\":" + Quote(b.name) + ",\"file\":" + Base64(picturecases::Craft(b.file)) +
           ",\"loads\":" + (b.gtkLoads ? "true" : "false") + "}";
  }
  out += "],\"halfBlue\":" + Base64(picturecases::MakeBitmap(40, 40, picturecases::HalfBlue)) +
         ",\"blad\":" + Base64(blad) + "}\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
