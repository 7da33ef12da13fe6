/*
 * Joins the C++ peers to the browser page: the functions in okno::web::dom hand numbers and UTF-8
 * pointers to script functions, which look the element up in Module.okno.els and act on it. Create
 * has to come before the calls that change a peer's element. Events travel the other way, through
 * the Module._okno_web_ functions, with the peer's number or the dialog's token. Strings the
 * script returns are allocated there with _malloc and copied and freed by Take.
 */
#include "okno/web/Dom.h"

#include <emscripten.h>

#include <cstdlib>

// The page's side. Elements live in Module.oknoElements by peer number; the
// stage (number 0) is the page's element with id "okno-stage", made here
// when the page has none.

// clang-format off
EM_JS(void, okno_dom_create, (int id, const char* tag, int parent), {
  var o = Module.okno || (Module.okno = { els: {} });
  var stage = o.els[0];
  if (!stage) {
    // Measuring text can make the table before there is any element, so the stage is checked for
    // separately and then kept as entry 0.
    stage = document.getElementById("okno-stage");
    if (!stage) {
      stage = document.createElement("div");
      stage.id = "okno-stage";
      document.body.appendChild(stage);
    }
    o.els[0] = stage;
  }
  var el = document.createElement(UTF8ToString(tag));
  el.dataset.peer = id;
  o.els[id] = el;
  (o.els[parent] || stage).appendChild(el);
});

// A number that is unknown or already removed is ignored.
EM_JS(void, okno_dom_remove, (int id), {
  var o = Module.okno;
  var el = o && o.els[id];
  if (!el) return;
  if (el.parentNode) el.parentNode.removeChild(el);
  delete o.els[id];
});

// Setting a canvas's width or height clears it, so its pixels must be put again after this call.
// On a form, oknoFit runs last and replaces the left and top just set with the scaled position.
EM_JS(void, okno_dom_bounds, (int id, int left, int top, int width, int height), {
  var el = Module.okno.els[id];
  if (!el) return;
  el.style.left = left + "px";
  el.style.top = top + "px";
  el.style.width = width + "px";
  el.style.height = height + "px";
  if (el.tagName === "CANVAS") { el.width = width; el.height = height; }
  if (el.oknoFit) el.oknoFit(width, height);
});

EM_JS(void, okno_dom_text, (int id, const char* text), {
  var el = Module.okno.els[id];
  if (el) el.textContent = UTF8ToString(text);
});

EM_JS(void, okno_dom_value, (int id, const char* text), {
  var el = Module.okno.els[id];
  if (el) el.value = UTF8ToString(text);
});

