#!/usr/bin/env python3
"""Expected texts of the plan and combined-loan tests, computed apart from the
C++ code with the exact fractions of prepay_reference.py (every extended step
rounded to 64 bits, every stored value to a double, texts from 18 digits).

A plan is the schedule's loop, continued after each event from the remaining
principal and interest sum as held; a prepayment decides as a single one does
(with q at the new rate when the rate changes in the same month), a new rate
gives equal installments M' = q(m) x R_k and leaves equal principal's Pp.
A combined month adds the two parts' shown amounts in whole cents.

Regenerate the tables in tests/numeric/test_loan_plan.cpp and
tests/numeric/test_combined_loan.cpp after a change of the cases below:

    python3 tests/numeric/tools/plan_reference.py --write

(without --write the tables are printed). Standard library only.
"""

import math
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from prepay_reference import (amount_text, cents, cpp_text, ext, factor, months,  # noqa: E402
                              monthly_rate, principal, read_decimal, schedule, self_check, store)


def new_payment(method, r, X, mm):
    if method == "EI":
        return store(ext(factor(r, mm) * X))
    return store(ext(X / mm))


def plan(method, n, loan_text, rate_text, events):
    """events: (k, amount text or None, "shorten" | "lower", new rate text or None), by month."""
    loan, rate = read_decimal(loan_text), read_decimal(rate_text)
    r, fixed, original_rows, original_interest = schedule(method, n, loan, rate)
    R, total, first, last = store(principal(loan)), Fraction(0), 1, n
    annual = rate_text
    rows, segments, payoff = [], [], None
    for k, amount, choice, new_rate in events:
        assert payoff is None and first <= k < last, "a refused event"
        seg, R, total = months(method, fixed, r, R, total, first, k - first + 1)
        rows += seg
        segments.append((first, k, annual, seg[0][1], fixed))
        m = last - k
        r_new = monthly_rate(read_decimal(new_rate)) if new_rate else r
        if amount:
            N = math.floor(100 * read_decimal(amount) + Fraction(1, 2))
            if 10000 * N >= cents(R):
                payoff, last = k, k
                continue
            X = store(ext(R - 100 * N))
            if choice == "lower":
                m_new = m
            else:
                # A scan: the reference does not rely on the payment falling.
                m_new = next((mm for mm in range(1, m + 1)
                              if cents(new_payment(method, r_new, X, mm)) <= cents(fixed)), m)
            fixed, R, last = new_payment(method, r_new, X, m_new), X, k + m_new
        elif method == "EI":
            fixed = new_payment(method, r_new, R, m)
        r, first = r_new, k + 1
        annual = new_rate or annual
    if payoff is None:
        seg, R, total = months(method, fixed, r, R, total, first, last - first + 1)
        rows += seg
        segments.append((first, last, annual, seg[0][1], fixed))
    M1 = original_rows[0][1]
    decline = ""
    if method == "EP":
        M2 = original_rows[1][1] if n > 1 else Fraction(0)
        decline = amount_text(store(ext(M1 - M2)))
    return {
        "rows": rows,
        "segments": segments,
        "original": (n, fixed_of(method, original_rows), original_interest,
                     store(ext(principal(loan) + original_interest)), decline),
        "results": (last, n - last, total, store(ext(original_interest - total)),
                    store(ext(principal(loan) + total)), payoff),
    }


def fixed_of(method, rows):
    return rows[0][1]  # M, or the first month's payment


def row_texts(row):
    return [str(row[0])] + [amount_text(v) for v in row[1:]]


