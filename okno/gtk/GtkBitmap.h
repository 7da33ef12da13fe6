#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "okno/core/Graphics.h"

namespace okno::gtk {

// A Windows bitmap decoded by gdk-pixbuf. Copies share the decoded pixels,
// which never change once loaded.
class TGtkBitmap : public TGraphic {
 public:
  TGtkBitmap() = default;
  ~TGtkBitmap() override;
  TGtkBitmap(const TGtkBitmap&) = delete;
  TGtkBitmap& operator=(const TGtkBitmap&) = delete;

  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file that cannot be opened and EInvalidGraphic
  // for one that is not a whole Windows bitmap.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override;
  int Height() const override;
  bool Pixel(int x, int y, TColor& color) const override;

  // Draws the top-left width x height corner at 0, 0; keyed: the pixels of
  // the transparent colour (TransparentColor) are left unpainted.
  void Draw(cairo_t* cr, int width, int height, bool keyed) const;

 private:
  GdkPixbuf* pixels_ = nullptr;
  GdkPixbuf* keyed_ = nullptr;  // the same with the transparent colour see-through
};

}  // namespace okno::gtk
