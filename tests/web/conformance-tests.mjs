// The library's conformance cases on the page: the changes made by the
// library's own page (conformance.html) through its controls, the reports
// from the engine's real keyboard, and what shows read back from the page's
// elements and, in Chromium, from its accessibility tree.
//
//   node conformance-tests.mjs --engine chromium|firefox|webkit --page DIR --work DIR
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser, serve } from "./Browser.mjs";
import { broken, check, equal, finish, folderOption } from "./Checks.mjs";
import { Firefox } from "./Firefox.mjs";
import { WebKit } from "./WebKit.mjs";

const args = process.argv.slice(2);
const engine = args[args.indexOf("--engine") + 1] || "chromium";
const pageDir = folderOption(args, "page");
const work = folderOption(args, "work");
const engines = { chromium: Browser, firefox: Firefox, webkit: WebKit };
const unexposed = "(not exposed)";

// The 25 x 25 blue bitmap the other realisations' cases load too; the page
// fetches it before it starts.
function blueBitmap(size = 25) {
  const stride = (size * 3 + 3) & ~3;
  const b = Buffer.alloc(54 + stride * size);
  b.write("BM", 0, "latin1");
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(size, 18);
  b.writeInt32LE(size, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) b[54 + y * stride + x * 3] = 0xff;
  return b;
}

const settle = async (page) => {
  await page.until("!(window.Module && Module.okno && Module.okno.waiting)", "the focus to land");
  await page.eval("new Promise((r) => setTimeout(() => r(1), 0))");
};

// What the page shows of control, read as the table names the read.
const readPage = (read, control) => `(() => {
  const el = (n) => document.querySelector('[data-name="' + n + '"]');
  const e = el(${JSON.stringify(control)});
  const read = ${JSON.stringify(read)};
  if (read === "Focus") {
    const a = document.activeElement && document.activeElement.closest("[data-name]");
    return a ? a.dataset.name : "(none)";
  }
  if (!e) return "(no element)";
  const form = el("Form1");
  switch (read) {
    case "Text": return e === form ? document.title : e.tagName === "INPUT" ? e.value : e.textContent;
    case "Enabled": return e.disabled ? "no" : "yes";
    case "Visible": return !e.hidden && e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden" ? "yes" : "no";
    case "Bounds": {
      // In the form's own pixels: the page scales the form to its viewport.
      const scale = Number(form.dataset.scale || 1);
      const r = e.getBoundingClientRect(), f = form.getBoundingClientRect();
      return [r.left - f.left - form.clientLeft, r.top - f.top - form.clientTop, r.width, r.height]
        .map((v) => Math.round(v / scale)).join(",");
    }
    case "Picture": {
      if (!e.width || !e.height) return "empty";
      const p = e.getContext("2d").getImageData(e.width >> 1, e.height >> 1, 1, 1).data;
      return p[0] === 0 && p[1] === 0 && p[2] === 255 && p[3] === 255 ? "shown" : "empty";
    }
  }
  return "(unknown read " + read + ")";
})()`;

// The accessible name and role as Chromium's accessibility tree has them.
async function readAccessible(page, read, control) {
  if (engine !== "chromium") return unexposed;
  const { result } = await page.send("Runtime.evaluate", { expression: `document.querySelector('[data-name="${control}"]')` });
  const { nodes } = await page.send("Accessibility.getPartialAXTree", { objectId: result.objectId, fetchRelatives: false });
  const node = nodes[0] || {};
  if (read === "Name") return node.name?.value ?? "";
  const roles = { textbox: "entry", button: "button", image: "graphic", img: "graphic", StaticText: "label" };
  const role = node.role?.value;
  return roles[role] || `role ${role}`;
}

// The error boxes' texts, as their OK was pressed.
let boxes = [];

async function closeErrorBox(page) {
  await page.until("document.querySelector('dialog[open]')", "the error box");
  boxes.push(await page.eval("document.querySelector('dialog[open] p').textContent"));
  // The box takes the focus on its OK.
  await page.key("Enter");
  await page.until("!document.querySelector('dialog[open]')", "the error box to close");
}

