#include "window/FeedbackPictures.h"

#include <memory>

TPicture* OkPicture = nullptr;
TPicture* ErrorPicture = nullptr;

namespace {
// Any failure at all leaves the picture absent, silently: the drill works without it.
TPicture* LoadPicture(const char* fileName) {
  try {
    auto picture = std::make_unique<TPicture>();
    picture->LoadFromFile(fileName);
    return picture.release();
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

void LoadFeedbackPictures() {
  OkPicture = LoadPicture("Obrazki/OK.bmp");
  ErrorPicture = LoadPicture("Obrazki/Blad.bmp");
}
