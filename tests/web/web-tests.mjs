// The drill's page in real Chromium headless: the shared cases every
// realisation runs, through real key, mouse and touch input, read back from
// the page's elements and from the browser's accessibility tree.
//
//   node web-tests.mjs SUITE --page DIR --cases CASES_JS --source DIR --work DIR
//
// DIR holds the page as it ships (index.html, Obrazki/, ...) and the tests'
// page probe.html beside it; CASES_JS prints the shared tables as JSON.
import { execFileSync } from "node:child_process";
import { copyFileSync, cpSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { Browser, serve } from "./Browser.mjs";
import { blueTopBitmap } from "./Bitmaps.mjs";
import { broken, check, equal, finish, folderOption } from "./Checks.mjs";
import { Firefox } from "./Firefox.mjs";
import { WebKit } from "./WebKit.mjs";
import { errorBoxClosing, focusUnrendered, largeText, loadedWithFocus, minimumFontProfile, pressesBeside, readingOrder } from "./PageUse.mjs";

const args = process.argv.slice(2);
const suite = args[0];
const option = (name) => folderOption(args, name);
const pageDir = option("page");
const work = option("work");
const tables = JSON.parse(execFileSync(process.execPath, [option("cases"), option("source")], { encoding: "utf8" }));


// What the page shows, read from its elements by the components' names.
const readState = `(() => {
  const el = (n) => document.querySelector('[data-name="' + n + '"]');
  const shown = (e) => !!e && !e.hidden && e.getClientRects().length > 0;
  const canvas = el("Image1");
  let painted = 0;
  if (canvas && canvas.width) {
    const d = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    for (let i = 3; i < d.length; i += 4) if (d[i]) painted++;
  }
  const focused = document.activeElement && document.activeElement.dataset ? document.activeElement.dataset.name : null;
  return {
    title: document.title, question: el("Label1").textContent + "x" + el("Label3").textContent,
    times: el("Label2").textContent, equals: el("Label4").textContent,
    verdict: shown(el("Label5")) ? el("Label5").textContent : null, imageShown: shown(canvas), painted,
    picture: canvas.getAttribute("data-picture"),
    field: el("Edit1").value, editEnabled: !el("Edit1").disabled, button: el("Button1").textContent,
    focus: focused || null, score: el("Label6").textContent, dialog: !!document.querySelector("dialog[open]"),
  };
})()`;

// The page's own work after an input is over, a focus on its way included.
const settle = async (page) => {
  await page.until("!(window.Module && Module.okno && Module.okno.waiting)", "the focus to land");
  await page.eval("new Promise((r) => setTimeout(() => r(1), 0))");
};

async function start(page, url) {
  await page.goto(url, { started: "document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1' || !!document.querySelector('dialog[open], .okno-ended')" });
}

async function input(page, step) {
  switch (step.input) {
    case "None": return;
    case "Type": return page.type(step.text);
    case "Enter": return page.key("Enter");
    case "KeypadEnter": return page.key("NumpadEnter");
    case "ShiftEnter": return page.key("Enter", { held: ["Shift"] });
    case "RepeatedEnter": return page.key("Enter", { repeats: 3 });
    case "Space": return page.key("Space");
    case "Tab": return page.key("Tab");
    case "ShiftTab": return page.key("Tab", { held: ["Shift"] });
    case "CtrlTab": return page.key("Tab", { held: ["Control"] });
    case "ClickButton": return page.click('[data-name="Button1"]');
  }
  throw new Error(`unknown input ${step.input}`);
}

function counts(score) {
  const after = (key) => { const at = score.indexOf(key); return at < 0 ? -1 : parseInt(score.slice(at + key.length), 10); };
  return [after("wszystkie: "), after("poprawne: ")];
}

function expectStep(s, step, where) {
  equal(s.title, tables.title, `${where}: title`);
  equal([s.times, s.equals], ["*", "="], `${where}: signs`);
  equal(s.question, step.question, `${where}: question`);
  equal(s.focus, step.focus === "Edit" ? "Edit1" : "Button1", `${where}: focus`);
  equal(s.field, step.field || "", `${where}: field`);
  equal(counts(s.score), [step.answers, step.correct], `${where}: score line counts`);
  if (step.verdict === null) {
    equal([s.verdict, s.imageShown, s.editEnabled, s.button], [null, false, true, "Sprawdzenie"], `${where}: answering`);
  } else {
    equal([s.verdict, s.imageShown, s.editEnabled, s.button], [step.verdict, true, false, "Dalej"], `${where}: reviewing`);
  }
}

async function drillCases(page, url) {
  for (const c of tables.cases) {
    await start(page, url);
    for (const [i, step] of c.steps.entries()) {
      await input(page, step);
      await settle(page);
      expectStep(await page.eval(readState), step, `${c.name}, step ${i + 1} (${step.input})`);
    }
  }
}

// The button's element never takes Space (the form's key policy does), yet
// held it is drawn pushed: until it comes up (the click) or the focus
// leaves (no click).
async function spaceHeld(page, url) {
  const pushed = `(() => { const b = document.querySelector('[data-name="Button1"]');
    return { marked: b.hasAttribute("data-pressed"), background: getComputedStyle(b).backgroundColor }; })()`;
  const look = async () => { await settle(page); return page.eval(pushed); };
  await start(page, url);
  await page.type("42");
  await page.key("Enter");
  const released = await look();
  equal(released.marked, false, "Space held: before it");
  await page.keyDown("Space");
  let now = await look();
  check(now.marked && now.background !== released.background, `Space held: drawn pushed (${JSON.stringify(now)} against ${JSON.stringify(released)})`);
  await page.keyDown("Space");
  now = await look();
  let s = await page.eval(readState);
  equal([now.marked, s.button], [true, "Dalej"], "Space held: still pushed as the keyboard repeats it, no click yet");
  await page.keyUp("Space");
  equal(await look(), released, "Space held: released as it comes up");
  s = await page.eval(readState);
  equal([s.question, s.focus], ["1x1", "Edit1"], "Space held: one click as it comes up");

  await page.key("Tab");
  await page.keyDown("Space");
  equal((await look()).marked, true, "Space held on the button reached by Tab");
  await page.key("Tab");
  equal(await look(), released, "Space held: released as Tab takes the focus away");
  await page.keyUp("Space");
  s = await page.eval(readState);
  equal([s.focus, s.verdict, counts(s.score)], ["Edit1", null, [1, 1]], "Space held: no click once the focus has left");
}

async function entryTexts(page, url) {
  for (const e of tables.entryTexts) {
    await start(page, url);
    // Put into the field as it is, then judged by Enter.
    await page.eval(`document.querySelector('[data-name="Edit1"]').value = ${JSON.stringify(e.text)}`);
    await page.key("Enter");
    await settle(page);
    const s = await page.eval(readState);
    const expected = { Right: ["Dobrze!", [1, 1]], Wrong: ["Wynik: 42", [1, 0]], Refused: [null, [0, 0]] }[e.outcome];
    equal([s.verdict, counts(s.score)], expected, `entry ${JSON.stringify(e.text)}: ${e.outcome}`);
    if (e.outcome === "Refused") equal([s.field, s.focus, s.question], ["", "Edit1", "6x7"], `entry ${JSON.stringify(e.text)}: emptied, same question`);
  }
}

// A folder with the tests' page and Obrazki/ as a layout has it.
function lay(name, ok, blad) {
  const dir = join(work, "layouts", name.replace(/[^a-z0-9]+/gi, "-"));
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(join(dir, "Obrazki"), { recursive: true });
  copyFileSync(join(pageDir, "probe.html"), join(dir, "probe.html"));
  if (ok !== null) writeFileSync(join(dir, "Obrazki", "OK.bmp"), Buffer.from(ok, "base64"));
  if (blad !== null) writeFileSync(join(dir, "Obrazki", "Blad.bmp"), Buffer.from(blad, "base64"));
  return dir;
}

// Right, then wrong: whether the picture shows each time.
async function verdictPictures(page, url) {
  await start(page, url);
  await page.type("42");
  await page.key("Enter");
  await settle(page);
  const right = await page.eval(readState);
  await page.key("Enter");
  await page.type("5");
  await page.key("Enter");
  await settle(page);
  const wrong = await page.eval(readState);
  return { right, wrong };
}

async function pictures(page, server) {
  for (const l of tables.layouts) {
    server.root = lay(l.name, l.ok, l.blad);
    const { right, wrong } = await verdictPictures(page, server.url("probe.html"));
    equal([right.verdict, right.picture !== null, right.painted > 0, wrong.verdict, wrong.picture !== null, wrong.painted > 0],
      ["Dobrze!", l.okLoads, l.okLoads, "Wynik: 1", l.bladLoads, l.bladLoads], `layout "${l.name}": pictures after right and wrong`);
  }
  for (const b of tables.bounds) {
    server.root = lay(`bounds ${b.name}`, b.file, tables.blad);
    const { right, wrong } = await verdictPictures(page, server.url("probe.html"));
    equal([right.verdict, right.picture !== null, wrong.painted > 0], ["Dobrze!", b.loads, true], `bounds "${b.name}"`);
  }
  // Drawn from the top-left corner, cut off at 25 x 25, the lower-left pixel's colour see-through.
  server.root = lay("half blue", tables.halfBlue, tables.blad);
  await start(page, server.url("probe.html"));
  await page.type("42");
  await page.key("Enter");
  const px = await page.eval(`(() => { const c = document.querySelector('[data-name="Image1"]');
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => Array.from(d.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 4));
    return { size: [c.width, c.height], top: at(5, 5), lower: at(5, 22), corner: at(24, 19) }; })()`);
  equal(px, { size: [25, 25], top: [0, 0, 255, 255], lower: [0, 0, 0, 0], corner: [0, 0, 255, 255] }, "half-blue picture's pixels");

  // 8,000 x 8,000 at 1 bit, 8 MB: the shown corner comes from the file's
  // last rows, the transparent colour from its first pixel, and the picture
  // is never decoded whole (which takes 256 MB).
  const big = blueTopBitmap(8000);
  server.root = lay("8000 squared", big, tables.blad);
  await start(page, server.url("probe.html"));
  await page.type("42");
  await page.key("Enter");
  // The program may start before the file's last rows, the ones shown, are in.
  await page.until(`document.querySelector('[data-name="Image1"]').getAttribute("data-picture")`, "the 8,000 x 8,000 picture drawn", 20000);
  const shown = await page.eval(`(() => { const c = document.querySelector('[data-name="Image1"]');
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    const at = (x, y) => Array.from(d.slice((y * c.width + x) * 4, (y * c.width + x) * 4 + 4));
    return { picture: c.getAttribute("data-picture"), size: [c.width, c.height], top: at(24, 11), lower: at(0, 12),
             memory: typeof wasmMemory === "object" ? wasmMemory.buffer.byteLength <= 64 * 1048576 : "no wasmMemory" }; })()`);
  equal(shown, { picture: "8000x8000", size: [25, 25], top: [0, 0, 255, 255], lower: [0, 0, 0, 0], memory: true },
    "8,000 x 8,000 picture: its top-left corner, keyed, within 64 MiB");
}

// Opened from a file the page cannot fetch: the pictures it carries show,
// with no Obrazki/ beside it.
async function fromStick(page) {
  const dir = join(work, "stick");
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  copyFileSync(join(pageDir, "probe.html"), join(dir, "probe.html"));
  const { right, wrong } = await verdictPictures(page, pathToFileURL(join(dir, "probe.html")).href);
  equal([right.painted > 0, wrong.painted > 0], [true, true], "carried pictures from file://");
}

function axNodes(tree) {
  return tree.nodes.filter((n) => !n.ignored).map((n) => ({
    role: n.role?.value, name: n.name?.value || "", description: n.description?.value || "",
    focused: !!n.properties?.find((p) => p.name === "focused" && p.value.value),
    live: n.properties?.find((p) => p.name === "live")?.value.value || "off",
  }));
}

async function accessibility(page, url) {
  await start(page, url);
  await page.send("Accessibility.enable");
  equal(await page.eval("document.documentElement.lang"), "pl", "the page's language");
  let nodes = axNodes(await page.send("Accessibility.getFullAXTree"));
  const find = (role, name) => nodes.find((n) => n.role === role && (name === undefined || n.name === name));
  check(find("textbox", "6 razy 7")?.focused, `the focused entry named "6 razy 7": ${JSON.stringify(nodes.filter((n) => n.role === "textbox"))}`);
  check(find("button", "Sprawdzenie"), "the button named by its caption");
  for (const text of ["6", "*", "7", "="]) check(find("StaticText", text), `label ${text} read as text`);
  check(!find("image"), "no picture before the verdict");
  await page.type("42");
  // What a reader hears as the focus arrives: the button's final texts,
  // and the focus moving once.
  await page.eval(`(() => { window.heard = []; document.addEventListener("focusin", (e) => window.heard.push(
    [e.target.dataset.name, e.target.textContent, e.target.getAttribute("aria-description")]), true); })()`);
  await page.key("Enter");
  await settle(page);
  equal(await page.eval("window.heard"), [["Button1", "Dalej", "Dobrze!"]], "the focus moves once, onto the button with its final texts");
  nodes = axNodes(await page.send("Accessibility.getFullAXTree"));
  const button = find("button", "Dalej");
  check(button && button.focused && button.description === "Dobrze!", `the focused button "Dalej" described by the verdict: ${JSON.stringify(button)}`);
  check(find("image", "Dobrze!"), `the picture an image named by the verdict: ${JSON.stringify(nodes.filter((n) => n.role === "image"))}`);
  check(nodes.every((n) => n.live === "off"), "no live region repeats the verdict");
  await page.key("Enter");
  await settle(page);
  nodes = axNodes(await page.send("Accessibility.getFullAXTree"));
  check(find("textbox", "1 razy 1")?.focused, "the next question names the entry");
  check(!nodes.some((n) => n.description === "Dobrze!"), "the verdict's description is gone");
}

async function errorBoxReading(page, url) {
  await start(page, url + "#broken-generator");
  await page.send("Accessibility.enable");
  const nodes = axNodes(await page.send("Accessibility.getFullAXTree"));
  const box = nodes.find((n) => n.role === "alertdialog");
  check(box && box.name === "Rachulec" && box.description === "generator broken", `the error box read as an alert named by its title, described by its text: ${JSON.stringify(box)}`);
  check(nodes.find((n) => n.role === "button" && n.name === "OK")?.focused, "its OK button has the focus");
}

async function errorBox(page, url) {
  // A failure in a handler: the box is up, the form takes nothing meanwhile,
  // and the drill goes on once it is closed.
  await start(page, url);
  await page.type("42");
  await page.key("Enter");
  await page.eval("Module._probe_break_generator(1)");
  await page.key("Enter");
  await settle(page);
  const box = await page.eval(`(() => { const d = document.querySelector("dialog[open]");
    return d && { modal: d.matches(":modal"), title: d.querySelector("h1").textContent, text: d.querySelector("p").textContent,
      ok: d.querySelector("button").textContent, focused: document.activeElement === d.querySelector("button") }; })()`);
  equal(box, { modal: true, title: "Rachulec", text: "generator broken", ok: "OK", focused: true }, "the error box");
  await page.eval("Module._probe_break_generator(0)");
  await page.click('[data-name="Button1"]');
  await settle(page);
  let s = await page.eval(readState);
  equal([s.dialog, s.button, s.verdict], [true, "Dalej", "Dobrze!"], "a click on the form while the box is up does nothing");
  await page.key("Enter");
  await settle(page);
  s = await page.eval(readState);
  equal([s.dialog, s.focus], [false, "Button1"], "Enter closes the box, the focus is back on the form");
  await page.key("Enter");
  await settle(page);
  s = await page.eval(readState);
  equal([s.question, s.button, s.focus], ["1x1", "Sprawdzenie", "Edit1"], "the drill goes on");

  // A failure in FormCreate: shown, and the window is still made and shown.
  await start(page, url + "#broken-generator");
  equal(await page.eval(`document.querySelector("dialog[open] p").textContent`), "generator broken", "FormCreate's failure shown");
  await page.key("Enter");
  await settle(page);
  equal(await page.eval(`[!!document.querySelector("dialog[open]"), !document.querySelector('[data-name="Form1"]').hidden]`), [false, true], "the window after the box");

  // A start-up failure: the box, then the page says that the program has ended.
  await start(page, url + "#no-form");
  const text = await page.eval(`document.querySelector("dialog[open] p").textContent`);
  equal(text, "Nie znaleziono zasobu TFORM1", "the start-up failure's box");
  await page.key("Enter");
  await page.until("document.querySelector('.okno-ended')", "the ended text");
  const ended = await page.eval(`(() => { const e = document.querySelector(".okno-ended");
    return { text: e.querySelector("p").textContent, link: e.querySelector("a").textContent,
      href: e.querySelector("a").href, forms: document.querySelectorAll(".okno-form").length }; })()`);
  equal(ended, { text: "Program zakończył działanie.", link: "Uruchom go ponownie", href: url, forms: 0 }, "the ended page");
  await page.click(".okno-ended a");
  await page.until("document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1' || !!document.querySelector('dialog[open]')", "the restart");
  equal(await page.eval(`!!document.querySelector('[data-name="Edit1"]')`), true, "the link starts the program again");
}

// The form fills the viewport keeping its proportions, nothing cut; the
// phone's tap is a click.
async function viewports(browser, url) {
  const sizes = [
    { name: "phone", width: 390, height: 844, mobile: true, scale: 3 },
    { name: "phone held sideways", width: 844, height: 390, mobile: true, scale: 3 },
    { name: "desktop", width: 1280, height: 800 },
  ];
  mkdirSync(join(work, "screenshots"), { recursive: true });
  for (const size of sizes) {
    const page = await browser.newPage(size);
    await start(page, url);
    const layout = await page.eval(`(() => {
      const r = (e) => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.right, b.bottom]; };
      const form = document.querySelector(".okno-form");
      return { form: r(form), controls: [...form.querySelectorAll(".okno-control")].filter((e) => !e.hidden).map((e) => [e.dataset.name, r(e), e.scrollWidth <= e.clientWidth + 1 || e.tagName !== "BUTTON"]),
        vw: document.documentElement.clientWidth, vh: document.documentElement.clientHeight,
        scrollable: document.documentElement.scrollHeight > document.documentElement.clientHeight + 1 || document.documentElement.scrollWidth > document.documentElement.clientWidth + 1 }; })()`);
    const [l, t, r, b] = layout.form;
    const where = `${size.name} ${size.width}x${size.height}`;
    check(l >= -0.5 && t >= -0.5 && r <= layout.vw + 0.5 && b <= layout.vh + 0.5, `${where}: the form inside the viewport ${JSON.stringify(layout)}`);
    check(Math.abs(r - l - layout.vw) < 1 || Math.abs(b - t - layout.vh) < 1, `${where}: the form fills the viewport's width or height ${JSON.stringify(layout.form)}`);
    if (size.name === "phone") check(Math.abs(r - l - layout.vw) < 1, `${where}: as wide as the screen`);
    check(!layout.scrollable, `${where}: nothing to scroll`);
    for (const [name, [cl, ct, cr, cb], fits] of layout.controls) {
      check(cl >= l - 0.5 && ct >= t - 0.5 && cr <= r + 0.5 && cb <= b + 0.5 && fits, `${where}: ${name} inside the form, not cut`);
    }
    const touch = !!size.mobile && engine === "chromium";
    await page.type("24");
    if (touch) await page.click('[data-name="Button1"]', { touch: true });
    else await page.key("Enter");
    await settle(page);
    const s = await page.eval(readState);
    equal([s.verdict, s.focus], ["Wynik: 42", "Button1"], `${where}: judged by ${touch ? "a tap" : "Enter"}`);
    if (page.screenshot) writeFileSync(join(work, "screenshots", `${size.name.replace(/ /g, "-")}.png`), await page.screenshot());
    await page.close();
  }
}

// The page as it ships, with the real clock: whatever the question, its
// product is right and the picture shows; the entry asks for digits.
async function shipped(page, url) {
  await start(page, url);
  const s = await page.eval(readState);
  const [a, b] = s.question.split("x").map(Number);
  check(a >= 1 && a <= 10 && b >= 1 && b <= 10, `${url}: a question from the table: ${s.question}`);
  equal(await page.eval(`document.querySelector('[data-name="Edit1"]').inputMode`), "numeric", `${url}: digit keypad`);
  // The font the page carries is there for the labels, loaded from its bytes.
  equal(await page.eval(`[...document.fonts].filter((f) => f.family.replace(/"/g, "") === "Comic Neue").map((f) => f.status)`),
    ["loaded"], `${url}: the carried font`);
  await page.type(String(a * b));
  await page.key("Enter");
  await settle(page);
  const r = await page.eval(readState);
  equal([r.verdict, r.painted > 0, counts(r.score)], ["Dobrze!", true, [1, 1]], `${url}: the right answer's verdict and picture`);
  check(/\(100%\)/.test(r.score), `${url}: score line ${JSON.stringify(r.score)}`);
}

// The percentage's decimal separator is the browser's language's: one
// right answer of three.
async function regional(page, url) {
  const { userAgent } = await page.send("Browser.getVersion");
  for (const [locale, expected] of [[null, "(33,3%)"], ["en-US,en", "(33.3%)"], ["de-DE,de", "(33,3%)"]]) {
    if (locale) await page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: locale });
    await start(page, url);
    for (const answer of ["42", "5", "5"]) {
      await page.type(answer);
      await page.key("Enter");
      await page.key("Enter");
    }
    const s = await page.eval(readState);
    check(s.score.endsWith(expected), `${locale || "the browser's Polish"}: ${JSON.stringify(s.score)} ends in ${expected}`);
    if (locale) await page.send("Emulation.setUserAgentOverride", { userAgent, acceptLanguage: "pl-PL,pl" });
  }
}

