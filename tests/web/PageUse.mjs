// The page as a child uses it: a browser's minimum font size, presses
// beside the controls, the order in which a reader is told of a verdict and
// of the focus, and the error box's sign and its closing. Driven by
// web-tests.mjs, in Chromium and Firefox.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

// A profile whose browser shows no text smaller than px CSS pixels.
export function minimumFontProfile(engine, profile, px) {
  mkdirSync(join(profile, "data", "Default"), { recursive: true });
  if (engine === "chromium") {
    writeFileSync(join(profile, "data", "Default", "Preferences"),
      JSON.stringify({ webkit: { webprefs: { minimum_font_size: px, minimum_logical_font_size: px } } }));
  } else if (engine === "firefox") {
    writeFileSync(join(profile, "data", "user.js"), ["x-western", "x-central-euro", "x-unicode"]
      .map((group) => `user_pref("font.minimum-size.${group}", ${px});\n`).join(""));
  } else {
    throw new Error(`no minimum font size for ${engine}`);
  }
}

// Whatever is wrong with the form as shown: a caption cut off or outside its
// control, two controls on each other, a control outside the form or the
// form outside the viewport, controls out of the design's order.
const layoutFaults = (minimum) => `(() => {
  const el = (n) => document.querySelector('[data-name="' + n + '"]');
  const shown = (e) => !!e && !e.hidden && e.getClientRects().length > 0;
  const box = (e) => e.getBoundingClientRect();
  const inside = (a, b) => a.left >= b.left - 0.5 && a.top >= b.top - 0.5 && a.right <= b.right + 0.5 && a.bottom <= b.bottom + 0.5;
  const faults = [];
  // The browser's minimum applies: text asked for at 1 px is as tall as at the minimum.
  const probe = (px) => { const s = document.createElement("span"); s.textContent = "M";
    s.style.cssText = "position:absolute;font:" + px + "px sans-serif;line-height:1"; document.body.appendChild(s);
    const h = s.getBoundingClientRect().height; s.remove(); return h; };
  const smallest = probe(1) / probe(100) * 100;
  if (smallest < ${minimum} - 0.5) faults.push("the browser's smallest font " + smallest + " px");
  const form = box(document.querySelector(".okno-form"));
  const viewport = { left: 0, top: 0, right: document.documentElement.clientWidth, bottom: document.documentElement.clientHeight };
  if (!inside(form, viewport)) faults.push("the form outside the viewport");
  const controls = [...document.querySelectorAll(".okno-form .okno-control")].filter(shown);
  for (const c of controls) {
    const name = c.dataset.name, r = box(c), size = parseFloat(getComputedStyle(c).fontSize);
    if (!inside(r, form)) faults.push(name + " outside the form");
    if (c.tagName === "DIV") {
      const range = document.createRange();
      range.selectNodeContents(c);
      if (!inside(range.getBoundingClientRect(), r)) faults.push(name + "'s caption outside it");
    }
    if (c.tagName === "BUTTON" && (c.scrollWidth > c.clientWidth + 1 || c.scrollHeight > c.clientHeight + 1)) faults.push(name + "'s caption cut");
    if (c.tagName === "INPUT" && size * 1.1 > c.clientHeight) faults.push(name + " lower than its text");
  }
  for (const a of controls) for (const b of controls) {
    if (a === b || a.dataset.name > b.dataset.name) continue;
    const p = box(a), q = box(b);
    if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 && q.top < p.bottom - 0.5) faults.push(a.dataset.name + " on " + b.dataset.name);
  }
  const order = (a, b, how) => {
    if (!shown(el(a)) || !shown(el(b))) return;
    const p = box(el(a)), q = box(el(b));
    if (how === "left" ? p.right > q.left + 0.5 : p.bottom > q.top + 0.5) faults.push(a + " not " + how + " of " + b);
  };
  for (const row of [["Label1", "Label2", "Label3", "Label4", "Edit1"], ["Image1", "Label5", "Button1"]]) {
    for (let i = 1; i < row.length; i++) order(row[i - 1], row[i], "left");
  }
  for (const [a, b] of [["Edit1", "Button1"], ["Label1", "Image1"], ["Label3", "Label5"], ["Image1", "Label6"], ["Label5", "Label6"]]) order(a, b, "above");
  if (Math.abs(box(el("Edit1")).left - box(el("Button1")).left) > 0.5) faults.push("Edit1 and Button1 not lined up");
  return faults;
})()`;

