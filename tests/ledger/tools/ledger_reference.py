#!/usr/bin/env python3
"""An exact reference of the dated ledger, apart from the C++ code: every value
a Fraction, every amount whole cents, "round" half up to the cent from the
exact value.

    python3 tests/ledger/tools/ledger_reference.py LOAN.json [--csv | --json] [--as-of YYYY-MM-DD]

prints the rows as the command line's CSV cells (the default) or its JSON
totals, so that the C++ ledger can be compared with it byte for byte.
Standard library only. Refusals raise ValueError whose text starts with the
field's JSON pointer.

Worked examples (checked by test_ledger_reference.py):
- equal principal, balance 835,491.00 at 3.65 % over a regular month:
  round(83549100 x 3.65 / 1200) = round(254128.5125) cents = 2541.29.
- a first period of 41 days (2024-01-20 to 2024-03-01) on 1,000,000.00 at
  3.60 %: round(100000000 x 3.60 x 41 / 36000) = round(410000) = 4100.00.
- a 1 January repricing inside the period 2024-12-15 to 2025-01-15 on
  1,000,000.00 (4.20 % to December's LPR 3.60 less 30 bp, 17 + 14 days):
  分段计息 counts round(1e8 x (4.20 x 17 + 3.30 x 14) / 36000) = 3266.67;
  次期生效 keeps 4.20 for the month, round(1e8 x 4.20 / 1200) = 3500.00, and
  3.30 starts on 2025-01-15.

Choices where the rules leave room are commented where they apply.
"""

import calendar
import datetime
import json
import math
import re
import sys
from fractions import Fraction

# Month of publication, 1-year, over-5-year (%); each holds until the next.
LPR_TABLE = [
    ((2019, 8), "4.25", "4.85"), ((2019, 9), "4.20", "4.85"), ((2019, 11), "4.15", "4.80"),
    ((2020, 2), "4.05", "4.75"), ((2020, 4), "3.85", "4.65"), ((2021, 12), "3.80", "4.65"),
    ((2022, 1), "3.70", "4.60"), ((2022, 5), "3.70", "4.45"), ((2022, 8), "3.65", "4.30"),
    ((2023, 6), "3.55", "4.20"), ((2023, 8), "3.45", "4.20"), ((2024, 2), "3.45", "3.95"),
    ((2024, 7), "3.35", "3.85"), ((2024, 10), "3.10", "3.60"), ((2025, 5), "3.00", "3.50"),
]

# Effective date, at most 5 years, over 5 years (%), first home.
FUND_TABLE = [
    (datetime.date(2015, 10, 24), "2.75", "3.25"), (datetime.date(2022, 10, 1), "2.60", "3.10"),
    (datetime.date(2024, 5, 18), "2.35", "2.85"), (datetime.date(2025, 5, 8), "2.10", "2.60"),
]

METHODS = ("等额本息", "等额本金")
MODES = ("分段计息", "次期生效")
HALF = Fraction(1, 2)


def round_cents(x):
    """Half up from the exact value; the values rounded here are never negative."""
    return math.floor(x + HALF)


def cents_text(c):
    # The sign, then the magnitude: saved_interest is negative where the
    # prepayments lengthen a loan, and divmod floors (-40225 cents would
    # print as -403.75).
    return ("-" if c < 0 else "") + "%d.%02d" % divmod(abs(c), 100)


def rate_text(r):
    """At least two decimals, at most four (rates hold at most four)."""
    s = "%d.%04d" % divmod(int(r * 10000), 10000)
    while s.endswith("0") and len(s.split(".")[1]) > 2:
        s = s[:-1]
    return s


def add_months(d, k, day):
    """Day `day` (clamped to the month's end) of the month k after d's."""
    y, m = divmod(d.year * 12 + d.month - 1 + k, 12)
    if y > 9999:
        raise OverflowError
    return datetime.date(y, m + 1, min(day, calendar.monthrange(y, m + 1)[1]))


class Refused(ValueError):
    pass


def refuse(pointer, text):
    raise Refused(f"{pointer}: {text}")


# ---- reading the loan file, strictly ----

