#!/usr/bin/env bash
# The monthly loop's figures as docs/performance.md states them: bench_schedule run
# several times, one run after another, each run's ratios to the x87 loop
# taken within that run, and the spread over the runs.
#
#   scripts/bench-schedule.sh BUILD_DIR [RUNS]     (RUNS: 8 unless told)
#
# BUILD_DIR holds a build with -DJORVANE_BUILD_BENCHMARKS=ON (a build of the
# core alone will do). Each run takes about half a minute, most of it the
# longest term and its x87 loop; LONGEST=0 leaves those out. Run it on a
# quiet machine: the ratios hold in every run only if nothing else shares
# the processor's core with the benchmark. The ratios of processor times
# ("cpu") are printed too: on a busy machine they say more than the
# wall-clock ones.
set -euo pipefail
build=$1
runs=${2:-8}
filter='X87Loop|StoredLoop|Pass'
[ "${LONGEST:-1}" = 0 ] || filter="$filter|LongestTerm"

work=$(mktemp -d "${TMPDIR:-/tmp}/jorvane-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
for i in $(seq 1 "$runs"); do
  "$build/bench/bench_schedule" --benchmark_filter="$filter" --benchmark_format=json \
    --benchmark_out="$work/run$i.json" --benchmark_out_format=json >/dev/null 2>&1
  echo "run $i of $runs done" >&2
done

python3 - "$work" "$runs" <<'EOF'
import json, sys
work, runs = sys.argv[1], int(sys.argv[2])
rows = []
for i in range(1, runs + 1):
    with open(f"{work}/run{i}.json") as f:
        b = {x["name"]: x for x in json.load(f)["benchmarks"]}
    ms = lambda name, key="real_time": b[name][key] if name in b else float("nan")
    row = {}
    for arg, method in (("0", "installments"), ("1", "principal")):
        x87 = ms(f"BM_X87Loop/{arg}")
        row[f"{method}: x87 ms"] = x87
        row[f"{method}: ours ms"] = ms(f"BM_StoredLoop/{arg}")
        row[f"{method}: ours/x87"] = ms(f"BM_StoredLoop/{arg}") / x87
        row[f"{method}: pass/x87"] = ms(f"BM_Pass/{arg}") / x87
        cpu = ms(f"BM_X87Loop/{arg}", "cpu_time")
        row[f"{method}: ours/x87, cpu"] = ms(f"BM_StoredLoop/{arg}", "cpu_time") / cpu
        row[f"{method}: pass/x87, cpu"] = ms(f"BM_Pass/{arg}", "cpu_time") / cpu
    longest = b.get("BM_LongestTerm/iterations:1/manual_time")
    if longest:
        row["longest: pass s"] = longest["real_time"]
        row["longest: x87 s"] = longest["x87_loop_s"]
        row["longest: pass/x87"] = longest["ratio_to_x87"]
        row["longest: pass/x87, cpu"] = longest["cpu_ratio_to_x87"]
    rows.append(row)
keys = list(rows[0])
width = max(len(k) for k in keys)
print(f"{'':{width}}  " + " ".join(f"{'run ' + str(i + 1):>8}" for i in range(runs)) + "     min      max")
for k in keys:
    values = [r[k] for r in rows]
    print(f"{k:{width}}  " + " ".join(f"{v:8.3f}" for v in values) + f" {min(values):8.3f} {max(values):8.3f}")
targets = {"installments: ours/x87": 1.0, "principal: ours/x87": 1.0, "longest: pass/x87": 1.1}
for k, limit in targets.items():
    if k in keys:
        worst = max(r[k] for r in rows)
        print(f"{k}: at most {worst:.3f} over {runs} runs (target {limit}): {'met' if worst <= limit else 'MISSED'}")
EOF
