#!/usr/bin/env python3
"""Expected texts of the prepayment tests, computed apart from the C++ code.

Every value is an exact fraction; each step of the rules is computed exactly
and then rounded the way the calculator rounds it: to the 64-bit significand
of the extended format (nearest, ties to even), and where a value is stored,
from there to a double (nearest, ties to even). Amount texts come from the
value's 18 significant digits (nearest, ties to even), then half up to two
decimals of that form.

Regenerate the table in tests/numeric/test_prepayment.cpp after a change of
the cases below:

    python3 tests/numeric/tools/prepay_reference.py --write

(without --write the table is printed). Python 3.8 or later, standard library
only.
"""

import math
import sys
from fractions import Fraction
from pathlib import Path

# ---- rounding ---------------------------------------------------------------


def _round_bits(x, bits, min_exp, max_exp):
    """x rounded to `bits` significant bits, nearest with ties to even.
    Normal values only: the cases never come near the ends of the ranges."""
    if x == 0:
        return Fraction(0)
    sign = -1 if x < 0 else 1
    a = abs(x)
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if Fraction(2) ** e > a:
        e -= 1
    # 2^e <= a < 2^(e+1)
    scaled = a * Fraction(2) ** (bits - 1 - e)
    m = scaled.numerator // scaled.denominator
    rest = scaled - m
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and m % 2 == 1):
        m += 1
    if m == 2 ** bits:
        m //= 2
        e += 1
    assert min_exp <= e, "below the normal range"
    if e > max_exp:
        raise OverflowError("Floating point overflow")
    return sign * Fraction(m) * Fraction(2) ** (e - (bits - 1))


def ext(x):
    """To the extended format: 64-bit significand."""
    return _round_bits(Fraction(x), 64, -16382, 16383)


def store(x):
    """A value stored as a double: from extended to 53 bits (x is already extended)."""
    return _round_bits(Fraction(x), 53, -1022, 1023)


# ---- texts ------------------------------------------------------------------


def read_decimal(text):
    """The decimal reading of a short text such as "4.9": the digits as one whole
    number, scaled by the power of ten in extended; then stored as a double.
    For the short texts used here the digits and the power are exact, and the
    rounding to two decimals gives the same value back."""
    whole, _, frac = text.partition(".")
    mantissa = int(whole + frac)
    assert mantissa < 2 ** 64 and len(frac) <= 27
    return store(ext(Fraction(mantissa, 10 ** len(frac))))


def eighteen_digits(a):
    """|a| > 0 as (D, k): 0.D x 10^k with D of exactly 18 digits, rounded to
    nearest with ties to even."""
    k = len(str(a.numerator)) - len(str(a.denominator))
    while Fraction(10) ** k <= a:
        k += 1
    while Fraction(10) ** (k - 1) > a:
        k -= 1
    scaled = a * Fraction(10) ** (18 - k)
    d = scaled.numerator // scaled.denominator
    rest = scaled - d
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and d % 2 == 1):
        d += 1
    if d == 10 ** 18:
        d, k = 10 ** 17, k + 1
    return d, k


def amount_digits(x):
    """Digit generation with 18 digits and 2 decimals: (digits, k, negative)."""
    if x == 0:
        return "", 0, False
    d, k = eighteen_digits(abs(x))
    s = str(d)
    m = k + 2
    if m < 0:
        return "", 0, False
    m = min(m, 18)
    if m < 18 and s[m] >= "5":
        kept = str(int(s[:m] or "0") + 1)
        if m == 0 or len(kept) > m:
            s, k = "1", k + 1
        else:
            s = kept
    else:
        s = s[:m]
    s = s.rstrip("0")
    if not s:
        return "", 0, False
    return s, k, x < 0


def amount_text(x):
    s, k, negative = amount_digits(x)
    sign = "-" if negative else ""
    if k > 18:
        return sign + s[0] + ("." + s[1:] if len(s) > 1 else "") + "E%02d" % (k - 1)
    whole = "0" if k <= 0 else (s + "0" * k)[:k]
    decimals = ("0" * max(0, -k) + s[max(0, k):] + "00")[:2] if k < 0 else (s[k:] + "00")[:2]
    return sign + whole + "." + decimals


def cents(x):
    """The whole cents the amount text of x shows."""
    s, k, negative = amount_digits(x)
    if not s:
        return 0
    c = int(s) * 10 ** (k + 2 - len(s))
    return -c if negative else c


