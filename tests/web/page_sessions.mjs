#!/usr/bin/env node
// The page's own screens of each recorded trial session, which it shows
// apart from a terminal's: its paragraphs flow, unwrapped, and its verdict
// names the page's own choice of a border. The built module plays each
// session's lines as the page runs it, each typed line put back where the
// program waited (page_text.js), and the screens must be the recording's
// `page_screens`, which the browser tests expect; --write writes them
// anew. The terminal's screens stay terminal_sessions.py's.
//
//   node tests/web/page_sessions.mjs MODULE.wasm SESSIONS WEB_ADDRESS [--write]
// SESSIONS: tests/sessions/web_sessions.json, the one recording; WEB_ADDRESS:
// the module's closing line, which the recording holds as @WEB_ADDRESS@.
import { readFileSync, writeFileSync } from 'node:fs';
import vm from 'node:vm';

const [wasm, recording, address] = process.argv.slice(2);
if (!address) {
  console.error('usage: page_sessions.mjs MODULE.wasm SESSIONS WEB_ADDRESS [--write]');
  process.exit(2);
}
const text = vm.createContext({});
vm.runInContext(readFileSync(new URL('../../web/page_text.js', import.meta.url), 'utf8'), text);

const made = await WebAssembly.instantiate(readFileSync(wasm), {
  wasi_snapshot_preview1: { proc_exit() { throw new Error('the module ended'); } },
});
const program = made.instance.exports;
program._initialize();

// One run of the trial over `lines`, as page.js runs it: what it wrote up
// to where it waited for more, or all of it at its end.
function run(lines) {
  const encoder = new TextEncoder();
  const hand = (bytes, room) => new Uint8Array(program.memory.buffer).set(bytes, room(bytes.length));
  hand(encoder.encode(lines.map((line) => `${line.text}\n`).join('')), program.input);
  hand(encoder.encode(''), program.border);
  const result = new Int32Array(program.memory.buffer, program.run(1), 5);
  const all = new TextDecoder().decode(new Uint8Array(program.memory.buffer, result[0], result[1]));
  return result[2] < 0 ? all : all.slice(0, result[2]);
}

function screens(session) {
  const lines = [];
  let output = run(lines);
  const shown = [text.screen_of(output, lines)];
  for (const line of session.lines) {
    lines.push({ text: line, at: output.length });
    output = run(lines);
    shown.push(text.screen_of(output, lines));
  }
  return shown.map((screen) => screen.replace(`\n\n${address}\n`, '\n\n@WEB_ADDRESS@\n'));
}

const committed = readFileSync(recording, 'utf8');
const sessions = JSON.parse(committed);
for (const session of Object.values(sessions)) {
  if (session.trial) session.page_screens = screens(session);
}
const shown = `${JSON.stringify(sessions, null, 1)}\n`;
if (process.argv.includes('--write')) {
  writeFileSync(recording, shown);
} else if (shown !== committed) {
  console.error(`The page's screens of the trial sessions in ${recording} are stale; to write them anew:\n` +
    `  node ${process.argv[1]} ${wasm} ${recording} ${address} --write`);
  process.exit(1);
}