def _obj(v, ptr, required, optional=()):
    if not isinstance(v, dict):
        refuse(ptr, "an object is needed")
    for k in v:
        if k not in required and k not in optional:
            refuse(f"{ptr}/{k}", "unknown key")
    for k in required:
        if k not in v:
            refuse(f"{ptr}/{k}", "missing")
    return v


def _str(v, ptr):
    if not isinstance(v, str):
        refuse(ptr, "a string is needed")
    return v


def _int(v, ptr, lo=None, hi=None):
    if isinstance(v, bool) or not isinstance(v, int):
        refuse(ptr, "an integer is needed")
    if (lo is not None and v < lo) or (hi is not None and v > hi):
        refuse(ptr, "out of range")
    return v


def _date(v, ptr):
    s = _str(v, ptr)
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", s):
        refuse(ptr, "a date YYYY-MM-DD is needed")
    try:
        return datetime.date(int(s[:4]), int(s[5:7]), int(s[8:]))
    except ValueError:
        refuse(ptr, "not a date")


def _decimal(v, ptr, places, signed=False):
    s = _str(v, ptr)
    m = re.fullmatch(r"(-?)(\d+)(?:\.(\d+))?", s)
    if not m or (m.group(1) and not signed):
        refuse(ptr, "a decimal number is needed")
    frac = m.group(3) or ""
    if len(frac) > places:
        refuse(ptr, f"at most {places} decimals")
    x = Fraction(int(m.group(2) + frac), 10 ** len(frac))
    return -x if m.group(1) else x


def _rate(v, ptr):
    r = _decimal(v, ptr, 4, signed=True)
    if r < 0:
        refuse(ptr, "a negative rate")
    return r


def _wan_cents(v, ptr):
    """An amount in 万元 (at most 6 decimals: to the cent) as cents."""
    x = _decimal(v, ptr, 6) * 1000000
    assert x.denominator == 1
    if x <= 0:
        refuse(ptr, "must be above zero")
    return int(x)


def _yuan_cents(v, ptr):
    x = _decimal(v, ptr, 2) * 100
    if x <= 0:
        refuse(ptr, "must be above zero")
    return int(x)


def read_loan(doc):
    """The loan file's JSON object (already parsed) into a plain dict."""
    top = _obj(doc, "", ("format", "version", "start", "parts"),
               ("method", "rate_mode", "due_day", "first_due", "lpr", "as_of"))
    if _str(top["format"], "/format") != "jorvane-loan":
        refuse("/format", "not a loan file")
    if _int(top["version"], "/version") != 1:
        refuse("/version", "unknown version")
    loan = {"start": _date(top["start"], "/start")}
    loan["method"] = _str(top.get("method", "等额本息"), "/method")
    if loan["method"] not in METHODS:
        refuse("/method", "unknown method")
    loan["mode"] = _str(top.get("rate_mode", "分段计息"), "/rate_mode")
    if loan["mode"] not in MODES:
        refuse("/rate_mode", "unknown rate mode")
    start = loan["start"]
    d = loan["due_day"] = _int(top.get("due_day", start.day), "/due_day", 1, 31)
    try:
        loan["first_due"] = _first_due(top, start, d)
    except OverflowError:
        refuse("/start", "the due dates run past 9999-12-31")
    lpr = [(ym, _dec(one), _dec(five)) for ym, one, five in LPR_TABLE]
    if "lpr" in top:
        if not isinstance(top["lpr"], list):
            refuse("/lpr", "a list is needed")
        for i, e in enumerate(top["lpr"]):
            p = f"/lpr/{i}"
            if not isinstance(e, list) or len(e) != 3:
                refuse(p, "[month, 1-year, 5-year] is needed")
            s = _str(e[0], p + "/0")
            if not re.fullmatch(r"\d{4}-\d{2}", s) or not 1 <= int(s[5:]) <= 12:
                refuse(p + "/0", "a month YYYY-MM is needed")
            ym = (int(s[:4]), int(s[5:]))
            if ym <= lpr[-1][0]:
                refuse(p + "/0", "not after the table's last month")
            lpr.append((ym, _rate(e[1], p + "/1"), _rate(e[2], p + "/2")))
    loan["lpr"] = lpr
    loan["as_of"] = _date(top["as_of"], "/as_of") if "as_of" in top else None
    parts = top["parts"]
    if not isinstance(parts, list) or not 1 <= len(parts) <= 2:
        refuse("/parts", "one or two parts are needed")
    loan["parts"] = [_read_part(p, f"/parts/{i}", loan) for i, p in enumerate(parts)]
    if len(parts) == 2 and {p["kind"] for p in loan["parts"]} != {"公积金", "商业"}:
        refuse("/parts/1/kind", "a combined loan is one 公积金 part and one 商业 part")
    return loan


