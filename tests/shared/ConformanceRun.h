#pragma once

// Runs the conformance cases on one realisation, under gtest: the changes go
// through the controls, the reports to the realisation's driver, and what it
// then reads is compared with the table.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "okno/core/ExtCtrls.h"
#include "okno/core/FormReader.h"
#include "shared/ConformanceCases.h"

namespace conformance {

class TRealisation {
 public:
  virtual ~TRealisation() = default;
  // Its name as the table's differsOn spells it.
  virtual std::string Name() const = 0;
  // Shows the realised form and waits until the window system has it in front,
  // focused.
  virtual void ShowForm(TConformanceForm& form) = 0;
  // Sends a report's real input and waits until the window system has handled it.
  virtual void Send(TConformanceForm& form, const TStep& step) = 0;
  // Waits until the window system has handled what a change asked of it.
  virtual void Settle() = 0;
  // What the window system shows; control is "" where the read needs none.
  // expected is given for the reads a window system can only compare (GTK's
  // accessible name), never to be returned unchecked.
  virtual std::string Read(TConformanceForm& form, TRead read, const std::string& control,
                           const std::string& expected) = 0;
  // A 25 x 25 blue bitmap this realisation's pictures load from.
  virtual std::string PictureFile() = 0;
};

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

inline bool DiffersOn(const TExpect& expect, const std::string& realisation) {
  const std::string list = std::string(" ") + expect.differsOn + " ";
  return list.find(" " + realisation + " ") != std::string::npos;
}

// Every case on a fresh form, read, realised and shown.
inline void RunCases(TRealisation& realisation) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto form = std::make_unique<TConformanceForm>(nullptr);
    ReadForm(*form, kForm);
    Application->Realise(*form);
    realisation.ShowForm(*form);
    if (::testing::Test::HasFatalFailure()) return;
    for (const TStep& step : c.steps) {
      if (IsReport(step.act)) {
        realisation.Send(*form, step);
      } else {
        Change(*form, step, realisation.PictureFile());
        realisation.Settle();
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    for (const TExpect& e : c.expect) {
      if (DiffersOn(e, realisation.Name())) continue;
      const std::string what = std::string(ReadName(e.read)) + " " + e.control;
      std::string got;
      if (e.read == TRead::Keys || e.read == TRead::Clicks) {
        got = HandlerRead(*form, e.read);
      } else {
        got = realisation.Read(*form, e.read, e.control, e.value);
      }
      if (got == kUnexposed) continue;
      EXPECT_EQ(got, e.value) << what;
    }
    form.reset();
    realisation.Settle();
  }
}

}  // namespace conformance
