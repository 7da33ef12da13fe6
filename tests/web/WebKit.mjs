// WebKitGTK (the engine of iPads' browsers) driven by its W3C WebDriver
// server, WebKitWebDriver, starting MiniBrowser in automation mode on the X
// display the test runs on; the same page methods as Browser.mjs.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { mkdirSync } from "node:fs";

const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

function freePort() {
  return new Promise((resolve) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

export class WebKit {
  // browserArgs: more of MiniBrowser's command line; env: more of its
  // environment (JavaScriptCore's JSC_ options among them).
  static async launch(profile, { driver = process.env.RACHULEC_WEBKIT_DRIVER || "/usr/bin/WebKitWebDriver",
    browserArgs = [], env = {} } = {}) {
    mkdirSync(profile, { recursive: true });
    const port = await freePort();
    const child = spawn(driver, [`--port=${port}`], { stdio: ["ignore", "pipe", "pipe"],
      env: { ...process.env, HOME: profile, XDG_CACHE_HOME: `${profile}/cache`, XDG_DATA_HOME: `${profile}/data`, ...env } });
    let output = "";
    child.stdout.on("data", (d) => { output += d; });
    child.stderr.on("data", (d) => { output += d; });
    const browser = new WebKit(child, `http://127.0.0.1:${port}`);
    const end = Date.now() + 20000;
    for (;;) {
      try { await fetch(`${browser.base}/status`); break; } catch {}
      if (Date.now() > end || child.exitCode !== null) throw new Error(`WebKitWebDriver did not start:\n${output}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    const session = await browser.request("POST", "/session", { capabilities: { alwaysMatch: {
      "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation", ...browserArgs] } } } });
    browser.session = session.sessionId;
    browser.version = `WebKitGTK/${session.capabilities.browserVersion}`;
    return browser;
  }

  constructor(child, base) {
    this.child = child;
    this.base = base;
    this.exited = new Promise((resolve) => child.on("exit", resolve));
  }

  async request(method, path, body) {
    const r = await fetch(`${this.base}${path}`, { method, headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const reply = await r.json();
    if (!r.ok) throw new Error(`${method} ${path}: ${reply.value?.error} ${reply.value?.message}`);
    return reply.value;
  }

  cmd(method, path, body) {
    return this.request(method, `/session/${this.session}${path}`, body);
  }

  // One window: the session's.
  async newPage({ width = 1280, height = 800 } = {}) {
    await this.cmd("POST", "/window/rect", { width, height });
    return new WebKitPage(this);
  }

  async close() {
    try { await this.request("DELETE", `/session/${this.session}`); } catch {}
    if (this.child.exitCode === null) this.child.kill("SIGTERM");
    await this.exited;
  }
}

const keys = { Enter: "\uE006", NumpadEnter: "\uE007", Space: " ", Tab: "\uE004", Shift: "\uE008", Control: "\uE009" };

class WebKitPage {
  constructor(browser) {
    this.browser = browser;
    this.errors = [];
  }

  async eval(expression) {
    const value = await this.browser.cmd("POST", "/execute/async", { args: [], script: `const done = arguments[arguments.length - 1];
      (async () => JSON.stringify(await (${expression})))().then((v) => done({ v }), (e) => done({ e: String(e) }));` });
    if (value.e) throw new Error(`${expression}: ${value.e}`);
    return value.v === undefined ? undefined : JSON.parse(value.v);
  }

  async until(expression, what, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.eval(`!!(${expression})`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what || expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async goto(url, { started } = {}) {
    await this.browser.cmd("POST", "/url", { url: "about:blank" });
    await this.browser.cmd("POST", "/url", { url });
    if (started) await this.until(started, `the program to start at ${url}`);
  }

  async actions(list) {
    await this.browser.cmd("POST", "/actions", { actions: list });
  }

  async key(name, { held = [], repeats = 0 } = {}) {
    const k = keys[name];
    const steps = [];
    for (const m of held) steps.push({ type: "keyDown", value: keys[m] });
    steps.push({ type: "keyDown", value: k });
    for (let i = 0; i < repeats; i++) steps.push({ type: "keyDown", value: k });
    steps.push({ type: "keyUp", value: k });
    for (const m of held.slice().reverse()) steps.push({ type: "keyUp", value: keys[m] });
    await this.actions([{ type: "key", id: "keyboard", actions: steps }]);
    await this.browser.cmd("DELETE", "/actions");
  }

  // Half a key press: down and left down (pressed again while down, the
  // keyboard repeats it), or up. key() lets go of a key left down.
  async keyDown(name) {
    await this.actions([{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: keys[name] }] }]);
  }

  async keyUp(name) {
    await this.actions([{ type: "key", id: "keyboard", actions: [{ type: "keyUp", value: keys[name] }] }]);
    await this.browser.cmd("DELETE", "/actions");
  }

  async type(text) {
    const steps = [];
    for (const ch of text) steps.push({ type: "keyDown", value: ch }, { type: "keyUp", value: ch });
    await this.actions([{ type: "key", id: "keyboard", actions: steps }]);
  }

  async click(selector) {
    const r = await this.eval(`(() => { const b = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: Math.round(b.left + b.width / 2), y: Math.round(b.top + b.height / 2) }; })()`);
    await this.actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
      { type: "pointerMove", x: r.x, y: r.y, origin: "viewport" }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]);
  }

  async close() {}
}
