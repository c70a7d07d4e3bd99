#!/usr/bin/python3
"""Plays the checked-in sessions on the web page, line by line with real key
events, and compares the page's transcript after each line with what a
terminal shows for the console program (web_sessions.json). After each line
it also checks what the live log announced, the keypad the answer field
asks for, and that what the user must act on is in view.

    web_page_test.py chromium PAGE SESSIONS WEB_ADDRESS --axe AXE_JS
        [--app FOLDER --rebuild CMAKE APP_FOLDER_SCRIPT] [--screenshots DIR]
    web_page_test.py webkit PAGE SESSIONS WEB_ADDRESS [--app FOLDER]   (under xvfb-run)

where @WEB_ADDRESS@ in SESSIONS stands for the configured host name. In
Chromium it runs the axe accessibility engine (AXE_JS, installed by npm
beside this script, never fetched) at the start, in mid-session and at the
end of a run, at phone and desktop size, light and dark; it plays every
session at phone size by tapping the answer button alone; it takes
WebAssembly away or makes it refuse the module before the page loads, and
JavaScript too. With --app it serves the app folder from 127.0.0.1 and
checks that it installs, starts from its store once the server is gone, and
that a rebuilt folder replaces the old store.
"""
import argparse
import http.server
import json
import pathlib
import socket
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

MAX_PAGE_BYTES = 300 * 1024
SIZES = (("phone", 390, 844), ("desktop", 1280, 800))
MIN_TARGET = 44  # CSS pixels a touch target needs at least
CANNOT_RUN = "Dieser Browser kann diese Seite nicht ausf\u00fchren."
LOADING = "Die Seite wird geladen"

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
  WebAssembly.instantiate = function (bytes, imports) {
    return new Promise(function (done) { setTimeout(done, 1500); })
      .then(function () { return instantiate.call(WebAssembly, bytes, imports); });
  };
