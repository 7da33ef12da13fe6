// Runs in the page before the program. Until the program has put its first
// focus, the page counts as still loading. A browser tells a reader that a
// page has loaded together with where its focus is then; a reader told of
// the loaded page before the focus arrives takes the focused entry for where
// it already was and says nothing of it. A blank frame opened for writing
// keeps the page's load event back until it is closed: at the first focus,
// or after Module.oknoLoadHoldMs at most, so that a program that never
// focuses (or never starts) cannot keep the page loading.
Module.oknoLetLoad = (function () {
  var frame = document.createElement("iframe");
  frame.hidden = true;
  frame.tabIndex = -1;
  frame.setAttribute("aria-hidden", "true");
  (document.body || document.documentElement).appendChild(frame);
  try {
    frame.contentDocument.open();
  } catch (e) {
    frame.remove();
    return function () {};
  }
  var timer = setTimeout(release, Module.oknoLoadHoldMs || 3000);
  function release() {
    if (!frame) return;
    clearTimeout(timer);
    try {
      frame.contentDocument.close();
    } catch (e) {}
    frame.remove();
    frame = null;
  }
  return release;
})();
