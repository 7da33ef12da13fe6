#pragma once

// What every realisation's picture loading must do with the shared layouts.
#include <gtest/gtest.h>

#include "shared/PictureCases.h"
#include "window/FeedbackPictures.h"

namespace picturecases {

// lay puts a layout's files into Obrazki/ of the current directory.
template <class Lay>
void ExpectEachPictureAbsentWhenItsFileIsMissingOrBroken(const Bytes& ok, const Bytes& blad,
                                                         Lay lay) {
  for (const Layout& layout : Layouts(ok, blad)) {
    SCOPED_TRACE(layout.name);
    lay(layout);
    LoadFeedbackPictures();
    EXPECT_EQ(OkPicture != nullptr, layout.okLoads);
    EXPECT_EQ(ErrorPicture != nullptr, layout.bladLoads);
    if (OkPicture) {
      EXPECT_EQ(OkPicture->Width(), 24);
      EXPECT_EQ(OkPicture->Height(), 24);
    }
    delete OkPicture;
    delete ErrorPicture;
    OkPicture = ErrorPicture = nullptr;
  }
}

}  // namespace picturecases
