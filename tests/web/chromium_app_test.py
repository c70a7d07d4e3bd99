#!/usr/bin/python3
"""The app folder served from 127.0.0.1 in headless Chromium, as two
releases in two folders of one host (/a/ and /b/), nothing cached on the
way: each has a manifest without errors, an app id of its own folder, is
installable and is controlled by its worker; with the server stopped both
still start and /a/ plays a whole session. A torn upload (a new worker
beside the old page) is refused and the old release keeps serving; a
rebuilt release replaces only its own folder's store.

    chromium_app_test.py PAGE SESSIONS WEB_ADDRESS --app FOLDER --rebuild CMAKE APP_FOLDER_SCRIPT
"""
import pathlib
import shutil
import sys
import tempfile

import helpers
from chromium import start_chromium
from helpers import Server, make_release, play, wait_for, wait_for_screen, wait_for_worker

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
        sys.exit(f"{url}: the manifest {manifest.get('url')!r}, errors {manifest.get('errors')}")
    app_id = driver.execute_cdp_cmd("Page.getAppId", {}).get("appId")
    if app_id != url:
        sys.exit(f"{url}: the app id is {app_id!r}, not the folder (the host is {origin})")
    wait_for_worker(driver, f"{url}: no service worker controls the page after a reload")
    errors = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]
    if errors:
        sys.exit(f"{url}: not installable: {errors}")
    return app_id


def main():
    options = helpers.arguments(__doc__, ("--app", {"type": pathlib.Path, "required": True}),
                                ("--rebuild", {"nargs": 2, "required": True,
                                               "metavar": ("CMAKE", "APP_FOLDER_SCRIPT")}))
    session = options.sessions["readme"]
    cmake, script = options.rebuild
    server = Server()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        second = make_release(cmake, script, options.page, scratch / "b", "release b")
        driver = start_chromium(str(scratch / "profile"))
        try:
            origin = server.start({"a": options.app, "b": second})
            a, b = origin + "a/", origin + "b/"
            app_ids = [install(driver, url, session, origin) for url in (a, b)]
            both = stores(driver)
            if len(both) != 2 or not all(a in name or b in name for name in both):
                sys.exit(f"two releases on one host keep {both}, not one store each")

            server.stop()
            play(driver, a, "readme, /a/ with the server stopped, /b/ installed after it", session)
            driver.get(b)
            wait_for_screen(driver, session["screens"][0], "/b/ with the server stopped")
            if not holds(driver, "release b"):
                sys.exit("/b/ with the server stopped serves another release's page")

            # A new worker beside the old page, as a half-finished upload leaves it.
            torn = make_release(cmake, script, options.page, scratch / "torn", "torn")
            shutil.copyfile(options.app / "index.html", torn / "index.html")
            server.start({"a": torn, "b": second})
            driver.get(a)
            ended = driver.execute_async_script(UPDATE)
            if ended != "redundant" or stores(driver) != both:
                sys.exit(f"a torn release ended {ended!r} and left the stores {stores(driver)}")
            server.stop()
            play(driver, a, "readme, /a/ after a refused release, the server stopped", session)

            newer = make_release(cmake, script, options.page, scratch / "newer", "the next release")
            server.start({"a": newer, "b": second})
            driver.get(a)
            ended = driver.execute_async_script(UPDATE)
            wait_for(driver, lambda: len(stores(driver)) == 2 and stores(driver) != both,
                     f"a new release ended {ended!r} and left {stores(driver)}, before {both}", 20)
            after = stores(driver)
            if not [name for name in after if b in name] == [name for name in both if b in name]:
                sys.exit(f"a new release at /a/ changed /b/'s store: {after}, before {both}")
            server.stop()
            driver.refresh()
            wait_for(driver, lambda: holds(driver, "the next release"),
                     "the new release's page is not served", 20)
        finally:
            server.stop()
            driver.quit()
    print(f"served: app ids {app_ids}; stores {both}, then {after}")


main()
