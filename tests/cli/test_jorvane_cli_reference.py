#!/usr/bin/env python3
"""jorvane-cli --file cell for cell against the exact-fraction reference of
the ledger (tests/ledger/tools/ledger_reference.py), over seeded random loan
files of every shape (the reference's own generator: both methods, the
three rate kinds, both rate modes, irregular first periods, repricing by
1 January and by anniversary with each cycle, spread and rate events,
prepayments of both choices and pay-offs, combined loans, statements): the
CSV byte for byte, the JSON (with as-of dates) as parsed JSON, and where the
reference refuses a loan, the same field's pointer.

    test_jorvane_cli_reference.py --emulator="EMULATOR" JORVANE_CLI LEDGER_TESTS_DIR [COUNT]
"""
import collections
import concurrent.futures
import datetime
import json
import os
import random
import shlex
import subprocess
import sys
import unittest
from pathlib import Path

EMULATOR = shlex.split(sys.argv[1].removeprefix("--emulator="))
CLI, LEDGER_TESTS = sys.argv[2], Path(sys.argv[3])
COUNT = int(sys.argv[4]) if len(sys.argv) > 4 else 1500
sys.path[:0] = [str(LEDGER_TESTS), str(LEDGER_TESTS / "tools")]
import ledger_reference as L  # noqa: E402
import test_ledger_reference as generator  # noqa: E402


def cli(doc_bytes, *args):
    return subprocess.run(EMULATOR + [CLI, "--file", "-", *args], input=doc_bytes, capture_output=True,
                          timeout=120)


def cli_pointer(stderr):
    """The pointer of a refusal: jorvane-cli: standard input: POINTER: why."""
    text = stderr.decode("utf-8")
    prefix = "jorvane-cli: standard input: "
    return text[len(prefix):].split(": ")[0] if text.startswith(prefix) else None


def expected(doc):
    """The reference's CSV and JSON, or the pointer it refuses with."""
    try:
        loan = L.read_loan(doc)
        parts = L.ledger(loan)
        return L.csv_text(parts), L.totals(loan, parts, loan["as_of"]), None
    except L.Refused as e:
        return None, None, str(e).split(": ")[0]


def features(doc):
    """What a posted loan holds, to check that every kind came."""
    parts = doc["parts"]
    found = {doc["method"], doc["rate_mode"], "combined" if len(parts) == 2 else "one part"}
    found |= {"first_due"} & set(doc)
    for p in parts:
        r = p["rate"]
        found |= {r["type"], "from" if "from" in p else "", "initial" if "initial" in r else ""}
        if r["type"] == "LPR":
            found.add((r["reprice"], r["cycle_months"]))
        found |= {e.get("choice", k) for e in p["events"] for k in e if k != "date" and k != "choice"}
    return found - {""}


class AgainstReference(unittest.TestCase):
    def test_random_loans_cell_for_cell(self):
        rng = random.Random(int(os.environ.get("SEED", 20270102)))
        docs = []
        for _ in range(COUNT):
            doc = generator.random_doc(rng)
            if rng.random() < .5:
                start = datetime.date.fromisoformat(doc["start"])
                doc["as_of"] = (start + datetime.timedelta(days=rng.randint(0, 40 * 366))).isoformat()
            docs.append(doc)
        # The command runs on a second core while this one computes the reference.
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            runs = [(pool.submit(cli, json.dumps(d, ensure_ascii=False).encode(), "--csv"),
                     pool.submit(cli, json.dumps(d, ensure_ascii=False).encode(), "--json")) for d in docs]
            differ = []
            seen = collections.Counter()  # features of the posted loans, and how many were refused
            for doc, (csv_run, json_run) in zip(docs, runs):
                csv_text, totals, pointer = expected(doc)
                c, j = csv_run.result(), json_run.result()
                seen["refused" if pointer else "posted"] += 1
                if pointer is None:
                    seen.update(features(doc))
                    ok = (c.returncode, c.stdout.decode("utf-8")) == (0, csv_text) and j.returncode == 0 and \
                        json.loads(j.stdout) == totals
                else:
                    ok = (c.returncode, c.stdout, j.returncode, j.stdout) == (2, b"", 2, b"") and \
                        cli_pointer(c.stderr) == pointer == cli_pointer(j.stderr)
                if not ok:
                    differ.append((doc, pointer, c.returncode, c.stderr.decode("utf-8", "replace")))
        for doc, pointer, status, message in differ[:3]:
            print(json.dumps(doc, ensure_ascii=False), pointer, status, message, sep="\n", file=sys.stderr)
        self.assertEqual(len(differ), 0, f"{len(differ)} of {len(docs)} loans differ from the reference")
        # Both posted and refused loans came, posted ones of every kind.
        self.assertGreater(min(seen["posted"], seen["refused"]), COUNT // 5, seen)
        kinds = [*L.METHODS, *L.MODES, "combined", "one part", "first_due", "固定", "LPR", "公积金", "from",
                 "initial", "缩短", "减少", "spread_bp", "rate",
                 *((o, c) for o in ("每年1月1日", "放款日对应日") for c in (12, 6, 3))]
        self.assertEqual([k for k in kinds if seen[k] == 0], [], seen)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
