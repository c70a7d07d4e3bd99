#!/usr/bin/python3
"""How long pages take to their first prompt (the text shown and the field
taking input), against a static page that shows the same text beside a
field: all loaded in turn in one headless Chromium, LOADS times each, at
full speed and at 4x CPU slowdown (Lighthouse's mobile profile). Prints the
medians and their ratios to the static page's; a measurement, not a test.

    first_prompt_benchmark.py FIRST_SCREEN_TEXT PAGE... [--loads 21]
"""
import argparse
import html
import pathlib
import statistics
import tempfile

from chromium import start_chromium

# Notes the moment the first prompt stands and the field takes input.
WATCH = """
  new MutationObserver(function (changes, observer) {
    var transcript = document.getElementById('transcript');
    var answer = document.getElementById('answer');
    if (transcript && answer && transcript.textContent && !transcript.hidden && !answer.disabled
        && !answer.closest('[hidden]')) {
      window.firstPrompt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
"""


def static_page(folder, text):
    page = folder / "static.html"
    page.write_text(f"""<!doctype html><html lang="de"><head><meta charset="utf-8">
<title>static</title></head><body><main><form><span id="transcript">{html.escape(text)}</span><span
id="entry"><input id="answer" type="text"><button type="submit">OK</button></span></form></main>
</body></html>""")
    return page.as_uri()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("text")
    parser.add_argument("pages", type=pathlib.Path, nargs="+")
    parser.add_argument("--loads", type=int, default=21)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        scratch = pathlib.Path(scratch)
        pages = {str(page): page.resolve().as_uri() for page in options.pages}
        pages["static"] = static_page(scratch, options.text)
        driver = start_chromium(str(scratch / "profile"))
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH})
            for rate in (1, 4):
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
                times = {name: [] for name in pages}
                for _ in range(options.loads):
                    for name, url in pages.items():
                        driver.get("about:blank")
                        driver.get(url)
                        times[name].append(driver.execute_async_script("""
                          var done = arguments[arguments.length - 1];
                          (function wait() {
                            if (window.firstPrompt) done(window.firstPrompt); else setTimeout(wait, 5);
                          })();"""))
                medians = {name: statistics.median(values) for name, values in times.items()}
                for name in options.pages:
                    median = medians[str(name)]
                    print(f"{rate}x: {name}: {median:.0f} ms, static {medians['static']:.0f} ms, "
                          f"ratio {median / medians['static']:.2f}")
        finally:
            driver.quit()


main()
