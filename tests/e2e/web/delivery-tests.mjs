// How the page reaches its users: updates through a server that sends old
// file dates and no Cache-Control, a server or a network that stalls, a
// large picture that comes slowly or breaks off, a browser without
// WebAssembly or JavaScript, the page's meta data and landmark, its offline
// copy under another name or with a query string, and a clean console from
// file://.
//
//   node delivery-tests.mjs SUITE [--engine firefox|webkit] --page DIR --work DIR
//
// DIR holds the page as it ships and the tests' page probe.html beside it.
import { cpSync, mkdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser } from "../../web/Browser.mjs";
import { blueTopBitmap } from "../../web/Bitmaps.mjs";
import { broken, check, equal, finish, folderOption } from "../../web/Checks.mjs";
import { Firefox } from "../../web/Firefox.mjs";
import { WebKit } from "../../web/WebKit.mjs";

const args = process.argv.slice(2);
const suite = args[0];
const option = (name) => folderOption(args, name);
const pageDir = option("page");
const work = option("work");
const engine = args.includes("--engine") ? args[args.indexOf("--engine") + 1] : "chromium";


const DAY = 24 * 3600 * 1000;

// A folder with the page's files as the release has them, dated daysOld
// days back (a ZIP unpacked keeps its files' dates); rename: the page's name.
function lay(name, { daysOld = 31, rename = "index.html", probe = false } = {}) {
  const dir = join(work, "sites", name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, "Obrazki"), { recursive: true });
  const files = ["manifest.webmanifest", "sw.js", "icon-192.png", "icon-512.png", "Obrazki/OK.bmp", "Obrazki/Blad.bmp"];
  for (const f of files) cpSync(join(pageDir, f), join(dir, f));
  cpSync(join(pageDir, "index.html"), join(dir, rename));
  if (probe) cpSync(join(pageDir, "probe.html"), join(dir, "probe.html"));
  date(dir, [...files, rename, ...(probe ? ["probe.html"] : [])], daysOld);
  return dir;
}

function date(dir, files, daysOld) {
  const when = new Date(Date.now() - daysOld * DAY);
  for (const f of files) utimesSync(join(dir, f), when, when);
}

// A static server as the simplest ones are: each file's date as
// Last-Modified, no Cache-Control, 304 to a request that has the file's
// date already. stalled(path): the requests it never answers; down: every
// connection dropped, as by a network that is gone (the browser's own
// offline switch does not reach a service worker's requests); slow(path):
// { head, length, cut } for a file it sends head bytes of at once (with a
// Content-Length if length) and holds the rest of until release(), which
// sends it, or with cut drops the connection instead. log: what each
// request was answered with.
async function datedServer(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".bmp": "image/bmp", ".png": "image/png",
    ".webmanifest": "application/manifest+json" };
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    if (server.down) {
      server.log.push([path, "down"]);
      return req.socket.destroy();
    }
    if (server.stalled(path)) {
      server.log.push([path, "stalled"]);
      return;
    }
    let file = join(server.root, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const modified = new Date(Math.floor(statSync(file).mtimeMs / 1000) * 1000);
      const since = Date.parse(req.headers["if-modified-since"] || "");
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        server.log.push([path, 304]);
        res.writeHead(304, { "last-modified": modified.toUTCString() });
        return res.end();
      }
      const body = readFileSync(file);
      const slow = server.slow(path);
      if (slow) {
        server.log.push([path, "slow"]);
        res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream",
          ...(slow.length ? { "content-length": body.length } : {}), "last-modified": modified.toUTCString() });
        res.write(body.subarray(0, slow.head));
        server.held.push(() => (slow.cut ? req.socket.destroy() : res.end(body.subarray(slow.head))));
        return;
      }
      server.log.push([path, 200]);
      res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream",
        "content-length": body.length, "last-modified": modified.toUTCString() });
      res.end(body);
    } catch {
      server.log.push([path, 404]);
      res.writeHead(404, { "content-type": "text/plain" });
      res.end("not found");
    }
  });
  server.root = root;
  server.log = [];
  server.stalled = () => false;
  server.slow = () => null;
  server.held = [];
  server.release = () => server.held.splice(0).forEach((send) => send());
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  server.url = (path = "") => `http://127.0.0.1:${server.address().port}/${path}`;
  server.stop = () => { server.closeAllConnections(); server.close(); };
  return server;
}