# ---- the schedule -----------------------------------------------------------


def monthly_rate(rate):
    return store(ext(ext(rate / 12) / 100))


def power(base, n):
    result, square = Fraction(1), base
    while n:
        if n & 1:
            result = ext(result * square)
        n >>= 1
        if n:
            square = ext(square * square)
    return result


def factor(r, n):
    """q = t / d for n months, in extended."""
    base = ext(1 + r)
    t = ext(power(base, n) * r)
    d = ext(power(base, n) - 1)
    return ext(t / d)


def principal(loan):
    return ext(10000 * loan)


def months(method, fixed, r, R, total, first_month, count):
    """The monthly loop; returns the rows and the values after it."""
    rows = []
    for i in range(first_month, first_month + count):
        I = store(ext(R * r))
        if method == "EI":
            M, Pp = fixed, store(ext(fixed - I))
        else:
            Pp, M = fixed, store(ext(fixed + I))
        R = store(ext(R - Pp))
        total = store(ext(total + I))
        rows.append((i, M, I, Pp, R))
    return rows, R, total


def schedule(method, n, loan, rate):
    r = monthly_rate(rate)
    if method == "EI":
        fixed = store(ext(factor(r, n) * principal(loan)))
    else:
        fixed = store(ext(principal(loan) / n))
    rows, _, total = months(method, fixed, r, store(principal(loan)), Fraction(0), 1, n)
    return r, fixed, rows, total


# ---- the prepayment ---------------------------------------------------------


def prepay(method, n, loan_text, rate_text, k, amount_text_, choice):
    loan, rate, a = read_decimal(loan_text), read_decimal(rate_text), read_decimal(amount_text_)
    r, fixed, rows, interest = schedule(method, n, loan, rate)
    R_k = rows[k - 1][4]
    sum_k = Fraction(0)
    for row in rows[:k]:
        sum_k = store(ext(sum_k + row[2]))
    N = math.floor(100 * a + Fraction(1, 2))
    P = 100 * N
    out = {"payoff": "", "rows": []}
    if 10000 * N >= cents(R_k):
        out["payoff"] = amount_text(R_k)
        new_end, new_sum = k, sum_k
    else:
        X = store(ext(R_k - P))
        m = n - k
        if method == "EI":
            def pay(mm):
                return store(ext(factor(r, mm) * X))
            shown = cents(fixed)
        else:
            def pay(mm):
                return store(ext(X / mm))
            shown = cents(fixed)
        if choice == "lower":
            m_new = m
        else:
            # The smallest qualifying m' (a scan here: the reference does not
            # rely on the payment falling as m' grows).
            m_new = next((mm for mm in range(1, m + 1) if cents(pay(mm)) <= shown), m)
        new_fixed = pay(m_new)
        new_rows, _, new_sum = months(method, new_fixed, r, X, sum_k, k + 1, m_new)
        out["rows"] = [[str(i)] + [amount_text(v) for v in (M, I, Pp, R)] for i, M, I, Pp, R in new_rows]
        out["payment"] = amount_text(new_rows[0][1])
        if method == "EP":
            second = new_rows[1][1] if len(new_rows) > 1 else Fraction(0)
            out["decline"] = amount_text(store(ext(new_rows[0][1] - second)))
        new_end = k + m_new
    out["end"] = str(new_end)
    out["saved_months"] = str(n - new_end)
    out["interest"] = amount_text(new_sum)
    out["saved_interest"] = amount_text(store(ext(interest - new_sum)))
    out["total"] = amount_text(store(ext(principal(loan) + new_sum)))
    return out


