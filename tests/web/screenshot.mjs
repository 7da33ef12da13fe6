// A screenshot of a page once the program in it has started:
//   node screenshot.mjs URL OUT.png WIDTH HEIGHT PROFILE_DIR [mobile]
import { writeFileSync } from "node:fs";
import { Browser } from "./Browser.mjs";

const [url, out, width, height, profile, mobile] = process.argv.slice(2);
const browser = await Browser.launch(profile);
try {
  const page = await browser.newPage({ width: Number(width), height: Number(height), mobile: mobile === "mobile", scale: mobile === "mobile" ? 2 : 1 });
  await page.goto(url, { started: "document.activeElement && document.activeElement.dataset && document.activeElement.dataset.name === 'Edit1' || !!document.querySelector('dialog[open], .okno-ended')" });
  writeFileSync(out, await page.screenshot());
} finally {
  await browser.close();
}