const started = "document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1'";
const question = `(() => { const t = (n) => document.querySelector('[data-name="' + n + '"]').textContent;
  return [Number(t("Label1")), Number(t("Label3"))]; })()`;
const picture = `(() => { const c = document.querySelector('[data-name="Image1"]');
  if (!c || !c.width || c.getClientRects().length === 0) return 0;
  const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
  let n = 0; for (let i = 3; i < d.length; i += 4) if (d[i]) n++; return n; })()`;
// Offline, a start may wait out the worker's time limit for the page and then
// for each picture before it takes the kept copies: a bound for that which
// no busy machine comes near.
const offlineOpenMs = 30000;
// Opens url and waits for the drill's first question, up to timeoutMs.
async function open(page, url, timeoutMs = 10000) {
  const t0 = Date.now();
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${url} has not opened in ${timeoutMs / 1000} s`)), timeoutMs);
  });
  try {
    await Promise.race([page.goto(url, { started: "true" }), late]);
  } finally {
    clearTimeout(timer);
  }
  try {
    await page.until(started, `the program to start at ${url}`, timeoutMs);
  } catch (e) {
    throw new Error(`${e.message} (${Date.now() - t0} ms); the page then: ${await pageState(page)}`);
  }
}
// What a page that has not started shows of itself, for a failure's message.
async function pageState(page) {
  try {
    return JSON.stringify(await page.eval(`({ href: location.href, readyState: document.readyState, title: document.title,
      worker: navigator.serviceWorker && navigator.serviceWorker.controller ? navigator.serviceWorker.controller.state : null,
      focus: document.activeElement ? document.activeElement.tagName + "/" + (document.activeElement.dataset ? document.activeElement.dataset.name : "") : null,
      hasFocus: document.hasFocus(), visibility: document.visibilityState,
      form: !!document.querySelector('[data-name="Edit1"]'), text: (document.body ? document.body.innerText : "").slice(0, 200) })`));
  } catch (e) {
    return `unreadable: ${e.message}`;
  }
}
// Waits for an expression's value, a promise's awaited, to be true.
async function until(page, expression, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.eval(expression))) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
const settle = (page) => page.eval("new Promise((r) => setTimeout(() => r(1), 0))");

// One answer typed and judged: whether it was right, and whether a picture shows.
async function answer(page, right) {
  const [a, b] = await page.eval(question);
  await page.type(String(right ? a * b : a * b + 1));
  await page.key("Enter");
  await settle(page);
  const verdict = await page.eval(`document.querySelector('[data-name="Label5"]').textContent`);
  const painted = await page.eval(picture);
  await page.key("Enter");
  await settle(page);
  return { verdict: right ? verdict === "Dobrze!" : verdict.startsWith("Wynik: "), painted: painted > 0 };
}

async function kept(page) {
  return page.eval(`(async () => { const names = await caches.keys(); const urls = [], by = {};
    for (const n of names) for (const r of await (await caches.open(n)).keys()) { urls.push(new URL(r.url).pathname); (by[n] = by[n] || []).push(new URL(r.url).pathname); }
    return { names, urls: urls.sort(), by }; })()`);
}

async function underWorker(page, url) {
  await open(page, url);
  await page.until("navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'", "the service worker", 20000);
}


// A new version replaces the files on a server that sends their old dates
// and no Cache-Control: the next normal open shows it, and the offline copy
// is the new one.
async function update(browser) {
  const dir = lay("update");
  const server = await datedServer(dir);
  try {
    let page = await browser.newPage();
    await underWorker(page, server.url("index.html"));
    const before = await kept(page);
    await page.close();
    const html = readFileSync(join(dir, "index.html"), "utf8").replace("<title>", '<meta name="rachulec-test" content="next">\n<title>');
    writeFileSync(join(dir, "index.html"), html);
    const sw = readFileSync(join(dir, "sw.js"), "utf8").replace(/const CACHE = "(rachulec-[^"]*)"/, 'const CACHE = "$1-next"');
    writeFileSync(join(dir, "sw.js"), sw);
    date(dir, ["index.html", "sw.js"], 30);
    server.log = [];
    page = await browser.newPage();
    await open(page, server.url("index.html"));
    const marker = "!!document.querySelector('meta[name=rachulec-test]')";
    check(await page.eval(marker), `the first normal open after the update shows the new page; the server saw ${JSON.stringify(server.log)}`);
    await until(page, "caches.keys().then((k) => k.length === 1 && /-next$/.test(k[0]))", "the new version's cache alone", 20000);
    const copy = await page.eval(`caches.open(${JSON.stringify(before.names[0] + "-next")}).then((c) => c.match(${JSON.stringify(server.url("index.html"))})).then((r) => r ? r.text() : "")`);
    check(copy.includes('name="rachulec-test"'), `the new version keeps the new page: ${JSON.stringify(await kept(page))}`);
    await page.close();
    page = await browser.newPage();
    server.down = true;
    await open(page, server.url("index.html"), offlineOpenMs);
    check(await page.eval(marker), "offline, the new page starts");
    await page.close();
  } finally {
    server.stop();
  }
}

// The first visit installs the offline copy of the page that registered the
// worker, whatever it is called and whatever query its address has, with
// one download of each file; offline it opens by any of its addresses.
async function installs(browser) {
  for (const c of [{ page: "index.html", first: "index.html?klasa=3b", later: ["index.html?klasa=4a", ""] },
    { page: "rachulec.html", first: "rachulec.html", later: ["rachulec.html?klasa=3b", ""] }]) {
    const server = await datedServer(lay(c.page.replace(".", "-"), { rename: c.page }));
    try {
      const page = await browser.newPage();
      await underWorker(page, server.url(c.first));
      const files = ["/Obrazki/Blad.bmp", "/Obrazki/OK.bmp", `/${c.page}`, "/icon-192.png", "/icon-512.png", "/manifest.webmanifest"].sort();
      await until(page, `caches.keys().then((k) => k.length === 1 && caches.open(k[0])).then((c) => c && c.keys()).then((r) => r && r.length >= ${files.length})`, "the offline copy", 20000);
      equal((await kept(page)).urls, files, `${c.page}: the files kept`);
      const downloads = {};
      for (const [path, status] of server.log) if (status === 200) downloads[path] = (downloads[path] || 0) + 1;
      // WebKitGTK's worker asks without the dates its page's requests got,
      // so there the server sends everything twice.
      if (engine !== "webkit") {
        check(Object.values(downloads).every((n) => n === 1) && downloads[`/${c.page}`] === 1,
          `${c.page}: each file downloaded once on the first visit: ${JSON.stringify(server.log)}`);
      }
      server.down = true;
      for (const address of c.later) {
        await open(page, server.url(address), offlineOpenMs);
        equal([await answer(page, true), await answer(page, false)], [{ verdict: true, painted: true }, { verdict: true, painted: true }],
          `offline at ${server.url(address)}: the drill with its pictures`);
      }
      await page.close();
    } finally {
      server.stop();
    }
  }
}

// A picture the server never sends is missing for the run, the other shows;
// an installed copy on a network that passes nothing starts from its kept
// files. Both within a bound no busy machine comes near.
async function stalls(browser) {
  const dir = lay("stalls", { probe: true });
  const server = await datedServer(dir);
  try {
    server.stalled = (path) => path === "/Obrazki/OK.bmp";
    const page = await browser.newPage();
    for (const name of ["probe.html", "index.html"]) {
      const t0 = Date.now();
      await open(page, server.url(name), 30000);
      check(Date.now() - t0 < 30000, `${name}: started while OK.bmp stalls`);
      equal([await answer(page, true), await answer(page, false)], [{ verdict: true, painted: false }, { verdict: true, painted: true }],
        `${name} with OK.bmp stalled: right without a picture, wrong with its picture`);
    }
    await page.close();
  } finally {
    server.stop();
  }
  // Another origin: the first one's worker waits for the stalled picture.
  const installed = await datedServer(dir);
  try {
    let page = await browser.newPage();
    await underWorker(page, installed.url("index.html"));
    await until(page, "caches.keys().then((k) => k.length === 1 && caches.open(k[0])).then((c) => c && c.keys()).then((r) => r && r.length >= 6)", "the offline copy", 20000);
    await page.close();
    installed.stalled = () => true;
    page = await browser.newPage();
    await open(page, installed.url("index.html"), 30000);
    equal([await answer(page, true), await answer(page, false)], [{ verdict: true, painted: true }, { verdict: true, painted: true }],
      "installed, on a network that passes nothing: the drill from the kept copy");
    await page.close();
  } finally {
    installed.stop();
  }
}

// A large OK.bmp whose headers come at once and whose rows come later: the
// first question does not wait for them. Until they are in, a right answer
// shows no picture; once they are, the picture is drawn without another
// key, keyed on its lower-left pixel, which only then is in. A file that
// breaks off is left out for the run. With and without a Content-Length
// (then the file's own header says its size).
async function streams(browser) {
  // 1,000 x 1,000: the shown corner is in the file's last rows.
  const big = blueTopBitmap(1000);
  const dir = lay("streams");
  writeFileSync(join(dir, "Obrazki", "OK.bmp"), big);
  date(dir, ["Obrazki/OK.bmp"], 31);
  const pixels = `(() => { const c = document.querySelector('[data-name="Image1"]');
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => Array.from(d.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 4));
    return { picture: c.getAttribute("data-picture"), size: [c.width, c.height], top: at(24, 11), lower: at(0, 12) }; })()`;
  const okState = `Module.oknoFileTable["Obrazki/OK.bmp"].state`;
  // The page at server, its OK.bmp held after its headers: the first
  // question first, then nothing drawn until it is released.
  async function held(page, server, what, cut) {
    await open(page, server.url("index.html"), 30000);
    check(server.held.length > 0, `${what}: the first question while OK.bmp's rows are held: ${JSON.stringify(server.log)}`);
    const [a, b] = await page.eval(question);
    await page.type(String(a * b));
    await page.key("Enter");
    await settle(page);
    equal(await page.eval(picture), 0, `${what}: no picture while its rows are held`);
    server.release();
    if (!cut) {
      await until(page, `${picture} > 0`, `the picture once its rows are in (${what})`);
      equal(await page.eval(pixels), { picture: "1000x1000", size: [25, 25], top: [0, 0, 255, 255], lower: [0, 0, 0, 0] },
        `${what}: drawn once whole, its corner keyed on the lower-left pixel`);
      return;
    }
    // Without a length, an engine may take the cut for the file's end:
    // then it is judged as a file that short.
    await until(page, `${okState} !== "arriving"`, `the page to see OK.bmp end (${what})`);
    equal(await page.eval(picture), 0, `${what}: nothing drawn of a file cut off`);
    await page.key("Enter");
    await settle(page);
    equal([await answer(page, true), await answer(page, false)], [{ verdict: true, painted: false }, { verdict: true, painted: true }],
      `${what}: left out for the run, the other picture shows`);
  }
  for (const c of [{ length: true, cut: false }, { length: false, cut: false }, { length: true, cut: true },
    { length: false, cut: true }]) {
    // A new origin each: no worker or cache of an earlier case answers.
    const server = await datedServer(dir);
    server.slow = (path) => (path === "/Obrazki/OK.bmp" ? { head: 4096, length: c.length, cut: c.cut } : null);
    try {
      const page = await browser.newPage();
      await held(page, server, `${c.length ? "with" : "without"} a Content-Length, ${c.cut ? "cut off" : "sent"} after the first question`, c.cut);
      await page.close();
    } finally {
      server.stop();
    }
  }
  // Installed, the page's worker passes the server's answer on as it comes.
  const server = await datedServer(dir);
  try {
    let page = await browser.newPage();
    await underWorker(page, server.url("index.html"));
    await until(page, "caches.keys().then((k) => k.length === 1 && caches.open(k[0])).then((c) => c && c.keys()).then((r) => r && r.length >= 6)", "the offline copy", 20000);
    await page.close();
    // A newer file than the one kept, so that the server sends it.
    date(dir, ["Obrazki/OK.bmp"], 1);
    server.slow = (path) => (path === "/Obrazki/OK.bmp" ? { head: 4096, length: true, cut: false } : null);
    page = await browser.newPage();
    await held(page, server, "through the installed copy's worker", false);
    check(await page.eval("!!navigator.serviceWorker.controller"), "the page was the worker's");
    await page.close();
  } finally {
    server.stop();
  }
}

