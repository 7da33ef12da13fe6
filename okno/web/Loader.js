// Runs in the page before the program: the files the program reads
// (Module.oknoFiles) are fetched relative to the page and put, as they
// are, in Module.oknoFileTable by the name the program opens: the program decodes its pictures
// itself, only as much of each as it shows. A page opened from a file
// cannot fetch its neighbours: it then takes the bytes it carries
// (Module.oknoCarried, base64 by path), and only then. A file that is
// missing is left missing: the program goes on without it. So is one that
// has not arrived within Module.oknoFileTimeLimitMs of the page's start: a
// server that never answers would otherwise keep the program from starting.
var oknoFilesDeadline = Date.now() + (Module.oknoFileTimeLimitMs || 5000);

function oknoBase64Bytes(text) {
  var raw = atob(text);
  var bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function oknoFetch(path) {
  if (location.protocol === "file:") {
    var carried = Module.oknoCarried && Module.oknoCarried[path];
    return Promise.resolve(carried ? oknoBase64Bytes(carried) : null);
  }
  var abort = typeof AbortController === "function" ? new AbortController() : null;
  var timer;
  var late = new Promise(function (resolve) {
    timer = setTimeout(function () {
      if (abort) abort.abort();
      resolve(null);
    }, Math.max(0, oknoFilesDeadline - Date.now()));
  });
  var arrived = fetch(new URL(path, document.baseURI), { cache: "no-cache", signal: abort ? abort.signal : undefined })
    .then(function (r) { return r.ok ? r.arrayBuffer() : null; })
    .then(function (b) { return b ? new Uint8Array(b) : null; })
    .catch(function () { return null; });
  return Promise.race([arrived, late]).then(function (bytes) {
    clearTimeout(timer);
    return bytes;
  });
}

function oknoLoad(path, fetched) {
  return fetched.then(function (bytes) {
    // Handed over, not copied: a large picture's file is most of the page's memory.
    if (bytes) (Module.oknoFileTable || (Module.oknoFileTable = {}))[path] = bytes;
  });
}

// The fetches start at once, while the browser compiles the program.
var oknoFetching = (Module.oknoFiles || []).map(oknoFetch);

// The fonts the page carries are loaded before the program measures text
// with them; a font that cannot load is left to the browser's fallback.
var oknoFontsLoading = (Module.oknoFonts || []).map(function (font) {
  return document.fonts && document.fonts.load ? document.fonts.load(font).catch(function () {}) : null;
});

Module.onRuntimeInitialized = function () {
  var files = Module.oknoFiles || [];
  Promise.all(files.map(function (path, i) { return oknoLoad(path, oknoFetching[i]); })
    .concat(oknoFontsLoading)).then(function () {
    callMain([]);
    if (Module.oknoStarted) Module.oknoStarted();
  });
};