"""


def start_chromium(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1024,768"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def start_webkit():
    options = webdriver.WebKitGTKOptions()
    options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    options.add_argument("--automation")
    return webdriver.WebKitGTK(options=options)


def text_of(driver, element_id):
    return driver.execute_script(f"return document.getElementById('{element_id}').textContent")


def wait_for(driver, condition, what, seconds=10):
    try:
        WebDriverWait(driver, seconds).until(lambda d: condition())
    except TimeoutException:
        sys.exit(what)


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


def check_waiting(driver, name, screen, what):
    """While the program waits: the field has the focus and asks for the digit
    keypad unless the question is the continue question; the field and its
    button, large enough to tap and named "OK", are in view."""
    expected = "text" if screen.endswith("j/n\n") else "numeric"
    mode = driver.find_element(By.ID, "answer").get_attribute("inputmode")
    if mode != expected:
        sys.exit(f"{name}, {what}: inputmode {mode!r}, expected {expected!r}")
    focused = driver.execute_script("return document.activeElement.id")
    if focused != "answer":
        sys.exit(f"{name}, {what}: the focus is on {focused!r}, not on the answer field")
    for element_id in ("answer", "send"):
        if not in_view(driver, element_id):
            sys.exit(f"{name}, {what}: {element_id} is not in view: {rect(driver, element_id)}")
    send = driver.find_element(By.ID, "send")
    size = send.size
    if (send.text != "OK" or send.get_attribute("type") != "submit"
            or size["width"] < MIN_TARGET or size["height"] < MIN_TARGET):
        sys.exit(f"{name}, {what}: the button is {send.text!r}, "
                 f"{send.get_attribute('type')}, {size}")


def by_enter(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line + Keys.ENTER)


def by_click(driver, line):
    driver.find_element(By.ID, "answer").send_keys(line)
    driver.find_element(By.ID, "send").click()


def by_tap(driver, line):
    """Types the line and taps the button with a finger, as on a phone whose
    digit keypad has no Return key."""
    driver.find_element(By.ID, "answer").send_keys(line)
    x, y = driver.execute_script("""
      var r = document.getElementById('send').getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];""")
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def play(driver, url, name, session, on_line=None, answer=by_enter):
    driver.get(url)
    screens = session["screens"]
    wait_for_screen(driver, screens[0], f"{name}, at start")
    if announced(driver) != [screens[0]]:
        sys.exit(f"{name}: at start the log holds {announced(driver)!r}")
    field = driver.find_element(By.ID, "answer")
    restart = driver.find_element(By.ID, "restart")
    check_waiting(driver, name, screens[0], "at start")
    for number, (line, screen) in enumerate(zip(session["lines"], screens[1:]), 1):
        if not field.is_enabled() or restart.is_displayed():
            sys.exit(f"{name}: the run ended before line {number}")
        answer(driver, line)
        what = f"after line {number} {line!r}"
        wait_for_screen(driver, screen, f"{name}, {what}")
        # Exactly what the program wrote since the answer, as one new node.
        before = screens[number - 1] + line + "\n"
        log = announced(driver)
        if not screen.startswith(before) or log[-1:] != [screen[len(before):]] or len(log) != number + 1:
            sys.exit(f"{name}, {what}: the log announced {log[-1:]!r}")
        if number < len(session["lines"]):
            check_waiting(driver, name, screen, what)
        if on_line:
            on_line(number)
    if (field.is_enabled() or field.is_displayed() or driver.find_element(By.ID, "send").is_displayed()
            or not restart.is_displayed() or restart.text != "Neu starten"):
        sys.exit(f"{name}: after the last line the field and its button stay, or no restart shows")
    if not in_view(driver, "restart"):
        sys.exit(f"{name}: at the end the restart button is not in view: {rect(driver, 'restart')}")
    restart.click()
    wait_for_screen(driver, screens[0], f"{name}, after restart")
    if not field.is_enabled() or restart.is_displayed():
        sys.exit(f"{name}: restart does not start a fresh run")


def check_logs(driver, url):
    errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    if errors:
        sys.exit(f"the page logged errors: {errors}")
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # The browser's own start page makes requests of its own.
        if (message["method"] == "Network.requestWillBeSent"
                and message["params"].get("documentURL") == url):
            requested = message["params"]["request"]["url"]
            # The module is read from the page itself, as a data: address.
            if requested != url and not requested.startswith("data:"):
                sys.exit(f"the page made a request: {requested[:200]}")


def check_accessibility(driver, url, session, axe):
    """axe at the start, in mid-session and at the end of the README's
    session, at phone and desktop size, light and dark."""
    counts = {"passes": 0, "violations": 0}

    def run_axe(state):
        driver.execute_script(axe)
        result = driver.execute_async_script(
            "var done = arguments[arguments.length - 1];"
            "axe.run(document).then(function (r) {"
            "  done({passes: r.passes.length, violations: r.violations.map("
            "    function (v) { return v.id + ': ' + v.help; })}); });")
        counts["passes"] += result["passes"]
        counts["violations"] += len(result["violations"])
        if result["violations"]:
            sys.exit(f"axe, {state}: {result['violations']}")

    middle = len(session["lines"]) // 2
    for size, width, height in SIZES:
        for scheme in ("light", "dark"):
            state = f"{size}, {scheme}"
            driver.set_window_size(width, height)
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": scheme}]})
            driver.get(url)
            wait_for_screen(driver, session["screens"][0], f"{state}, at start")
            run_axe(f"{state}, at start")

            def at_line(number):
                if number in (middle, len(session["lines"])):
                    run_axe(f"{state}, after line {number}")

            play(driver, url, f"readme at {state}", session, at_line)
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
    return counts


def with_script_first(driver, url, script, check):
    """Loads the page with `script` run before any of its own."""
    added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    try:
        driver.get(url)
        check()
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": added["identifier"]})


def page_with_script_first(page, folder, script):
    """A copy of the page with `script` first in its head, where a browser
    has no DevTools protocol to inject it."""
    copy = folder / f"page-{abs(hash(script))}.html"
    copy.write_text(page.read_text().replace("<head>", f"<head><script>{script}</script>", 1))
    return copy.as_uri()


def check_loading_and_failures(driver, load):
    """Never a blank page: a loading line until the program speaks, and an
    explanation within a second where WebAssembly is missing or refused."""
    def explains():
        wait_for(driver, lambda: CANNOT_RUN in text_of(driver, "status")
                 and driver.find_element(By.ID, "status").is_displayed(),
                 f"no explanation within a second: {text_of(driver, 'status')!r}", 1)

    def loading():
        if (LOADING not in text_of(driver, "status")
                or not driver.find_element(By.ID, "status").is_displayed()
                or text_of(driver, "transcript")):
            sys.exit(f"while loading: {text_of(driver, 'status')!r}")
        wait_for(driver, lambda: text_of(driver, "transcript")
                 and not driver.find_element(By.ID, "status").is_displayed(),
                 "the program does not start after loading")

    load(NO_WEBASSEMBLY, explains)
    load(REFUSED_MODULE, explains)
    load(SLOW_MODULE, loading)


def emulate_phone(driver, scheme):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": scheme}]})


def end_emulation(driver):
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


def contrast(first, second):
    """WCAG's contrast ratio of two computed rgb() colours."""
    def luminance(colour):
        channels = [int(part) / 255 for part in colour[colour.index("(") + 1:-1].split(",")[:3]]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def outline(driver, element_id):
    return driver.execute_script("""
      var s = getComputedStyle(document.getElementById(arguments[0]));
      return [s.outlineStyle, parseFloat(s.outlineWidth), s.outlineColor,
              getComputedStyle(document.body).backgroundColor];""", element_id)


