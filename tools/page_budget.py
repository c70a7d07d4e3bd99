#!/usr/bin/env python3
"""What takes the page's bytes: the module (its WebAssembly's code, its
data, which holds the dialogue's texts, and the rest), the script that
instantiates it, the page's scripts, the borders' first screens, its
styles and its markup; each raw in the page and gzipped alone (gzip -9n). The
parts' gzipped sizes do not add up to the page's, which gzip takes whole.
A measurement for HACKING.md's budget, not a test:

    tools/page_budget.py build/web/lange-Adressen.html build/web/web/lange-Adressen-module.wasm
"""
import base64
import gzip
import re
import sys


def gzipped(data):
    return len(gzip.compress(data, 9, mtime=0))


def sections(wasm):
    """Each section's id and size in bytes."""
    at, found = 8, []
    while at < len(wasm):
        kind, at = wasm[at], at + 1
        size = shift = 0
        while True:
            byte, at = wasm[at], at + 1
            size |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                break
        found.append((kind, size))
        at += size
    return found


def literal_at(text, start):
    """The object literal that opens at `start`, strings skipped."""
    depth, at, quote = 0, start, None
    while True:
        c = text[at]
        if quote:
            if c == "\\":
                at += 1
            elif c == quote:
                quote = None
        elif c in "\"'`":
            quote = c
        elif c in "{[":
            depth += 1
        elif c in "}]":
            depth -= 1
            if depth == 0:
                return text[start:at + 1]
        at += 1


def main():
    page = open(sys.argv[1], "rb").read()
    wasm = open(sys.argv[2], "rb").read()
    text = page.decode()
    scripts = re.findall(r"<script>(.*?)</script>", text, re.S)
    styles = re.findall(r"<style>(.*?)</style>", text, re.S)
    markup = re.sub(r"<(script|style)>.*?</\1>", "", text, flags=re.S)
    module = next(script for script in scripts if "atob(" in script)
    encoded = re.search(r'"([A-Za-z0-9+/]{1000,}={0,2})"', module).group(1)
    loader = module.replace(encoded, "")
    own = [script for script in scripts if script is not module]
    # The states as the program wrote them at build time: each border's
    # first screen, and what they share.
    states = literal_at(text, text.index("{start:"))
    code = sum(size for kind, size in sections(wasm) if kind == 10)
    data = sum(size for kind, size in sections(wasm) if kind == 11)
    rows = [
        ("module: WebAssembly code", code, None),
        ("module: data (the texts)", data, None),
        ("module: other sections", len(wasm) - code - data, None),
        ("module, gzipped as base64", len(encoded), gzipped(encoded.encode())),
        ("module's script, which instantiates it", len(loader), gzipped(loader.encode())),
        ("page's scripts, first screens apart", sum(map(len, own)) - len(states),
         gzipped("".join(own).replace(states, "").encode())),
        ("first screens of the borders", len(states), gzipped(states.encode())),
        ("styles", sum(map(len, styles)), gzipped("".join(styles).encode())),
        ("markup", len(markup.encode()), gzipped(markup.encode())),
        ("the page", len(page), gzipped(page)),
    ]
    print("| part | bytes | gzipped alone |\n|---|---:|---:|")
    for name, size, packed in rows:
        print(f"| {name} | {size:,} | {'' if packed is None else f'{packed:,}'} |")


if __name__ == "__main__":
    main()
