#!/usr/bin/env node
// The page in Firefox (Gecko), driven over WebDriver BiDi by puppeteer-core
// from its npm package here: every session from disk, screen by screen,
// checked in the page by page_checks.js as the Python drivers check it;
// the border's cases of border_cases.json, played step by step as the
// Python drivers play them, the trial kept for the tab, asked about before
// a tap ends it, among them; then
// the app folder served from 127.0.0.1 by serve.py, as the other drivers
// serve it, controlled by its worker, playing a whole session once the
// server is gone. Each check is a test of node's own runner, reported by
// name; one runs alone with --test-name-pattern=NAME before the file.
//
//   node [--test-name-pattern=NAME] firefox_test.mjs PAGE SESSIONS APP_FOLDER
// SESSIONS: the recorded sessions as the build configured them.
import { spawn } from 'node:child_process';
import { accessSync, constants, readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { after, afterEach, before, test } from 'node:test';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, dirname, isAbsolute, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import vm from 'node:vm';

const require = createRequire(new URL('package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [pagePath, sessionsPath, app] = process.argv.slice(2);
if (!app) {
  console.error('usage: firefox_test.mjs PAGE SESSIONS APP_FOLDER');
  process.exit(2);
}
const sessions = JSON.parse(readFileSync(sessionsPath, 'utf8'));
// A trial's screens on the page are its own (page_sessions.mjs).
for (const session of Object.values(sessions)) session.screens = session.page_screens ?? session.screens;
const here = (name) => fileURLToPath(new URL(name, import.meta.url));
// The border's cases as the build wrote them beside the sessions.
const cases = JSON.parse(readFileSync(join(dirname(sessionsPath), 'border_cases.json'), 'utf8'));
// The page's fragments as it composes them (page_text.js), run as a script
// runs in the page, as page_text_test.mjs does.
const text = vm.createContext({});
vm.runInContext(readFileSync(here('../../web/page_text.js'), 'utf8'), text);

function fail(what) {
  throw new Error(what);
}

// Reads the page every 50 ms until `done` holds of what `read` gave, and
// gives the last reading, or throws the last error. It polls from here:
// waitForFunction builds its test with Function() inside the page, which
// Firefox 140 holds to the page's script-src, which has no 'unsafe-eval'.
async function poll(read, done, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    let value;
    let error;
    try {
      value = await read();
      if (done(value)) return value;
    } catch (thrown) {
      error = thrown;
    }
    if (Date.now() > end) {
      if (error) throw error;
      return value;
    }
    await new Promise((resume) => setTimeout(resume, 50));
  }
}

// What every driver checks of the page, evaluated inside it: page_checks.js
// is the body of a function of a check's name and its arguments. It is
// made a function here, where no script-src forbids it, and sent whole.
const pageChecks = new Function('name', 'args', readFileSync(here('page_checks.js'), 'utf8'));

// What the page's check `name` finds: '' where it holds, or what the page
// holds for `keypad` and `history`.
const inPage = (page, name, ...args) => page.evaluate(pageChecks, name, args);

async function check(page, what, name, ...args) {
  let wrong;
  try {
    wrong = await inPage(page, name, ...args);
  } catch (error) {
    fail(`${what}: the page could not be checked: ${error}`);
  }
  if (wrong) fail(`${what}: ${wrong}`);
}

const waitForScreen = (page, expected, what) => check(page, what, 'screen', expected);

async function answer(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

// The fragment an address of the cases names: itself where it is one
// ("#..."), the trial's ("trial"), else the border's of that typed form
// ('' for none's: no fragment).
const fragment = (address) => (address.startsWith('#') ? address
  : address === 'trial' ? text.trial_fragment : text.fragment_of(address));

// What the page asks before it goes on, answered as `reply` says.
const asked = [];
let reply = false;

// One session from a fresh load, or a change of the fragment where the
// session has a border, answered by Enter, screen by screen; the page
// checks each step (page_checks.js). Then a restart.
async function play(page, url, name, session) {
  await page.goto(url + fragment(session.trial ? 'trial' : session.border ?? ''));
  await check(page, `${name}, at start`, 'start', session);
  for (const [index, line] of session.lines.entries()) {
    await answer(page, line);
    await check(page, `${name}, after line ${index + 1} ${JSON.stringify(line)}`, 'line', session, index + 1);
  }
  await check(page, `${name}, at the end`, 'end');
  await page.click('#restart');
  await check(page, `${name}, after restart`, 'restarted', session);
}

const executable = (path) => {
  try {
    accessSync(path, constants.X_OK);
    return statSync(path).isFile();
  } catch {
    return false;
  }
};

// Firefox as the build found it (FIREFOX), else as the PATH finds it,
// firefox-esr first, by its full path as the other drivers take theirs.
function firefoxProgram() {
  const folders = (process.env.PATH ?? '').split(delimiter).filter(Boolean);
  const path = process.env.FIREFOX || ['firefox-esr', 'firefox']
    .flatMap((name) => folders.map((folder) => join(folder, name))).find(executable);
  if (!path) fail('no firefox-esr or firefox on the PATH: install firefox-esr, or name Firefox in FIREFOX');
  if (!isAbsolute(path) || !executable(path)) {
    fail(`Firefox ${JSON.stringify(path)} is not an executable file named by its full path: install it, or ` +
      'name it in the cache variable FIREFOX');
  }
  return path;
}

// serve.py serving one folder; stopping it ends the process, which cuts the
// browser's open connections too.
function serve(folder) {
  const server = spawn(process.env.PYTHON || 'python3', [here('serve.py'), folder],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const ended = new Promise((resolved) => server.once('exit', resolved));
  return new Promise((started, failed) => {
    server.once('error', failed);
    // Ended before it named its address: it could not serve.
    ended.then((status) => failed(new Error(`serve.py ended with ${status} before serving`)));
    server.stdout.once('data', (address) => started({
      url: address.toString().trim(),
      stop: () => {
        server.kill();
        return ended;
      },
    }));
  });
}

const url = pathToFileURL(resolve(pagePath)).href;
const profile = mkdtempSync(join(tmpdir(), 'firefox-'));
let browser;
let page;
before(async () => {
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefoxProgram(),
    headless: true,
    userDataDir: profile,
    // No update, telemetry or start page: this machine's network is closed.
    extraPrefsFirefox: { 'app.update.disabledForTesting': true, 'browser.startup.page': 0 },
  });
  page = await browser.newPage();
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return reply ? dialog.accept() : dialog.dismiss();
  });
  console.log(`Firefox ${await browser.version()}; page ${statSync(pagePath).size} bytes`);
});
after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
});
// The tab keeps a running trial: none a test left may resume in the next.
afterEach(() => page.evaluate(() => sessionStorage.clear()).catch(() => {}));

