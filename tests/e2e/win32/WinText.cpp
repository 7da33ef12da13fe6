// Test helper: prints the child windows of the top-level window whose title
// is given, one line each: class, visible, enabled, focused, x, y, text, and
// then the screen's x and y, all tab-separated.
// Line-feeds in texts are written as \n.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
struct Search {
  const char* title;
  HWND found;
};

BOOL CALLBACK FindTop(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  char text[256] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  if (std::string(text) == search->title) {
    search->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

struct Listing {
  HWND parent;
  HWND focus;
};

BOOL CALLBACK PrintChild(HWND hwnd, LPARAM param) {
  auto* listing = reinterpret_cast<Listing*>(param);
  char cls[64] = {}, text[1024] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  GetWindowTextA(hwnd, text, sizeof text);
  std::string escaped;
  for (const char* p = text; *p; ++p)
    escaped += *p == '\n' ? std::string("\\n") : std::string(1, *p);
  RECT r{};
  GetWindowRect(hwnd, &r);
  POINT pt{r.left, r.top};
  ScreenToClient(listing->parent, &pt);
  std::printf("%s\t%d\t%d\t%d\t%ld\t%ld\t%s\t%ld\t%ld\n", cls, IsWindowVisible(hwnd) ? 1 : 0,
              IsWindowEnabled(hwnd) ? 1 : 0, hwnd == listing->focus ? 1 : 0, pt.x, pt.y,
              escaped.c_str(), r.left, r.top);
  return TRUE;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wintext TITLE\n");
    return 2;
  }
  Search search{argv[1], nullptr};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&search));
  if (!search.found) {
    std::fprintf(stderr, "no window titled %s\n", argv[1]);
    return 1;
  }
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(search.found, nullptr), &info);
  Listing listing{search.found, info.hwndFocus};
  EnumChildWindows(search.found, PrintChild, reinterpret_cast<LPARAM>(&listing));
  return 0;
}
