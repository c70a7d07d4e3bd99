#!/usr/bin/python3
"""The page from disk in headless Chromium: every session by Enter and, at
phone size with a touch screen, by tapping "OK" alone, once also with
Safari's way of keeping the focus in the field; the focus rings; the axe
accessibility engine (AXE_JS, installed by npm, never fetched) at start, in
mid-session and at the end, at phone and desktop size, light and dark; no
request and no error; a page without WebAssembly, with a refused module and
without JavaScript.

    chromium_page_test.py PAGE SESSIONS --axe AXE_JS [--screenshots DIR]
"""
import json
import pathlib
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import helpers
from chromium import emulate_phone, emulate_scheme, end_emulation, start_chromium, tap, with_script_first
from helpers import by_enter, play, wait_for, wait_for_screen

SIZES = (("phone", 390, 844), ("desktop", 1280, 800))

# Safari moves no focus to a tapped button, so the field keeps it; every
# focus the field gets is noted with the keypad it asks for then.
SAFARI_FOCUS = """
  window.fieldFocuses = [];
  document.addEventListener('mousedown', function (event) {
    if (event.target.closest && event.target.closest('#send')) event.preventDefault();
  }, true);
  document.addEventListener('focusin', function (event) {
    if (event.target.id === 'answer') window.fieldFocuses.push(event.target.inputMode);
  });
"""


def by_tap(driver, line):
    """Types the line and taps the button with a finger, as on a phone whose
    digit keypad has no Return key."""
    driver.find_element(By.ID, "answer").send_keys(line)
    tap(driver, "send")


def check_logs(driver, url):
    errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    if errors:
        helpers.fail(f"the page logged errors: {errors}")
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # The browser's own start page makes requests of its own.
        if (message["method"] == "Network.requestWillBeSent"
                and message["params"].get("documentURL") == url):
            requested = message["params"]["request"]["url"]
            if requested != url:
                helpers.fail(f"the page made a request: {requested[:200]}")


def check_accessibility(driver, url, session, axe):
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
            helpers.fail(f"axe, {state}: {result['violations']}")

    middle = len(session["lines"]) // 2
    for size, width, height in SIZES:
        for scheme in ("light", "dark"):
            state = f"{size}, {scheme}"
            driver.set_window_size(width, height)
            emulate_scheme(driver, scheme)
            driver.get(url)
            wait_for_screen(driver, session["screens"][0], f"{state}, at start")
            run_axe(f"{state}, at start")

            def at_line(number):
                if number in (middle, len(session["lines"])):
                    run_axe(f"{state}, after line {number}")

            play(driver, url, f"readme at {state}", session, at_line)
    emulate_scheme(driver, None)
    return counts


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
        helpers.fail(f"{state}: focused {element_id} has the outline {style} {width}px {colour} "
                 f"on {background}")
    driver.execute_script("document.activeElement.blur()")
    style, width, _, _ = outline(driver, element_id)
    if style != "none" and width > 0:
        helpers.fail(f"{state}: unfocused {element_id} has the outline {style} {width}px")


def check_safari_focus(driver, url, name, session):
    """Where the tapped button never takes the focus, the field is focused
    anew, with the new keypad already set, whenever the keypad changes: iOS
    shows another keypad only then."""
    # The keypad of each screen, as the page's checks have it.
    keypads = [helpers.in_page(driver, "keypad", screen) for screen in session["screens"]]
    seen = {"focuses": 0}

    def focuses():
        return driver.execute_script("return window.fieldFocuses")

    def at_line(number):
        now = focuses()
        wanted = keypads[number]
        if number < len(session["lines"]) and wanted != keypads[number - 1]:
            if len(now) <= seen["focuses"] or now[-1] != wanted:
                helpers.fail(f"{name}, after line {number}: the keypad changed to {wanted!r}, "
                         f"but the field's focuses were {now}")
        seen["focuses"] = len(now)

    with_script_first(driver, url, SAFARI_FOCUS, lambda: play(
        driver, url, name, session, at_line, answer=by_tap))


def check_phone(driver, url, sessions, scheme):
    """At phone size with a touch screen, every session answered by tapping
    the button alone (in dark only the README's), and in light once more
    with Safari's focus; the focus rings of the field and of the buttons
    (reached by the keyboard)."""
    emulate_phone(driver, scheme)
    try:
        for name, session in sessions.items():
            if scheme == "light" or name == "readme":
                play(driver, url, f"{name} tapped at phone size, {scheme}", session,
                     answer=by_tap)
            if scheme == "light":
                check_safari_focus(driver, url, f"{name} tapped, Safari's focus", session)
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


