#pragma once

// Runs the conformance cases on one realisation, under gtest: the changes go
// through the controls, the reports to the realisation's driver, and what it
// then reads is compared with the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "okno/core/Application.h"
#include "okno/core/FormReader.h"
#include "shared/ConformanceCases.h"
#include "shared/PictureCases.h"

namespace conformance {

class TRealisation {
 public:
  virtual ~TRealisation() = default;
  // Its name as the table's differsOn and notOn spell it: "win32", "gtk"
  // (on X11), "wayland" (GTK on Wayland); the page is "web", and the engine
  // ("chromium", "firefox", "webkit") where only one differs.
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
  // A 25 x 25 blue bitmap this realisation's pictures load from; by default
  // written to the working folder.
  virtual std::string PictureFile() {
    const std::string path = "conformance-picture.bmp";
    picturecases::WriteBytes(
        path, picturecases::MakeBitmap(25, 25, [](int, int) { return picturecases::kBlue; }));
    return path;
  }
};

// Every case on a fresh form, read, realised and shown.
inline void RunCases(TRealisation& realisation) {
  for (const TCase& c : Cases()) {
    if (Names(c.notOn, realisation.Name())) continue;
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
        Change(*form, step, step.act == TAct::LoadPicture ? realisation.PictureFile() : "");
        realisation.Settle();
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    for (const TExpect& e : c.expect) {
      const std::string what = std::string(ReadName(e.read)) + " " + e.control;
      std::string got;
      if (e.read == TRead::Keys || e.read == TRead::Clicks) {
        got = HandlerRead(*form, e.read);
      } else {
        got = realisation.Read(*form, e.read, e.control, e.value);
      }
      if (got == kUnexposed) continue;
      if (Names(e.differsOn, realisation.Name())) {
        EXPECT_NE(got, e.value) << what << " no longer differs here (" << e.why << ")";
      } else {
        EXPECT_EQ(got, e.value) << what;
      }
    }
    form.reset();
    realisation.Settle();
  }
}

}  // namespace conformance
