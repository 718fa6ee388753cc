#!/usr/bin/env python3
"""jorvane-cli --file end to end: the dated ledgers of the loan files in
loans/ read back with Python's csv and json modules, the CSV's columns
reconciled with the JSON's figures to the cent, the figures as of a date
with the rows dated on or before it, the table with the CSV; and every file
that must not read or post refused with exit status 2 (1 for an arithmetic
fault) and nothing on stdout.

    test_jorvane_cli_file.py --emulator="EMULATOR" JORVANE_CLI LOANS_DIR
"""
import csv
import io
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unicodedata
import unittest
from decimal import Decimal
from pathlib import Path

EMULATOR = shlex.split(sys.argv[1].removeprefix("--emulator="))
CLI, LOANS = sys.argv[2], Path(sys.argv[3])
HEADER = ["期次", "日期", "偿还本息", "偿还利息", "偿还本金", "剩余本金", "年利率", "说明"]
AMOUNT = re.compile(r"\d+\.\d\d")


def cli(*args, stdin=None, timeout=300):
    return subprocess.run(EMULATOR + [CLI, *args], stdin=stdin, capture_output=True, timeout=timeout)


def cents(text):
    assert AMOUNT.fullmatch(text), text
    return int(text.replace(".", ""))


def opening_cents(part):
    """A part's loan (万元) or its statement's balance (元) in cents, exactly."""
    if "from" in part:
        return int(Decimal(part["from"]["balance"]) * 100)
    return int(Decimal(part["loan"]) * 1000000)


def columns(text):
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def outputs(path, *more):
    """The CSV rows (dicts) and the JSON of one loan file."""
    c, j = cli("--file", str(path), "--csv", *more), cli("--file", str(path), "--json", *more)
    for r in (c, j):
        assert (r.returncode, r.stderr) == (0, b""), (path, r.stderr)
    return c.stdout, list(csv.DictReader(io.StringIO(c.stdout.decode("utf-8"), newline=""))), json.loads(j.stdout)


def loan_file(doc, directory):
    path = Path(directory) / "loan.json"
    path.write_text(json.dumps(doc, ensure_ascii=False), encoding="utf-8")
    return path


