#!/usr/bin/python3
"""What a browser tells a screen reader of the page over AT-SPI, asked from
another process: prints, as JSON, the object with the focus and the page's
alert dialog, if any, each as role, name, description and ARIA role.

    exposed.py   (in the browser's D-Bus session)
"""
import json
import sys

import pyatspi


def describe(acc):
    if acc is None:
        return None
    try:
        attributes = dict(a.split(":", 1) for a in acc.getAttributes() if ":" in a)
    except Exception:
        attributes = {}
    return {"role": acc.getRoleName(), "name": acc.name, "description": acc.description,
            "aria": attributes.get("xml-roles", "")}


def walk(acc, depth=0):
    if acc is None or depth > 60:
        return
    yield acc
    try:
        children = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


focused = alert = None
desktop = pyatspi.Registry.getDesktop(0)
for app in [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]:
    for acc in walk(app):
        try:
            states = acc.getState()
            role = acc.getRole()
        except Exception:
            continue
        if states.contains(pyatspi.STATE_FOCUSED) and role not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DOCUMENT_WEB):
            focused = acc
        if role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and states.contains(pyatspi.STATE_SHOWING):
            alert = alert or acc
json.dump({"focused": describe(focused), "alert": describe(alert)}, sys.stdout)
