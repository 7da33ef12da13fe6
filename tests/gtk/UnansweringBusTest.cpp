// The main window while the accessibility bus of the test's own session does
// not answer: its daemons are started, then stopped (SIGSTOP, by their
// process IDs) before the window is made, and resumed afterwards. The window
// must take and draw the first key as it would without them. Each test needs
// a process and a session of its own (the program looks at the bus once per
// process), so each is run on its own (CMakeLists.txt).
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GtkTestSupport.h"
#include "MainWindowFixture.h"

namespace {
class InitializeApplication : public ::testing::Environment {
 public:
  void SetUp() override { InitializeGtkApplication(); }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeApplication);

using Clock = std::chrono::steady_clock;

// The process that owns name on connection.
pid_t OwnerOf(GDBusConnection* connection, const char* name) {
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_sync(
      connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "GetConnectionUnixProcessID", g_variant_new("(s)", name), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
  EXPECT_NE(reply, nullptr) << name << ": " << (error ? error->message : "");
  g_clear_error(&error);
  if (!reply) return 0;
  guint32 pid = 0;
  g_variant_get(reply, "(u)", &pid);
  g_variant_unref(reply);
  return static_cast<pid_t>(pid);
}

// The child of parent named comm, or 0.
pid_t ChildNamed(pid_t parent, const std::string& comm) {
  GDir* proc = g_dir_open("/proc", 0, nullptr);
  pid_t found = 0;
  while (const char* entry = proc ? g_dir_read_name(proc) : nullptr) {
    std::ifstream stat(std::string("/proc/") + entry + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    if (line.substr(open + 1, close - open - 1) != comm) continue;
    if (std::atoi(line.c_str() + close + 3) == parent) found = std::atoi(entry);
  }
  if (proc) g_dir_close(proc);
  return found;
}

// The accessibility daemons of this session, started by asking for them.
struct TDaemons {
  pid_t launcher = 0;  // at-spi-bus-launcher, which tells where the bus is
  pid_t bus = 0;       // the accessibility bus's own dbus-daemon
  pid_t registry = 0;  // at-spi2-registryd, which lists the applications
};

TDaemons StartDaemons() {
  TDaemons daemons;
  GError* error = nullptr;
  GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  EXPECT_NE(session, nullptr) << (error ? error->message : "");
  g_clear_error(&error);
  if (!session) return daemons;
  GVariant* reply = g_dbus_connection_call_sync(
      session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
      G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
  EXPECT_NE(reply, nullptr) << "the accessibility bus: " << (error ? error->message : "");
  g_clear_error(&error);
  if (reply) {
    daemons.launcher = OwnerOf(session, "org.a11y.Bus");
    const char* address = nullptr;
    g_variant_get(reply, "(&s)", &address);
    GDBusConnection* a11y = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    EXPECT_NE(a11y, nullptr) << address << ": " << (error ? error->message : "");
    g_clear_error(&error);
    g_variant_unref(reply);
    if (a11y) {
      GVariant* children = g_dbus_connection_call_sync(
          a11y, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
          "org.a11y.atspi.Accessible", "GetChildren", nullptr, G_VARIANT_TYPE("(a(so))"),
          G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
      EXPECT_NE(children, nullptr) << "the registry: " << (error ? error->message : "");
      g_clear_error(&error);
      if (children) g_variant_unref(children);
      daemons.registry = OwnerOf(a11y, "org.a11y.atspi.Registry");
      g_dbus_connection_close_sync(a11y, nullptr, nullptr);
      g_object_unref(a11y);
    }
    daemons.bus = ChildNamed(daemons.launcher, "dbus-daemon");
  }
  g_object_unref(session);
  EXPECT_NE(daemons.launcher, 0);
  EXPECT_NE(daemons.bus, 0) << "no dbus-daemon started by at-spi-bus-launcher " << daemons.launcher;
  EXPECT_NE(daemons.registry, 0);
  return daemons;
}

// The window, made while the chosen daemons are stopped; they go on at the end.
class UnansweringBusTest : public MainWindowFixture {
 protected:
  // gtkFirst: GTK connects to the bus itself, and waits for it, when it
  // shows its first window; a window shown before the daemons stop has made
  // that connection, as on a desktop whose bus stops answering while
  // programs run.
  void ShowWithStopped(std::vector<pid_t TDaemons::*> which, bool gtkFirst) {
    const TDaemons daemons = StartDaemons();
    ASSERT_FALSE(HasFailure());
    if (gtkFirst) {
      GtkWidget* first = gtk_window_new();
      gtk_window_present(GTK_WINDOW(first));
      PumpUntilIdle();
      gtk_window_destroy(GTK_WINDOW(first));
      PumpUntilIdle();
    }
    for (pid_t TDaemons::*daemon : which) {
      ASSERT_EQ(kill(daemons.*daemon, SIGSTOP), 0);
      stopped_.push_back(daemons.*daemon);
    }
    MainWindowFixture::SetUp();
  }
  void SetUp() override {}
  void TearDown() override {
    for (pid_t pid : stopped_) kill(pid, SIGCONT);
    if (window) MainWindowFixture::TearDown();
  }

  // Types text and runs the loop until a frame is painted that shows it in
  // the entry; the seconds that took (stopping at limit).
  double SecondsUntilDrawn(const std::string& text, double limit) {
    struct TWatch {
      GtkWidget* edit;
      std::string text;
      bool drawn;
    } watch{edit, text, false};
    GdkFrameClock* frames = gtk_widget_get_frame_clock(GTK_WIDGET(window));
    const gulong painted =
        g_signal_connect_swapped(frames, "after-paint", G_CALLBACK(+[](TWatch* w) {
                                   if (WidgetText(w->edit) == w->text) w->drawn = true;
                                 }),
                                 &watch);
    const auto start = Clock::now();
    const std::string command = "xdotool type " + text;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    double seconds = 0;
    while (!watch.drawn && seconds < limit) {
      while (!watch.drawn && g_main_context_iteration(nullptr, FALSE)) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    g_signal_handler_disconnect(frames, painted);
    return seconds;
  }

 private:
  std::vector<pid_t> stopped_;
};

// Loose: the key takes well under a second with the daemons answering; a
// search that waits on them holds the window 25 s or for ever.
constexpr double kDrawnWithin = 5;

TEST_F(UnansweringBusTest, RegistryStopped) {
  ASSERT_NO_FATAL_FAILURE(ShowWithStopped({&TDaemons::registry}, false));
  EXPECT_LT(SecondsUntilDrawn("7", 30), kDrawnWithin);
}

TEST_F(UnansweringBusTest, BusStopped) {
  ASSERT_NO_FATAL_FAILURE(ShowWithStopped({&TDaemons::bus}, true));
  EXPECT_LT(SecondsUntilDrawn("7", 30), kDrawnWithin);
}

}  // namespace
