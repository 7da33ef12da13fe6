// What the accessibility interface reads of the controls' windows, asked in
// this process as a reader in another one would ask.
#include <initguid.h>
// After initguid.h: that defines the identifiers it declares.
#include <oleacc.h>

#include <functional>
#include <vector>

#include "okno/win32/testing/WindowTestSupport.h"

namespace {

const char* const kForm = R"(
TTestForm Form1 {
  Left = 100 Top = 100 Width = 300 Height = 200
  TLabel Label1 { Left = 10 Top = 10 Caption = "Wynik" }
  TEdit Edit1 { Left = 60 Top = 10 Width = 80 Height = 24 }
  TButton Button1 { Left = 60 Top = 40 Width = 80 Height = 24 Caption = "Dalej" }
  TImage Image1 { Left = 10 Top = 40 Width = 25 Height = 25 }
}
)";

// Cuts each UTF-16 unit to one char, which is exact for the ASCII texts these tests set. A null
// BSTR gives an empty string.
std::string Narrow(BSTR text) {
  std::string narrow;
  for (const wchar_t* p = text; p && *p; ++p) narrow += static_cast<char>(*p);
  return narrow;
}

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // Asks about the object itself, not one of its child elements.
  self.lVal = CHILDID_SELF;
  return self;
}

// The defaults stand for "no answer": role 0 and empty texts, so a failed call and an empty text
// compare equal.
struct Reading {
  long role = 0;
  std::string name, description;
  bool operator==(const Reading& o) const {
    return role == o.role && name == o.name && description == o.description;
  }
};

std::ostream& operator<<(std::ostream& out, const Reading& r) {
  return out << "role " << r.role << ", name [" << r.name << "], description [" << r.description
             << "]";
}

Reading Read(IAccessible& object) {
  Reading reading;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object.get_accRole(Self(), &role)) && role.vt == VT_I4) reading.role = role.lVal;
  BSTR text = nullptr;
  if (SUCCEEDED(object.get_accName(Self(), &text))) reading.name = Narrow(text);
  SysFreeString(text);
  // The old string has just been freed. Without this reset, a call that fails without writing its
  // result would leave the stale pointer to be freed a second time.
  text = nullptr;
  if (SUCCEEDED(object.get_accDescription(Self(), &text))) reading.description = Narrow(text);
  SysFreeString(text);
  return reading;
}

// The object a reader gets for the window, and the system's own for it.
IAccessible* ObjectOf(HWND window) {
  // Asks the window itself through WM_GETOBJECT, so an object the control supplies is what comes
  // back. The caller owns one reference and must release it.
  void* object = nullptr;
  EXPECT_HRESULT_SUCCEEDED(
      AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible, &object));
  return static_cast<IAccessible*>(object);
}
IAccessible* SystemObjectOf(HWND window) {
  // Builds the standard object directly, without asking the window for its own, which makes it the
  // baseline to compare against.
  void* object = nullptr;
  EXPECT_HRESULT_SUCCEEDED(
      CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, &object));
  return static_cast<IAccessible*>(object);
}

Reading ReadWindow(HWND window, bool system = false) {
  IAccessible* object = system ? SystemObjectOf(window) : ObjectOf(window);
  // The failed expectation is already recorded by then; an empty Reading lets the test go on
  // without dereferencing null.
  if (!object) return Reading{};
  const Reading reading = Read(*object);
  object->Release();
  return reading;
}

using TAccessibleTest = TWindowTest;

