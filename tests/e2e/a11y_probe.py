#!/usr/bin/env python3
"""What a screen reader finds of the client on the AT-SPI bus, for the accessibility e2e test.

  a11y_probe.py dump APP             every shown object of the application, one JSON list
  a11y_probe.py press APP ROLE NAME  the "press" action of the first shown object so named
  a11y_probe.py focus APP            the object the keyboard is on: the innermost shown object
                                     with the focused state (a list's current row within its
                                     list), one JSON object
  a11y_probe.py events APP SECONDS [ROLE NAME [DESCRIPTION]]
                                     the window, focus, name, description and announcement
                                     events of the application
                                     seen within SECONDS (or until SIGTERM), or until one of
                                     an object of that role and name ("*": any) with that
                                     description, one JSON list (prints "ready" first)
"""
import json
import signal
import sys

import pyatspi
from gi.repository import GLib


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def describe(acc):
    states = acc.getState()
    entry = {
        "role": acc.getRoleName(),
        "name": acc.name or "",
        "states": sorted(pyatspi.stateToString(s) for s in states.getStates()),
        "actions": [],
        "text": "",
        "children": acc.childCount,
    }
    try:
        action = acc.queryAction()
        entry["actions"] = [action.getName(i).lower() for i in range(action.nActions)]
    except NotImplementedError:
        pass
    try:
        text = acc.queryText()
        entry["text"] = text.getText(0, -1)
    except NotImplementedError:
        pass
    return entry


def walk(acc, out):
    if acc is None:
        return
    states = acc.getState()
    if acc.getRole() != pyatspi.ROLE_APPLICATION and not states.contains(pyatspi.STATE_SHOWING):
        return
    out.append((acc, describe(acc)))
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), out)


def shown(app_name):
    app = application(app_name)
    if app is None:
        return []
    out = []
    walk(app, out)
    return out


def main(argv):
    command, app_name = argv[1], argv[2]
    if command == "dump":
        print(json.dumps([d for _, d in shown(app_name)], ensure_ascii=False))
        return 0
    if command == "press":
        role, name = argv[3], argv[4]
        for acc, d in shown(app_name):
            if d["role"] == role and d["name"] == name and "press" in d["actions"]:
                acc.queryAction().doAction(d["actions"].index("press"))
                print(json.dumps({"ok": True}))
                return 0
        print(json.dumps({"ok": False}))
        return 1
    if command == "focus":
        # A scroll area's viewport shares its edit's focus: the edit is what a reader follows.
        focused = [(a, d) for a, d in shown(app_name)
                   if "focused" in d["states"] and d["role"] != "filler"]
        if not focused:
            print("{}")
            return 0
        acc, d = focused[-1]
        d["parent"] = describe(acc.parent) if acc.parent is not None else {}
        d["parent"].pop("children", None)
        print(json.dumps(d, ensure_ascii=False))
        return 0
    if command == "events":
        # Listens at most argv[3] seconds; with a role and a name after it, stops at the first
        # event of an object of that role and name.
        seen = []
        awaited = (argv[4], argv[5]) if len(argv) > 5 else None
        awaited_description = argv[6] if len(argv) > 6 else None

        def on_event(event):
            try:
                source = event.source
                if source is None or source.getApplication().name != app_name:
                    return
                seen.append({"type": event.type, "role": source.getRoleName(),
                             "name": source.name or "",
                             "description": source.description or ""})
                role_and_name = (seen[-1]["role"], seen[-1]["name"])
                if awaited is not None and all(a in ("*", b) for a, b in zip(awaited, role_and_name)) \
                        and awaited_description in (None, seen[-1]["description"]):
                    pyatspi.Registry.stop()
            except Exception:  # an object that went away meanwhile
                pass

        kinds = ["window:activate", "window:create", "object:state-changed:showing",
                 "object:announcement", "object:property-change:accessible-name",
                 "object:property-change:accessible-description",
                 "focus:", "object:state-changed:focused"]
        pyatspi.Registry.registerEventListener(on_event, *kinds)
        GLib.timeout_add(int(float(argv[3]) * 1000), pyatspi.Registry.stop)
        # Stopped early (SIGTERM): what was seen is still printed.
        GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGTERM,
                             lambda: pyatspi.Registry.stop() or False)
        print("ready", flush=True)
        pyatspi.Registry.start()
        print(json.dumps(seen, ensure_ascii=False), flush=True)
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
