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
  bool Stretch() const { return false; }
  bool Center() const { return false; }

  bool SetProperty(const std::string& name, const TPropValue& value,
                   TReadContext& context) override;

 private:
  TPicture picture_;
  bool transparent_ = false;
};
