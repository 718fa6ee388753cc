#!/usr/bin/env python3
"""A screen reader's view of the loan window, over AT-SPI from a separate
process (atspi_session.sh): `jorvane FILE` on a combined loan, then from the
window's accessibility tree the fields by their names with their units, the
ledger 还款明细 through the table interface, its cells under their column
headers equal to what `jorvane-cli --file --csv` prints, the paid rows'
description "已还" (and none on the rows after 截至), and the as-of figures
equal to `jorvane-cli --file --json --as-of` on the same date.

Every wait is for a condition, with a time limit.
    test_frm_ledger_atspi.py PROGRAM JORVANE_CLI LOAN.jorvane
"""
import csv
import datetime
import io
import json
import pathlib
import subprocess
import sys

import pyatspi

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from atspi_waits import check, wait_for  # noqa: E402


def collected(window):
    found = {}

    def walk(node):
        found.setdefault((node.getRole(), node.name), node)
        if node.getRole() == pyatspi.ROLE_TABLE:
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                walk(child)

    walk(window)
    return found


def lookup(found, role, name):
    node = found.get((role, name))
    check(node is not None, f"no object of role {role} named {name!r}")
    return node


def text_of(node):
    return node.queryText().getText(0, -1)


def main(program, cli, loan):
    title = "我的贷款 – " + pathlib.Path(loan).name
    app_process = subprocess.Popen([program, loan])
    try:
        def find_window():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None or app.get_process_id() != app_process.pid:
                    continue
                for j in range(app.childCount):
                    w = app.getChildAtIndex(j)
                    if w is not None and w.name == title and w.getState().contains(pyatspi.STATE_SHOWING):
                        return w
            check(app_process.poll() is None, "the program ended early")
            return None

        window = wait_for("the loan window", find_window)
        found = collected(window)
        for name, text in [("公积金贷款金额（万元）", "50"), ("公积金期限（月）", "360"), ("商业贷款金额（万元）", "80"),
                           ("商业加点（基点）", "-20"), ("还款日（日）", "")]:
            shown = text_of(lookup(found, pyatspi.ROLE_TEXT, name))
            check(shown == text, f"{name} reads {shown!r}, not {text!r}")

        today = datetime.date.today().isoformat()
        figures = {name: text_of(lookup(found, pyatspi.ROLE_TEXT, name)) for name in
                   ["已还期数", "已还本金（元）", "已还利息（元）", "剩余本金（元）", "下次还款日期", "下次还款金额（元）",
                    "最后还款日期", "利息总额（元）", "还款总额（元）", "节省利息（元）"]}
        printed = subprocess.run([cli, "--file", loan, "--json", "--as-of", today], check=True, capture_output=True,
                                 text=True).stdout
        summary = json.loads(printed)
        standings = [p["as_of"] for p in summary["parts"]]
        check(figures["已还期数"] == str(max(s["paid_periods"] for s in standings)), f"paid periods {figures}")
        for figure, key in [("已还本金（元）", "paid_principal"), ("已还利息（元）", "paid_interest"),
                            ("剩余本金（元）", "balance")]:
            cents = sum(round(float(s[key]) * 100) for s in standings)
            check(figures[figure] == f"{cents // 100}.{cents % 100:02d}", f"{figure} {figures[figure]} for {standings}")
        nexts = sorted(s["next_due"] for s in standings if s["next_due"])
        check(figures["下次还款日期"] == (nexts[0] if nexts else "无"), f"next due {figures['下次还款日期']}")
        check(figures["利息总额（元）"] == summary["interest"], f"interest {figures['利息总额（元）']}")
        check(figures["还款总额（元）"] == summary["total"], f"total {figures['还款总额（元）']}")
        check(figures["最后还款日期"] == max(p["last_due"] for p in summary["parts"]), "the last due date")

        def cents(texts):
            total = sum(round(float(t) * 100) for t in texts)
            return f"{total // 100}.{total % 100:02d}"

        check(figures["节省利息（元）"] == cents(p["saved_interest"] for p in summary["parts"]), "saved interest")
        if nexts:
            check(figures["下次还款金额（元）"] == cents(s["next_payment"] for s in standings if s["next_due"] == nexts[0]),
                  f"next payment {figures['下次还款金额（元）']}")

        table_node = lookup(found, pyatspi.ROLE_TABLE, "还款明细")
        table = table_node.queryTable()
        rows = list(csv.reader(io.StringIO(subprocess.run([cli, "--file", loan, "--csv"], check=True,
                                                           capture_output=True, text=True).stdout)))
        check(table.nRows == len(rows) - 1, f"{table.nRows} rows, jorvane-cli prints {len(rows) - 1}")
        headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
        check(headers == rows[0], f"headers {headers}, jorvane-cli's {rows[0]}")
        date_column = headers.index("日期")
        for r in [0, 35, table.nRows - 1]:
            cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
            check(cells == rows[r + 1], f"row {r + 1} reads {cells}, jorvane-cli prints {rows[r + 1]}")
            paid = cells[date_column] <= today
            said = table.getRowDescription(r)
            check(said == ("已还" if paid else ""), f"row {r + 1} ({cells[date_column]}) described {said!r}")
            check(table.getAccessibleAt(r, 3).description == said, "the cell's description")
            print(" | ".join(f"{h} {c}" for h, c in zip(headers, cells)) + (f"  ({said})" if said else ""))
        print("figures: " + "; ".join(f"{k} {v}" for k, v in figures.items()))
    finally:
        app_process.terminate()
        try:
            app_process.wait(10)
        except subprocess.TimeoutExpired:
            app_process.kill()


if __name__ == "__main__":
    main(*sys.argv[1:])
