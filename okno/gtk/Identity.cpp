#include "okno/gtk/Identity.h"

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
  if (applicationId.empty() || application) return;
  // A second start is a second window with its own drill, as on Windows.
  application = gtk_application_new(applicationId.c_str(), G_APPLICATION_NON_UNIQUE);
  // The program carries no resources. With a base path GTK would look for
  // icons under it too, which also has the theme read again.
  g_application_set_resource_base_path(G_APPLICATION(application), nullptr);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application), nullptr, &error)) {
    g_clear_object(&application);
  }
  g_clear_error(&error);
  GtkIconTheme* theme = gtk_icon_theme_get_for_display(gdk_display_get_default());
  gtk_window_set_default_icon_name(applicationId.c_str());
  // Unpacked anywhere, the program still finds the icons of its own tree. GTK
  // has begun reading the theme on a thread of its own, and a folder added
  // makes it read the whole theme again at the first lookup, while the window
  // waits: installed where the desktop's icons are, it is searched already.
  if (!exeName.empty()) {
    gchar* folder = g_path_get_dirname(exeName.c_str());
    gchar* icons = g_build_filename(folder, "..", "share", "icons", nullptr);
    if (g_file_test(icons, G_FILE_TEST_IS_DIR) && !Searched(theme, icons)) {
      gtk_icon_theme_add_search_path(theme, icons);
    }
    g_free(icons);
    g_free(folder);
  }
}

void JoinApplication(GtkWindow* window) {
  if (application) gtk_window_set_application(window, application);
}

}  // namespace okno::gtk
