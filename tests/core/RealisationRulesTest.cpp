// What every realisation takes from the library rather than working out
// itself: where a control sits in its form, who hears that a container
// moved, the font's size and faces, the palette, the picture's transparent
// colour, the resources carried as data and the program's own name.
#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "okno/core/Controls.h"
#include "okno/core/DataResources.h"
#include "okno/core/Exceptions.h"
#include "okno/core/ExtCtrls.h"
#include "okno/core/FontFaces.h"
#include "okno/core/Forms.h"
#include "okno/core/Graphics.h"
#include "okno/core/Platform.h"
#include "okno/core/StdCtrls.h"

namespace {

// Adds nothing to TWinControl but its constructors, so the tests see the plain container
// behaviour.
class TBox : public TWinControl {
 public:
  using TWinControl::TWinControl;
};

// Counts bounds notices and drops every other change, so a test can tell exactly who was told of a
// move.
class TBoundsPeer : public TControlPeer {
 public:
  void Changed(TChange what) override { bounds += what == TChange::Bounds ? 1 : 0; }
  std::string Text() const override { return ""; }
  void SetFocus() override {}
  int bounds = 0;
};

// The control takes ownership of the peer, so the returned pointer is good only while the control
// keeps that peer.
TBoundsPeer* Attach(TControl& control) {
  auto peer = std::make_unique<TBoundsPeer>();
  TBoundsPeer* raw = peer.get();
  control.SetPeer(std::move(peer));
  return raw;
}

// A form at (300, 200) on the desktop; inside it a box at (10, 20), inside
// that one at (5, 7), inside that a label at (1, 2); beside them an edit.
class PlacementTest : public ::testing::Test {
 protected:
  // The offsets all differ, so a sum that skips or repeats a level gives a wrong number: the label
  // is at 10 + 5 + 1 = 16 across and 20 + 7 + 2 = 29 down.
  void SetUp() override {
    form.SetBounds(300, 200, 400, 300);
    outer->SetParent(&form);
    outer->SetBounds(10, 20, 200, 100);
    inner->SetParent(outer);
    inner->SetBounds(5, 7, 100, 50);
    label->SetParent(inner);
    label->SetBounds(1, 2, 30, 15);
    edit->SetParent(&form);
    edit->SetBounds(40, 50, 80, 20);
  }

