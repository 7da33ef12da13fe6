// Pictures (okno/core/Graphics): the graphic class chosen by extension, shared
// graphics that act as copies, and the image told of changes.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/Text.h"
#include "tests/core/ComponentHelpers.h"

namespace {

using namespace componenttest;

// ---------------------------------------------------------------------------
// Pictures

int gLoads = 0;

// Width is the length of the file name it was loaded from; "broken" in the
// name makes loading fail as a damaged file would.
class TFakeGraphic : public TGraphic {
 public:
  // The copy carries the file name along, so a clone still tells which file its content came from.
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TFakeGraphic>(*this); }
  // Counts the attempt before it can fail, and throws before the name is stored, so a failed load
  // leaves this graphic's earlier content alone.
  void LoadFromFile(const std::string& fileName) override {
    ++gLoads;
    if (fileName.find("broken") != std::string::npos)
      throw EFOpenError(PL("Nie można otworzyć pliku ") + fileName);
    fileName_ = fileName;
  }
  int Width() const override { return static_cast<int>(fileName_.size()); }
  int Height() const override { return 7; }
  const std::string& FileName() const { return fileName_; }

 private:
  std::string fileName_;
};

// The picture must hold a graphic, since the pointer is dereferenced unchecked. Tests where it
// might be empty assert that first. A graphic of another class makes the cast throw std::bad_cast.
const std::string& LoadedFrom(const TPicture& picture) {
  return dynamic_cast<const TFakeGraphic&>(*picture.Graphic()).FileName();
}

class PictureTest : public ::testing::Test {
 protected:
  // The class registry and gLoads outlive a single test, so the one is undone in TearDown and the
  // other starts again from 0. The handler counts notifications of the fixture's own picture only.
  void SetUp() override {
    // Registered in upper case on purpose: extensions compare without regard to case.
    RegisterGraphicClass(".BMP", [] { return std::make_unique<TFakeGraphic>(); });
    gLoads = 0;
    picture.OnChange = [this] { ++changes; };
  }
  void TearDown() override { UnregisterGraphicClass(".bmp"); }

  TPicture picture;
  int changes = 0;
};

