#!/usr/bin/python3
"""Plays the checked-in sessions on the web page, line by line with real key
events, and compares the page's transcript after each line with what a
terminal shows for the console program (web_sessions.json). After each line
it also checks what the live log announced, the keypad the answer field
asks for, and that what the user must act on is in view.

    web_page_test.py chromium PAGE SESSIONS WEB_ADDRESS AXE_JS [SCREENSHOT_DIR]
    web_page_test.py webkit PAGE SESSIONS WEB_ADDRESS   (under xvfb-run)

where @WEB_ADDRESS@ in SESSIONS stands for the configured host name. In
Chromium it runs the axe accessibility engine (AXE_JS, installed by npm
beside this script, never fetched) at the start, in mid-session and at the
end of a run, at phone and desktop size, light and dark; and it takes
WebAssembly away or makes it refuse the module before the page loads.
"""
import json
import pathlib
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

MAX_PAGE_BYTES = 300 * 1024
SIZES = (("phone", 390, 844), ("desktop", 1280, 800))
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
    """While the program waits: the field is in view, and asks for the digit
    keypad unless the question is the continue question."""
    expected = "text" if screen.endswith("j/n\n") else "numeric"
    mode = driver.find_element(By.ID, "answer").get_attribute("inputmode")
    if mode != expected:
        sys.exit(f"{name}, {what}: inputmode {mode!r}, expected {expected!r}")
    if not in_view(driver, "answer"):
        sys.exit(f"{name}, {what}: the answer field is not in view: {rect(driver, 'answer')}")


def play(driver, url, name, session, on_line=None):
    driver.get(url)
    screens = session["screens"]
    wait_for_screen(driver, screens[0], f"{name}, at start")
    if announced(driver) != [screens[0]]:
        sys.exit(f"{name}: at start the log holds {announced(driver)!r}")
    answer = driver.find_element(By.ID, "answer")
    restart = driver.find_element(By.ID, "restart")
    check_waiting(driver, name, screens[0], "at start")
    for number, (line, screen) in enumerate(zip(session["lines"], screens[1:]), 1):
        if not answer.is_enabled() or restart.is_displayed():
            sys.exit(f"{name}: the run ended before line {number}")
        answer.send_keys(line + Keys.ENTER)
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
    if answer.is_enabled() or not restart.is_displayed() or restart.text != "Neu starten":
        sys.exit(f"{name}: after the last line the input is not disabled or no restart shown")
    if not in_view(driver, "restart"):
        sys.exit(f"{name}: at the end the restart button is not in view: {rect(driver, 'restart')}")
    restart.click()
    wait_for_screen(driver, screens[0], f"{name}, after restart")
    if not answer.is_enabled() or restart.is_displayed():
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
    engine = sys.argv[1]
    page = pathlib.Path(sys.argv[2]).resolve()
    sessions = json.loads(pathlib.Path(sys.argv[3]).read_text().replace("@WEB_ADDRESS@",
                                                                        sys.argv[4]))
    size = page.stat().st_size
    if size > MAX_PAGE_BYTES:
        sys.exit(f"the page has {size} bytes, more than {MAX_PAGE_BYTES}")
    url = page.as_uri()
    with tempfile.TemporaryDirectory() as scratch:
        if engine == "webkit":
            driver = start_webkit()
            try:
                for name, session in sessions.items():
                    play(driver, url, name, session)

                def load(script, check):
                    driver.get(page_with_script_first(page, pathlib.Path(scratch), script))
                    check()

                check_loading_and_failures(driver, load)
            finally:
                driver.quit()
            print(f"WebKitGTK: {len(sessions)} sessions played, page {size} bytes")
            return
        axe = pathlib.Path(sys.argv[5]).read_text()
        driver = start_chromium(scratch)
        try:
            for name, session in sessions.items():
                play(driver, url, name, session)
            check_logs(driver, url)
            counts = check_accessibility(driver, url, sessions["readme"], axe)
            check_logs(driver, url)
            check_loading_and_failures(
                driver, lambda script, check: with_script_first(driver, url, script, check))
            if len(sys.argv) > 6:
                screenshots(driver, url, pathlib.Path(sys.argv[6]))
        finally:
            driver.quit()
    print(f"Chromium: {len(sessions)} sessions played, page {size} bytes; "
          f"axe: {counts['passes']} passes, {counts['violations']} violations")


main()
