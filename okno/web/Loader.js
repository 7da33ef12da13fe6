// Runs in the page before the program: the files the program reads
// (Module.oknoFiles) are fetched relative to the page and put in
// Module.oknoFileTable by the name the program opens, as they are: the
// program decodes its pictures itself, only as much of each as it shows. A
// page opened from a file cannot fetch its neighbours: it then takes the
// bytes it carries (Module.oknoCarried, base64 by path), and only then. A
// file that is missing is left missing: the program goes on without it. So
// is one that has not arrived far enough within Module.oknoFileTimeLimitMs
// of the page's start: a server that never answers would otherwise keep the
// program from starting.
//
// The program does not wait for a large file's last byte: it starts once
// the file's headers and palette are in (what it reads when it loads a
// picture), and the rest streams on into the same buffer. Each file in the
// table is { bytes, length, got, state, waiting }: length is the file's size
// as the program is told it, got the bytes in so far; state "arriving",
// "whole" or "broken" (cut off, or longer than the server said: the picture
// is then left out); waiting, the picture controls to tell once it is whole
// or broken.
var oknoFilesDeadline = Date.now() + (Module.oknoFileTimeLimitMs || 5000);
// Files up to this size are taken whole before the program starts.
var oknoSmallFile = 64 << 10;
// Once the program has started and its first question is drawn: a large
// file's rest is taken only then, since taking it meanwhile holds that back.
// A page out of sight draws no frames, and goes on after a while.
var oknoProgramStarted;
var oknoProgramShown = new Promise(function (resolve) { oknoProgramStarted = resolve; }).then(function () {
  return new Promise(function (resolve) {
    if (typeof requestAnimationFrame === "function") requestAnimationFrame(function () { setTimeout(resolve, 0); });
    setTimeout(resolve, 250);
  });
});

function oknoBase64Bytes(text) {
  var raw = atob(text);
  var bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function oknoWhole(bytes) {
  return { bytes: bytes, length: bytes.length, got: bytes.length, state: "whole", waiting: [] };
}

function oknoRead32(bytes, at) {
  return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16)) + bytes[at + 3] * 16777216;
}

// The picture controls that drew the file before it was whole draw it again.
function oknoSettled(file, state) {
  file.state = state;
  if (state === "broken") {
    file.bytes = new Uint8Array(0);
    file.got = 0;
  }
  var waiting = file.waiting;
  file.waiting = [];
  waiting.forEach(function (peer) {
    if (Module._okno_web_picture_arrived) Module._okno_web_picture_arrived(peer);
  });
}

// Reads response's body into one buffer, sized by its Content-Length or,
// where the server does not say (or says it of compressed bytes), by the
// size the bitmap's file header declares. ready(file) is called once the
// program may open it, ready(null) if it breaks off before then.
function oknoStream(response, ready) {
  var told = response.headers.get("content-encoding") ? null : response.headers.get("content-length");
  var exact = told !== null && /^\d+$/.test(told);
  var file = { bytes: new Uint8Array(exact ? Number(told) : 4096), length: exact ? Number(told) : 0, got: 0,
    state: "arriving", waiting: [] };
  // Sized by the file header: a length the stream may prove wrong.
  var declared = false, read = false;
  var started = false;
  var reader = response.body.getReader();

  function grow(needed) {
    var bytes = new Uint8Array(Math.max(needed, 2 * file.bytes.length));
    bytes.set(file.bytes.subarray(0, file.got));
    file.bytes = bytes;
  }
  function take(chunk) {
    if (file.got + chunk.length > file.bytes.length) {
      if (exact) throw new Error("more than the server said");
      grow(file.got + chunk.length);
    }
    file.bytes.set(chunk, file.got);
    file.got += chunk.length;
    if (!exact && !read && file.got >= 6) {
      read = true;
      var size = oknoRead32(file.bytes, 2);
      if (size > oknoSmallFile && size >= file.got && size <= 1 << 30) {
        try {
          grow(size);
          file.bytes = file.bytes.subarray(0, size);
          file.length = size;
          declared = true;
        } catch (e) {
          // Too large to reserve: taken whole, as it comes.
        }
      }
    }
  }
  // The headers and palette, or a small file whole.
  function farEnough() {
    if (!exact && !declared) return false;
    if (file.length <= oknoSmallFile) return file.got >= file.length;
    if (file.got < 18) return false;
    var pixelsAt = oknoRead32(file.bytes, 10);
    var need = pixelsAt || 14 + oknoRead32(file.bytes, 14) + 16 + 1024;
    return file.got >= Math.min(file.length, Math.max(70, need));
  }
  function start() {
    if (started) return;
    started = true;
    ready(file);
  }
  function pump() {
    return reader.read().then(function (part) {
      if (part.done) {
        if (exact && file.got !== file.length) throw new Error("shorter than the server said");
        // Without a length from the server the file is what came.
        if (!exact) {
          file.bytes = file.bytes.subarray(0, file.got);
          file.length = file.got;
        }
        start();
        oknoSettled(file, "whole");
        return;
      }
      take(part.value);
      if (!started && farEnough()) {
        start();
        return oknoProgramShown.then(pump);
      }
      return pump();
    });
  }
  pump().catch(function () {
    reader.cancel().catch(function () {});
    if (!started) {
      started = true;
      ready(null);
    } else {
      oknoSettled(file, "broken");
    }
  });
}

// The file, once the program may open it; null when it is missing.
function oknoFetch(path) {
  if (location.protocol === "file:") {
    var carried = Module.oknoCarried && Module.oknoCarried[path];
    return Promise.resolve(carried ? oknoWhole(oknoBase64Bytes(carried)) : null);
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
    .then(function (r) {
      if (!r.ok) return null;
      if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return oknoWhole(new Uint8Array(b)); });
      return new Promise(function (resolve) { oknoStream(r, resolve); });
    })
    .catch(function () { return null; });
  return Promise.race([arrived, late]).then(function (file) {
    // Once the program has it, the rest may take as long as it takes.
    clearTimeout(timer);
    return file;
  });
}

function oknoLoad(path, fetched) {
  return fetched.then(function (file) {
    // Handed over, not copied: a large picture's file is most of the page's memory.
    if (file) (Module.oknoFileTable || (Module.oknoFileTable = {}))[path] = file;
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
    try {
      callMain([]);
    } finally {
      oknoProgramStarted();
    }
    if (Module.oknoStarted) Module.oknoStarted();
  });
};
