#!/usr/bin/python3
"""Reads what a screen reader receives of the window through AT-SPI, page by page, with the
sample sketch open: label relations, descriptions, names of lists, the controls in the tree,
the tables' headers and cells, the choices' roles, the status line's text, the computed
amounts. Prints the figures; with --check it fails (exit 1) on every shortfall."""
import re
import shutil
import subprocess
import sys
import time

import pyatspi

CHECK = "--check" in sys.argv
CONTROL_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX,
                 pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TABLE,
                 pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_PASSWORD_TEXT}
BARE_NUMBER = re.compile(r"^[\d\s.,%-]*$")
problems = []


def wait_for_frame(seconds=30):
    end = time.time() + seconds
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None:
                continue
            for frame in app:
                if frame is not None and frame.name.startswith("ovix-Skizze"):
                    return frame
        time.sleep(0.5)
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def showing(node):
    s = states(node)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def relation_targets(node, kind):
    targets = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == kind:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


def in_side_panel(node):
    while node is not None:
        if node.name in ("Was fehlt noch?",) or node.getRole() in (pyatspi.ROLE_MENU_BAR,
                                                                     pyatspi.ROLE_TOOL_BAR):
            return True
        node = node.parent
    return False


def controls(frame):
    found = []
    for node in walk(frame):
        if node.getRole() not in CONTROL_ROLES or not showing(node) or in_side_panel(node):
            continue
        # the line of an editable list is part of the list
        if node.parent is not None and node.parent.getRole() == pyatspi.ROLE_COMBO_BOX:
            continue
        # a table's cell editor is part of the table
        if any(a.getRole() == pyatspi.ROLE_TABLE for a in ancestors(node)):
            continue
        found.append(node)
    return found


def ancestors(node):
    node = node.parent
    while node is not None:
        yield node
        node = node.parent


def labelled(node, frame):
    if relation_targets(node, pyatspi.RELATION_LABELLED_BY):
        return True
    if node.getRole() == pyatspi.ROLE_TABLE:
        # Qt's tables keep no relations: the label says whose label it is
        for other in walk(frame):
            if other.getRole() == pyatspi.ROLE_LABEL and any(
                    t == node for t in relation_targets(other, pyatspi.RELATION_LABEL_FOR)):
                return True
    return False


def value_of(node):
    """The value a control shows: its text, or a list's chosen entry."""
    if node.getRole() == pyatspi.ROLE_TABLE:
        return ""
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        for child in walk(node):
            if child is node:
                continue
            if child.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                return text_of(child)
            if child.getState().contains(pyatspi.STATE_SELECTED):
                return child.name
    return text_of(node)


def name_problem(node):
    name = node.name.strip()
    value = value_of(node)
    if not name:
        return "no name"
    if value and name == value.strip():
        return "named by its value"
    if BARE_NUMBER.match(name):
        return "a bare number"
    return ""


def show_page(frame, index):
    for node in walk(frame):
        if node.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
            tab = node.getChildAtIndex(index)
            action = tab.queryAction()
            for i in range(action.nActions):
                if action.getName(i).lower() in ("press", "click", "switch"):
                    action.doAction(i)
                    break
            else:
                action.doAction(0)
            time.sleep(1.0)
            return


def page_figures(frame, index):
    show_page(frame, index)
    found = controls(frame)
    figures = {"controls": len(found), "labelled": 0, "described": 0, "required": 0,
               "lists": 0, "named lists": 0, "bad names": []}
    names = {}
    for node in found:
        role = node.getRole()
        problem = name_problem(node)
        if problem:
            figures["bad names"].append("%s (%s): %s" % (node.name, node.getRoleName(), problem))
        elif node.name in names and role != pyatspi.ROLE_RADIO_BUTTON:
            figures["bad names"].append("%s twice" % node.name)
        names[node.name] = True
        if role == pyatspi.ROLE_COMBO_BOX:
            figures["lists"] += 1
            figures["named lists"] += not problem
        if role not in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON):
            if labelled(node, frame):
                figures["labelled"] += 1
            elif CHECK:
                problems.append("page %d: %s has no label" % (index + 1, node.name))
        if node.description.strip():
            figures["described"] += 1
        if "erforderlich" in node.description:
            figures["required"] += 1
    for bad in figures["bad names"]:
        problems.append("page %d: %s" % (index + 1, bad))
    return figures, found


def table_figures(table):
    t = table.queryTable()
    headers = [t.getColumnHeader(c) for c in range(t.nColumns)]
    empty = sum(1 for h in headers if h is None or not h.name.strip())
    rows = [t.getRowHeader(r) for r in range(t.nRows)]
    bad_rows = sum(1 for h in rows if h is None or name_problem(h))
    return t, empty, len(headers), bad_rows, len(rows)


def focus_window():
    """Without a window manager the window is made active by giving it the X focus."""
    if shutil.which("xdotool"):
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^ovix-Skizze",
                        "windowfocus"], check=False, capture_output=True, timeout=10)
        time.sleep(0.3)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=False,
                   capture_output=True, timeout=10)
    time.sleep(0.4)