def cents_text(c):
    """The amount text of whole cents (below 10^18 yuan)."""
    sign = "-" if c < 0 else ""
    c = abs(c)
    assert c < 10 ** 20
    return "%s%d.%02d" % (sign, c // 100, c % 100)


# ---- plans --------------------------------------------------------------------

# name, method, term, loan (万元), rate (%), events
PLANS = [
    ("two prepayments, shorter term then lower payment", "EI", 12, "10", "4.9",
     [(2, "1", "shorten", None), (6, "1", "lower", None)]),
    ("two prepayments, lower payment then shorter term", "EP", 12, "10", "4.9",
     [(3, "2", "lower", None), (7, "1.5", "shorten", None)]),
    ("a lower rate", "EI", 12, "20", "4.9", [(4, None, None, "4.2")]),
    ("a lower rate", "EP", 12, "20", "4.9", [(4, None, None, "4.2")]),
    ("a higher rate: the saving is negative", "EI", 12, "20", "3.1", [(3, None, None, "5.88")]),
    ("prepayment and new rate in one month, shorter term", "EI", 12, "20", "4.9", [(4, "3", "shorten", "3.85")]),
    ("prepayment and new rate in one month, lower payment", "EI", 12, "20", "4.9", [(4, "3", "lower", "3.85")]),
    ("prepayment and new rate in one month, shorter term", "EP", 12, "20", "4.9", [(4, "3", "shorten", "3.85")]),
    ("prepayment and new rate in one month, lower payment", "EP", 12, "20", "4.9", [(4, "3", "lower", "3.85")]),
    # At the higher rate no shorter term keeps the payment: the term stays.
    ("prepayment and a higher rate, shorter term: no shorter term fits", "EI", 12, "20", "3.1",
     [(4, "0.1", "shorten", "6.5")]),
    ("a rate change, then a prepayment that pays off", "EI", 12, "10", "4.9",
     [(3, None, None, "3.85"), (8, "4", "shorten", None)]),
]


def plan_table():
    lines = ["const PlanCase kPlanCases[] = {"]
    for name, method, n, loan, rate, events in PLANS:
        out = plan(method, n, loan, rate, events)
        lines.append('    {"%s, %s",' % (name, method))
        lines.append("     %s, %d, %s, %s," % (method, n, cpp_text(loan), cpp_text(rate)))
        evs = ["{%d, %s, %s, %s}" % (k, cpp_text(a or ""), {"shorten": "kShorten", "lower": "kLower", None: "kShorten"}[c],
                                     cpp_text(nr or "")) for k, a, c, nr in events]
        lines.append("     {" + ", ".join(evs) + "},")
        rows = ["{" + ", ".join(cpp_text(c) for c in row_texts(row)) + "}" for row in out["rows"]]
        lines.append("     {" + ",\n      ".join(rows) + "},")
        segs = ["{%s}" % ", ".join(cpp_text(c) for c in (str(f), str(l), a, amount_text(p), amount_text(x)))
                for f, l, a, p, x in out["segments"]]
        lines.append("     {" + ",\n      ".join(segs) + "},")
        n_, pay, interest, total, decline = out["original"]
        lines.append("     {%s}," % ", ".join(cpp_text(c) for c in (str(n_), amount_text(pay), amount_text(interest),
                                                                     amount_text(total), decline)))
        last, saved, interest, saved_interest, total, payoff = out["results"]
        lines.append("     {%s}}," % ", ".join(cpp_text(c) for c in (
            str(last), str(saved), amount_text(interest), amount_text(saved_interest), amount_text(total),
            "" if payoff is None else str(payoff))))
    lines.append("};")
    return "\n".join(lines) + "\n"


# ---- combined loans -------------------------------------------------------------

# name, method, (公积金 term, loan, rate, events), (商业 term, loan, rate, events)
COMBINED = [
    ("parts of different terms", "EI", (24, "30", "3.1", []), (12, "20", "4.2", [])),
    ("parts of different terms", "EP", (12, "30", "3.1", []), (18, "20", "4.2", [])),
    ("the commercial part paid off early", "EI", (12, "30", "3.1", [(2, None, None, "2.85")]),
     (12, "20", "4.9", [(5, "14", "shorten", None)])),
]


def combined(method, fund, commercial):
    parts = [plan(method, *fund), plan(method, *commercial)]
    last = max(p["results"][0] for p in parts)
    rows = []
    for month in range(1, last + 1):
        shown = []
        for p in parts:
            row = p["rows"][month - 1] if month <= len(p["rows"]) else (month, 0, 0, 0, 0)
            shown.append([cents(v) for v in row[1:]])
        a, b = shown
        rows.append([str(month)] + [cents_text(a[i] + b[i]) for i in range(4)] +
                    [cents_text(a[0]), cents_text(b[0])])
    o = [p["original"] for p in parts]
    original = [str(max(x[0] for x in o))] + [cents_text(sum(cents(x[i]) for x in o)) for i in (1, 2, 3)]
    original.append(cents_text(sum(cents_from_text(x[4]) for x in o)) if method == "EP" else "")
    res = [p["results"] for p in parts]
    plan_last = max(x[0] for x in res)
    interest = sum(cents(x[2]) for x in res)
    payoff = [x[5] for x in res if x[0] == plan_last and x[5] is not None]
    results = [str(plan_last), str(max(x[0] for x in o) - plan_last), cents_text(interest),
               cents_text(sum(cents(x[2]) for x in o) - interest), cents_text(sum(cents(x[4]) for x in res)),
               str(payoff[-1]) if payoff else ""]
    return rows, original, results


# ---- a change to the same rate ------------------------------------------------

# name, term, loan (万元), rate (%), k, month shown: equal installments, the
# rate changed to itself after month k. M' = q(m) x R_k is formed afresh and
# need not be M to the last bit.
SAME_RATE = [
    ("M' a few last bits above M: month 100's remaining principal a cent apart", 207, "2407.37", "4.69", 51, 100),
    ("the loop's principal stalls below R's last bit: M' 15 cents above M", 2869, "2287.88", "13.83", 1615, 1616),
]


def same_rate_table():
    lines = ["const SameRateCase kSameRateCases[] = {"]
    for name, n, loan_text, rate_text, k, month in SAME_RATE:
        before = plan("EI", n, loan_text, rate_text, [])
        after = plan("EI", n, loan_text, rate_text, [(k, None, None, rate_text)])
        lines.append('    {"%s", %d, %s, %s, %d,' % (name, n, cpp_text(loan_text), cpp_text(rate_text), k))
        for out in (before, after):
            row = out["rows"][month - 1]
            lines.append("     {%s}," % ", ".join(cpp_text(c) for c in row_texts(row)))
        lines[-1] = lines[-1][:-1] + "},"
    lines.append("};")
    return "\n".join(lines) + "\n"


def cents_from_text(text):
    whole, _, frac = text.partition(".")
    sign = -1 if whole.startswith("-") else 1
    return sign * (abs(int(whole)) * 100 + int(frac))


def part_text(part):
    n, loan, rate, events = part
    evs = ["{%d, %s, %s, %s}" % (k, cpp_text(a or ""), {"shorten": "kShorten", "lower": "kLower", None: "kShorten"}[c],
                                 cpp_text(nr or "")) for k, a, c, nr in events]
    return "{%d, %s, %s, {%s}}" % (n, cpp_text(loan), cpp_text(rate), ", ".join(evs))


def combined_table():
    lines = ["const CombinedCase kCombinedCases[] = {"]
    for name, method, fund, commercial in COMBINED:
        rows, original, results = combined(method, fund, commercial)
        lines.append('    {"%s, %s",' % (name, method))
        lines.append("     %s, %s," % (method, part_text(fund)))
        lines.append("     %s," % part_text(commercial))
        lines.append("     {" + ",\n      ".join("{" + ", ".join(cpp_text(c) for c in r) + "}" for r in rows) + "},")
        lines.append("     {%s}," % ", ".join(cpp_text(c) for c in original))
        lines.append("     {%s}}," % ", ".join(cpp_text(c) for c in results))
    lines.append("};")
    return "\n".join(lines) + "\n"


BEGIN = "// BEGIN GENERATED by tests/numeric/tools/plan_reference.py\n"
END = "// END GENERATED\n"


def write(test_name, table):
    test = Path(__file__).resolve().parent.parent / test_name
    text = test.read_text(encoding="utf-8")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    test.write_text(head + BEGIN + table + END + tail, encoding="utf-8")


def main():
    self_check()
    # A plan without events is the schedule.
    out = plan("EI", 12, "10", "4.9", [])
    assert amount_text(out["results"][2]) == "2673.99" and out["results"][3] == 0
    tables = {"test_loan_plan.cpp": plan_table() + same_rate_table(), "test_combined_loan.cpp": combined_table()}
    for name, table in tables.items():
        if "--write" in sys.argv[1:]:
            write(name, table)
        else:
            sys.stdout.write(table)


if __name__ == "__main__":
    main()
