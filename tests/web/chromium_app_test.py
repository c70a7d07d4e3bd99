#!/usr/bin/python3
"""The app folder served from 127.0.0.1 in headless Chromium, as two
releases in two folders of one host (/a/ and /b/), nothing cached on the
way: each has a manifest without errors, an app id of its own folder, is
installable and is controlled by its worker; with the server stopped both
still start and /a/ plays a whole session. A torn upload (a new worker
beside the old page) is refused and the old release keeps serving; a
rebuilt release replaces only its own folder's store.

    chromium_app_test.py PAGE SESSIONS --app FOLDER --entries ENTRIES --rebuild CMAKE APP_FOLDER_SCRIPT [-DNAME=VALUE...]

ENTRIES: the menu entries as the build listed them (entries.txt).
"""
import json
import pathlib
import shutil
import urllib.parse

import helpers
from chromium import start_chromium
from helpers import make_release, play, wait_for, wait_for_screen, wait_for_worker
from serve import Server

# Asks the page's registration for an update and reports how the new
# worker ends: "redundant" where its install is refused.
UPDATE = """
  var done = arguments[arguments.length - 1];
  navigator.serviceWorker.getRegistration().then(function (registration) {
    registration.addEventListener('updatefound', function () {
      var worker = registration.installing;
      worker.addEventListener('statechange', function () {
        if (worker.state !== 'installing') done(worker.state);
      });
    });
    return registration.update();
  }).catch(function (error) { done('update failed: ' + error); });
"""


def stores(driver):
    return sorted(driver.execute_async_script(
        "var done = arguments[arguments.length - 1]; caches.keys().then(done);"))


def holds(driver, mark):
    return driver.execute_script(
        "return document.documentElement.outerHTML.includes(arguments[0])", mark)


def install(driver, url, session, origin):
    """The release at `url` links a sound manifest, has an app id of its own
    folder, and is controlled by its worker after one reload."""
    driver.get(url)
    wait_for_screen(driver, session["screens"][0], f"{url}, at start")
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    if manifest.get("errors") or manifest.get("url") != url + "manifest.webmanifest":
        helpers.fail(f"{url}: the manifest {manifest.get('url')!r}, errors {manifest.get('errors')}")
    app_id = driver.execute_cdp_cmd("Page.getAppId", {}).get("appId")
    if app_id != url:
        helpers.fail(f"{url}: the app id is {app_id!r}, not the folder (the host is {origin})")
    wait_for_worker(driver, f"{url}: no service worker controls the page after a reload")
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    if errors:
        helpers.fail(f"{url}: not installable: {errors}")
    return app_id


class ChromiumApp(helpers.PageCase):
    """Each case serves /a/ (the built folder) and /b/ (another release) on
    a port of its own, so that it starts with stores of its own, and
    installs both first."""
    driver_program = ("CHROMEDRIVER", "chromedriver")

    @classmethod
    def start_driver(cls, folder, program):
        cls.cmake, cls.script, *cls.defines = cls.options.rebuild
        cls.second = make_release(cls.cmake, cls.script, cls.defines, cls.options.page, folder / "b",
                                  "release b")
        cls.session = cls.options.sessions["readme"]
        return start_chromium(str(folder / "profile"), program)

    def setUp(self):
        self.server = Server()
        origin = self.server.start({"a": self.options.app, "b": self.second})
        self.a, self.b = origin + "a/", origin + "b/"
        self.app_ids = [install(self.driver, url, self.session, origin) for url in (self.a, self.b)]
        self.both = stores(self.driver)

    def tearDown(self):
        self.server.stop()

    def release(self, name, mark):
        return make_release(self.cmake, self.script, self.defines, self.options.page, self.folder / name,
                            mark)

    def test_each_release_keeps_a_store_of_its_own(self):
        if len(self.both) != 2 or not all(self.a in name or self.b in name for name in self.both):
            helpers.fail(f"two releases on one host keep {self.both}, not one store each")

    def test_both_start_with_the_server_stopped(self):
        self.server.stop()
        play(self.driver, self.a, "readme, /a/ with the server stopped, /b/ installed after it",
             self.session)
        self.driver.get(self.b)
        wait_for_screen(self.driver, self.session["screens"][0], "/b/ with the server stopped")
        if not holds(self.driver, "release b"):
            helpers.fail("/b/ with the server stopped serves another release's page")

    def test_each_shortcut_starts_its_session_offline(self):
        # What a long press on the installed app's icon offers: each entry
        # the build listed, each border's then the trial's, at the page's
        # fragment of its argument, each at the first screen of its session.
        self.driver.get(self.a)
        manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
        shortcuts = json.loads(manifest["data"]).get("shortcuts", [])
        entries = [line.split("|") for line in self.options.entries.read_text().splitlines()]
        expected = [(name, description, "./#" + argument.removeprefix("--"), session)
                    for _, name, description, argument, session in entries]
        if [(shortcut["name"], shortcut["description"], shortcut["url"]) for shortcut in shortcuts] != [
                row[:3] for row in expected]:
            helpers.fail(f"the manifest's shortcuts: {shortcuts}")
        self.server.stop()
        for shortcut, row in zip(shortcuts, expected):
            # A page of its own each time, not a change of the fragment.
            self.driver.get("about:blank")
            self.driver.get(urllib.parse.urljoin(manifest["url"], shortcut["url"]))
            wait_for_screen(self.driver, self.options.sessions[row[3]]["screens"][0],
                            f"the shortcut {shortcut['name']}, with the server stopped")

    def test_a_torn_upload_is_refused(self):
        # A new worker beside the old page, as a half-finished upload leaves it.
        torn = self.release(f"torn-{self.server.port}", "torn")
        shutil.copyfile(self.options.app / "index.html", torn / "index.html")
        self.server.stop()
        self.server.start({"a": torn, "b": self.second})
        self.driver.get(self.a)
        ended = self.driver.execute_async_script(UPDATE)
        if ended != "redundant" or stores(self.driver) != self.both:
            helpers.fail(f"a torn release ended {ended!r} and left the stores {stores(self.driver)}")
        self.server.stop()
        play(self.driver, self.a, "readme, /a/ after a refused release, the server stopped", self.session)

    def test_a_new_release_replaces_only_its_own_store(self):
        newer = self.release(f"newer-{self.server.port}", "the next release")
        self.server.stop()
        self.server.start({"a": newer, "b": self.second})
        self.driver.get(self.a)
        ended = self.driver.execute_async_script(UPDATE)
        wait_for(self.driver, lambda: len(stores(self.driver)) == 2 and stores(self.driver) != self.both,
                 f"a new release ended {ended!r} and left {stores(self.driver)}, before {self.both}", 20)
        after = stores(self.driver)
        if [name for name in after if self.b in name] != [name for name in self.both if self.b in name]:
            helpers.fail(f"a new release at /a/ changed /b/'s store: {after}, before {self.both}")
        self.server.stop()
        self.driver.refresh()
        wait_for(self.driver, lambda: holds(self.driver, "the next release"),
                 "the new release's page is not served", 20)


helpers.main(ChromiumApp, __doc__, ("--app", {"type": pathlib.Path, "required": True}),
             ("--entries", {"type": pathlib.Path, "required": True}),
             ("--rebuild", {"nargs": "+", "required": True,
                            "help": "CMAKE APP_FOLDER_SCRIPT and the script's -D definitions"}))