// What the page shows at its top without the program: its rectangle in the
// viewport and its text.
const notice = (selector) => `(() => { const e = [...document.querySelectorAll(${JSON.stringify(selector)})].find((n) => n.getClientRects().length);
  if (!e) return null; const b = e.getBoundingClientRect();
  return { top: b.top, bottom: b.bottom, height: innerHeight, text: e.textContent.replace(/\\s+/g, " ").trim() }; })()`;

function checkNotice(shown, pattern, where) {
  check(shown && shown.top >= 0 && shown.top < 40 && shown.bottom <= shown.height && pattern.test(shown.text),
    `${where}: a Polish message at the top of the page: ${JSON.stringify(shown)}`);
}

// Without WebAssembly (a policy that blocks the JIT): the message, no error.
async function noWasm(browser, server) {
  const page = await browser.newPage({ width: 360, height: 500 });
  const errors = watchConsole(page);
  for (const url of [server.url("index.html"), pathToFileURL(join(pageDir, "index.html")).href]) {
    await page.goto(url, { started: "document.readyState === 'complete'" });
    check(!(await page.eval("typeof WebAssembly === 'object'")), `${url}: the browser has no WebAssembly`);
    await new Promise((r) => setTimeout(r, 300));
    checkNotice(await page.eval(notice("#rachulec-no-wasm")), /^Rachulec potrzebuje WebAssembly/, url);
  }
  check(errors().length === 0, `no error without WebAssembly: ${JSON.stringify(errors())}`);
}

