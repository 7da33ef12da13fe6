// Firefox headless driven over WebDriver BiDi (a WebSocket; node 20 runs
// with --experimental-websocket), with the same page methods as Browser.mjs
// uses for Chromium where BiDi has them: evaluate, navigate, keys, text,
// clicks.
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";

export class Firefox {
  // windowed: a window on $DISPLAY (for a screen reader) instead of headless.
  static async launch(profile, { executable = process.env.RACHULEC_FIREFOX || "/usr/bin/firefox-esr", windowed = false } = {}) {
    mkdirSync(`${profile}/data`, { recursive: true });
    const child = spawn(executable, [...(windowed ? [] : ["--headless"]), "--no-remote", "--profile", `${profile}/data`,
      "--remote-debugging-port=0", "about:blank"], {
      stdio: ["ignore", "pipe", "pipe"],
      env: { ...process.env, HOME: profile, MOZ_CRASHREPORTER_DISABLE: "1" },
    });
    let output = "";
    const address = await new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`Firefox did not start:\n${output}`)), 30000);
      const look = (d) => {
        output += d;
        const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(output);
        if (m) { clearTimeout(timer); resolve(m[1]); }
      };
      child.stdout.on("data", look);
      child.stderr.on("data", look);
      child.on("exit", () => reject(new Error(`Firefox exited:\n${output}`)));
    });
    const browser = new Firefox(child, await open(`${address}/session`));
    const session = await browser.send("session.new", { capabilities: { alwaysMatch: { acceptInsecureCerts: true } } });
    browser.version = `Firefox/${session.capabilities.browserVersion}`;
    return browser;
  }

  constructor(child, socket) {
    this.child = child;
    this.socket = socket;
    this.nextId = 1;
    this.pending = new Map();
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    socket.addEventListener("message", (event) => {
      const m = JSON.parse(event.data);
      if (m.id && this.pending.has(m.id)) {
        const { resolve, reject, method } = this.pending.get(m.id);
        this.pending.delete(m.id);
        if (m.type === "error") reject(new Error(`${method}: ${m.error} ${m.message}`));
        else resolve(m.result);
      }
    });
  }

  send(method, params = {}) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  async newPage({ width = 1280, height = 800 } = {}) {
    const { context } = await this.send("browsingContext.create", { type: "tab" });
    await this.send("browsingContext.setViewport", { context, viewport: { width, height } });
    return new FirefoxPage(this, context);
  }

  async close() {
    try { await Promise.race([this.send("browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
  }
}

function open(url) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(url);
    socket.addEventListener("open", () => resolve(socket));
    socket.addEventListener("error", (e) => reject(new Error(`cannot open ${url}: ${e.message || e.type}`)));
  });
}

// WebDriver's key values.
const keys = {
  Enter: "\uE006", NumpadEnter: "\uE007", Space: " ", Tab: "\uE004", Shift: "\uE008", Control: "\uE009",
};

class FirefoxPage {
  constructor(browser, context) {
    this.browser = browser;
    this.context = context;
    this.errors = [];
  }

  async eval(expression) {
    const r = await this.browser.send("script.evaluate", {
      expression: `(async () => JSON.stringify(await (${expression})))()`,
      target: { context: this.context }, awaitPromise: true, resultOwnership: "none",
    });
    if (r.type === "exception") throw new Error(`${expression}: ${r.exceptionDetails.text}`);
    const text = r.result.value;
    return text === undefined ? undefined : JSON.parse(text);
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
    await this.browser.send("browsingContext.navigate", { context: this.context, url: "about:blank", wait: "complete" });
    await this.browser.send("browsingContext.navigate", { context: this.context, url, wait: "complete" });
    if (started) await this.until(started, `the program to start at ${url}`);
  }

  actions(list) {
    return this.browser.send("input.performActions", { context: this.context, actions: list });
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
    await this.browser.send("input.releaseActions", { context: this.context });
  }

  // Half a key press: down and left down (pressed again while down, the
  // keyboard repeats it), or up. key() lets go of a key left down.
  async keyDown(name) {
    await this.actions([{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: keys[name] }] }]);
  }

  async keyUp(name) {
    await this.actions([{ type: "key", id: "keyboard", actions: [{ type: "keyUp", value: keys[name] }] }]);
    await this.browser.send("input.releaseActions", { context: this.context });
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
      { type: "pointerMove", x: r.x, y: r.y }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]);
  }

  async close() {
    await this.browser.send("browsingContext.close", { context: this.context });
  }
}
