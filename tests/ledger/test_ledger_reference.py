#!/usr/bin/env python3
"""Self-test of ledger_reference.py: the worked examples by hand, the ledger's
sums over random loans of every kind, and the refusals."""

import csv
import datetime
import io
import json
import random
import sys
import unittest
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "tools"))
import ledger_reference as L  # noqa: E402


def run(doc):
    loan = L.read_loan(doc)
    return loan, L.ledger(loan)


def rows_of(doc):
    return list(csv.DictReader(io.StringIO(L.csv_text(run(doc)[1]))))


def base(**kw):
    doc = {"format": "jorvane-loan", "version": 1, "start": "2024-12-15",
           "parts": [{"kind": "商业", "loan": "100", "months": 120, "rate": {"type": "固定", "annual": "3.60"}}]}
    doc.update(kw)
    return doc


def cents(text):
    return int(text.replace(".", ""))


class WorkedExamples(unittest.TestCase):
    def test_statement_month_of_equal_principal(self):
        doc = base(method="等额本金", start="2020-05-20")
        doc["parts"][0].update(months=360, rate={"type": "固定", "annual": "3.65"},
                               **{"from": {"date": "2025-04-20", "balance": "835491.00",
                                           "months_left": 300, "rate": "3.65"}})
        first = rows_of(doc)[0]
        # The 59th due date (the first is 2020-06-20), so period 60; 83549100 x 3.65 / 1200 = 254128.5125 cents.
        self.assertEqual((first["期次"], first["日期"], first["偿还利息"]), ("60", "2025-05-20", "2541.29"))
        self.assertEqual(first["偿还本金"], "2784.97")  # round(83549100 / 300) cents

    def january_repricing(self, mode):
        # 2024-12-15 to 2025-01-15 at 4.20 %; on 1 January December's LPR 3.60 less 30 bp: 3.30 %.
        doc = base(rate_mode=mode)
        doc["parts"][0]["rate"] = {"type": "LPR", "spread_bp": -30, "initial": "4.20"}
        return rows_of(doc)

    def test_january_repricing_split_by_days(self):
        rows = self.january_repricing("分段计息")
        # 17 days at 4.20, 14 at 3.30: 1e8 x (71.4 + 46.2) / 36000 = 326666.67 -> 3266.67.
        self.assertEqual((rows[0]["偿还利息"], rows[0]["年利率"]), ("3266.67", "4.20/3.30"))
        # The principal stays the regular one at the starting rate: M - round(1e8 x 4.20 / 1200).
        M = L.installment(100000000, Fraction(42, 10), 120)
        self.assertEqual(cents(rows[0]["偿还本金"]), M - 350000)
        # The next period starts at a new rate: M re-formed over 119 periods at 3.30.
        B = cents(rows[0]["剩余本金"])
        M2 = L.installment(B, Fraction(33, 10), 119)
        self.assertEqual(cents(rows[1]["偿还本息"]), M2)
        self.assertEqual(cents(rows[1]["偿还利息"]), (B * 33 + 6000) // 12000)

    def test_january_repricing_from_next_due_date(self):
        rows = self.january_repricing("次期生效")
        # The whole month at 4.20: 1e8 x 4.20 / 1200 = 350000 cents.
        self.assertEqual((rows[0]["偿还利息"], rows[0]["年利率"]), ("3500.00", "4.20"))
        self.assertEqual(rows[1]["年利率"], "3.30")

    def test_first_period_of_41_days(self):
        doc = base(start="2024-01-20", due_day=1, first_due="2024-03-01")
        first = rows_of(doc)[0]
        # 12 days of January and 29 of February at 3.60: 1e8 x 3.60 x 41 / 36000 = 410000.
        self.assertEqual((first["日期"], first["偿还利息"]), ("2024-03-01", "4100.00"))
        M = L.installment(100000000, Fraction(36, 10), 120)
        self.assertEqual(cents(first["偿还本金"]), M - 300000)

    def test_half_a_cent_rounds_up(self):
        # 1000200 cents x 3.00 / 1200 = 2500.5 exactly: half up gives 25.01.
        doc = base()
        doc["parts"][0].update(loan="1.0002", rate={"type": "固定", "annual": "3.00"})
        self.assertEqual(rows_of(doc)[0]["偿还利息"], "25.01")

    def test_a_negative_saved_interest_reads_as_its_cents(self):
        # Prepayments that lengthen a loan (a statement's high installment,
        # then 减少) save a negative interest.
        self.assertEqual([L.cents_text(c) for c in (-40225, -5, -100, 0, 40225)],
                         ["-402.25", "-0.05", "-1.00", "0.00", "402.25"])

    def test_rates_on_the_calendar(self):
        lpr = {"type": "LPR", "spread_bp": -30, "reprice": "放款日对应日", "cycle_months": 3}
        fund = {"type": "公积金"}
        cases = [
            # Every 3 months from 2024-06-20: May's 3.95, then August's 3.85, November's 3.60, May 2025's 3.50.
            ("2024-06-20", lpr, [], {"2024-07-20": "3.65", "2024-10-20": "3.55", "2025-01-20": "3.30",
                                     "2025-07-20": "3.20"}),
            # 1 January repricings with a cut of the spread in between (from 2023-09-10, split by days).
            ("2022-03-10", {"type": "LPR", "spread_bp": 10}, [{"date": "2023-09-01", "spread_bp": -50}],
             {"2022-04-10": "4.70", "2023-01-10": "4.70/4.40", "2023-09-10": "4.40/3.80",
              "2024-01-10": "3.80/3.70", "2024-02-10": "3.70"}),
            # A spread cut before the first repricing: the first rate less its spread, 3.95, less 50 bp.
            ("2024-06-20", {"type": "LPR", "spread_bp": -30}, [{"date": "2024-09-01", "spread_bp": -50}],
             {"2024-09-20": "3.65/3.45", "2024-10-20": "3.45", "2025-01-20": "3.45/3.10"}),
            # The 2024-05-18 cut reaches this loan on 2025-01-01, where an event of that day stands.
            ("2024-03-01", fund, [], {"2024-04-01": "3.10", "2025-02-01": "2.85", "2026-02-01": "2.60"}),
            ("2024-03-01", fund, [{"date": "2025-01-01", "rate": "3.00"}], {"2025-02-01": "3.00",
                                                                         "2026-02-01": "2.60"}),
        ]
        for start, rate, events, expected in cases:
            doc = base(start=start)
            doc["parts"][0].update(rate=rate, events=events)
            with self.subTest(start=start, events=events):
                got = {r["日期"]: r["年利率"] for r in rows_of(doc) if r["日期"] in expected}
                self.assertEqual(got, expected)

    def test_combined_file(self):
        doc = {"format": "jorvane-loan", "version": 1, "method": "等额本息", "rate_mode": "分段计息",
               "start": "2021-06-15", "due_day": 15, "first_due": "2021-07-15",
               "parts": [{"kind": "商业", "loan": "80", "months": 360,
                          "rate": {"type": "LPR", "spread_bp": -20, "term": "5年期以上",
                                   "reprice": "每年1月1日", "cycle_months": 12},
                          "events": [{"date": "2023-09-25", "spread_bp": -60}]},
                         {"kind": "公积金", "loan": "50", "months": 360, "rate": {"type": "公积金"},
                          "events": [{"date": "2024-06-15", "prepay": "10", "choice": "缩短"}]}],
               "lpr": [["2026-01", "3.00", "3.50"]], "as_of": "2027-01-02"}
        loan, parts = run(doc)
        text = L.csv_text(parts)
        self.assertTrue(text.startswith("部分,期次,日期,"))
        rows = list(csv.DictReader(io.StringIO(text)))
        self.assertEqual([r["部分"] for r in rows[:2]], ["公积金", "商业"])
        pre = [r for r in rows if r["说明"] == "提前还款"]
        self.assertEqual([(r["部分"], r["期次"], r["偿还本金"]) for r in pre], [("公积金", "", "100000.00")])
        # First rate 4.65 - 0.20; the 2023-09-25 cut takes the 2023 repricing's 4.30 less 0.60.
        fund = [r for r in rows if r["部分"] == "商业"]
        self.assertEqual(fund[0]["年利率"], "4.45")
        sept = next(r for r in fund if r["日期"] == "2023-10-15")
        self.assertEqual(sept["年利率"], "4.10/3.70")
        # 公积金 3.25 % until the 2022-10-01 cut applies on 2023-01-01 (3.10 %).
        pf = [r for r in rows if r["部分"] == "公积金" and r["期次"]]
        self.assertEqual((pf[18]["日期"], pf[18]["年利率"]), ("2023-01-15", "3.25/3.10"))
        tot = json.loads(L.json_text(loan, parts, loan["as_of"]))
        pay = sum(cents(r["偿还本息"]) for r in rows)
        self.assertEqual(cents(tot["total"]), pay)
        self.assertGreater(cents(tot["parts"][1]["saved_interest"]), 0)
        a = tot["parts"][1]["as_of"]
        # Due dates from 2021-07-15: 66 paid by 2027-01-02, the 67th next.
        self.assertEqual((a["paid_periods"], a["next_due"]), (66, "2027-01-15"))

    def test_prepayment_choices(self):
        def ledger_with(prepay, choice, method="等额本息"):
            doc = base(method=method)
            doc["parts"][0]["events"] = [{"date": "2027-12-15", "prepay": prepay, "choice": choice}]
            return rows_of(doc)

        plain = rows_of(base())
        for method in L.METHODS:
            with self.subTest(method=method):
                before = rows_of(base(method=method))
                shorter, lower = ledger_with("30", "缩短", method), ledger_with("30", "减少", method)
                k = next(n for n, r in enumerate(shorter) if r["说明"])
                self.assertEqual(shorter[:k], before[:k])
                self.assertEqual((shorter[k]["日期"], shorter[k]["偿还本金"], shorter[k]["期次"]),
                                 ("2027-12-15", "300000.00", ""))
                # 缩短 ends earlier with the next payment at most the one before; 减少 keeps the end.
                self.assertLess(shorter[-1]["日期"], before[-1]["日期"])
                self.assertEqual(lower[-1]["日期"], before[-1]["日期"])
                self.assertLess(cents(lower[k + 1]["偿还本息"]), cents(before[k]["偿还本息"]))
                self.assertLessEqual(cents(shorter[k + 1]["偿还本息"]), cents(before[k]["偿还本息"]))
                if method == "等额本息":
                    # The fewest periods whose installment stays under the old one.
                    B, M = cents(shorter[k]["剩余本金"]), cents(plain[k]["偿还本息"])
                    m = len([r for r in shorter if r["期次"]]) - 36
                    r = Fraction(36, 10)
                    self.assertLessEqual(L.installment(B, r, m), M)
                    self.assertGreater(L.installment(B, r, m - 1), M)
                else:
                    self.assertEqual(shorter[k + 1]["偿还本金"], before[k]["偿还本金"])
                    B = cents(lower[k]["剩余本金"])
                    self.assertEqual(cents(lower[k + 1]["偿还本金"]), (2 * B + 84) // 168)  # round(B / 84)
        # A prepayment of the whole balance ends the loan on its date with the balance paid.
        off = ledger_with("100", "缩短")
        self.assertEqual((off[-1]["日期"], off[-1]["说明"], off[-1]["剩余本金"]), ("2027-12-15", "提前还款", "0.00"))
        self.assertEqual(off[-1]["偿还本金"], off[-2]["剩余本金"])


def random_doc(rng):
    method = rng.choice(L.METHODS)
    start = None
    while start is None:
        try:
            start = datetime.date(rng.randint(2016, 2025), rng.randint(1, 12), rng.randint(1, 31))
        except ValueError:
            pass
    d = rng.choice([start.day, rng.randint(1, 31)])
    doc = {"format": "jorvane-loan", "version": 1, "method": method, "rate_mode": rng.choice(L.MODES),
           "start": start.isoformat(), "due_day": d}
    if rng.random() < .4:
        fd = L.add_months(start, rng.choice([1, 2]), d)
        if start < fd <= L.add_months(start, 2, start.day):
            doc["first_due"] = fd.isoformat()
    fd = L.add_months(start, 1, d) if "first_due" not in doc else datetime.date.fromisoformat(doc["first_due"])
    kinds = rng.choice([["商业"], ["公积金"], ["公积金", "商业"]])
    doc["parts"] = []
    for kind in kinds:
        n = rng.choice([12, 36, 60, 61, 120, 360, rng.randint(2, 400)])
        part = {"kind": kind, "loan": str(rng.randint(1, 3000000) / 10000), "months": n}
        t = rng.choice(["固定", "LPR", "公积金"])
        # The LPR table starts in August 2019, the 公积金 table in October 2015.
        if (t == "公积金" and start < datetime.date(2015, 10, 24)) or (t == "LPR" and start < datetime.date(2019, 10, 1)):
            t = "固定"
        if t == "固定":
            part["rate"] = {"type": t, "annual": "%.2f" % rng.choice([0, 3.1, 4.9, rng.uniform(0, 8)])}
        elif t == "LPR":
            part["rate"] = {"type": t, "spread_bp": rng.randint(-100, 100),
                            "term": rng.choice(["5年期以上", "1年期"]),
                            "reprice": rng.choice(["每年1月1日", "放款日对应日"]),
                            "cycle_months": rng.choice([12, 6, 3])}
            if rng.random() < .2:
                part["rate"]["initial"] = "%.4f" % rng.uniform(3, 6)
        else:
            part["rate"] = {"type": t}
        j = 0
        if rng.random() < .25 and n > 3:
            j = rng.randint(1, n - 2)
            left = rng.randint(1, n - j)
            st = part["from"] = {"date": L.add_months(fd, j - 1, d).isoformat(),
                                 "balance": "%.2f" % rng.uniform(1000, 2000000), "months_left": left,
                                 "rate": "%.2f" % rng.uniform(2, 6)}
            # A bank's figure in force, at times above the formed one: the loan then ends early.
            if rng.random() < .5:
                B, m = cents(st["balance"]), rng.randint(1, left)
                if method == "等额本息":
                    st["installment"] = L.cents_text(L.installment(B, L._dec(st["rate"]), m))
                else:
                    st["principal_part"] = L.cents_text(-(-B // m))
        events, used = [], set()
        for _ in range(rng.randint(0, 6)):
            k = rng.randint(j + 1, n)
            if rng.random() < .5:
                e = {"date": L.add_months(fd, k - 1, d).isoformat(),
                     "prepay": str(rng.randint(1, 400000) / 10000), "choice": rng.choice(["缩短", "减少"])}
            else:
                day = L.add_months(fd, k - 1, d) - datetime.timedelta(days=rng.randint(0, 40))
                e = {"date": day.isoformat()}
                if t == "LPR":
                    e["spread_bp"] = rng.randint(-80, 80)
                else:
                    e["rate"] = "%.2f" % rng.uniform(1, 6)
            key = (e["date"], "prepay" in e)
            if key not in used:
                used.add(key)
                events.append(e)
        part["events"] = events
        doc["parts"].append(part)
    return doc


class RandomLoans(unittest.TestCase):
    def test_rows_add_up(self):
        rng = random.Random(31)
        done = refused = 0
        kinds = set()
        while done < 300:
            doc = random_doc(rng)
            try:
                loan, parts = run(doc)
            except L.Refused:
                refused += 1
                continue
            done += 1
            text = L.csv_text(parts)
            rows = list(csv.DictReader(io.StringIO(text)))
            tot = json.loads(L.json_text(loan, parts))
            for (part, own), t in zip(parts, tot["parts"]):
                kinds.add((loan["method"], loan["mode"], part["rate"]["type"], part["from"] is not None,
                           any(e["kind"] == "prepay" for e in part["events"])))
                mine = [r for r in rows if r.get("部分", part["kind"]) == part["kind"]]
                begin = part["from"]["balance"] if part["from"] else part["loan"]
                B, last_period, last_date = begin, None, None
                for r in mine:
                    self.assertEqual(cents(r["偿还本息"]), cents(r["偿还利息"]) + cents(r["偿还本金"]), r)
                    B -= cents(r["偿还本金"])
                    self.assertEqual(cents(r["剩余本金"]), B, r)
                    self.assertGreaterEqual(cents(r["偿还利息"]), 0)
                    self.assertGreaterEqual(r["日期"], last_date or "")
                    if r["期次"]:
                        n = int(r["期次"])
                        self.assertEqual(n, last_period + 1 if last_period else n)
                        last_period, last_date = n, r["日期"]
                    else:
                        self.assertEqual((r["说明"], r["偿还利息"]), ("提前还款", "0.00"))
                    for x in r["年利率"].split("/"):
                        self.assertRegex(x, r"^\d+\.\d{2,4}$")
                self.assertEqual(B, 0)
                self.assertEqual(mine[-1]["剩余本金"], "0.00")
                self.assertEqual(cents(t["principal"]), begin)
                self.assertEqual(cents(t["interest"]), sum(cents(r["偿还利息"]) for r in mine))
                if not part["from"]:
                    self.assertLessEqual(last_period, part["months"])
        self.assertGreater(len(kinds), 40)


class Refusals(unittest.TestCase):
    def test_refused_with_the_field(self):
        cases = [
            (lambda d: d["parts"][0].update(events=[{"date": "2024-12-15", "rate": "3.00"}]), "/parts/0/events/0/date"),
            (lambda d: d["parts"][0].update(events=[{"date": "2025-03-01", "rate": "3.00"},
                                                    {"date": "2025-03-01", "rate": "3.10"}]), "/parts/0/events/1/date"),
            (lambda d: d["parts"][0].update(events=[{"date": "2025-03-01", "spread_bp": 10}]), "/parts/0/events/0/spread_bp"),
            (lambda d: d["parts"][0].update(rate={"type": "LPR", "spread_bp": 0},
                                            events=[{"date": "2025-03-01", "rate": "3.0"}]), "/parts/0/events/0/rate"),
            (lambda d: d["parts"][0].update(rate={"type": "固定", "annual": "-0.10"}), "/parts/0/rate/annual"),
            (lambda d: d["parts"][0].update(rate={"type": "固定", "annual": "3.12345"}), "/parts/0/rate/annual"),
            (lambda d: d["parts"][0].update(rate={"type": "LPR", "spread_bp": -400}), "/parts/0/rate/spread_bp"),
            (lambda d: d.update(first_due="2025-02-16"), "/first_due"),
            (lambda d: d.update(start="2019-08-10") or d["parts"][0].update(rate={"type": "LPR", "spread_bp": 0}),
             "/parts/0/rate"),
            (lambda d: d.update(lpr=[["2025-05", "3.0", "3.5"]]), "/lpr/0/0"),
            (lambda d: d.update(start="9990-01-15") or d["parts"][0].update(months=120), "/parts/0/months"),
            (lambda d: d["parts"][0].update(events=[{"date": "2025-03-20", "prepay": "1"}]), "/parts/0/events/0/date"),
            (lambda d: d["parts"][0].update(events=[{"date": "2025-03-15", "prepay": "100"},
                                                    {"date": "2025-05-01", "rate": "3.0"}]), "/parts/0/events/1/date"),
            (lambda d: d["parts"][0].update(colour="red"), "/parts/0/colour"),
            (lambda d: d["parts"][0].update(months="120"), "/parts/0/months"),
        ]
        for change, field in cases:
            doc = base()
            change(doc)
            with self.subTest(field=field, doc=doc):
                with self.assertRaises(ValueError) as c:
                    run(doc)
                self.assertTrue(str(c.exception).startswith(field + ":"), str(c.exception))

    def test_prepayment_off_a_due_date_names_the_nearest(self):
        doc = base()
        doc["parts"][0]["events"] = [{"date": "2025-03-20", "prepay": "1"}]
        with self.assertRaisesRegex(ValueError, "2025-03-15, 2025-04-15"):
            run(doc)


if __name__ == "__main__":
    unittest.main()
