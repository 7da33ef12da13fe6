/*
 * Turns a TFont into Pango attributes and measures captions with those same attributes, so that a
 * measured size matches text drawn with them. Measuring also needs a widget, which
 * SetMeasuringWidget must supply first. The caller of FontAttributes owns the list it returns and
 * drops it with pango_attr_list_unref.
 */
#include "okno/gtk/Fonts.h"

#include <cstdlib>
#include <string>

#include "okno/core/Cp1250.h"
#include "okno/core/FontFaces.h"

namespace okno::gtk {

namespace {
// Borrowed: no reference is taken, so whoever sets it keeps the widget alive.
GtkWidget* measuringWidget = nullptr;

// The face asked for, then its stand-ins, then a plain sans face: where none
// is installed, fontconfig's own choice for the face's class could be a
// calligraphic one, hard to read.
std::string Families(const std::string& name) {
  std::string families;
  for (const std::string& face : FontFaces(name)) families += Cp1250ToUtf8(face) + ",";
  return families + "Sans";
}
}  // namespace

PangoAttrList* FontAttributes(const TFont& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, Families(font.Name).c_str());
  // Absolute, so Pango applies no dots-per-inch scaling; its unit is 1/1024 pixel, so 13 pixels
  // become 13312.
  pango_font_description_set_absolute_size(description,
                                           static_cast<double>(FontPixelSize(font)) * PANGO_SCALE);
  pango_font_description_set_weight(
      description, (font.Style & fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      description, (font.Style & fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  PangoAttrList* list = pango_attr_list_new();
  pango_attr_list_insert(list, pango_attr_font_desc_new(description));
  pango_font_description_free(description);
  if (font.Style & fsUnderline)
    pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (font.Style & fsStrikeOut) pango_attr_list_insert(list, pango_attr_strikethrough_new(TRUE));
  // A colour with the clSystemColor flag gets no foreground attribute, so the widget's own text
  // colour stands.
  if (!(font.Color & clSystemColor)) {
    const auto channel = [&](int shift) {
      // Widens 8 bits to Pango's 16 with the ends kept: 0x80 gives 0x8080, 0xFF gives 0xFFFF. Red
      // is the lowest byte.
      return static_cast<guint16>(((font.Color >> shift) & 0xFF) * 257);
    };
    pango_attr_list_insert(list, pango_attr_foreground_new(channel(0), channel(8), channel(16)));
  }
  return list;
}

void SetMeasuringWidget(GtkWidget* widget) {
  measuringWidget = widget;
}

bool MeasureLabelText(const TFont& font, const std::string& text, int& width, int& height) {
  if (!measuringWidget) return false;
  PangoLayout* layout = gtk_widget_create_pango_layout(measuringWidget, Cp1250ToUtf8(text).c_str());
  PangoAttrList* attributes = FontAttributes(font);
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return true;
}

}  // namespace okno::gtk