def check_greeting_on_phones(driver, url, session):
    """On screens 360 to 412 px wide the title's underline stays one line,
    cut at the edge where need be, before and after an answer; nothing
    scrolls sideways, and the field's text is 16 px or more, below which
    iOS zooms in."""
    for width in (360, 390, 412):
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 860, "deviceScaleFactor": 3, "mobile": True})
        try:
            driver.get(url)
            for number in range(2):
                wait_for_screen(driver, session["screens"][number], f"{width} px, screen {number}")
                rule, line, wide, font = driver.execute_script("""
                  var rule = document.querySelector('#transcript .rule');
                  return [rule && rule.getBoundingClientRect().height,
                          parseFloat(getComputedStyle(document.body).lineHeight),
                          document.documentElement.scrollWidth - window.innerWidth,
                          parseFloat(getComputedStyle(document.getElementById('answer')).fontSize)];""")
                if rule is None or rule > line * 1.2 or wide > 0 or font < 16:
                    helpers.fail(f"{width} px, screen {number}: the underline is {rule} px high "
                                 f"(a line {line} px), {wide} px scroll sideways, the field's text {font} px")
                by_enter(driver, session["lines"][0])
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def check_explanation_on_phone(driver, url):
    """Where WebAssembly is missing on an iPhone, the explanation sends the
    user to a newer system or another device, not to the console program."""
    driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": IPHONE})
    try:
        with_script_first(driver, url, helpers.NO_WEBASSEMBLY, lambda: wait_for(
            driver, lambda: helpers.CANNOT_RUN in helpers.text_of(driver, "status"),
            "no explanation on an iPhone"))
        shown = helpers.text_of(driver, "status")
    finally:
        driver.execute_cdp_cmd("Emulation.setUserAgentOverride", {"userAgent": ""})
    if "anderen Ger\u00e4t" not in shown or "Konsole" in shown:
        helpers.fail(f"on an iPhone the explanation is {shown!r}")
    with_script_first(driver, url, helpers.NO_WEBASSEMBLY, lambda: wait_for(
        driver, lambda: "Konsole" in helpers.text_of(driver, "status"),
        f"on a computer the explanation is {helpers.text_of(driver, 'status')!r}"))


IPHONE = ("Mozilla/5.0 (iPhone; CPU iPhone OS 15_8 like Mac OS X) AppleWebKit/605.1.15 "
          "(KHTML, like Gecko) Version/15.6 Mobile/15E148 Safari/604.1")


def check_without_javascript(driver, url):
    """With JavaScript off, only the noscript text says anything."""
    driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": True})
    try:
        driver.get(url)
        shown = driver.find_element(By.TAG_NAME, "main").text
    finally:
        driver.execute_cdp_cmd("Emulation.setScriptExecutionDisabled", {"value": False})
    if shown != NOSCRIPT:
        helpers.fail(f"without JavaScript the page shows {shown!r}")


NOSCRIPT = ("lange-Adressen\nDiese Seite braucht JavaScript; Ihre Eingaben bleiben auf Ihrem "
            "Ger\u00e4t. Wenn Sie nur diesen Satz sehen, etwa in einer Vorschau, \u00f6ffnen Sie die "
            "Seite in einem Browser mit eingeschaltetem JavaScript.")


def screenshots(driver, url, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, width, height, scheme in (("desktop", 1024, 768, "light"),
                                         ("phone", 390, 844, "light"),
                                         ("phone-dark", 390, 844, "dark")):
        driver.set_window_size(width, height)
        emulate_scheme(driver, scheme)
        driver.get(url)
        answer = driver.find_element(By.ID, "answer")
        wait_for(driver, answer.is_enabled, "no answer field for the screenshot")
        for line in ("1", "1000", "6"):
            answer.send_keys(line + Keys.ENTER)
        time.sleep(0.2)
        driver.save_screenshot(str(folder / f"{name}.png"))


class ChromiumPage(helpers.BorderCases, helpers.LoadingCases, helpers.PageCase):
    driver_program = ("CHROMEDRIVER", "chromedriver")

    @classmethod
    def start_driver(cls, folder, program):
        cls.url = cls.options.page.as_uri()
        return start_chromium(str(folder / "profile"), program)

    @classmethod
    def add_tests(cls):
        cls.session_tests(lambda self, name, session: play(self.driver, self.url, name, session))
        cls.case_tests()

    def load(self, script, check, fragment=""):
        with_script_first(self.driver, self.url + fragment, script, check)

    def test_no_request_and_no_error(self):
        self.driver.get_log("browser")
        self.driver.get_log("performance")
        for name, session in self.options.sessions.items():
            play(self.driver, self.url, name, session)
        check_logs(self.driver, self.url)

    def test_phone_light(self):
        check_phone(self.driver, self.url, self.options.sessions, "light")

    def test_phone_dark(self):
        check_phone(self.driver, self.url, self.options.sessions, "dark")

    def test_accessibility(self):
        if not self.options.axe.is_file():
            helpers.fail(f"no axe engine at {self.options.axe}: run npm ci --prefix tests/web")
        counts = check_accessibility(self.driver, self.url, self.options.sessions["readme"],
                                     self.options.axe.read_text())
        print(f"axe: {counts['passes']} passes, {counts['violations']} violations")

    def test_greeting_on_phones(self):
        check_greeting_on_phones(self.driver, self.url, self.options.sessions["readme"])

    def test_explanation_on_phone(self):
        check_explanation_on_phone(self.driver, self.url)

    def test_without_javascript(self):
        check_without_javascript(self.driver, self.url)

    def test_screenshots(self):
        if not self.options.screenshots:
            self.skipTest("no --screenshots folder")
        screenshots(self.driver, self.url, self.options.screenshots)


helpers.main(ChromiumPage, __doc__, ("--axe", {"type": pathlib.Path, "required": True}),
             ("--screenshots", {"type": pathlib.Path}))
