#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/Graphics.h"

namespace okno::web {

// A Windows bitmap as the browser decoded it: the page fetches the files
// the program reads before it starts, and the browser decodes only those
// that the portable half's header bounds let through. Copies share the
// decoded pixels, which never change once loaded.
class TWebBitmap : public TGraphic {
 public:
  std::unique_ptr<TGraphic> Clone() const override;
  // Raises EFOpenError for a file the page could not fetch and
  // EInvalidGraphic for one that is out of bounds or that the browser could
  // not decode.
  void LoadFromFile(const std::string& fileName) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Pixel(int x, int y, TColor& color) const override;

  // The top-left width x height corner as RGBA; with a key, the pixels of
  // that colour left see-through.
  std::vector<uint8_t> Corner(int width, int height, const TColor* key) const;

 private:
  std::shared_ptr<const std::vector<uint8_t>> rgba_;
  int width_ = 0, height_ = 0;
};

// Whether the browser may decode a file of these bytes: the header bounds
// every realisation keeps, at the 32 bits a pixel the browser decodes to.
bool DecodableBitmap(const uint8_t* bytes, size_t length);

}  // namespace okno::web
