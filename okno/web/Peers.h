#pragma once

#include <string>

#include "okno/core/ExtCtrls.h"
#include "okno/core/Forms.h"
#include "okno/core/StdCtrls.h"

namespace okno::web {

class TFormPeer;

// The element of one control: it follows the control's changes. The page
// knows the element by the peer's number, and reports its events by it.
class TWebPeer : public TPeerOf<TFormPeer> {
 public:
  ~TWebPeer() override;
  TWebPeer(const TWebPeer&) = delete;
  TWebPeer& operator=(const TWebPeer&) = delete;

  int Id() const { return id_; }

  void Changed(TChange what) override;
  std::string Text() const override { return Control().StoredText(); }
  void SetFocus() override;

  // The peer numbered id; null when there is none (any more).
  static TWebPeer* Find(int id);

 protected:
  TWebPeer(TControl& control, const char* tag, TFormPeer* form);
  // Gives the element the control's whole state; the derived constructor
  // calls it once its own part is ready.
  void Attach();
  virtual void ShowText();
  virtual void Place();
  virtual void ApplyAccessibleTexts();
  void ApplyFont();

 private:
  int id_;
};

// A form: a positioned element the size of the design's client area, in CSS
// pixels, scaled as a whole to fill the viewport. Every key goes to the
// form's key policy before the element under the focus sees it.
class TFormPeer : public TWebPeer {
 public:
  explicit TFormPeer(TForm& form);
  ~TFormPeer() override;

  TForm& Form() const { return form_; }
  void Changed(TChange what) override;
  void Realised() override;

  // What the page reports, passed on as the reports of Peer.h.
  bool Key(int focusedPeer, uint16_t key, unsigned physical, TShiftState shift, bool down);
  void Focused(int focusedPeer);
  void Activated();
  void Deactivated();

 protected:
  void ShowText() override;
  void Place() override;

 private:
  TWinControl* ControlOf(int peer) const;
  TForm& form_;
};

class TLabelPeer : public TWebPeer {
 public:
  TLabelPeer(TLabel& label, TFormPeer* form);
};

// An <input> that asks phones for a digit keypad; it still takes any text.
class TEditPeer : public TWebPeer {
 public:
  TEditPeer(TEdit& edit, TFormPeer* form);
  std::string Text() const override;

 protected:
  void ShowText() override;
};

class TButtonPeer : public TWebPeer {
 public:
  TButtonPeer(TButton& button, TFormPeer* form);
  void Changed(TChange what) override;
  void Clicked();

 private:
  TButton& button_;
};

// A <canvas> the size of the control, with the picture's visible corner
// drawn into it and its transparent colour left see-through.
class TImagePeer : public TWebPeer {
 public:
  TImagePeer(TImage& image, TFormPeer* form);
  void Changed(TChange what) override;
  // The file of a picture it drew while the file was still arriving has
  // come whole, or broken off.
  void PictureArrived();

 private:
  void Draw();
  TImage& image_;
};

// The CSS font of a component's font.
std::string CssFont(const TFont& font);
// A CSS colour for a component's colour, system colours through the palette (ColorToRGB).
std::string CssColor(TColor color);

}  // namespace okno::web
