// The program runs whole sessions over all lines typed so far; the page
// shows each typed line where the program was waiting when it was typed.
// The module's script above inflates and instantiates the module.
// Until the module has loaded, the page shows the program's first screen,
// written into it at build time, and takes the first answer; the program
// answers it once it runs.
var page = (function () {
  var status = element('status');
  var log = element('log');
  var transcript = element('transcript');
  var answer = element('answer');
  var entry = element('entry');
  var restart = element('restart');
  var choice = element('choice');
  var take = element('take');
  var lines = [];   // each typed line and the output length it was typed at
  var paint = first.paint;
  var current = first.state();  // the state the run has
  var trial = false;   // whether the run is the trial of the border
  var output;       // what the program wrote before it waited, or all of it
  var program;         // the module's functions and memory, once it runs
  var running = false;  // whether the module has loaded
  var failed = false;   // whether this browser cannot run the page
  var ended_at = 0;     // when the last run came to its end

  // A button for each state, in the table's order: none by its label
  // alone, each border after its typed form.
  var buttons = first.states.map(function (state) {
    var label = document.createElement('label');
    var button = document.createElement('input');
    button.type = 'radio';
    button.name = 'border';
    button.value = state.typed;
    label.append(button, state.typed === '' ? state.label : state.typed + ': ' + state.label);
    choice.insertBefore(label, element('z21'));
    return button;
  });
  // The borders as a sentence names them, "127, 99 und 0", as the program
  // wrote them at build time.
  var borders = first.borders;

  // The state the address names; a fragment that names none of the
  // borders is said above the dialogue, and the run has none.
  function take_border() {
    var fragment = location.hash;
    if (failed) return;
    trial = trial_named(fragment);
    current = first.state();
    status.hidden = trial || fragment === fragment_of(current.typed);
    if (!status.hidden) {
      status.textContent = 'Die Webadresse dieser Seite nennt „' + fragment.slice(0, 41) +
        '“, aber das Programm kennt nur die Grenzen ' + borders + '. Es rechnet ohne ' +
        'Grenze; wählen Sie unten die Grenze Ihrer Zentrale.';
    }
    // The trial has no border yet: no state is chosen.
    buttons.forEach(function (button, index) {
      button.checked = !trial && index === first.states.indexOf(current);
    });
  }

  // Writes `bytes` into the room the module makes for them: `room` takes
  // their length and returns where it begins.
  function hand(bytes, room) {
    var at = room(bytes.length);
    // The view is taken after room(): were the memory let grow, one taken
    // before could be left detached.
    new Uint8Array(program.memory.buffer).set(bytes, at);
  }

  // One run over the lines typed so far: its output up to where it waited,
  // or all of it, and its record.
  function step() {
    var typed = new TextEncoder().encode(
      lines.map(function (line) { return line.text + '\n'; }).join(''));
    hand(typed, program.input);
    // The module parses the border as the command line does.
    hand(new TextEncoder().encode(first.named()), program.border);
    var result = new Int32Array(program.memory.buffer, program.run(trial ? 1 : 0), 5);
    var all = new TextDecoder().decode(new Uint8Array(program.memory.buffer, result[0], result[1]));
    output = result[2] < 0 ? all : all.slice(0, result[2]);
    return result;
  }

  function run(announce) {
    var result = step();
    var ended = result[2] < 0;
    // A trial's verdict that names a state offers it as soon as it stands,
    // while the way back is still to come.
    var found = trial && first.states[result[3]];
    take.hidden = !found;
    if (found) {
      take.value = fragment_of(found.typed);
      take.textContent = 'Ergebnis übernehmen (' + (found.typed || 'ohne Grenze') + ')';
    }
    // A running trial's answers, kept for the tab (start plays them again);
    // the passes start anew. Storage may be refused, as in a private window.
    try {
      sessionStorage['lange-Adressen'] = JSON.stringify(trial && !ended ? lines : []);
    } catch {}
    document.documentElement.className = '';
    show(screen_of(output, lines), announce !== false, ended, result[4] ? 'numeric' : 'text');
  }

  // What the program wrote since the last answer, for the live log.
  function announce() {
    var news = document.createElement('p');
    news.textContent = output.slice(lines.length ? lines[lines.length - 1].at : 0);
    log.appendChild(news);
  }

  function show(screen, announced, ended, mode) {
    paint(screen);
    if (announced) announce();
    answer.disabled = ended;
    entry.hidden = ended;
    restart.hidden = !ended;
    // The phone's digit keypad where every answer the program takes is digits.
    if (answer.inputMode !== mode) {
      // iOS keeps a focused field's keypad until the field is focused anew,
      // and opens a keypad only for a focus within the tap's own handling.
      answer.blur();
      answer.inputMode = mode;
    }
    (ended ? restart : answer).focus();
    // The border found stands below the field or the restart button.
    (take.hidden ? ended ? restart : entry : take).scrollIntoView({ block: 'end' });
    if (ended) ended_at = Date.now();
  }

  function fail() {
    failed = true;
    entry.hidden = true;
    answer.disabled = true;
    transcript.hidden = true;
    choice.hidden = true;
    take.hidden = true;
    // Only the explanation is announced, not the first screen.
    log.textContent = '';
    // What helps depends on the device: a phone or tablet cannot run the
    // console program. iPadOS names itself a Mac, but one with a touch screen.
    var handheld = /Android|iPhone|iPad|iPod|Mobile/.test(navigator.userAgent) ||
      (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);
    status.hidden = false;
    status.textContent = 'Dieser Browser kann diese Seite nicht ausführen. ' + (handheld
      ? 'Sie braucht @BROWSERS_DE@. ' +
        'Bringen Sie das System oder den Browser auf einen neueren Stand, oder ' +
        'öffnen Sie die Seite auf einem anderen Gerät.'
      : 'Nehmen Sie einen neueren Browser oder das Programm lange-Adressen für die Konsole: ' +
        'für Windows als Zip- oder Installationsdatei, für Debian, Ubuntu und Raspberry Pi OS als ' +
        '.deb-Paket.');
  }

  element('terminal').addEventListener('submit', function (event) {
    event.preventDefault();
    if (answer.disabled) return;
    lines.push({ text: answer.value, at: output.length });
    answer.value = '';
    if (running) {
      run();
    } else {
      // The answer stands where it was typed and waits for the program.
      transcript.append(lines[0].text + '\n');
      answer.disabled = true;
    }
  });
  // A new run, as the program starts anew; before the module runs, the
  // border's first screen stands and takes the first answer.
  function start_over() {
    lines = [];
    log.textContent = '';
    take.hidden = true;
    if (running) {
      run();
      return;
    }
    // The trial's first screen waits for the program.
    if (trial) {
      document.documentElement.className = 'choosing';
      answer.disabled = true;
      return;
    }
    output = current.screen;
    paint(output);
    answer.disabled = false;
    answer.focus();
    announce();
  }
  restart.addEventListener('click', start_over);
  // An Enter held, or pressed again, after the last answer starts nothing
  // over: the restart button takes Enter only a second after it showed.
  restart.addEventListener('keydown', function (event) {
    if (event.key === 'Enter' && (event.repeat || Date.now() - ended_at < 1000)) event.preventDefault();
  });
  // Any change of the address's border starts a new run.
  window.addEventListener('hashchange', function () {
    if (failed) return;
    take_border();
    start_over();
  });
  // A choice made here changes the address without a new entry in the
  // history, and starts a new run; one that would end a running trial asks
  // first, and says whether it went. Kept, the trial takes the next answer.
  function go(fragment) {
    if (trial && lines.length && !answer.disabled && !confirm('Den Versuch abbrechen? ' +
        'Die Lok hat vielleicht noch eine Probeadresse, und der Weg zurück ginge verloren.')) {
      // Once a tapped label has focused its button, as WebKit does after the tap.
      setTimeout(function () { answer.focus(); });
      return false;
    }
    history.replaceState(null, '', fragment || location.pathname + location.search);
    take_border();
    start_over();
    return true;
  }
  // A trial has no state chosen: one left unchosen stays so.
  choice.addEventListener('change', function (event) {
    event.target.checked = go(fragment_of(event.target.value));
  });
  element('try').addEventListener('click', function () { go(trial_fragment); });
  take.addEventListener('click', function () { go(take.value); });
  function start(exports) {
    program = exports;
    running = true;
    // A trial the tab ran before a reload goes on where it stood: its
    // answers are typed again, each where this program waits for it. Where
    // none are kept, parsing throws.
    if (trial) try {
      JSON.parse(sessionStorage['lange-Adressen']).forEach(function (line) {
        if (step()[2] >= 0) lines.push({ text: line.text, at: output.length });
      });
    } catch {}
    // The trial's first screen is announced only now.
    run(lines.length > 0 || trial);
  }
  // The first screen stands in the page as written at build time, its
  // field focused and with its keypad: nothing here waits for layout.
  // The border's screen is put in place before anything is shown.
  take_border();
  output = trial ? '' : current.screen;
  if (!failed && !trial) announce();
  if (trial) answer.disabled = true;
  // The module's script, above, may have settled already; a browser that
  // cannot inflate or run it rejects, and is explained.
  module.then(start, fail);
  return {};
})();

// Served from a web address, the page can be installed and then starts
// without a network; opened from disk it asks for nothing more.
if (/^https?:$/.test(location.protocol)) {
  [['manifest', 'manifest.webmanifest'], ['icon', 'icon-192.png'],
   ['apple-touch-icon', 'apple-touch-icon.png']]
    .forEach(function (link) {
      var tag = document.createElement('link');
      tag.rel = link[0];
      tag.href = link[1];
      document.head.appendChild(tag);
    });
  if ('serviceWorker' in navigator) {
    // Without a worker the page still runs; it only needs the network then.
    navigator.serviceWorker.register('service-worker.js').catch(function () {});
  }
}
