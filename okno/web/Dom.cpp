#include "okno/web/Dom.h"

#include <emscripten.h>

#include <cstdlib>

// The page's side. Elements live in Module.okno.els by peer number; the
// stage (number 0) is the page's element with id "okno-stage", made here
// when the page has none. A control's element keeps its design's rectangle
// and font (oknoBox, oknoFont); its form's layout puts it on the page.

// clang-format off
EM_JS(void, okno_dom_create, (int id, const char* tag, int parent), {
  var o = Module.okno || (Module.okno = { els: {} });
  var stage = o.els[0];
  if (!stage) {
    stage = document.getElementById("okno-stage");
    if (!stage) {
      stage = document.createElement("div");
      stage.id = "okno-stage";
      document.body.appendChild(stage);
    }
    o.els[0] = stage;
  }
  if (!o.relayout) {
    // The form a changed element is on lays itself out once, when the
    // change's task is over.
    o.relayout = function(el) {
      var form = el && el.oknoForm;
      if (form && form.oknoLayout) form.oknoLayout();
    };
    // A focus the program moves waits until the browser has told the
    // reader of the texts changed with it: two renderings and a little
    // more, or a while when the page is not being rendered. Anything the
    // focus's element must lose meanwhile (its being enabled or shown)
    // waits with it, since losing it first would drop the focus to the page.
    o.waiting = null;
    o.held = [];
    o.then = [];
    o.moveWaitingFocus = function() {
      var w = o.waiting;
      if (!w) return;
      o.waiting = null;
      clearTimeout(w.cap);
      clearTimeout(w.after);
      // The page's load let go, if it still waits (FirstFocus.js).
      if (Module.oknoLetLoad) Module.oknoLetLoad();
      if (w.el.isConnected) w.el.focus({ preventScroll: true });
      var held = o.held;
      o.held = [];
      for (var i = 0; i < held.length; i++) {
        var h = held[i];
        if (h.oknoHeldDisabled) h.disabled = true;
        if (h.oknoHeldHidden) { h.hidden = true; o.relayout(h); }
        h.oknoHeldDisabled = h.oknoHeldHidden = false;
      }
      var then = o.then;
      o.then = [];
      for (var k = 0; k < then.length; k++) then[k]();
    };
    // Waits as a focus move does, with the focus staying where it is, then does what.
    o.afterTelling = function(what) {
      o.then.push(what);
      if (!o.waiting) o.focusSoon(document.activeElement || document.body, true);
    };
    o.focusSoon = function(el, always) {
      if (o.waiting) { o.waiting.el = el; return; }
      if (document.activeElement === el && !always) return;
      // The page's first focus lands at once: the page counts as loading
      // until then (FirstFocus.js), and a reader is told of it with the page.
      // An error box opened at start waits longer, as before: a reader may
      // still be telling of the page, which a box does not hold back.
      var first = !o.focusedOnce && !always;
      o.focusedOnce = true;
      if (first && !el.closest("dialog")) {
        // Not under a box opened at start, which keeps the focus: WebKit
        // would let it in there until its next style update, then drop it.
        if (document.querySelector("dialog[open]")) {
          if (Module.oknoLetLoad) Module.oknoLetLoad();
          return;
        }
        el.focus({ preventScroll: true });
        if (Module.oknoLetLoad) Module.oknoLetLoad(true);
        return;
      }
      var w = o.waiting = { el: el };
      var go = function() { if (o.waiting === w) o.moveWaitingFocus(); };
      requestAnimationFrame(function() {
        requestAnimationFrame(function() { w.after = setTimeout(go, first ? 400 : 50); });
      });
      w.cap = setTimeout(go, first ? 1000 : 300);
    };
    // Whether losing state now would take the focus from el.
    o.holds = function(el) {
      return !!o.waiting && el.contains(document.activeElement) && !el.contains(o.waiting.el);
    };
    // A press outside the controls (the page's margins, the form's
    // background, a label) leaves the focus where it is.
    document.addEventListener("mousedown", function(e) {
      o.moveWaitingFocus();
      var t = e.target;
      if (t && t.closest && !t.closest("input, button, a, dialog")) e.preventDefault();
    }, true);
  }
  var el = document.createElement(UTF8ToString(tag));
  el.dataset.peer = id;
  o.els[id] = el;
  var into = o.els[parent] || stage;
  if (into !== stage) el.oknoForm = into.oknoForm || into;
  into.appendChild(el);
});

