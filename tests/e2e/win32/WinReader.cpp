// Test helper: reads the top-level window whose title is given the way a
// screen reader does, from this other process, through the accessibility
// interface.
//
//   winreader TITLE
//     one line per child window (creation order): class, role, name,
//     description, shown or hidden, and the window's screen rectangle
//     (left, top, right, bottom), tab-separated.
//   winreader TITLE wait SECONDS EVENT...
//     EVENT is KIND:CLASS, KIND one of focus, name, description. Prints
//     "ready" once it listens, then for the first event of each kind on a
//     child of that class what it reads of the child right then: kind, class,
//     role, name, description. Exits 0 once every event came, 1 when SECONDS
//     pass first.
// Line-feeds in texts are written as \n.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// Defines the identifiers oleacc.h declares; the import library's do not
// match what the system answers to.
#include <initguid.h>
// After both, which it needs.
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Narrow(const wchar_t* text) {
  if (!text || !*text) return std::string();
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
  std::string escaped;
  for (char c : narrow) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
  return escaped;
}

std::string RoleName(long role) {
  switch (role) {
    case ROLE_SYSTEM_STATICTEXT:
      return "static text";
    case ROLE_SYSTEM_TEXT:
      return "editable text";
    case ROLE_SYSTEM_PUSHBUTTON:
      return "push button";
    case ROLE_SYSTEM_GRAPHIC:
      return "graphic";
    case ROLE_SYSTEM_CLIENT:
      return "client";
    default:
      return "role " + std::to_string(role);
  }
}

// Role, name, description, state of one object, as a reader asks for them.
struct Reading {
  std::string role, name, description;
  bool shown = false;
};

Reading Read(IAccessible* object, VARIANT child) {
  Reading reading;
  VARIANT role;
  VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(child, &role)) && role.vt == VT_I4) {
    reading.role = RoleName(role.lVal);
  }
  VariantClear(&role);
  BSTR text = nullptr;
  if (SUCCEEDED(object->get_accName(child, &text))) reading.name = Narrow(text);
  SysFreeString(text);
  text = nullptr;
  if (SUCCEEDED(object->get_accDescription(child, &text))) reading.description = Narrow(text);
  SysFreeString(text);
  VARIANT state;
  VariantInit(&state);
  if (SUCCEEDED(object->get_accState(child, &state)) && state.vt == VT_I4) {
    reading.shown = !(state.lVal & STATE_SYSTEM_INVISIBLE);
  }
  VariantClear(&state);
  return reading;
}

VARIANT Self() {
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  return self;
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct Search {
  const char* title;
  HWND found;
};

BOOL CALLBACK FindTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  if (std::string(text) == search->title) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK PrintChild(HWND window, LPARAM) {
  IAccessible* object = nullptr;
  const HRESULT hr = AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                                reinterpret_cast<void**>(&object));
  if (FAILED(hr) || !object) {
    std::printf("%s\t(no object: %08lx)\n", ClassOf(window).c_str(),
                static_cast<unsigned long>(hr));
    return TRUE;
  }
  const Reading r = Read(object, Self());
  object->Release();
  RECT rect{};
  GetWindowRect(window, &rect);
  std::printf("%s\t%s\t%s\t%s\t%s\t%ld\t%ld\t%ld\t%ld\n", ClassOf(window).c_str(), r.role.c_str(),
              r.name.c_str(), r.description.c_str(), r.shown ? "shown" : "hidden", rect.left,
              rect.top, rect.right, rect.bottom);
  return TRUE;
}

// The one listener of the process: the hook's callback has no context argument.
struct Listener {
  HWND top = nullptr;
  ULONGLONG last = 0;  // when the last event arrived
  // Reading an event's object waits on the program, and meanwhile the next
  // events arrive inside this one's callback: each line has its place by
  // arrival, and is printed once all are in.
  std::vector<std::string> lines;
} listener;

Reading ReadEvent(HWND window, LONG object, LONG child) {
  IAccessible* accessible = nullptr;
  VARIANT which;
  VariantInit(&which);
  Reading r;
  if (SUCCEEDED(AccessibleObjectFromEvent(window, object, child, &accessible, &which)) &&
      accessible) {
    r = Read(accessible, which);
    accessible->Release();
  }
  VariantClear(&which);
  return r;
}

const char* KindOf(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
    case EVENT_OBJECT_DESCRIPTIONCHANGE:
      return "description";
    default:
      return nullptr;
  }
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
  if (!window || object != OBJID_CLIENT || GetAncestor(window, GA_ROOT) != listener.top) return;
  const char* kind = KindOf(event);
  if (!kind || window == listener.top) return;
  const size_t at = listener.lines.size();
  listener.lines.emplace_back();
  listener.last = GetTickCount64();
  const Reading r = ReadEvent(window, object, child);
  listener.lines[at] =
      std::string(kind) + "\t" + ClassOf(window) + "\t" + r.name + "\t" + r.description;
  listener.last = GetTickCount64();
}

// Every focus, name and description event of the window's controls, in the
// order they come, from the first until none has come for quietMs (or the
// deadline passes): "KIND CLASS NAME DESCRIPTION", read when each arrives.
int Record(HWND top, double seconds, int quietMs) {
  listener.top = top;
  MSG msg;
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr, OnEvent, 0, 0,
                      WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (!hook) {
    std::fprintf(stderr, "cannot listen to events\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
  for (;;) {
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    if (listener.last && now >= listener.last + static_cast<ULONGLONG>(quietMs)) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  UnhookWinEvent(hook);
  for (const std::string& line : listener.lines) std::printf("%s\n", line.c_str());
  return listener.last ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[2] : "";
  if (argc != 2 && !(argc == 5 && mode == "record")) {
    std::fprintf(stderr, "usage: winreader TITLE [record SECONDS QUIET_MS]\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  Search search{argv[1], nullptr};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  int status = 0;
  if (argc == 2) {
    EnumChildWindows(search.found, PrintChild, 0);
  } else {
    status = Record(search.found, std::atof(argv[3]), std::atoi(argv[4]));
  }
  std::fflush(stdout);
  CoUninitialize();
  return status;
}
