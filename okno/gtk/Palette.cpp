#include "okno/gtk/Palette.h"

#include <cstdio>

namespace okno::gtk {

namespace {
constexpr const char* kStyleKey = "okno-background";

TColor ColorOf(const GdkRGBA& rgba) {
  const auto channel = [](float c) {
    return static_cast<TColor>(c <= 0 ? 0 : c >= 1 ? 255 : static_cast<int>(c * 255 + 0.5f));
  };
  return channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
}

// A quarter of the way from one colour to the other, channel by channel.
TColor Towards(TColor from, TColor to) {
  TColor mixed = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF),
              b = static_cast<int>((to >> shift) & 0xFF);
    mixed |= static_cast<TColor>(a + (b - a) / 4) << shift;
  }
  return mixed;
}
}  // namespace

void FillPaletteFromTheme(GtkWidget* widget) {
  // The theme's named colours: GTK 4.8 has no other way to ask for them.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  GdkRGBA text, background, base;
  const bool found = gtk_style_context_lookup_color(style, "theme_fg_color", &text) &&
                     gtk_style_context_lookup_color(style, "theme_bg_color", &background);
  if (!gtk_style_context_lookup_color(style, "theme_base_color", &base)) base = background;
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!found) return;  // a theme without them: the design's colours stand
  SetSystemColor(clWindowText, ColorOf(text));
  SetSystemColor(clBtnFace, ColorOf(background));
  SetSystemColor(clWindow, ColorOf(base));
  SetSystemColor(clActiveBorder, Towards(ColorOf(background), ColorOf(text)));
}

void PaintBackground(GtkWidget* area, TColor color) {
  color = ColorToRGB(color);
  char css[64];
  std::snprintf(css, sizeof css, "* { background-color: #%02x%02x%02x; }", color & 0xFF,
                (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  // The widget's own style, kept with it.
  auto* style = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(area), kStyleKey));
  if (!style) {
    style = gtk_css_provider_new();
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_add_provider(gtk_widget_get_style_context(area), GTK_STYLE_PROVIDER(style),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_set_data_full(G_OBJECT(area), kStyleKey, style, g_object_unref);
  }
  gtk_css_provider_load_from_data(style, css, -1);
}

}  // namespace okno::gtk