def find_dialog(app, title, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == title and showing(window):
                return window
        time.sleep(0.3)
    return None


def dialog_figures(frame, keys, title):
    """Opens a dialog by its keys, reads its controls' names and roles, closes it (Escape)."""
    app = frame.parent
    focus_window()
    key(*keys)
    dialog = find_dialog(app, title)
    if dialog is None:
        shown = [app.getChildAtIndex(i).name for i in range(app.childCount)
                 if app.getChildAtIndex(i) is not None and showing(app.getChildAtIndex(i))]
        problems.append("dialog %s did not open (windows: %s)" % (title, shown))
        for _ in shown[1:]:
            key("Escape")
        return None
    found = [n for n in walk(dialog) if showing(n) and states(n).contains(
        pyatspi.STATE_FOCUSABLE) and n.getRole() in CONTROL_ROLES | {pyatspi.ROLE_PUSH_BUTTON}
        and not (n.parent is not None and n.parent.getRole() in (pyatspi.ROLE_COMBO_BOX,
                                                                 pyatspi.ROLE_SPIN_BUTTON))]
    names = {}
    bad = []
    for node in found:
        problem = name_problem(node)
        if problem:
            bad.append("%s (%s): %s" % (node.name, node.getRoleName(), problem))
        elif node.name in names:
            bad.append("%s twice" % node.name)
        names[node.name] = True
    radios = [n.name for n in found if n.getRole() == pyatspi.ROLE_RADIO_BUTTON]
    key("Escape")
    for b in bad:
        problems.append("dialog %s: %s" % (title, b))
    return "%d controls, %d unusable names, radio buttons %s" % (len(found), len(bad), radios)


def main():
    frame = wait_for_frame()
    if frame is None:
        print("the window did not appear on the accessibility bus")
        return 1
    report = {}
    tables = {}
    for index, title in enumerate(("Basis-Daten", "Projektbeschreibung",
                                   "Finanzdaten und Partner")):
        figures, found = page_figures(frame, index)
        report[title] = figures
        if index == 0:
            amounts = [n for n in walk(frame) if n.name in (
                "Betrag der geplanten Fördermittel", "Förderquote in Prozent", "Gesamtmittel")
                and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)]
            focusable = sum(1 for n in amounts if states(n).contains(pyatspi.STATE_FOCUSABLE))
            figures["computed amounts focusable"] = "%d of 3" % focusable
            if CHECK and focusable != 3:
                problems.append("computed amounts focusable: %d of 3" % focusable)
            # the status line tells the hint of the focused field
            street = [n for n in found if n.name.startswith("Straße")]
            if street:
                focus_window()
                frame.queryComponent().grabFocus()
                time.sleep(0.5)
                street[0].queryComponent().grabFocus()
                time.sleep(0.7)
            status = [n for n in walk(frame) if n.getRole() == pyatspi.ROLE_STATUS_BAR
                      and n.name == "Hinweis zum Eingabefeld"]
            said = (text_of(status[0]) or status[0].description) if status else ""
            figures["status line text"] = said or "(none)"
            if CHECK and "Straße" not in said:
                problems.append("the status line gives no text: %r" % said)
        if index == 2:
            wanted = {"Sachmittel": False, "Eigenmittel": False, "Fördermittel": False,
                      "Förderquote": False}
            radios = 0
            for node in found:
                for key in wanted:
                    if node.name == key or node.name.startswith(key + " "):
                        wanted[key] = True
                radios += node.getRole() == pyatspi.ROLE_RADIO_BUTTON
            missing = [k for k, v in wanted.items() if not v]
            figures["missing controls"] = "%d of 4 %s" % (len(missing), missing)
            figures["choices as radio buttons"] = "%d of 3" % radios
            if CHECK and missing:
                problems.append("missing from the tree: %s" % missing)
            if CHECK and radios != 3:
                problems.append("choices as radio buttons: %d of 3" % radios)
            for node in found:
                if node.getRole() == pyatspi.ROLE_TABLE:
                    t, empty, cols, bad_rows, rows = table_figures(node)
                    tables[node.name.split(":")[0]] = (t, empty, cols, bad_rows, rows)
    dialogs = {}
    if shutil.which("xdotool"):
        show_page(frame, 0)
        for keys, title in ((("alt+d", "d"), "Drucken"), (("alt+d", "e"), "Seiteneinstellung"),
                            (("alt+h", "i"), "Info")):
            dialogs[title] = dialog_figures(frame, keys, title)
        if CHECK and dialogs.get("Drucken") and "Entwurf drucken" not in dialogs["Drucken"]:
            problems.append("Entwurf/Endfassung are no radio buttons: %s" % dialogs["Drucken"])
    finance = [v for k, v in tables.items() if k.startswith("Finanzierung")]
    lines = []
    for title, f in report.items():
        lines.append("%s: %d controls, label relations %d, descriptions %d, "
                     "'erforderlich' in %d, lists named %d of %d%s" % (
                         title, f["controls"], f["labelled"], f["described"], f["required"],
                         f["named lists"], f["lists"],
                         "".join(", %s: %s" % (k, v) for k, v in f.items()
                                 if k not in ("controls", "labelled", "described", "required",
                                              "lists", "named lists", "bad names"))))
        for bad in f["bad names"]:
            lines.append("    name: " + bad)
    for name, (t, empty, cols, bad_rows, rows) in tables.items():
        lines.append("table %s: %d of %d column headers empty, %d of %d row headers unusable"
                     % (name, empty, cols, bad_rows, rows))
        if CHECK and (empty or bad_rows):
            problems.append("table %s: headers missing" % name)
    for title, figures in dialogs.items():
        lines.append("dialog %s: %s" % (title, figures))
    if finance:
        t = finance[0][0]
        cells = [t.getAccessibleAt(0, c).name for c in range(t.nColumns)]
        lines.append("finance cells: %s" % cells)
        if CHECK and not any(re.match(r"^-?\d{1,3}(\.\d{3})+,\d\d$", c) for c in cells):
            problems.append("finance cells not as shown: %s" % cells)
    print("\n".join(lines))
    for p in problems:
        print("PROBLEM: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
