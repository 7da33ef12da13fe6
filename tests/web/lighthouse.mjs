// Lighthouse's accessibility, best-practices and SEO audits of the page as
// a school's server sends it (gzipped), on Debian's Chromium; every category
// must score 1. Run by scripts/lighthouse.sh, which installs the pinned
// Lighthouse.
//
//   node lighthouse.mjs LIGHTHOUSE_CLI PAGE_DIR WORK_DIR
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const [cli, root, work] = process.argv.slice(2);
mkdirSync(work, { recursive: true });
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".bmp": "image/bmp",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=windows-1250" };
const server = createServer((req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  let file = join(root, path);
  try {
    if (statSync(file).isDirectory()) file = join(file, "index.html");
    let body = readFileSync(file);
    const headers = { "content-type": types[extname(file)] || "application/octet-stream", "vary": "accept-encoding",
      "last-modified": statSync(file).mtime.toUTCString() };
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = gzipSync(body, { level: 9 });
      headers["content-encoding"] = "gzip";
    }
    res.writeHead(200, headers);
    res.end(body);
  } catch {
    res.writeHead(404, { "content-type": "text/plain" });
    res.end("not found");
  }
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const report = join(work, "lighthouse.json");
const flags = ["--headless=new", "--no-first-run", `--user-data-dir=${join(work, "chromium")}`];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");
// The CLI runs in a child, so that this process keeps serving meanwhile.
const run = await new Promise((resolve) => {
  const child = spawn(process.execPath, [cli, url, "--only-categories=accessibility,best-practices,seo",
    "--output=json", `--output-path=${report}`, `--chrome-flags=${flags.join(" ")}`, "--quiet"],
  { stdio: "inherit", env: { ...process.env, CHROME_PATH: process.env.RACHULEC_CHROMIUM || "/usr/bin/chromium" } });
  child.on("exit", resolve);
});
server.close();
if (run !== 0) {
  console.log(`FAIL lighthouse exited with ${run}`);
  process.exit(1);
}
const result = JSON.parse(readFileSync(report, "utf8"));
let failed = false;
for (const [id, category] of Object.entries(result.categories)) {
  console.log(`${id}: ${category.score}`);
  if (category.score === 1) continue;
  failed = true;
  for (const ref of category.auditRefs) {
    const audit = result.audits[ref.id];
    if (ref.weight > 0 && audit.score !== null && audit.score < 1) console.log(`  FAIL ${ref.id}: ${audit.title}`);
  }
}
console.log(`Lighthouse ${result.lighthouseVersion} on ${result.environment.hostUserAgent}; report ${report}`);
process.exit(failed ? 1 : 0);