def _first_due(top, start, d):
    if "first_due" in top:
        fd = _date(top["first_due"], "/first_due")
        if fd <= start:
            refuse("/first_due", "must be after the start")
        if fd.day != min(d, calendar.monthrange(fd.year, fd.month)[1]):
            refuse("/first_due", "not on the due day")
        # Two months on is the start's day two months later (clamped), that day allowed.
        if fd > add_months(start, 2, start.day):
            refuse("/first_due", "more than two months after the start")
    else:
        fd = add_months(start, 1, d)
    return fd


def _dec(s):
    return _decimal(s, "", 4)


# A part's kind and its rate's type are independent: a 商业 part on a fixed
# rate is common, and nothing forbids the other pairings.
def _read_part(v, ptr, loan):
    p = _obj(v, ptr, ("kind", "loan", "months", "rate"), ("events", "from"))
    part = {"ptr": ptr, "kind": _str(p["kind"], ptr + "/kind")}
    if part["kind"] not in ("公积金", "商业"):
        refuse(ptr + "/kind", "unknown kind")
    part["loan"] = _wan_cents(p["loan"], ptr + "/loan")
    part["months"] = _int(p["months"], ptr + "/months", 1)
    rp = ptr + "/rate"
    r = p["rate"]
    if not isinstance(r, dict) or "type" not in r:
        refuse(rp + "/type", "missing")
    t = _str(r["type"], rp + "/type")
    rate = {"type": t}
    if t == "固定":
        _obj(r, rp, ("type", "annual"))
        rate["annual"] = _rate(r["annual"], rp + "/annual")
    elif t == "LPR":
        _obj(r, rp, ("type", "spread_bp"), ("term", "reprice", "cycle_months", "initial"))
        rate["spread"] = _int(r["spread_bp"], rp + "/spread_bp")
        rate["term"] = _str(r.get("term", "5年期以上"), rp + "/term")
        if rate["term"] not in ("5年期以上", "1年期"):
            refuse(rp + "/term", "unknown term")
        rate["reprice"] = _str(r.get("reprice", "每年1月1日"), rp + "/reprice")
        if rate["reprice"] not in ("每年1月1日", "放款日对应日"):
            refuse(rp + "/reprice", "unknown repricing")
        rate["cycle"] = _int(r.get("cycle_months", 12), rp + "/cycle_months")
        if rate["cycle"] not in (12, 6, 3):
            refuse(rp + "/cycle_months", "12, 6 or 3 months")
        rate["initial"] = _rate(r["initial"], rp + "/initial") if "initial" in r else None
    elif t == "公积金":
        _obj(r, rp, ("type",))
    else:
        refuse(rp + "/type", "unknown rate type")
    part["rate"] = rate
    if "from" in p:
        fp = ptr + "/from"
        f = _obj(p["from"], fp, ("date", "balance", "months_left", "rate"), ("installment", "principal_part"))
        st = {"date": _date(f["date"], fp + "/date"), "balance": _yuan_cents(f["balance"], fp + "/balance"),
              "months_left": _int(f["months_left"], fp + "/months_left", 1),
              "rate": _rate(f["rate"], fp + "/rate"), "installment": None, "principal_part": None}
        if "installment" in f:
            if loan["method"] != "等额本息":
                refuse(fp + "/installment", "only for 等额本息")
            st["installment"] = _yuan_cents(f["installment"], fp + "/installment")
        if "principal_part" in f:
            if loan["method"] != "等额本金":
                refuse(fp + "/principal_part", "only for 等额本金")
            st["principal_part"] = _yuan_cents(f["principal_part"], fp + "/principal_part")
        part["from"] = st
    else:
        part["from"] = None
    events = p.get("events", [])
    if not isinstance(events, list):
        refuse(ptr + "/events", "a list is needed")
    part["events"] = []
    seen = set()
    for i, e in enumerate(events):
        ep = f"{ptr}/events/{i}"
        if not isinstance(e, dict):
            refuse(ep, "an object is needed")
        if "prepay" in e:
            _obj(e, ep, ("date", "prepay"), ("choice",))
            ev = {"kind": "prepay", "amount": _wan_cents(e["prepay"], ep + "/prepay"),
                  "choice": _str(e.get("choice", "缩短"), ep + "/choice")}
            if ev["choice"] not in ("缩短", "减少"):
                refuse(ep + "/choice", "缩短 or 减少")
        elif "spread_bp" in e:
            _obj(e, ep, ("date", "spread_bp"))
            ev = {"kind": "spread", "spread": _int(e["spread_bp"], ep + "/spread_bp")}
            if t != "LPR":
                refuse(ep + "/spread_bp", "a spread event needs an LPR rate")
        elif "rate" in e:
            _obj(e, ep, ("date", "rate"))
            ev = {"kind": "rate", "rate": _rate(e["rate"], ep + "/rate")}
            if t == "LPR":
                refuse(ep + "/rate", "a rate event on an LPR rate")
        else:
            _obj(e, ep, ("date",), ())
            refuse(ep, "prepay, spread_bp or rate is needed")
        ev["date"] = _date(e["date"], ep + "/date")
        ev["ptr"] = ep
        floor = part["from"]["date"] if part["from"] else loan["start"]
        if ev["date"] <= floor:
            refuse(ep + "/date", "on or before the start")
        if (ev["kind"], ev["date"]) in seen:
            refuse(ep + "/date", "two events of one kind on one date")
        seen.add((ev["kind"], ev["date"]))
        part["events"].append(ev)
    return part