def check_focus_ring(driver, element_id, state):
    """The focused element shows a ring of at least 2 px and 3:1 against the
    page; unfocused it shows none."""
    style, width, colour, background = outline(driver, element_id)
    if style == "none" or width < 2 or contrast(colour, background) < 3:
        sys.exit(f"{state}: focused {element_id} has the outline {style} {width}px {colour} "
                 f"on {background}")
    driver.execute_script("document.activeElement.blur()")
    style, width, _, _ = outline(driver, element_id)
    if style != "none" and width > 0:
        sys.exit(f"{state}: unfocused {element_id} has the outline {style} {width}px")


def check_phone(driver, url, sessions):
    """At phone size with a touch screen, every session answered by tapping
    the button alone; the focus rings of the field and of the buttons (reached
    by the keyboard), light and dark."""
    for scheme in ("light", "dark"):
        emulate_phone(driver, scheme)
        try:
            for name, session in sessions.items():
                if scheme == "light" or name == "readme":
                    play(driver, url, f"{name} tapped at phone size, {scheme}", session,
                         answer=by_tap)
            driver.get(url)
            wait_for_screen(driver, sessions["readme"]["screens"][0], f"phone, {scheme}")
            check_focus_ring(driver, "answer", f"phone, {scheme}")
            field = driver.find_element(By.ID, "answer")
            field.click()
            field.send_keys(Keys.TAB)
            check_focus_ring(driver, "send", f"phone, {scheme}")
            for line in sessions["readme"]["lines"]:
                by_enter(driver, line)
            wait_for(driver, lambda: driver.find_element(By.ID, "restart").is_displayed(),
                     f"phone, {scheme}: no restart after the README's session")
            check_focus_ring(driver, "restart", f"phone, {scheme}")
        finally:
            end_emulation(driver)


def check_without_javascript(driver, url):
    """With JavaScript off, only the noscript text says anything."""
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        driver.get(url)
        shown = driver.find_element(By.TAG_NAME, "main").text
    finally:
        driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
    if shown != "lange-Adressen\nDiese Seite braucht JavaScript; es bleibt auf Ihrem Ger\u00e4t.":
        sys.exit(f"without JavaScript the page shows {shown!r}")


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
    """A static web server on 127.0.0.1 for one folder at a time, always on
    the same port, so that the page keeps its origin and its store."""

    def __init__(self):
        self.port = 0
        self.httpd = None

    def start(self, folder):
        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".webmanifest": "application/manifest+json"}
            timeout = 10

            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=str(folder), **kwargs)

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


def stores(driver):
    return driver.execute_async_script(
        "var done = arguments[arguments.length - 1]; caches.keys().then(done);")


def wait_for_worker(driver, what):
    wait_for(driver, lambda: driver.execute_script(
        "return navigator.serviceWorker.controller !== null"), what, 20)


def check_served(driver, app, sessions, rebuild, scratch):
    """Served, the page links its manifest, installs, and is controlled by its
    worker; with the server gone it still plays a session; a rebuilt folder
    with another page leaves only the new store once its worker takes over."""
    server = Server()
    try:
        url = server.start(app)
        driver.get(url)
        wait_for_screen(driver, sessions["readme"]["screens"][0], "served, at start")
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        if manifest.get("errors") or not manifest.get("url", "").endswith("/manifest.webmanifest"):
            sys.exit(f"the manifest: {manifest.get('url')!r}, errors {manifest.get('errors')}")
        driver.refresh()
        wait_for_worker(driver, "no service worker controls the page after a reload")
        installability = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
        if installability["installabilityErrors"]:
            sys.exit(f"not installable: {installability['installabilityErrors']}")
        first = stores(driver)
        server.stop()
        play(driver, url, "readme, served, with the server stopped", sessions["readme"])

        changed = scratch / "changed.html"
        changed.write_text((app / "index.html").read_text().replace(
            "</body>", "<!-- the next release --></body>"))
        newer = scratch / "newer"
        subprocess.run([rebuild[0], f"-DPAGE={changed}", f"-DOUTPUT={newer}", "-P", rebuild[1]],
                       check=True)
        server.start(newer)
        updated = driver.execute_async_script("""
          var done = arguments[arguments.length - 1];
          navigator.serviceWorker.getRegistration().then(function (r) { return r.update(); })
            .then(function () { done("updated"); }, function (e) { done(String(e)); });""")
        wait_for(driver, lambda: len(stores(driver)) == 1 and stores(driver) != first,
                 f"the stores after a new release ({updated}): {stores(driver)}, before {first}", 20)
        driver.refresh()
        wait_for(driver, lambda: driver.execute_script(
            "return document.documentElement.outerHTML.includes('the next release')"),
            "the new release's page is not served", 20)
        print(f"served: stores {first} replaced by {stores(driver)}")
    finally:
        server.stop()


