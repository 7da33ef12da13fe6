// The page with large pictures in Chromium headless, by hand (BENCHMARKS.md):
//   node bench/web/pictures-bench.mjs PAGE_DIR [ROUNDS]
// The page as shipped, with an 8,000 x 8,000 1-bit OK.bmp (8 MB) and with a
// 4,000 x 3,000 24-bit photo as OK.bmp (36 MB), made here and served from
// 127.0.0.1, each both without a Content-Length (as the tests' server sends
// them) and with one (as most static servers do), in turn in
// one browser, each round beginning one further on: navigation until the
// first question has painted (and until OK.bmp's last byte arrived, which
// may come later), and the WebAssembly memory then and once the right
// answer's picture has painted.
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { Browser } from "../../tests/web/Browser.mjs";

const pageDir = resolve(process.argv[2] || "build/web/page");
const rounds = Number(process.argv[3] || 11);
const root = join(pageDir, "..", "pictures-bench");

// A bottom-up bitmap file of the given size and bits (1 or 24); colour(x, y)
// gives a pixel's palette index or 0xRRGGBB, y counted from the top.
function bitmap(width, height, bits, colour) {
  const palette = bits === 1 ? [0xffffff, 0x008000] : [];
  const stride = Math.ceil((width * bits) / 32) * 4;
  const at = 54 + 4 * palette.length;
  const b = Buffer.alloc(at + stride * height);
  b.write("BM", 0, "latin1");
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(at, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(bits, 28);
  palette.forEach((c, i) => b.writeUInt32LE(c, 54 + 4 * i));
  for (let y = 0; y < height; y++) {
    const row = at + stride * (height - 1 - y);
    for (let x = 0; x < width; x++) {
      const c = colour(x, y);
      if (bits === 1) {
        if (c) b[row + (x >> 3)] |= 0x80 >> (x & 7);
      } else {
        b[row + 3 * x] = c & 0xff;
        b[row + 3 * x + 1] = (c >> 8) & 0xff;
        b[row + 3 * x + 2] = c >> 16;
      }
    }
  }
  return b;
}

// Each in a folder of its own, named as the figures name it.
const variants = {
  shipped: null,
  "8000x8000-1-bit": bitmap(8000, 8000, 1, (x, y) => ((x >> 3) + (y >> 3)) & 1),
  "4000x3000-24-bit": bitmap(4000, 3000, 24, (x, y) => ((x * 255) / 4000) << 16 | ((y * 255) / 3000) << 8 | 0x40),
};
rmSync(root, { recursive: true, force: true });
for (const [name, ok] of Object.entries(variants)) {
  const dir = join(root, name);
  mkdirSync(join(dir, "Obrazki"), { recursive: true });
  copyFileSync(join(pageDir, "index.html"), join(dir, "index.html"));
  copyFileSync(join(pageDir, "Obrazki", "Blad.bmp"), join(dir, "Obrazki", "Blad.bmp"));
  if (ok) writeFileSync(join(dir, "Obrazki", "OK.bmp"), ok);
  else copyFileSync(join(pageDir, "Obrazki", "OK.bmp"), join(dir, "Obrazki", "OK.bmp"));
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
// From the document's start: one frame after the question's first factor is there.
// Marked as bench/web/web-bench.mjs marks it: a frame after the entry has
// the focus, which the program puts once the question is set.
const watch = `addEventListener("focusin", function mark(e) {
  if (!e.target.dataset || e.target.dataset.name !== "Edit1") return;
  removeEventListener("focusin", mark, true);
  requestAnimationFrame(() => setTimeout(() => { window.benchQuestion = performance.now(); }, 0));
}, true);`;
const memory = "wasmMemory.buffer.byteLength";

// The page's folder from 127.0.0.1, each file read once and kept, so that
// the server's own disk reads stay out of the figures; with length, each
// answer with a Content-Length, as a static server sends a file, otherwise
// without one, as the tests' server does.
async function serveFrom(dir, length) {
  const types = { ".html": "text/html; charset=utf-8", ".bmp": "image/bmp" };
  const kept = new Map();
  const s = createServer((req, res) => {
    const file = join(dir, normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, ""));
    try {
      if (!kept.has(file)) kept.set(file, readFileSync(file));
      const body = kept.get(file);
      res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream",
        ...(length ? { "content-length": body.length } : {}), "cache-control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404, { "content-type": "text/plain" });
      res.end("not found");
    }
  });
  await new Promise((r) => s.listen(0, "127.0.0.1", r));
  s.url = (path = "") => `http://127.0.0.1:${s.address().port}/${path}`;
  return s;
}

const browser = await Browser.launch(join(pageDir, "..", "chromium-bench"));
const server = await serveFrom(root, false);
const withLength = await serveFrom(root, true);
// Each variant as figures name it, the folder it is in and its server.
const runs = Object.keys(variants).flatMap((name) => [[name, name, server],
  [`${name}, Content-Length`, name, withLength]]);
try {
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: watch });
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  const figures = Object.fromEntries(runs.map(([n]) => [n, { question: [], arrived: [], atStart: [], shown: [] }]));
  for (let i = 0; i < rounds; i++) {
    // Each round begins one further on: the page after another's big file
    // is not always the same one.
    for (const [name, dir, at] of [...runs.slice(i % runs.length), ...runs.slice(0, i % runs.length)]) {
      const f = figures[name];
      await page.send("Page.navigate", { url: "about:blank" });
      await page.until("location.href === 'about:blank'", "a blank page");
      await page.send("Page.navigate", { url: at.url(`${dir}/index.html`) });
      await page.until("window.benchQuestion", `the first question with ${name}`, 30000);
      f.question.push(await page.eval("window.benchQuestion"));
      f.atStart.push(await page.eval(memory));
      // The program may have started before the file's last byte came.
      const entry = `performance.getEntriesByType("resource").find((e) => /OK\\.bmp$/.test(e.name))`;
      await page.until(entry, `OK.bmp's last byte with ${name}`, 30000);
      f.arrived.push(await page.eval(`${entry}.responseEnd`));
      await page.until("document.activeElement && document.activeElement.dataset.name === 'Edit1'", "the entry's focus");
      const product = await page.eval(`Number(document.querySelector('[data-name="Label1"]').textContent) *
        Number(document.querySelector('[data-name="Label3"]').textContent)`);
      await page.type(String(product));
      await page.key("Enter");
      await page.until(`(() => { const c = document.querySelector('[data-name="Image1"]');
        return c && c.getAttribute("data-picture") && c.width > 0; })()`, `the picture with ${name}`, 30000);
      await page.eval("new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))");
      f.shown.push(await page.eval(memory));
    }
  }
  // Each against the shipped pictures from the same server: the page's own
  // framing differs between the two.
  const base = (name) => median(figures[name.endsWith(", Content-Length") ? "shipped, Content-Length" : "shipped"].question);
  const mib = (bytes) => (bytes / 1048576).toFixed(1);
  for (const [name, f] of Object.entries(figures)) {
    const q = median(f.question);
    console.log(`${name}: first question painted median ${q.toFixed(1)} ms (${(q / base(name)).toFixed(2)} x the shipped pictures' from the same server), ` +
      `range ${Math.min(...f.question).toFixed(1)}-${Math.max(...f.question).toFixed(1)} ms, OK.bmp's last byte in at ` +
      `${median(f.arrived).toFixed(1)} ms; WebAssembly memory ` +
      `${mib(Math.max(...f.atStart))} MiB at the question, ${mib(Math.max(...f.shown))} MiB with the picture shown (largest of ${rounds} rounds)`);
  }
} finally {
  server.close();
  withLength.close();
  await browser.close();
}
