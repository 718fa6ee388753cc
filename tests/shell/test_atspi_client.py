#!/usr/bin/env python3
"""A screen reader's view of the program, over AT-SPI from a separate process.

Run by atspi_session.sh, which provides the X server, the session bus and the
accessibility bus: starts the program, finds its window in the accessibility
tree, prints the tree, checks the names, roles and actions,
types a loan through the editable-text interface, presses "计算" through its
action, reads the first and last months from the table interface, hears the
error message of an empty field as the field's description, opens the plan
and the combined-loan windows from the table's menu with the keyboard (the
keys through xdotool, as a user presses them) and reads them, and closes the
program through "关闭".

In the plan window it types an event, adds and calculates through the
buttons' actions, reads the event table and hears the first month after the
event in its row's description; in the combined-loan window it types the
commercial part, calculates, and reads cells with their column headers,
compared with what jorvane-cli prints for the same loan.

Every wait is for a condition, with a time limit.
    atspi_client.py PROGRAM JORVANE_CLI
"""
import csv
import io
import pathlib
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "support"))
from atspi_waits import LIMIT, check, pump, wait_for  # noqa: E402

INVALID = "请重新输入正确的数据!"
HEADERS = ["期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"]
FIRST_MONTH = ["1", "16800.60", "229.17", "16571.44", "83428.56"]
LAST_MONTH = ["6", "16800.60", "38.41", "16762.19", "0.00"]


def walk(node, visit, depth=0):
    """Depth-first over the tree; a table's cells are not walked (a client
    reads them through the table interface)."""
    visit(node, depth)
    if node.getRole() == pyatspi.ROLE_TABLE:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, visit, depth + 1)


def dump(frame):
    lines = []

    def visit(node, depth):
        role = node.getRoleName()
        if node.getRole() == pyatspi.ROLE_LIST_ITEM:
            return
        line = "  " * depth + f"{role} {node.name!r}"
        if node.getRole() == pyatspi.ROLE_LIST:
            line += f" ({node.childCount} items)"
        if node.description:
            line += f" description={node.description!r}"
        actions = action_names(node)
        if actions:
            line += " actions=" + ",".join(actions)
        if node.getRole() == pyatspi.ROLE_TABLE:
            table = node.queryTable()
            line += f" rows={table.nRows} columns={table.nColumns} children={node.childCount}"
            line += " headers=" + "|".join(node.getChildAtIndex(c).name for c in range(table.nColumns))
            if table.nRows:
                line += " row 1=" + "|".join(table.getAccessibleAt(0, c).name for c in range(table.nColumns))
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                line += f" labelled-by={relation.getTarget(0).name!r}"
        lines.append(line)

    walk(frame, visit)
    return "\n".join(lines)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, f"{node.name!r} has no press action: {names}")
    check(action.doAction(names.index("Press")), f"pressing {node.name!r} failed")


def find_window(app, role, name):
    for j in range(app.childCount):
        window = app.getChildAtIndex(j)
        if window is not None and window.getRole() == role and window.name == name and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def collected(window):
    found = {}
    walk(window, lambda node, depth: found.setdefault((node.getRole(), node.name), node))
    return found


def lookup(found, role, name):
    node = found.get((role, name))
    check(node is not None, f"no object of role {role} named {name!r}")
    return node


def open_from_menu(table_node, keys):
    """The main window given the keyboard (there is no window manager to give
    it back when a dialog closes) and its schedule table focused, then the
    table's menu opened with the Menu key and an entry chosen with the arrow
    keys and Enter."""
    window_id = subprocess.run(["xdotool", "search", "--name", "^Jorvane$"], check=True, capture_output=True,
                               text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    check(table_node.queryComponent().grabFocus(), "focusing the table")
    wait_for("the table's focus", lambda: table_node.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "Menu"], check=True)
    pump(0.5)
    subprocess.run(["xdotool", "key"] + keys, check=True)


