"""How long pages take to their first prompt (the text shown and the field
taking input), against a static page that shows the same text beside a
field: all loaded in turn in one headless Chromium, LOADS times each, from
disk at full speed and at 4x CPU slowdown. Then a phone's first visit:
served from 127.0.0.1 with Lighthouse's mobile profile (150 ms round trip,
1.6 Mbit/s down, 750 kbit/s up, 4x CPU), no cache and no service worker,
once as plain files and once gzipped as a compressing server sends them,
"1" typed at the first prompt at once, until the next question shows; its
first prompt is noted in the same loads.
Each page is measured as it starts without a border and with the border
in its fragment (#kurz-bis=99), whose first screen the page puts in place
before any is shown; the static page too, so that each is compared with the
static page at the same address. The static page shows the first screen of
the recorded session `readme`. Prints the medians, their ratios to the
static page's first prompt, and how long after its own first prompt each
page answers; a measurement, not a test.

The web build runs it on its page with the Python it found with Selenium,
its Chromium and its driver; BENCHMARK_PAGES adds pages to compare, an
older build's say:

    cmake --build build/web --target benchmark

By hand, from the source folder as a module, so that it imports the
browser tests' own Chromium, its driver and server as modules of tests/web:

    python3 -m tools.first_prompt_benchmark SESSIONS PAGE... [--loads 21] [--fragment '#kurz-bis=99']
"""
import argparse
import html
import json
import pathlib
import shutil
import statistics
import tempfile

from tests.web.chromium import start_chromium
from tests.web.helpers import webdriver_program
from tests.web.serve import Server

# Notes the moment the first prompt stands and the field takes input.
WATCH = """
  new MutationObserver(function (changes, observer) {
    var transcript = document.getElementById('transcript');
    var answer = document.getElementById('answer');
    if (transcript && answer && transcript.textContent && !transcript.hidden && !answer.disabled
        && !answer.closest('[hidden]') && getComputedStyle(transcript).visibility !== 'hidden') {
      window.firstPrompt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
"""

# Types "1" at the first prompt as soon as it stands and the page's script
# has taken the field, and notes when the program's next question shows.
ANSWER = """
  new MutationObserver(function (changes, observer) {
    var transcript = document.getElementById('transcript');
    var answer = document.getElementById('answer');
    if (!window.answered && window.firstPrompt && window.page && document.title !== 'static') {
      window.answered = true;
      answer.value = '1';
      answer.form.requestSubmit();
    }
    if (transcript && transcript.textContent.indexOf('Bitte gewuenschte Adresse') >= 0) {
      window.firstAnswer = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
"""

PHONE_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                 "uploadThroughput": 750e3 / 8}


def wait_for_value(driver, name):
    return driver.execute_async_script(f"""
      var done = arguments[arguments.length - 1];
      (function wait() {{
        if (window.{name}) done(window.{name}); else setTimeout(wait, 5);
      }})();""")


def medians(driver, pages, loads, value):
    """The median of `value` over `loads` loads of each page, in turn, and
    of the first prompt in the same loads."""
    times = {name: [] for name in pages}
    prompts = {name: [] for name in pages}
    for _ in range(loads):
        for name, url in pages.items():
            driver.get("about:blank")
            driver.get(url)
            times[name].append(wait_for_value(driver, value(name)))
            prompts[name].append(wait_for_value(driver, "firstPrompt"))
    return ({name: statistics.median(values) for name, values in times.items()},
            {name: statistics.median(values) for name, values in prompts.items()})


def static_page(folder, text):
    page = folder / "static.html"
    page.write_text(f"""<!doctype html><html lang="de"><head><meta charset="utf-8">
<title>static</title></head><body><main><form><span id="transcript">{html.escape(text)}</span><span
id="entry"><input id="answer" type="text"><button type="submit">OK</button></span></form></main>
</body></html>""")
    return page.as_uri()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sessions", type=pathlib.Path)
    parser.add_argument("pages", type=pathlib.Path, nargs="+")
    parser.add_argument("--loads", type=int, default=21)
    parser.add_argument("--fragment", default="#kurz-bis=99")
    options = parser.parse_args()
    text = json.loads(options.sessions.read_text())["readme"]["screens"][0]
    # Each page, and each page with the border: name and what follows the address.
    fragments = ("", options.fragment)
    measured = [(f"{page}{fragment}", page, fragment) for page in options.pages for fragment in fragments]
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        pages = {name: page.resolve().as_uri() + fragment for name, page, fragment in measured}
        static = static_page(scratch, text)
        pages.update({f"static{fragment}": static + fragment for fragment in fragments})
        served = scratch / "served"
        served.mkdir()
        for number, page in enumerate(options.pages):
            shutil.copy(page, served / f"{number}.html")
        shutil.copy(scratch / "static.html", served / "static.html")
        program = webdriver_program("CHROMEDRIVER", "chromedriver")
        driver = start_chromium(str(scratch / "profile"), program)
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
            for rate in (1, 4):
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
                times, _ = medians(driver, pages, options.loads, lambda name: "firstPrompt")
                for name, _, fragment in measured:
                    alike = times[f"static{fragment}"]
                    print(f"{rate}x from disk: {name}: first prompt {times[name]:.0f} ms, "
                          f"static {alike:.0f} ms, ratio {times[name] / alike:.2f}")
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": ANSWER})
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
            driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", PHONE_NETWORK)
            for transfer in ("plain", "gzip"):
                server = Server()
                address = server.start(served, gzipped=transfer == "gzip")
                try:
                    served_pages = {name: f"{address}{options.pages.index(page)}.html{fragment}"
                                    for name, page, fragment in measured}
                    served_pages.update({f"static{fragment}": f"{address}static.html{fragment}"
                                         for fragment in fragments})
                    times, prompts = medians(
                        driver, served_pages, options.loads,
                        lambda name: "firstPrompt" if name.startswith("static") else "firstAnswer")
                finally:
                    server.stop()
                for name, _, fragment in measured:
                    alike = times[f"static{fragment}"]
                    print(f"phone, served {transfer}: {name}: first prompt {prompts[name]:.0f} ms, ratio "
                          f"{prompts[name] / alike:.2f}; first answer {times[name]:.0f} ms, "
                          f"{times[name] - prompts[name]:.0f} ms after the first prompt; "
                          f"static first prompt {alike:.0f} ms")
        finally:
            driver.quit()


if __name__ == "__main__":
    main()