# ---- rates ----

def lpr_on(loan, rate, day, ptr):
    """The LPR published in the calendar month before day's month."""
    ym = (day.year, day.month - 1) if day.month > 1 else (day.year - 1, 12)
    found = None
    for m, one, five in loan["lpr"]:
        if m <= ym:
            found = one if rate["term"] == "1年期" else five
    if found is None:
        refuse(ptr + "/rate", f"no LPR for {day.isoformat()}")
    return found


def fund_rate(months, entry):
    return _dec(entry[1] if months <= 60 else entry[2])


def rate_changes(loan, part, origin, first_rate, last_due):
    """(own date, order, new rate), in order: table changes and repricings
    before events on one date; none starts after last_due."""
    rate, ptr = part["rate"], part["ptr"]
    start = loan["start"]
    out = []
    t = rate["type"]
    if t == "LPR":
        spread = rate["spread"]
        # Before the first repricing the base a spread event adds to is the
        # first rate less the part's own spread, whatever spread events came
        # before: the base is an LPR and only a repricing moves it.
        base = first_rate - Fraction(spread, 100)
        dated = []
        k = 1
        while True:
            try:
                if rate["reprice"] == "每年1月1日":
                    d = add_months(datetime.date(start.year, 1, 1), k * rate["cycle"], 1)
                else:
                    d = add_months(start, k * rate["cycle"], start.day)
            except OverflowError:
                break
            if d > last_due:
                break
            if d > origin:
                dated.append((d, 0, "reprice", None))
            k += 1
        dated += [(e["date"], 1, "spread", e) for e in part["events"] if e["kind"] == "spread"]
        dated.sort(key=lambda x: (x[0], x[1]))
        for d, order, kind, e in dated:
            if kind == "reprice":
                base = lpr_on(loan, rate, d, ptr)
            else:
                spread = e["spread"]
            r = base + Fraction(spread, 100)
            if r < 0:
                refuse((e["ptr"] + "/spread_bp") if e else ptr + "/rate/spread_bp", "a negative rate")
            out.append((d, order, r))
    else:
        dated = []
        if t == "公积金":
            for entry in FUND_TABLE:
                eff = entry[0]
                if eff <= start:
                    continue
                # A change applies to an existing loan from the 1 January after it
                # (from itself on a 1 January); its own date is that 1 January.
                app = eff if (eff.month, eff.day) == (1, 1) else datetime.date(eff.year + 1, 1, 1)
                if app > origin and app <= last_due:
                    dated.append((app, 0, fund_rate(part["months"], entry)))
        dated += [(e["date"], 1, e["rate"]) for e in part["events"] if e["kind"] == "rate"]
        dated.sort(key=lambda x: (x[0], x[1]))
        out = dated
    return out


