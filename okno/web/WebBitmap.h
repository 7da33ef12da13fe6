#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/Graphics.h"

namespace okno::web {

// A Windows bitmap held as its file's bytes, which the page fetched before
// the program started; only the part a picture shows is decoded, when it is
// drawn, so a picture far larger than its control costs little more than
// its file. Copies share the bytes, which never change once loaded.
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

  // The top-left width x height corner as RGBA; keyed: the pixels of the
  // transparent colour left see-through.
  std::vector<uint8_t> Corner(int width, int height, bool keyed) const;

 private:
  std::shared_ptr<const uint8_t[]> bytes_;
  size_t length_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace okno::web
