#!/usr/bin/env python3
"""jorvane-cli end to end, as scripts use it: its CSV read by Python's csv
module and its JSON by json, compared with what the numeric core itself
gives for the same loan (plan_figures, which takes each row by a replay of
its own), with figures the core's tests pin against the exact reference, and
every exit path: 0, 1 (the error box's message), 2 (nothing on stdout),
--help, --version and the manual page.

    test_jorvane_cli.py --emulator="EMULATOR" JORVANE_CLI PLAN_FIGURES MANUAL_PAGE

EMULATOR is empty, or the qemu-user command line of a cross build.
"""
import csv
import io
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import unicodedata
import unittest

EMULATOR = shlex.split(sys.argv[1].removeprefix("--emulator="))
CLI, FIGURES, MANUAL = sys.argv[2], sys.argv[3], sys.argv[4]
HEADER = ["期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"]
COMBINED_HEADER = HEADER + ["公积金偿还本息", "商业偿还本息"]
TABLE_COMBINED_HEADER = HEADER + ["公积金本息", "商业本息"]  # shorter, for a terminal's 80 columns


def cli(*args, stdout=subprocess.PIPE):
    return subprocess.run(EMULATOR + [CLI, *args], stdout=stdout, stderr=subprocess.PIPE, timeout=600)


def core(*figures_args):
    """The core's rows and figures, from plan_figures."""
    out = subprocess.run(EMULATOR + [FIGURES, *figures_args], check=True, capture_output=True, text=True).stdout
    f = {"rows": [], "segments": [], "parts": [{}, {}]}
    for line in out.splitlines():
        words = line.split()
        if words[0] == "row":
            f["rows"].append(words[1:])
        elif words[0] == "segment":
            f["segments"].append(words[1:])
        elif words[0] == "part":
            f["parts"][int(words[1])][words[2]] = words[3:]
        else:
            f[words[0]] = words[1:]
    return f


# name, the command line, the same loan for plan_figures
CASES = [
    ("no events", ["--loan", "50", "--months", "240", "--rate", "3.25"], ["EI", "240", "50", "3.25"]),
    ("two prepayments", ["--loan", "10", "--months", "12", "--rate", "4.9", "--prepay", "2:1", "--prepay", "6:1:减少"],
     ["EI", "12", "10", "4.9", "2:1:shorten", "6:1:lower"]),
    ("LPR repricing every year, equal principal",
     ["--method", "等额本金", "--loan", "100", "--months", "360", "--rate", "4.9", "--rate-change", "12:4.65",
      "--rate-change", "24:4.3", "--rate-change", "36:3.95"],
     ["EP", "360", "100", "4.9", "12@4.65", "24@4.3", "36@3.95"]),
    ("a prepayment and a new rate in one month, lower payment",
     ["--method", "equal-installment", "--loan", "80", "--months", "300", "--rate", "4.1", "--rate-change",
      "60:3.6", "--prepay", "60:20:lower"],
     ["EI", "300", "80", "4.1", "60:20:lower@3.6"]),
    ("a pay-off", ["--method", "equal-principal", "--loan", "10", "--months", "12", "--rate", "4.9",
                   "--prepay", "5:7"], ["EP", "12", "10", "4.9", "5:7:shorten"]),
    ("combined, parts of different terms",
     ["--loan", "60", "--months", "360", "--rate", "3.1", "--commercial-loan", "40", "--commercial-months", "240",
      "--commercial-rate", "3.5", "--commercial-rate-change", "12:3.3"],
     ["EI", "360", "60", "3.1", "+", "240", "40", "3.5", "12@3.3"]),
    ("combined, the commercial part paid off early",
     ["--method", "等额本金", "--loan", "30", "--months", "120", "--rate", "3.1", "--prepay", "24:5:shorten",
      "--commercial-loan", "20", "--commercial-months", "120", "--commercial-rate", "4.9",
      "--commercial-prepay", "36:17"],
     ["EP", "120", "30", "3.1", "24:5:shorten", "+", "120", "20", "4.9", "36:17:shorten"]),
]


