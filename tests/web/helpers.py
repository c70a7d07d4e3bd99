"""What the Python browser tests share: the arguments and the test runner,
the sessions, playing them on the page line by line as a terminal showed
them, with what is checked in the page evaluated inside it
(page_checks.js) and the page's fragments as page_text.js composes them,
and the border's cases (border_cases.json), played step by step; the
Firefox test takes these files too. The static web server is serve.py's.
Each check is a test case of unittest's, reported by name: a run reports
every failure, and one case runs alone by its name, after the arguments
(`-k NAME` picks by part of it)."""
import argparse
import gzip
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common import utils
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait


# The page's bounds, raw and gzipped, as web/CMakeLists.txt states them,
# which web.page_bounds holds the page to without a browser.
MAX_PAGE_BYTES = int(os.environ.get("PAGE_MAX_BYTES", "0"))
MAX_PAGE_GZIPPED = int(os.environ.get("PAGE_MAX_GZIPPED", "0"))
CANNOT_RUN = "Dieser Browser kann diese Seite nicht ausf\u00fchren."

# Scripts that run before the page's own, as an old or locked-down browser.
NO_WEBASSEMBLY = "delete window.WebAssembly;"
# A browser before Firefox 113 or Safari 16.4 cannot inflate the module.
NO_DECOMPRESSION = "delete window.DecompressionStream;"
REFUSED_MODULE = """
  WebAssembly.instantiate = function () {
    return Promise.reject(new WebAssembly.CompileError('refused'));
  };
  WebAssembly.compile = WebAssembly.instantiate;
  WebAssembly.Module = function () {
    throw new WebAssembly.CompileError('refused');
  };
"""
# A browser that refuses storage, as a private window may: every touch throws.
NO_STORAGE = """
  Object.defineProperty(window, 'sessionStorage', { get: function () {
    throw new DOMException('refused', 'SecurityError');
  } });
"""
# A slow module, in the promised form that an older Chrome takes, which
# compiles nothing over 4 KB at once.
SLOW_MODULE = """
  var instantiate = WebAssembly.instantiate;
  window.slowModuleDone = false;
  WebAssembly.Module = function () {
    throw new RangeError('WebAssembly.Compile is disallowed on the main thread');
  };
  WebAssembly.instantiate = function (bytes, imports) {
    return new Promise(function (done) { setTimeout(done, 3000); })
      .then(function () { window.slowModuleDone = true; return instantiate.call(WebAssembly, bytes, imports); });
  };
"""


def fail(what):
    raise AssertionError(what)


def check_program(path, variable):
    """Selenium 4.10 and later start a driver named by its full path alone."""
    if not (os.path.isabs(path) and os.path.isfile(path) and os.access(path, os.X_OK)):
        fail(f"the WebDriver {path!r} is not an executable file named by its full path: "
             f"install it, or name it in the cache variable {variable}")


# Where the drivers reach their WebDriver: Selenium's own name for it,
# localhost, needs an /etc/hosts, which a build root may lack.
LOOPBACK = "127.0.0.1"


def on_loopback(service):
    """Selenium's Service class `service` of a WebDriver, reached at
    127.0.0.1, not by the name localhost."""
    class Loopback(service):
        @property
        def service_url(self):
            return f"http://{LOOPBACK}:{self.port}"

        def is_connectable(self):
            return utils.is_connectable(self.port, LOOPBACK)
    return Loopback


def reach(start):
    """What start() gives, the browser driven by its WebDriver; where that
    never answered, a failure that says so and what it may need."""
    try:
        return start()
    except WebDriverException as error:
        if "Can not connect" not in str(error.msg):
            raise
        raise WebDriverException(
            f"{error.msg}: it never answered at {LOOPBACK}. A WebDriver that listens only by the "
            "name localhost needs it resolved: a build root needs an /etc/hosts that names "
            "localhost") from error


def webdriver_program(variable, name):
    """The driver as the build found it (the cache variable `variable`, which
    the test's environment holds), else as the PATH finds `name`."""
    path = os.environ.get(variable) or shutil.which(name) or name
    check_program(path, variable)
    return path


