// The application object (okno/core/Application): its title, the forms it
// creates and the exceptions it shows.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "okno/core/Exceptions.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/StdCtrls.h"
#include "okno/core/Text.h"
#include "tests/core/ComponentHelpers.h"
#include "tests/shared/HeadlessPlatform.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// TApplication

// A form class of the program's kind, created through Application.
class TCreatedForm : public TForm {
 public:
  using TForm::TForm;
  // The tests register the form's description under this name in capitals, TCREATEDFORM, so the
  // two change together.
  std::string ClassName() const override { return "TCreatedForm"; }
  // The description's OnCreate names FormCreate, and that name is matched here. The returned
  // handler looks at onCreate when the event fires, not when the name is looked up, and does
  // nothing while the hook is empty. It holds this, so it must not be called after the form is
  // gone. Other names go to TForm.
  TNotifyEvent FindNotifyHandler(const std::string& name) override {
    if (name == "FormCreate") {
      return [this](TObject*) {
        if (onCreate) onCreate(*this);
      };
    }
    return TForm::FindNotifyHandler(name);
  }

  // Static because CreateForm makes the instance itself: a test has no form to set the hook on
  // before OnCreate runs.
  static std::function<void(TCreatedForm&)> onCreate;
};
std::function<void(TCreatedForm&)> TCreatedForm::onCreate;

// The tests pass CreateForm this variable and nothing else, so its declared type is what tells
// which class to create.
TCreatedForm* CreatedForm = nullptr;  // what CreateForm fills, as the program's unit globals

const char kCreatedFormDescription[] =
    "TCreatedForm CreatedForm {\n"
    "  Caption = \"Created\"\n"
    "  OnCreate = FormCreate\n"
    "  TEdit Edit1 {\n"
    "  }\n"
    "}\n";

// Application and the headless platform outlive each test, so whatever a test changes in them is
// put back in TearDown.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedExeName = HeadlessPlatform().exeName;
    HeadlessPlatform().errorBoxes.clear();
    HeadlessPlatform().resources["TCREATEDFORM"] = kCreatedFormDescription;
    // A main form left by an earlier test may still be among the components, so tests compare with
    // this count rather than with zero.
    componentsBefore = Application->Components().size();
    CreatedForm = nullptr;
  }
  void TearDown() override {
    // An empty title makes Title fall back to the executable's name.
    Application->SetTitle("");
    HeadlessPlatform().exeName = savedExeName;
    HeadlessPlatform().errorBoxes.clear();
    HeadlessPlatform().resources.erase("TCREATEDFORM");
    // The hooks capture locals of the test body by reference, and those are gone by now; the hook
    // is emptied before the forms are deleted.
    TCreatedForm::onCreate = nullptr;
    for (TForm* form : created) Dispose(form);
    CreatedForm = nullptr;
  }

  // Notes each form for TearDown, since a second call overwrites CreatedForm. If CreateForm
  // throws, nothing is noted; tests that expect a throw call CreateForm directly.
  TCreatedForm* Create() {
    Application->CreateForm(CreatedForm);
    created.push_back(CreatedForm);
    return CreatedForm;
  }

  // The main form, once set, stays for the rest of the run.
  static void Dispose(TForm* form) {
    if (form != Application->MainForm()) delete form;
  }

  std::string savedExeName;
  size_t componentsBefore = 0;
  std::vector<TForm*> created;
};

TEST_F(ApplicationTest, TitleIsTheExecutablesNameUnlessSet) {
  struct Case {
    const char* exeName;
    const char* title;
  };
  // Either slash separates directories, even mixed in one path, and just a final .exe in any case
  // is dropped: Rachulec.v1.exe keeps its .v1, and the dot in /opt/v1.0/ counts for nothing.
  const Case cases[] = {
      {"/opt/Rachulec/Rachulec", "Rachulec"},
      {"C:\\Program Files\\Rachulec\\Rachulec.exe", "Rachulec"},
      {"C:/Gry/Rachulec.EXE", "Rachulec"},
      {"C:\\Gry/Tabliczka\\Rachulec.exe", "Rachulec"},
      {"/opt/v1.0/Rachulec", "Rachulec"},
      {"C:\\Gry\\Rachulec.v1.exe", "Rachulec.v1"},
      {"Rachulec.exe", "Rachulec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exeName);
    HeadlessPlatform().exeName = c.exeName;
    EXPECT_EQ(Application->Title(), c.title);
  }

  Application->SetTitle("Tabliczka mnozenia");
  EXPECT_EQ(Application->Title(), "Tabliczka mnozenia");
}

TEST_F(ApplicationTest, HandleExceptionShowsTheExceptionInFlight) {
  struct Case {
    const char* what;
    // HandleException takes no argument and finds the exception by itself, so each case really
    // throws and the call is made inside the catch block.
    std::function<void()> raise;
    const char* shown;
  };
  const Case cases[] = {
      {"library exception",
       [] { throw EConvertError(PL("'x' nie jest poprawną liczbą całkowitą")); },
       PL("'x' nie jest poprawną liczbą całkowitą")},
      {"standard exception", [] { throw std::runtime_error("disk full"); }, "disk full"},
      {"anything else", [] { throw 42; }, ""},
  };
  Application->SetTitle("Rachulec v1.0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessPlatform().errorBoxes.clear();
    try {
      c.raise();
    } catch (...) {
      Application->HandleException();
    }
    // ASSERT rather than EXPECT, as the next lines index the first box.
    ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
    EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec v1.0");
    EXPECT_EQ(HeadlessPlatform().errorBoxes[0].second, c.shown);
  }

  // Untitled, the box carries the executable's name.
  Application->SetTitle("");
  HeadlessPlatform().exeName = "C:\\Gry\\Rachulec.exe";
  HeadlessPlatform().errorBoxes.clear();
  try {
    throw EInvalidOperation(PL("Nie można przenieść fokusu do wyłączonego lub niewidocznego okna"));
  } catch (...) {
    Application->HandleException();
  }
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0].first, "Rachulec");
}

