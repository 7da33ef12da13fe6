// The faces the window's texts are drawn in: Comic Neue for the design's
// Comic Sans MS, or a plain sans face where Comic Neue is missing too (run
// once with the system's fonts and once without Comic Neue), never the
// calligraphic face fontconfig would choose for the class of Comic Sans MS.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>
#include <string>

#include "GtkTestSupport.h"
#include "MainWindowFixture.h"
#include "okno/gtk/ControlPeer.h"
#include "window/Unit1.h"

using okno::gtk::WidgetOf;

namespace {
class InitializeApplication : public ::testing::Environment {
 public:
  void SetUp() override { InitializeGtkApplication(); }
};
const auto* const environment = ::testing::AddGlobalTestEnvironment(new InitializeApplication);

// The families of the faces a layout's text is drawn in.
std::set<std::string> FacesOf(PangoLayout* layout) {
  std::set<std::string> faces;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    if (PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter)) {
      PangoFontDescription* face = pango_font_describe(run->item->analysis.font);
      faces.insert(pango_font_description_get_family(face));
      pango_font_description_free(face);
    }
  } while (pango_layout_iter_next_run(iter));
  pango_layout_iter_free(iter);
  return faces;
}

std::string FaceOfFamily(GtkWidget* widget, const char* family) {
  PangoLayout* layout = gtk_widget_create_pango_layout(widget, "Sprawdzenie");
  PangoFontDescription* description = pango_font_description_from_string(family);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  const std::set<std::string> faces = FacesOf(layout);
  g_object_unref(layout);
  return faces.empty() ? "" : *faces.begin();
}

bool Installed(GtkWidget* widget, const char* family) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_context_get_font_map(gtk_widget_get_pango_context(widget)),
                               &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    found = std::string(pango_font_family_get_name(families[i])) == family;
  }
  g_free(families);
  return found;
}

class FontFallbackTest : public MainWindowFixture {};

TEST_F(FontFallbackTest, DesignFaceFallsToComicNeueThenToASansFace) {
  const std::string sans = FaceOfFamily(edit, "Sans");
  const std::string expected = Installed(edit, "Comic Neue") ? "Comic Neue" : sans;
  for (GtkWidget* text : {WidgetOf(*Form1->Label1), WidgetOf(*Form1->Label6),
                          FindDescendant(button, GTK_TYPE_LABEL)}) {
    SCOPED_TRACE(WidgetText(text));
    EXPECT_EQ(FacesOf(gtk_label_get_layout(GTK_LABEL(text))), std::set<std::string>{expected});
  }
}
}  // namespace
