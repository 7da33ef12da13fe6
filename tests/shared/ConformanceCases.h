#pragma once

// What every realisation of the window library must show for the same form:
// each case is a few steps, a change the program makes through the controls
// or a report the window system makes from real input, and then what a probe
// reads of the window system's own state. Each realisation's test supplies
// the probe (reading its widgets, windows or elements) and the driver (its
// real keyboard); the expected values are written once, here.
//
// A value a realisation's window system does not expose to a test (an
// accessible tree only Chromium lets the page's driver read) is read as
// kUnexposed and left unchecked there. A case whose input a realisation has
// not (no close box on a page) names it in notOn; a read that differs on
// purpose names the realisations in differsOn, with why. Anything else that
// differs is a fault of the realisation.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "okno/core/Classes.h"
#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"

namespace conformance {

// A label, an edit, two buttons and an image; Tab visits Edit1, Button1,
// Button2. Label1 is not autosized, so every realisation places the same box.
inline const char* const kForm = R"(
TConformanceForm Form1 {
  Left = 100 Top = 100 Width = 320 Height = 200
  Caption = "Pr\xF3ba"
  ActiveControl = Edit1
  TLabel Label1 { Left = 8 Top = 8 Width = 120 Height = 17 AutoSize = false Caption = "Ile to 3 x 4?" }
  TEdit Edit1 { Left = 8 Top = 30 Width = 80 Height = 24 TabOrder = 0 OnKeyDown = Edit1KeyDown }
  TButton Button1 { Left = 100 Top = 30 Width = 90 Height = 28 TabOrder = 1 Caption = "Sprawd\x9F"
    OnClick = ButtonClick }
  TButton Button2 { Left = 200 Top = 30 Width = 90 Height = 28 TabOrder = 2 Caption = "Koniec"
    OnClick = ButtonClick }
  TImage Image1 { Left = 8 Top = 70 Width = 25 Height = 25 }
}
)";

// What Edit1's OnKeyDown raises when it sees the key 9.
inline const char* const kRaised = "Nie ma dziewi\xB9tki";

// The form the description names: it counts what its handlers saw.
class TConformanceForm : public TForm {
 public:
  using TForm::TForm;
  std::string ClassName() const override { return "TConformanceForm"; }

  std::vector<uint16_t> keys;       // Edit1's OnKeyDown, in order
  std::vector<std::string> clicks;  // the buttons' OnClick, by name

  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name != "ButtonClick") return nullptr;
    return [this](TObject* sender) { clicks.push_back(static_cast<TComponent*>(sender)->Name()); };
  }
  TKeyEvent FindKeyHandler(const std::string& name) override {
    if (name != "Edit1KeyDown") return nullptr;
    return [this](TObject*, uint16_t& key, TShiftState) {
      keys.push_back(key);
      if (key == '9') throw Exception(kRaised);
    };
  }
};

enum class TAct {
  // Changes, through the controls.
  SetText,  // control's caption or text := text
  SetName,  // control's accessible name := text
  Disable,
  Enable,
  Hide,
  Show,
  Focus,        // the form's active control := control
  SetBounds,    // control := bounds "left,top,width,height"
  LoadPicture,  // Image1 := a 25 x 25 blue bitmap
  // Reports, from real input of the window system.
  Type,  // text typed into whatever has the focus
  Enter,
  Space,
  SpaceDown,  // Space pressed and held
  SpaceUp,    // and let go
  Tab,
  ShiftTab,
  CloseBox,       // the form's close box pressed
  LeaveWindow,    // another window of the program takes the focus
  ReturnWindow,   // and the user comes back to the form
  CloseErrorBox,  // the error box shown meanwhile closed with its OK
};

enum class TRead {
  Text,      // what the control shows ("Form1": the window's title)
  Enabled,   // "yes" / "no"
  Visible,   // "yes" / "no" ("Form1": the window)
  Focus,     // the name of the control the window system's focus is in, "(none)"
  Name,      // the accessible name
  Role,      // "label", "entry", "button", "graphic"
  Bounds,    // "left,top,width,height" in the form's client area
  Picture,   // "shown" (the picture's pixels on screen) / "empty"
  ErrorBox,  // the texts of the error boxes CloseErrorBox closed, "a,b"
  // What the program's handlers saw, read from the form.
  Keys,    // OnKeyDown's keys, "52,13"
  Clicks,  // OnClick's senders, "Button1,Button2"
};

// The names the page's driver knows the steps and reads by.
inline const char* ActName(TAct act) {
  static const char* const names[] = {
      "SetText",  "SetName",  "Disable",     "Enable",       "Hide",
      "Show",     "Focus",    "SetBounds",   "LoadPicture",  "Type",
      "Enter",    "Space",    "SpaceDown",   "SpaceUp",      "Tab",
      "ShiftTab", "CloseBox", "LeaveWindow", "ReturnWindow", "CloseErrorBox"};
  return names[static_cast<int>(act)];
}
inline const char* ReadName(TRead read) {
  static const char* const names[] = {"Text",   "Enabled", "Visible",  "Focus", "Name",  "Role",
                                      "Bounds", "Picture", "ErrorBox", "Keys",  "Clicks"};
  return names[static_cast<int>(read)];
}

