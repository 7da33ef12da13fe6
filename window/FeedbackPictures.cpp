#include "window/FeedbackPictures.h"

TPicture* OkPicture = nullptr;
TPicture* ErrorPicture = nullptr;

namespace {
// Any failure at all leaves the picture absent, silently: the drill works without it.
TPicture* LoadPicture(const char* fileName) {
  auto* picture = new TPicture;
  try {
    picture->LoadFromFile(fileName);
  } catch (...) {
    delete picture;
    return nullptr;
  }
  return picture;
}
}  // namespace

void LoadFeedbackPictures() {
  OkPicture = LoadPicture("Obrazki/OK.bmp");
  ErrorPicture = LoadPicture("Obrazki/Blad.bmp");
}
