#!/usr/bin/env node
// The page in Firefox (Gecko), driven over WebDriver BiDi by puppeteer-core
// from its npm package here: every session from disk, screen by screen,
// checked in the page by page_checks.js as the Python drivers check it;
// the border's cases as border_cases.json has them for every driver, the
// trial kept for the tab, asked about before a tap ends it, among them; then
// the app folder served from 127.0.0.1 by serve.py, as the other drivers
// serve it, controlled by its worker, playing a whole session once the
// server is gone. Each check is a test of node's own runner, reported by
// name; one runs alone with --test-name-pattern=NAME before the file.
//
//   node [--test-name-pattern=NAME] firefox_test.mjs PAGE SESSIONS APP_FOLDER
// SESSIONS: the recorded sessions as the build configured them.
import { spawn } from 'node:child_process';
import { readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { after, afterEach, before, test } from 'node:test';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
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

// What the border found is offered as after line `number` of the trial:
// from its verdict on, named.
function offered(trial, number) {
  const { after: from, offer } = cases.verdicts[trial];
  return number >= from ? offer : false;
}

// Each question the page asks before it goes on, answered as `reply` says.
const asked = [];
let reply = false;

// A tap the page asks about first, answered yes or no.
async function tapAsked(page, selector, yes, what) {
  asked.length = 0;
  reply = yes;
  await page.click(selector);
  if (!await poll(() => asked.length, Boolean, 5000)) fail(`${what}: the page asked nothing`);
}

// The fragment an address names: the trial's ("trial"), else the
// border's of that typed form ('' for none's: no fragment).
const fragment = (address) => (address === 'trial' ? text.trial_fragment : text.fragment_of(address));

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
    // As the build found it, else as the PATH finds it.
    executablePath: process.env.FIREFOX || 'firefox-esr',
    headless: true,
    userDataDir: profile,
    // No update, telemetry or start page: this machine's network is closed.
    extraPrefsFirefox: { 'app.update.disabledForTesting': true, 'browser.startup.page': 0 },
  });
  page = await browser.newPage();
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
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

test('border: a wrong fragment is said, and the run has none', async () => {
  const { fragments, status_names: names, session: name } = cases.wrong_fragments;
  const session = sessions[name];
  for (const fragment of fragments) {
    await page.goto(url);
    await page.goto(`${url}${fragment}`);
    await waitForScreen(page, session.screens[0], `${fragment}: a run without a border`);
    await check(page, `${fragment}: a run without a border`, 'border',
      { status: [fragment, names], chosen: '' });
  }
  await answer(page, session.lines[0]);
  await waitForScreen(page, session.screens[1], 'a wrong fragment, after the first line');
});

test('border: opened at its fragment, the page shows it', async () => {
  for (const { fragment, chosen, session } of cases.opened) {
    const what = `at ${fragment || 'no fragment'}`;
    await page.goto('about:blank');
    await page.goto(`${url}${fragment}`);
    await waitForScreen(page, sessions[session].screens[0], what);
    await check(page, what, 'border', { chosen, status: null });
  }
});

test('border: a change of the fragment in mid-run starts a run with it', async () => {
  const { session: name, lines, fragment, chosen, then: next, then_lines: more } = cases.changed_in_mid_run;
  const [session, then] = [sessions[name], sessions[next]];
  await page.goto(url);
  for (const line of session.lines.slice(0, lines)) await answer(page, line);
  await waitForScreen(page, session.screens[lines], 'before the change');
  await page.evaluate((hash) => { location.hash = hash; }, fragment);
  await waitForScreen(page, then.screens[0], 'after the fragment changed');
  await check(page, 'after the fragment changed', 'border', { chosen });
  for (const [index, line] of then.lines.slice(0, more).entries()) {
    await answer(page, line);
    await waitForScreen(page, then.screens[index + 1], `with the border, line ${index + 1}`);
  }
});

test('border: found by the trial, started and chosen on the page', async () => {
  const { session: name, lines, fragment, trials } = cases.trial_on_the_page;
  for (const { trial: trialName, found } of trials) {
    const trial = sessions[trialName];
    await page.goto(url);
    for (const line of sessions[name].lines.slice(0, lines)) await answer(page, line);
    const history = await inPage(page, 'history');
    await page.click('#try');
    await waitForScreen(page, trial.screens[0], `${trialName}, at start`);
    await check(page, trialName, 'border', { fragment, history, chosen: null, offered: false });
    for (const [index, line] of trial.lines.entries()) {
      await answer(page, line);
      await waitForScreen(page, trial.screens[index + 1], `${trialName}, line ${index + 1}`);
      await check(page, `${trialName}, line ${index + 1}`, 'border', { offered: offered(trialName, index + 1) });
    }
    await page.click('#take');
    await waitForScreen(page, sessions[found.session].screens[0], `${trialName}: the border found`);
    await check(page, `${trialName}: the border found`, 'border',
      { fragment: found.fragment, history, chosen: found.chosen, offered: false });
  }
});

