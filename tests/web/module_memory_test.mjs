// The module frees a run's memory when the next run starts: a session of
// 3,000 answers, run anew after each answer as the page runs it, stays
// within the module's fixed memory, which the runs' sum would exceed many
// times over. Runs the built module under Node.js, without a browser:
//   node tests/web/module_memory_test.mjs MODULE.wasm
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';

const wasm = process.argv[2];

// The module as the page instantiates it.
async function load() {
  const made = await WebAssembly.instantiate(fs.readFileSync(wasm), {
    wasi_snapshot_preview1: { proc_exit() { throw new Error('the module ended'); } },
  });
  made.instance.exports._initialize();
  return made.instance.exports;
}

test('every run after the first starts from an empty arena', async () => {
  const program = await load();
  const encoder = new TextEncoder();
  function hand(text, room) {
    const bytes = encoder.encode(text);
    new Uint8Array(program.memory.buffer).set(bytes, room(bytes.length));
  }
  let typed = '';
  for (let answer = 0; answer < 3000; ++answer) {
    typed += answer % 2 ? 'j\n' : '3\n';
    hand(typed, program.input);
    hand('', program.border);
    program.run(0);
  }
  // The last run waited for the menu of its 1,501st pass: its output, and
  // how much of it stood then, as the page reads them.
  const memory = program.memory.buffer;
  const [at, , shown] = new Int32Array(memory, program.run(0), 5);
  const output = new TextDecoder().decode(new Uint8Array(memory, at, shown));
  assert.equal(output.split('Weitere Programmierung? j/n').length - 1, 1500);
  assert.ok(output.endsWith('Adresse programmieren [1] oder auslesen [2]?\n'));
});
