#!/usr/bin/python3
"""Plays the checked-in sessions on the web page in headless Chromium, line by
line with real key events, and compares the page's transcript after each line
with what a terminal shows for the console program (web_sessions.json).

    web_page_test.py PAGE SESSIONS WEB_ADDRESS [SCREENSHOT_DIR]

where @WEB_ADDRESS@ in SESSIONS stands for the configured host name.
"""
import json
import pathlib
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

MAX_PAGE_BYTES = 300 * 1024


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1024,768"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def transcript(driver):
    return driver.execute_script("return document.getElementById('transcript').textContent")


def wait_for_screen(driver, expected, what):
    try:
        WebDriverWait(driver, 10).until(lambda d: transcript(d) == expected)
    except TimeoutException:
        sys.exit(f"{what}: transcript differs.\n--- expected\n{expected}\n--- got\n"
                 f"{transcript(driver)}")


def play(driver, url, name, session):
    driver.get(url)
    screens = session["screens"]
    wait_for_screen(driver, screens[0], f"{name}, at start")
    answer = driver.find_element(By.ID, "answer")
    restart = driver.find_element(By.ID, "restart")
    for number, (line, screen) in enumerate(zip(session["lines"], screens[1:]), 1):
        if not answer.is_enabled() or restart.is_displayed():
            sys.exit(f"{name}: the run ended before line {number}")
        answer.send_keys(line + Keys.ENTER)
        wait_for_screen(driver, screen, f"{name}, after line {number} {line!r}")
    if answer.is_enabled() or not restart.is_displayed() or restart.text != "Neu starten":
        sys.exit(f"{name}: after the last line the input is not disabled or no restart shown")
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
        driver.save_screenshot(str(folder / f"{name}.png"))


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    sessions = json.loads(pathlib.Path(sys.argv[2]).read_text().replace("@WEB_ADDRESS@",
                                                                        sys.argv[3]))
    size = page.stat().st_size
    if size > MAX_PAGE_BYTES:
        sys.exit(f"the page has {size} bytes, more than {MAX_PAGE_BYTES}")
    url = page.as_uri()
    with tempfile.TemporaryDirectory() as profile:
        driver = start_browser(profile)
        try:
            for name, session in sessions.items():
                play(driver, url, name, session)
            check_logs(driver, url)
            if len(sys.argv) > 4:
                screenshots(driver, url, pathlib.Path(sys.argv[4]))
        finally:
            driver.quit()
    print(f"{len(sessions)} sessions played, page {size} bytes")


main()