def columns(line):
    """The columns a line takes in a terminal: wide (CJK) characters two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)


def amount(text):
    """An amount text: digits, a full stop, two decimals."""
    whole, _, decimals = text.lstrip("-").partition(".")
    return whole.isdigit() and len(decimals) == 2 and decimals.isdigit()


class Outputs(unittest.TestCase):
    def test_csv_is_the_cores_rows(self):
        for name, args, figures_args in CASES:
            with self.subTest(name):
                r = cli(*args, "--csv")
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stderr, b"")
                self.assertFalse(r.stdout.startswith(b"\xef\xbb\xbf"), "a byte-order mark")
                self.assertNotIn(b"\r", r.stdout)
                self.assertTrue(r.stdout.endswith(b"\n"))
                rows = list(csv.reader(io.StringIO(r.stdout.decode("utf-8"), newline="")))
                expected = core(*figures_args)
                self.assertEqual(rows[0], COMBINED_HEADER if "+" in figures_args else HEADER)
                self.assertEqual(rows[1:], expected["rows"])
                self.assertTrue(all(amount(cell) for row in rows[1:] for cell in row[1:]))

    def test_json_is_the_cores_figures(self):
        for name, args, figures_args in CASES:
            with self.subTest(name):
                r = cli(*args, "--json")
                self.assertEqual(r.returncode, 0, r.stderr)
                doc = json.loads(r.stdout.decode("utf-8"))
                expected = core(*figures_args)
                principal = figures_args[0] == "EP"
                self.assertEqual(doc["method"], "等额本金" if principal else "等额本息")

                def check(obj, original, plan, segments):
                    o = obj["original"]
                    self.assertEqual([o["last_month"], o["payment"], o["interest"], o["total"]],
                                     [int(original[0])] + original[1:4])
                    if principal:
                        self.assertEqual(o["decline"], original[4])
                    else:
                        self.assertNotIn("decline", o)
                    p = obj["plan"]
                    self.assertEqual(
                        [p["last_month"], p["saved_months"], p["interest"], p["saved_interest"], p["total"],
                         p["payoff_month"]],
                        [int(plan[0]), int(plan[1]), plan[2], plan[3], plan[4],
                         None if plan[5] == "null" else int(plan[5])])
                    if segments is None:
                        self.assertNotIn("segments", p)
                        return
                    got = [[s["first_month"], s["last_month"], s["rate"], s["payment"]] +
                           ([s["principal"]] if principal else []) for s in p["segments"]]
                    self.assertEqual(got, [[int(s[1]), int(s[2]), s[3], s[4]] + ([s[5]] if principal else [])
                                           for s in segments])

                if "+" in figures_args:
                    check(doc, expected["original"], expected["plan"], None)
                    for key, part in (("provident_fund", 0), ("commercial", 1)):
                        check(doc["parts"][key], expected["parts"][part]["original"],
                              expected["parts"][part]["plan"],
                              [s for s in expected["segments"] if s[0] == str(part)])
                else:
                    self.assertNotIn("parts", doc)
                    check(doc, expected["original"], expected["plan"], expected["segments"])

    def test_table_is_aligned_and_the_cores(self):
        for name, args, figures_args in CASES:
            with self.subTest(name):
                r = cli(*args)
                self.assertEqual(r.returncode, 0, r.stderr)
                lines = r.stdout.decode("utf-8").splitlines()
                expected = core(*figures_args)
                rows = lines[-len(expected["rows"]):]
                self.assertEqual([line.split() for line in rows], expected["rows"])
                self.assertEqual(len({len(line) for line in rows}), 1, "rows of different widths")
                header = lines[-len(expected["rows"]) - 1]
                self.assertEqual(header.split(), TABLE_COMBINED_HEADER if "+" in figures_args else HEADER)
                self.assertIn("利息总额 " + expected["plan"][2], r.stdout.decode("utf-8"))

    def test_table_names_the_events(self):
        # In the windows' words, numbers with a full stop.
        for args, expected in (
                (["--loan", "80", "--months", "300", "--rate", "4.1", "--rate-change", "60:3.6", "--prepay",
                  "60:20.5:lower", "--prepay", "12:1"],
                 ["等额本息  贷款 80 万元，300 期，年利率 4.1%；第 12 期后提前还款 1 万元（缩短还款期限）；"
                  "第 60 期后提前还款 20.5 万元（减少每月还款），年利率改为 3.6%"]),
                (["--loan", "30", "--months", "120", "--rate", "3.1", "--commercial-loan", "20",
                  "--commercial-months", "120", "--commercial-rate", "4.9", "--commercial-rate-change", "12:3.95"],
                 ["等额本息  组合贷款", "公积金贷款  贷款 30 万元，120 期，年利率 3.1%",
                  "商业贷款    贷款 20 万元，120 期，年利率 4.9%；第 12 期后年利率改为 3.95%"])):
            with self.subTest(args=args):
                r = cli(*args)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout.decode("utf-8").splitlines()[:len(expected)], expected)

    def test_combined_table_fits_80_columns(self):
        # Up to 10^8 yuan (5000 + 5000 万元) whatever the term; each column
        # as wide as its own amounts.
        for method in ("等额本息", "等额本金"):
            for months, commercial_months in ((1, 1), (2, 2), (6, 6), (12, 12), (360, 360), (360, 240)):
                with self.subTest(method=method, months=months):
                    r = cli("--method", method, "--loan", "5000", "--months", str(months), "--rate", "4.9",
                            "--commercial-loan", "5000", "--commercial-months", str(commercial_months),
                            "--commercial-rate", "3.1")
                    self.assertEqual(r.returncode, 0, r.stderr)
                    lines = r.stdout.decode("utf-8").splitlines()
                    table = lines[lines.index("") + 1:]
                    self.assertEqual(len(table), months + 1)
                    self.assertEqual(table[0].split(), TABLE_COMBINED_HEADER)
                    self.assertEqual(len({columns(line) for line in table}), 1, "rows of different widths")
                    self.assertLessEqual(columns(table[0]), 80, table[:2])

    def test_one_loan_one_answer_in_every_format(self):
        # Totals beyond the double range: the CSV, which shows none, refuses
        # the loan too, before it writes a row.
        small = ["--loan", "1", "--months", "12", "--rate", "3"]
        huge = ["--loan", "1.795e304", "--months", "360", "--rate", "4.9"]
        commercial = ["--commercial-loan", "1", "--commercial-months", "12", "--commercial-rate", "3"]
        cases = [  # the command line, its message (None: it computes)
            (huge, "--loan 1.795e304: Floating point overflow."),
            (huge + commercial, "--loan 1.795e304: Floating point overflow."),
            (small + ["--commercial-loan", "1.795e304", "--commercial-months", "360", "--commercial-rate", "4.9"],
             "--commercial-loan 1.795e304: Floating point overflow."),
            (huge + ["--prepay", "12:1"], "--loan 1.795e304: Floating point overflow."),
            (["--loan", "1e300", "--months", "360", "--rate", "4.9"], None),
            (small + commercial, None),
        ]
        for args, message in cases:
            for output in ([], ["--csv"], ["--json"]):
                with self.subTest(args=args, output=output):
                    r = cli(*args, *output)
                    if message is None:
                        self.assertEqual((r.returncode, r.stderr), (0, b""))
                        self.assertNotEqual(r.stdout, b"")
                    else:
                        self.assertEqual(r.returncode, 1)
                        self.assertEqual(r.stdout, b"")
                        self.assertEqual(r.stderr.decode("utf-8"), "jorvane-cli: " + message + "\n")

    def test_figures_pinned_by_the_reference(self):
        # Cells of tests/numeric/test_prepayment.cpp, test_loan_plan.cpp and
        # test_combined_loan.cpp, which an exact-fraction model computed.
        loan = ["--loan", "10", "--months", "12", "--rate", "4.9"]
        cases = [
            (loan + ["--prepay", "4:3"], {"last_month": 9, "saved_interest": "783.78", "total": "101890.21"}),
            (loan + ["--prepay", "4:3:lower"], {"last_month": 12, "interest": "2120.12", "saved_interest": "553.87"}),
            (loan + ["--prepay", "4:7"], {"last_month": 4, "payoff_month": 4, "saved_interest": "1240.83"}),
            (loan + ["--prepay", "2:1", "--prepay", "6:1:lower"],
             {"last_month": 11, "interest": "2172.85", "saved_interest": "501.14", "total": "102172.85"}),
            (["--loan", "20", "--months", "12", "--rate", "3.1", "--rate-change", "3:5.88"],
             {"interest": "5135.78", "saved_interest": "-1761.56", "total": "205135.78"}),
            (["--loan", "30", "--months", "12", "--rate", "3.1", "--rate-change", "2:2.85", "--commercial-loan", "20",
              "--commercial-months", "12", "--commercial-rate", "4.9", "--commercial-prepay", "5:14"],
             {"last_month": 12, "interest": "8187.20", "saved_interest": "2222.12", "total": "508187.20"}),
        ]
        for args, expected in cases:
            with self.subTest(args):
                plan = json.loads(cli(*args, "--json").stdout)["plan"]
                self.assertEqual({key: plan[key] for key in expected}, expected)

    def test_values_read_as_the_panel_reads_them(self):
        plain = cli("--loan", "10", "--months", "12", "--rate", "4.9", "--prepay", "4:3", "--csv").stdout
        for args in (["--loan", " 10 ", "--months", "12", "--rate", "4.90", "--prepay", "4:3:缩短"],
                     ["--loan=1E1", "--months=$C", "--rate=4.899", "--prepay=004:3.001:shorten"],
                     ["--method=等额本息", "--loan", "10.001", "--months", "0x0C", "--rate", "4.9", "--prepay", "4:3"]):
            with self.subTest(args):
                r = cli(*args, "--csv")
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertEqual(r.stdout, plain)


class ExitPaths(unittest.TestCase):
    def refused(self, args, option):
        r = cli(*args)
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertEqual(r.stdout, b"", "something on stdout")
        message = r.stderr.decode("utf-8")
        self.assertTrue(message.startswith("jorvane-cli: "), message)
        self.assertIn(option, message)
        return message

    def test_unusable_command_lines_exit_2(self):
        base = ["--loan", "10", "--months", "12", "--rate", "4.9"]
        cases = [
            (["--months", "12", "--rate", "4.9"], "missing --loan"),
            (base + ["--commercial-loan", "5", "--commercial-rate", "4"], "missing --commercial-months"),
            (["--loan", "abc", "--months", "12", "--rate", "4.9"], '--loan "abc": 请重新输入正确的数据!'),
            (["--loan", "10", "--months", "12.5", "--rate", "4.9"], '--months "12.5"'),
            (["--loan", "10", "--months", "12", "--rate", "-1"], '--rate "-1"'),
            (["--loan", "10", "--months", "", "--rate", "4.9"], '--months ""'),
            (["--loan", "10,5", "--months", "12", "--rate", "4.9"], '--loan "10,5"'),
            (base + ["--method", "monthly"], '--method "monthly"'),
            (base + ["--prepay", "4"], '--prepay "4": expected'),
            (base + ["--prepay", "4:0"], '--prepay "4:0"'),
            (base + ["--prepay", "4:1:sooner"], '--prepay "4:1:sooner"'),
            (base + ["--rate-change", "x:4"], '--rate-change "x:4"'),
            (base + ["--prepay", "12:1"], "--prepay 12:1: the event after month 12 is not before the last month (12)"),
            (base + ["--rate-change", "0:4"], "--rate-change 0:4: the event after month 0 comes before the first"),
            (base + ["--prepay", "4:3", "--rate-change", "10:4"],
             "--rate-change 10:4: the event after month 10 is not before the last month (9)"),
            (base + ["--prepay", "4:7", "--prepay", "6:1"],
             "--prepay 6:1: the event after month 6 comes after the pay-off with month 4"),
            (base + ["--prepay", "4:1", "--prepay", "4:2"], "--prepay 4:2: the event after month 4 is the second"),
            (base + ["--commercial-loan", "5", "--commercial-months", "12", "--commercial-rate", "4",
                     "--commercial-prepay", "12:1"], "--commercial-prepay 12:1: 商业 part: the event after month 12"),
            (base + ["--loan", "11"], "--loan is given twice"),
            (base + ["--csv", "--json"], "--csv and --json"),
            (base + ["--monthly"], "unknown option --monthly"),
            (base + ["extra"], 'unexpected argument "extra"'),
            (base + ["--prepay"], "--prepay needs a value"),
            (["--loan", "--months", "12", "--rate", "4.9"], "--loan needs a value"),
            (base + ["--rate-change", "--csv"], "--rate-change needs a value"),
            (base + ["--help=1"], "--help takes no value"),
            (base + ["--version="], "--version takes no value"),
            (base + ["--csv=yes"], "--csv takes no value"),
        ]
        for args, message in cases:
            with self.subTest(args):
                self.refused(args, message)
        # A prepayment and a new rate of one month are one event, named together.
        message = self.refused(base + ["--prepay", "4:7", "--rate-change", "4:3", "--prepay", "5:1"],
                               "after the pay-off")
        self.assertIn("--prepay 5:1", message)
        message = self.refused(base + ["--rate-change", "13:3", "--prepay", "13:1"], "--rate-change 13:3 and --prepay 13:1")

    def test_arithmetic_errors_exit_1_with_the_error_boxs_message(self):
        # Each after where it arose: the option as typed, or the event.
        base = ["--loan", "10", "--months", "12", "--rate", "4.9"]
        commercial = ["--commercial-loan", "10", "--commercial-months", "12"]
        cases = [
            (["--loan", "10", "--months", "12", "--rate", "0"], "--rate 0: Invalid floating point operation."),
            (["--loan", "10", "--months", "12", "--rate", "0.001"], "--rate 0.001: Invalid floating point operation."),
            (["--loan", "10", "--months", "0", "--rate", "4.9"], "--months 0: Floating point division by zero."),
            (["--method", "等额本金", "--loan", "0", "--months", "0", "--rate", "4.9"],
             "--months 0: Invalid floating point operation."),
            (["--loan", "1.7976931348623157E308", "--months", "12", "--rate", "4.9"],
             "--loan 1.7976931348623157E308: Floating point overflow."),
            (["--loan", "10", "--months", "2000000", "--rate", "100000"],
             "--months 2000000 --rate 100000: Floating point overflow."),
            (base + ["--rate-change", "3:0"], "--rate-change 3:0: Invalid floating point operation."),
            (base + ["--prepay", "4:1", "--rate-change", "4:0"],
             "--prepay 4:1 and --rate-change 4:0: Invalid floating point operation."),
            (base + ["--prepay", "3:1.7976931348623157E308"],
             "--prepay 3:1.7976931348623157E308: Floating point overflow."),
            (["--loan", "1.795e304", "--months", "360", "--rate", "4.9", "--json"],
             "--loan 1.795e304: Floating point overflow."),
            (["--loan", "1.7e304", "--months", "600", "--rate", "10"], "--loan 1.7e304: Floating point overflow."),
            (base + commercial + ["--commercial-rate", "0"], "--commercial-rate 0: Invalid floating point operation."),
            (base + ["--rate-change", "6:0"] + commercial + ["--commercial-rate", "3"],
             "--rate-change 6:0: Invalid floating point operation."),
            (base + commercial + ["--commercial-rate", "3", "--prepay", "5:1", "--commercial-rate-change", "5:0"],
             "--commercial-rate-change 5:0: Invalid floating point operation."),
            (base + ["--commercial-loan", "1.7e304", "--commercial-months", "600", "--commercial-rate", "10"],
             "--commercial-loan 1.7e304: Floating point overflow."),
        ]
        for args, message in cases:
            with self.subTest(args):
                r = cli(*args)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertEqual(r.stdout, b"")
                self.assertEqual(r.stderr.decode("utf-8"), "jorvane-cli: " + message + "\n")
        with open("/dev/full", "wb") as full:
            r = cli("--loan", "10", "--months", "120", "--rate", "4.9", "--csv", stdout=full)
        self.assertEqual(r.returncode, 1)
        self.assertIn("write error", r.stderr.decode("utf-8"))

    def test_ill_formed_utf8_does_not_read(self):
        # What a lenient decoder would read as 10, 12, 4.9 and 4:1, and the
        # other ill-formed sequences: none reads; the bytes are shown.
        base = {"--loan": b"10", "--months": b"12", "--rate": b"4.9"}
        cases = [
            ("--loan", b"\xc0\xb1\xc0\xb0", r"\xC0\xB1\xC0\xB0"),  # overlong
            ("--months", b"\xe0\x80\xb1\xc0\xb2", r"\xE0\x80\xB1\xC0\xB2"),
            ("--rate", b"4\xc0\xae9", r"4\xC0\xAE9"),
            ("--prepay", b"4:\xf0\x80\x80\xb1", r"4:\xF0\x80\x80\xB1"),
            ("--loan", b"10\xed\xa0\x80", r"10\xED\xA0\x80"),  # a surrogate
            ("--loan", b"10\xf4\x90\x80\x80", r"10\xF4\x90\x80\x80"),  # beyond U+10FFFF
            ("--rate", b"4.9\xe4\xb8", r"4.9\xE4\xB8"),  # cut short
            ("--months", b"\x8012", r"\x8012"),  # a lone continuation byte
        ]
        for option, value, shown in cases:
            with self.subTest(option=option, value=value):
                args = {**base, option: value}
                r = cli(*[part for pair in args.items() for part in (pair[0].encode(), pair[1])])
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertEqual(r.stderr.decode("utf-8"), f'jorvane-cli: {option} "{shown}": 请重新输入正确的数据!\n')

    def test_messages_show_arguments_safely(self):
        # Control characters and invalid bytes as \xNN, a long value cut: a
        # message can neither drive the terminal nor flood it.
        base = [b"--loan", b"10", b"--months", b"13", b"--rate", b"4.9"]
        cases = [
            ([b"--loan", b"\x1b[2J", b"--months", b"12", b"--rate", b"4.9"], 2,
             r'--loan "\x1B[2J": 请重新输入正确的数据!'),
            (base + [b"--x\x1b]0;title\x07"], 2, r"unknown option --x\x1B]0;title\x07"),
            (base + [b"\xff\xc2\x9b1m"], 2, r'unexpected argument "\xFF\xC2\x9B1m"'),
            (base + [b"--method", "等额\x7f".encode()], 2, r'--method "等额\x7F": the method is'),
            (base + [b"--prepay", b"13:1\t"], 2, r"--prepay 13:1\x09: the event after month 13"),
            (base + [b"--rate-change", b"4:0\r"], 1, r"--rate-change 4:0\x0D: Invalid floating point operation."),
            ([b"--loan", b"1" * 131071, b"--months", b"12", b"--rate", b"4.9"], 2,
             '--loan "' + "1" * 64 + '…": 请重新输入正确的数据!'),
        ]
        for args, status, message in cases:
            with self.subTest(message[:40]):
                r = cli(*args)
                self.assertEqual((r.returncode, r.stdout), (status, b""))
                text = r.stderr.decode("utf-8")
                self.assertTrue(text.startswith("jorvane-cli: " + message), text[:200])
                self.assertFalse(re.search("[\x00-\x09\x0b-\x1f\x7f-\x9f]", text), text[:200])

    def test_a_command_line_of_the_wrong_form_points_to_help(self):
        hint = "Try 'jorvane-cli --help' for more information.\n"
        for args, message in (([], "missing --loan"), (["--loan", "1", "--months", "1", "--rate", "1", "-x"],
                                                       'unexpected argument "-x"')):
            with self.subTest(args):
                r = cli(*args)
                self.assertEqual((r.returncode, r.stdout), (2, b""))
                self.assertEqual(r.stderr.decode("utf-8"), "jorvane-cli: " + message + "\n" + hint)
        # A value that does not read is named by its own message alone.
        r = cli("--loan", "x", "--months", "1", "--rate", "1")
        self.assertEqual(r.stderr.decode("utf-8").count("\n"), 1)

    def test_help_and_version(self):
        for args in (["--help"], ["-h"], ["--loan", "x", "--help"]):
            r = cli(*args)
            self.assertEqual(r.returncode, 0)
            self.assertTrue(r.stdout.decode("utf-8").startswith("Usage: jorvane-cli --loan 万元"))
            self.assertEqual(r.stderr, b"")
            wide = [line for line in r.stdout.decode("utf-8").splitlines() if columns(line) > 80]
            self.assertEqual(wide, [])
        r = cli("--version")
        self.assertEqual((r.returncode, r.stdout), (0, b"jorvane-cli 1.0.0\n"))

    @unittest.skipUnless(shutil.which("man"), "no man")
    def test_manual_page(self):
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        shown = subprocess.run(["man", "--warnings", "-l", MANUAL], env=env, capture_output=True, text=True)
        self.assertEqual((shown.returncode, shown.stderr), (0, ""))
        page = " ".join(shown.stdout.split())
        # Every option --help names, the "=" form, and the limit of events
        # the program keeps to.
        usage = cli("--help").stdout.decode("utf-8")
        for option in sorted(set(re.findall(r"(?<![\w-])(-h|--[a-z-]+[a-z])", usage))):
            self.assertIn(option, page)
        self.assertIn("--loan=10", page)
        events = ["--loan", "10", "--months", "2000", "--rate", "4.9"]
        for k in range(1, 1002):
            events += ["--rate-change", "%d:4" % k]
        refused = cli(*events)
        self.assertEqual(refused.returncode, 2)
        limit = re.search(r"more than (\d+) events", refused.stderr.decode("utf-8")).group(1)
        self.assertEqual(cli(*events[:-2], "--csv").returncode, 0)
        self.assertIn("at most %s events a part" % limit, page)
        self.assertIn("at most %s events a part" % limit, " ".join(usage.split()))
        # The forms of numbers it gives, as the program reads them.
        forms = [("--months", "$C", True), ("--months", "0x0C", True), ("--months", "012", True),
                 ("--months", "1E1", False), ("--months", "12.5", False), ("--loan", "1E1", True),
                 ("--loan", "1e+1", True), ("--loan", ".5", True), ("--loan", "1,5", False),
                 ("--loan", "0x10", False), ("--loan", "1/2", False)]
        for option, text, reads in forms:
            with self.subTest(text):
                self.assertTrue(re.search(r"(?<![\w.$])" + re.escape(text) + r"(?![\w.])", page), text)
                args = {"--loan": "10", "--months": "12", "--rate": "4.9", option: text}
                r = cli(*[part for pair in args.items() for part in pair], "--json")
                self.assertEqual(r.returncode, 0 if reads else 2, r.stderr)


class Streaming(unittest.TestCase):
    def stream(self, months):
        """The lines and bytes of a long CSV, and the program's peak memory."""
        # A build under AddressSanitizer keeps freed memory and stack frames
        # aside for a while (its quarantine, its fake stacks), which would
        # count as the program's: not here.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = ":".join(
            filter(None, [env.get("ASAN_OPTIONS"), "quarantine_size_mb=0:detect_stack_use_after_return=0"]))
        child = subprocess.Popen([CLI, "--method", "等额本金", "--loan", "100", "--months", str(months), "--rate",
                                  "3.25", "--prepay", "%d:10:lower" % (months // 3), "--csv"],
                                 stdout=subprocess.PIPE, env=env)
        lines = size = peak = 0
        last = b""
        with child.stdout:
            for line in child.stdout:
                lines += 1
                size += len(line)
                last = line
                if lines == months // 2:
                    # Halfway the program is still writing (far more is left
                    # than a pipe holds), its checkpoints and buffers made.
                    with open(f"/proc/{child.pid}/status") as status:
                        peak = next(int(s.split()[1]) for s in status if s.startswith("VmHWM:")) * 1024
        self.assertEqual(child.wait(), 0)
        self.assertEqual(lines, months + 1)
        self.assertTrue(last.startswith(b"%d," % months) and last.endswith(b",0.00\n"), last)
        self.assertGreater(peak, 0)
        return size, peak

    @unittest.skipIf(EMULATOR, "the emulator's own memory hides the program's")
    def test_csv_of_a_long_term_in_constant_memory(self):
        # Ten times the months: ten times the output, and the memory of the
        # checkpoints alone more (a remaining principal every 64 months,
        # 0.3 MB), not of the rows.
        short_size, short_peak = self.stream(300000)
        size, peak = self.stream(3000000)
        self.assertGreater(size, 9 * short_size)
        self.assertLess(peak - short_peak, 2 << 20, (short_peak, peak))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