for (const [name, session] of Object.entries(sessions)) {
  test(`session ${name}`, () => play(page, url, name, session));
}

// What a step of a case may hold: one action, what that action takes, and
// the checks after it.
const actions = ['load', 'go', 'hash', 'reload', 'type', 'enter', 'tap', 'wait', 'note', 'each'];
const known = new Set([...actions, 'confirm', 'from', 'to', 'since', 'steps',
  'start', 'screen', 'line', 'end', 'restarted', 'border']);

// `steps` with each string "$NAME" that `names` has replaced by its value.
const filled = (steps, names) => JSON.parse(JSON.stringify(steps), (key, value) =>
  (typeof value === 'string' && value.startsWith('$') && Object.hasOwn(names, value.slice(1))
    ? names[value.slice(1)] : value));

// Each step's action, then its checks; a typed line's checks after each
// line. `state` holds the line typed last (`at`) and the history noted.
async function playSteps(what, steps, state) {
  for (const [index, step] of steps.entries()) {
    const at = `${what}, step ${index + 1}`;
    if (Object.keys(step).some((key) => !known.has(key)) || actions.filter((key) => key in step).length > 1) {
      fail(`${at}: no step of a case holds ${JSON.stringify(step)}`);
    }
    if ('each' in step) {
      for (const names of typeof step.each === 'string' ? cases[step.each] : step.each) {
        await playSteps(`${at} ${JSON.stringify(names)}`, filled(step.steps, names), state);
      }
    } else if ('type' in step) {
      const { lines } = sessions[step.type];
      for (let line = step.from ?? 1; line <= (step.to ?? lines.length); ++line) {
        await answer(page, lines[line - 1]);
        state.at = [step.type, line];
        await checkStep(`${at}, line ${line}`, step, state);
      }
    } else {
      await act(at, step, state);
      await checkStep(at, step, state);
      if ('tap' in step && !('confirm' in step) && asked.length) {
        fail(`${at}: the page asked ${JSON.stringify(asked[0])}`);
      }
    }
  }
}

