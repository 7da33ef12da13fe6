#pragma once

#include "okno/core/Controls.h"
#include "okno/core/Graphics.h"

// Shows a picture at its own size from the top-left corner, cut off at the
// control's edges. Transparent: the colour of the picture's lower-left pixel
// is left unpainted.
class TImage : public TControl {
 public:
  explicit TImage(TComponent* owner);

  TPicture* Picture() { return &picture_; }
  const TPicture* Picture() const { return &picture_; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // The part of the picture that shows: its top-left corner, no larger than
  // the control; 0 x 0 without a picture.
  int VisibleWidth() const;
  int VisibleHeight() const;
  // The colour left unpainted; false when every pixel is painted (not
  // transparent, no picture, or one whose pixels cannot be read). Taken
  // from the picture when it or Transparent changes, not at every paint.
  bool TransparentColor(TColor& color) const;

  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Graphic; }
  std::type_index PeerClass() const override { return typeid(TImage); }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 private:
  void PictureChanged();
  TPicture picture_;
  bool transparent_ = false;
  bool keyed_ = false;
  TColor key_ = 0;
};
