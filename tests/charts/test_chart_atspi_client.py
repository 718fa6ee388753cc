#!/usr/bin/env python3
"""The chart window as a screen reader finds it, over AT-SPI from a separate
process (run by tests/shell/atspi_session.sh, as test_atspi_client.py is).

Starts chart_window_helper (the panel with the 50 万元 example and its chart
window open), finds the window "还款图表", reads its description (the total
interest and its share, the month from which principal exceeds interest, the
remaining principal at a quarter, half and three quarters of the term),
switches to the tab "数据" through its action and reads the sample table
"图表数据" through the table interface: the five captions and months that
are the panel's own table's rows, read the same way.

    test_chart_atspi_client.py HELPER
"""
import pathlib
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from atspi_waits import check, wait_for  # noqa: E402

HEADERS = ["期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"]


def find(node, role, name):
    """The first object of `role` named `name` under `node`, depth first; a
    table's cells are not walked."""
    if node.getRole() == role and node.name == name:
        return node
    if node.getRole() == pyatspi.ROLE_TABLE:
        return None
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name)
            if found is not None:
                return found
    return None


def row(table, r):
    return [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]


def main(helper):
    process = subprocess.Popen([helper])
    try:
        def frame(name):
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None or app.get_process_id() != process.pid:
                    continue
                for j in range(app.childCount):
                    window = app.getChildAtIndex(j)
                    if window is not None and window.name == name and \
                            window.getState().contains(pyatspi.STATE_SHOWING):
                        return window
            check(process.poll() is None, f"the helper ended early: {process.poll()}")
            return None

        charts = wait_for("the chart window", lambda: frame("还款图表"))
        panel = wait_for("the panel", lambda: frame("Jorvane"))
        check(charts.getRole() == pyatspi.ROLE_FRAME, f"the chart window is a {charts.getRoleName()}")
        description = charts.description
        print(f"description: {description}")
        panel_table = find(panel, pyatspi.ROLE_TABLE, "还款计划").queryTable()
        check(panel_table.nRows == 240, f"the panel's table has {panel_table.nRows} rows")
        interest = find(panel, pyatspi.ROLE_TEXT, "利息总额").queryText().getText(0, -1)
        check(f"利息总额 {interest} 元" in description, "the description lacks the total interest " + interest)
        share = re.search(r"占还款总额的 (\d+\.\d)%", description)
        check(share is not None, "the description lacks the interest's share")
        crossover = re.search(r"从第 (\d+) 期起本金多于利息", description)
        check(crossover is not None, "the description lacks the crossover month")
        # The crossover month is the first of the panel's rows whose principal
        # part is the larger, compared in cents.
        cents = lambda text: round(float(text) * 100)
        first = next(r + 1 for r in range(240)
                     if cents(row(panel_table, r)[3]) > cents(row(panel_table, r)[2]))
        check(int(crossover.group(1)) == first, f"crossover {crossover.group(1)}, the rows say {first}")
        for month in (60, 120, 180):
            remaining = row(panel_table, month - 1)[4]
            check(f"第 {month} 期后 {remaining} 元" in description,
                  f"the description lacks the remaining principal after month {month}")

        tab = find(charts, pyatspi.ROLE_PAGE_TAB, "数据")
        check(tab is not None, "no tab 数据")
        action = tab.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        check(len(names) > 0, "the tab has no action")
        action.doAction(0)
        table_node = wait_for("the sample table",
                              lambda: (lambda t: t if t is not None and
                                       t.getState().contains(pyatspi.STATE_SHOWING) else None)(
                                  find(charts, pyatspi.ROLE_TABLE, "图表数据")))
        table = table_node.queryTable()
        check(table.nColumns == 5, f"{table.nColumns} columns")
        check([table.getColumnHeader(c).name for c in range(5)] == HEADERS, "the sample table's captions")
        check(table.nRows == 240, f"{table.nRows} samples of 240 months")
        for r in (0, 59, 239):
            check(row(table, r) == row(panel_table, r), f"sample {r + 1} reads {row(table, r)}")
        print("sample 1: " + " | ".join(row(table, 0)))
        print("sample 240: " + " | ".join(row(table, 239)))
        print("chart_atspi_client: all checks passed")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


if __name__ == "__main__":
    main(sys.argv[1])