// Compares two readings of the same window: the one a reader gets, and the system's with the
// case's own texts laid over it.
TEST_F(TAccessibleTest, ReadsTheControlsOwnTextsAndOtherwiseTheSystems) {
  TTestForm& form = Load(kForm);
  ShowForm();
  struct Case {
    const char* what;
    const char* control;
    std::function<void(TControl&)> set;
    // Only what the control sets; the rest must be what the system reads.
    const char* name;
    const char* description;
    long role;  // 0: the system's
  };
  // A null name or description expects the system's answer, not an empty one. The "taken back"
  // case therefore shows that setting "" removes the control's own text instead of announcing a
  // blank.
  const Case cases[] = {
      {"edit with nothing of its own", "Edit1", [](TControl&) {}, nullptr, nullptr, 0},
      {"edit named by the question", "Edit1", [](TControl& c) { c.SetAccessibleName("6 razy 7"); },
       "6 razy 7", nullptr, 0},
      {"button described by the verdict", "Button1",
       [](TControl& c) { c.SetAccessibleDescription("Wynik: 42"); }, nullptr, "Wynik: 42", 0},
      {"name and description taken back", "Button1",
       [](TControl& c) {
         c.SetAccessibleName("x");
         c.SetAccessibleDescription("y");
         c.SetAccessibleName("");
         c.SetAccessibleDescription("");
       },
       nullptr, nullptr, 0},
      {"label with nothing of its own", "Label1", [](TControl&) {}, nullptr, nullptr, 0},
      {"picture, unnamed", "Image1", [](TControl&) {}, nullptr, nullptr, ROLE_SYSTEM_GRAPHIC},
      {"picture named by the verdict", "Image1",
       [](TControl& c) { c.SetAccessibleName("Dobrze!"); }, "Dobrze!", nullptr,
       ROLE_SYSTEM_GRAPHIC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& control = form.Get<TControl>(c.control);
    // The cases share one form and several reuse a control, so texts left by an earlier case must
    // go first.
    control.SetAccessibleName("");
    control.SetAccessibleDescription("");
    c.set(control);
    const HWND window = WindowHandle(control);
    // Read after the change, so only the overridden fields can differ. For "edit named by the
    // question" the name becomes "6 razy 7", while role and description stay as the system gives
    // them.
    Reading want = ReadWindow(window, true);
    if (c.name) want.name = c.name;
    if (c.description) want.description = c.description;
    if (c.role) want.role = c.role;
    EXPECT_EQ(ReadWindow(window), want);
  }
}

TEST_F(TAccessibleTest, ObjectKnowsItsWindowAndOutlivesIt) {
  TTestForm& form = Load(kForm);
  ShowForm();
  auto& edit = form.Get<TEdit>("Edit1");
  edit.SetAccessibleName("6 razy 7");
  const HWND window = WindowHandle(edit);
  IAccessible* object = ObjectOf(window);
  ASSERT_NE(object, nullptr);

  HWND found = nullptr;
  EXPECT_HRESULT_SUCCEEDED(WindowFromAccessibleObject(object, &found));
  EXPECT_EQ(found, window);
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  // COM identity rule: asking for IUnknown must give the same pointer from every interface of an
  // object. The two pointers are reached by different routes, one directly and one through
  // IOleWindow.
  ASSERT_HRESULT_SUCCEEDED(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a)));
  void* window_ = nullptr;
  ASSERT_HRESULT_SUCCEEDED(object->QueryInterface(IID_IOleWindow, &window_));
  ASSERT_HRESULT_SUCCEEDED(static_cast<IOleWindow*>(window_)->QueryInterface(
      IID_IUnknown, reinterpret_cast<void**>(&b)));
  EXPECT_EQ(a, b) << "one object, whichever interface it is asked through";
  // Each successful QueryInterface added a reference; all three must be returned here for the
  // final count below to reach 0.
  a->Release();
  b->Release();
  static_cast<IOleWindow*>(window_)->Release();

  // A reader may hold the object after the window is gone: asking it then
  // must fail or answer as the system does, never reach the freed control.
  form_.reset();
  Pump();
  // Starts as null so that freeing it below is harmless when the call fails and writes nothing.
  BSTR name = nullptr;
  const HRESULT hr = object->get_accName(Self(), &name);
  if (SUCCEEDED(hr)) {
    EXPECT_NE(Narrow(name), "6 razy 7");
  }
  SysFreeString(name);
  // Release returns the references left. Zero means the test held the last one, so the window's
  // side had given up its own and nothing leaked.
  EXPECT_EQ(object->Release(), 0u);
}

// The win events a reader is told of changes by, heard in this thread.
struct EventLog {
  // Static because a win event callback receives no user pointer through which to reach a
  // particular log.
  static std::vector<std::pair<DWORD, HWND>> events;
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                             DWORD, DWORD) {
    // Keeps events about the window's client object as a whole, dropping those for its other parts
    // or for child elements.
    if (object == OBJID_CLIENT && child == CHILDID_SELF) events.push_back({event, window});
  }
};
std::vector<std::pair<DWORD, HWND>> EventLog::events;

TEST_F(TAccessibleTest, ChangesAreAnnounced) {
  TTestForm& form = Load(kForm);
  ShowForm();
  auto& edit = form.Get<TEdit>("Edit1");
  auto& button = form.Get<TButton>("Button1");
  // The two event codes are adjacent, so this range covers just them. Out-of-context events are
  // queued and delivered to this thread while it handles messages, which is why each case pumps
  // before it looks at the log.
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                      &EventLog::Heard, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::pair<DWORD, HWND>> heard;
  };
  // Order matters: "same name" expects silence because the case before it already set that name,
  // and "description taken back" needs the description set just above it.
  const Case cases[] = {
      {"name",
       [&] { edit.SetAccessibleName("6 razy 7"); },
       {{EVENT_OBJECT_NAMECHANGE, WindowHandle(edit)}}},
      {"same name", [&] { edit.SetAccessibleName("6 razy 7"); }, {}},
      {"description",
       [&] { button.SetAccessibleDescription("Dobrze!"); },
       {{EVENT_OBJECT_DESCRIPTIONCHANGE, WindowHandle(button)}}},
      {"description taken back",
       [&] { button.SetAccessibleDescription(""); },
       {{EVENT_OBJECT_DESCRIPTIONCHANGE, WindowHandle(button)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Delivers events still queued from showing the form or from the previous case, so that
    // clearing the log discards them and they aren't counted for this change.
    Pump();
    EventLog::events.clear();
    c.change();
    Pump();
    // Only ours: a system control may announce its own changes too.
    std::vector<std::pair<DWORD, HWND>> ours;
    for (const auto& e : EventLog::events) {
      if (e.second == WindowHandle(edit) || e.second == WindowHandle(button)) ours.push_back(e);
    }
    EXPECT_EQ(ours, c.heard);
  }
  UnhookWinEvent(hook);
}

}  // namespace