// Keys that an input method is composing with are its own: Enter then
// neither judges nor is kept from the method; the entry takes whatever the
// method commits. Space on the button neither scrolls nor clicks twice.
// An on-screen keyboard's keys judge as a keyboard's do.
async function composition(page, url) {
  await start(page, url);
  await page.send("Input.imeSetComposition", { text: "4", selectionStart: 1, selectionEnd: 1 });
  const composing = await page.eval(`(() => { const e = document.querySelector('[data-name="Edit1"]');
    const k = new KeyboardEvent("keydown", { key: "Enter", code: "Enter", keyCode: 13, isComposing: true, bubbles: true, cancelable: true });
    const kept = e.dispatchEvent(k);
    return { kept, verdict: !document.querySelector('[data-name="Label5"]').hidden }; })()`);
  equal(composing, { kept: true, verdict: false }, "Enter while composing");
  await page.send("Input.insertText", { text: "42" });
  await page.key("Enter");
  await settle(page);
  let s = await page.eval(readState);
  equal([s.field, s.verdict], ["42", "Dobrze!"], "the committed text judged by the next Enter");
  await page.key("Space");
  await settle(page);
  s = await page.eval(readState);
  equal([s.question, counts(s.score), s.focus, await page.eval("[scrollX, scrollY]")], ["1x1", [1, 1], "Edit1", [0, 0]], "Space on the button: one click, no scroll");

  // An on-screen keyboard's Enter comes without a physical key's code; the
  // entry still takes a minus sign and a hexadecimal number typed key by key.
  for (const [typed, verdict] of [["-42", "Wynik: 42"], ["$1", "Dobrze!"]]) {
    await start(page, url);
    if (verdict === "Dobrze!") {
      // Past 6 x 7: the scan's 1 x 1 is asked next.
      await page.type("42");
      await page.key("Enter");
      await page.key("Enter");
    }
    await page.type(typed);
    await page.send("Input.dispatchKeyEvent", { type: "keyDown", key: "Enter", code: "", windowsVirtualKeyCode: 13, text: "\r" });
    await page.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "", windowsVirtualKeyCode: 13 });
    await settle(page);
    s = await page.eval(readState);
    equal([s.field, s.verdict], [typed, verdict], `${typed} typed, judged by an on-screen keyboard's Enter`);
  }
}