class Outputs(unittest.TestCase):
    def test_csv_reconciles_with_the_json(self):
        for path in sorted(LOANS.glob("*.json")):
            with self.subTest(path.name):
                raw, rows, doc = outputs(path)
                self.assertFalse(raw.startswith(b"\xef\xbb\xbf"), "a byte-order mark")
                self.assertNotIn(b"\r", raw)
                combined = len(doc["parts"]) == 2
                self.assertEqual(list(rows[0].keys()), (["部分"] if combined else []) + HEADER)
                file_parts = json.loads(path.read_text(encoding="utf-8"))["parts"]
                for part, written in zip(doc["parts"], file_parts):
                    own = [r for r in rows if r.get("部分", part["kind"]) == part["kind"]]
                    periods = [r for r in own if r["期次"]]
                    opening = opening_cents(written)
                    balance = opening
                    for r in own:
                        self.assertEqual(cents(r["偿还本息"]), cents(r["偿还利息"]) + cents(r["偿还本金"]), r)
                        balance -= cents(r["偿还本金"])
                        self.assertEqual(cents(r["剩余本金"]), balance, r)
                        self.assertEqual(r["说明"], "" if r["期次"] else "提前还款")
                    self.assertEqual(own[-1]["剩余本金"], "0.00")
                    self.assertEqual(part["periods"], len(periods))
                    self.assertEqual(part["last_due"], periods[-1]["日期"])
                    self.assertEqual(part["first_payment"], periods[0]["偿还本息"])
                    for key, column in (("interest", "偿还利息"), ("principal", "偿还本金"), ("total", "偿还本息")):
                        self.assertEqual(cents(part[key]), sum(cents(r[column]) for r in own), key)
                    self.assertEqual(cents(part["principal"]), opening)
                    self.assertTrue(AMOUNT.fullmatch(part["saved_interest"]), part)
                self.assertEqual(cents(doc["interest"]), sum(cents(r["偿还利息"]) for r in rows))
                self.assertEqual(cents(doc["total"]), sum(cents(r["偿还本息"]) for r in rows))
                # Rows in date order, 公积金 first on a date.
                keys = [(r["日期"], r.get("部分") == "商业") for r in rows]
                self.assertEqual(keys, sorted(keys))

    def test_as_of_reconciles_with_the_rows_before_it(self):
        # The file's own date, and the option's over it (one on a due
        # date, one before the first, one after the end).
        cases = [(path, []) for path in sorted(LOANS.glob("*.json"))
                 if "as_of" in json.loads(path.read_text(encoding="utf-8"))]
        cases += [(LOANS / "combined.json", ["--as-of", d]) for d in ("2024-06-15", "2021-06-20", "2060-01-01")]
        cases += [(LOANS / "fund-first-period.json", ["--as-of", "2026-06-01"])]
        self.assertGreaterEqual(len(cases), 5)
        for path, more in cases:
            with self.subTest(path=path.name, more=more):
                _, rows, doc = outputs(path, *more)
                date = more[1] if more else json.loads(path.read_text(encoding="utf-8"))["as_of"]
                file_parts = json.loads(path.read_text(encoding="utf-8"))["parts"]
                for part, written in zip(doc["parts"], file_parts):
                    a = part["as_of"]
                    own = [r for r in rows if r.get("部分", part["kind"]) == part["kind"]]
                    paid = [r for r in own if r["日期"] <= date]
                    later = [r for r in own if r["日期"] > date and r["期次"]]
                    opening = "%d.%02d" % divmod(opening_cents(written), 100)
                    self.assertEqual(a["date"], date)
                    self.assertEqual(a["paid_periods"], sum(1 for r in paid if r["期次"]))
                    self.assertEqual(cents(a["paid_principal"]), sum(cents(r["偿还本金"]) for r in paid))
                    self.assertEqual(cents(a["paid_interest"]), sum(cents(r["偿还利息"]) for r in paid))
                    self.assertEqual(a["balance"], paid[-1]["剩余本金"] if paid else opening)
                    self.assertEqual(a["next_due"], later[0]["日期"] if later else None)
                    self.assertEqual(a["next_payment"], later[0]["偿还本息"] if later else None)

    def test_as_of_only_when_a_date_is_given(self):
        path = LOANS / "fund-first-period.json"
        self.assertNotIn("as_of", json.loads(path.read_text(encoding="utf-8")))
        _, _, doc = outputs(path)
        self.assertEqual([k for p in doc["parts"] for k in p if k == "as_of"], [])
        self.assertEqual(list(doc), ["parts", "interest", "total"])
        # The option wins over the file's own date; the rows stay.
        raw, _, own = outputs(LOANS / "combined.json")
        raw2, _, other = outputs(LOANS / "combined.json", "--as-of", "2030-01-01")
        self.assertEqual(raw, raw2)
        self.assertEqual([p["as_of"]["date"] for p in own["parts"]], ["2027-01-02"] * 2)
        self.assertEqual([p["as_of"]["date"] for p in other["parts"]], ["2030-01-01"] * 2)

    def test_standard_input_reads_as_the_file(self):
        path = LOANS / "combined.json"
        for output in ("--csv", "--json", None):
            with self.subTest(output):
                args = [output] if output else []
                with open(path, "rb") as f:
                    piped = cli("--file", "-", *args, stdin=f)
                self.assertEqual((piped.returncode, piped.stderr), (0, b""))
                self.assertEqual(piped.stdout, cli("--file", str(path), *args).stdout)

    def test_table_shows_the_rows_aligned_and_the_figures(self):
        for path in sorted(LOANS.glob("*.json")):
            with self.subTest(path.name):
                _, rows, doc = outputs(path)
                r = cli("--file", str(path))
                self.assertEqual((r.returncode, r.stderr), (0, b""))
                lines = r.stdout.decode("utf-8").splitlines()
                table = lines[lines.index("") + 1:]
                self.assertEqual(len(table), len(rows) + 1)
                self.assertEqual(table[0].split(), list(rows[0].keys()))
                for line, row in zip(table[1:], rows):
                    self.assertEqual(line.split(), [cell for cell in row.values() if cell])
                # Every column ends where its caption does (说明, the last, to the left).
                width = columns(table[0].removesuffix("  说明"))
                for line in table[1:]:
                    self.assertEqual(columns(line.removesuffix("  提前还款")), width, line)
                summary = "\n".join(lines[:lines.index("")])
                for part in doc["parts"]:
                    for figure in (part["interest"], part["total"], part["saved_interest"], part["last_due"]):
                        self.assertIn(figure, summary)
                if "as_of" in doc["parts"][0]:
                    a = doc["parts"][0]["as_of"]
                    for figure in (a["paid_principal"], a["paid_interest"], a["balance"]):
                        self.assertIn(figure, summary)


