/*
 * Connects the program's controls and platform services to a web page. The constructor registers a
 * factory for each supported control class, and the other platform methods turn requests into page
 * calls, converting text between the program's Cp1250 and the page's UTF-8. Events travel the
 * other way: the page calls the exported C functions with a number, which is looked up again on
 * every call to find the peer or the waiting dialog callback. Numbers that lead to nothing
 * suitable are ignored.
 */
#include "okno/web/WebPlatform.h"

#include <emscripten.h>

#include <cmath>

#include "okno/core/Application.h"
#include "okno/core/Cp1250.h"
#include "okno/core/Exceptions.h"
#include "okno/core/Messages.h"
#include "okno/core/Text.h"
#include "okno/web/Dom.h"
#include "okno/web/KeyTable.h"
#include "okno/web/Peers.h"
#include "okno/web/WebBitmap.h"

namespace okno::web {

namespace {
// A control's element goes into its form's element, whatever lies between.
template <class Peer, class Control>
TPlatform::TPeerFactory ChildFactory() {
  return [](TControl& control, TControlPeer* parent) -> std::unique_ptr<TControlPeer> {
    // Unchecked cast: a parent passed in here must be a peer of this platform.
    auto* container = static_cast<TWebPeer*>(parent);
    TFormPeer* form = nullptr;
    if (container) {
      // A container without a form peer is accepted only if it is a form peer itself, so a control
      // placed directly on a form and one nested deeper both end up with that form.
      form = container->FormPeer() ? container->FormPeer() : dynamic_cast<TFormPeer*>(container);
    }
    if (!form) return nullptr;
    return std::make_unique<Peer>(static_cast<Control&>(control), form);
  };
}

TWebPlatform* CurrentWebPlatform() {
  return Application->HasPlatform() ? dynamic_cast<TWebPlatform*>(&Application->Platform())
                                    : nullptr;
}

TFormPeer* FormPeerOf(int id) {
  // A number that belongs to another kind of peer gives null, so callers must test the result.
  return dynamic_cast<TFormPeer*>(TWebPeer::Find(id));
}
}  // namespace

TWebPlatform::TWebPlatform() {
  RegisterPeer<TForm>([](TControl& control, TControlPeer*) -> std::unique_ptr<TControlPeer> {
    return std::make_unique<TFormPeer>(static_cast<TForm&>(control));
  });
  RegisterPeer<TLabel>(ChildFactory<TLabelPeer, TLabel>());
  RegisterPeer<TEdit>(ChildFactory<TEditPeer, TEdit>());
  RegisterPeer<TButton>(ChildFactory<TButtonPeer, TButton>());
  RegisterPeer<TImage>(ChildFactory<TImagePeer, TImage>());
}

void TWebPlatform::Quit() {
  if (terminated_) return;
  terminated_ = true;
  dom::ShowEnded(Cp1250ToUtf8(PL(msg::kProgramEnded)), Cp1250ToUtf8(PL(msg::kStartAgain)));
}

void TWebPlatform::ShowErrorBox(const std::string& title, const std::string& text,
                                std::function<void()> closed) {
  // Tokens count up from 1 and are not reused, so several boxes can wait at once, each with its
  // own callback.
  const int token = nextBox_++;
  boxes_[token] = std::move(closed);
  dom::ShowDialog(Cp1250ToUtf8(title), Cp1250ToUtf8(text), "OK", token);
}

void TWebPlatform::DialogClosed(int token) {
  const auto found = boxes_.find(token);
  if (found == boxes_.end()) return;
  // Taken out of the map before it runs: the callback may open another box and change the map, and
  // a second report for the same token then finds nothing.
  std::function<void()> closed = std::move(found->second);
  boxes_.erase(found);
  ReportDialogClosed(closed);
}

std::string TWebPlatform::ExeName() {
  const std::string url = dom::PageUrl();
  // With neither mark present the search gives npos and substr keeps the whole address;
  // "page.html?x=1#top" becomes "page.html".
  return Utf8ToCp1250(url.substr(0, url.find_first_of("?#")));
}

uint32_t TWebPlatform::TickCount() {
  return dom::Milliseconds();
}

std::time_t TWebPlatform::Time() {
  return static_cast<std::time_t>(std::floor(dom::SecondsSinceEpoch()));
}

char TWebPlatform::DecimalSeparator() {
  const std::string separator = Utf8ToCp1250(dom::DecimalSeparator());
  // Only a single byte other than '?' is accepted: "," is returned as it is, while an empty or
  // longer result falls back to '.'.
  return separator.size() == 1 && separator[0] != '?' ? separator[0] : '.';
}

bool TWebPlatform::MeasureText(const TFont& font, const std::string& text, int& width,
                               int& height) {
  return dom::MeasureText(CssFont(font), Cp1250ToUtf8(text), width, height);
}

std::unique_ptr<TGraphic> TWebPlatform::NewBitmap() {
  return std::make_unique<TWebBitmap>();
}

}  // namespace okno::web

// What the page reports, each passed on as a report of Peer.h, which runs it
// inside the application's catch boundary: nothing the program raises
// unwinds into the browser.
extern "C" {

EMSCRIPTEN_KEEPALIVE int okno_web_key(int form, int focused, const char* code, const char* name,
                                      int keyCode, int shift, int down) {
  const uint16_t key = okno::web::VirtualKey(code, name, keyCode);
  // keyCode tells the physical keys apart, for the repeats.
  const unsigned physical = keyCode != 0 ? static_cast<unsigned>(keyCode) : key;
  auto* peer = okno::web::FormPeerOf(form);
  // 1 only when the form's peer exists and its Key returns true.
  return peer && peer->Key(focused, key, physical, static_cast<TShiftState>(shift), down != 0) ? 1
                                                                                               : 0;
}

EMSCRIPTEN_KEEPALIVE void okno_web_focus(int form, int focused) {
  if (auto* peer = okno::web::FormPeerOf(form)) peer->Focused(focused);
}

EMSCRIPTEN_KEEPALIVE void okno_web_activated(int form) {
  if (auto* peer = okno::web::FormPeerOf(form)) peer->Activated();
}

EMSCRIPTEN_KEEPALIVE void okno_web_deactivated(int form) {
  if (auto* peer = okno::web::FormPeerOf(form)) peer->Deactivated();
}

EMSCRIPTEN_KEEPALIVE void okno_web_click(int id) {
  if (auto* peer = dynamic_cast<okno::web::TButtonPeer*>(okno::web::TWebPeer::Find(id))) {
    peer->Clicked();
  }
}

EMSCRIPTEN_KEEPALIVE void okno_web_picture_arrived(int id) {
  // The report comes whenever the file settles, so the number is checked afresh instead of relying
  // on the image's peer still being there.
  if (auto* peer = dynamic_cast<okno::web::TImagePeer*>(okno::web::TWebPeer::Find(id))) {
    peer->PictureArrived();
  }
}

EMSCRIPTEN_KEEPALIVE void okno_web_dialog_closed(int token) {
  if (auto* platform = okno::web::CurrentWebPlatform()) platform->DialogClosed(token);
}
}
