#include "okno/web/Peers.h"

#include <map>

#include "okno/core/Cp1250.h"
#include "okno/core/FontFaces.h"
#include "okno/web/Dom.h"
#include "okno/web/WebBitmap.h"

namespace okno::web {

namespace {
std::map<int, TWebPeer*>& Registry() {
  static std::map<int, TWebPeer*> peers;
  return peers;
}
int nextId = 1;

bool GenericFamily(const std::string& name) {
  for (const char* generic : {"serif", "sans-serif", "monospace", "cursive", "fantasy"}) {
    if (name == generic) return true;
  }
  return false;
}

// The face asked for, then its stand-ins (CSS's generic families among them
// as keywords), then the browser's sans face.
std::string Families(const std::string& name) {
  std::string families;
  for (const std::string& face : FontFaces(name)) {
    const std::string utf8 = Cp1250ToUtf8(face);
    families += (GenericFamily(utf8) ? utf8 : "\"" + utf8 + "\"") + ", ";
  }
  return families + "sans-serif";
}
std::string Utf8Name(const std::string& name) {
  return Cp1250ToUtf8(name);
}
}  // namespace

std::string CssFont(const TFont& font) {
  std::string css;
  if (font.Style & fsItalic) css += "italic ";
  if (font.Style & fsBold) css += "bold ";
  return css + std::to_string(FontPixelSize(font)) + "px " + Families(font.Name);
}

std::string CssColor(TColor color) {
  color = ColorToRGB(color);
  // By hand: the only formatted print in the page, and printf would bring
  // its floating-point formatting with it.
  constexpr char kHex[] = "0123456789abcdef";
  std::string css = "#";
  for (const int shift : {0, 8, 16}) {
    const unsigned byte = (color >> shift) & 0xFF;
    css += kHex[byte >> 4];
    css += kHex[byte & 0xF];
  }
  return css;
}

TWebPeer::TWebPeer(TControl& control, const char* tag, TFormPeer* form)
    : TPeerOf(control, form), id_(nextId++) {
  Registry()[id_] = this;
  dom::Create(id_, tag, form ? form->Id() : 0);
}

TWebPeer::~TWebPeer() {
  Registry().erase(id_);
  dom::Remove(id_);
}

TWebPeer* TWebPeer::Find(int id) {
  const auto found = Registry().find(id);
  return found == Registry().end() ? nullptr : found->second;
}

void TWebPeer::Attach() {
  // The component's name, for the page's own tests and for reading it.
  dom::SetAttribute(id_, "data-name", Utf8Name(Control().Name()));
  Place();
  ShowText();
  ApplyFont();
  dom::SetDisabled(id_, !Control().Enabled());
  dom::SetHidden(id_, !Control().Visible());
  ApplyAccessibleTexts();
}

void TWebPeer::Place() {
  const TPoint position = Control().FormPosition();
  dom::SetBounds(id_, position.X, position.Y, Control().Width(), Control().Height());
}

void TWebPeer::ShowText() {
  dom::SetText(id_, Cp1250ToUtf8(Control().StoredText()));
}

void TWebPeer::ApplyFont() {
  const TFont& font = Control().Font();
  dom::SetStyle(id_, "font", CssFont(font));
  dom::SetStyle(id_, "color", CssColor(font.Color));
  std::string decoration;
  if (font.Style & fsUnderline) decoration += "underline ";
  if (font.Style & fsStrikeOut) decoration += "line-through";
  dom::SetStyle(id_, "text-decoration", decoration.empty() ? "none" : decoration);
}

void TWebPeer::ApplyAccessibleTexts() {
  // A label's text is read as it is; the others carry the name the program
  // gives them, or their caption where it names them.
  if (Control().AccessibleRole() != TAccessibleRole::Label) {
    dom::SetAttribute(id_, "aria-label", Cp1250ToUtf8(Control().SpokenName()));
  }
  dom::SetAttribute(id_, "aria-description", Cp1250ToUtf8(Control().AccessibleDescription()));
}

void TWebPeer::SetFocus() {
  dom::Focus(id_);
}

void TWebPeer::Changed(TChange what) {
  switch (what) {
    case TChange::Bounds:
      Place();
      if (auto* container = dynamic_cast<TWinControl*>(&Control())) container->ChildrenMoved();
      break;
    case TChange::Text:
      ShowText();
      if (Control().SpokenNameChangedBy(what)) ApplyAccessibleTexts();
      break;
    case TChange::Visible:
      dom::SetHidden(id_, !Control().Visible());
      break;
    case TChange::Enabled:
      dom::SetDisabled(id_, !Control().Enabled());
      break;
    case TChange::Font:
      ApplyFont();
      break;
    case TChange::Color:
    case TChange::Picture:
    case TChange::TabOrder:  // Tab is the form's business
      break;
    case TChange::AccessibleName:
    case TChange::AccessibleDescription:
      ApplyAccessibleTexts();
      break;
    case TChange::Pressed:
      break;  // a button's own (TButtonPeer)
  }
}

TFormPeer::TFormPeer(TForm& form) : TWebPeer(form, "div", nullptr), form_(form) {
  dom::SetAttribute(Id(), "class", "okno-form");
  dom::SetAttribute(Id(), "data-name", Utf8Name(form.Name()));
  // The form's own element takes the focus when no control can.
  dom::SetAttribute(Id(), "tabindex", "-1");
  dom::SetStyle(Id(), "background-color", CssColor(form.Color()));
  dom::SetHidden(Id(), true);
  dom::ListenToForm(Id(), form.DesignClientWidth(), form.DesignClientHeight());
  ShowText();
  ApplyFont();
  Place();
}

TFormPeer::~TFormPeer() = default;

void TFormPeer::Place() {
  // The page places the form; its size is the design's client area.
  dom::SetBounds(Id(), 0, 0, form_.DesignClientWidth(), form_.DesignClientHeight());
}

void TFormPeer::ShowText() {
  dom::SetTitle(Cp1250ToUtf8(form_.StoredText()));
}

void TFormPeer::Realised() {
  if (form_.Visible()) Changed(TChange::Visible);
}

void TFormPeer::Changed(TChange what) {
  switch (what) {
    case TChange::Bounds:
      Place();
      break;
    case TChange::Text:
      ShowText();
      break;
    case TChange::Visible:
      dom::SetHidden(Id(), !form_.Visible());
      break;
    case TChange::Color:
      dom::SetStyle(Id(), "background-color", CssColor(form_.Color()));
      break;
    case TChange::Font:
      ApplyFont();
      break;
    default:
      break;
  }
}

TWinControl* TFormPeer::ControlOf(int peer) const {
  TWebPeer* found = Find(peer);
  if (!found || found == this || found->FormPeer() != this) return nullptr;
  return dynamic_cast<TWinControl*>(&found->Control());
}

bool TFormPeer::Key(int focusedPeer, uint16_t key, unsigned physical, TShiftState shift,
                    bool down) {
  TWinControl* focused = ControlOf(focusedPeer);
  return down ? ReportKeyDown(form_, focused, key, physical, shift)
              : ReportKeyUp(form_, focused, key, physical, shift);
}

void TFormPeer::Focused(int focusedPeer) {
  ReportFocus(form_, ControlOf(focusedPeer));
}

void TFormPeer::Activated() {
  ReportActivated(form_);
}

void TFormPeer::Deactivated() {
  ReportDeactivated(form_);
}

TLabelPeer::TLabelPeer(TLabel& label, TFormPeer* form) : TWebPeer(label, "div", form) {
  Attach();
  dom::SetAttribute(Id(), "class", "okno-control okno-label");
}

TEditPeer::TEditPeer(TEdit& edit, TFormPeer* form) : TWebPeer(edit, "input", form) {
  dom::SetAttribute(Id(), "type", "text");
  // A digit keypad on phones; a minus sign and the other forms the
  // conversion takes can still be typed where the keypad has them.
  dom::SetAttribute(Id(), "inputmode", "numeric");
  dom::SetAttribute(Id(), "autocomplete", "off");
  dom::SetAttribute(Id(), "autocapitalize", "off");
  dom::SetAttribute(Id(), "spellcheck", "false");
  Attach();
  dom::SetAttribute(Id(), "class", "okno-control okno-edit");
}

std::string TEditPeer::Text() const {
  return Utf8ToCp1250(dom::Value(Id()));
}

void TEditPeer::ShowText() {
  dom::SetValue(Id(), Cp1250ToUtf8(Control().StoredText()));
}

TButtonPeer::TButtonPeer(TButton& button, TFormPeer* form)
    : TWebPeer(button, "button", form), button_(button) {
  dom::SetAttribute(Id(), "type", "button");
  dom::ListenToClicks(Id());
  Attach();
  dom::SetAttribute(Id(), "class", "okno-control okno-button");
}

void TButtonPeer::Changed(TChange what) {
  // Space is the form's, never the element's: the page draws it pushed from this.
  if (what == TChange::Pressed) {
    dom::SetAttribute(Id(), "data-pressed", button_.Pressed() ? "true" : "");
  }
  TWebPeer::Changed(what);
}

void TButtonPeer::Clicked() {
  ReportClick(button_);
}

TImagePeer::TImagePeer(TImage& image, TFormPeer* form)
    : TWebPeer(image, "canvas", form), image_(image) {
  dom::SetAttribute(Id(), "role", "img");
  Attach();
  dom::SetAttribute(Id(), "class", "okno-control okno-image");
  Draw();
}

void TImagePeer::Changed(TChange what) {
  TWebPeer::Changed(what);
  if (what == TChange::Picture || what == TChange::Bounds) Draw();
}

void TImagePeer::Draw() {
  const auto* bitmap = dynamic_cast<const TWebBitmap*>(image_.Picture()->Graphic());
  // A file still arriving is drawn once it has come (PictureArrived).
  if (bitmap && bitmap->Arriving()) bitmap->TellWhenSettled(Id());
  const bool shown = bitmap && bitmap->Shown();
  const int width = shown ? image_.VisibleWidth() : 0;
  const int height = shown ? image_.VisibleHeight() : 0;
  TColor key = 0;
  const bool keyed = image_.TransparentColor(key);
  const std::vector<uint8_t> rgba =
      shown ? bitmap->Corner(width, height, keyed ? &key : nullptr) : std::vector<uint8_t>();
  dom::PutPixels(Id(), rgba.data(), rgba.empty() ? 0 : width, rgba.empty() ? 0 : height);
  // The picture's own size, for reading the page (a picture may be all see-through).
  dom::SetAttribute(Id(), "data-picture",
                    shown ? std::to_string(bitmap->Width()) + "x" + std::to_string(bitmap->Height())
                          : std::string());
}

void TImagePeer::PictureArrived() {
  // Through the picture, so that its transparent colour is taken again too.
  image_.Picture()->GraphicChanged();
}

}  // namespace okno::web