// With JavaScript off: the <noscript> message, on a phone's small viewport.
async function noScript(browser, server) {
  const page = await browser.newPage({ width: 360, height: 500 });
  if (engine === "chromium") await page.send("Emulation.setScriptExecutionDisabled", { value: true });
  for (const url of [server.url("index.html"), pathToFileURL(join(pageDir, "index.html")).href]) {
    if (engine === "firefox") {
      await firefoxNoScript(page, url);
      continue;
    }
    await page.goto(url, { started: "document.readyState === 'complete'" });
    checkNotice(await page.eval(notice("noscript p, noscript")), /^Rachulec działa w przeglądarce z włączonym JavaScriptem/, url);
  }
}

// Firefox without JavaScript evaluates nothing for WebDriver either: the
// message is found by its selector, and a screenshot of it clipped to the
// viewport shows it there.
async function firefoxNoScript(page, url) {
  const b = page.browser;
  await b.send("browsingContext.navigate", { context: page.context, url, wait: "complete" });
  const { nodes } = await b.send("browsingContext.locateNodes", { context: page.context, locator: { type: "css", value: "noscript p" } });
  if (!check(nodes.length === 1, `${url}: the <noscript> message is there`)) return;
  let shot = null;
  try {
    shot = await b.send("browsingContext.captureScreenshot", { context: page.context, origin: "viewport",
      clip: { type: "element", element: { sharedId: nodes[0].sharedId } } });
  } catch (e) {
    check(false, `${url}: the <noscript> message in the viewport: ${e.message}`);
    return;
  }
  const png = Buffer.from(shot.data, "base64");
  const [w, h] = [png.readUInt32BE(16), png.readUInt32BE(20)];
  // At least two lines of 18 px text and its padding.
  check(h >= 60 && w >= 300, `${url}: the <noscript> message whole in the viewport: ${w} x ${h}`);
}

