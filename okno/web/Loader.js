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
// "whole" or "broken" (cut off, or not the length the server said: the
// picture is then left out); waiting, the picture controls to tell once it
// is whole or broken.
var oknoFilesDeadline = Date.now() + (Module.oknoFileTimeLimitMs || 5000);
// Files up to this size are taken whole before the program starts.
var oknoSmallFile = 64 << 10;
// Once the program has started and the frame with its first question is
// out (the next one has begun): a large file's rest is taken only then,
// since taking it meanwhile holds that back. A page out of sight draws no
// frames, and goes on after a while.
var oknoProgramStarted;
var oknoProgramShown = new Promise(function (resolve) { oknoProgramStarted = resolve; }).then(function () {
  return new Promise(function (resolve) {
    requestAnimationFrame(function () { requestAnimationFrame(resolve); });
    setTimeout(resolve, 250);
  });
});

function oknoBase64Bytes(text) {
  var raw = atob(text);
  var bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function oknoRead32(bytes, at) {
  return (bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16)) + bytes[at + 3] * 16777216;
}

// The picture controls that drew the file before it was whole draw it again.
function oknoSettled(file, state) {
  file.state = state;
  if (state == "broken") file.bytes = new Uint8Array((file.got = 0));
  file.waiting.splice(0).forEach(function (peer) { Module._okno_web_picture_arrived(peer); });
}

// Reads response's body into one buffer, sized by its Content-Length or,
// where the server does not say (or says it of compressed bytes), by the
// size the bitmap's file header declares (a file longer than that grows as
// it comes). ready(file) is called once the program may open it,
// ready(null) if it breaks off before then.
function oknoStream(response, ready) {
  var told = !response.headers.get("content-encoding") && response.headers.get("content-length");
  var exact = /^\d+$/.test(told);
  var file = { bytes: new Uint8Array(0), length: +told || 0, got: 0, state: "arriving", waiting: [] };
  // sized: the length is known, from the server or from the file's header,
  // the latter a length the stream may prove wrong.
  var sized = exact, read = exact, started = false;
  var reader = response.body.getReader();

  function take(chunk) {
    var got = file.got + chunk.length;
    if (exact && got > file.length) throw 0;
    // The size the file header declares, from the first part (which holds it
    // in all but the rarest splits; otherwise the file is taken whole).
    if (!read) {
      read = true;
      var size = chunk.length >= 6 ? oknoRead32(chunk, 2) : 0;
      if (size > oknoSmallFile && size >= got && size <= 1 << 30) {
        file.length = size;
        sized = true;
      }
    }
    // The first part is kept as it came: the buffer for the whole file is
    // made when the next comes, after the program has started.
    if (!file.got) {
      file.bytes = chunk;
    } else {
      if (got > file.bytes.length) {
        var bytes = new Uint8Array(sized && got <= file.length ? file.length : Math.max(got, 2 * file.bytes.length));
        bytes.set(file.bytes.subarray(0, file.got));
        file.bytes = bytes;
      }
      file.bytes.set(chunk, file.got);
    }
    file.got = got;
  }
  // The headers and palette (what the program reads when it loads a
  // picture: where its pixels start), or a small file whole.
  function farEnough() {
    var need = file.length <= oknoSmallFile ? file.length :
      Math.max(70, oknoRead32(file.bytes, 10) || 1054 + oknoRead32(file.bytes, 14));
    return sized && file.got >= Math.min(file.length, need);
  }
  function pump() {
    return reader.read().then(function (part) {
      if (part.done) {
        if (exact && file.got != file.length) throw 0;
        // Without a length from the server the file is what came.
        file.bytes = file.bytes.subarray(0, (file.length = file.got));
        if (!started) ready(file);
        started = true;
        return oknoSettled(file, "whole");
      }
      take(part.value);
      // All the server said it would send: the file is whole now, not only
      // once the stream's end has been read, which waits for the first question.
      if (exact && file.got == file.length) {
        if (!started) ready(file);
        started = true;
        return oknoSettled(file, "whole");
      }
      if (started || !farEnough()) return pump();
      started = true;
      ready(file);
      return oknoProgramShown.then(pump);
    });
  }
  pump().catch(function () {
    reader.cancel().catch(function () {});
    if (started) oknoSettled(file, "broken");
    else ready(null);
  });
}

// The file, once the program may open it; null when it is missing.
function oknoFetch(path) {
  if (location.protocol === "file:") {
    var carried = Module.oknoCarried && Module.oknoCarried[path];
    var bytes = carried && oknoBase64Bytes(carried);
    return Promise.resolve(bytes ? { bytes: bytes, length: bytes.length, got: bytes.length, state: "whole", waiting: [] } : null);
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
    .then(function (r) { return r.ok ? new Promise(function (resolve) { oknoStream(r, resolve); }) : null; })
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
