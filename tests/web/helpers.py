"""What the Python browser tests share: the arguments and the test runner,
the sessions, playing them on the page line by line as a terminal showed
them, the checks made while the program waits, and a static web server on
127.0.0.1. Each check is a test case of unittest's, reported by name: a
run reports every failure, and one case runs alone by its name, after the
arguments (`-k NAME` picks by part of it)."""
import argparse
import gzip
import http.server
import json
import pathlib
import socket
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium.common.exceptions import TimeoutException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# The page arrives in one round trip: at most 24 KiB, and within TCP's first
# window (10 segments of 1,460 bytes, with room for the headers) gzipped.
MAX_PAGE_BYTES = 24 * 1024
MAX_PAGE_GZIPPED = 14000
MIN_TARGET = 44  # CSS pixels a touch target needs at least
CANNOT_RUN = "Dieser Browser kann diese Seite nicht ausf\u00fchren."

# Scripts that run before the page's own, as an old or locked-down browser.
NO_WEBASSEMBLY = "delete window.WebAssembly;"
REFUSED_MODULE = """
  WebAssembly.instantiate = function () {
    return Promise.reject(new WebAssembly.CompileError('refused'));
  };
  WebAssembly.compile = WebAssembly.instantiate;
"""
SLOW_MODULE = """
  var instantiate = WebAssembly.instantiate;
  window.slowModuleDone = false;
  WebAssembly.instantiate = function (bytes, imports) {
    return new Promise(function (done) { setTimeout(done, 3000); })
      .then(function () { window.slowModuleDone = true; return instantiate.call(WebAssembly, bytes, imports); });
  };
"""


def fail(what):
    raise AssertionError(what)