// What the console says (errors and warnings), from the page's start on;
// in Chromium from the DevTools log, in Firefox from WebDriver BiDi's.
function watchConsole(page) {
  const seen = [];
  if (engine === "chromium") {
    page.send("Log.enable");
    page.browser.listeners.push((m) => {
      if (m.sessionId !== page.sessionId) return;
      if (m.method === "Log.entryAdded" && /error|warning/.test(m.params.entry.level)) seen.push(m.params.entry.text + " " + (m.params.entry.url || ""));
      if (m.method === "Runtime.consoleAPICalled" && /error|warning|assert/.test(m.params.type)) seen.push(m.params.args.map((a) => a.value ?? a.description).join(" "));
      if (m.method === "Runtime.exceptionThrown") seen.push(m.params.exceptionDetails.exception?.description || m.params.exceptionDetails.text);
    });
  } else if (engine === "firefox") {
    page.browser.send("session.subscribe", { events: ["log.entryAdded"], contexts: [page.context] });
    page.browser.socket.addEventListener("message", (event) => {
      const m = JSON.parse(event.data);
      if (m.method === "log.entryAdded" && /error|warn/.test(m.params.level)) seen.push(m.params.text);
    });
  }
  return () => seen;
}

// The page's head and landmarks as audits and phones read them, and its
// console from a file, alone on a stick, and served.
async function meta(browser, server) {
  const page = await browser.newPage();
  await open(page, server.url("index.html"));
  const head = await page.eval(`({ viewport: document.querySelector("meta[name=viewport]").content,
    description: document.querySelector("meta[name=description]")?.content || "",
    main: !!document.querySelector("main .okno-form") })`);
  check(!/maximum-scale|user-scalable\s*=\s*(no|0)/.test(head.viewport) && /width=device-width/.test(head.viewport), `pinch zoom allowed: ${head.viewport}`);
  check(head.description.length > 50, `a description: ${JSON.stringify(head.description)}`);
  check(head.main, "the form inside the page's main landmark");
  if (engine === "chromium") {
    await page.send("Accessibility.enable");
    const { nodes } = await page.send("Accessibility.getFullAXTree");
    check(nodes.some((n) => !n.ignored && n.role?.value === "main"), "a main landmark in the accessibility tree");
    // The manifest, linked by the page's script when served, still makes it installable.
    await until(page, "navigator.serviceWorker.controller", "the service worker");
    const { installabilityErrors } = await page.send("Page.getInstallabilityErrors");
    equal(installabilityErrors, [], "installable");
    // A browser that cannot inflate the carried program is told it is too old.
    const old = await browser.newPage({ width: 360, height: 500 });
    await old.send("Page.addScriptToEvaluateOnNewDocument", { source: "delete window.DecompressionStream;" });
    await old.goto(pathToFileURL(join(pageDir, "index.html")).href, { started: "document.readyState === 'complete'" });
    await until(old, "!document.getElementById('rachulec-too-old').hidden", "the notice for an old browser");
    checkNotice(await old.eval(notice("#rachulec-too-old")), /^Ta przeglądarka jest za stara dla Rachulca/, "without DecompressionStream");
    await old.close();
  }
  await page.close();
  // WebKit's WebDriver reads no console.
  if (engine === "webkit") return;
  const stick = join(work, "stick");
  rmSync(stick, { recursive: true, force: true });
  mkdirSync(stick, { recursive: true });
  cpSync(join(pageDir, "index.html"), join(stick, "index.html"));
  for (const url of [pathToFileURL(join(stick, "index.html")).href, server.url("index.html")]) {
    const p = await browser.newPage();
    const errors = watchConsole(p);
    await open(p, url);
    await answer(p, true);
    // What the browser reports of the page's loads comes a moment later.
    await new Promise((r) => setTimeout(r, 500));
    check(errors().length === 0, `${url}: a clean console: ${JSON.stringify(errors())}`);
    await p.close();
  }
}

