#!/usr/bin/env bash
# How long `jorvane FILE` takes until the loan window is on the screen,
# against `jorvane` alone until its main window is, both in the same run on
# a private X server under openbox (tests/support/wm_session.sh), one start
# after the other, RUNS starts of each; the median and the spread (lowest,
# highest) of each, and the median of the differences within each pair.
# A window counts as shown once xdotool finds it mapped (polled every 5 ms,
# so each figure is up to a poll late, the same for both).
#
#   scripts/bench-loan-window.sh BUILD_DIR [LOAN.jorvane [RUNS]]
#     (docs/loans/combined.jorvane and 15 runs unless told)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "$1")
loan=$(realpath "${2:-docs/loans/combined.jorvane}")
runs=${3:-15}

if [ "${JORVANE_IN_BENCH_SESSION:-}" != 1 ]; then
  JORVANE_IN_BENCH_SESSION=1 exec tests/support/wm_session.sh openbox "$0" "$build" "$loan" "$runs"
fi

python3 - "$build/jorvane" "$loan" "$runs" <<'PY'
import os, pathlib, statistics, subprocess, sys, time

program, loan, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
loan_title = "^我的贷款 – " + pathlib.Path(loan).name.replace(".", "\\.") + "( — Jorvane)?$"


def shown(pattern):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern], capture_output=True, text=True)
    return out.returncode == 0 and out.stdout.strip() != ""


def start(arguments, pattern):
    begin = time.monotonic()
    app = subprocess.Popen([program, *arguments], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not shown(pattern):
            if app.poll() is not None or time.monotonic() - begin > 30:
                raise SystemExit("the window did not show")
            time.sleep(0.005)
        return (time.monotonic() - begin) * 1000
    finally:
        app.terminate()
        app.wait(10)


# One start of each first, to have the files in the page cache for both.
start([], "^Jorvane$")
start([loan], loan_title)
alone, with_file = [], []
for _ in range(runs):
    alone.append(start([], "^Jorvane$"))
    with_file.append(start([loan], loan_title))


def line(name, values):
    return f"{name:<34} median {statistics.median(values):7.1f} ms   spread {min(values):7.1f} .. {max(values):7.1f} ms"


print(f"{runs} starts of each, {pathlib.Path(loan).name}")
print(line("jorvane (main window)", alone))
print(line("jorvane FILE (loan window)", with_file))
print(line("difference within each pair", [b - a for a, b in zip(alone, with_file)]))
PY