class PageCase(unittest.TestCase):
    """The checks of one engine on one page; `options` holds the arguments.
    A subclass names its driver's cache variable and program name in
    `driver_program` and gives start_driver(folder, program), which starts
    its browser, driven by that program, with a scratch folder for the whole
    case, and may name a session test for each session with
    `session_tests`."""
    options = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = pathlib.Path(cls.scratch.name)
        cls.driver = cls.start_driver(cls.folder, webdriver_program(*cls.driver_program))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.scratch.cleanup()

    def test_driver_named_by_its_full_path(self):
        # What Selenium holds: a driver named alone starts on Selenium 4.8, and
        # on no later one.
        check_program(self.driver.service.path, self.driver_program[0])

    def test_page_is_one_small_file(self):
        page = self.options.page.read_bytes()
        gzipped = len(gzip.compress(page, 9, mtime=0))
        if not MAX_PAGE_BYTES or not MAX_PAGE_GZIPPED:
            fail("PAGE_MAX_BYTES and PAGE_MAX_GZIPPED name no bounds; run the test through CTest")
        if len(page) > MAX_PAGE_BYTES or gzipped > MAX_PAGE_GZIPPED:
            fail(f"the page has {len(page)} bytes, {gzipped} gzipped: more than "
                 f"{MAX_PAGE_BYTES}, or {MAX_PAGE_GZIPPED} gzipped")
        app = getattr(self.options, "app", None)
        if app and (app / "index.html").read_bytes() != self.options.page.read_bytes():
            fail(f"{app}/index.html is not the page {self.options.page}")

    @classmethod
    def session_tests(cls, check):
        """A test case test_session_NAME for each session: check(self, name, session)."""
        for name, session in cls.options.sessions.items():
            setattr(cls, f"test_session_{name}",
                    lambda self, name=name, session=session: check(self, name, session))