// The running trial's case, its session loaded anew.
async function startTrial() {
  const trial = sessions[cases.trial_running.trial];
  await page.goto('about:blank');
  await page.goto(`${url}${cases.trial_running.fragment}`);
  await check(page, 'the trial, at start', 'start', trial);
  return trial;
}

test('trial: a reload in mid-trial resumes it; one after its end starts anew', async () => {
  const { trial: name, fragment, reloaded_after: reloads } = cases.trial_running;
  const trial = await startTrial();
  let since = 0;
  for (const [index, line] of trial.lines.entries()) {
    const number = index + 1;
    await answer(page, line);
    await check(page, `the trial, line ${number}`, 'line', trial, number, since);
    if (reloads.includes(number)) {
      await page.reload();
      since = number;
      const what = `reloaded after line ${number}`;
      await check(page, what, 'line', trial, number, since);
      await check(page, what, 'border', { fragment, chosen: null, offered: offered(name, number) });
    }
  }
  await check(page, 'the trial, at the end', 'end');
  await page.reload();
  await check(page, 'reloaded after the end', 'start', trial);
});

test('trial: a tap that would end it asks first; yes ends it for good', async () => {
  const { lines, fragment, border } = cases.trial_running;
  const trial = await startTrial();
  const bordered = sessions[border.session].screens[0];
  const radio = `input[name=border][value='${border.value}']`;
  asked.length = 0;
  await page.click(radio);
  await waitForScreen(page, bordered, 'a border chosen before the first answer');
  await page.click('#try');
  await check(page, 'the trial started anew', 'start', trial);
  if (asked.length) fail('before the first answer the page asked before a tap');
  for (const line of trial.lines.slice(0, lines)) await answer(page, line);
  const taps = [[`a tap on ${JSON.stringify(border.value)}`, radio], ['a tap on "Grenze ausprobieren"', '#try']];
  for (const [what, selector] of taps) {
    await tapAsked(page, selector, false, what);
    await check(page, `${what}, answered no`, 'line', trial, lines);
    await check(page, `${what}, answered no`, 'border', { fragment, chosen: null });
  }
  await answer(page, trial.lines[lines]);
  await check(page, 'the trial going on', 'line', trial, lines + 1);
  await tapAsked(page, '#try', true, taps[1][0]);
  await check(page, `${taps[1][0]}, answered yes`, 'start', trial);
  await answer(page, trial.lines[0]);
  await tapAsked(page, radio, true, taps[0][0]);
  await waitForScreen(page, bordered, `${taps[0][0]}, answered yes`);
  await check(page, `${taps[0][0]}, answered yes`, 'border', { fragment: border.fragment, chosen: border.value });
  await page.goto('about:blank');
  await page.goto(`${url}${fragment}`);
  await check(page, 'the trial loaded anew after it ended', 'start', trial);
});

test('trial: Enter twice on the last answer starts nothing over', async () => {
  const trial = await startTrial();
  for (const line of trial.lines) await answer(page, line);
  await page.keyboard.press('Enter');
  await check(page, 'Enter twice on the last answer', 'line', trial, trial.lines.length);
  await check(page, 'Enter twice on the last answer', 'end');
  // A second later the restart button takes Enter.
  await new Promise((resume) => setTimeout(resume, 1000));
  await page.keyboard.press('Enter');
  await check(page, 'Enter a second after the end', 'restarted', trial);
});

test('border: chosen on the page, with no entry in the history', async () => {
  const { session: name, lines, choices } = cases.chosen_on_the_page;
  await page.goto(url);
  for (const line of sessions[name].lines.slice(0, lines)) await answer(page, line);
  const history = await inPage(page, 'history');
  for (const { value, fragment, session } of choices) {
    await page.click(`input[name=border][value='${value}']`);
    await waitForScreen(page, sessions[session].screens[0], `chosen ${JSON.stringify(value)}`);
    await check(page, `chosen ${JSON.stringify(value)}`, 'border', { fragment, history, chosen: value });
  }
  const last = sessions[choices[choices.length - 1].session];
  await answer(page, last.lines[0]);
  await waitForScreen(page, last.screens[1], 'the last choice, after the first line');
});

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
