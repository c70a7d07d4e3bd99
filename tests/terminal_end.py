#!/usr/bin/python3
"""Ends the console program's input with one Ctrl-D at each kind of question,
on a real terminal (a pseudo-terminal), where the end is reported once and
the next read waits again. Each run must end at once, normally.

    tests/terminal_end.py build/dev/lange-Adressen [WEB_ADDRESS]
"""
import concurrent.futures
import os
import pty
import select
import sys

import pseudo_terminal

# The answers typed before Ctrl-D.
CASES = {
    "menu": [],
    "address": ["1"],
    "cv": ["2", "38", "195"],
    "continue": ["3"],
}
PROMPT_ENDS = (b"?\r\n", b"j/n\r\n", b": ", b". ")
TIMEOUT = 10


def read_some(fd):
    """What the program writes next; b"" when it has gone quiet, None once it
    has closed the terminal."""
    ready, _, _ = select.select([fd], [], [], TIMEOUT)
    if not ready:
        return b""
    try:
        return os.read(fd, 4096) or None
    except OSError:
        return None


def wait_for_prompt(fd, screen):
    """Reads on to the next question."""
    while True:
        more = read_some(fd)
        if not more:
            raise AssertionError("no prompt after " + repr(screen[-60:]))
        screen += more
        if screen.endswith(PROMPT_ENDS):
            return screen


def read_to_end(fd):
    screen = b""
    while more := read_some(fd):
        screen += more
    return screen, more is None


def end_at(program, web_address, name):
    pid, fd = pty.fork()
    if pid == 0:
        os.execv(program, [program])
    screen = wait_for_prompt(fd, b"")
    for line in CASES[name]:
        os.write(fd, line.encode() + b"\n")
        screen = wait_for_prompt(fd, screen)
    os.write(fd, b"\x04")
    rest, ended = read_to_end(fd)
    screen += rest
    if not ended:
        os.kill(pid, 9)
    _, status = os.waitpid(pid, 0)
    text = screen.decode().replace("\r\n", "\n")
    closing = "\n\n" + web_address + "\n\n"
    faults = []
    if not ended:
        faults.append("still waiting after Ctrl-D")
    elif os.waitstatus_to_exitcode(status) != 0:
        faults.append("exit status %d" % os.waitstatus_to_exitcode(status))
    if not text.endswith(closing) or text.count("Weitere Programmierung? j/n") != 1:
        faults.append("not one pass and the closing line")
    return name, faults, text


def main():
    program = os.path.abspath(sys.argv[1])
    web_address = sys.argv[2] if len(sys.argv) > 2 else "www.example.org"
    pseudo_terminal.skip_without_one()
    # In parallel: each run ends with the program's closing pause.
    with concurrent.futures.ThreadPoolExecutor(len(CASES)) as pool:
        results = list(pool.map(lambda name: end_at(program, web_address, name), CASES))
    failed = False
    for name, faults, text in results:
        if faults:
            failed = True
            print("Ctrl-D at the %s question: %s\n%s" % (name, ", ".join(faults), text))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
