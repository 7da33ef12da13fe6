#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "okno/core/Graphics.h"

namespace okno::gtk {

// A Windows bitmap held as its file's bytes, read when it is loaded; only
// the corner that shows is decoded, each time it is drawn. Copies share the
// bytes, which never change once loaded.
class TGtkBitmap : public TGraphic {
 public:
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file that cannot be opened and EInvalidGraphic
  // for one that is not a whole Windows bitmap. The file is looked for as
  // FindPictureFile finds it.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Pixel(int x, int y, TColor& color) const override;

  // Draws the top-left width x height corner at 0, 0; keyed: the pixels of
  // the transparent colour (TransparentColor) are left unpainted.
  void Draw(cairo_t* cr, int width, int height, bool keyed) const;

 private:
  std::shared_ptr<const std::vector<unsigned char>> bytes_;
  int width_ = 0, height_ = 0;
};

}  // namespace okno::gtk
