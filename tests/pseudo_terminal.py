"""What the tests on a pseudo-terminal share: being skipped where none can
be opened."""
import os
import sys

# What CTest reports as skipped (SKIP_RETURN_CODE).
SKIPPED = 77


def skip_without_one():
    """A build root without /dev/pts (a bare chroot, some package builders)
    has no terminal to try; that is no fault of the program. There the test
    says so and ends as skipped."""
    try:
        for fd in os.openpty():
            os.close(fd)
    except OSError as error:
        print("skipped: no pseudo-terminal can be opened here (%s)" % error)
        sys.exit(SKIPPED)