class PageCase(unittest.TestCase):
    """The checks of one engine on one page; `options` holds the arguments.
    A subclass gives start_driver(folder), which starts its browser with a
    scratch folder for the whole case, and may name a session test for each
    session with `session_tests`."""
    options = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        cls.folder = pathlib.Path(cls.scratch.name)
        cls.driver = cls.start_driver(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.scratch.cleanup()

    def test_page_is_one_small_file(self):
        page = self.options.page.read_bytes()
        gzipped = len(gzip.compress(page, 9, mtime=0))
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
    parsed.sessions = json.loads(parsed.sessions.read_text())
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


def wait_for_screen(driver, expected, what):
    wait_for(driver, lambda: text_of(driver, "transcript") == expected,
             f"{what}: transcript differs.\n--- expected\n{expected}\n--- got\n"
             f"{text_of(driver, 'transcript')}")


def in_view(driver, element_id):
    return driver.execute_script(f"""
      var r = document.getElementById('{element_id}').getBoundingClientRect();
      return r.top >= 0 && r.left >= 0 && r.bottom <= window.innerHeight
          && r.right <= window.innerWidth;""")


def rect(driver, element_id):
    return driver.execute_script(f"""
      var r = document.getElementById('{element_id}').getBoundingClientRect();
      return [r.top, r.bottom, window.innerHeight, window.scrollY];""")


def announced(driver):
    return driver.execute_script(
        "return Array.from(document.getElementById('log').children, n => n.textContent)")


def keypad(screen):
    """The keypad a question wants: digits, but for the continue question."""
    return "text" if screen.endswith("j/n\n") else "numeric"


def check_waiting(driver, name, screen, what):
    """While the program waits: the field has the focus and asks for the
    question's keypad; the field and its button, large enough to tap and
    named "OK", are in view."""
    expected = keypad(screen)
    mode = driver.find_element(By.ID, "answer").get_attribute("inputmode")
    if mode != expected:
        fail(f"{name}, {what}: inputmode {mode!r}, expected {expected!r}")
    focused = driver.execute_script("return document.activeElement.id")
    if focused != "answer":
        fail(f"{name}, {what}: the focus is on {focused!r}, not on the answer field")
    for element_id in ("answer", "send"):
        if not in_view(driver, element_id):
            fail(f"{name}, {what}: {element_id} is not in view: {rect(driver, element_id)}")
    send = driver.find_element(By.ID, "send")
    size = send.size
    if (send.text != "OK" or send.get_attribute("type") != "submit"
            or size["width"] < MIN_TARGET or size["height"] < MIN_TARGET):
        fail(f"{name}, {what}: the button is {send.text!r}, "
                 f"{send.get_attribute('type')}, {size}")


def by_enter(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line + Keys.ENTER)


def by_click(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line)
    driver.find_element(By.ID, "send").click()


def address(url, session):
    """Where a session starts: a border stands in the page's fragment."""
    return url + (f"#kurz-bis={session['border']}" if "border" in session else "")


def play(driver, url, name, session, on_line=None, answer=by_enter):
    """One session from a fresh load, or a change of the fragment, screen by
    screen, then a restart."""
    driver.get(address(url, session))
    screens = session["screens"]
    wait_for_screen(driver, screens[0], f"{name}, at start")
    if announced(driver) != [screens[0]]:
        fail(f"{name}: at start the log holds {announced(driver)!r}")
    field = driver.find_element(By.ID, "answer")
    restart = driver.find_element(By.ID, "restart")
    check_waiting(driver, name, screens[0], "at start")
    for number, (line, screen) in enumerate(zip(session["lines"], screens[1:]), 1):
        if not field.is_enabled() or restart.is_displayed():
            fail(f"{name}: the run ended before line {number}")
        answer(driver, line)
        what = f"after line {number} {line!r}"
        wait_for_screen(driver, screen, f"{name}, {what}")
        # Exactly what the program wrote since the answer, as one new node.
        before = screens[number - 1] + line + "\n"
        log = announced(driver)
        if not screen.startswith(before) or log[-1:] != [screen[len(before):]] or len(log) != number + 1:
            fail(f"{name}, {what}: the log announced {log[-1:]!r}")
        if number < len(session["lines"]):
            check_waiting(driver, name, screen, what)
        if on_line:
            on_line(number)
    if (field.is_enabled() or field.is_displayed() or driver.find_element(By.ID, "send").is_displayed()
            or not restart.is_displayed() or restart.text != "Neu starten"):
        fail(f"{name}: after the last line the field and its button stay, or no restart shows")
    if not in_view(driver, "restart"):
        fail(f"{name}: at the end the restart button is not in view: {rect(driver, 'restart')}")
    restart.click()
    wait_for_screen(driver, screens[0], f"{name}, after restart")
    if not field.is_enabled() or restart.is_displayed():
        fail(f"{name}: restart does not start a fresh run")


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
    if (text_of(driver, "transcript") != screens[0]
            or driver.execute_script("return window.slowModuleDone") is not False):
        fail(f"while loading: {text_of(driver, 'transcript')!r}")
    check_waiting(driver, "while loading", screens[0], "at start")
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


BORDER_LINES = {"127": "Kurze Adressen bis 127, lange ab 128.",
                "99": "Kurze Adressen bis 99, lange ab 100.",
                "0": "Alle Adressen werden als lange Adressen programmiert."}


def chosen(driver):
    """The value of the border's button that is checked; None where none is."""
    return driver.execute_script(
        "var on = document.querySelector('input[name=border]:checked'); return on && on.value")


class BorderCases:
    """The command station's border in the page's fragment: a wrong one, 127,
    one changed in mid-run, and the page's own choice, which adds no history
    entry. A case mixes this in with load(script, check, fragment)."""

    def screens(self):
        sessions = self.options.sessions
        return sessions["readme"], sessions["border_99"]

    def first_screen(self, border):
        """The first screen under `border` ('' for none), from the border 99's."""
        readme, bordered = self.screens()
        if not border:
            return readme["screens"][0]
        return bordered["screens"][0].replace(BORDER_LINES["99"], BORDER_LINES[border])

    def page_url(self):
        return self.options.page.as_uri()

    def test_border_never_shows_a_wrong_first_screen(self):
        bordered = self.options.sessions["border_99"]
        first = bordered["screens"][0]

        def check():
            wait_for_screen(self.driver, first, "with a border, at start")
            frames = self.driver.execute_script("return window.frames_shown")
            wrong = [frame for frame in frames if frame[0] == "visible" and frame[1] != first]
            if wrong or announced(self.driver) != [first]:
                fail(f"with a border the page showed {wrong} and announced {announced(self.driver)}")
        # Loaded anew each time, not as a change of the fragment.
        for script, what in ((FRAMES, check), (SLOW_MODULE, lambda: check_loading(self.driver, bordered))):
            self.driver.get("about:blank")
            self.load(script, what, "#kurz-bis=99")

    def test_border_wrong_fragment(self):
        readme, _ = self.screens()
        for fragment in ("#kurz-bis=55", "#kurz-bis=099", "#kurz-bis=+99", "#kurz-bis=00",
                         "#kurz-bis=", "#oben"):
            self.driver.get(self.page_url())
            self.driver.get(self.page_url() + fragment)
            wait_for_screen(self.driver, readme["screens"][0], f"{fragment}: a run without a border")
            status = text_of(self.driver, "status")
            if (not self.driver.find_element(By.ID, "status").is_displayed()
                    or fragment not in status or "127, 99 und 0" not in status):
                fail(f"{fragment}: the page says {status!r}")
            if chosen(self.driver) != "":
                fail(f"{fragment}: the choice shows {chosen(self.driver)!r}, not the state without a border")
        by_enter(self.driver, readme["lines"][0])
        wait_for_screen(self.driver, readme["screens"][1], "a wrong fragment, after the first line")

    def test_border_changed_in_mid_run(self):
        readme, bordered = self.screens()
        self.driver.get(self.page_url())
        for line in readme["lines"][:2]:
            by_enter(self.driver, line)
        wait_for_screen(self.driver, readme["screens"][2], "before the change")
        self.driver.execute_script("location.hash = '#kurz-bis=99'")
        wait_for_screen(self.driver, bordered["screens"][0], "after the fragment changed")
        if chosen(self.driver) != "99":
            fail(f"the choice shows {chosen(self.driver)!r}, not the fragment's border")
        for number, line in enumerate(bordered["lines"][:3], 1):
            by_enter(self.driver, line)
            wait_for_screen(self.driver, bordered["screens"][number], f"with the border, line {number}")

    def test_border_127_is_a_border(self):
        """127 computes as none, but names itself and is the page's choice."""
        self.driver.get(self.page_url())
        if chosen(self.driver) != "":
            fail(f"without a fragment the choice shows {chosen(self.driver)!r}")
        self.driver.get(self.page_url() + "#kurz-bis=127")
        wait_for_screen(self.driver, self.first_screen("127"), "at #kurz-bis=127")
        if chosen(self.driver) != "127" or self.driver.find_element(By.ID, "status").is_displayed():
            fail(f"at #kurz-bis=127 the choice shows {chosen(self.driver)!r}, the status "
                 f"{text_of(self.driver, 'status')!r}")

    def test_border_chosen_on_the_page(self):
        readme, _ = self.screens()
        self.driver.get(self.page_url())
        by_enter(self.driver, readme["lines"][0])
        history = self.driver.execute_script("return history.length")
        for value in ("99", "127", "0", ""):
            button = self.driver.find_element(By.CSS_SELECTOR, f"input[name=border][value='{value}']")
            # As a user taps it: on its label, which is a target of its own.
            button.find_element(By.XPATH, "..").click()
            wait_for_screen(self.driver, self.first_screen(value), f"chosen {value!r}")
            shown = self.driver.execute_script("return [location.hash, history.length]")
            fragment = f"#kurz-bis={value}" if value else ""
            if shown != [fragment, history] or chosen(self.driver) != value:
                fail(f"chosen {value!r}: the fragment and the history's length are {shown}, "
                     f"the choice {chosen(self.driver)!r}")
        by_enter(self.driver, readme["lines"][0])
        wait_for_screen(self.driver, readme["screens"][1], "chosen none, after the first line")


class LoadingCases:
    """The page as an old or locked-down browser, or a slow one, loads it;
    a case mixes this in and gives load(script, check), which loads the page
    with `script` run before its own."""

    def test_without_webassembly(self):
        self.load(NO_WEBASSEMBLY, lambda: check_cannot_run(self.driver))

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


class Listener(http.server.ThreadingHTTPServer):
    """Keeps every connection it accepts, so that stopping can close them."""

    def __init__(self, *args):
        self.connections = []
        super().__init__(*args)

    def get_request(self):
        connection, address = super().get_request()
        self.connections.append(connection)
        return connection, address


class Server:
    """A static web server on 127.0.0.1, always on the same port, so that
    the pages keep their origin and their stores. `start` takes one folder
    for the whole host, or a mapping of first path parts to folders (several
    releases on one host); nothing is cached on the way."""

    def __init__(self):
        self.port = 0
        self.httpd = None

    def start(self, folders):
        if not isinstance(folders, dict):
            folders = {"": folders}

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".webmanifest": "application/manifest+json"}
            timeout = 10

            def translate_path(self, path):
                # The first part of the path picks the release's folder,
                # unless one folder serves the whole host.
                first, _, rest = path.lstrip("/").partition("/")
                if "" in folders:
                    self.directory, rest = str(folders[""]), path
                elif first in folders:
                    self.directory = str(folders[first])
                else:
                    return "/nonexistent"
                return super().translate_path("/" + rest.lstrip("/"))

            def end_headers(self):
                self.send_header("Cache-Control", "no-store")
                super().end_headers()

            def log_message(self, *args):
                pass

        self.httpd = Listener(("127.0.0.1", self.port), Handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        return f"http://127.0.0.1:{self.port}/"

    def stop(self):
        if self.httpd:
            self.httpd.shutdown()
            self.httpd.server_close()
            # The browser's idle connections go too, as when a server is gone.
            for connection in self.httpd.connections:
                try:
                    connection.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass
            self.httpd = None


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
