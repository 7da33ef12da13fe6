#pragma once

// What the drill's window does under the user's hands, independent of the
// window system: each realisation's window tests drive these cases through
// its own real input and read its own widgets.
#include <cstdlib>
#include <string>
#include <vector>

#include "okno/core/Text.h"

namespace drillcases {

// The window's title and the signs between the question's labels, in every step.
constexpr const char* kTitle = "Rachulec v1.0";
constexpr const char* kTimes = "*";
constexpr const char* kEquals = "=";

enum class Input {
  None,
  Type,  // the step's text, typed key by key
  Enter,
  KeypadEnter,
  ShiftEnter,
  RepeatedEnter,  // held down until the keyboard repeats it, then released
  Space,
  Tab,
  ShiftTab,
  CtrlTab,
  ClickButton,
};

enum class Focus { Edit, Button };

struct Step {
  Input input;
  const char* text;  // for Type
  // Afterwards: where the focus is, and the verdict shown (null: answering,
  // i.e. an enabled field, no verdict, no picture, "Sprawdzenie"; else
  // reviewing: the field greyed, this verdict, "Dalej"), what the field
  // shows (null: empty) and the counts on the score line.
  Focus focus;
  const char* verdict;
  const char* field;
  int answers, correct;
  // The question shown. The tests' clock gives 6 x 7 for every second; once
  // it is mastered the fallback scan brings the lowest open pair, 1 x 1.
  const char* question = "6x7";
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

inline const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"first question", {{Input::None, nullptr, Focus::Edit, nullptr, nullptr, 0, 0}}},
      {"keyboard alone judges and moves on",
       {{Input::Type, "42", Focus::Edit, nullptr, "42", 0, 0},
        {Input::Enter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::Enter, nullptr, Focus::Edit, nullptr, nullptr, 1, 1, "1x1"}}},
      {"wrong answer shows the product",
       {{Input::Type, "24", Focus::Edit, nullptr, "24", 0, 0},
        {Input::Enter, nullptr, Focus::Button, "Wynik: 42", "24", 1, 0}}},
      {"invalid entry empties the field and keeps the question",
       {{Input::Type, "4x2", Focus::Edit, nullptr, "4x2", 0, 0},
        {Input::Enter, nullptr, Focus::Edit, nullptr, nullptr, 0, 0}}},
      {"keypad Enter as Enter",
       {{Input::Type, "42", Focus::Edit, nullptr, "42", 0, 0},
        {Input::KeypadEnter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::KeypadEnter, nullptr, Focus::Edit, nullptr, nullptr, 1, 1, "1x1"}}},
      {"Enter judges whatever modifiers are held, the button ignores Shift+Enter but takes Space",
       {{Input::Type, "42", Focus::Edit, nullptr, "42", 0, 0},
        {Input::ShiftEnter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::ShiftEnter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::Space, nullptr, Focus::Edit, nullptr, nullptr, 1, 1, "1x1"}}},
      {"an auto-repeated Enter judges once",
       {{Input::Type, "42", Focus::Edit, nullptr, "42", 0, 0},
        {Input::RepeatedEnter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1}}},
      {"mouse drives the same cycle",
       {{Input::Type, "24", Focus::Edit, nullptr, "24", 0, 0},
        {Input::ClickButton, nullptr, Focus::Button, "Wynik: 42", "24", 1, 0},
        {Input::ClickButton, nullptr, Focus::Edit, nullptr, nullptr, 1, 0}}},
      {"Tab and Shift+Tab move between field and button",
       {{Input::Tab, nullptr, Focus::Button, nullptr, nullptr, 0, 0},
        {Input::Tab, nullptr, Focus::Edit, nullptr, nullptr, 0, 0},
        {Input::ShiftTab, nullptr, Focus::Button, nullptr, nullptr, 0, 0},
        // Enter on the button while answering judges the (empty) entry.
        {Input::Enter, nullptr, Focus::Edit, nullptr, nullptr, 0, 0}}},
      {"Ctrl+Tab moves as Tab does",
       {{Input::CtrlTab, nullptr, Focus::Button, nullptr, nullptr, 0, 0},
        {Input::CtrlTab, nullptr, Focus::Edit, nullptr, nullptr, 0, 0}}},
      {"while reviewing Tab stays on the button",
       {{Input::Type, "42", Focus::Edit, nullptr, "42", 0, 0},
        {Input::Enter, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::Tab, nullptr, Focus::Button, "Dobrze!", "42", 1, 1},
        {Input::ShiftTab, nullptr, Focus::Button, "Dobrze!", "42", 1, 1}}},
  };
  return cases;
}

enum class Outcome { Right, Wrong, Refused };

struct EntryText {
  const char* text;  // in code page 1250, put into the field as it is
  Outcome outcome;
};

// Entry texts for 6 x 7, judged through the real field.
inline const std::vector<EntryText>& EntryTexts() {
  static const std::vector<EntryText> texts = {
      {"42", Outcome::Right},
      {"  42", Outcome::Right},
      {"\t42", Outcome::Refused},
      {" \t42", Outcome::Refused},
      {"+42", Outcome::Right},
      {"-42", Outcome::Wrong},
      {"+-42", Outcome::Refused},
      {"- 42", Outcome::Refused},
      {"0042", Outcome::Right},
      {"$2A", Outcome::Right},
      {"x2a", Outcome::Right},
      {"X2A", Outcome::Right},
      {"0x2A", Outcome::Right},
      {"0X2a", Outcome::Right},
      {"$", Outcome::Refused},
      {"0x", Outcome::Refused},
      {"-$2A", Outcome::Refused},
      {"+0x2A", Outcome::Refused},
      {"2147483647", Outcome::Wrong},
      {"2147483648", Outcome::Refused},
      {"-2147483648", Outcome::Wrong},
      {"-2147483649", Outcome::Refused},
      {"$FFFFFFFF", Outcome::Wrong},
      {"$100000000", Outcome::Refused},
      {"0x0000000000000002A", Outcome::Right},
      {"42 ", Outcome::Refused},
      {"42abc", Outcome::Refused},
      {"42,0", Outcome::Refused},
      {"42.0", Outcome::Refused},
      {"4 2", Outcome::Refused},
      {"", Outcome::Refused},
      {PL("ąć"), Outcome::Refused},
  };
  return texts;
}

struct ScoreCounts {
  int answers = -1, correct = -1;  // -1: not on the line
};

// The counts the score line shows: the numbers after "wszystkie: " and "poprawne: ".
inline ScoreCounts ParseScoreLine(const std::string& text) {
  const auto after = [&text](const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
  };
  return {after("wszystkie: "), after("poprawne: ")};
}

}  // namespace drillcases