class Refusals(unittest.TestCase):
    """Exit status 2 and nothing on stdout, the field's pointer (or the file) on stderr."""

    def refused(self, args, expected, status=2, stdin=None):
        # Quickly: a program that read an endless file whole would never end.
        r = cli(*args, stdin=stdin, timeout=60)
        self.assertEqual((r.returncode, r.stdout), (status, b""), r.stderr)
        message = r.stderr.decode("utf-8")
        self.assertTrue(message.startswith("jorvane-cli: "), message)
        self.assertIn(expected, message)
        self.assertFalse(re.search("[\x00-\x09\x0b-\x1f\x7f-\x9f]", message), message)
        return message

    def test_every_refusal_of_a_loan_names_its_field(self):
        def fixed(**kw):
            part = {"kind": "商业", "loan": "100", "months": 120, "rate": {"type": "固定", "annual": "3.60"}}
            part.update(kw)
            return part

        def loan(*parts, **kw):
            doc = {"format": "jorvane-loan", "version": 1, "start": "2024-12-15", "parts": list(parts)}
            doc.update(kw)
            return doc

        lpr = {"type": "LPR", "spread_bp": -30}
        statement = {"date": "2025-06-15", "balance": "900000.00", "months_left": 100, "rate": "3.60"}
        cases = [
            ("an event on the start", loan(fixed(events=[{"date": "2024-12-15", "rate": "3.00"}])),
             "/parts/0/events/0/date: "),
            ("an event on a statement's date",
             loan(fixed(events=[{"date": "2025-06-15", "rate": "3.00"}], **{"from": statement})),
             "/parts/0/events/0/date: "),
            ("an event on the last due date", loan(fixed(events=[{"date": "2034-12-15", "rate": "3.00"}])),
             "/parts/0/events/0/date: "),
            ("an event after a pay-off",
             loan(fixed(events=[{"date": "2025-03-15", "prepay": "100"}, {"date": "2025-05-01", "rate": "3.0"}])),
             "/parts/0/events/1/date: "),
            ("an event past a shortened end",
             loan(fixed(months=24, events=[{"date": "2025-03-15", "prepay": "90"},
                                           {"date": "2026-06-01", "rate": "3.0"}])), "/parts/0/events/1/date: "),
            ("two events of one kind on one date",
             loan(fixed(events=[{"date": "2025-03-01", "rate": "3.00"}, {"date": "2025-03-01", "rate": "3.10"}])),
             "/parts/0/events/1/date: "),
            ("a spread event on a fixed rate", loan(fixed(events=[{"date": "2025-03-01", "spread_bp": 10}])),
             "/parts/0/events/0/spread_bp: "),
            ("a spread event on a 公积金 rate",
             loan(fixed(kind="公积金", rate={"type": "公积金"}, events=[{"date": "2025-03-01", "spread_bp": 10}])),
             "/parts/0/events/0/spread_bp: "),
            ("a rate event on an LPR rate", loan(fixed(rate=lpr, events=[{"date": "2025-03-01", "rate": "3.0"}])),
             "/parts/0/events/0/rate: "),
            ("an LPR before the table", loan(fixed(rate=lpr), start="2019-08-10"), "/parts/0/rate"),
            ("a 公积金 rate before the table", loan(fixed(kind="公积金", rate={"type": "公积金"}), start="2015-01-10"),
             "/parts/0/rate"),
            ("a negative rate", loan(fixed(rate={"type": "固定", "annual": "-0.10"})), "/parts/0/rate/annual: "),
            ("a negative LPR rate", loan(fixed(rate={"type": "LPR", "spread_bp": -400})),
             "/parts/0/rate/spread_bp: "),
            ("a last due date after 9999", loan(fixed(), start="9990-01-15"), "/parts/0/months: "),
            ("a first due date too late", loan(fixed(), first_due="2025-02-16", due_day=16), "/first_due: "),
            ("an LPR month of the table", loan(fixed(), lpr=[["2025-05", "3.0", "3.5"]]), "/lpr/0/0: "),
            ("a prepayment off the due dates", loan(fixed(events=[{"date": "2025-03-20", "prepay": "1"}])),
             "/parts/0/events/0/date: "),
            ("an unknown key", loan(fixed(colour="red")), "/parts/0/colour: "),
            ("a wrong type", loan(fixed(months="120")), "/parts/0/months: "),
            ("a missing field", loan({"kind": "商业", "loan": "1", "rate": {"type": "公积金"}}), "/parts/0/months: "),
            ("an invalid date", loan(fixed(), start="2025-02-30"), "/start: "),
            ("too many decimals", loan(fixed(loan="1.0000001")), "/parts/0/loan: "),
            ("a rate of five decimals", loan(fixed(rate={"type": "固定", "annual": "3.12345"})),
             "/parts/0/rate/annual: "),
        ]
        with tempfile.TemporaryDirectory() as d:
            for name, doc, pointer in cases:
                with self.subTest(name):
                    path = loan_file(doc, d)
                    self.refused(["--file", str(path), "--json"], str(path) + ": " + pointer)
                    self.refused(["--file", str(path), "--csv"], pointer)

    def test_hostile_files_are_refused_unread(self):
        with tempfile.TemporaryDirectory() as d:
            def write(name, data):
                path = Path(d) / name
                path.write_bytes(data)
                return str(path)

            valid = (LOANS / "combined.json").read_bytes()
            big = write("big.json", b" " * (20 << 20) + valid)
            cases = [
                ("invalid UTF-8", write("latin1.json", valid.replace("公积金".encode(), "公积金".encode("gb18030"))),
                 "latin1.json: "),
                ("a 20 MiB file", big, "big.json: "),
                ("200,000 nested brackets", write("nested.json", b"[" * 200000 + b"]" * 200000), "nested.json: "),
                ("nested objects", write("objects.json", b'{"a":' * 150000 + b"1" + b"}" * 150000), "objects.json: "),
                ("a directory", d, d + ": "),
                ("a missing file", str(Path(d) / "none.json"), "none.json: "),
                ("an endless file", "/dev/zero", "/dev/zero: "),
                ("a file that does not read", "/proc/self/mem", "/proc/self/mem: Input/output error"),
                ("not JSON", write("text.json", b"format = jorvane-loan\n"), "text.json: "),
                ("an empty file", write("empty.json", b""), "empty.json: "),
                ("a control character in a key",
                 write("key.json", valid.replace(b'"as_of"', b'"as\\u001b[2J_of"')), "key.json: /as\\x1B[2J_of"),
            ]
            for name, path, expected in cases:
                with self.subTest(name):
                    self.refused(["--file", path, "--csv"], expected)
            # Standard input too: reading stops past the limit, whoever writes.
            with open(big, "rb") as f:
                self.refused(["--file", "-", "--json"], "standard input: ", stdin=f)

    @unittest.skipIf(os.geteuid() == 0, "root reads any file")
    def test_an_unreadable_file(self):
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "secret.json"
            path.write_bytes((LOANS / "combined.json").read_bytes())
            path.chmod(0)
            self.refused(["--file", str(path)], "secret.json: ")

    def test_arithmetic_faults_exit_1(self):
        # 9·10^18 cents whose interest at 100 % takes a month's payment past
        # the cents a 64-bit count holds; and two parts whose totals do.
        one = {"kind": "商业", "loan": "9000000000000", "months": 1, "rate": {"type": "固定", "annual": "100"}}
        near = {"kind": "商业", "loan": "5000000000000", "months": 12, "rate": {"type": "固定", "annual": "1"}}
        cases = [
            ("a payment past the range", {"parts": [one]}),
            ("totals past the range", {"parts": [dict(near, kind="公积金"), near]}),
        ]
        with tempfile.TemporaryDirectory() as d:
            for name, doc in cases:
                path = loan_file({"format": "jorvane-loan", "version": 1, "start": "2024-01-10", **doc}, d)
                for output in ("--csv", "--json", None):
                    with self.subTest(name, output=output):
                        self.refused(["--file", str(path)] + ([output] if output else []),
                                     str(path) + ": Floating point overflow.", status=1)

    def test_command_lines_of_the_wrong_form(self):
        path = str(LOANS / "combined.json")
        cases = [
            (["--file", path, "--loan", "10"], "--file and --loan exclude each other"),
            (["--months", "12", "--file", path], "--file and --months exclude each other"),
            (["--file", path, "--prepay", "3:1"], "--file and --prepay exclude each other"),
            (["--file", path, "--method=等额本金"], "--file and --method exclude each other"),
            (["--file", path, "--commercial-rate", "3"], "--file and --commercial-rate exclude each other"),
            (["--file", path, "--file", path], "--file is given twice"),
            (["--file"], "--file needs a value"),
            (["--loan", "10", "--months", "12", "--rate", "3", "--as-of", "2025-01-01"], "--as-of needs --file"),
            (["--file", path, "--as-of", "2025-02-30"], '--as-of "2025-02-30": a date YYYY-MM-DD is needed'),
            (["--file", path, "--as-of", "2025-1-1"], '--as-of "2025-1-1"'),
            (["--file", path, "--csv", "--json"], "--csv and --json exclude each other"),
        ]
        for args, expected in cases:
            with self.subTest(args):
                self.refused(args, expected)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