async function act(what, step, state) {
  asked.length = 0;
  reply = step.confirm ?? false;
  if ('load' in step) {
    await page.goto('about:blank');
    await page.goto(url + fragment(step.load));
  } else if ('go' in step) {
    await page.goto(url + fragment(step.go));
  } else if ('hash' in step) {
    await page.evaluate((hash) => { location.hash = hash; }, fragment(step.hash));
  } else if ('reload' in step) {
    await page.reload();
  } else if ('enter' in step) {
    await page.keyboard.press('Enter');
  } else if ('wait' in step) {
    await new Promise((resume) => setTimeout(resume, 1000 * step.wait));
  } else if ('note' in step) {
    state.history = await inPage(page, 'history');
  } else if ('tap' in step) {
    await page.click(step.tap.startsWith('#') ? step.tap : `input[name=border][value='${step.tap}']`);
    if ('confirm' in step && !await poll(() => asked.length, Boolean, 5000)) {
      fail(`${what}: the page asked nothing`);
    }
  }
}

async function checkStep(what, step, state) {
  const [typed, line] = state.at ?? [null, 0];
  if ('start' in step) await check(page, what, 'start', sessions[step.start]);
  if ('screen' in step) {
    const [name, screen] = step.screen === true ? [typed, line] : step.screen;
    await waitForScreen(page, sessions[name].screens[screen], what);
  }
  if (step.line) await check(page, what, 'line', sessions[typed], line, step.since ?? 0);
  if (step.end) await check(page, what, 'end');
  if ('restarted' in step) await check(page, what, 'restarted', sessions[step.restarted]);
  if ('border' in step) await check(page, what, 'border', border(step.border, state));
}

// The border check's arguments: addresses as their fragments, the status
// naming its fragment and the borders, the history as noted, and what is
// offered as the trial's verdict says after the line typed last.
function border(expected, state) {
  const wanted = { ...expected };
  if ('fragment' in wanted) wanted.fragment = fragment(wanted.fragment);
  if (wanted.status != null) wanted.status = [fragment(wanted.status), cases.border_names];
  if (wanted.history === 'noted') wanted.history = state.history;
  if (wanted.offered === 'verdict') {
    const [trial, line] = state.at;
    const { after: from, offer } = cases.verdicts[trial];
    wanted.offered = line >= from ? offer : false;
  }
  return wanted;
}

for (const [name, { what, steps }] of Object.entries(cases.cases)) {
  test(`${name}: ${what}`, () => playSteps(name, steps, {}));
}

test('served folder, offline once the server is gone', async () => {
  const server = await serve(resolve(app));
  try {
    await page.goto(server.url);
    await waitForScreen(page, sessions.readme.screens[0], 'served, at start');
    // As a second visit: once the worker is active, a reload that it controls.
    // A reload during its install may cut the registering page's install short.
    const active = () => page.evaluate(() =>
      navigator.serviceWorker.getRegistration().then((registration) => Boolean(registration?.active)));
    const controlled = () => page.evaluate(() => navigator.serviceWorker.controller !== null);
    let worked = false;
    try {
      if (await poll(active, Boolean, 20000)) {
        await page.reload();
        worked = await poll(controlled, Boolean, 20000);
      }
    } catch (error) {
      fail(`served: the service worker could not be read: ${error}`);
    }
    if (!worked) fail('served: no service worker controls the page after a reload');
  } finally {
    await server.stop();
  }
  await play(page, server.url, 'readme, served, with the server stopped', sessions.readme);
});
