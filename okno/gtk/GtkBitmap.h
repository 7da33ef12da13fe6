#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "okno/core/Graphics.h"

namespace okno::gtk {

// A Windows bitmap decoded by gdk-pixbuf and held once, its transparent colour
// keyed in. Copies share the pixels, which never change once loaded.
class TGtkBitmap : public TGraphic {
 public:
  TGtkBitmap() = default;
  ~TGtkBitmap() override;
  TGtkBitmap(const TGtkBitmap&) = delete;
  TGtkBitmap& operator=(const TGtkBitmap&) = delete;

  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file that cannot be opened and EInvalidGraphic
  // for one that is not a whole Windows bitmap. The file is looked for as
  // FindPictureFile finds it.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override;
  int Height() const override;
  bool Pixel(int x, int y, TColor& color) const override;

  // Draws the top-left width x height corner at 0, 0; keyed: the pixels of
  // the transparent colour (TransparentColor) are left unpainted.
  void Draw(cairo_t* cr, int width, int height, bool keyed) const;

 private:
  GdkPixbuf* pixels_ = nullptr;  // with alpha 0 where the transparent colour is
};

}  // namespace okno::gtk
