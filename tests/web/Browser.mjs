// Chromium headless driven over the DevTools protocol on a pipe (fds 3 and
// 4, messages ended by a NUL byte), and a static server on 127.0.0.1 for the
// pages: nothing from npm, no browser download.
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdirSync, readFileSync, statSync } from "node:fs";
import { extname, join, normalize } from "node:path";

export class Browser {
  // profile: a folder of its own for the browser's profile and HOME; flags:
  // more of the browser's command line; windowed: a window on $DISPLAY (for a
  // screen reader) instead of headless.
  static async launch(profile, { executable = process.env.RACHULEC_CHROMIUM || "/usr/bin/chromium", flags = [], windowed = false } = {}) {
    mkdirSync(profile, { recursive: true });
    const args = [
      ...(windowed ? ["--force-renderer-accessibility", "--window-size=800,600", "--window-position=0,0"] : ["--headless"]),
      "--remote-debugging-pipe", `--user-data-dir=${profile}/data`,
      "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--disable-extensions", "--disable-features=Translate",
      "--disable-background-networking", "--disable-sync", "--mute-audio",
      "--lang=pl-PL", "--accept-lang=pl-PL,pl", ...flags, "about:blank",
    ];
    // A browser started by root needs its sandbox off.
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn(executable, args, {
      stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"],
      env: { ...process.env, HOME: profile, LANGUAGE: "pl", LANG: "pl_PL.UTF-8" },
    });
    let stderr = "";
    child.stderr.on("data", (d) => { stderr += d; if (stderr.length > 20000) stderr = stderr.slice(-10000); });
    const browser = new Browser(child, () => stderr);
    const version = await browser.send("Browser.getVersion");
    browser.version = version.product;
    return browser;
  }

  constructor(child, stderr) {
    this.child = child;
    this.stderr = stderr;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.out = child.stdio[3];
    let buffer = Buffer.alloc(0);
    child.stdio[4].on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    this.exited.then(() => {
      for (const { reject } of this.pending.values()) reject(new Error("the browser has exited:\n" + stderr()));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.out.write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // A new tab of width x height CSS pixels; mobile: a touch phone's.
  async newPage({ width = 1280, height = 800, mobile = false, scale = 1 } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile });
    if (mobile) await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    return page;
  }

  async close() {
    try { await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]); } catch {}
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
    await this.exited;
  }
}

const keys = {
  Enter: { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" },
  NumpadEnter: { key: "Enter", code: "NumpadEnter", windowsVirtualKeyCode: 13, text: "\r", location: 3 },
  Space: { key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " " },
  Tab: { key: "Tab", code: "Tab", windowsVirtualKeyCode: 9 },
  Shift: { key: "Shift", code: "ShiftLeft", windowsVirtualKeyCode: 16 },
  Control: { key: "Control", code: "ControlLeft", windowsVirtualKeyCode: 17 },
};

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.errors = [];
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === "Runtime.exceptionThrown") this.errors.push(m.params.exceptionDetails);
      for (const w of this.waiters.splice(0)) w(m);
    });
    this.waiters = [];
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of a page expression (awaited when it is a promise).
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Waits for a page expression to be true.
  async until(expression, what, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      if (await this.eval(`!!(${expression})`)) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what || expression}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async goto(url, { started = "document.title === 'Rachulec v1.0' || !!document.querySelector('.okno-ended, dialog[open]')" } = {}) {
    this.errors = [];
    // From a blank page, so that an address differing only after "#" loads anew.
    await this.send("Page.navigate", { url: "about:blank" });
    await this.until("location.href === 'about:blank'", "a blank page");
    await this.send("Page.navigate", { url });
    await this.until(started, `the program to start at ${url}`);
  }

  async modifiers(held) {
    return (held.includes("Alt") ? 1 : 0) | (held.includes("Control") ? 2 : 0) | (held.includes("Shift") ? 8 : 0);
  }

  // A key as the keyboard gives it: down (and up, unless held); repeats:
  // auto-repeated key-downs before it comes up.
  async key(name, { held = [], repeats = 0 } = {}) {
    const k = keys[name];
    const modifiers = await this.modifiers(held);
    for (const m of held) await this.send("Input.dispatchKeyEvent", { type: "rawKeyDown", modifiers, ...keys[m] });
    const text = held.includes("Control") || held.includes("Alt") ? undefined : k.text;
    await this.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", modifiers, ...k, text });
    for (let i = 0; i < repeats; i++) {
      await this.send("Input.dispatchKeyEvent", { type: text ? "keyDown" : "rawKeyDown", modifiers, autoRepeat: true, ...k, text });
    }
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", modifiers, ...k, text: undefined });
    for (const m of held.slice().reverse()) await this.send("Input.dispatchKeyEvent", { type: "keyUp", modifiers: 0, ...keys[m] });
  }

  // Half a key press: down and left down (pressed again while down, the
  // keyboard repeats it), or up.
  async keyDown(name) {
    const k = keys[name];
    this.held ||= new Set();
    await this.send("Input.dispatchKeyEvent", { type: k.text ? "keyDown" : "rawKeyDown", modifiers: 0, autoRepeat: this.held.has(name), ...k });
    this.held.add(name);
  }

  async keyUp(name) {
    this.held?.delete(name);
    await this.send("Input.dispatchKeyEvent", { type: "keyUp", modifiers: 0, ...keys[name], text: undefined });
  }

  // Text typed key by key.
  async type(text) {
    for (const ch of text) {
      const upper = ch.toUpperCase();
      const vk = /[0-9]/.test(ch) ? ch.charCodeAt(0) : /[a-z]/i.test(ch) ? upper.charCodeAt(0) : 0;
      const code = /[0-9]/.test(ch) ? `Digit${ch}` : /[a-z]/i.test(ch) ? `Key${upper}` : "";
      await this.send("Input.dispatchKeyEvent", { type: "keyDown", key: ch, code, windowsVirtualKeyCode: vk, text: ch });
      await this.send("Input.dispatchKeyEvent", { type: "keyUp", key: ch, code, windowsVirtualKeyCode: vk });
    }
  }

  // A mouse click (or, touch, a tap) in the middle of the element selector names.
  async click(selector, { touch = false } = {}) {
    const r = await this.eval(`(() => { const b = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: b.left + b.width / 2, y: b.top + b.height / 2 }; })()`);
    if (touch) {
      await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: r.x, y: r.y }] });
      await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      return;
    }
    for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
      await this.send("Input.dispatchMouseEvent", { type, x: r.x, y: r.y, button: "left", clickCount: 1 });
    }
  }

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    await this.browser.send("Target.closeTarget", { targetId: this.targetId });
  }
}

// Serves root on 127.0.0.1 at a port of its own; url() is its address.
export async function serve(root) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".bmp": "image/bmp",
    ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=windows-1250" };
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
    let file = join(server.root, path);
    try {
      if (statSync(file).isDirectory()) file = join(file, "index.html");
      const body = readFileSync(file);
      res.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream", "cache-control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404, { "content-type": "text/plain" });
      res.end("not found");
    }
  });
  server.root = root;
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  server.url = (path = "") => `http://127.0.0.1:${server.address().port}/${path}`;
  return server;
}
