#!/usr/bin/env bash
# The dated ledger's figures as docs/performance.md states them: bench_ledger
# run several times, one run after another, each run's ratio of the ledger to
# the month-number plan of the same loan taken within that run, and the
# median and spread over the runs.
#
#   scripts/bench-ledger.sh BUILD_DIR [RUNS]     (RUNS: 8 unless told)
#
# BUILD_DIR holds a build with -DJORVANE_BUILD_BENCHMARKS=ON (a build of the
# core alone will do). Each longest ledger runs in a process of its own, so
# that its peak memory is its own and not what an earlier one left in the
# heap. A run takes a few seconds.
set -euo pipefail
build=$1
runs=${2:-8}

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$runs"); do
  for part in 360 Longest/flat:1 Longest/flat:0; do
    name=${part//[\/:]/_}
    "$build/bench/bench_ledger" --benchmark_filter="$part" --benchmark_format=json \
      --benchmark_out="$work/run$i-$name.json" --benchmark_out_format=json >/dev/null 2>&1
  done
  echo "run $i of $runs done" >&2
done

python3 - "$work" "$runs" <<'PY'
import glob, json, statistics, sys
work, runs = sys.argv[1], int(sys.argv[2])
rows = []
for i in range(1, runs + 1):
    b = {}
    for path in glob.glob(f"{work}/run{i}-*.json"):
        with open(path) as f:
            for x in json.load(f)["benchmarks"]:
                if x.get("error_occurred"):
                    sys.exit(f"{x['name']}: {x.get('error_message')}")
                b[x["name"]] = x
    row = {}
    for arg, method in (("0", "等额本息"), ("1", "等额本金")):
        ledger, plan = b[f"BM_Ledger360/method:{arg}"], b[f"BM_Plan360/method:{arg}"]
        row[f"360 {method}: ledger us"] = ledger["real_time"]
        row[f"360 {method}: plan us"] = plan["real_time"]
        row[f"360 {method}: ledger/plan"] = ledger["real_time"] / plan["real_time"]
        row[f"360 {method}: ledger/plan, cpu"] = ledger["cpu_time"] / plan["cpu_time"]
    for arg, what in (("1", "longest, flat LPR"), ("0", "longest, new LPR yearly")):
        x = b[f"BM_LedgerLongest/flat:{arg}/iterations:1"]
        row[f"{what}: ms"] = x["real_time"]
        row[f"{what}: rows+rates MiB"] = x["rows_MiB"] + x["rates_MiB"]
        row[f"{what}: peak added MiB"] = x["peak_extra_MiB"]
    rows.append(row)
keys = list(rows[0])
width = max(len(k) for k in keys) + 4
print(f"{'':{width}}  " + " ".join(f"{'run ' + str(i + 1):>8}" for i in range(runs)) + "   median      min      max")
for k in keys:
    v = [r[k] for r in rows]
    print(f"{k:{width}}  " + " ".join(f"{x:8.3f}" for x in v)
          + f" {statistics.median(v):8.3f} {min(v):8.3f} {max(v):8.3f}")
for k in ("360 等额本息: ledger us", "360 等额本金: ledger us"):
    worst = max(r[k] for r in rows)
    print(f"{k}: at most {worst:.1f} over {runs} runs (target 100): {'met' if worst <= 100 else 'MISSED'}")
PY
