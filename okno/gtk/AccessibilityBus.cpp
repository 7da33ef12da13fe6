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

constexpr guint kLookMs = 100;
// The whole search, from asking where the bus is to the last control put
// there; a bus or registry that hangs costs no more than this.
constexpr guint kSearchMs = 10000;
// A call not answered within this is taken for no answer.
constexpr int kCallMs = 250;
constexpr int kAsks = 1000;

// The search is one for the process, as the bus is: every window waits for
// the same one. Its calls are asynchronous and cancelled when it settles;
// an answer that comes after that finds it settled and is dropped.
struct TSearch {
  TOnBus onBus = TOnBus::Unknown;
  GCancellable* cancellable = nullptr;
  GDBusConnection* bus = nullptr;  // a connection of our own, beside GTK's
  guint deadline = 0;
  guint nextLook = 0;
  std::vector<TWaiter*> waiters;
  // One look: the process IDs still asked for of the applications listed.
  int processesAsked = 0;
  // Our application's bus name and path, and the walk over its controls.
  std::string ourName;
  std::string ourPath;
  int asking = 0;
  int asksLeft = 0;
};

TSearch search;

bool Settled() {
  return search.onBus != TOnBus::Unknown;
}

void Call(GDBusConnection* connection, const char* name, const char* path, const char* interface,
          const char* method, GVariant* arguments, const char* type, GAsyncReadyCallback done,
          gpointer data) {
  g_dbus_connection_call(connection, name, path, interface, method, arguments, G_VARIANT_TYPE(type),
                         G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallMs, search.cancellable, done, data);
}

GVariant* Reply(GObject* source, GAsyncResult* result) {
  return g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
}

// The answer to a call, or null for none; dropped when the search has
// settled meanwhile.
GVariant* LiveReply(GObject* source, GAsyncResult* result) {
  GVariant* reply = Reply(source, result);
  if (reply && Settled()) g_clear_pointer(&reply, g_variant_unref);
  return reply;
}

// Each bus name and path of a reply of type (a(so)), which it frees.
template <typename Each>
void ForEachObject(GVariant* reply, Each each) {
  if (!reply) return;
  GVariantIter* iter = nullptr;
  g_variant_get(reply, "(a(so))", &iter);
  const char* name = nullptr;
  const char* path = nullptr;
  while (g_variant_iter_loop(iter, "(&s&o)", &name, &path)) each(name, path);
  g_variant_iter_free(iter);
  g_variant_unref(reply);
}

void Release(TWaiter* waiter) {
  if (waiter->window) {
    g_object_remove_weak_pointer(G_OBJECT(waiter->window),
                                 reinterpret_cast<gpointer*>(&waiter->window));
  }
  delete waiter;
}

void Settle(TOnBus result) {
  if (Settled()) return;
  search.onBus = result;
  g_cancellable_cancel(search.cancellable);
  g_clear_object(&search.cancellable);
  g_clear_handle_id(&search.deadline, g_source_remove);
  g_clear_handle_id(&search.nextLook, g_source_remove);
  g_clear_object(&search.bus);
  std::vector<TWaiter*> settled;
  settled.swap(search.waiters);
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
  GVariant* reply = LiveReply(source, result);
  if (Settled()) return;
  ForEachObject(reply, [](const char* name, const char* path) {
    if (search.ourName == name) AskChildren(path);
  });
  if (--search.asking == 0) Settle(TOnBus::Yes);
}

void AskChildren(const char* path) {
  if (search.asksLeft == 0) return;
  --search.asksLeft;
  ++search.asking;
  Call(search.bus, search.ourName.c_str(), path, "org.a11y.atspi.Accessible", "GetChildren",
       nullptr, "(a(so))", OnChildren, nullptr);
}

void Look();

void LookAgain() {
  search.nextLook = g_timeout_add(
      kLookMs,
      [](gpointer) {
        search.nextLook = 0;
        Look();
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

// One application the registry lists: its bus name and path.
struct TListed {
  std::string name;
  std::string path;
};

void OnProcess(GObject* source, GAsyncResult* result, gpointer data) {
  auto* listed = static_cast<TListed*>(data);
  GVariant* reply = Reply(source, result);
  if (reply) {
    guint32 process = 0;
    g_variant_get(reply, "(u)", &process);
    g_variant_unref(reply);
    if (!Settled() && search.ourName.empty() && process == static_cast<guint32>(getpid())) {
      search.ourName = listed->name;
      search.ourPath = listed->path;
    }
  }
  delete listed;
  if (Settled() || --search.processesAsked > 0) return;
  if (search.ourName.empty()) {
    LookAgain();
    return;
  }
  search.asksLeft = kAsks;
  AskChildren(search.ourPath.c_str());
}

// Where the registry, which readers ask, lists the application of this
// process: each application's process asked of the bus.
void OnApplications(GObject* source, GAsyncResult* result, gpointer) {
  GVariant* reply = LiveReply(source, result);
  if (Settled()) return;
  ForEachObject(reply, [](const char* app, const char* at) {
    ++search.processesAsked;
    Call(search.bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
         "GetConnectionUnixProcessID", g_variant_new("(s)", app), "(u)", OnProcess,
         new TListed{app, at});
  });
  if (search.processesAsked == 0) LookAgain();
}

void Look() {
  Call(search.bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
       "org.a11y.atspi.Accessible", "GetChildren", nullptr, "(a(so))", OnApplications, nullptr);
}

void OnConnected(GObject*, GAsyncResult* result, gpointer) {
  GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, nullptr);
  if (Settled()) {
    g_clear_object(&connection);
    return;
  }
  if (!connection) {
    Settle(TOnBus::Never);
    return;
  }
  search.bus = connection;
  Look();
}

void OnAddress(GObject* source, GAsyncResult* result, gpointer) {
  GVariant* reply = LiveReply(source, result);
  if (Settled()) return;
  if (!reply) {
    Settle(TOnBus::Never);
    return;
  }
  const char* address = nullptr;
  g_variant_get(reply, "(&s)", &address);
  g_dbus_connection_new_for_address(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, search.cancellable, OnConnected, nullptr);
  g_variant_unref(reply);
}

void OnSession(GObject*, GAsyncResult* result, gpointer) {
  GDBusConnection* session = g_bus_get_finish(result, nullptr);
  if (Settled()) {
    g_clear_object(&session);
    return;
  }
  if (!session) {
    Settle(TOnBus::Never);
    return;
  }
  Call(session, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr, "(s)",
       OnAddress, nullptr);
  g_object_unref(session);
}

void Start() {
  search.cancellable = g_cancellable_new();
  search.deadline = g_timeout_add(
      kSearchMs,
      [](gpointer) {
        search.deadline = 0;
        Settle(TOnBus::Never);
        return G_SOURCE_REMOVE;
      },
      nullptr);
  g_bus_get(G_BUS_TYPE_SESSION, search.cancellable, OnSession, nullptr);
}
}  // namespace

void WhenOnAccessibilityBus(GtkWindow* window, void (*then)(GtkWindow*)) {
  if (search.onBus == TOnBus::Yes) {
    then(window);
    return;
  }
  if (search.onBus == TOnBus::Never) return;
  if (!search.cancellable) {
    const char* a11y = std::getenv("GTK_A11Y");
    if (a11y && std::strcmp(a11y, "none") == 0) {
      search.onBus = TOnBus::Never;
      return;
    }
    Start();
  }
  auto* waiter = new TWaiter{window, then};
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&waiter->window));
  search.waiters.push_back(waiter);
}

}  // namespace okno::gtk
