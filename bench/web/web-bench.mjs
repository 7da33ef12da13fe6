// The page's figures in Chromium headless, by hand (BENCHMARKS.md):
//   node bench/web/web-bench.mjs PAGE_DIR [ROUNDS]
// 1. navigation until the first question has painted, the page against a
//    minimal page with a labelled input and a button, alternately in one
//    browser: opened for the first time (a new renderer process each round,
//    from the file and from 127.0.0.1), and opened again in the same tab;
// 2. the page's transfer size, everything in, gzip-compressed;
// 3. an answer round: Enter key-down to the verdict painted.
import { copyFileSync, readFileSync, readdirSync, statSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { Browser, Page, serve } from "../../tests/web/Browser.mjs";

const pageDir = resolve(process.argv[2] || "build/web/page");
const rounds = Number(process.argv[3] || 31);
copyFileSync(join(dirname(fileURLToPath(import.meta.url)), "minimal.html"), join(pageDir, "bench-minimal.html"));

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
// Painted: one frame after the entry has the focus, the way the minimal page
// marks itself; put in before the page's own scripts run.
const marker = `addEventListener("focusin", function mark(e) {
  if (!e.target.dataset || e.target.dataset.name !== "Edit1") return;
  removeEventListener("focusin", mark, true);
  requestAnimationFrame(() => setTimeout(() => { window.benchPainted = performance.now(); }, 0));
}, true);`;

const browser = await Browser.launch(join(pageDir, "..", "chromium-bench"));
const server = await serve(pageDir);

// A tab showing about:blank, in a browser context of its own when one is
// given, marking its pages' first question.
async function tab(browserContextId) {
  const { targetId } = await browser.send("Target.createTarget", { url: "about:blank", ...(browserContextId ? { browserContextId } : {}) });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const page = new Page(browser, sessionId, targetId);
  await page.send("Page.enable");
  await page.send("Runtime.enable");
  await page.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.send("Page.addScriptToEvaluateOnNewDocument", { source: marker });
  return page;
}

// Milliseconds from the navigation's start until the first question painted.
async function painted(page, url) {
  await page.send("Page.navigate", { url });
  await page.until("window.benchPainted", url, 20000);
  return page.eval("window.benchPainted");
}

// The first open: a new browser context, so a renderer process of its own.
async function firstOpen(url) {
  const { browserContextId } = await browser.send("Target.createBrowserContext");
  try {
    return await painted(await tab(browserContextId), url);
  } finally {
    await browser.send("Target.disposeBrowserContext", { browserContextId });
  }
}

const report = (what, program, minimal) => {
  const p = median(program), m = median(minimal);
  console.log(`${what}: page median ${p.toFixed(1)} ms, minimal page ${m.toFixed(1)} ms, ratio ${(p / m).toFixed(2)} (${rounds} rounds each, alternately)`);
};

try {
  const urls = {
    file: [pathToFileURL(join(pageDir, "index.html")).href, pathToFileURL(join(pageDir, "bench-minimal.html")).href],
    http: [server.url("index.html"), server.url("bench-minimal.html")],
  };
  const first = { file: [[], []], http: [[], []] };
  for (let i = 0; i < rounds; i++) {
    for (const from of ["file", "http"]) {
      first[from][0].push(await firstOpen(urls[from][0]));
      first[from][1].push(await firstOpen(urls[from][1]));
    }
  }
  report("first question painted, first open from the file", ...first.file);
  report("first question painted, first open from 127.0.0.1", ...first.http);

  const page = await tab();
  const again = [[], []];
  await painted(page, urls.http[0]);
  for (let i = 0; i < rounds; i++) {
    again[0].push(await painted(page, urls.http[0]));
    again[1].push(await painted(page, urls.http[1]));
  }
  report("first question painted, opened again in the same tab from 127.0.0.1", ...again);

  // Everything the page loads: index.html, the two pictures; the rest is fetched only to install.
  const files = ["index.html", "Obrazki/OK.bmp", "Obrazki/Blad.bmp"];
  const all = readdirSync(pageDir, { recursive: true }).filter((f) => statSync(join(pageDir, f)).isFile() && !/^(probe|bench-)/.test(f));
  const size = (list) => list.reduce((n, f) => n + gzipSync(readFileSync(join(pageDir, f)), { level: 9 }).length, 0);
  console.log(`transfer size, gzip: the page as it starts (${files.join(", ")}) ${(size(files) / 1024).toFixed(1)} KiB; every shipped file ${(size(all) / 1024).toFixed(1)} KiB`);

  // Answer rounds: Enter's key-down until the handlers are done (the verdict's
  // texts set), and until the next frame has painted it.
  await painted(page, urls.http[0]);
  const handled = [], drawn = [];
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
    drawn.push(p);
    await page.key("Enter");
  }
  console.log(`answer round, Enter key-down to the verdict set: median ${median(handled).toFixed(2)} ms, worst ${Math.max(...handled).toFixed(2)} ms; to the verdict painted: median ${median(drawn).toFixed(1)} ms, worst ${Math.max(...drawn).toFixed(1)} ms (200 rounds)`);
} finally {
  server.close();
  await browser.close();
}