def first_rate_of(loan, part):
    rate, st = part["rate"], part["from"]
    if st:
        return st["rate"]
    if rate["type"] == "固定":
        return rate["annual"]
    if rate["type"] == "LPR":
        if rate["initial"] is not None:
            return rate["initial"]
        r = lpr_on(loan, rate, loan["start"], part["ptr"]) + Fraction(rate["spread"], 100)
        if r < 0:
            refuse(part["ptr"] + "/rate/spread_bp", "a negative rate")
        return r
    # The entry in force on the start, a loan made on the day of a change
    # taking the new rate.
    entry = None
    for e in FUND_TABLE:
        if e[0] <= loan["start"]:
            entry = e
    if entry is None:
        refuse(part["ptr"] + "/rate/type", "no 公积金 rate before the table starts")
    return fund_rate(part["months"], entry)


class RatePath:
    """The rate in force on each day: changes start on their own date
    (分段计息) or on the first due date on or after it (次期生效)."""

    def __init__(self, first, changes, mode, due_of, n_dues):
        self.starts = []  # (effective date, rate), in order
        for d, _order, r in changes:
            if mode == "次期生效":
                d = next_due_on_or_after(d, due_of, n_dues)
                if d is None:
                    continue
            self.starts.append((d, r))
        self.first = first

    def at(self, day):
        r = self.first
        for d, v in self.starts:
            if d <= day:
                r = v
        return r

    def segments(self, a, b):
        """[(rate, days)] over [a, b), equal neighbours merged."""
        cuts = sorted({d for d, _ in self.starts if a < d < b})
        out = []
        for lo, hi in zip([a] + cuts, cuts + [b]):
            r = self.at(lo)
            days = (hi - lo).days
            if out and out[-1][0] == r:
                out[-1] = (r, out[-1][1] + days)
            else:
                out.append((r, days))
        return out


def next_due_on_or_after(d, due_of, n_dues):
    lo, hi = 1, n_dues
    if due_of(hi) < d:
        return None
    while lo < hi:
        mid = (lo + hi) // 2
        if due_of(mid) >= d:
            hi = mid
        else:
            lo = mid + 1
    return due_of(lo)


# ---- the ledger of one part ----

def installment(B, r, m):
    q = Fraction(r) / 1200
    if q == 0:
        return round_cents(Fraction(B, m))
    f = (1 + q) ** m
    return round_cents(B * q * f / (f - 1))


