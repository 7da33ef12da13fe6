#include "okno/gtk/AccessibilityBus.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace okno::gtk {

namespace {
enum class TOnBus { Unknown, Yes, Never };

struct TWaiter {
  GtkWindow* window;  // null once the window is gone
  void (*then)(GtkWindow*);
};

constexpr int kLookMs = 100;
constexpr int kLooks = 100;
// A bus that does not answer within this is taken for none.
constexpr int kCallMs = 250;

TOnBus onBus = TOnBus::Unknown;
GDBusConnection* bus = nullptr;  // a connection of our own, beside GTK's
std::vector<TWaiter*> waiters;
int looksLeft = kLooks;
// Our application's bus name, and the walk over its controls (OnChildren).
constexpr int kAsks = 1000;
std::string ourName;
int asking = 0;
int asksLeft = 0;

GVariant* Call(GDBusConnection* connection, const char* name, const char* path,
               const char* interface, const char* method, GVariant* arguments, const char* type) {
  return g_dbus_connection_call_sync(connection, name, path, interface, method, arguments,
                                     G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallMs,
                                     nullptr, nullptr);
}

GDBusConnection* OpenBus() {
  GDBusConnection* session = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!session) return nullptr;
  GVariant* reply =
      Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)");
  g_object_unref(session);
  if (!reply) return nullptr;
  const char* address = nullptr;
  g_variant_get(reply, "(&s)", &address);
  GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
  g_variant_unref(reply);
  return connection;
}

// Where the registry, which readers ask, lists the application of this
// process: its bus name and path; false while it lists none.
bool FindOurs(std::string& name, std::string& path) {
  GVariant* children = Call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                            "org.a11y.atspi.Accessible", "GetChildren", nullptr, "(a(so))");
  if (!children) return false;
  bool found = false;
  GVariantIter* iter = nullptr;
  g_variant_get(children, "(a(so))", &iter);
  const char* app = nullptr;
  const char* at = nullptr;
  while (!found && g_variant_iter_loop(iter, "(&s&o)", &app, &at)) {
    GVariant* pid =
        Call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
             "GetConnectionUnixProcessID", g_variant_new("(s)", app), "(u)");
    if (!pid) continue;
    guint32 process = 0;
    g_variant_get(pid, "(u)", &process);
    g_variant_unref(pid);
    if (process == static_cast<guint32>(getpid())) {
      found = true;
      name = app;
      path = at;
    }
  }
  g_variant_iter_free(iter);
  g_variant_unref(children);
  return found;
}

void Release(TWaiter* waiter) {
  if (waiter->window) {
    g_object_remove_weak_pointer(G_OBJECT(waiter->window),
                                 reinterpret_cast<gpointer*>(&waiter->window));
  }
  delete waiter;
}

void Settle(TOnBus result) {
  onBus = result;
  g_clear_object(&bus);
  std::vector<TWaiter*> settled;
  settled.swap(waiters);
  for (TWaiter* waiter : settled) {
    if (result == TOnBus::Yes && waiter->window) waiter->then(waiter->window);
    Release(waiter);
  }
}

// GTK puts a control on the bus only once a reader first asks for it, and
// reports what changed of it before then together with its next change. A
// button first asked for as it takes the focus is read with its verdict, then
// reported as described anew: a reader says the verdict twice. Asking for
// every control of ours puts them all there before a reader needs them.
void AskChildren(const char* path);

void OnChildren(GObject* source, GAsyncResult* result, gpointer) {
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  if (reply) {
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(a(so))", &iter);
    const char* name = nullptr;
    const char* path = nullptr;
    while (g_variant_iter_loop(iter, "(&s&o)", &name, &path)) {
      if (ourName == name) AskChildren(path);
    }
    g_variant_iter_free(iter);
    g_variant_unref(reply);
  }
  if (--asking == 0) Settle(TOnBus::Yes);
}

void AskChildren(const char* path) {
  if (asksLeft == 0) return;
  --asksLeft;
  ++asking;
  g_dbus_connection_call(bus, ourName.c_str(), path, "org.a11y.atspi.Accessible", "GetChildren",
                         nullptr, G_VARIANT_TYPE("(a(so))"), G_DBUS_CALL_FLAGS_NO_AUTO_START,
                         kCallMs, nullptr, OnChildren, nullptr);
}

gboolean Look(gpointer) {
  std::string path;
  if (FindOurs(ourName, path)) {
    asksLeft = kAsks;
    AskChildren(path.c_str());
    return G_SOURCE_REMOVE;
  }
  if (--looksLeft > 0) return G_SOURCE_CONTINUE;
  Settle(TOnBus::Never);
  return G_SOURCE_REMOVE;
}
}  // namespace

void WhenOnAccessibilityBus(GtkWindow* window, void (*then)(GtkWindow*)) {
  if (onBus == TOnBus::Yes) {
    then(window);
    return;
  }
  if (onBus == TOnBus::Never) return;
  if (waiters.empty()) {
    const char* a11y = std::getenv("GTK_A11Y");
    if (a11y && std::strcmp(a11y, "none") == 0) {
      onBus = TOnBus::Never;
      return;
    }
    bus = OpenBus();
    if (!bus) {
      onBus = TOnBus::Never;
      return;
    }
    looksLeft = kLooks;
    g_timeout_add(kLookMs, Look, nullptr);
  }
  auto* waiter = new TWaiter{window, then};
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&waiter->window));
  waiters.push_back(waiter);
}

}  // namespace okno::gtk