EM_JS(void, okno_dom_remove, (int id), {
  var o = Module.okno;
  var el = o && o.els[id];
  if (!el) return;
  if (el.parentNode) el.parentNode.removeChild(el);
  var text = document.getElementById("okno-description-" + id);
  if (text) text.remove();
  delete o.els[id];
});

EM_JS(void, okno_dom_bounds, (int id, int left, int top, int width, int height), {
  var el = Module.okno.els[id];
  if (!el) return;
  el.oknoBox = [left, top, width, height];
  // A picture's pixels stay the design's; the page scales them.
  if (el.tagName === "CANVAS") { el.width = width; el.height = height; }
  if (el.oknoFit) { el.oknoFit(width, height); return; }
  if (!el.oknoForm || !el.oknoForm.oknoLayout) {
    el.style.left = left + "px";
    el.style.top = top + "px";
    el.style.width = width + "px";
    el.style.height = height + "px";
  }
  Module.okno.relayout(el);
});

EM_JS(void, okno_dom_text, (int id, const char* text), {
  var el = Module.okno.els[id];
  if (!el) return;
  el.textContent = UTF8ToString(text);
  Module.okno.relayout(el);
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
  var n = UTF8ToString(name);
  if (v === "") el.removeAttribute(n);
  else el.setAttribute(n, v);
  if (n !== "aria-description") return;
  // A description is also the text of a hidden element beside the control
  // that describes it, for the engines that know only that.
  var dn = "okno-description-" + id;
  var text = document.getElementById(dn);
  if (v === "") {
    if (text) text.remove();
    el.removeAttribute("aria-describedby");
    return;
  }
  if (!text) {
    text = document.createElement("span");
    text.id = dn;
    text.hidden = true;
    (el.parentNode || document.body).appendChild(text);
  }
  text.textContent = v;
  el.setAttribute("aria-describedby", dn);
});

EM_JS(void, okno_dom_style, (int id, const char* property, const char* value), {
  var el = Module.okno.els[id];
  if (!el) return;
  var name = UTF8ToString(property);
  var v = UTF8ToString(value);
  el.style.setProperty(name, v);
  // The layout sizes the font with the rest of the design.
  if (name === "font") { el.oknoFont = v; Module.okno.relayout(el); }
});

EM_JS(void, okno_dom_hidden, (int id, int hidden), {
  var o = Module.okno;
  var el = o.els[id];
  if (!el) return;
  el.oknoHeldHidden = !!hidden && o.holds(el);
  if (el.oknoHeldHidden) { o.held.push(el); return; }
  el.hidden = !!hidden;
  o.relayout(el);
});

EM_JS(void, okno_dom_disabled, (int id, int disabled), {
  var o = Module.okno;
  var el = o.els[id];
  if (!el) return;
  el.oknoHeldDisabled = !!disabled && o.holds(el);
  if (el.oknoHeldDisabled) { o.held.push(el); return; }
  el.disabled = !!disabled;
});

EM_JS(void, okno_dom_focus, (int id), {
  var el = Module.okno.els[id];
  if (el) Module.okno.focusSoon(el);
});

EM_JS(void, okno_dom_title, (const char* title), {
  document.title = UTF8ToString(title);
});

