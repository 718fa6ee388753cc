"""What the AT-SPI clients of the tests share: waiting for a condition while
the main loop delivers the accessibility bus's events, and a check that
fails with its message.

    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
    from atspi_waits import LIMIT, check, pump, wait_for
    window = wait_for("the window", lambda: find(desktop, "还款图表"))
"""
import time

from gi.repository import GLib

LIMIT = 30.0  # seconds, for any one condition


def pump(seconds):
    """Runs the main loop (which delivers AT-SPI events) for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, condition, limit=LIMIT):
    """The first true value of condition(), asked again and again within the limit."""
    deadline = time.monotonic() + limit
    while True:
        try:
            value = condition()
        except GLib.Error:  # the object is not there (yet)
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        pump(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)
