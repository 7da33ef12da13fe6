// The page's figures in Chromium headless, by hand (BENCHMARKS.md):
//   node bench/web/web-bench.mjs PAGE_DIR [ROUNDS]
// 1. navigation to the first question painted, the page against a minimal
//    page with a labelled input and a button, alternately in one browser;
// 2. the page's transfer size, everything in, gzip-compressed;
// 3. an answer round: Enter key-down to the verdict painted.
import { copyFileSync, readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { Browser, serve } from "../../tests/web/Browser.mjs";

const pageDir = resolve(process.argv[2] || "build/web/page");
const rounds = Number(process.argv[3] || 31);
copyFileSync(join(dirname(fileURLToPath(import.meta.url)), "minimal.html"), join(pageDir, "bench-minimal.html"));

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
// Painted: one frame after the program has started, the way the minimal page marks it.
const mark = `new Promise((r) => { const f = () => { const e = document.activeElement;
  if (e && e.dataset && e.dataset.name === "Edit1") requestAnimationFrame(() => setTimeout(() => r(performance.now()), 0));
  else setTimeout(f, 1); }; f(); })`;

const browser = await Browser.launch(join(pageDir, "..", "chromium-bench"));
const server = await serve(pageDir);
try {
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  const program = [], minimal = [];
  for (let i = 0; i < rounds; i++) {
    await page.send("Page.navigate", { url: server.url("index.html") });
    await page.until("document.readyState !== 'loading' && typeof Module !== 'undefined'", "the page");
    program.push(await page.eval(mark));
    await page.send("Page.navigate", { url: server.url("bench-minimal.html") });
    await page.until("window.benchPainted", "the minimal page");
    minimal.push(await page.eval("window.benchPainted"));
  }
  const p = median(program), m = median(minimal);
  console.log(`first question painted: page median ${p.toFixed(1)} ms, minimal page ${m.toFixed(1)} ms, ratio ${(p / m).toFixed(2)} (${rounds} rounds each, alternately)`);

  // Everything the page loads: index.html, the two pictures; the rest is fetched only to install.
  const files = ["index.html", "Obrazki/OK.bmp", "Obrazki/Blad.bmp"];
  const all = readdirSync(pageDir, { recursive: true }).filter((f) => statSync(join(pageDir, f)).isFile() && !/^(probe|bench-)/.test(f));
  const size = (list) => list.reduce((n, f) => n + gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length, 0);
  console.log(`transfer size, gzip: the page as it starts (${files.join(", ")}) ${(size(files) / 1024).toFixed(1)} KiB; every shipped file ${(size(all) / 1024).toFixed(1)} KiB`);

  // Answer rounds: Enter's key-down until the handlers are done (the verdict's
  // texts set), and until the next frame has painted it.
  await page.send("Page.navigate", { url: server.url("index.html") });
  await page.until("document.readyState !== 'loading' && typeof Module !== 'undefined'", "the page");
  await page.eval(mark);
  const handled = [], painted = [];
  for (let i = 0; i < 200; i++) {
    await page.type("7");
    await page.eval(`(() => { window.benchRound = new Promise((r) => {
      let down = 0, done = 0;
      addEventListener("keydown", () => { down = performance.now(); }, { once: true, capture: true });
      addEventListener("keydown", () => { done = performance.now();
        requestAnimationFrame(() => setTimeout(() => r([done - down, performance.now() - down]), 0)); }, { once: true });
    }); })()`);
    await page.key("Enter");
    const [h, p] = await page.eval("window.benchRound");
    handled.push(h);
    painted.push(p);
    await page.key("Enter");
  }
  console.log(`answer round, Enter key-down to the verdict set: median ${median(handled).toFixed(2)} ms, worst ${Math.max(...handled).toFixed(2)} ms; to the verdict painted: median ${median(painted).toFixed(1)} ms, worst ${Math.max(...painted).toFixed(1)} ms (200 rounds)`);
} finally {
  server.close();
  await browser.close();
}
