#!/usr/bin/python3
"""A screen reader started before the program: hears its focus events and
wants, within a deadline and before any key, one it can read, on the entry
named by a question, as a reader would speak it at start-up.

    listen.py READY   touches READY once listening; exits 0 on hearing it
"""
import re
import sys
import time

import pyatspi
from gi.repository import GLib

QUESTION = re.compile(r"^([1-9]|10) razy ([1-9]|10)$")
DEADLINE = 15.0
heard = []


def on_focus(event):
    if not event.detail1:
        return
    # The session is the program's own, so every focus event in it is the
    # program's; one that cannot be read is kept, to be shown on failure.
    try:
        source = event.source
        source.clear_cache()
        heard.append((source.getRoleName(), source.name))
    except Exception as e:  # not to be looked up: what a reader cannot say
        heard.append(("unreadable", str(e)))


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
open(sys.argv[1], "w").close()
deadline = time.monotonic() + DEADLINE
context = GLib.MainContext.default()
while time.monotonic() < deadline:
    while context.iteration(False):
        pass
    if any(role == "text" and QUESTION.match(name) for role, name in heard):
        print("reader heard at start-up: %r" % heard)
        sys.exit(0)
    time.sleep(0.02)
print("FAIL: a reader started before the program heard no question at start-up, only %r" % heard,
      file=sys.stderr)
sys.exit(1)