  // Declared first because the initialisers below pass its address as they create the controls.
  // The fixture itself deletes none of them.
  TForm form{nullptr};
  TBox* outer = new TBox(&form);
  TBox* inner = new TBox(&form);
  TLabel* label = new TLabel(&form);
  TEdit* edit = new TEdit(&form);
};

TEST_F(PlacementTest, ANestedControlSitsInsideEveryContainerAroundItNotAtTheFormsPlace) {
  EXPECT_EQ(form.FormPosition(), (TPoint{0, 0})) << "the form's own place is the desktop's";
  EXPECT_EQ(edit->FormPosition(), (TPoint{40, 50}));
  EXPECT_EQ(outer->FormPosition(), (TPoint{10, 20}));
  EXPECT_EQ(inner->FormPosition(), (TPoint{15, 27}));
  EXPECT_EQ(label->FormPosition(), (TPoint{16, 29}));
  // Only the outermost box moves, yet the label's answer becomes 60 + 5 + 1 = 66 and 70 + 7 + 2 =
  // 79. The position therefore has to be worked out from the current containers, not kept from
  // before.
  outer->SetBounds(60, 70, 200, 100);
  EXPECT_EQ(label->FormPosition(), (TPoint{66, 79})) << "it moves with a container around it";
  form.SetBounds(0, 0, 400, 300);
  EXPECT_EQ(label->FormPosition(), (TPoint{66, 79})) << "but not with the form";
}

TEST_F(PlacementTest, AMovedContainerTellsTheControlsDirectlyInsideIt) {
  // Attached after SetUp has placed everything, so the counts start at 0 and hold only what
  // ChildrenMoved sends.
  TBoundsPeer* innerPeer = Attach(*inner);
  TBoundsPeer* labelPeer = Attach(*label);
  TBoundsPeer* editPeer = Attach(*edit);
  // Goes one level down and no further. The label sits two levels below, and a notice sent
  // straight to it here would reach it twice once inner's peer passes its own on.
  outer->ChildrenMoved();
  EXPECT_EQ(innerPeer->bounds, 1);
  EXPECT_EQ(labelPeer->bounds, 0) << "the box inside passes it on from its own peer";
  EXPECT_EQ(editPeer->bounds, 0) << "a control beside the container stays where it is";
  form.ChildrenMoved();  // the form's area scrolled
  EXPECT_EQ(editPeer->bounds, 1);
}

TEST(SpokenNameTest, ANewCaptionRenewsTheNameOnlyWhereTheCaptionIsTheName) {
  TButton button(nullptr);
  TEdit edit(nullptr);
  EXPECT_TRUE(button.SpokenNameChangedBy(TChange::Text));
  EXPECT_FALSE(edit.SpokenNameChangedBy(TChange::Text)) << "an edit's text is not its name";
  // Once the program has set a name, a new caption no longer alters what is spoken, so the same
  // question about the button turns from true to false.
  button.SetAccessibleName("Odpowiedz");
  EXPECT_FALSE(button.SpokenNameChangedBy(TChange::Text)) << "the program's name stands";
  // The button has a name set by now and the edit has none. A change of the accessible name counts
  // for both, a change of font for neither. The casts give the list one common element type.
  for (TControl* control : {static_cast<TControl*>(&button), static_cast<TControl*>(&edit)}) {
    EXPECT_TRUE(control->SpokenNameChangedBy(TChange::AccessibleName));
    EXPECT_FALSE(control->SpokenNameChangedBy(TChange::Font));
  }
}

// A negative height is the character height with its sign dropped. A positive one is a cell
// height, of which four fifths are taken and the fraction cut: 18 gives 14.4 and so 14. A result
// of 0 falls back to 13.
TEST(FontPixelSizeTest, CharacterHeightOrFourFifthsOfTheCellHeight) {
  struct Case {
    int32_t height;
    int pixels;
  } const cases[] = {
      {-13, 13},
      {-16, 16},
      {20, 16},
      {18, 14},
      {-1, 1},
      {0, 13},
      {1, 13},  // a cell too small for any character: the default
      {INT32_MIN, INT_MAX},
      {INT32_MAX, static_cast<int>(INT32_MAX * 4LL / 5)},
  };
  for (const Case& c : cases) {
    TFont font;
    font.Height = c.height;
    EXPECT_EQ(FontPixelSize(font), c.pixels) << "Height " << c.height;
  }
}

TEST(FontFacesTest, TheFaceThenTheStandInsTheProgramDeclared) {
  EXPECT_EQ(FontFaces("Rare Face"), std::vector<std::string>{"Rare Face"}) << "none by default";
  SetFontStandIns("Rare Face", {"Near Face", "Far Face"});
  EXPECT_EQ(FontFaces("Rare Face"),
            (std::vector<std::string>{"Rare Face", "Near Face", "Far Face"}));
  EXPECT_EQ(FontFaces("rare face"), std::vector<std::string>{"rare face"}) << "names as written";
  // An empty list takes the declaration back. The table is shared by the whole program, so this
  // also keeps it from reaching other tests.
  SetFontStandIns("Rare Face", {});
  EXPECT_EQ(FontFaces("Rare Face"), std::vector<std::string>{"Rare Face"});
}

// Only colours marked as system colours go through the palette. A marked one without an entry gets
// the button face's colour, and an unmarked value such as 0x123456 comes back as it is.
TEST(PaletteTest, SystemColoursThroughThePaletteOtherColoursAsTheyAre) {
  struct Case {
    TColor color, rgb;
  } const cases[] = {
      {clActiveBorder, 0xB4B4B4}, {clBtnFace, 0xF0F0F0},         {clWindow, 0xFFFFFF},
      {clWindowText, 0x000000},   {clSystemColor | 1, 0xF0F0F0},  // unlisted: the face's
      {0x123456, 0x123456},       {clBlack, 0x000000},
  };
  for (const Case& c : cases) EXPECT_EQ(ColorToRGB(c.color), c.rgb) << std::hex << c.color;

  SetSystemColor(clActiveBorder, 0x203040);
  EXPECT_EQ(ColorToRGB(clActiveBorder), 0x203040u)
      << "the desktop's own, once the realisation says";
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0u) << "the others stay";
  // Puts back the value the table above expects, since the palette is shared and would otherwise
  // stay changed for later tests.
  SetSystemColor(clActiveBorder, 0xB4B4B4);
}

TEST(KeyOutTest, PixelsOfTheKeyBecomeWhollySeeThroughTheOthersStay) {
  // red, green, blue, alpha: the key (0x00BBGGRR = 0x302010), another colour, the key at half alpha
  std::vector<uint8_t> rgba = {0x10, 0x20, 0x30, 0xFF, 0x10, 0x20,
                               0x31, 0xFF, 0x10, 0x20, 0x30, 0x80};
  // The count is in pixels, four bytes each. The colour must match exactly, and one step of blue
  // keeps the second pixel. Alpha plays no part in the match, so the half-transparent third pixel
  // is cleared too, its colour bytes along with its alpha.
  KeyOut(rgba.data(), 3, 0x302010);
  EXPECT_EQ(rgba, (std::vector<uint8_t>{0, 0, 0, 0, 0x10, 0x20, 0x31, 0xFF, 0, 0, 0, 0}));
}

