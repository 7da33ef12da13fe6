// What Firefox and WebKitGTK expose of the page over AT-SPI, read from
// another process (exposed.py): the entry named by the question, the button
// described by the verdict once the focus is on it, the error box an alert
// named by its title and described by its text.
//   node exposed.mjs ENGINE PAGE_DIR WORK   (on $DISPLAY, in a D-Bus session)
import { execFileSync } from "node:child_process";
import { rmSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serve } from "../../web/Browser.mjs";
import { broken, equal, finish } from "../../web/Checks.mjs";
import { Firefox } from "../../web/Firefox.mjs";
import { WebKit } from "../../web/WebKit.mjs";

const [engine, pageDir, work] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const exposed = () => JSON.parse(execFileSync("/usr/bin/python3", [join(here, "exposed.py")], { encoding: "utf8", timeout: 60000 }));
const pick = (o, keys) => o && Object.fromEntries(keys.map((k) => [k, o[k]]));
// The page's own work after an input is over, a focus on its way included.
const settle = (page) => page.until("!(window.Module && Module.okno && Module.okno.waiting)", "the focus to land");

rmSync(join(work, engine), { recursive: true, force: true });
let browser, server;
try {
  if (engine === "firefox") {
    process.env.GNOME_ACCESSIBILITY = "1";
    browser = await Firefox.launch(join(work, engine), { windowed: true });
  } else {
    browser = await WebKit.launch(join(work, engine));
  }
  server = await serve(pageDir);
  const page = await browser.newPage({ width: 800, height: 600 });
  await page.goto(server.url("probe.html"), { started: "document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1'" });
  await settle(page);
  equal(pick(exposed().focused, ["role", "name"]), { role: "entry", name: "6 razy 7" }, "the entry named by the question");
  await page.type("42");
  await page.key("Enter");
  await settle(page);
  equal(pick(exposed().focused, ["role", "name", "description"]), { role: "push button", name: "Dalej", description: "Dobrze!" }, "the button described by the verdict");
  await page.eval("Module._probe_break_generator(1)");
  await page.key("Enter");
  await settle(page);
  const now = exposed();
  equal(pick(now.alert, ["name", "description", "aria"]), { name: "Rachulec", description: "generator broken", aria: "alertdialog" }, "the error box an alert dialog");
  equal(pick(now.focused, ["role", "name"]), { role: "push button", name: "OK" }, "its OK button focused");
} catch (e) {
  broken(e);
} finally {
  server?.close();
  await browser?.close();
}
finish(`exposed in ${engine}`);
