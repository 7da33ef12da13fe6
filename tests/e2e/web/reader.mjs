// What a blind child hears: the page in a browser with a window, read by
// Orca (see reader.sh), typed into with real X key presses.
//   node reader.mjs ENGINE PAGE_DIR WORK
// Orca's debug log is $RACHULEC_ORCA_LOG; what it said from the byte
// $RACHULEC_ORCA_FROM on is the page's.
import { execFileSync } from "node:child_process";
import { closeSync, mkdirSync, openSync, readSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser, serve } from "../../web/Browser.mjs";
import { Firefox } from "../../web/Firefox.mjs";

const [engine, pageDir, work] = process.argv.slice(2);
const DEADLINE = 30000;
const QUIET = 1500; // what Orca says of one key has come once it is quiet this long

class Failure extends Error {}

// The SPEECH OUTPUT entries of Orca's log, read as they are written.
class Speech {
  constructor() {
    this.fd = openSync(process.env.RACHULEC_ORCA_LOG, "r");
    this.at = Number(process.env.RACHULEC_ORCA_FROM);
    this.rest = "";
    this.said = [];
    this.last = Date.now();
  }
  read() {
    const buffer = Buffer.alloc(65536);
    for (let n; (n = readSync(this.fd, buffer, 0, buffer.length, this.at)) > 0;) {
      this.at += n;
      this.rest += buffer.subarray(0, n).toString("utf8");
    }
    const lines = this.rest.split("\n");
    this.rest = lines.pop();
    for (const line of lines) {
      const m = /SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{/.exec(line);
      if (m) { this.said.push(m[1].trim()); this.last = Date.now(); }
    }
  }
  // What Orca says once action is done: everything up to the first quiet
  // spell after done(said) holds.
  async after(action, what, done) {
    this.read();
    const mark = this.said.length;
    if (action) await action();
    const end = Date.now() + DEADLINE;
    while (Date.now() < end) {
      this.read();
      const said = this.said.slice(mark);
      if (done(said) && Date.now() >= this.last + QUIET) return said;
      await new Promise((r) => setTimeout(r, 50));
    }
    throw new Failure(`Orca did not say ${what} within ${DEADLINE / 1000} s; it said ${JSON.stringify(this.said.slice(mark))}`);
  }
  close() { closeSync(this.fd); }
}

const xdotool = (...args) => execFileSync("xdotool", args, { encoding: "utf8", timeout: 30000 }).trim();
const VERDICTS = /Dobrze!|Wynik: \d+/g;
const verdicts = (said) => said.flatMap((s) => s.match(VERDICTS) || []);
const count = (said, text) => said.filter((s) => s.includes(text)).length;

function expectVerdict(said, verdict) {
  if (JSON.stringify(verdicts(said)) !== JSON.stringify([verdict])) throw new Failure(`verdicts ${JSON.stringify(verdicts(said))}, not ${verdict} once: ${JSON.stringify(said)}`);
  if (count(said, "Dalej") !== 1) throw new Failure(`the button "Dalej" not said once: ${JSON.stringify(said)}`);
  if (count(said, "Sprawdzenie")) throw new Failure(`the stale caption "Sprawdzenie" said: ${JSON.stringify(said)}`);
}

// The error box: an alert, its title and text read once; once it is
// closed, where the focus is.
async function errorBox(page, keys) {
  await page.eval("Module._probe_break_generator(1)");
  let said = await speech.after(() => keys("key", "Return"), "the error box", (s) => s.some((t) => t.includes("generator broken")));
  console.log(`the error box: ${JSON.stringify(said)}`);
  // The box's title, not the page's ("Rachulec v1.0").
  const titles = said.filter((t) => /\bRachulec\b(?! v1\.0)/.test(t)).length;
  if (count(said, "generator broken") !== 1 || titles !== 1) throw new Failure(`the error box's texts not said once: ${JSON.stringify(said)}`);
  // Chromium has Orca say "alert"; Firefox tells it an alert dialog is a dialog.
  if (!said.some((t) => /alert|dialog/i.test(t))) throw new Failure(`the error box not said to be an alert: ${JSON.stringify(said)}`);
  await page.eval("Module._probe_break_generator(0)");
  said = await speech.after(() => keys("key", "Return"), "the focus after the box", (s) => s.some((t) => t.includes("Dalej"))).catch(async (e) => {
    throw new Failure(`${e.message}; the page: ${JSON.stringify(await page.eval("[document.activeElement.outerHTML.slice(0, 80), !!document.querySelector('dialog'), document.hasFocus()]"))}`);
  });
  console.log(`after the box: ${JSON.stringify(said)}`);
}

let browser, server, speech, status = 0;
rmSync(join(work, engine), { recursive: true, force: true });
try {
  if (engine === "firefox") {
    process.env.GNOME_ACCESSIBILITY = "1";
    browser = await Firefox.launch(join(work, engine), { windowed: true });
  } else {
    // No offer to translate the page, which Orca would read out.
    mkdirSync(join(work, engine, "data", "Default"), { recursive: true });
    writeFileSync(join(work, engine, "data", "Default", "Preferences"), JSON.stringify({ translate: { enabled: false } }));
    browser = await Browser.launch(join(work, engine), { windowed: true });
  }
  server = await serve(pageDir);
  speech = new Speech();
  const page = await browser.newPage({ width: 800, height: 600 });
  const window = xdotool("search", "--sync", "--onlyvisible", "--name", engine === "firefox" ? "Firefox" : "Chromium").split("\n")[0];
  xdotool("windowfocus", "--sync", window);
  // A click into the tab's page, so that the keys and the focus are the
  // page's, not the address bar's.
  xdotool("mousemove", "--window", window, "400", "400", "click", "1");
  const keys = async (...args) => { xdotool("windowfocus", "--sync", window); xdotool(...args); };

  // The question, named and read at start-up with no key pressed.
  let said = await speech.after(() => page.goto(server.url("probe.html"), {
    started: "document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1'" }),
    "the question at start-up", (s) => s.some((t) => t.includes("6 razy 7")));
  console.log(`at start-up: ${JSON.stringify(said)}`);
  if (count(said, "6 razy 7") !== 1) throw new Failure(`the question not said once: ${JSON.stringify(said)}`);

  async function answer(text, verdict) {
    await speech.after(() => keys("type", "--delay", "40", text), `the keys ${text}`,
      (s) => s.filter((t) => t.length === 1).join("") === text);
    const heard = await speech.after(() => keys("key", "Return"), `the verdict ${verdict}`, (s) => verdicts(s).includes(verdict));
    console.log(`after ${text} and Enter: ${JSON.stringify(heard)}`);
    expectVerdict(heard, verdict);
  }
  await answer("42", "Dobrze!");
  said = await speech.after(() => keys("key", "Return"), "the next question", (s) => s.some((t) => t.includes("1 razy 1")));
  console.log(`going on: ${JSON.stringify(said)}`);
  if (count(said, "1 razy 1") !== 1 || verdicts(said).length) throw new Failure(`going on: ${JSON.stringify(said)}`);
  await answer("5", "Wynik: 1");

  await errorBox(page, keys);

} catch (e) {
  status = 1;
  console.log(`FAIL: ${e instanceof Failure ? e.message : e.stack || e}`);
} finally {
  speech?.close();
  server?.close();
  await browser?.close();
}
console.log(`reader in ${engine}: ${status ? "failed" : "passed"}`);
process.exit(status);
