"""Starting headless Chromium for the browser tests, and what only its
DevTools protocol can do: run a script before the page's own, and emulate
a phone."""
import os
import shutil

from selenium import webdriver
from selenium.common.exceptions import SessionNotCreatedException
from selenium.webdriver.chrome.service import Service

if __package__:
    # As tools/ imports it, tests.web.chromium.
    from .helpers import on_loopback, reach
else:
    from helpers import on_loopback, reach


def start_chromium(profile, driver):
    """Chromium as the build found it (CHROMIUM), else as the PATH finds it,
    driven by the chromedriver at the full path `driver`, at 127.0.0.1."""
    options = webdriver.ChromeOptions()
    options.binary_location = os.environ.get("CHROMIUM") or shutil.which("chromium")
    # ChromeDriver reaches Chromium by a pipe, not by the name localhost.
    flags = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--remote-debugging-pipe", "--user-data-dir=" + profile, "--window-size=1024,768"]
    # Chromium's sandbox refuses to start as root, and only there is it left off.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    for flag in flags:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    try:
        return reach(lambda: webdriver.Chrome(service=on_loopback(Service)(driver), options=options))
    except SessionNotCreatedException as error:
        # Its own message, which names the package, goes to a log no one sees.
        raise SessionNotCreatedException(
            f"{error.msg}: where Chromium may not make user namespaces (a chroot, a container), its "
            "sandbox needs Debian's package chromium-sandbox") from error


def with_script_first(driver, url, script, check):
    """Loads the page with `script` run before any of its own."""
    added = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    try:
        driver.get(url)
        check()
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": added["identifier"]})


def emulate_scheme(driver, scheme):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
        "features": [{"name": "prefers-color-scheme", "value": scheme}] if scheme else []})


def emulate_phone(driver, scheme):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    emulate_scheme(driver, scheme)


def end_emulation(driver):
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    emulate_scheme(driver, None)


def tap(driver, element_id):
    """A finger's tap on the element's middle."""
    x, y = driver.execute_script(f"""
      var r = document.getElementById('{element_id}').getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];""")
    for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