# name, method, term, loan (万元), rate (%), k, amount (万元), choice
CASES = [
    ("3万 after month 4 of 10万, 12 months, 4.9%", "EI", 12, "10", "4.9", 4, "3", "shorten"),
    ("3万 after month 4 of 10万, 12 months, 4.9%", "EI", 12, "10", "4.9", 4, "3", "lower"),
    ("3万 after month 4 of 10万, 12 months, 4.9%", "EP", 12, "10", "4.9", 4, "3", "shorten"),
    ("3万 after month 4 of 10万, 12 months, 4.9%", "EP", 12, "10", "4.9", 4, "3", "lower"),
    ("pay-off: 7万 covers R_4", "EI", 12, "10", "4.9", 4, "7", "shorten"),
    # R_3 is a hair above 110000 but shows 110000.00: 11万 pays it off
    # (compared as doubles, three months of 0.00 rows would follow).
    ("pay-off: R_k a hair above what it shows", "EP", 6, "22", "4.35", 3, "11", "lower"),
    # X / 4 is a hair above Pp and shows the same 1666.67: four months, not five.
    ("shorter term: a hair above the principal part", "EP", 24, "4", "4.9", 2, "3", "shorten"),
    ("m' = 1", "EI", 12, "10", "4.9", 4, "6", "shorten"),
    ("m' = 1: the decline is the one payment", "EP", 12, "10", "4.9", 4, "6", "shorten"),
    ("k = n - 1", "EI", 12, "10", "4.9", 11, "0.3", "lower"),
    ("k = n - 1", "EP", 12, "10", "4.9", 11, "0.3", "shorten"),
    ("rate 0", "EP", 4, "1", "0", 1, "0.5", "lower"),
    ("rate 0", "EP", 4, "1", "0", 1, "0.5", "shorten"),
    ("rate 0: 0.75万 covers R_1 = 7500.00 exactly", "EP", 4, "1", "0", 1, "0.75", "shorten"),
    ("rate 0: 0.74万 leaves 100.00", "EP", 4, "1", "0", 1, "0.74", "shorten"),
]


def self_check():
    """The schedule part against worked values of the calculator."""
    r, fixed, rows, total = schedule("EI", 6, read_decimal("10"), read_decimal("2.75"))
    assert [amount_text(v) for v in rows[0][1:]] == ["16800.60", "229.17", "16571.44", "83428.56"]
    assert amount_text(total) == "803.61"
    r, fixed, rows, total = schedule("EP", 6, read_decimal("10"), read_decimal("2.75"))
    assert amount_text(rows[5][1]) == "16704.86" and amount_text(total) == "802.08"
    r, fixed, rows, total = schedule("EI", 240, read_decimal("50"), read_decimal("3.25"))
    assert amount_text(fixed) == "2835.98" and amount_text(total) == "180634.91"
    # Extended precision decides this cent (plain doubles give 75197.13).
    r, fixed, rows, total = schedule("EI", 259, read_decimal("1511.5"), read_decimal("5.97"))
    assert amount_text(rows[0][2]) == "75197.12"
    assert amount_text(Fraction(78125, 1000)) == "78.13" and amount_text(-Fraction(4, 1000)) == "0.00"
    assert amount_text(Fraction(10) ** 18) == "1E18"


def cpp_text(s):
    return 'u"%s"' % s


def cpp_table():
    choices = {"shorten": "kShorten", "lower": "kLower"}
    lines = ["const WorkedCase kWorkedCases[] = {"]
    for name, method, n, loan, rate, k, amount, choice in CASES:
        out = prepay(method, n, loan, rate, k, amount, choice)
        lines.append('    {"%s %s, %s",' % (name, method, {"shorten": "shorter term", "lower": "lower payment"}[choice]))
        lines.append("     %s, %d, %s, %s, %d, %s, %s," % (method, n, cpp_text(loan), cpp_text(rate), k,
                                                          cpp_text(amount), choices[choice]))
        lines.append("     %s," % cpp_text(out["payoff"]))
        rows = ["{" + ", ".join(cpp_text(c) for c in row) + "}" for row in out["rows"]]
        lines.append("     {" + (",\n      ".join(rows)) + "},")
        results = [out.get("payment", ""), out.get("decline", ""), out["end"], out["saved_months"],
                   out["interest"], out["saved_interest"], out["total"]]
        lines.append("     {" + ", ".join(cpp_text(c) for c in results) + "}},")
    lines.append("};")
    return "\n".join(lines) + "\n"


BEGIN = "// BEGIN GENERATED by tests/numeric/tools/prepay_reference.py\n"
END = "// END GENERATED\n"


def main():
    self_check()
    table = cpp_table()
    if "--write" in sys.argv[1:]:
        test = Path(__file__).resolve().parent.parent / "test_prepayment.cpp"
        text = test.read_text(encoding="utf-8")
        head, rest = text.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        test.write_text(head + BEGIN + table + END + tail, encoding="utf-8")
    else:
        sys.stdout.write(table)


if __name__ == "__main__":
    main()
