/*
 * Sends real input to the test windows by running command-line tools, then iterates the default
 * GLib main context until their effects have settled. Typing, key presses, focus and resizing pick
 * xdotool or wtype and swaymsg by OnWayland(). The X11 path blocks in std::system and pumps
 * afterwards, while the Wayland path keeps the main loop turning as its command runs. Bounds,
 * FocusedWidget, WidgetText and the Find functions only read the widget tree.
 */
#include "GtkTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "okno/core/Cp1250.h"

void PumpUntilIdle() {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  int quiet = 0;
  // Quiet several times running: an event may bring a redraw or a resize
  // whose own events come a moment later.
  while (quiet < 5) {
    // Waits until the display server has handled the requests sent so far, so that events they
    // cause are not missed by the check below.
    gdk_display_sync(gdk_display_get_default());
    bool busy = false;
    while (g_main_context_iteration(nullptr, FALSE)) busy = true;
    // One dispatched source starts the count again. Five quiet rounds, each followed by a 5 ms
    // sleep, take at least 25 ms.
    quiet = busy ? 0 : quiet + 1;
    if (Clock::now() > deadline) {
      ADD_FAILURE() << "the main loop never settled";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Xdotool(const std::string& args) {
  const std::string command = "xdotool " + args;
  // A failed ASSERT returns from this function only: the pump is skipped, but the calling test
  // runs on unless it checks for fatal failures.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  PumpUntilIdle();
}

namespace {
// Runs command while the main loop goes on: on Wayland a new virtual keyboard
// reaches the window only once the window has taken the seat's keyboard,
// which it does in its loop.
void Run(const std::string& command) {
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  GPid pid = 0;
  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib would collect the child itself, and the watch below
  // could not get its status.
  ASSERT_TRUE(g_spawn_async(nullptr, const_cast<char**>(argv), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                            nullptr, nullptr, &pid, &error))
      << command << ": " << (error ? error->message : "");
  int status = -1;
  bool done = false;
  struct Exit {
    int* status;
    bool* done;
  } exit{&status, &done};
  // The callback writes to locals of this call through exit. That holds because the loop below
  // does not return before done is set.
  g_child_watch_add(
      pid,
      [](GPid child, gint code, gpointer data) {
        auto* e = static_cast<Exit*>(data);
        *e->status = code;
        *e->done = true;
        g_spawn_close_pid(child);
      },
      &exit);
  while (!done) g_main_context_iteration(nullptr, TRUE);
  // status is the raw wait status, not an exit code; this check fails on a non-zero exit as well
  // as on a death by signal.
  ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << command;
  PumpUntilIdle();
}

// sway's command for this process's windows.
void Sway(const std::string& command) {
  Run("swaymsg -q '[pid=" + std::to_string(getpid()) + "] " + command + "'");
}

// wtype drops its first key unless it waits a moment before it.
const char* const kWtype = "wtype -s 50 ";
}  // namespace

void TypeText(const std::string& text) {
  if (OnWayland()) {
    // The "--" ends wtype's options, so a text such as "-5" is typed and not parsed.
    Run(kWtype + std::string("-d 10 -- '") + text + "'");
  } else {
    Xdotool("type --delay 10 '" + text + "'");
  }
}

void PressKey(const std::string& key, const char* modifiers) {
  const std::string held = modifiers ? modifiers : "";
  if (!OnWayland()) {
    Xdotool("key " + (held.empty() ? "" : held + "+") + key);
    return;
  }
  std::string down, up;
  // Splits the modifiers at "+". For "ctrl+shift" the first round takes 0 to 4; in the second,
  // find returns npos, which min cuts to the size, 10, and start becomes 11, ending the loop. With
  // key "u" the command is "wtype -s 50 -M ctrl -M shift -k u -m ctrl -m shift".
  for (size_t start = 0; start < held.size();) {
    const size_t end = std::min(held.find('+', start), held.size());
    down += "-M " + held.substr(start, end - start) + " ";
    up += " -m " + held.substr(start, end - start);
    start = end + 1;
  }
  Run(kWtype + down + "-k " + key + up);
}

void RepeatKey(const std::string& key, int presses) {
  std::string wtype = kWtype, xdotool;
  // The presses go into a single command with one release at its end: for Return and 2, xdotool
  // gets "keydown Return keydown Return keyup Return".
  for (int i = 0; i < presses; ++i) {
    wtype += "-P " + key + " ";
    xdotool += "keydown " + key + " ";
  }
  if (OnWayland()) {
    Run(wtype + "-p " + key);
  } else {
    Xdotool(xdotool + "keyup " + key);
  }
}

void HoldKey(const std::string& key) {
  ASSERT_FALSE(OnWayland()) << "no key can be held from one command to the next on Wayland";
  Xdotool("keydown " + key);
}

void ReleaseKey(const std::string& key) {
  ASSERT_FALSE(OnWayland()) << "no key can be held from one command to the next on Wayland";
  Xdotool("keyup " + key);
}

void FocusWindow(GtkWindow* window) {
  PumpUntilIdle();
  if (OnWayland()) {
    Sway("focus");
    return;
  }
  const unsigned long xid = XidOf(window);
  ASSERT_NE(xid, 0u) << "the window has no X window";
  // With --sync xdotool waits for the focus to change, so keys sent by the next command do not go
  // to the window focused before.
  Xdotool("windowraise " + std::to_string(xid) + " windowfocus --sync " + std::to_string(xid));
}

void ResizeWindow(GtkWindow* window, int width, int height) {
  if (OnWayland()) {
    Sway("resize set " + std::to_string(width) + " px " + std::to_string(height) + " px");
    return;
  }
  Xdotool("windowsize --sync " + std::to_string(XidOf(window)) + " " + std::to_string(width) + " " +
          std::to_string(height));
}

void ClickWidget(GtkWidget* widget) {
  GtkNative* native = gtk_widget_get_native(widget);
  ASSERT_NE(native, nullptr);
  double x = 0, y = 0;
  const graphene_rect_t bounds = Bounds(widget, GTK_WIDGET(native));
  double sx = 0, sy = 0;
  gtk_native_get_surface_transform(native, &sx, &sy);
  // The middle is taken in the native widget's coordinates, then moved by that widget's offset
  // within its surface. With origin 130, width 87 and offset 14, x is 187.5; at a scale of 2 it
  // becomes 375.
  x = bounds.origin.x + bounds.size.width / 2 + sx;
  y = bounds.origin.y + bounds.size.height / 2 + sy;
  // The X server counts device pixels.
  const int scale = gtk_widget_get_scale_factor(widget);
  x *= scale;
  y *= scale;
  const std::string xid = std::to_string(XidOf(GTK_WINDOW(native)));
  Xdotool("mousemove --window " + xid + " " + std::to_string(static_cast<int>(x)) + " " +
          std::to_string(static_cast<int>(y)) + " click 1");
}

graphene_rect_t Bounds(GtkWidget* widget, GtkWidget* target) {
  graphene_rect_t bounds;
  // When no bounds can be computed the caller gets an empty rectangle at 0, 0 instead of
  // uninitialised numbers.
  if (!gtk_widget_compute_bounds(widget, target, &bounds)) graphene_rect_init(&bounds, 0, 0, 0, 0);
  return bounds;
}

GtkWidget* FocusedWidget(GtkWindow* window) {
  GtkWidget* focus = gtk_root_get_focus(GTK_ROOT(window));
  if (focus && GTK_IS_TEXT(focus)) {
    // An entry's focus sits on the GtkText inside it. A GtkText without an entry above it is
    // returned as it is.
    if (GtkWidget* entry = gtk_widget_get_ancestor(focus, GTK_TYPE_ENTRY)) return entry;
  }
  return focus;
}

std::string WidgetText(GtkWidget* widget) {
  const char* text = "";
  if (GTK_IS_LABEL(widget)) {
    text = gtk_label_get_text(GTK_LABEL(widget));
  } else if (GTK_IS_EDITABLE(widget)) {
    text = gtk_editable_get_text(GTK_EDITABLE(widget));
  } else if (GtkWidget* label = FindDescendant(widget, GTK_TYPE_LABEL)) {
    // A widget that is neither label nor editable gives its first label's text, or an empty string
    // when it holds none.
    text = gtk_label_get_text(GTK_LABEL(label));
  }
  return okno::Utf8ToCp1250(text);
}

GtkWidget* FindDescendant(GtkWidget* root, GType type) {
  for (GtkWidget* child = gtk_widget_get_first_child(root); child;
       child = gtk_widget_get_next_sibling(child)) {
    // A child is tested before its own children, and root itself is not tested. Derived types
    // match too.
    if (G_TYPE_CHECK_INSTANCE_TYPE(child, type)) return child;
    if (GtkWidget* found = FindDescendant(child, type)) return found;
  }
  return nullptr;
}

GtkWindow* FindWindowTitled(const std::string& titleUtf8) {
  GListModel* windows = gtk_window_get_toplevels();
  GtkWindow* found = nullptr;
  for (guint i = 0; i < g_list_model_get_n_items(windows) && !found; ++i) {
    auto* window = GTK_WINDOW(g_list_model_get_item(windows, i));
    const char* title = gtk_window_get_title(window);
    if (title && titleUtf8 == title && gtk_widget_get_visible(GTK_WIDGET(window))) found = window;
    // g_list_model_get_item returns a new reference, dropped here at once. The pointer returned is
    // therefore borrowed and is valid only while the window lives.
    g_object_unref(window);
  }
  return found;
}
