#!/usr/bin/env python3
"""The C++ loan file reader against the reference's read_loan
(tools/ledger_reference.py): over files made from the seed corpus by
deleting, adding and replacing fields with values of every kind, both read
the same files and refuse the others at the same JSON pointer.

    test_loan_file_reference.py [--emulator=CMD] LOAN_FILE_POINTERS SEED_FOLDER

Left out by construction, where the two differ on purpose: keys holding "/"
or "~" (escaped in the C++ pointer), integers past int32 (refused in C++,
left to the ledger by the reference), digits other than ASCII's (Python's
\\d takes them), and what Python's json takes but nlohmann's parser does not
(NaN, lone surrogates, numbers past the double range), which the C++ reader
refuses as a whole."""

import copy
import json
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "tools"))
import ledger_reference as L  # noqa: E402

VALUES = [
    None, True, False, 0, 1, -1, 3, 6, 12, 15, 31, 32, 360, 2147483647, -2147483648, 1.5, 3.0, [], {},
    "", "x", "1", "0", "-0", "3.65", "3.65001", "-1", "-0.01", "1.", ".5", "80.0000001", "0.000001", "12.345",
    "712345.67", "712345.678",
    "2021-06-15", "2021-07-15", "2021-06-16", "2021-08-15", "2021-08-16", "2022-01-15", "2025-04-15",
    "2025-04-14", "2021-02-30", "2021-6-15", "9999-11-15", "9999-12-15",
    "等额本金", "等额本息", "分段计息", "次期生效", "公积金", "商业", "固定", "LPR", "1年期", "5年期以上",
    "放款日对应日", "每年1月1日", "缩短", "减少", "2025-05", "2025-06", "2026-13",
    ["2026-01", "3.00", "3.50"], ["2026-01", "3.00"], ["2025-01", "3.00", "3.50"],
    {"date": "2022-01-15"}, {"date": "2022-01-15", "prepay": "1"}, {"date": "2022-01-15", "spread_bp": 5},
    {"date": "2022-01-15", "rate": "3"}, {"type": "固定", "annual": "3"}, {"type": "LPR", "spread_bp": -20},
    {"type": "公积金"},
]
KEYS = ["format", "version", "start", "parts", "method", "rate_mode", "due_day", "first_due", "lpr", "as_of",
        "kind", "loan", "months", "rate", "events", "from", "type", "annual", "spread_bp", "term", "reprice",
        "cycle_months", "initial", "date", "balance", "months_left", "installment", "principal_part", "prepay",
        "choice", "colour"]


def places(value, path=()):
    yield path, value
    children = value.items() if isinstance(value, dict) else enumerate(value) if isinstance(value, list) else ()
    for key, child in children:
        yield from places(child, path + (key,))


def mutate(doc, rng):
    doc = copy.deepcopy(doc)
    for _ in range(rng.randint(1, 3)):
        path, _ = rng.choice(list(places(doc)))
        if not path:
            continue
        parent = doc
        for step in path[:-1]:
            parent = parent[step]
        op = rng.random()
        if op < 0.25 and isinstance(parent, dict):
            del parent[path[-1]]
        elif op < 0.35 and isinstance(parent, dict):
            parent[rng.choice(KEYS)] = copy.deepcopy(rng.choice(VALUES))
        elif op < 0.4 and isinstance(parent, list):
            parent.append(copy.deepcopy(parent[-1]))
        else:
            parent[path[-1]] = copy.deepcopy(rng.choice(VALUES))
    return doc


def reference(text):
    try:
        L.read_loan(json.loads(text))
        return "read"
    except L.Refused as e:
        return str(e).split(": ")[0]


def main(argv):
    emulator = []
    if argv[1].startswith("--emulator="):
        emulator = argv[1].split("=", 1)[1].split()
        argv = argv[1:]
    program, seeds = argv[1], Path(argv[2])
    docs = []
    for f in sorted(seeds.iterdir()):
        try:
            doc = json.loads(f.read_text(encoding="utf-8"))
            if reference(json.dumps(doc)) == "read":
                docs.append(doc)
        except ValueError:
            pass  # the seeds that are refused as a whole
    assert len(docs) >= 4, "the seed corpus's loans"
    rng = random.Random(31)
    texts = [json.dumps(d, ensure_ascii=False) for d in docs]
    texts += [json.dumps(mutate(rng.choice(docs), rng), ensure_ascii=rng.random() < 0.2) for _ in range(4000)]
    out = subprocess.run(emulator + [program], input="\0".join(texts).encode(), capture_output=True, check=True)
    lines = out.stdout.decode().splitlines()
    assert len(lines) == len(texts), (len(lines), len(texts))
    outcomes, reads, wrong = set(), 0, 0
    for text, line in zip(texts, lines):
        ours = "read" if line == "read" else line[1:line.index("] ")]
        theirs = reference(text)
        outcomes.add(theirs)
        reads += theirs == "read"
        if ours != theirs:
            wrong += 1
            if wrong <= 10:
                print(f"reference {theirs!r}, C++ {line!r}:\n  {text}")
    # The mutations reach the reader's many refusals, and leave loans that still read.
    print(f"{len(texts)} files, {len(outcomes)} outcomes, {reads} read, {wrong} refused otherwise")
    assert len(outcomes) > 100 and "read" in outcomes, outcomes
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