// A picture whose lower-left pixel is its colour, counting the reads of it.
class TCountingGraphic : public TGraphic {
 public:
  std::unique_ptr<TGraphic> Clone() const override {
    return std::make_unique<TCountingGraphic>(*this);
  }
  // Opens no file: the name alone picks the colour. Blue is 0xFF0000 because a TColor holds blue
  // in its highest byte.
  void LoadFromFile(const std::string& fileName) override {
    color = fileName.find("blue") != std::string::npos ? 0xFF0000 : 0x00FF00;
  }
  int Width() const override { return 4; }
  int Height() const override { return 4; }
  // Gives the same colour at any position. The count is static, so this const method can raise it,
  // and reads of a clone or of another picture's graphic are counted as well.
  bool Pixel(int, int, TColor& c) const override {
    ++reads;
    c = color;
    return true;
  }
  TColor color = 0;
  static inline int reads = 0;
};

class TransparentColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGraphicClass(".count", [] { return std::make_unique<TCountingGraphic>(); });
  }
  void TearDown() override { UnregisterGraphicClass(".count"); }
  TImage image{nullptr};
};

TEST_F(TransparentColorTest, TakenWhenThePictureChangesNotAtEveryPaint) {
  TColor key = 0;
  image.Picture()->LoadFromFile("green.count");
  EXPECT_FALSE(image.TransparentColor(key)) << "not transparent";
  // Set after the picture was loaded, so the colour has to be available without another load.
  image.SetTransparent(true);
  ASSERT_TRUE(image.TransparentColor(key));
  EXPECT_EQ(key, 0x00FF00u);
  // The baseline is taken after the first answer, so reads made on loading, on switching
  // transparency on or on first asking are allowed. The three paints after it may add none.
  const int reads = TCountingGraphic::reads;
  for (int paint = 0; paint < 3; ++paint) image.TransparentColor(key);
  EXPECT_EQ(TCountingGraphic::reads, reads) << "paints read nothing of the picture";

  TImage other(nullptr);
  other.Picture()->LoadFromFile("blue.count");
  // Both images may now share one graphic, but the colour must be taken anew: the answer turns
  // from green to blue without SetTransparent being called again.
  image.Picture()->Assign(other.Picture());
  ASSERT_TRUE(image.TransparentColor(key));
  EXPECT_EQ(key, 0xFF0000u) << "another picture, its own colour";
  image.Picture()->Assign(nullptr);
  EXPECT_FALSE(image.TransparentColor(key)) << "no picture";
  image.Picture()->LoadFromFile("green.count");
  image.SetTransparent(false);
  EXPECT_FALSE(image.TransparentColor(key));
}

// A platform with nothing but the library's own resource table.
class TDataOnlyPlatform : public TDataResourcePlatform {
 public:
  void Run() override {}
  void Quit() override {}
  // Calls closed at once, as if the user had dismissed the box, so whatever waits for that carries
  // on without a window.
  void ShowErrorBox(const std::string&, const std::string&, std::function<void()> closed) override {
    closed();
  }
  // A Windows path whatever the system the test runs on. The default title needs the folders,
  // split at backslashes, and the extension taken off it.
  std::string ExeName() override { return "C:\\Programy\\Liczydlo.exe"; }
  uint32_t TickCount() override { return 0; }
  std::time_t Time() override { return 0; }
  std::unique_ptr<TGraphic> NewBitmap() override { return nullptr; }
};

TEST(PlatformDefaultsTest, FormResourcesHandedInAsDataAreFoundByName) {
  TDataOnlyPlatform platform;
  platform.AddFormResource("TFORM1", "TForm1 Form1 {}");
  EXPECT_EQ(platform.FindFormResource("TFORM1"), "TForm1 Form1 {}");
  // Caught by hand so that the text can be compared: it has to name the missing resource. FAIL
  // leaves the test at once if nothing is thrown.
  try {
    platform.FindFormResource("TFORM2");
    FAIL() << "a missing resource was found";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(), "Nie znaleziono zasobu TFORM2");
  }
}

TEST(PlatformDefaultsTest, TitleIsTheProgramsOwnNameElseTheExecutablesFileName) {
  TDataOnlyPlatform platform;
  EXPECT_EQ(platform.DefaultTitle(), "Liczydlo");
  // The name is set for the whole program, not on this platform object, yet it takes precedence in
  // the object's title. The byte must come back unconverted. The escape ends after b3 because the
  // o that follows is no hex digit.
  SetProgramName("Liczyd\xb3o");  // code page 1250
  EXPECT_EQ(platform.DefaultTitle(), "Liczyd\xb3o");
  SetProgramName("");
  EXPECT_EQ(platform.DefaultTitle(), "Liczydlo");
}

}  // namespace
