// Runs in the page before the program. Until the program has put its first
// focus, the page counts as still loading. A browser tells a reader that a
// page has loaded together with where its focus is then; a reader told of
// the loaded page before the focus arrives takes the focused entry for where
// it already was and says nothing of it. The load event cannot come before
// the parsing has ended, so a program that focuses while the page is still
// being parsed needs nothing more. Where the parsing ends first, a blank
// frame opened for writing keeps the load event back until it is closed:
// after the first focus, or Module.oknoLoadHoldMs after the start at most,
// so that a program that never focuses (or never starts) cannot keep the
// page loading. Making the frame costs a few milliseconds, which is why it
// is made only then, or as an error box opens at start (Module.oknoHoldLoad):
// in WebKit a frame opened while the box is up takes the box's focus with it
// when it goes.
Module.oknoLetLoad = (function () {
  var frame = null,
    released = false,
    closed = false;
  var timer = setTimeout(release, Module.oknoLoadHoldMs || 3000);
  // As the parsing ends: in WebKit a frame made in a content-loaded
  // listener stops the listener's script.
  function parsed() {
    if (document.readyState !== "loading") hold();
  }
  function hold() {
    document.removeEventListener("readystatechange", parsed);
    if (released || frame || document.readyState === "complete") return;
    frame = document.createElement("iframe");
    frame.hidden = true;
    frame.tabIndex = -1;
    frame.setAttribute("aria-hidden", "true");
    (document.body || document.documentElement).appendChild(frame);
    try {
      frame.contentDocument.open();
    } catch (e) {
      frame.remove();
      frame = null;
    }
  }
  if (document.readyState === "loading") document.addEventListener("readystatechange", parsed);
  else hold();
  // later: once the frame that shows the focus is out, since the load's
  // work (a few milliseconds in Chromium) is not the first question's.
  // The frame stays, closed and hidden: one going away may take the
  // focus with it.
  function release(later) {
    released = true;
    clearTimeout(timer);
    document.removeEventListener("readystatechange", parsed);
    if (!frame) return;
    if (later) {
      requestAnimationFrame(function () {
        setTimeout(close, 0);
      });
      setTimeout(close, 250);
      return;
    }
    close();
    frame.remove();
    frame = null;
  }
  function close() {
    if (!frame || closed) return;
    closed = true;
    try {
      frame.contentDocument.close();
    } catch (e) {}
  }
  Module.oknoHoldLoad = hold;
  return release;
})();
