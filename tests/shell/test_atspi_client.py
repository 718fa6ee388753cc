#!/usr/bin/env python3
"""A screen reader's view of the program, over AT-SPI from a separate process.

Run by atspi_session.sh, which provides the X server, the session bus and the
accessibility bus: starts the program, finds its window in the accessibility
tree, prints the tree, checks the names, roles and actions,
types a loan through the editable-text interface, presses "计算" through its
action, reads the first and last months from the table interface, hears the
error message of an empty field as the field's description, and closes the
program through "关闭".

Every wait is for a condition, with a time limit.
    atspi_client.py PROGRAM
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

LIMIT = 30.0  # seconds, for any one condition
INVALID = "请重新输入正确的数据!"
HEADERS = ["期次", "偿还本息", "偿还利息", "偿还本金", "剩余本金"]
FIRST_MONTH = ["1", "16800.60", "229.17", "16571.44", "83428.56"]
LAST_MONTH = ["6", "16800.60", "38.41", "16762.19", "0.00"]


def pump(seconds):
    """Runs the main loop (which delivers AT-SPI events) for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(what, condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        try:
            value = condition()
        except GLib.Error:  # the object is not there (yet)
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        pump(0.05)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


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


def main(program):
    # Listening before the program starts: it learns of the listener when it
    # joins the bus, so no event can be sent before it knows.
    descriptions = []
    pyatspi.Registry.registerEventListener(
        lambda e: descriptions.append((e.source.name, e.source.description)),
        "object:property-change:accessible-description")

    program_process = subprocess.Popen([program])
    try:
        def find_frame():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is None or app.get_process_id() != program_process.pid:
                    continue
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
    main(sys.argv[1])