// Every caption whole and nothing covered, in each state of the form, with
// the browser's minimum font size at phone and desktop sizes.
export async function largeText({ browser, engine, url, start, settle, readState, check, equal }, minimum) {
  const sizes = [
    { name: "phone", width: 360, height: 740, mobile: true, scale: 2 },
    { name: "small phone", width: 320, height: 568, mobile: true, scale: 2 },
    { name: "phone held sideways", width: 740, height: 360, mobile: true, scale: 2 },
    { name: "desktop", width: 1280, height: 800 },
  ];
  for (const size of sizes) {
    const page = await browser.newPage(size);
    const where = `${size.name} ${size.width}x${size.height}, fonts of ${minimum} px at least`;
    await start(page, url);
    equal(await page.eval(layoutFaults(minimum)), [], `${where}: asking`);
    await page.type("5");
    await page.key("Enter");
    await settle(page);
    equal((await page.eval(readState)).verdict, "Wynik: 42", `${where}: judged`);
    equal(await page.eval(layoutFaults(minimum)), [], `${where}: the wrong answer's verdict`);
    await page.key("Enter");
    await page.type("1");
    await page.key("Enter");
    await settle(page);
    equal(await page.eval(layoutFaults(minimum)), [], `${where}: the right answer's verdict`);
    // The entry's font keeps a phone from zooming in as it takes the focus.
    if (engine === "chromium") check(await page.eval(`parseFloat(getComputedStyle(document.querySelector('[data-name="Edit1"]')).fontSize) >= 16`), `${where}: the entry's font at 16 px at least`);
    await page.close();
  }
}

