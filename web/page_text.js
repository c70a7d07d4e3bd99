// What the page makes of text alone, apart from the document, so that
// node's own test runner checks it without a browser.

// The address's fragment for a typed form, '' (none at all) for none's;
// the trial's own. The page and its tests compose them here alone.
function fragment_of(typed) {
  return typed && '#kurz-bis=' + typed;
}
var trial_fragment = '#ausprobieren';

// The typed form a fragment names, '' where it names none: what follows
// its "=", where that composes the fragment again.
function typed_border(fragment) {
  var typed = fragment.split('=')[1];
  return fragment_of(typed) === fragment ? typed : '';
}

// Whether a fragment asks for the trial of the border.
function trial_named(fragment) {
  return fragment === trial_fragment;
}

// The state of a typed form; none, the first, where no state has it.
function state_typed(states, typed) {
  return states.filter(function (each) { return each.typed === typed; })[0] || states[0];
}

// What the screen shows: the program's output with each typed line put
// back where the program was waiting when it was typed.
function screen_of(output, lines) {
  var text = '';
  var from = 0;
  lines.forEach(function (line) {
    text += output.slice(from, line.at) + line.text + '\n';
    from = line.at;
  });
  return text + output.slice(from);
}