inline const char* const kUnexposed = "(not exposed)";

struct TStep {
  TAct act;
  const char* control = "";
  const char* text = "";
};

struct TExpect {
  TRead read;
  const char* control;
  const char* value;
  // A difference meant to stay: the realisations ("gtk web") that read
  // something else here, and why.
  const char* differsOn = "";
  const char* why = "";
};

struct TCase {
  const char* name;
  std::vector<TStep> steps;
  std::vector<TExpect> expect;
  // The realisations that have no such input, and why.
  const char* notOn = "";
  const char* whyNot = "";
};

// Win32 gives a reader the system's own object for these, and wine's says
// "client" for a static and a button window. A page's label is text, with
// no role of its own, which a reader reads as it comes.
inline const char* const kSystemRole = "the system's role, which wine does not give these";
inline const char* const kTextRole = "wine says client (see kSystemRole); on a page it is text";

inline const std::vector<TCase>& Cases() {
  using A = TAct;
  using R = TRead;
  static const std::vector<TCase> cases = {
      {"as described",
       {},
       {{R::Text, "Form1",
         "Pr\xF3"
         "ba"},
        {R::Visible, "Form1", "yes"},
        {R::Text, "Label1", "Ile to 3 x 4?"},
        {R::Text, "Edit1", ""},
        {R::Text, "Button1", "Sprawd\x9F"},
        {R::Enabled, "Edit1", "yes"},
        {R::Visible, "Button2", "yes"},
        {R::Focus, "", "Edit1"},
        {R::Bounds, "Label1", "8,8,120,17"},
        {R::Bounds, "Edit1", "8,30,80,24"},
        {R::Bounds, "Button1", "100,30,90,28"},
        {R::Bounds, "Image1", "8,70,25,25"},
        {R::Role, "Label1", "label", "win32 web", kTextRole},
        {R::Role, "Edit1", "entry"},
        {R::Role, "Button1", "button", "win32", kSystemRole},
        {R::Role, "Image1", "graphic"},
        {R::Name, "Button1", "Sprawd\x9F"},
        {R::Picture, "Image1", "empty"},
        {R::Keys, "", ""},
        {R::Clicks, "", ""}}},
      {"captions, text and names set",
       {{A::SetText, "Form1", "Wynik"},
        {A::SetText, "Label1", "Dobrze!"},
        {A::SetText, "Edit1", "56"},
        {A::SetText, "Button1", "Dalej"},
        {A::SetName, "Edit1", "Odpowied\x9F"}},
       {{R::Text, "Form1", "Wynik"},
        {R::Text, "Label1", "Dobrze!"},
        {R::Text, "Edit1", "56"},
        {R::Text, "Button1", "Dalej"},
        {R::Name, "Button1", "Dalej"},
        {R::Name, "Edit1", "Odpowied\x9F"},
        {R::Keys, "", ""}}},
      {"disabled and enabled again",
       {{A::Disable, "Edit1"}, {A::Disable, "Button2"}, {A::Enable, "Button2"}},
       {{R::Enabled, "Edit1", "no"}, {R::Enabled, "Button2", "yes"}, {R::Focus, "", "Button1"}}},
      {"hidden and shown again",
       {{A::Hide, "Label1"}, {A::Hide, "Button2"}, {A::Show, "Button2"}},
       {{R::Visible, "Label1", "no"}, {R::Visible, "Button2", "yes"}, {R::Focus, "", "Edit1"}}},
      {"Tab passes over what cannot take the focus",
       {{A::Disable, "Button1"}, {A::Tab}},
       {{R::Focus, "", "Button2"}}},
      {"hiding the focused control gives the focus to the first Tab reaches",
       {{A::Focus, "Button1"}, {A::Hide, "Button1"}},
       {{R::Visible, "Button1", "no"}, {R::Focus, "", "Edit1"}}},
      {"the program focuses a control",
       {{A::Focus, "Button2"}},
       {{R::Focus, "", "Button2"}, {R::Keys, "", ""}, {R::Clicks, "", ""}}},
      {"bounds set",
       {{A::SetBounds, "Edit1", "20,60,100,30"}, {A::SetBounds, "Button2", "150,100,60,40"}},
       {{R::Bounds, "Edit1", "20,60,100,30"}, {R::Bounds, "Button2", "150,100,60,40"}}},
      {"picture loaded",
       {{A::LoadPicture, "Image1"}},
       {{R::Picture, "Image1", "shown"}, {R::Bounds, "Image1", "8,70,25,25"}}},
      {"typing into the edit",
       {{A::Type, "", "42"}},
       {{R::Text, "Edit1", "42"}, {R::Keys, "", "52,50"}, {R::Focus, "", "Edit1"}}},
      {"a letter and a comma typed",
       {{A::Type, "", "a,"}},
       {{R::Text, "Edit1", "a,"}, {R::Keys, "", "65,188"}}},
      {"a key whose handler raises",
       {{A::Type, "", "9"}, {A::CloseErrorBox}},
       {{R::ErrorBox, "", kRaised},
        {R::Keys, "", "57"},
        // Used, as any key a handler took: the window system adds nothing.
        {R::Text, "Edit1", ""},
        {R::Focus, "", "Edit1"}}},
      {"Enter in the edit",
       {{A::Type, "", "7"}, {A::Enter}},
       {{R::Text, "Edit1", "7"},
        {R::Keys, "", "55,13"},
        {R::Clicks, "", ""},
        {R::Focus, "", "Edit1"}}},
      {"Enter on a button",
       {{A::Focus, "Button1"}, {A::Enter}},
       {{R::Clicks, "", "Button1"}, {R::Focus, "", "Button1"}, {R::Keys, "", ""}}},
      {"Space on a button",
       {{A::Focus, "Button2"}, {A::Space}},
       {{R::Clicks, "", "Button2"}, {R::Focus, "", "Button2"}}},
      {"Tab around the form",
       {{A::Tab}, {A::Tab}, {A::Tab}, {A::Tab}},
       {{R::Focus, "", "Button1"}, {R::Clicks, "", ""}}},
      {"Shift+Tab", {{A::ShiftTab}}, {{R::Focus, "", "Button2"}, {R::Clicks, "", ""}}},
      {"the close box",
       {{A::CloseBox}},
       {{R::Visible, "Form1", "no"}, {R::Clicks, "", ""}},
       "web",
       "a form on a page has no close box"},
      {"a button held down with Space while the focus goes away and comes back",
       {{A::Focus, "Button1"}, {A::SpaceDown}, {A::LeaveWindow}, {A::ReturnWindow}, {A::SpaceUp}},
       {{R::Clicks, "", ""}, {R::Focus, "", "Button1"}},
       "wayland",
       "no key can be held from one command to the next there"},
      {"the program focuses a control while the window is in the background",
       {{A::LeaveWindow}, {A::Focus, "Button2"}, {A::ReturnWindow}},
       {{R::Focus, "", "Button2"}, {R::Clicks, "", ""}},
       "webkit",
       "its WebDriver runs the page's scripts only in the window in front"},
      {"the focus leaves the window and comes back",
       {{A::Tab}, {A::LeaveWindow}, {A::ReturnWindow}},
       {{R::Focus, "", "Button1"}, {R::Clicks, "", ""}, {R::Visible, "Form1", "yes"}}},
  };
  return cases;
}