async function read(page, e) {
  if (e.read === "ErrorBox") return boxes.join(",");
  if (e.read === "Keys" || e.read === "Clicks") return page.eval(`UTF8ToString(Module._conformance_handlers(${e.read === "Keys" ? 1 : 0}))`);
  if (e.read === "Name" || e.read === "Role") return readAccessible(page, e.read, e.control);
  return page.eval(readPage(e.read, e.control));
}

// Another window of the browser's, in front, and back: the page's window
// loses the focus and gets it again, each engine by its own protocol.
const otherWindow = {
  chromium: {
    async leave(page) { const other = await browser.newPage(); await browser.send("Target.activateTarget", { targetId: other.targetId }); return other; },
    async back(page, other) { await browser.send("Target.activateTarget", { targetId: page.targetId }); await other.close(); },
  },
  firefox: {
    async leave() { const { context } = await browser.send("browsingContext.create", { type: "window" }); await browser.send("browsingContext.activate", { context }); return context; },
    async back(page, context) { await browser.send("browsingContext.activate", { context: page.context }); await browser.send("browsingContext.close", { context }); },
  },
  webkit: {
    async leave() {
      const ours = await browser.cmd("GET", "/window");
      const { handle } = await browser.cmd("POST", "/window/new", { type: "window" });
      await browser.cmd("POST", "/window", { handle });
      return ours;
    },
    async back(page, ours) {
      await browser.cmd("DELETE", "/window");
      await browser.cmd("POST", "/window", { handle: ours });
    },
  },
}[engine];
let other = null;

async function send(page, step) {
  switch (step.act) {
    case "CloseErrorBox": return closeErrorBox(page);
    case "LeaveWindow":
      await page.eval("(window.conformanceBlurred = false, addEventListener('blur', () => { window.conformanceBlurred = true; }, { once: true }), 1)");
      other = await otherWindow.leave(page);
      return;
    case "ReturnWindow":
      await otherWindow.back(page, other);
      other = null;
      equal(await page.eval("window.conformanceBlurred"), true, "the page's window lost the focus to the other one");
      return;
    case "Type": return page.type(step.text);
    case "Enter": return page.key("Enter");
    case "Space": return page.key("Space");
    case "SpaceDown": return page.keyDown("Space");
    case "SpaceUp": return page.keyUp("Space");
    case "Tab": return page.key("Tab");
    case "ShiftTab": return page.key("Tab", { held: ["Shift"] });
  }
  throw new Error(`no input for ${step.act}`);
}

// The table names the page "web", and an engine by its name where it differs.
const named = (list, name) => ` ${list} `.includes(` ${name} `) || ` ${list} `.includes(` ${engine} `);

writeFileSync(join(pageDir, "conformance-picture.bmp"), blueBitmap());
const browser = await engines[engine].launch(join(work, engine));
const server = await serve(pageDir);
const started = Date.now();
try {
  const page = await browser.newPage({ width: 800, height: 600 });
  if (engine === "chromium") await page.send("Accessibility.enable");
  await page.goto(server.url("conformance.html"), { started: "window.Module && Module.conformanceReady" });
  const cases = JSON.parse(await page.eval("UTF8ToString(Module._conformance_cases())"));
  for (const [i, c] of cases.entries()) {
    if (named(c.notOn, "web")) { console.log(`${c.name}: not on the page (${c.whyNot})`); continue; }
    boxes = [];
    await page.eval(`Module._conformance_start()`);
    await settle(page);
    for (const [j, step] of c.steps.entries()) {
      if (step.report) await send(page, step);
      else await page.eval(`Module._conformance_change(${i}, ${j})`);
      await settle(page);
    }
    if (!c.steps.some((step) => step.act === "CloseErrorBox")) {
      equal(await page.eval("!!document.querySelector('dialog[open]')"), false, `${c.name}: no error box`);
    }
    for (const e of c.expect) {
      const got = await read(page, e);
      if (got === unexposed) continue;
      if (named(e.differsOn, "web")) check(got !== e.value, `${c.name}: ${e.read} ${e.control} no longer differs here (${e.why})`);
      else equal(got, e.value, `${c.name}: ${e.read} ${e.control}`);
    }
  }
  if (page.errors?.length) equal(page.errors.map((e) => e.exception?.description || e.text), [], "script errors in the page");
} catch (e) {
  broken(e);
} finally {
  server.close();
  await browser.close();
}
finish(`conformance on ${engine}`, ` on ${browser.version} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