async function pressAt(page, engine, x, y, touch) {
  if (engine === "firefox" || engine === "webkit") {
    const origin = engine === "webkit" ? { origin: "viewport" } : {};
    await page.actions([{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions: [
      { type: "pointerMove", x: Math.round(x), y: Math.round(y), ...origin }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]);
  } else if (touch) {
    await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } else {
    for (const type of ["mouseMoved", "mousePressed", "mouseReleased"]) {
      await page.send("Input.dispatchMouseEvent", { type, x, y, button: "left", clickCount: 1 });
    }
  }
}

// A press beside the controls leaves the focus where it was, answering and
// reviewing, and the drill goes on by keys alone.
export async function pressesBeside({ browser, engine, url, start, settle, readState, check, equal }) {
  const sizes = [
    { name: "wide desktop", width: 1600, height: 800 },
    { name: "phone", width: 390, height: 844, mobile: true, scale: 3 },
  ];
  for (const size of sizes) {
    const page = await browser.newPage(size);
    const touch = !!size.mobile && engine === "chromium";
    await start(page, url);
    const places = await page.eval(`(() => {
      const f = document.querySelector(".okno-form").getBoundingClientRect();
      const label = document.querySelector('[data-name="Label6"]').getBoundingClientRect();
      const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
      const places = { "the form's background": [f.right - 3, f.bottom - 3], "a label": [label.left + 5, label.top + label.height / 2] };
      if (f.left >= 4) places["the margin beside the form"] = [f.left / 2, vh / 2];
      if (vh - f.bottom >= 4) places["below the form"] = [vw / 2, (f.bottom + vh) / 2];
      return places; })()`);
    check(Object.keys(places).length === 3, `${size.name}: room beside the form ${JSON.stringify(places)}`);
    for (const [what, [x, y]] of Object.entries(places)) {
      const where = `${size.name}: ${touch ? "a tap" : "a click"} on ${what}`;
      await start(page, url);
      await pressAt(page, engine, x, y, touch);
      await settle(page);
      equal((await page.eval(readState)).focus, "Edit1", `${where}, answering`);
      await page.type("42");
      await page.key("Enter");
      await settle(page);
      await pressAt(page, engine, x, y, touch);
      await settle(page);
      let s = await page.eval(readState);
      equal([s.verdict, s.focus], ["Dobrze!", "Button1"], `${where}, reviewing`);
      await page.key("Enter");
      await settle(page);
      s = await page.eval(readState);
      equal([s.question, s.focus], ["1x1", "Edit1"], `${where}: the drill goes on`);
    }
    await page.close();
  }
}

// The verdict's texts are in the page, and rendered twice, before the focus
// moves onto the button; the entry is disabled only once the focus has left
// it, so that it never falls to the page.
export async function readingOrder({ page, url, start, settle, equal, check }) {
  await start(page, url);
  await page.eval(`(() => {
    window.told = []; let frames = 0;
    (function tick() { frames++; requestAnimationFrame(tick); })();
    new MutationObserver((changes) => { for (const c of changes) told.push([c.target.dataset.name, c.attributeName, frames]); })
      .observe(document.querySelector(".okno-form"), { subtree: true, attributes: true, attributeFilter: ["aria-description", "disabled"] });
    document.addEventListener("focusin", (e) => told.push([e.target.dataset.name || e.target.tagName, "focus", frames]), true);
  })()`);
  await page.type("42");
  await page.key("Enter");
  await settle(page);
  // An attribute set again to the same value is no news.
  const told = (await page.eval("window.told")).filter((t, i, all) => i === 0 || t[0] !== all[i - 1][0] || t[1] !== all[i - 1][1]);
  equal(told.map(([name, what]) => [name, what]), [["Button1", "aria-description"], ["Button1", "focus"], ["Edit1", "disabled"]], "what changes, in order");
  const at = (what) => told.find((t) => t[1] === what)?.[2];
  check(at("focus") - at("aria-description") >= 2, `two renderings between the verdict's texts and the focus: ${JSON.stringify(told)}`);
  equal(await page.eval("document.activeElement.dataset.name"), "Button1", "the focus on the button");
  // The picture, enlarged with the form, is scaled smoothly, not in blocks.
  const picture = await page.eval(`(() => { const c = document.querySelector('[data-name="Image1"]');
    return { enlarged: c.getBoundingClientRect().width > c.width * 1.5, rendering: getComputedStyle(c).imageRendering }; })()`);
  equal(picture, { enlarged: true, rendering: "auto" }, "the picture enlarged smoothly");
}

// A page that is not being rendered (a tab behind another) still moves the
// focus after a verdict, without waiting for the next key.
export async function focusUnrendered({ browser, page, url, start, settle, equal }) {
  await start(page, url);
  const front = await browser.newPage();
  try {
    equal(await page.eval("document.visibilityState"), "hidden", "the page behind another tab");
    await page.type("42");
    await page.key("Enter");
    await settle(page);
    equal(await page.eval("document.activeElement.dataset.name"), "Button1", "the focus on the button, unrendered");
  } finally {
    await front.close();
  }
}

// A reader is told of the loaded page with where its focus is then: the
// page's load event comes as the program puts the focus in the entry, so
// that the focus is there once the load's task is over. The listener goes in
// before the page's own scripts (Chromium's session). So it is with a
// program that starts only a while after the page is parsed, as on a slow
// computer, where the load must wait for the focus: without that, the
// listener's task would come before the program's start.
export async function loadedWithFocus({ page, urls, start, equal }) {
  const atLoad = `addEventListener("load", () => setTimeout(() => {
    const e = document.activeElement;
    window.focusAtLoad = (e && e.dataset && e.dataset.name) || (e && e.tagName);
  }, 0));`;
  const afterParsing = `{ const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((parsed) => document.readyState === "loading"
      ? document.addEventListener("DOMContentLoaded", () => parsed()) : parsed())
      .then(() => new Promise((later) => setTimeout(later, 50))).then(() => instantiate(...args)); }`;
  for (const [how, source] of [["", atLoad], [", started after the parsing", atLoad + afterParsing]]) {
    const { identifier } = await page.send("Page.addScriptToEvaluateOnNewDocument", { source });
    try {
      for (const url of urls) {
        await start(page, url);
        await page.until("window.focusAtLoad", "the page's load event");
        equal(await page.eval("window.focusAtLoad"), "Edit1", `the focus in the entry as ${url}${how} has loaded`);
      }
    } finally {
      await page.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    }
  }
}

// The error box: its error sign shown beside its texts and hidden from a
// reader, and, once it is closed, the focus back on the form before it goes.
export async function errorBoxClosing({ page, url, start, settle, equal, check }) {
  await start(page, url);
  await page.type("42");
  await page.key("Enter");
  await settle(page);
  await page.eval("Module._probe_break_generator(1)");
  await page.key("Enter");
  await settle(page);
  const sign = await page.eval(`(() => { const d = document.querySelector("dialog[open]");
    const i = d && d.querySelector("svg"); const h = d.querySelector("h1");
    if (!i) return null;
    const r = i.getBoundingClientRect(), t = h.getBoundingClientRect();
    return { shown: r.width >= 16 && r.height >= 16 && r.right <= t.left + 0.5, hidden: i.getAttribute("aria-hidden"),
      colours: [...i.querySelectorAll("*")].map((e) => e.getAttribute("fill") || e.getAttribute("stroke")) }; })()`);
  equal(sign, { shown: true, hidden: "true", colours: ["#e81123", "#fff"] }, "the error sign left of the title, hidden from a reader");
  await page.eval("Module._probe_break_generator(0)");
  await page.eval(`(() => { window.focusAsBoxWent = [];
    new MutationObserver((changes) => { for (const c of changes) for (const n of c.removedNodes) if (n.tagName === "DIALOG")
      focusAsBoxWent.push(document.activeElement.dataset.name || document.activeElement.tagName); })
      .observe(document.body, { childList: true }); })()`);
  await page.key("Enter");
  await settle(page);
  await page.until("!document.querySelector('dialog')", "the box to go");
  equal(await page.eval("window.focusAsBoxWent"), ["Button1"], "the focus back on the button as the box goes");
  check((await page.eval(readState)).focus === "Button1", "the focus stays on the button");
}

const readState = `(() => { const a = document.activeElement; return { focus: a && a.dataset ? a.dataset.name || null : null }; })()`;