def part_ledger(loan, part, with_prepay=True):
    """The rows of one part: dicts with period (None for a prepayment), date,
    payment, interest, principal, balance, rates (list), note."""
    ptr = part["ptr"]
    start, fd, d = loan["start"], loan["first_due"], loan["due_day"]
    n = part["months"]

    def due(i):
        return start if i == 0 else add_months(fd, i - 1, d)

    try:
        last_due = due(n)
    except OverflowError:
        refuse(ptr + "/months", "the last due date is after 9999-12-31")
    st = part["from"]
    if st:
        j = None
        lo, hi = 1, n
        while lo <= hi:
            mid = (lo + hi) // 2
            if due(mid) < st["date"]:
                lo = mid + 1
            else:
                hi = mid - 1
        if lo <= n and due(lo) == st["date"]:
            j = lo
        if j is None or j >= n:
            refuse(ptr + "/from/date", "not a due date of the loan before its last")
        # The statement cannot outlast the contract's last due date.
        if st["months_left"] > n - j:
            refuse(ptr + "/from/months_left", "more than the contract leaves")
        first_i, last, B = j + 1, j + st["months_left"], st["balance"]
        origin = st["date"]
    else:
        first_i, last, B = 1, n, part["loan"]
        origin = start
    first = first_rate_of(loan, part)
    path = RatePath(first, rate_changes(loan, part, origin, first, last_due), loan["mode"], due, n)
    prepays = {e["date"]: e for e in part["events"] if e["kind"] == "prepay"} if with_prepay else {}
    method = loan["method"]
    regular_first = fd == add_months(start, 1, start.day)
    rows = []
    M = formed_at = p = None
    reform = True
    used_prepays = set()
    pending_choice = None
    i = first_i
    while B > 0:
        a, b = due(i - 1), due(i)
        r0 = path.at(a)
        segs = path.segments(a, b)
        if (i >= 2 or regular_first) and len(segs) == 1:
            interest = round_cents(Fraction(B) * segs[0][0] / 1200)
        else:
            interest = round_cents(Fraction(B) * sum(r * k for r, k in segs) / 36000)
        m_left = last - i + 1
        if method == "等额本息":
            if i == first_i and st:
                M = st["installment"] if st["installment"] is not None else installment(B, r0, m_left)
                formed_at = r0
            elif reform or r0 != formed_at or pending_choice:
                if pending_choice == "缩短":
                    # The old installment is the ceiling, at the rate now in force
                    # (a rate change on the same period start included): the
                    # fewest periods under it.
                    ceiling, found = M, None
                    for mm in range(1, m_left + 1):
                        if installment(B, r0, mm) <= ceiling:
                            found = mm
                            break
                    mm = found or m_left
                    last = i - 1 + mm
                    m_left = mm
                M = installment(B, r0, m_left)
                formed_at = r0
            principal = M - round_cents(Fraction(B) * r0 / 1200)
            # Only a statement's own installment can fall short of the interest.
            if principal < 0:
                refuse(ptr + ("/from/installment" if st else "/loan"), "the installment does not cover the interest")
        else:
            if i == first_i:
                if st:
                    p = st["principal_part"] if st["principal_part"] is not None else \
                        round_cents(Fraction(B, st["months_left"]))
                else:
                    p = round_cents(Fraction(B, n))
            elif pending_choice == "减少":
                p = round_cents(Fraction(B, m_left))
            elif pending_choice == "缩短" and p > 0:
                # A principal part of 0.00 (a few cents over many periods) shortens nothing.
                m_left = min(-(-B // p), m_left)
                last = i - 1 + m_left
            principal = p
        reform = False
        pending_choice = None
        if i == last or principal >= B:
            principal = B
        B -= principal
        rows.append({"period": i, "date": b, "payment": interest + principal, "interest": interest,
                     "principal": principal, "balance": B, "rates": [r for r, _ in segs], "note": ""})
        if B == 0:
            last = i
            break
        e = prepays.get(b)
        if e:
            used_prepays.add(b)
            # A pay-off's row shows what it pays, the balance, so that the
            # principal column still sums to the loan.
            A = min(e["amount"], B)
            B -= A
            # The rate in force on the date: the next period's starting rate.
            rows.append({"period": None, "date": b, "payment": A, "interest": 0, "principal": A,
                         "balance": B, "rates": [path.at(b)], "note": "提前还款"})
            if B == 0:
                last = i
                break
            pending_choice = e["choice"]
        i += 1
    # The end is the actual one, after a pay-off or a shortening; the
    # prepayment that paid off stands on it.
    end = due(last)
    # Without prepayments (for the interest they save) a ledger may end
    # sooner than the real one: the events are the real ledger's to check.
    for e in (part["events"] if with_prepay else []):
        if e["date"] > end or (e["date"] == end and not (e["kind"] == "prepay" and e["date"] in used_prepays)):
            refuse(e["ptr"] + "/date", "on or after the last due date")
        if e["kind"] == "prepay" and e["date"] not in used_prepays:
            k = next((k for k in range(first_i, last + 1) if due(k) > e["date"]), last)
            k = max(k, 2) if last >= 2 else k  # before the first due date: the first two
            refuse(e["ptr"] + "/date", f"not a due date (nearest: {due(k - 1).isoformat()}, {due(k).isoformat()})")
    return rows


# ---- the whole loan ----

def ledger(loan):
    """[(part, rows)] in the file's order."""
    return [(part, part_ledger(loan, part)) for part in loan["parts"]]


def all_rows(parts):
    """(kind, row) in date order, 公积金 first on one date."""
    tagged = [(row["date"], 0 if part["kind"] == "公积金" else 1, n, part["kind"], row)
              for part, rows in parts for n, row in enumerate(rows)]
    tagged.sort(key=lambda t: t[:3])
    return [(t[3], t[4]) for t in tagged]


def csv_text(parts):
    combined = len(parts) == 2
    head = "期次,日期,偿还本息,偿还利息,偿还本金,剩余本金,年利率,说明"
    lines = [("部分," if combined else "") + head]
    for kind, r in all_rows(parts):
        cells = ["" if r["period"] is None else str(r["period"]), r["date"].isoformat(),
                 cents_text(r["payment"]), cents_text(r["interest"]), cents_text(r["principal"]),
                 cents_text(r["balance"]), "/".join(rate_text(x) for x in r["rates"]), r["note"]]
        lines.append(",".join(([kind] if combined else []) + cells))
    return "\n".join(lines) + "\n"


def totals(loan, parts, as_of=None):
    out = {"parts": []}
    for part, rows in parts:
        periods = [r for r in rows if r["period"] is not None]
        interest = sum(r["interest"] for r in rows)
        principal = sum(r["principal"] for r in rows)
        # The same part without any prepayment, on the same rate events.
        plain = sum(r["interest"] for r in part_ledger(loan, part, with_prepay=False))
        o = {"kind": part["kind"], "periods": len(periods), "last_due": periods[-1]["date"].isoformat(),
             # The first period's payment; principal counts prepayments too.
             "first_payment": cents_text(periods[0]["payment"]), "interest": cents_text(interest),
             "principal": cents_text(principal), "total": cents_text(interest + principal),
             "saved_interest": cents_text(plain - interest)}
        if as_of is not None:
            paid = [r for r in rows if r["date"] <= as_of]
            nxt = next((r for r in periods if r["date"] > as_of), None)
            begin = part["from"]["balance"] if part["from"] else part["loan"]
            o["as_of"] = {"date": as_of.isoformat(),
                          "paid_periods": sum(1 for r in paid if r["period"] is not None),
                          "paid_principal": cents_text(sum(r["principal"] for r in paid)),
                          "paid_interest": cents_text(sum(r["interest"] for r in paid)),
                          "balance": cents_text(paid[-1]["balance"] if paid else begin),
                          "next_due": nxt["date"].isoformat() if nxt else None,
                          "next_payment": cents_text(nxt["payment"]) if nxt else None}
        out["parts"].append(o)
    out["interest"] = cents_text(sum(int(p["interest"].replace(".", "")) for p in out["parts"]))
    out["total"] = cents_text(sum(int(p["total"].replace(".", "")) for p in out["parts"]))
    return out


def json_text(loan, parts, as_of=None):
    return json.dumps(totals(loan, parts, as_of), ensure_ascii=False, indent=2) + "\n"


def main(argv):
    args = argv[1:]
    fmt = "--csv"
    as_of = None
    path = None
    while args:
        a = args.pop(0)
        if a in ("--csv", "--json"):
            fmt = a
        elif a == "--as-of":
            as_of = _date(args.pop(0), "--as-of")
        else:
            path = a
    text = sys.stdin.read() if path == "-" else open(path, encoding="utf-8").read()
    try:
        loan = read_loan(json.loads(text))
        parts = ledger(loan)
    except ValueError as e:
        print(e, file=sys.stderr)
        return 2
    if as_of is None:
        as_of = loan["as_of"]
    sys.stdout.write(csv_text(parts) if fmt == "--csv" else json_text(loan, parts, as_of))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