TEST_F(PictureTest, ChoosesTheGraphicClassByExtension) {
  struct Case {
    const char* fileName;
    bool loads;
  };
  const Case cases[] = {
      {"OK.bmp", true},
      {"OK.BMP", true},
      {"Obrazki/Blad.Bmp", true},
      {"C:\\Rachulec\\Obrazki\\OK.bMp", true},
      {"OK.png", false},
      {"OK", false},
      {"OK.", false},
      {"OK.bmp.txt", false},
      {"OK.bmpx", false},
      {"Obrazki.bmp/OK", false},
      {"Obrazki.bmp\\OK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    // A new picture for each row, so that Empty and the change count speak of this load alone.
    TPicture fresh;
    int freshChanges = 0;
    fresh.OnChange = [&] { ++freshChanges; };
    if (c.loads) {
      fresh.LoadFromFile(c.fileName);
      ASSERT_FALSE(fresh.Empty());
      EXPECT_EQ(LoadedFrom(fresh), c.fileName);
      EXPECT_EQ(fresh.Width(), static_cast<int>(std::string(c.fileName).size()));
      EXPECT_EQ(freshChanges, 1);
    } else {
      EXPECT_THROW(fresh.LoadFromFile(c.fileName), EInvalidGraphic);
      EXPECT_TRUE(fresh.Empty());
      EXPECT_EQ(freshChanges, 0);
    }
  }
  EXPECT_EQ(gLoads, 4);  // no graphic was even made for the others
}

// Three ways to fail: no class for the extension, a class whose load throws, and a class no longer
// registered. In each case the old graphic, the very same object, must stay and no change may be
// announced.
TEST_F(PictureTest, FailedLoadLeavesThePictureAsItWas) {
  picture.LoadFromFile("OK.bmp");
  const TGraphic* const before = picture.Graphic();
  changes = 0;

  EXPECT_THROW(picture.LoadFromFile("OK.gif"), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile("broken.bmp"), EFOpenError);
  // Removal ignores case too. TearDown asks for the same removal again later, so removing an
  // absent class has to be harmless.
  UnregisterGraphicClass(".Bmp");
  EXPECT_THROW(picture.LoadFromFile("Blad.bmp"), EInvalidGraphic);

  EXPECT_EQ(picture.Graphic(), before);
  EXPECT_EQ(LoadedFrom(picture), "OK.bmp");
  EXPECT_EQ(changes, 0);
}

TEST_F(PictureTest, AssignSharesTheGraphicYetActsAsACopy) {
  // Held by pointer so that the source can be freed halfway through the test.
  auto source = std::make_unique<TPicture>();
  source->LoadFromFile("Obrazki/OK.bmp");

  picture.Assign(source.get());

  ASSERT_FALSE(picture.Empty());
  EXPECT_EQ(picture.Graphic(), source->Graphic()) << "no copy made by assigning";
  EXPECT_EQ(picture.Width(), source->Width());
  EXPECT_EQ(picture.Height(), source->Height());
  EXPECT_EQ(changes, 1);

  // A reload must give the source a new graphic. Loading into the shared one would change picture
  // as well.
  source->LoadFromFile("Blad.bmp");
  EXPECT_EQ(LoadedFrom(picture), "Obrazki/OK.bmp") << "reloading the source";
  picture.Assign(source.get());
  source.reset();
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp") << "freeing the source";

  // Assigning a picture to itself must not let go of the graphic before taking it again.
  picture.Assign(&picture);
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
}

TEST_F(PictureTest, ChangingASharedGraphicCopiesItFirst) {
  TPicture source;
  source.LoadFromFile("OK.bmp");
  const TGraphic* const loaded = source.Graphic();
  EXPECT_EQ(source.EditGraphic(), loaded) << "held once: changed in place";

  picture.Assign(&source);
  // Two pictures hold the graphic now, so asking to edit gives picture a clone of its own and
  // leaves the source with the original object. The load that follows goes straight into that
  // clone, and the source must not notice.
  TGraphic* const own = picture.EditGraphic();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, loaded);
  EXPECT_EQ(source.Graphic(), loaded);
  own->LoadFromFile("Blad.bmp");
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
  EXPECT_EQ(LoadedFrom(source), "OK.bmp");

  TPicture empty;
  EXPECT_EQ(empty.EditGraphic(), nullptr);
}

TEST_F(PictureTest, AssignOfNothingEmptiesThePicture) {
  const TPicture empty;
  struct Case {
    const char* what;
    const TPicture* source;
  };
  for (const Case& c : {Case{"null", nullptr}, Case{"empty picture", &empty}}) {
    SCOPED_TRACE(c.what);
    // Filled anew for each source, so there is something to empty. The load announces a change
    // itself, hence the reset of the count after it.
    picture.LoadFromFile("OK.bmp");
    changes = 0;
    picture.Assign(c.source);
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(changes, 1);
  }
}

TEST_F(PictureTest, FailingChangeNotificationStaysInsideThePicture) {
  TPicture source;
  source.LoadFromFile("OK.bmp");
  // Replaces the fixture's counting handler. The exception must not reach the caller, and the new
  // graphic must be in place all the same, for Assign and for LoadFromFile alike.
  picture.OnChange = [] { throw std::bad_alloc(); };
  EXPECT_NO_THROW(picture.Assign(&source));
  EXPECT_EQ(picture.Graphic(), source.Graphic());
  EXPECT_NO_THROW(picture.LoadFromFile("Blad.bmp"));
  EXPECT_EQ(LoadedFrom(picture), "Blad.bmp");
}

TEST_F(PictureTest, ImageTellsItsWindowWhenThePictureChanges) {
  TForm form(nullptr);
  auto* image = Make<TImage>(&form, &form, "Image1");
  FakePeer* peer = AttachPeer(*image);

  // Of the three calls only the first and the last change the picture. The failed load between
  // them sends the window nothing, which leaves exactly two notices.
  image->Picture()->LoadFromFile("OK.bmp");
  EXPECT_THROW(image->Picture()->LoadFromFile("broken.bmp"), EFOpenError);
  image->Picture()->Assign(nullptr);

  EXPECT_EQ(peer->changes, (std::vector<TChange>{TChange::Picture, TChange::Picture}));
}

}  // namespace