def check_served_webkit(driver, app, session):
    """WebKitGTK plays the served folder by the button; whether its worker
    serves the page with the server gone is reported, not required."""
    server = Server()
    try:
        url = server.start(app)
        play(driver, url, "readme, served, WebKitGTK", session, answer=by_click)
        driver.refresh()
        try:
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return !!(navigator.serviceWorker && navigator.serviceWorker.controller)"))
        except TimeoutException:
            print("WebKitGTK: no service worker controls the served page")
            return
        server.stop()
        driver.get(url)
        try:
            wait_for_screen(driver, session["screens"][0], "WebKitGTK offline")
            print("WebKitGTK: the service worker served the page offline")
        except SystemExit as failure:
            print(f"WebKitGTK: not served offline: {str(failure)[:200]}")
    finally:
        server.stop()


def screenshots(driver, url, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, width, height, scheme in (("desktop", 1024, 768, "light"),
                                         ("phone", 390, 844, "light"),
                                         ("phone-dark", 390, 844, "dark")):
        driver.set_window_size(width, height)
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})
        driver.get(url)
        answer = driver.find_element(By.ID, "answer")
        WebDriverWait(driver, 10).until(lambda d: answer.is_enabled())
        for line in ("1", "1000", "6"):
            answer.send_keys(line + Keys.ENTER)
        time.sleep(0.2)
        driver.save_screenshot(str(folder / f"{name}.png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("engine", choices=("chromium", "webkit"))
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("sessions", type=pathlib.Path)
    parser.add_argument("web_address")
    parser.add_argument("--axe", type=pathlib.Path)
    parser.add_argument("--app", type=pathlib.Path)
    parser.add_argument("--rebuild", nargs=2, metavar=("CMAKE", "APP_FOLDER_SCRIPT"))
    parser.add_argument("--screenshots", type=pathlib.Path)
    arguments = parser.parse_args()
    page = arguments.page.resolve()
    sessions = json.loads(arguments.sessions.read_text().replace("@WEB_ADDRESS@",
                                                                 arguments.web_address))
    size = page.stat().st_size
    if size > MAX_PAGE_BYTES:
        sys.exit(f"the page has {size} bytes, more than {MAX_PAGE_BYTES}")
    if arguments.app and (arguments.app / "index.html").read_bytes() != page.read_bytes():
        sys.exit(f"{arguments.app}/index.html is not the page {page}")
    url = page.as_uri()
    with tempfile.TemporaryDirectory() as scratch:
        if arguments.engine == "webkit":
            driver = start_webkit()
            try:
                for name, session in sessions.items():
                    play(driver, url, name, session)

                def load(script, check):
                    driver.get(page_with_script_first(page, pathlib.Path(scratch), script))
                    check()

                check_loading_and_failures(driver, load)
                if arguments.app:
                    check_served_webkit(driver, arguments.app.resolve(), sessions["readme"])
            finally:
                driver.quit()
            print(f"WebKitGTK: {len(sessions)} sessions played, page {size} bytes")
            return
        if not arguments.axe or not arguments.axe.is_file():
            sys.exit(f"no axe engine at {arguments.axe}: run npm ci --prefix tests/browser")
        axe = arguments.axe.read_text()
        driver = start_chromium(str(pathlib.Path(scratch) / "profile"))
        try:
            for name, session in sessions.items():
                play(driver, url, name, session)
            check_logs(driver, url)
            check_phone(driver, url, sessions)
            counts = check_accessibility(driver, url, sessions["readme"], axe)
            check_logs(driver, url)
            check_loading_and_failures(
                driver, lambda script, check: with_script_first(driver, url, script, check))
            check_without_javascript(driver, url)
            if arguments.app:
                if not arguments.rebuild:
                    sys.exit("--app needs --rebuild")
                check_served(driver, arguments.app.resolve(), sessions, arguments.rebuild,
                             pathlib.Path(scratch))
            if arguments.screenshots:
                screenshots(driver, url, arguments.screenshots)
        finally:
            driver.quit()
    print(f"Chromium: {len(sessions)} sessions played, page {size} bytes; "
          f"axe: {counts['passes']} passes, {counts['violations']} violations")


main()
