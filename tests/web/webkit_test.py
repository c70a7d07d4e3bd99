#!/usr/bin/python3
"""The page in WebKitGTK, Safari's engine, under a virtual display: every
session from disk, the loading line and the explanation where WebAssembly
is missing or refused, and the served app folder answered by the button.
Whether its worker serves the page with the server gone is reported, not
required.

    xvfb-run -a webkit_test.py PAGE SESSIONS --app FOLDER
"""
import glob
import inspect
import os
import pathlib
from unittest import mock

from selenium import webdriver
from selenium.webdriver.webkitgtk.service import Service

import helpers
from helpers import by_click, play, wait_for_screen
from serve import Server


def start_webkit(driver):
    """MiniBrowser driven by the WebKitWebDriver at the full path `driver`,
    at 127.0.0.1."""
    options = webdriver.WebKitGTKOptions()
    # As the build found it, else where Debian puts it.
    options.binary_location = os.environ.get("MINIBROWSER") or next(
        iter(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser")), "MiniBrowser")
    options.add_argument("--automation")
    service = helpers.on_loopback(Service)
    if "service" in inspect.signature(webdriver.WebKitGTK).parameters:
        return helpers.reach(lambda: webdriver.WebKitGTK(options=options, service=service(driver)))
    # Selenium before 4.10 takes the driver's path alone, and makes its
    # Service by the name its module holds.
    with mock.patch("selenium.webdriver.webkitgtk.webdriver.Service", service):
        return helpers.reach(lambda: webdriver.WebKitGTK(executable_path=driver, options=options))


def check_served(driver, app, session):
    server = Server()
    try:
        url = server.start(app)
        play(driver, url, "readme, served, WebKitGTK", session, answer=by_click)
        try:
            helpers.wait_for_worker(driver, "WebKitGTK")
        except AssertionError as failure:
            print(f"WebKitGTK: no service worker controls the served page: {failure}")
            return
        server.stop()
        driver.get(url)
        try:
            wait_for_screen(driver, session["screens"][0], "WebKitGTK offline")
            print("WebKitGTK: the service worker served the page offline")
        except AssertionError as failure:
            print(f"WebKitGTK: not served offline: {str(failure)[:200]}")
    finally:
        server.stop()


class WebKit(helpers.BorderCases, helpers.LoadingCases, helpers.PageCase):
    driver_program = ("WEBKITWEBDRIVER", "WebKitWebDriver")

    @classmethod
    def start_driver(cls, folder, program):
        return start_webkit(program)

    @classmethod
    def add_tests(cls):
        cls.session_tests(lambda self, name, session: play(self.driver, self.options.page.as_uri(),
                                                           name, session))
        cls.case_tests()

    def load(self, script, check, fragment=""):
        self.driver.get(helpers.page_with_script_first(self.options.page, self.folder, script) + fragment)
        check()

    def test_served(self):
        check_served(self.driver, self.options.app, self.options.sessions["readme"])


helpers.main(WebKit, __doc__, ("--app", {"type": pathlib.Path, "required": True}))
