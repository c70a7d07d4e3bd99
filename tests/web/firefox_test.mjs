#!/usr/bin/env node
// The page in Firefox (Gecko), driven over WebDriver BiDi by puppeteer-core
// from its npm package here: every session from disk, screen by screen, then the
// app folder served from 127.0.0.1, controlled by its worker, playing a
// whole session once the server is gone. Each check is a test of node's
// own runner, reported by name; one runs alone with
// --test-name-pattern=NAME before the file.
//
//   node [--test-name-pattern=NAME] firefox_test.mjs PAGE SESSIONS APP_FOLDER
// SESSIONS: the recorded sessions as the build configured them.
import { readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import { after, before, test } from 'node:test';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('package.json', import.meta.url));
const puppeteer = require('puppeteer-core');

const [pagePath, sessionsPath, app] = process.argv.slice(2);
if (!app) {
  console.error('usage: firefox_test.mjs PAGE SESSIONS APP_FOLDER');
  process.exit(2);
}
const sessions = JSON.parse(readFileSync(sessionsPath, 'utf8'));

function fail(what) {
  throw new Error(what);
}

const transcript = (page) => page.$eval('#transcript', (node) => node.textContent);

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

async function waitForScreen(page, expected, what) {
  let shown;
  try {
    shown = await poll(() => transcript(page), (text) => text === expected, 10000);
  } catch (error) {
    fail(`${what}: the transcript could not be read: ${error}`);
  }
  if (shown !== expected) {
    fail(`${what}: transcript differs.\n--- expected\n${expected}\n--- got\n${shown}`);
  }
}

// One session from a fresh load, or a change of the fragment where the
// session has a border, answered by Enter, with the keypad and the focus
// checked at every question.
async function play(page, url, name, session) {
  await page.goto(session.border ? `${url}#kurz-bis=${session.border}` : url);
  const screens = session.screens;
  await waitForScreen(page, screens[0], `${name}, at start`);
  for (const [index, line] of session.lines.entries()) {
    const waiting = await page.$eval('#answer', (field) =>
      [field.inputMode, document.activeElement === field, field.disabled]);
    const keypad = screens[index].endsWith('j/n\n') ? 'text' : 'numeric';
    if (waiting[0] !== keypad || !waiting[1] || waiting[2]) {
      fail(`${name}, before line ${index + 1}: the field is ${JSON.stringify(waiting)}, wanted ${keypad}`);
    }
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waitForScreen(page, screens[index + 1], `${name}, after line ${index + 1} ${JSON.stringify(line)}`);
  }
  const ended = await page.$eval('#restart', (button) =>
    !button.hidden && document.activeElement === button && document.getElementById('entry').hidden);
  if (!ended) fail(`${name}: at the end no restart button has the focus`);
}

// A static server for one folder, nothing cached on the way; stopping it
// cuts the browser's open connections too.
function serve(folder) {
  const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const sockets = new Set();
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://host').pathname;
    const file = join(folder, path.endsWith('/') ? path + 'index.html' : path);
    try {
      const body = readFileSync(file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  return new Promise((started) => server.listen(0, '127.0.0.1', () => started({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((stopped) => {
      for (const socket of sockets) socket.destroy();
      server.close(stopped);
    }),
  })));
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
  console.log(`Firefox ${await browser.version()}; page ${statSync(pagePath).size} bytes`);
});
after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
});

for (const [name, session] of Object.entries(sessions)) {
  test(`session ${name}`, () => play(page, url, name, session));
}

async function answer(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press('Enter');
}

test('border: a wrong fragment is said, and the run has none', async () => {
  await page.goto(url);
  await page.goto(`${url}#kurz-bis=55`);
  await waitForScreen(page, sessions.readme.screens[0], 'a wrong fragment, at start');
  const status = await page.$eval('#status', (node) => [node.hidden, node.textContent]);
  if (status[0] || !status[1].includes('#kurz-bis=55')) fail(`a wrong fragment: ${JSON.stringify(status)}`);
  await answer(page, sessions.readme.lines[0]);
  await waitForScreen(page, sessions.readme.screens[1], 'a wrong fragment, after the first line');
});

test('border: a change of the fragment in mid-run starts a run with it', async () => {
  const bordered = sessions.border_99;
  await page.goto(url);
  for (const line of sessions.readme.lines.slice(0, 2)) await answer(page, line);
  await waitForScreen(page, sessions.readme.screens[2], 'before the change');
  await page.evaluate(() => { location.hash = '#kurz-bis=99'; });
  await waitForScreen(page, bordered.screens[0], 'after the fragment changed');
  for (const [index, line] of bordered.lines.slice(0, 3).entries()) {
    await answer(page, line);
    await waitForScreen(page, bordered.screens[index + 1], `with the border, line ${index + 1}`);
  }
  // The page's own choice: no entry in the history; 127 is a border of its
  // own, and the state without one drops the fragment.
  const history = await page.evaluate(() => history.length);
  const firstWith = (line) => bordered.screens[0].replace('Kurze Adressen bis 99, lange ab 100.', line);
  // 99 stands chosen already: each choice is another state than the last.
  for (const [value, fragment, first] of [
    ['127', '#kurz-bis=127', firstWith('Kurze Adressen bis 127, lange ab 128.')],
    ['0', '#kurz-bis=0', firstWith('Alle Adressen werden als lange Adressen programmiert.')],
    ['99', '#kurz-bis=99', bordered.screens[0]], ['', '', sessions.readme.screens[0]]]) {
    await page.click(`input[name=border][value='${value}']`);
    await waitForScreen(page, first, `chosen ${JSON.stringify(value)}`);
    const shown = await page.evaluate(() => [location.hash, history.length,
      document.querySelector('input[name=border]:checked').value]);
    if (shown[0] !== fragment || shown[1] !== history || shown[2] !== value) {
      fail(`chosen ${JSON.stringify(value)}: ${JSON.stringify(shown)}, was ${history}`);
    }
  }
});

test('border: a page opened at #kurz-bis=127 shows 127, one without a border none', async () => {
  await page.goto(url);
  const none = await page.$eval('input[name=border]:checked', (node) => node.value);
  if (none !== '') fail(`without a fragment the choice shows ${JSON.stringify(none)}`);
  await page.goto(`${url}#kurz-bis=127`);
  await waitForScreen(page, sessions.border_99.screens[0].replace('Kurze Adressen bis 99, lange ab 100.',
    'Kurze Adressen bis 127, lange ab 128.'), 'at #kurz-bis=127');
  const shown = await page.$eval('input[name=border]:checked', (node) => node.value);
  if (shown !== '127') fail(`at #kurz-bis=127 the choice shows ${JSON.stringify(shown)}`);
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
