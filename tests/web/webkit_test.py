#!/usr/bin/python3
"""The page in WebKitGTK, Safari's engine, under a virtual display: every
session from disk, the loading line and the explanation where WebAssembly
is missing or refused, and the served app folder answered by the button.
Whether its worker serves the page with the server gone is reported, not
required.

    xvfb-run -a webkit_test.py PAGE SESSIONS WEB_ADDRESS --app FOLDER
"""
import glob
import os
import pathlib
import tempfile

from selenium import webdriver

import helpers
from helpers import Server, by_click, play, wait_for_screen


def start_webkit():
    options = webdriver.WebKitGTKOptions()
    # As the build found it, else where Debian puts it.
    options.binary_location = os.environ.get("MINIBROWSER") or next(
        iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), "MiniBrowser")
    options.add_argument("--automation")
    return webdriver.WebKitGTK(options=options)


def check_served(driver, app, session):
    server = Server()
    try:
        url = server.start(app)
        play(driver, url, "readme, served, WebKitGTK", session, answer=by_click)
        try:
            helpers.wait_for_worker(driver, "WebKitGTK")
        except SystemExit as failure:
            print(f"WebKitGTK: no service worker controls the served page: {failure}")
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


def main():
    options = helpers.arguments(__doc__, ("--app", {"type": pathlib.Path, "required": True}))
    driver = start_webkit()
    try:
        for name, session in options.sessions.items():
            play(driver, options.page.as_uri(), name, session)
        with tempfile.TemporaryDirectory() as scratch:
            def load(script, check):
                driver.get(helpers.page_with_script_first(options.page, pathlib.Path(scratch), script))
                check()

            helpers.check_loading_and_failures(driver, load, options.sessions["readme"])
        check_served(driver, options.app, options.sessions["readme"])
    finally:
        driver.quit()
    print(f"WebKitGTK: {len(options.sessions)} sessions played, page "
          f"{options.page.stat().st_size} bytes")


main()