const launchers = {
  chromium: (profile, flags) => Browser.launch(profile, { flags }),
  firefox: (profile, prefs) => {
    mkdirSync(join(profile, "data"), { recursive: true });
    writeFileSync(join(profile, "data", "user.js"), Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(""));
    return Firefox.launch(profile);
  },
  webkit: (profile, options) => WebKit.launch(profile, options),
};
const settings = {
  "no-wasm": { chromium: ["--js-flags=--jitless"], firefox: { "javascript.options.wasm": false } },
  // WebKit runs no script of the page's, and still those of WebDriver.
  "no-script": { chromium: [], firefox: { "javascript.enabled": false },
    webkit: { browserArgs: ["--enable-javascript=false"] } },
};
const profile = join(work, engine);
rmSync(profile, { recursive: true, force: true });
const browser = await launchers[engine](profile, settings[suite]?.[engine] ?? { chromium: [], firefox: {}, webkit: {} }[engine]);
const server = await datedServer(pageDir);
const t0 = Date.now();
try {
  switch (suite) {
    case "update": await update(browser); break;
    case "installs": await installs(browser); break;
    case "stalls": await stalls(browser); break;
    case "streams": await streams(browser); break;
    case "no-wasm": await noWasm(browser, server); break;
    case "no-script": await noScript(browser, server); break;
    case "meta": await meta(browser, server); break;
    default: throw new Error(`unknown suite ${suite}`);
  }
} catch (e) {
  broken(e);
} finally {
  server.stop();
  await browser.close();
}
finish(suite, ` on ${browser.version} in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
