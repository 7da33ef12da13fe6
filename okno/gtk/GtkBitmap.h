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
  // for one that is not a whole Windows bitmap.
  // The file is looked for as FindPictureFile finds it.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override;
  int Height() const override;

  // Draws the top-left width x height corner at 0, 0; transparent: the colour
  // of the lower-left pixel is left unpainted.
  void Draw(cairo_t* cr, int width, int height, bool transparent) const;

 private:
  GdkPixbuf* pixels_ = nullptr;  // with alpha 0 where the lower-left pixel's colour is
};

void RegisterBitmapClass();

}  // namespace okno::gtk