inline std::string Join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ",") + part;
  return joined;
}

// What the handlers saw, as the table writes it.
inline std::string HandlerRead(const TConformanceForm& form, TRead read) {
  std::vector<std::string> parts;
  if (read == TRead::Keys) {
    for (uint16_t key : form.keys) parts.push_back(std::to_string(key));
  } else {
    parts = form.clicks;
  }
  return Join(parts);
}

inline bool IsReport(TAct act) {
  return act >= TAct::Type;
}

inline TControl& ControlNamed(TForm& form, const std::string& name) {
  if (name == form.Name()) return form;
  auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
  if (!control) throw std::runtime_error("the form has no control " + name);
  return *control;
}

// A change the program makes, through the controls.
inline void Change(TConformanceForm& form, const TStep& step, const std::string& pictureFile) {
  TControl& control = ControlNamed(form, step.control[0] ? step.control : form.Name());
  switch (step.act) {
    case TAct::SetText:
      control.SetText(step.text);
      break;
    case TAct::SetName:
      control.SetAccessibleName(step.text);
      break;
    case TAct::Disable:
      control.SetEnabled(false);
      break;
    case TAct::Enable:
      control.SetEnabled(true);
      break;
    case TAct::Hide:
      control.Hide();
      break;
    case TAct::Show:
      control.Show();
      break;
    case TAct::Focus:
      form.SetActiveControl(&dynamic_cast<TWinControl&>(control));
      break;
    case TAct::SetBounds: {
      int l = 0, t = 0, w = 0, h = 0;
      if (std::sscanf(step.text, "%d,%d,%d,%d", &l, &t, &w, &h) != 4) {
        throw std::runtime_error(std::string("bounds ") + step.text);
      }
      control.SetBounds(l, t, w, h);
      break;
    }
    case TAct::LoadPicture:
      dynamic_cast<TImage&>(control).Picture()->LoadFromFile(pictureFile);
      break;
    default:
      throw std::runtime_error("not a change");
  }
}

// list: names separated by spaces.
inline bool Names(const char* list, const std::string& realisation) {
  return (std::string(" ") + list + " ").find(" " + realisation + " ") != std::string::npos;
}

}  // namespace conformance