// The buffer is sized in UTF-8 bytes, not characters, plus the terminator: "Kč" takes 3 + 1 = 4.
// The caller owns it.
EM_JS(char*, okno_dom_get_value, (int id), {
  var el = Module.okno.els[id];
  var s = el ? String(el.value) : "";
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(void, okno_dom_attribute, (int id, const char* name, const char* value), {
  var el = Module.okno.els[id];
  if (!el) return;
  var v = UTF8ToString(value);
  if (v === "") el.removeAttribute(UTF8ToString(name));
  else el.setAttribute(UTF8ToString(name), v);
});

EM_JS(void, okno_dom_style, (int id, const char* property, const char* value), {
  var el = Module.okno.els[id];
  if (el) el.style.setProperty(UTF8ToString(property), UTF8ToString(value));
});

EM_JS(void, okno_dom_hidden, (int id, int hidden), {
  var el = Module.okno.els[id];
  if (el) el.hidden = !!hidden;
});

EM_JS(void, okno_dom_disabled, (int id, int disabled), {
  var el = Module.okno.els[id];
  if (el) el.disabled = !!disabled;
});

// Moving the focus can set off the form's focusin listener, so the program may get the focus
// report before this call returns.
EM_JS(void, okno_dom_focus, (int id), {
  var el = Module.okno.els[id];
  if (el) el.focus({ preventScroll: true });
});

EM_JS(void, okno_dom_title, (const char* title), {
  document.title = UTF8ToString(title);
});

// One set of listeners on the form's element serves all controls inside it. Keys are taken in the
// capture phase, before the control's own listeners. Call it once per form, as each call adds
// another set.
EM_JS(void, okno_dom_listen_form, (int id, int width, int height), {
  var el = Module.okno.els[id];
  if (!el) return;
  // The keys the components know, by the Windows virtual-key numbering.
  var named = {
    Backspace: 8, Tab: 9, Enter: 13, Shift: 16, Control: 17, Alt: 18, Escape: 27, " ": 32,
    Spacebar: 32, End: 35, Home: 36, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40,
    Delete: 46, "+": 0xBB, "-": 0xBD, ",": 0xBC, ".": 0xBE
  };
  function virtualKey(e) {
    // The physical code goes first because a keypad digit has the same e.key as the main row:
    // keypad 5 must give 0x65, while the row's 5 gives 0x35.
    var code = e.code || "";
    if (code === "NumpadEnter") return 13;
    if (/^Numpad[0-9]$/.test(code)) return 0x60 + Number(code.charAt(6));
    if (code === "NumpadAdd") return 0x6B;
    if (code === "NumpadSubtract") return 0x6D;
    var k = e.key || "";
    if (named[k] !== undefined) return named[k];
    if (/^[0-9]$/.test(k)) return k.charCodeAt(0);
    // Upper case, so that "a" and "A" both give 0x41; Shift is reported separately.
    if (/^[a-zA-Z]$/.test(k)) return k.toUpperCase().charCodeAt(0);
    // F1 gives 0x70 and F12 gives 0x7B.
    if (/^F([1-9]|1[0-2])$/.test(k)) return 0x6F + Number(k.substring(1));
    // The on-screen keyboards of phones send Enter as keyCode 13 and little else.
    if (e.keyCode === 13) return 13;
    // key() drops a 0, which leaves the key to the browser.
    return 0;
  }
  function shiftState(e) {
    // One bit for each modifier: Shift with Ctrl gives 1 | 4 = 5.
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
  }
  function peerOf(node) {
    // Climbs to the nearest element with a peer number, but stops short of the form, so 0 means
    // that no control was hit.
    for (; node && node !== el; node = node.parentNode) {
      if (node.dataset && node.dataset.peer) return Number(node.dataset.peer);
    }
    return 0;
  }
  function key(e, down) {
    // Keys that build a character in an input method are the method's.
    if (e.isComposing || e.keyCode === 229) return;
    var vk = virtualKey(e);
    if (!vk) return;
    var handled = Module._okno_web_key(id, peerOf(e.target), vk, shiftState(e),
                                       down && e.repeat ? 1 : 0, down ? 1 : 0);
    // Stops the browser from acting on the key as well, such as Tab moving the focus a second
    // time. Unhandled keys keep their effect, such as typing into a field.
    if (handled) e.preventDefault();
  }
  el.addEventListener("keydown", function(e) { key(e, true); }, true);
  el.addEventListener("keyup", function(e) { key(e, false); }, true);
  el.addEventListener("focusin", function(e) { Module._okno_web_focus(id, peerOf(e.target)); });
  window.addEventListener("blur", function() { Module._okno_web_deactivated(id); });

  // The form fills the layout viewport, keeping its proportions: a phone
  // held upright shows it as wide as the screen. The layout viewport stays as
  // it is when an on-screen keyboard comes up, so the form does too.
  var size = { width: width, height: height };
  function fit() {
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    // The smaller ratio keeps the whole form in view: 400 x 300 in a viewport of 1000 x 600 gives
    // min(2.5, 2) = 2, and a left of (1000 - 800) / 2 = 100.
    var scale = Math.min(vw / size.width, vh / size.height);
    // Written as a negation so that NaN, from 0 / 0, is caught along with zero.
    if (!(scale > 0)) scale = 1;
    el.style.transform = "scale(" + scale + ")";
    el.style.left = Math.max(0, (vw - size.width * scale) / 2) + "px";
    el.style.top = "0px";
  }
  el.oknoFit = function(w, h) { size.width = w; size.height = h; fit(); };
  window.addEventListener("resize", fit);
  fit();
});

// The browser also sends a click when a focused button is pressed by keyboard.
EM_JS(void, okno_dom_listen_clicks, (int id), {
  var el = Module.okno.els[id];
  if (el) el.addEventListener("click", function() { Module._okno_web_click(id); });
});

// The pixels are copied, four bytes each, so the caller's buffer need not outlive the call. With a
// zero size the canvas is only cleared and rgba is not read.
EM_JS(void, okno_dom_pixels, (int id, const uint8_t* rgba, int width, int height), {
  var el = Module.okno.els[id];
  if (!el || !el.getContext) return;
  var cx = el.getContext("2d");
  cx.clearRect(0, 0, el.width, el.height);
  if (width <= 0 || height <= 0) return;
  var image = cx.createImageData(width, height);
  image.data.set(HEAPU8.subarray(rgba, rgba + width * height * 4));
  cx.putImageData(image, 0, 0);
});

EM_JS(int, okno_dom_measure, (const char* font, const char* text, int* width, int* height), {
  var o = Module.okno || (Module.okno = { els: {} });
  if (!o.measure) {
    try { o.measure = document.createElement("canvas").getContext("2d"); } catch (e) {}
    // The caller's width and height stay untouched in this case.
    if (!o.measure) return 0;
  }
  var cx = o.measure;
  cx.font = UTF8ToString(font);
  var lines = UTF8ToString(text).split("\n");
  var w = 0, h = 0;
  for (var i = 0; i < lines.length; i++) {
    // The widest line gives the width and the line heights add up. Rounding up waits until the
    // end, so two lines of 15.6 make 32 rather than 31.
    var m = cx.measureText(lines[i]);
    w = Math.max(w, m.width);
    var lh = (m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0);
    h += lh > 0 ? lh : parseFloat(cx.font) * 1.2;
  }
  HEAP32[width >> 2] = Math.ceil(w);
  HEAP32[height >> 2] = Math.ceil(h);
  return 1;
});

// Returns as soon as the box is up, without waiting for an answer. The token also forms the
// element ids, so boxes open together need different ones. A click made by keyboard has a detail
// of 0, which is how the OK button tells it from the pointer's.
EM_JS(void, okno_dom_dialog, (const char* title, const char* text, const char* ok, int token), {
  var d = document.createElement("dialog");
  d.className = "okno-error";
  d.setAttribute("role", "alertdialog");
  var n = "okno-box-" + token;
  var h = document.createElement("h1");
  h.id = n + "-title";
  h.textContent = UTF8ToString(title);
  var p = document.createElement("p");
  p.id = n + "-text";
  p.textContent = UTF8ToString(text);
  var b = document.createElement("button");
  b.type = "button";
  b.textContent = UTF8ToString(ok);
  // The key that brought the box up (Enter on a button) must not close it:
  // only keys pressed while it is up, and the pointer, press OK.
  var armed = false;
  d.addEventListener("keydown", function() { armed = true; });
  // A press on the backdrop, outside the box, leaves the focus on OK.
  d.addEventListener("mousedown", function(e) {
    if (e.target === d) { e.preventDefault(); b.focus(); }
  });
  b.addEventListener("click", function(e) { if (armed || e.detail > 0) d.close(); });
  d.setAttribute("aria-labelledby", h.id);
  d.setAttribute("aria-describedby", p.id);
  d.appendChild(h);
  d.appendChild(p);
  d.appendChild(b);
  d.addEventListener("close", function() {
    // The close event comes for Escape as well as for OK, so the report does not depend on the
    // button.
    if (d.parentNode) d.parentNode.removeChild(d);
    Module._okno_web_dialog_closed(token);
  });
  document.body.appendChild(d);
  d.showModal();
  b.focus();
});

// The link drops the part after "#", since following a fragment of the same page would only scroll
// and not load it again.
EM_JS(void, okno_dom_ended, (const char* text, const char* link), {
  var o = Module.okno;
  if (o) {
    for (var k in o.els) {
      // Entry 0 is spared because the stage may belong to the page itself.
      if (k !== "0" && o.els[k].parentNode) o.els[k].parentNode.removeChild(o.els[k]);
    }
  }
  var box = document.createElement("main");
  box.className = "okno-ended";
  var p = document.createElement("p");
  p.textContent = UTF8ToString(text);
  var a = document.createElement("a");
  a.href = location.href.split("#")[0];
  a.textContent = UTF8ToString(link);
  box.appendChild(p);
  box.appendChild(a);
  document.body.appendChild(box);
  a.focus();
});

// Asked before the pixels are fetched, so that the caller can make room for them.
EM_JS(int, okno_dom_decoded_size, (const char* path, int* width, int* height), {
  var d = Module.oknoDecoded && Module.oknoDecoded[UTF8ToString(path)];
  if (!d) return 0;
  HEAP32[width >> 2] = d.width;
  HEAP32[height >> 2] = d.height;
  return 1;
});

// Call only after okno_dom_decoded_size has found the path; out must hold all of d.data.
EM_JS(void, okno_dom_decoded_pixels, (const char* path, uint8_t* out), {
  var d = Module.oknoDecoded[UTF8ToString(path)];
  HEAPU8.set(d.data, out);
});

EM_JS(char*, okno_dom_page_url, (), {
  var s = String(location.href);
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(double, okno_dom_now, (), {
  return performance.now();
});

EM_JS(double, okno_dom_epoch, (), {
  return Date.now() / 1000;
});

// Formats 1.5 for the user's languages and picks out the separator: "1,5" gives a comma. A dot
// remains if the formatting throws.
EM_JS(char*, okno_dom_decimal, (), {
  var s = ".";
  try {
    var parts = new Intl.NumberFormat(navigator.languages).formatToParts(1.5);
    for (var i = 0; i < parts.length; i++) if (parts[i].type === "decimal") s = parts[i].value;
  } catch (e) {}
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// clang-format on

namespace okno::web::dom {

namespace {
// Takes ownership of text; null gives an empty string.
std::string Take(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}
}  // namespace

void Create(int id, const char* tag, int parent) {
  okno_dom_create(id, tag, parent);
}
void Remove(int id) {
  okno_dom_remove(id);
}
void SetBounds(int id, int left, int top, int width, int height) {
  okno_dom_bounds(id, left, top, width, height);
}
void SetText(int id, const std::string& text) {
  okno_dom_text(id, text.c_str());
}
void SetValue(int id, const std::string& text) {
  okno_dom_value(id, text.c_str());
}
// Reads the element's present value, including what the user typed; an unknown number gives an
// empty string.
std::string Value(int id) {
  return Take(okno_dom_get_value(id));
}
void SetAttribute(int id, const char* name, const std::string& value) {
  okno_dom_attribute(id, name, value.c_str());
}
void SetStyle(int id, const char* property, const std::string& value) {
  okno_dom_style(id, property, value.c_str());
}
void SetHidden(int id, bool hidden) {
  okno_dom_hidden(id, hidden);
}
void SetDisabled(int id, bool disabled) {
  okno_dom_disabled(id, disabled);
}
void Focus(int id) {
  okno_dom_focus(id);
}
void SetTitle(const std::string& title) {
  okno_dom_title(title.c_str());
}
void ListenToForm(int id, int width, int height) {
  okno_dom_listen_form(id, width, height);
}
void ListenToClicks(int id) {
  okno_dom_listen_clicks(id);
}
void PutPixels(int id, const uint8_t* rgba, int width, int height) {
  okno_dom_pixels(id, rgba, width, height);
}
bool MeasureText(const std::string& font, const std::string& text, int& width, int& height) {
  return okno_dom_measure(font.c_str(), text.c_str(), &width, &height) != 0;
}
void ShowDialog(const std::string& title, const std::string& text, const std::string& ok,
                int token) {
  okno_dom_dialog(title.c_str(), text.c_str(), ok.c_str(), token);
}
void ShowEnded(const std::string& text, const std::string& link) {
  okno_dom_ended(text.c_str(), link.c_str());
}
// On false rgba is left as it was, though width and height may have been written.
bool DecodedPixels(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
  if (!okno_dom_decoded_size(path.c_str(), &width, &height)) return false;
  if (width <= 0 || height <= 0) return false;
  // Sized before the copy, as the script writes straight into this memory: 2 x 3 pixels need 24
  // bytes.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  okno_dom_decoded_pixels(path.c_str(), rgba.data());
  return true;
}
std::string PageUrl() {
  return Take(okno_dom_page_url());
}
uint32_t Milliseconds() {
  // performance.now() never goes back; taken modulo 2^32 it wraps as a tick count does.
  const double ms = okno_dom_now();
  // Goes through 64 bits because converting a double too large for uint32_t directly is undefined:
  // 4294967301.7 becomes 4294967301, then 5.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}
double SecondsSinceEpoch() {
  return okno_dom_epoch();
}
std::string DecimalSeparator() {
  return Take(okno_dom_decimal());
}

}  // namespace okno::web::dom
