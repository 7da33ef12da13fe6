#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/Graphics.h"

namespace okno::web {

class TPictureFile;

// A Windows bitmap in a file the page fetched. The file stays open and
// where the page put it: only the headers are read when it is loaded, and
// only the part a picture shows when it is drawn, so a picture far larger
// than its control costs next to nothing. The program may start while a
// large file's rows are still arriving; the page only adds to it, once, in
// order. Copies share the file.
class TWebBitmap : public TGraphic {
 public:
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file the page could not fetch and
  // EInvalidGraphic for one that is out of bounds or not a bitmap the
  // decoder shows.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Pixel(int x, int y, TColor& color) const override;

  // Whether the picture shows: its file has come whole and is still a
  // bitmap within the bounds. One still arriving shows nothing yet; one cut
  // off, or come shorter than its header said and so without its rows,
  // never shows. Pixel and Corner give nothing while it does not.
  bool Shown() const;
  // The file is still arriving; TellWhenSettled(peer) has the page report
  // to that peer, once, when it has come whole or broken off.
  bool Arriving() const;
  void TellWhenSettled(int peer) const;

  // The top-left width x height corner as RGBA; with a key, the pixels of
  // that colour left see-through.
  std::vector<uint8_t> Corner(int width, int height, const TColor* key) const;

 private:
  std::shared_ptr<const TPictureFile> file_;
  int width_ = 0, height_ = 0;
};

}  // namespace okno::web