// --engine firefox or webkit: the suites that need only keys, text, clicks
// and the page's elements, in Firefox over WebDriver BiDi or in WebKitGTK
// over WebDriver.
const engine = args.includes("--engine") ? args[args.indexOf("--engine") + 1] : "chromium";
const engines = { chromium: Browser, firefox: Firefox, webkit: WebKit };
if (!engines[engine]) throw new Error(`unknown engine ${engine}`);
// Served from a secure origin (127.0.0.1 counts as one), the page keeps its
// own files, and nothing else, and starts again offline.
async function offline(page, url) {
  await start(page, url);
  await page.until("navigator.serviceWorker.controller || (navigator.serviceWorker.ready.then(() => location.reload()), false)", "the service worker", 15000);
  await page.until("document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1'", "the page under its worker");
  const kept = await page.eval(`(async () => { const names = await caches.keys(); const urls = [];
    for (const n of names) for (const r of await (await caches.open(n)).keys()) urls.push(new URL(r.url).pathname);
    return { names, urls: urls.sort() }; })()`);
  equal(kept.urls, ["/Obrazki/Blad.bmp", "/Obrazki/OK.bmp", "/icon-192.png", "/icon-512.png", "/index.html", "/manifest.webmanifest"], "the files kept for offline use");
  check(kept.names.length === 1 && /^rachulec-/.test(kept.names[0]), `one cache of the version: ${kept.names}`);
  await page.send("Network.enable");
  await page.send("Network.emulateNetworkConditions", { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  try {
    await shipped(page, url);
  } finally {
    await page.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
}

const largeTextPx = 24;
if (suite === "large-text") minimumFontProfile(engine, join(work, engine), largeTextPx);
const browser = await engines[engine].launch(join(work, engine));
const server = await serve(pageDir);
const started = Date.now();
try {
  const page = await browser.newPage();
  const http = server.url("probe.html");
  const file = pathToFileURL(join(pageDir, "probe.html")).href;
  switch (suite) {
    case "drill":
      for (const url of [http, file]) { console.log(`drill cases at ${url}`); await drillCases(page, url); }
      await spaceHeld(page, http);
      break;
    case "entry-texts":
      for (const url of [http, file]) { console.log(`entry texts at ${url}`); await entryTexts(page, url); }
      break;
    case "pictures":
      await pictures(page, server);
      await fromStick(page);
      break;
    case "accessibility":
      await accessibility(page, http);
      await errorBoxReading(page, http);
      break;
    case "error-box":
      for (const url of [http, file]) { console.log(`error boxes at ${url}`); await errorBox(page, url); }
      break;
    case "viewports":
      await viewports(browser, http);
      break;
    case "regional":
      await regional(page, http);
      break;
    case "input-methods":
      await composition(page, http);
      break;
    case "shipped":
      for (const url of [server.url("index.html"), pathToFileURL(join(pageDir, "index.html")).href]) await shipped(page, url);
      if (engine === "chromium") await offline(page, server.url("index.html"));
      break;
    case "large-text":
      await largeText({ browser, engine, url: http, start, settle, readState, check, equal }, largeTextPx);
      break;
    case "presses-beside":
      await pressesBeside({ browser, engine, url: http, start, settle, readState, check, equal });
      break;
    case "reading-order":
      await readingOrder({ page, url: http, start, settle, equal, check });
      if (engine === "chromium") await focusUnrendered({ browser, page, url: http, start, settle, equal });
      if (engine === "chromium") await loadedWithFocus({ page, urls: [http, pathToFileURL(join(pageDir, "index.html")).href], start, equal });
      await errorBoxClosing({ page, url: http, start, settle, equal, check });
      break;
    default:
      throw new Error(`unknown suite ${suite}`);
  }
  if (page.errors.length) check(false, `script errors in the page: ${JSON.stringify(page.errors.map((e) => e.exception?.description || e.text))}`);
} catch (e) {
  broken(e);
} finally {
  server.close();
  await browser.close();
}
finish(suite, ` on ${browser.version} in ${((Date.now() - started) / 1000).toFixed(1)} s`);