EM_JS(void, okno_dom_listen_form, (int id, int width, int height), {
  var el = Module.okno.els[id];
  if (!el) return;
  function shiftState(e) {
    return (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey ? 4 : 0);
  }
  function utf8(s) {
    s = s || "";
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }
  function peerOf(node) {
    for (; node && node !== el; node = node.parentNode) {
      if (node.dataset && node.dataset.peer) return Number(node.dataset.peer);
    }
    return 0;
  }
  function key(e, down) {
    // A key pressed while the focus waits takes it where it is going at
    // once; the one let go then (the Enter that moved it) goes there too.
    var target = e.target;
    var waiting = Module.okno.waiting;
    if (waiting && down) {
      Module.okno.moveWaitingFocus();
      target = document.activeElement;
    } else if (waiting) {
      target = waiting.el;
    }
    // Keys that build a character in an input method are the method's.
    if (e.isComposing || e.keyCode === 229) return;
    // What the key is, the WebAssembly side tells from all three; a key
    // without a virtual key goes too.
    var code = utf8(e.code), name = utf8(e.key);
    var handled;
    try {
      handled = Module._okno_web_key(id, peerOf(target), code, name, e.keyCode || 0, shiftState(e),
                                     down ? 1 : 0);
    } finally {
      _free(code);
      _free(name);
    }
    if (handled) e.preventDefault();
  }
  el.addEventListener("keydown", function(e) { key(e, true); }, true);
  el.addEventListener("keyup", function(e) { key(e, false); }, true);
  el.addEventListener("focusin", function(e) { Module._okno_web_focus(id, peerOf(e.target)); });
  window.addEventListener("focus", function() { Module._okno_web_activated(id); });
  window.addEventListener("blur", function() { Module._okno_web_deactivated(id); });

  // The form fills the layout viewport, keeping the design's proportions:
  // its rectangles and fonts are scaled, in CSS pixels, so that a minimum
  // font size the reader set applies to the fonts as they are shown. Where
  // that makes a caption bigger than its control, the control grows, and
  // whatever the design puts to its right or below it moves along, keeping
  // the design's gaps; the whole is made smaller until it fits again. The
  // layout viewport stays as it is when an on-screen keyboard comes up, so
  // the form does too.
  el.oknoForm = el;
  var size = { width: width, height: height };
  var pending = false;
  function scaledFont(font, s) {
    return font.replace(/([0-9.]+)px/, function(m, n) { return (Number(n) * s).toFixed(2) + "px"; });
  }
  function arrange(items, s) {
    for (var i = 0; i < items.length; i++) {
      var c = items[i], d = c.d;
      c.x = d[0] * s; c.y = d[1] * s;
      c.w = Math.max(d[2] * s, c.needW); c.h = Math.max(d[3] * s, c.needH);
      c.el.style.font = scaledFont(c.el.oknoFont || "", s);
    }
    // Pushed right or down until no two overlap, or come nearer than the design has them.
    for (var pass = 0, moved = true; moved && pass < 30; pass++) {
      moved = false;
      for (var a = 0; a < items.length; a++) {
        for (var b = 0; b < items.length; b++) {
          var p = items[a], q = items[b];
          if (p === q) continue;
          var gapX = q.d[0] - p.d[0] - p.d[2], gapY = q.d[1] - p.d[1] - p.d[3];
          var overX = p.x < q.x + q.w && q.x < p.x + p.w;
          var overY = p.y < q.y + q.h && q.y < p.y + p.h;
          var wantX = p.x + p.w + gapX * s, wantY = p.y + p.h + gapY * s;
          var right = gapX >= 0 && overY, below = gapY >= 0 && overX;
          if (gapX >= 0 && gapY >= 0) right = below = overX && overY;
          if (right && below) { if (wantX - q.x <= wantY - q.y) below = false; else right = false; }
          if (right && q.x < wantX - 0.01) { q.x = wantX; moved = true; }
          if (below && q.y < wantY - 0.01) { q.y = wantY; moved = true; }
          // Controls the design lines up stay lined up.
          if (Math.abs(p.d[0] - q.d[0]) < 0.5 && q.x < p.x - 0.01) { q.x = p.x; moved = true; }
          if (Math.abs(p.d[1] - q.d[1]) < 0.5 && q.y < p.y - 0.01) { q.y = p.y; moved = true; }
        }
      }
    }
    var right = 0, bottom = 0, designRight = 0, designBottom = 0;
    for (var k = 0; k < items.length; k++) {
      var c2 = items[k];
      right = Math.max(right, c2.x + c2.w); bottom = Math.max(bottom, c2.y + c2.h);
      designRight = Math.max(designRight, c2.d[0] + c2.d[2]);
      designBottom = Math.max(designBottom, c2.d[1] + c2.d[3]);
    }
    return {
      width: Math.max(size.width * s, right + Math.max(0, size.width - designRight) * s),
      height: Math.max(size.height * s, bottom + Math.max(0, size.height - designBottom) * s)
    };
  }
  // What each control's caption needs at scale s, as the browser shows it.
  function measure(items, s) {
    for (var i = 0; i < items.length; i++) {
      var st = items[i].el.style;
      st.font = scaledFont(items[i].el.oknoFont || "", s);
      if (items[i].el.tagName !== "CANVAS") {
        st.height = "auto";
        if (items[i].el.tagName !== "INPUT") st.width = "auto";
      }
    }
    for (var j = 0; j < items.length; j++) {
      var c = items[j];
      var r = c.el.getBoundingClientRect();
      var tag = c.el.tagName;
      c.needW = tag === "CANVAS" || tag === "INPUT" || r.width <= c.d[2] * s + 0.01 ? 0 : Math.ceil(r.width);
      c.needH = tag === "CANVAS" || r.height <= c.d[3] * s + 0.01 ? 0 : Math.ceil(r.height);
    }
  }
  function layout() {
    pending = false;
    var vw = document.documentElement.clientWidth || window.innerWidth;
    var vh = document.documentElement.clientHeight || window.innerHeight;
    var s = Math.min(vw / size.width, vh / size.height);
    if (!(s > 0)) s = 1;
    var items = [];
    for (var n = el.firstElementChild; n; n = n.nextElementSibling) {
      if (n.oknoBox && !n.hidden) items.push({ el: n, d: n.oknoBox });
    }
    // The largest scale that fits: the design's, or, when captions need
    // room, one found between a scale that fits and one that does not.
    var extent, fits = 0, fails = s;
    var at = function(scale) {
      measure(items, scale);
      extent = arrange(items, scale);
      return Math.min(vw / extent.width, vh / extent.height);
    };
    for (var pass = 0; pass < 12; pass++) {
      var fit = at(s);
      if (!(fit > 0)) break;
      if (fit >= 1) fits = s; else fails = s;
      if (fit >= 1 && (s === fails || fails - fits < fails * 0.002)) break;
      s = fits ? (fits + fails) / 2 : s * fit;
    }
    if (fits && s !== fits) { s = fits; at(s); }
    for (var i = 0; i < items.length; i++) {
      var st = items[i].el.style;
      st.left = items[i].x + "px"; st.top = items[i].y + "px";
      st.width = items[i].w + "px"; st.height = items[i].h + "px";
    }
    el.style.font = scaledFont(el.oknoFont || "", s);
    el.style.width = extent.width + "px";
    el.style.height = extent.height + "px";
    // In the middle of the viewport: on a phone held upright, its middle third.
    el.style.left = Math.max(0, (vw - extent.width) / 2) + "px";
    el.style.top = Math.max(0, (vh - extent.height) / 2) + "px";
    // A layout that cannot fit even so can be scrolled to, not cut off.
    var stage = Module.okno.els[0];
    if (stage) stage.style.overflow = extent.width > vw + 0.5 || extent.height > vh + 0.5 ? "auto" : "";
    el.dataset.scale = s.toFixed(4);
  }
  el.oknoLayout = function() {
    if (pending) return;
    pending = true;
    queueMicrotask(layout);
  };
  el.oknoFit = function(w, h) { size.width = w; size.height = h; el.oknoLayout(); };
  window.addEventListener("resize", el.oknoLayout);
  el.oknoLayout();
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

EM_JS(void, okno_dom_dialog, (const char* title, const char* text, const char* ok, int token), {
  var o = Module.okno;
  // A box at start holds the page's load from before it opens.
  if (Module.oknoHoldLoad) Module.oknoHoldLoad();
  // A focus still on its way lands first: the box gives it back there.
  if (o && o.moveWaitingFocus) o.moveWaitingFocus();
  var before = document.activeElement;
  var d = document.createElement("dialog");
  d.className = "okno-error";
  var n = "okno-box-" + token;
  // The error sign a system's error box shows: a white cross on red.
  var svg = "http://www.w3.org/2000/svg";
  var icon = document.createElementNS(svg, "svg");
  icon.setAttribute("class", "okno-error-icon");
  icon.setAttribute("viewBox", "0 0 32 32");
  icon.setAttribute("aria-hidden", "true");
  var disc = document.createElementNS(svg, "circle");
  disc.setAttribute("cx", "16"); disc.setAttribute("cy", "16"); disc.setAttribute("r", "15");
  disc.setAttribute("fill", "#e81123");
  var cross = document.createElementNS(svg, "path");
  cross.setAttribute("d", "M10 10 L22 22 M22 10 L10 22");
  cross.setAttribute("stroke", "#fff"); cross.setAttribute("stroke-width", "3");
  cross.setAttribute("stroke-linecap", "round");
  icon.appendChild(disc);
  icon.appendChild(cross);
  var h = document.createElement("h1");
  h.id = n + "-title";
  h.textContent = UTF8ToString(title);
  var p = document.createElement("p");
  p.id = n + "-text";
  p.textContent = UTF8ToString(text);
  var b = document.createElement("button");
  b.type = "button";
  b.textContent = UTF8ToString(ok);
  // A reader hears the texts as the box's name and description, once;
  // read as the box's contents as well, they would be heard again.
  h.setAttribute("aria-hidden", "true");
  p.setAttribute("aria-hidden", "true");
  d.appendChild(icon);
  d.appendChild(h);
  d.appendChild(p);
  d.appendChild(b);
  // Closed, the box is still shown while the focus goes back to the page,
  // so that a reader tells where it is; it goes after that.
  var closed = false;
  function close() {
    if (closed) return;
    closed = true;
    d.classList.add("okno-closing");
    d.close();
    if (before && before.isConnected && before !== document.body) before.focus({ preventScroll: true });
    var gone = function() { if (d.parentNode) d.parentNode.removeChild(d); };
    if (o && o.afterTelling) o.afterTelling(gone); else gone();
    Module._okno_web_dialog_closed(token);
  }
  // The key that brought the box up (Enter on a button) must not close it:
  // only keys pressed while it is up, and the pointer, press OK.
  var armed = false;
  d.addEventListener("keydown", function(e) {
    armed = true;
    if (e.key === "Escape") { e.preventDefault(); close(); }
  });
  d.addEventListener("cancel", function(e) { e.preventDefault(); });
  // A press beside OK leaves the focus on it.
  d.addEventListener("mousedown", function(e) {
    if (e.target !== b) { e.preventDefault(); b.focus(); }
  });
  b.addEventListener("click", function(e) { if (armed || e.detail > 0) close(); });
  document.body.appendChild(d);
  d.setAttribute("role", "alertdialog");
  d.setAttribute("aria-modal", "true");
  d.setAttribute("aria-labelledby", h.id);
  d.setAttribute("aria-describedby", p.id);
  // The box itself takes the focus as it opens, and OK once the reader has
  // been told of the box.
  d.tabIndex = -1;
  d.autofocus = true;
  // The focus leaves the page first, and the box opens once a reader has
  // been told: a browser that takes the page out of what a reader sees as a
  // modal box opens would otherwise take the reader's place with it, and
  // the reader would move into the box unheard.
  function open() {
    d.showModal();
    if (o && o.focusSoon) o.focusSoon(b); else b.focus();
  }
  if (before && before !== document.body && before.blur && o && o.afterTelling) {
    before.blur();
    o.afterTelling(open);
  } else {
    open();
  }
});

EM_JS(void, okno_dom_ended, (const char* text, const char* link), {
  var o = Module.okno;
  if (o) {
    for (var k in o.els) {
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
  if (Module.oknoLetLoad) Module.oknoLetLoad();
  a.focus();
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
std::string PageUrl() {
  return Take(okno_dom_page_url());
}
uint32_t Milliseconds() {
  // performance.now() never goes back; taken modulo 2^32 it wraps as a tick count does.
  const double ms = okno_dom_now();
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}
double SecondsSinceEpoch() {
  return okno_dom_epoch();
}
std::string DecimalSeparator() {
  return Take(okno_dom_decimal());
}

}  // namespace okno::web::dom
