#!/usr/bin/env python3
"""The loan window on a real X server under openbox (wm_session.sh), driven
as a user drives it, the keys through xdotool:

- `jorvane FILE` opens the main window and the loan window on the file,
  titled "我的贷款 – FILE";
- a keyboard-only edit (Tab to 还款日, type a day, Ctrl+S) saves the file,
  which Python's json reads with the new day and jorvane-cli posts on it;
- Ctrl+O in the main window opens the file through the file dialog (typed,
  Return) in a loan window of its own, and Ctrl+S there writes the same
  bytes again: what was saved is what was read.

Every wait is for a condition, with a time limit.
    test_frm_ledger_wm.py PROGRAM JORVANE_CLI EXAMPLE.jorvane
"""
import io
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
from csv import reader as csvreader

LIMIT = 30.0


def wait_for(what, condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.1)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20)


def windows_named(title):
    """The visible windows titled `title` (Qt adds " — Jorvane", the
    program's name, to the others' titles on X11)."""
    pattern = "^" + title.replace(".", "\\.") + "( — Jorvane)?$"
    out = xdotool("search", "--onlyvisible", "--name", pattern)
    return out.stdout.split() if out.returncode == 0 else []


def one_window(title):
    return wait_for(f"the window {title!r}", lambda: windows_named(title))[0]


def activate(window):
    xdotool("windowactivate", "--sync", window)
    wait_for("the window's focus", lambda: xdotool("getactivewindow").stdout.strip() == window)


def keys(*names):
    check(xdotool("key", "--delay", "60", *names).returncode == 0, f"xdotool key {names}")


def type_text(text):
    check(xdotool("type", "--delay", "40", text).returncode == 0, f"xdotool type {text!r}")


def changed(path, since):
    return path.stat().st_mtime_ns != since


def main(program, cli, example):
    work = pathlib.Path(tempfile.mkdtemp())
    try:
        # A name in ASCII: xdotool types other characters through a key it
        # remaps for the moment, which a busy program may read back unmapped.
        loan = work / "loan.jorvane"
        shutil.copy(example, loan)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        app = subprocess.Popen([program, str(loan)], env=env)
        try:
            title = "我的贷款 – loan.jorvane"
            ledger = one_window(title)
            one_window("Jorvane")
            print(f"jorvane FILE: main window and {title!r}")

            # 放款日期 has the focus, at its year; Tab goes through its month
            # and day to 还款日.
            activate(ledger)
            before = loan.stat().st_mtime_ns
            keys("Tab", "Tab", "Tab")
            type_text("20")
            keys("ctrl+s")
            wait_for("the save", lambda: changed(loan, before))
            saved = json.loads(loan.read_text(encoding="utf-8"))
            check(saved.get("due_day") == 20, f"due_day after the edit: {saved.get('due_day')}")
            csv = subprocess.run([cli, "--file", str(loan), "--csv"], capture_output=True, text=True, timeout=30)
            check(csv.returncode == 0, f"jorvane-cli --file: {csv.stderr}")
            table = list(csvreader(io.StringIO(csv.stdout)))
            dates = [row[table[0].index("日期")] for row in table[1:]]
            check(len(dates) > 2 and all(d.endswith("-20") for d in dates[:3]),
                  f"the rows fall on the 20th: {dates[:3]}")
            rows = table[1:]
            bytes_saved = loan.read_bytes()
            print(f"keyboard edit saved: due_day 20, {len(rows)} rows from jorvane-cli")

            # Ctrl+O in the main window, the file typed into the dialog.
            main_window = one_window("Jorvane")
            activate(main_window)
            keys("ctrl+o")
            dialog = one_window("打开")
            activate(dialog)
            type_text(str(loan))
            # The dialog's completer may take the first Return for its list.
            time.sleep(0.3)
            keys("Return")
            try:
                wait_for("a second loan window", lambda: len(windows_named(title)) == 2, limit=5)
            except AssertionError:
                if windows_named("打开"):
                    keys("Return")
                wait_for("a second loan window", lambda: len(windows_named(title)) == 2)
            second = [w for w in windows_named(title) if w != ledger][0]
            activate(second)
            before = loan.stat().st_mtime_ns
            time.sleep(0.05)
            keys("ctrl+s")
            wait_for("the second save", lambda: changed(loan, before))
            check(loan.read_bytes() == bytes_saved, "the reopened loan saves other bytes than it was read from")
            print("Ctrl+O in the main window: the file reopened, saved again to the same bytes")
        finally:
            app.terminate()
            try:
                app.wait(10)
            except subprocess.TimeoutExpired:
                app.kill()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
