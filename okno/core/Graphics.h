#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Colours: 0x00BBGGRR, or a system colour as 0x80000000 | the system's colour index.
using TColor = uint32_t;
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clActiveBorder = clSystemColor | 10;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// What a colour looks like on this desktop, as 0x00BBGGRR: a system colour
// through the palette, any other as it is. Until the realisation fills the
// palette from its desktop, Windows 10's default colours stand.
TColor ColorToRGB(TColor color);
// The realisation's own colour for the system colour systemColor
// (clActiveBorder, ...), from its desktop's settings or theme.
void SetSystemColor(TColor systemColor, TColor rgb);

// Leaves the pixels of rgba (four bytes each: red, green, blue, alpha) whose
// colour is key wholly see-through: all four bytes zero, so that a picture
// drawn larger blends nothing of the key into its edges.
void KeyOut(uint8_t* rgba, size_t pixels, TColor key);

constexpr uint8_t kDefaultCharset = 1;
constexpr uint8_t kEastEuropeCharset = 238;

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
  std::string Name = "MS Sans Serif";
  int32_t Height = -11;  // negative: character height in pixels at the design DPI
  uint8_t Charset = kDefaultCharset;
  TColor Color = clWindowText;
  uint8_t Style = 0;  // TFontStyle bits

  bool operator==(const TFont& o) const {
    return Name == o.Name && Height == o.Height && Charset == o.Charset && Color == o.Color &&
           Style == o.Style;
  }
};

// A drawable image of some file format. Windows bitmaps are the platform's
// (TPlatform::NewBitmap); other formats may be registered.
class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  virtual void LoadFromFile(const std::string& fileName) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // The colour of the pixel x, y (0, 0 is the top-left one); false where it
  // cannot be read.
  virtual bool Pixel(int x, int y, TColor& color) const {
    (void)x;
    (void)y;
    (void)color;
    return false;
  }
  // The colour a transparent picture leaves unpainted: its lower-left pixel's.
  bool TransparentColor(TColor& color) const;
};

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;
// extension with its dot, compared without regard to case: ".png". A class
// registered for ".bmp" stands in for the platform's.
void RegisterGraphicClass(const std::string& extension, TGraphicFactory factory);
void UnregisterGraphicClass(const std::string& extension);

// Pictures share their graphic: assigning one picture to another hands over
// the same read-only graphic, kept alive by a reference count for as long as
// any picture holds it. Each picture still behaves as if it had its own copy:
// loading into or freeing one leaves the others as they were, and a picture
// about to change its graphic copies it first if it is shared.
class TPicture {
 public:
  TPicture() = default;
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // The graphic class is chosen by the file's extension. Raises EInvalidGraphic
  // for an unknown extension, and whatever the graphic class raises for a file
  // it cannot read; the picture is then left as it was.
  void LoadFromFile(const std::string& fileName);
  // Shows source's graphic; a null source, or an empty one, empties this
  // picture. Never copies the graphic and never fails.
  void Assign(const TPicture* source) noexcept;

  const TGraphic* Graphic() const { return graphic_.get(); }
  // The graphic to change, this picture's own: copied first when shared. Null
  // when empty. A failed copy raises and leaves the picture as it was.
  TGraphic* EditGraphic();
  bool Empty() const { return !graphic_; }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  std::function<void()> OnChange;
  // The graphic's pixels changed where it keeps them (a realisation's file
  // that was still arriving when it was loaded): OnChange, as for a new one.
  void GraphicChanged() noexcept { Changed(); }

 private:
  void Changed() noexcept;
  // Changed only through EditGraphic, and only while no other picture holds it.
  std::shared_ptr<TGraphic> graphic_;
};