def read_plan_window(app, table_node):
    open_from_menu(table_node, ["Up", "Up", "Up", "Return"])
    window = wait_for("the plan window", lambda: find_window(app, pyatspi.ROLE_DIALOG, "调整还款计划"))
    print(dump(window))
    found = collected(window)
    for name in ["贷款金额（万元）", "贷款期限（月）", "贷款利率（%，年利率）", "还款方式", "期次", "提前还款金额（万元）",
                 "新利率（%，年利率）", "最后一期", "减少期数", "利息总额", "节省利息", "还款总额"]:
        lookup(found, pyatspi.ROLE_TEXT, name)
    group = lookup(found, pyatspi.ROLE_PANEL, "调整方式")
    check([group.getChildAtIndex(i).name for i in range(group.childCount)] == ["缩短还款期限", "减少每月还款"],
          "the choices' group")
    check(lookup(found, pyatspi.ROLE_TEXT, "贷款金额（万元）").queryText().getText(0, -1) == "10", "the loan shown")

    lookup(found, pyatspi.ROLE_TEXT, "期次").queryEditableText().setTextContents("2")
    lookup(found, pyatspi.ROLE_TEXT, "提前还款金额（万元）").queryEditableText().setTextContents("1")
    press(lookup(found, pyatspi.ROLE_PUSH_BUTTON, "添加"))
    events = lookup(found, pyatspi.ROLE_TABLE, "调整事件").queryTable()
    wait_for("the event in the list", lambda: events.nRows == 1)
    row = [events.getAccessibleAt(0, c).name for c in range(events.nColumns)]
    headers = [events.getColumnHeader(c).name for c in range(events.nColumns)]
    check(headers == ["期次", "提前还款（万元）", "新利率（%）", "调整方式"], f"event headers {headers}")
    check(row == ["2", "1", "", "缩短还款期限"], f"the event reads {row}")

    press(lookup(found, pyatspi.ROLE_PUSH_BUTTON, "计算"))
    plan = lookup(found, pyatspi.ROLE_TABLE, "调整后的还款计划").queryTable()
    wait_for("the plan's months", lambda: plan.nRows > 0)
    note = plan.getRowDescription(2)
    check(note == "调整后首期：第 2 期后提前还款 1 万元（缩短还款期限）", f"month 3 described as {note!r}")
    check(plan.getRowDescription(1) == "", "month 2 has a description")
    check(plan.getAccessibleAt(2, 0).description == note, "the cell's description")
    last = lookup(found, pyatspi.ROLE_TEXT, "最后一期").queryText().getText(0, -1)
    check(last == str(plan.nRows), f"last month {last} for {plan.nRows} rows")
    print(f"plan: {headers} {row}; month 3: {note!r}; last month {last}")

    press(lookup(found, pyatspi.ROLE_PUSH_BUTTON, "关闭"))
    wait_for("the plan window closed", lambda: find_window(app, pyatspi.ROLE_DIALOG, "调整还款计划") is None)


def read_combined_window(app, table_node, cli):
    open_from_menu(table_node, ["Up", "Up", "Return"])
    window = wait_for("the combined-loan window", lambda: find_window(app, pyatspi.ROLE_DIALOG, "组合贷款"))
    print(dump(window))
    found = collected(window)
    for name in ["公积金贷款金额（万元）", "公积金贷款期限（月）", "公积金贷款利率（%，年利率）", "商业贷款期限（月）",
                 "首月月供合计", "公积金每期月供", "商业每期月供", "利息总额", "还款总额", "最后一期"]:
        lookup(found, pyatspi.ROLE_TEXT, name)
    for name, text in [("商业贷款金额（万元）", "80"), ("商业贷款期限（月）", "12"), ("商业贷款利率（%，年利率）", "4.2")]:
        lookup(found, pyatspi.ROLE_TEXT, name).queryEditableText().setTextContents(text)
    press(lookup(found, pyatspi.ROLE_PUSH_BUTTON, "计算"))
    table = lookup(found, pyatspi.ROLE_TABLE, "组合贷款还款计划").queryTable()
    wait_for("the twelve combined months", lambda: table.nRows == 12)
    headers = [table.getColumnHeader(c).name for c in range(table.nColumns)]
    printed = subprocess.run([cli, "--loan", "10", "--months", "6", "--rate", "2.75", "--commercial-loan", "80",
                              "--commercial-months", "12", "--commercial-rate", "4.2", "--csv"],
                             check=True, capture_output=True, text=True).stdout
    rows = list(csv.reader(io.StringIO(printed)))
    check(headers == rows[0], f"headers {headers}, jorvane-cli's {rows[0]}")
    for r in [0, 5, 6, 11]:  # the 公积金 part ends with month 6
        cells = [table.getAccessibleAt(r, c).name for c in range(table.nColumns)]
        check(cells == rows[r + 1], f"month {r + 1} reads {cells}, jorvane-cli prints {rows[r + 1]}")
        cell = table.getAccessibleAt(r, 6)
        check(table.getColumnAtIndex(cell.getIndexInParent()) == 6, "the cell's column from its index")
        print(f"month {r + 1}: " + " | ".join(f"{h} {c}" for h, c in zip(headers, cells)))
    press(lookup(found, pyatspi.ROLE_PUSH_BUTTON, "关闭"))
    wait_for("the combined-loan window closed", lambda: find_window(app, pyatspi.ROLE_DIALOG, "组合贷款") is None)


