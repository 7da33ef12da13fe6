#include "okno/gtk/Identity.h"

#include <gdk/x11/gdkx.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "okno/core/Cp1250.h"
#include "okno/core/Messages.h"
#include "okno/core/Platform.h"

namespace okno::gtk {

namespace {
std::string applicationId;
std::string applicationName;
bool started = false;
GtkApplication* application = nullptr;

// Whether the theme already looks in folder, the same folder by another path.
bool Searched(GtkIconTheme* theme, const char* folder) {
  char* wanted = realpath(folder, nullptr);
  if (!wanted) return false;
  bool found = false;
  char** path = gtk_icon_theme_get_search_path(theme);
  for (char** entry = path; entry && *entry && !found; ++entry) {
    char* real = realpath(*entry, nullptr);
    found = real && std::strcmp(real, wanted) == 0;
    std::free(real);
  }
  g_strfreev(path);
  std::free(wanted);
  return found;
}

// The application on the session bus (but not run: our own loop runs), and
// the windows' icon. A second start is a second window with its own drill,
// as on Windows.
void Register() {
  if (application) return;
  application = gtk_application_new(applicationId.c_str(), G_APPLICATION_NON_UNIQUE);
  // The program carries no resources. With a base path GTK would look for
  // icons under it too, which also has the theme read again.
  g_application_set_resource_base_path(G_APPLICATION(application), nullptr);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application), nullptr, &error)) {
    g_clear_object(&application);
  }
  g_clear_error(&error);
  gtk_window_set_default_icon_name(applicationId.c_str());
}

// A window waiting for its first frame to join the application.
struct TJoin {
  GWeakRef window;
  GdkFrameClock* clock;
  gulong painted = 0;
  guint fallback = 0;
};

// A window that is realized but never drawn, such as one started
// minimized, joins anyway after this.
constexpr guint kFallbackMs = 1000;

gboolean Join(gpointer data) {
  auto* join = static_cast<TJoin*>(data);
  Register();
  if (auto* window = static_cast<GtkWindow*>(g_weak_ref_get(&join->window))) {
    // A window realized before the default icon was named has none yet.
    ShowApplicationIcon(window);
    if (application) {
      gtk_window_set_application(window, application);
      // What GTK gives the windows of an application registered before them.
      GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
      GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(application));
      const char* path = g_application_get_dbus_object_path(G_APPLICATION(application));
      if (surface && bus && path) {
        gdk_x11_surface_set_utf8_property(surface, "_GTK_UNIQUE_BUS_NAME",
                                          g_dbus_connection_get_unique_name(bus));
        gdk_x11_surface_set_utf8_property(surface, "_GTK_APPLICATION_OBJECT_PATH", path);
      }
    }
    g_object_unref(window);
  }
  g_weak_ref_clear(&join->window);
  g_object_unref(join->clock);
  delete join;
  return G_SOURCE_REMOVE;
}

// Whichever comes first, the first frame or the fallback, is the only one.
void StopWaiting(TJoin* join) {
  if (join->painted) g_signal_handler_disconnect(join->clock, join->painted);
  join->painted = 0;
  g_clear_handle_id(&join->fallback, g_source_remove);
}

void OnFramePainted(GdkFrameClock*, gpointer data) {
  auto* join = static_cast<TJoin*>(data);
  StopWaiting(join);
  // Once the frame has gone out to the server.
  if (auto* window = static_cast<GtkWidget*>(g_weak_ref_get(&join->window))) {
    gdk_display_flush(gtk_widget_get_display(window));
    g_object_unref(window);
  }
  g_idle_add(Join, join);
}

gboolean OnFallback(gpointer data) {
  auto* join = static_cast<TJoin*>(data);
  join->fallback = 0;
  StopWaiting(join);
  return Join(join);
}

void OnRealize(GtkWidget* window, gpointer) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  gdk_x11_surface_set_utf8_property(surface, "_GTK_APPLICATION_ID", applicationId.c_str());
  auto* join = new TJoin;
  g_weak_ref_init(&join->window, window);
  join->clock = GDK_FRAME_CLOCK(g_object_ref(gtk_widget_get_frame_clock(window)));
  join->painted = g_signal_connect(join->clock, "after-paint", G_CALLBACK(OnFramePainted), join);
  join->fallback = g_timeout_add(kFallbackMs, OnFallback, join);
}
}  // namespace

void SetIdentity(const std::string& id, const std::string& nameUtf8) {
  applicationId = id;
  applicationName = nameUtf8;
  SetProgramName(Utf8ToCp1250(nameUtf8));
  // Before the display opens: X11 takes the window class from the program's
  // name, and the accessibility tree names the application by it too; the
  // desktop entry matches that class (StartupWMClass) on X11, the application
  // id on Wayland.
  g_set_prgname(nameUtf8.c_str());
  g_set_application_name(nameUtf8.c_str());
}

const std::string& IdentityName() {
  return applicationName;
}

void OpenDisplay() {
  if (gtk_init_check()) return;
  // The user's terminal speaks UTF-8, like the rest of the desktop.
  const char* name = applicationName.empty() ? g_get_prgname() : applicationName.c_str();
  std::fprintf(stderr, "%s: %s\n", name ? name : "?", msg::kNoDisplay);
  std::exit(1);
}

void StartApplication(const std::string& exeName) {
  if (applicationId.empty() || started) return;
  started = true;
  // X11 takes the application id from a window property, which the windows
  // get as they are realized; registering on the session bus, and the icon
  // decoded in every size the theme has, wait until the first window is
  // drawn. Wayland takes the id from the application as the window is
  // realized, so there the application is registered now.
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) Register();
  // Unpacked anywhere, the program still finds the icons of its own tree. GTK
  // has begun reading the theme on a thread of its own, and a folder added
  // makes it read the whole theme again at the first lookup, while the window
  // waits: installed where the desktop's icons are, it is searched already.
  if (!exeName.empty()) {
    GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
    gchar* folder = g_path_get_dirname(exeName.c_str());
    gchar* icons = g_build_filename(folder, "..", "share", "icons", nullptr);
    if (g_file_test(icons, G_FILE_TEST_IS_DIR) && !Searched(theme, icons)) {
      gtk_icon_theme_add_search_path(theme, icons);
    }
    g_free(icons);
    g_free(folder);
  }
}

void ShowApplicationIcon(GtkWindow* window) {
  if (started) gtk_window_set_icon_name(window, applicationId.c_str());
}

void JoinApplication(GtkWindow* window) {
  if (!started) return;
  if (application) {
    gtk_window_set_application(window, application);
  } else if (GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)))) {
    g_signal_connect_after(window, "realize", G_CALLBACK(OnRealize), nullptr);
  }
}

}  // namespace okno::gtk
