#!/usr/bin/python3
"""A status area's side of an exported menu, through libdbusmenu-glib's own client.

    dbusmenu_client.py SERVICE PATH STEP...

Steps run in order on the session bus of DBUS_SESSION_BUS_ADDRESS:
    layout              print the menu's items as one JSON line
    click ID            send a "clicked" event the way hosts do (EventGroup); print its result
    show                tell the menu it is about to be shown (AboutToShowGroup)
    await ID KEY VALUE  wait until item ID's property KEY reads VALUE (JSON); print the layout
    accel ID            print item ID's shortcut as a GTK menu labels it (libdbusmenu-gtk's
                        reading of the key names, then GTK's accelerator label)
Every wait is bounded; a step that times out prints what it waited for and exits with 2.
"""

import json
import sys

import gi

gi.require_version("Dbusmenu", "0.4")
from gi.repository import Dbusmenu, GLib  # noqa: E402

TIMEOUT_MS = 5000
KEYS = ("type", "label", "enabled", "visible", "shortcut", "accessible-desc", "children-display")


def spin_until(done, what):
    loop = GLib.MainLoop()
    timed_out = []

    def check(*_):
        if done():
            loop.quit()
            return False
        return True

    def give_up():
        timed_out.append(True)
        loop.quit()
        return False

    if done():
        return
    poll = GLib.timeout_add(10, check)
    guard = GLib.timeout_add(TIMEOUT_MS, give_up)
    loop.run()
    for source in (poll, guard):
        if GLib.MainContext.default().find_source_by_id(source):
            GLib.source_remove(source)
    if timed_out:
        print(json.dumps({"timeout": what}), flush=True)
        sys.exit(2)


def properties(item):
    # As a host reads them: a property left out reads as its default.
    values = {}
    for key in KEYS:
        value = item.property_get_variant(key)
        if value is not None:
            values[key] = value.unpack()
    return values


def gtk_accelerator_label(item):
    gi.require_version("DbusmenuGtk3", "0.4")
    gi.require_version("Gtk", "3.0")
    from gi.repository import DbusmenuGtk3, Gtk  # noqa: E402
    key, modifiers = DbusmenuGtk3.menuitem_property_get_shortcut(item)
    return Gtk.accelerator_get_label(key, modifiers) if key else ""


def layout(root):
    return [dict(id=child.get_id(), **properties(child)) for child in root.get_children()]


def find(root, item_id):
    return next((c for c in root.get_children() if c.get_id() == item_id), None)


def main():
    client = Dbusmenu.Client.new(sys.argv[1], sys.argv[2])
    results = []
    client.connect("event-result", lambda _c, item, _n, _d, _t, error: results.append(
        {"clicked": item.get_id(), "error": error not in (None, 0)}))
    spin_until(lambda: client.get_root() is not None and client.get_root().get_children(),
               "the menu's layout")
    steps = sys.argv[3:]
    while steps:
        step, steps = steps[0], steps[1:]
        root = client.get_root()
        if step == "layout":
            print(json.dumps({"layout": layout(root)}, ensure_ascii=False), flush=True)
        elif step == "click":
            item = find(root, int(steps[0]))
            steps = steps[1:]
            count = len(results)
            item.handle_event("clicked", GLib.Variant("i", 0), 0)
            spin_until(lambda: len(results) > count, "the click's result")
            print(json.dumps(results[-1]), flush=True)
        elif step == "show":
            # The answer is not handed to Python; "await" waits for what it brings.
            root.send_about_to_show(None, None)
        elif step == "await":
            item_id, key, value = int(steps[0]), steps[1], json.loads(steps[2])
            steps = steps[3:]

            def reads():
                item = find(client.get_root(), item_id)
                return item is not None and properties(item).get(key) == value

            spin_until(reads, "item %d's %s to read %s" % (item_id, key, value))
            print(json.dumps({"layout": layout(client.get_root())}, ensure_ascii=False),
                  flush=True)
        elif step == "accel":
            item = find(root, int(steps[0]))
            steps = steps[1:]
            print(json.dumps({"accel": gtk_accelerator_label(item)}, ensure_ascii=False),
                  flush=True)
        else:
            print(json.dumps({"unknown step": step}), flush=True)
            sys.exit(2)


if __name__ == "__main__":
    main()