def main(program, cli):
    # Listening before the program starts: it learns of the listener when it
    # joins the bus, so no event can be sent before it knows.
    descriptions = []
    pyatspi.Registry.registerEventListener(
        lambda e: descriptions.append((e.source.name, e.source.description)),
        "object:property-change:accessible-description")

    program_process = subprocess.Popen([program])
    try:
        def find_app():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == program_process.pid:
                    return app
            return None

        def find_frame():
            app = find_app()
            if app is not None:
                for j in range(app.childCount):
                    window = app.getChildAtIndex(j)  # None while it is being made
                    if window is not None and window.getRole() == pyatspi.ROLE_FRAME and \
                            window.getState().contains(pyatspi.STATE_SHOWING):
                        return window
            check(program_process.poll() is None, "the program ended early")
            return None

        frame = wait_for("the program's window", find_frame)
        print(dump(frame))
        check(frame.name == "Jorvane", f"window named {frame.name!r}")

        found = {}

        def collect(node, depth):
            found.setdefault((node.getRole(), node.name), node)

        walk(frame, collect)

        def get(role, name):
            node = found.get((role, name))
            check(node is not None, f"no object of role {role} named {name!r}")
            return node

        buttons = {name: get(pyatspi.ROLE_PUSH_BUTTON, name) for name in ["计算", "重置", "最小化", "关闭"]}
        for name, button in buttons.items():
            check("Press" in action_names(button), f"{name} cannot be pressed")
        edits = {name: get(pyatspi.ROLE_TEXT, name) for name in
                 ["贷款金额（万元）", "贷款期限（月）", "贷款利率（%，年利率）", "利息总额", "每期月供", "还款总额", "每月递减"]}
        combo = next(node for (role, _), node in found.items() if role == pyatspi.ROLE_COMBO_BOX)
        labels = [r.getTarget(0).name for r in combo.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(labels == ["贷款期限："], f"term presets labelled by {labels}")
        group = get(pyatspi.ROLE_PANEL, "还款方式")
        check([group.getChildAtIndex(i).name for i in range(group.childCount)] == ["等额本息", "等额本金"],
              "the group does not hold the two methods")
        check(all(group.getChildAtIndex(i).getRole() == pyatspi.ROLE_RADIO_BUTTON for i in range(2)),
              "the methods are not radio buttons")
        for name in ["www.jorvane.com", "3、附最新商业贷款和公积金贷款利率表。"]:
            check("Press" in action_names(get(pyatspi.ROLE_LINK, name)), f"link {name} cannot be pressed")
        table_node = get(pyatspi.ROLE_TABLE, "还款计划")
        table = table_node.queryTable()
        check(table.nRows == 0 and table.nColumns == 5, "the table is not empty with five columns")
        check([table_node.getChildAtIndex(c).name for c in range(5)] == HEADERS, "column headers")

        # A loan typed through the client, calculated through the button's action.
        for name, text in [("贷款金额（万元）", "10"), ("贷款期限（月）", "6"), ("贷款利率（%，年利率）", "2.75")]:
            check(edits[name].queryEditableText().setTextContents(text), f"typing into {name}")
            check(edits[name].queryText().getText(0, -1) == text, f"{name} does not read {text}")
        press(buttons["计算"])
        wait_for("the six months in the table", lambda: table.nRows == 6)
        first = [table.getAccessibleAt(0, c).name for c in range(5)]
        last = [table.getAccessibleAt(5, c).name for c in range(5)]
        check(first == FIRST_MONTH, f"first month reads {first}")
        check(last == LAST_MONTH, f"last month reads {last}")
        check([table.getColumnHeader(c).name for c in range(5)] == HEADERS, "headers of the cells")
        cell = table.getAccessibleAt(5, 4)
        check(table.getRowAtIndex(cell.getIndexInParent()) == 5 and
              table.getColumnAtIndex(cell.getIndexInParent()) == 4, "the cell's place from its index")
        check(edits["每期月供"].queryText().getText(0, -1) == "16800.60", "the payment")
        print("row 1: " + " | ".join(first))
        print("row 6: " + " | ".join(last))

        # An empty loan: its message is heard as the field's description.
        loan = edits["贷款金额（万元）"]
        loan.queryEditableText().setTextContents("")
        press(buttons["计算"])
        wait_for("the message as the loan field's description",
                 lambda: ("贷款金额（万元）", INVALID) in descriptions)
        check(loan.description == INVALID, f"description {loan.description!r}")
        print(f"after an empty loan: {loan.name!r} description={loan.description!r}")
        loan.queryEditableText().setTextContents("10")
        press(buttons["计算"])
        wait_for("the description cleared", lambda: loan.description == "")

        # The windows of the table's menu, opened with the keys a user presses.
        read_plan_window(find_app(), table_node)
        read_combined_window(find_app(), table_node, cli)

        press(buttons["关闭"])
        deadline = time.monotonic() + LIMIT
        while program_process.poll() is None and time.monotonic() < deadline:
            pump(0.05)
        check(program_process.poll() == 0, f"the program did not end cleanly after 关闭: {program_process.poll()}")
        print("atspi_client: all checks passed")
    finally:
        if program_process.poll() is None:
            program_process.kill()
            program_process.wait()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
