// What every browser test checks of the page, in the page's own terms, for
// each driver alike: the screen, the live log, the field and its keypad,
// its button, what is in view, the end of a run and the border's state.
// A driver evaluates this file inside the page as the body of a function
// of a check's name and an array of its arguments; it gives a promise of
// what is wrong, '' where all holds, or for `keypad` and `history` of what
// the page holds. For these, a driver only loads, types, clicks and
// evaluates this file.

// The keypad a question asks for, by how its screen ends: digits, but for
// the continue question.
var keypads = [{ ends: 'j/n\n', mode: 'text' }, { ends: '', mode: 'numeric' }];
var send = { text: 'OK', type: 'submit' };
var restartText = 'Neu starten';
// The least width and height of a target a finger taps.
var tapSize = 44;
// How long a screen may take to show.
var screenSeconds = 10;

var element = document.getElementById.bind(document);

function keypad(screen) {
  return keypads.find(function (rule) { return screen.endsWith(rule.ends); }).mode;
}

// As the user sees it: laid out and not made invisible.
function displayed(node) {
  return node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden';
}

function inView(id) {
  var r = element(id).getBoundingClientRect();
  if (r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth) return '';
  return id + ' is not in view: top ' + r.top + ', bottom ' + r.bottom + ', the window ' +
    innerHeight + ' high, scrolled ' + scrollY;
}

// What the live log announced, one node per answer.
function announced() {
  return Array.from(element('log').children, function (node) { return node.textContent; });
}

function chosen() {
  var on = document.querySelector('input[name=border]:checked');
  return on ? on.value : null;
}

function quoted(value) {
  return JSON.stringify(value);
}

// Polled here rather than by the driver: one round trip a screen.
function screen(expected, seconds) {
  var end = Date.now() + 1000 * (seconds === undefined ? screenSeconds : seconds);
  return new Promise(function (resolve) {
    (function look() {
      var transcript = element('transcript');
      var shown = transcript && transcript.textContent;
      if (shown === expected) {
        resolve('');
      } else if (Date.now() >= end) {
        resolve('transcript differs.\n--- expected\n' + expected + '\n--- got\n' + shown);
      } else {
        setTimeout(look, 20);
      }
    })();
  });
}

// While the program waits: the run goes on, the field has the focus and
// asks for the question's keypad; the field and its button, large enough
// to tap and named as a user sees them, are in view.
function waiting(shown) {
  var answer = element('answer');
  var button = element('send');
  var wanted = keypad(shown);
  if (answer.disabled || !element('restart').hidden || displayed(element('restart'))) {
    return 'the run has ended';
  }
  if (answer.inputMode !== wanted || answer.getAttribute('inputmode') !== wanted) {
    return 'inputmode ' + quoted(answer.getAttribute('inputmode')) + ', expected ' + quoted(wanted);
  }
  if (document.activeElement !== answer) {
    return 'the focus is on ' + quoted(document.activeElement && document.activeElement.id) +
      ', not on the answer field';
  }
  var unseen = inView('answer') || inView('send');
  if (unseen) return unseen;
  var r = button.getBoundingClientRect();
  if (button.innerText !== send.text || button.type !== send.type ||
      r.width < tapSize || r.height < tapSize) {
    return 'the button is ' + quoted(button.innerText) + ', ' + button.type + ', ' +
      r.width + ' by ' + r.height;
  }
  return '';
}

// A run's first screen, announced alone, waiting for its first line.
async function start(session) {
  var first = session.screens[0];
  var wrong = await screen(first);
  if (wrong) return wrong;
  var log = announced();
  if (log.length !== 1 || log[0] !== first) return 'the log holds ' + quoted(log);
  return waiting(first);
}

// After line `number`: its screen, with exactly what the program wrote
// since the answer as one new node of the log; unless it was the last, the
// field waits for the next. A page loaded anew after line `from` began its
// log there, with that line's node alone.
async function line(session, number, from) {
  var shown = session.screens[number];
  var wrong = await screen(shown);
  if (wrong) return wrong;
  var before = session.screens[number - 1] + session.lines[number - 1] + '\n';
  var log = announced();
  var node = number - (from || 0);
  if (!shown.startsWith(before) || log.length !== node + 1 || log[node] !== shown.slice(before.length)) {
    return 'the log announced ' + quoted(log.slice(-1)) + ' as its node ' + log.length;
  }
  return number < session.lines.length ? waiting(shown) : '';
}

// After the last line: the field and its button gone, the restart button
// shown with its name, the focus and in view.
function end() {
  var answer = element('answer');
  var restart = element('restart');
  if (!answer.disabled || displayed(answer) || !element('entry').hidden || displayed(element('send')) ||
      restart.hidden || !displayed(restart) || restart.innerText !== restartText) {
    return 'after the last line the field and its button stay, or no restart shows';
  }
  if (document.activeElement !== restart) return 'at the end the restart button has not the focus';
  return inView('restart');
}

// After the restart button: the first screen, the field taking answers.
async function restarted(session) {
  var wrong = await screen(session.screens[0]);
  if (wrong) return wrong;
  var restart = element('restart');
  if (element('answer').disabled || !restart.hidden || displayed(restart)) {
    return 'restart does not start a fresh run';
  }
  return '';
}

// The border as the page holds it, for each key `expected` has: the state
// chosen (null for none); the status shown holding each of the strings, or
// hidden (null); the fragment; the history's length; the trial's found
// border offered as a target to tap in view, with the given text, or not
// at all (false).
function border(expected) {
  var wrong = [];
  if ('chosen' in expected && chosen() !== expected.chosen) {
    wrong.push('the choice shows ' + quoted(chosen()) + ', not ' + quoted(expected.chosen));
  }
  if ('status' in expected) {
    var status = element('status');
    var shows = !status.hidden && displayed(status);
    var says = expected.status === null ? !shows && status.hidden
      : shows && expected.status.every(function (part) { return status.textContent.includes(part); });
    if (!says) {
      wrong.push('the status is ' + (shows ? 'shown' : 'hidden') + ': ' + quoted(status.textContent));
    }
  }
  if ('fragment' in expected && location.hash !== expected.fragment) {
    wrong.push('the fragment is ' + quoted(location.hash) + ', not ' + quoted(expected.fragment));
  }
  if ('history' in expected && history.length !== expected.history) {
    wrong.push("the history's length is " + history.length + ', not ' + expected.history);
  }
  if ('offered' in expected) {
    var take = element('take');
    var height = take.getBoundingClientRect().height;
    var unseen = inView('take');
    var offered = expected.offered ? !take.hidden && displayed(take) && height >= tapSize &&
      take.textContent === expected.offered && !unseen : take.hidden && !displayed(take);
    if (!offered) {
      wrong.push('the found border is ' + (expected.offered ? 'not ' : '') + 'offered: ' +
        (take.hidden ? 'hidden' : 'shown') + ', ' + quoted(take.textContent) + ', ' + height +
        ' px high' + (unseen && expected.offered ? '; ' + unseen : ''));
    }
  }
  return wrong.join('; ');
}

var checks = {
  screen: screen, waiting: waiting, start: start, line: line, end: end, restarted: restarted, border: border,
  keypad: keypad, history: function () { return history.length; },
};
// A check that throws is a failure too, never a rejection the page sees.
return Promise.resolve().then(function () { return checks[name].apply(null, args); })
  .catch(function (error) { return 'the check ' + name + ' failed: ' + error; });