TEST_F(ApplicationTest, ReferenceIsSetWhileOnCreateRuns) {
  TCreatedForm* seen = nullptr;
  // Starts as the opposite of what is expected, so the check below also fails if OnCreate never
  // ran.
  bool loadingSeen = true;
  std::string captionSeen;
  TCreatedForm::onCreate = [&](TCreatedForm& form) {
    // Reads the global, not the parameter: the point is that CreateForm has stored the reference
    // before the event fires, so handlers can use it.
    seen = CreatedForm;
    loadingSeen = form.Loading();
    captionSeen = form.Caption();
  };

  TCreatedForm* form = Create();

  ASSERT_NE(form, nullptr);
  EXPECT_EQ(seen, form);
  EXPECT_FALSE(loadingSeen);
  EXPECT_EQ(captionSeen, "Created");  // the description was read before
  EXPECT_EQ(form->Owner(), Application);
  EXPECT_NE(form->FindComponent("Edit1"), nullptr);
}

TEST_F(ApplicationTest, ReferenceIsNullWhenReadingFails) {
  const TForm* const mainBefore = Application->MainForm();
  bool onCreateRan = false;
  TCreatedForm::onCreate = [&](TCreatedForm&) { onCreateRan = true; };
  // Gives CreatedForm a non-null value before each case; finding null afterwards then proves that
  // CreateForm cleared it. It has no owner, so it does not disturb the component count.
  TCreatedForm placeholder(nullptr);

  struct Case {
    const char* what;
    const char* description;  // null: no resource at all
  };
  // An unclosed string and a property the form does not have both raise EReadError, while an
  // absent resource raises EResNotFound.
  const Case cases[] = {
      {"malformed", "TCreatedForm CreatedForm {\n  Caption = \"Created\n}\n"},
      {"unknown property", "TCreatedForm CreatedForm {\n  Colour = clBlack\n}\n"},
      {"missing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreatedForm = &placeholder;
    if (c.description) {
      HeadlessPlatform().resources["TCREATEDFORM"] = c.description;
      EXPECT_THROW(Application->CreateForm(CreatedForm), EReadError);
    } else {
      HeadlessPlatform().resources.erase("TCREATEDFORM");
      EXPECT_THROW(Application->CreateForm(CreatedForm), EResNotFound);
    }
    EXPECT_EQ(CreatedForm, nullptr);
    EXPECT_EQ(Application->Components().size(), componentsBefore);  // freed again
  }
  EXPECT_FALSE(onCreateRan);
  // Holds also when there was no main form yet: a form that failed to load must not take the
  // place.
  EXPECT_EQ(Application->MainForm(), mainBefore);
}

TEST_F(ApplicationTest, ExceptionInOnCreateIsShownAndCreationGoesOn) {
  Application->SetTitle("Rachulec v1.0");
  // Unlike a failure while reading, an exception from the handler does not leave CreateForm: it
  // goes to an error box, and the form and its reference stay.
  TCreatedForm::onCreate = [](TCreatedForm&) {
    throw EFOpenError(PL("Nie można otworzyć pliku OK.bmp"));
  };

  TCreatedForm* form = Create();

  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Owner(), Application);
  ASSERT_EQ(HeadlessPlatform().errorBoxes.size(), 1u);
  EXPECT_EQ(HeadlessPlatform().errorBoxes[0],
            (std::pair<std::string, std::string>{"Rachulec v1.0",
                                                 PL("Nie można otworzyć pliku OK.bmp")}));
}

TEST_F(ApplicationTest, FirstCreatedFormBecomesTheMainForm) {
  // Application lives for the whole run: another test may have created the first form.
  TForm* const earlier = Application->MainForm();
  TForm* mainDuringOnCreate = nullptr;
  TCreatedForm::onCreate = [&](TCreatedForm&) { mainDuringOnCreate = Application->MainForm(); };

  TCreatedForm* first = Create();
  // Depending on which tests ran before, the main form is either the earlier one or the form just
  // made; the checks hold in both cases.
  TForm* const main = earlier ? earlier : first;
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(mainDuringOnCreate, earlier);  // it becomes the main form once created

  TCreatedForm* second = Create();
  EXPECT_NE(second, first);
  EXPECT_EQ(Application->MainForm(), main);
}

}  // namespace
