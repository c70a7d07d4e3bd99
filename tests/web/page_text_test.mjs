// What the page makes of text alone (web/page_text.js), under node's own
// test runner, without a browser: the fragment of a typed form and of the
// trial, the state a fragment names, whether it asks for the trial, and
// the typed lines put back between the program's output.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import vm from 'node:vm';

// The page defines its functions as a script does, in the global scope.
const page = vm.createContext({});
vm.runInContext(readFileSync(new URL('../../web/page_text.js', import.meta.url), 'utf8'), page);

const states = [{ typed: '' }, { typed: '127' }, { typed: '99' }, { typed: '0' }];

test('a fragment names a typed form only after #kurz-bis=', () => {
  const cases = [
    ['', ''], ['#kurz-bis=99', '99'], ['#kurz-bis=0', '0'], ['#kurz-bis=', ''],
    ['#kurz-bis=099', '099'], ['#99', ''], ['#kurz=99', ''], ['#x#kurz-bis=99', ''],
  ];
  for (const [fragment, typed] of cases) {
    assert.equal(page.typed_border(fragment), typed, fragment);
  }
});

// Bookmarks and the manifest's shortcuts hold these fragments.
test('a typed form composes #kurz-bis=, which names it again; none composes none', () => {
  assert.equal(page.fragment_of(''), '');
  for (const typed of ['127', '99', '0', '099']) {
    assert.equal(page.fragment_of(typed), `#kurz-bis=${typed}`);
    assert.equal(page.typed_border(page.fragment_of(typed)), typed);
  }
});

test('only #ausprobieren asks for the trial, and it names no border', () => {
  for (const [fragment, trial] of [['#ausprobieren', true], ['', false], ['#Ausprobieren', false],
    ['#ausprobieren=1', false], ['#kurz-bis=ausprobieren', false], ['ausprobieren', false]]) {
    assert.equal(page.trial_named(fragment), trial, fragment);
  }
  assert.equal(page.typed_border('#ausprobieren'), '');
  assert.equal(page.trial_fragment, '#ausprobieren');
});

test('a typed form no state has is none', () => {
  assert.equal(page.state_typed(states, '99'), states[2]);
  assert.equal(page.state_typed(states, '0'), states[3]);
  for (const typed of ['', '099', '100', ' 99']) {
    assert.equal(page.state_typed(states, typed), states[0], typed);
  }
});

test('each typed line stands where the program waited for it', () => {
  const output = 'Menue? Adresse: 1000 ist lang.\nWeiter? ';
  assert.equal(page.screen_of(output, []), output);
  assert.equal(
    page.screen_of(output, [{ text: '1', at: 7 }, { text: '1000', at: 16 }]),
    'Menue? 1\nAdresse: 1000\n1000 ist lang.\nWeiter? ');
  // Typed ahead: both lines before the program wrote on.
  assert.equal(page.screen_of('A? B? ', [{ text: '1 2', at: 3 }, { text: '', at: 3 }]),
    'A? 1 2\n\nB? ');
});