def main(case, description, *options):
    """PAGE SESSIONS and the given options, SESSIONS the recorded sessions as
    the build configured them, with its closing host name; then the names of
    the tests to run, all where none is named, or -k PART. Runs them and
    exits with their verdict."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("sessions", type=pathlib.Path)
    for name, kwargs in options:
        parser.add_argument(name, **kwargs)
    parser.add_argument("-k", dest="patterns", action="append",
                        help="only the tests whose names hold this")
    parsed, rest = parser.parse_known_args()
    parsed.page = parsed.page.resolve()
    # Only the web build writes them; a shipped page's check plays sessions.
    cases = parsed.sessions.parent / "border_cases.json"
    if cases.is_file():
        CASES.update(json.loads(cases.read_text()))
    parsed.sessions = json.loads(parsed.sessions.read_text())
    # A trial's screens on the page are its own (page_sessions.mjs).
    for session in parsed.sessions.values():
        session["screens"] = session.get("page_screens", session["screens"])
    if getattr(parsed, "app", None):
        parsed.app = parsed.app.resolve()
    case.options = parsed
    if hasattr(case, "add_tests"):
        case.add_tests()
    loader = unittest.TestLoader()
    if parsed.patterns:
        loader.testNamePatterns = [f"*{pattern}*" for pattern in parsed.patterns]
    suite = (unittest.TestSuite(case(name) for name in rest) if rest
             else loader.loadTestsFromTestCase(case))
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)


def text_of(driver, element_id):
    return driver.execute_script(f"return document.getElementById('{element_id}').textContent")


def wait_for(driver, condition, what, seconds=10):
    try:
        WebDriverWait(driver, seconds).until(lambda d: condition())
    except TimeoutException:
        fail(what)


# What every driver checks of the page, evaluated inside it: page_checks.js
# is the body of a function of a check's name and its arguments.
PAGE_CHECKS = (pathlib.Path(__file__).parent / "page_checks.js").read_text()
IN_PAGE = ("var done = arguments[2]; (function (name, args) {\n" + PAGE_CHECKS
           + "\n})(arguments[0], arguments[1]).then(done);")


def in_page(driver, name, *args):
    """What the page's check `name` finds: '' where it holds, or what the
    page holds for `keypad` and `history`."""
    return driver.execute_async_script(IN_PAGE, name, list(args))


def check(driver, what, name, *args):
    wrong = in_page(driver, name, *args)
    if wrong:
        fail(f"{what}: {wrong}")


def wait_for_screen(driver, expected, what, seconds=10):
    check(driver, what, "screen", expected, seconds)


def by_enter(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line + Keys.ENTER)


def by_click(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line)
    driver.find_element(By.ID, "send").click()


# The page's fragments as it composes them (page_text.js), evaluated in the
# browser, since Python runs no JavaScript.
PAGE_TEXT = (pathlib.Path(__file__).parents[2] / "web" / "page_text.js").read_text()
FRAGMENT = PAGE_TEXT + "\nreturn arguments[0] === 'trial' ? trial_fragment : fragment_of(arguments[0]);"


def fragment(driver, address):
    """The fragment an address of the cases names: itself where it is one
    ("#..."), the trial's ("trial"), else the border's of that typed form
    ('' for none's: no fragment)."""
    return address if address.startswith("#") else driver.execute_script(FRAGMENT, address)


def session_address(session):
    """Where a session starts: at its border, or at the trial."""
    return "trial" if session.get("trial") else session.get("border", "")


def play(driver, url, name, session, on_line=None, answer=by_enter):
    """One session from a fresh load, or a change of the fragment, screen by
    screen, then a restart; the page checks each step (page_checks.js)."""
    driver.get(url + fragment(driver, session_address(session)))
    check(driver, f"{name}, at start", "start", session)
    for number, line in enumerate(session["lines"], 1):
        answer(driver, line)
        check(driver, f"{name}, after line {number} {line!r}", "line", session, number)
        if on_line:
            on_line(number)
    check(driver, f"{name}, at the end", "end")
    driver.find_element(By.ID, "restart").click()
    check(driver, f"{name}, after restart", "restarted", session)


def answer_question(driver, yes, what):
    """The question the page asks before it goes on, answered yes or no."""
    try:
        WebDriverWait(driver, 5).until(expected_conditions.alert_is_present())
    except TimeoutException:
        fail(f"{what}: the page asked nothing")
    question = driver.switch_to.alert
    if yes:
        question.accept()
    else:
        question.dismiss()


def page_with_script_first(page, folder, script):
    """A copy of the page with `script` first in its head, where a browser
    has no DevTools protocol to inject it."""
    copy = folder / f"page-{abs(hash(script))}.html"
    copy.write_text(page.read_text().replace("<head>", f"<head><script>{script}</script>", 1))
    return copy.as_uri()


def check_cannot_run(driver):
    """Where WebAssembly is missing or refused: an explanation within a
    second, no field to type into, and nothing else shown or announced."""
    wait_for(driver, lambda: CANNOT_RUN in text_of(driver, "status")
             and driver.find_element(By.ID, "status").is_displayed()
             and not driver.find_element(By.ID, "entry").is_displayed(),
             f"no explanation within a second: {text_of(driver, 'status')!r}", 1)
    shown = driver.execute_script("return document.body.innerText").strip()
    if shown != f"lange-Adressen\n\n{text_of(driver, 'status')}" or text_of(driver, "log"):
        fail(f"beside the explanation: {shown!r}, announced {text_of(driver, 'log')!r}")


def check_loading(driver, session):
    """Never a blank page: while the module loads (SLOW_MODULE), the first
    question stands and takes its answer, which the program answers once it
    runs."""
    screens, line = session["screens"], session["lines"][0]
    if driver.execute_script("return window.slowModuleDone") is not False:
        fail("the module came before the first screen was checked")
    wait_for_screen(driver, screens[0], "while loading", 0)
    check(driver, "while loading, at start", "waiting", screens[0])
    by_enter(driver, line)
    if driver.execute_script("return window.slowModuleDone") is not False:
        fail("the module came before the first answer was typed")
    wait_for_screen(driver, screens[1], "the answer typed while the module loaded")


# Notes what each frame before the first paint shows, and what is
# announced, so that a wrong first screen cannot pass unseen.
FRAMES = """
  window.frames_shown = [];
  (function note() {
    var terminal = document.getElementById('terminal');
    if (terminal) {
      window.frames_shown.push([getComputedStyle(terminal).visibility,
        document.getElementById('transcript').textContent]);
    }
    if (window.frames_shown.length < 5) requestAnimationFrame(note);
  })();
"""


# The border's cases, which the Firefox test plays too; main reads them
# from beside SESSIONS, where the build wrote them with the borders' values.
CASES = {}

# What a step of a case may hold: one action, what that action takes, and
# the checks after it.
ACTIONS = {"load", "go", "hash", "reload", "type", "enter", "tap", "wait", "note", "each"}
TAKEN = {"confirm", "from", "to", "since", "steps"}
CHECKS = {"start", "screen", "line", "end", "restarted", "border"}


def filled(steps, names):
    """`steps` with each string "$NAME" that `names` has replaced by its value."""
    if isinstance(steps, list):
        return [filled(each, names) for each in steps]
    if isinstance(steps, dict):
        return {key: filled(value, names) for key, value in steps.items()}
    if isinstance(steps, str) and steps.startswith("$") and steps[1:] in names:
        return names[steps[1:]]
    return steps


class BorderCases:
    """The command station's border and its trial, each case of
    border_cases.json a test test_NAME, played step by step as HACKING.md
    says; and what only these drivers check of them: the frames before the
    first paint, and the trial where storage is refused. A case mixes this
    in with load(script, check, fragment) and calls case_tests()."""

    @classmethod
    def case_tests(cls):
        for name, case in CASES.get("cases", {}).items():
            def test(self, name=name, case=case):
                # The tab keeps a running trial, which the next case would resume.
                self.addCleanup(self.driver.execute_script, "sessionStorage.clear()")
                self.play_steps(name, case["steps"], {})
            test.__doc__ = case["what"]
            setattr(cls, f"test_{name}", test)

    def page_url(self):
        return self.options.page.as_uri()

    def session(self, name):
        return self.options.sessions[name]

    def play_steps(self, what, steps, state):
        """Each step's action, then its checks; a typed line's checks after
        each line. `state` holds the line typed last ("at") and the history
        noted."""
        for number, step in enumerate(steps, 1):
            at = f"{what}, step {number}"
            unknown = set(step) - ACTIONS - TAKEN - CHECKS
            if unknown or len(set(step) & ACTIONS) > 1:
                fail(f"{at}: no step of a case holds {json.dumps(step)}")
            if "each" in step:
                each = step["each"]
                for names in CASES[each] if isinstance(each, str) else each:
                    self.play_steps(f"{at} {json.dumps(names)}", filled(step["steps"], names), state)
            elif "type" in step:
                lines = self.session(step["type"])["lines"]
                for line in range(step.get("from", 1), step.get("to", len(lines)) + 1):
                    by_enter(self.driver, lines[line - 1])
                    state["at"] = (step["type"], line)
                    self.check_step(f"{at}, line {line}", step, state)
            else:
                self.act(at, step, state)
                self.check_step(at, step, state)

    def act(self, what, step, state):
        driver = self.driver
        if "load" in step:
            driver.get("about:blank")
            driver.get(self.page_url() + fragment(driver, step["load"]))
        elif "go" in step:
            driver.get(self.page_url() + fragment(driver, step["go"]))
        elif "hash" in step:
            driver.execute_script("location.hash = arguments[0]", fragment(driver, step["hash"]))
        elif "reload" in step:
            driver.refresh()
        elif "enter" in step:
            driver.switch_to.active_element.send_keys(Keys.ENTER)
        elif "wait" in step:
            time.sleep(step["wait"])
        elif "note" in step:
            state["history"] = in_page(driver, "history")
        elif "tap" in step:
            target = step["tap"]
            if target.startswith("#"):
                driver.find_element(By.ID, target[1:]).click()
            else:
                # A border as a user taps it: on its label, which is a target of its own.
                driver.find_element(By.CSS_SELECTOR, f"input[name=border][value='{target}']").find_element(
                    By.XPATH, "..").click()
            if "confirm" in step:
                answer_question(driver, step["confirm"], what)
            elif expected_conditions.alert_is_present()(driver):
                question = driver.switch_to.alert
                asked = question.text
                question.dismiss()
                fail(f"{what}: the page asked {asked!r}")

    def check_step(self, what, step, state):
        driver = self.driver
        typed, line = state.get("at", (None, 0))
        if "start" in step:
            check(driver, what, "start", self.session(step["start"]))
        if "screen" in step:
            name, screen = (typed, line) if step["screen"] is True else step["screen"]
            wait_for_screen(driver, self.session(name)["screens"][screen], what)
        if step.get("line"):
            check(driver, what, "line", self.session(typed), line, step.get("since", 0))
        if step.get("end"):
            check(driver, what, "end")
        if "restarted" in step:
            check(driver, what, "restarted", self.session(step["restarted"]))
        if "border" in step:
            check(driver, what, "border", self.border(step["border"], state))

    def border(self, expected, state):
        """The border check's arguments: addresses as their fragments, the
        status naming its fragment and the borders, the history as noted,
        and what is offered as the trial's verdict says after the line
        typed last."""
        wanted = dict(expected)
        if "fragment" in wanted:
            wanted["fragment"] = fragment(self.driver, wanted["fragment"])
        if wanted.get("status") is not None:
            wanted["status"] = [fragment(self.driver, wanted["status"]), CASES["border_names"]]
        if wanted.get("history") == "noted":
            wanted["history"] = state["history"]
        if wanted.get("offered") == "verdict":
            trial, line = state["at"]
            verdict = CASES["verdicts"][trial]
            wanted["offered"] = verdict["offer"] if line >= verdict["after"] else False
        return wanted

    def test_border_never_shows_a_wrong_first_screen(self):
        bordered = self.session(CASES["never_a_wrong_first_screen"])
        first = bordered["screens"][0]

        def frames():
            check(self.driver, "with a border, at start", "start", bordered)
            wrong = [frame for frame in self.driver.execute_script("return window.frames_shown")
                     if frame[0] == "visible" and frame[1] != first]
            if wrong:
                fail(f"with a border the page showed {wrong}")
        # Loaded anew each time, not as a change of the fragment.
        for script, what in ((FRAMES, frames), (SLOW_MODULE, lambda: check_loading(self.driver, bordered))):
            self.driver.get("about:blank")
            self.load(script, what, fragment(self.driver, session_address(bordered)))

    def test_trial_without_storage(self):
        """Where the browser refuses storage, the trial runs all the same."""
        trial = self.session(CASES["without_storage"])

        def played():
            check(self.driver, "without storage, at start", "start", trial)
            for number, line in enumerate(trial["lines"], 1):
                by_enter(self.driver, line)
                check(self.driver, f"without storage, line {number}", "line", trial, number)
            check(self.driver, "without storage, at the end", "end")
        self.driver.get("about:blank")
        self.load(NO_STORAGE, played, fragment(self.driver, session_address(trial)))


class LoadingCases:
    """The page as an old or locked-down browser, or a slow one, loads it;
    a case mixes this in and gives load(script, check), which loads the page
    with `script` run before its own."""

    def test_without_webassembly(self):
        self.load(NO_WEBASSEMBLY, lambda: check_cannot_run(self.driver))

    def test_without_decompression(self):
        self.load(NO_DECOMPRESSION, lambda: check_cannot_run(self.driver))

    def test_module_refused(self):
        self.load(REFUSED_MODULE, lambda: check_cannot_run(self.driver))

    def test_first_answer_while_loading(self):
        self.load(SLOW_MODULE, lambda: check_loading(self.driver, self.options.sessions["readme"]))


def make_release(cmake, script, defines, page, folder, mark):
    """An app folder like the built one, made by the same script with the
    same definitions, from a copy of the page that holds `mark`: another
    release."""
    changed = folder.with_suffix(".html")
    changed.write_text(page.read_text().replace("</body>", f"<!-- {mark} --></body>"))
    subprocess.run([cmake, f"-DPAGE={changed}", f"-DOUTPUT={folder}", *defines, "-P", script], check=True)
    return folder


def wait_for_worker(driver, what):
    """Until the page's worker is active, then a reload that it controls."""
    driver.set_script_timeout(20)
    active = driver.execute_async_script("""
      var done = arguments[arguments.length - 1];
      if (!navigator.serviceWorker) return done('no service workers');
      navigator.serviceWorker.ready.then(function () { done('active'); });""")
    if active != "active":
        fail(f"{what}: {active}")
    driver.refresh()
    wait_for(driver, lambda: driver.execute_script(
        "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"), what, 20)
