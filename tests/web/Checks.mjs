// What the page's test scripts share: their options, and their checks, each
// failure said on a line of its own and counted; the count decides the exit.
import { resolve } from "node:path";

// The folder given as --NAME DIR among ARGS.
export function folderOption(args, name) {
  const at = args.indexOf(`--${name}`);
  if (at < 0 || !args[at + 1]) throw new Error(`--${name} is missing`);
  return resolve(args[at + 1]);
}

let failures = 0;

export function check(ok, what) {
  if (!ok) {
    failures++;
    console.log(`  FAIL ${what}`);
  }
  return ok;
}

export function equal(actual, expected, what) {
  return check(JSON.stringify(actual) === JSON.stringify(expected), `${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
}

// A run broken off by an exception.
export function broken(error) {
  failures++;
  console.log(`  FAIL ${error.stack || error}`);
}

// Says how the run went, after NAME, and ends it.
export function finish(name, details = "") {
  console.log(`${name}: ${failures ? `${failures} failed` : "passed"}${details}`);
  process.exit(failures ? 1 : 0);
}
