#!/usr/bin/env python3
"""What a screen reader reads of a running program's window, through AT-SPI.

Usage: atspi_tree.py PROGRAM-NAME WINDOW-NAME TIMEOUT-SECONDS [PRESS...]

Waits until the program shows a window of that name on the accessibility bus, with something
in it, and until two walks of it in a row read the same (the content fades in as the window
opens); then prints one JSON object a line for every node of the window, the window first:
path, role, name, description, the text of a text node and the value of a value node, the
states focusable, focused, visible and showing, and step: "" as the window opened. Then, for
each PRESS, presses the control of that name as a screen reader does (or, for "key:NAME", the
key NAME on the keyboard, through xdotool on $DISPLAY) and prints the window again once it
has changed and settled, with step the name pressed.
Exits 0 when it read everything within the time, 77 when there is no pyatspi, 1 otherwise (a
line on stderr says what went wrong).
"""
import json
import subprocess
import sys
import time

try:
    import pyatspi
except Exception as error:  # noqa: BLE001 - any failure means the bindings are not usable
    print(f"no pyatspi: {error}", file=sys.stderr)
    sys.exit(77)


def find_app(program):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == program:
            return app
    return None


def window_named(app, name):
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and window.name == name:
            return window
    return None


def said(node):
    """The text and value a reader reads beside the name and description."""
    text, value = "", ""
    try:
        reader = node.queryText()
        text = reader.getText(0, reader.characterCount)
    except NotImplementedError:
        pass
    try:
        value = str(node.queryValue().currentValue)
    except NotImplementedError:
        pass
    return text, value


def walk(node, path, nodes):
    states = node.getState()
    here = f"{path}/{node.getRoleName()}:{node.name}"
    text, value = said(node)
    nodes.append({
        "path": here,
        "role": node.getRoleName(),
        "name": node.name or "",
        "description": node.description or "",
        "text": text,
        "value": value,
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "visible": states.contains(pyatspi.STATE_VISIBLE),
        "showing": states.contains(pyatspi.STATE_SHOWING),
    })
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            walk(child, here, nodes)


def read_window(program, window_name):
    """The window's nodes, or None while the program shows no such window with content."""
    app = find_app(program)
    if app is None:
        return None
    # Every read asks the program, never a copy kept from an earlier walk.
    app.setCacheMask(pyatspi.cache.NONE)
    app.clearCache()
    window = window_named(app, window_name)
    if window is None or window.childCount == 0:
        return None
    if not window.getState().contains(pyatspi.STATE_SHOWING):
        return None
    nodes = []
    walk(window, "", nodes)
    return nodes


def press(program, window_name, name):
    """Does the first action (Press) of the focusable node of that name in the window, or
    types the key a "key:" name names."""
    if name.startswith("key:"):
        typed = subprocess.run(["xdotool", "key", name[4:]], timeout=10, check=False)
        return typed.returncode == 0
    app = find_app(program)
    window = window_named(app, window_name) if app is not None else None
    found = window is not None and pyatspi.findDescendant(
        window, lambda n: n.name == name and n.getState().contains(pyatspi.STATE_FOCUSABLE))
    if not found:
        return False
    return found.queryAction().doAction(0)


def settle(program, window_name, deadline, before):
    """The window's nodes once two walks in a row read the same and differ from `before`."""
    last = None
    while time.monotonic() < deadline:
        try:
            nodes = read_window(program, window_name)
        except Exception as error:  # noqa: BLE001 - a node went away mid-walk: walk again
            print(f"walk: {error}", file=sys.stderr)
            nodes = None
        if nodes is not None and nodes == last and nodes != before:
            return nodes
        last = nodes
        time.sleep(0.2)
    return None


def main():
    program, window_name, timeout = sys.argv[1], sys.argv[2], float(sys.argv[3])
    presses = sys.argv[4:]
    deadline = time.monotonic() + timeout
    nodes = settle(program, window_name, deadline, None)
    if nodes is None:
        try:
            apps = [a.name for a in pyatspi.Registry.getDesktop(0) if a is not None]
        except Exception as error:  # noqa: BLE001
            apps = [f"(no desktop: {error})"]
        print(f"no window {window_name!r} of {program!r} on the accessibility bus; "
              f"programs there: {apps}", file=sys.stderr)
        sys.exit(1)
    step = ""
    while True:
        for node in nodes:
            print(json.dumps(dict(node, step=step), ensure_ascii=False), flush=True)
        if not presses:
            return
        step = presses.pop(0)
        if not press(program, window_name, step):
            print(f"no control {step!r} to press", file=sys.stderr)
            sys.exit(1)
        nodes = settle(program, window_name, deadline, nodes)
        if nodes is None:
            print(f"the window did not change after pressing {step!r}", file=sys.stderr)
            sys.exit(1)


if __name__ == "__main__":
    main()
