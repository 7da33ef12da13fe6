#!/usr/bin/python3
"""Drives the running native Rachulec from outside: reads it through AT-SPI,
types into it with real key presses (xdotool on X11, wtype on Wayland), and
closes it through its title bar's close button.

    drive.py PID WINDOW drill   a few answer rounds, then close
    drive.py PID WINDOW first   read the first question, then close
    drive.py PID WINDOW picture answer right, see the praise picture drawn, close
    drive.py PID WINDOW orca    what Orca says at start-up and of the verdicts, close

PID is the program's process, WINDOW its X window (on Wayland, "-"). Exits non-zero with a
message on the first thing that is not as expected.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

QUESTION = re.compile(r"^([1-9]|10) razy ([1-9]|10)$")
TIMEOUT = 10.0


class Failure(Exception):
    pass


def fresh(accessible):
    # The library caches texts it has read once; read them anew each time.
    accessible.clear_cache()
    return accessible


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; returns that."""
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        try:
            last = probe()
        except Exception as e:  # the tree changes under us while it starts
            last = e
        if last and not isinstance(last, Exception):
            return last
        time.sleep(0.05)
    raise Failure("%s: not within %.0f s (last seen: %r)" % (what, timeout, last))


ROLES = {pyatspi.ROLE_PUSH_BUTTON: "Button", pyatspi.ROLE_TEXT: "Edit", pyatspi.ROLE_IMAGE: "Image",
         pyatspi.ROLE_LABEL: "Label"}
KINDS = {"object:state-changed:focused": "focus", "object:property-change:accessible-name": "name",
         "object:property-change:accessible-description": "description"}


class Events:
    """What a screen reader hears of the program: its controls' focus, name and
    description events, in the order they come, each read as it arrives."""

    def __init__(self, pid):
        self.pid = pid
        self.log = None
        pyatspi.Registry.registerEventListener(self.on_event, *KINDS)

    def on_event(self, event):
        if self.log is None:
            return
        kind = KINDS.get(event.type)
        if kind is None or (kind == "focus" and not event.detail1):
            return
        try:
            source = event.source
            if source.get_process_id() != self.pid or source.getRole() not in ROLES:
                return
            source = fresh(source)
            self.log.append((kind, ROLES[source.getRole()], source.name, source.description))
        except Exception:  # gone meanwhile
            return
        self.last = time.monotonic()

    def during(self, action, focused, quiet=1.0):
        """The events action causes, until none has come for quiet seconds.
        focused: the role of the control that holds the window's focus before.
        On Wayland every wtype run is a keyboard of its own, the only one, and
        sway enters the window anew with each: GTK then reports again the
        focus it had, which no key of a user's does; that report is left out."""
        self.log, self.last = [], None
        action()
        deadline = time.monotonic() + TIMEOUT
        context = GLib.MainContext.default()
        while time.monotonic() < deadline and (self.last is None or time.monotonic() < self.last + quiet):
            while context.iteration(False):
                pass
            time.sleep(0.02)
        log, self.log = self.log, None
        if not os.environ.get("DISPLAY") and log and log[0][:2] == ("focus", focused):
            log.pop(0)
        return log


def expect_focus_moved(events, role, name, description, left=None):
    """One focus event, on role with the final texts, the control taking it
    renamed at most once; before it texts of other controls. left, (ROLE,
    CAPTION): the control the focus leaves changes its caption, and a reader
    takes a change of the focused control for news of it, so nothing of it
    comes before the focus and only its new caption and description after (its
    caption's label may follow). Without left, the focus is the last."""
    focus = [i for i, e in enumerate(events) if e[0] == "focus"]
    if len(focus) != 1 or events[focus[0]] != ("focus", role, name, description):
        raise Failure("heard %r, not one focus on %s %r %r" % (events, role, name, description))
    before, after = events[:focus[0]], events[focus[0] + 1:]
    if len([e for e in events if e[0] == "name" and e[1] == role]) > 1:
        raise Failure("%s renamed more than once: %r" % (role, events))
    if left is None:
        if after:
            raise Failure("heard %r after the focus: %r" % (after, events))
    else:
        if any(e[1] == left[0] for e in before):
            raise Failure("%s changed before the focus left it: %r" % (left[0], events))
        if ("name", left[0], left[1], "") not in after or any(
                e[1] not in (left[0], "Label") or e[2] != left[1] for e in after):
            raise Failure("heard %r after the focus, not %s renamed %r: %r" % (
                after, left[0], left[1], events))
    print("heard: %s" % " | ".join("%s %s %r" % e[:3] for e in events))


def press(pid, *args):
    """xdotool's words: type --delay MS TEXT, key NAME, windowfocus --sync WINDOW."""
    command = ["xdotool"] + list(args)
    if not os.environ.get("DISPLAY"):
        # wtype drops its first key unless it waits a moment before it.
        if args[0] == "type":
            command = ["wtype", "-s", "50", "-d", args[2], "--", args[3]]
        elif args[0] == "key":
            command = ["wtype", "-s", "50", "-k", args[1]]
        else:
            command = ["swaymsg", "-q", "[pid=%d] focus" % pid]
    try:
        subprocess.run(command, check=True, timeout=TIMEOUT)
    except (subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
        raise Failure(str(e))


class Drill:
    def __init__(self, pid, window):
        self.pid = pid
        self.window = window
        self.app = wait_for("the program on the accessibility bus", lambda: self.find_app(pid), 30)
        if self.app.name != "Rachulec":
            raise Failure("the application is named %r on the accessibility bus" % self.app.name)
        self.frame = wait_for("its window", lambda: self.find(self.app, lambda a: a.getRole() == pyatspi.ROLE_FRAME))
        self.entry = wait_for("the entry", lambda: self.find(self.frame, lambda a: a.getRole() == pyatspi.ROLE_TEXT))
        self.button = wait_for(
            "the button", lambda: self.find(self.frame, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                                            a.name in ("Sprawdzenie", "Dalej")))

    @staticmethod
    def find_app(pid):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    @staticmethod
    def find(root, predicate):
        for a in descendants(root):
            if predicate(a):
                return a
        return None

    def question(self):
        """The factors of the question shown now."""
        name = fresh(self.entry).name
        m = QUESTION.match(name)
        if not m:
            raise Failure("entry named %r, not a question" % name)
        return int(m.group(1)), int(m.group(2))

    def state(self):
        b = fresh(self.button)
        return b.name, b.description

    def expect_answering(self):
        state = wait_for("back to answering", lambda: self.state()[0] == "Sprawdzenie" and self.state())
        if state[1]:
            raise Failure("verdict %r still given while answering" % state[1])
        return self.question()

    def expect_verdict(self, verdict):
        wait_for("button 'Dalej' described %r" % verdict, lambda: self.state() == ("Dalej", verdict))
        # The picture beside the verdict is named by it too.
        wait_for("picture named %r" % verdict, lambda: self.find(
            self.frame, lambda a: a.getRole() == pyatspi.ROLE_IMAGE and fresh(a).name == verdict))

    def expect_score(self, pattern):
        """The score line, the window's status bar, matches pattern in full."""
        seen = []

        def probe():
            label = self.find(self.frame, lambda a: a.getRole() == pyatspi.ROLE_STATUS_BAR and
                              fresh(a).name.startswith("[ODPOWIEDZI]"))
            seen[:] = [label and label.name]
            return label is not None and re.fullmatch(pattern, label.name) is not None

        try:
            wait_for("score line matching %r" % pattern, probe)
        except Failure as e:
            raise Failure("%s; it reads %r" % (e, seen[0] if seen else None))

    def keys(self, *args):
        press(self.pid, *args)

    def text(self):
        t = fresh(self.entry).queryText()
        return t.getText(0, t.characterCount)

    def type(self, text):
        self.keys("type", "--delay", "30", text)
        # A key then judges what the entry holds: let the typing arrive first.
        wait_for("entry holding %r" % text, lambda: self.text() == text)

    def answer(self, text, key="Return"):
        self.type(text)
        self.keys("key", key)

    def close(self):
        title_buttons = [a for a in descendants(self.frame)
                         if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a is not self.button]
        close = [a for a in title_buttons if a.name == "Close"]
        if not close:
            raise Failure("no close button among %r" % [a.name for a in title_buttons])
        action = close[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "click" not in names:
            raise Failure("close button offers %r" % names)
        action.doAction(names.index("click"))


def drill(d):
    # The window has the X focus so that real key presses reach it.
    d.keys("windowfocus", "--sync", d.window)
    f1, f2 = d.expect_answering()
    print("first question: %d razy %d" % (f1, f2))
    d.expect_score(r"\[ODPOWIEDZI\]\nwszystkie: 0\npoprawne: 0")
    events = Events(d.pid)

    # Right answer with Enter, then Enter brings the next question; a reader
    # hears the button once, with its final texts, and the new question once.
    d.type(str(f1 * f2))
    heard = events.during(lambda: d.keys("key", "Return"), "Edit")
    expect_focus_moved(heard, "Button", "Dalej", "Dobrze!")
    d.expect_verdict("Dobrze!")
    heard = events.during(lambda: d.keys("key", "Return"), "Button")
    g1, g2 = d.expect_answering()
    if (g1, g2) == (f1, f2):
        raise Failure("a mastered pair asked again at once")
    expect_focus_moved(heard, "Edit", "%d razy %d" % (g1, g2), "", ("Button", "Sprawdzenie"))

    # Wrong answer: the verdict gives the product.
    d.type(str(g1 * g2 + 1))
    heard = events.during(lambda: d.keys("key", "Return"), "Edit")
    expect_focus_moved(heard, "Button", "Dalej", "Wynik: %d" % (g1 * g2))
    d.expect_verdict("Wynik: %d" % (g1 * g2))
    d.keys("key", "Return")
    h1, h2 = d.expect_answering()

    # Not a number is not judged: the entry is emptied, the question stays.
    d.answer("abc")
    wait_for("entry emptied", lambda: d.text() == "")
    if d.expect_answering() != (h1, h2):
        raise Failure("question changed after a text that is not a number")

    # Keypad Enter judges and goes on as Enter does.
    d.answer(str(h1 * h2), "KP_Enter")
    d.expect_verdict("Dobrze!")
    d.keys("key", "KP_Enter")
    d.expect_answering()
    # Three judged, two right; the separator is the locale's.
    d.expect_score(r"\[ODPOWIEDZI\]\nwszystkie: 3\npoprawne: 2 \(66[.,]7%\)")
    print("three answers judged")


def first(d):
    f1, f2 = d.expect_answering()
    print("first question: %d razy %d" % (f1, f2))


def picture(d):
    """The praise picture is drawn: within the image's place some pixel is
    not the colour of the window right beside it (X11 only)."""
    d.keys("windowfocus", "--sync", d.window)
    f1, f2 = d.expect_answering()
    d.answer(str(f1 * f2))
    d.expect_verdict("Dobrze!")
    image = d.find(d.frame, lambda a: a.getRole() == pyatspi.ROLE_IMAGE)
    x, y, w, h = image.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    frame_x, frame_y, _, _ = d.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    time.sleep(0.3)  # the drawing follows the state a frame later
    shot = subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (
        w + 1, h, frame_x + x - 1, frame_y + y), "txt:-"], capture_output=True, text=True,
        timeout=TIMEOUT, check=True).stdout
    colours = {}
    for line in shot.splitlines()[1:]:
        where, _, rest = line.partition(":")
        colours[tuple(int(v) for v in where.split(","))] = rest.split()[-1]
    beside = {c for (px, _), c in colours.items() if px == 0}
    inside = {c for (px, _), c in colours.items() if px > 0}
    if not inside - beside:
        raise Failure("no picture drawn at %r: only %r" % ((x, y, w, h), inside))


class Speech:
    """What Orca says: the SPEECH OUTPUT entries of its debug log ($RACHULEC_ORCA_LOG)
    from the program's start ($RACHULEC_ORCA_FROM, a byte offset) on, read as
    they are written."""
    ENTRY = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?\{")
    DEADLINE = 30.0
    QUIET = 1.0  # what Orca says of one key has come once it is quiet this long

    def __init__(self):
        self.log = open(os.environ["RACHULEC_ORCA_LOG"], "rb")
        self.log.seek(int(os.environ["RACHULEC_ORCA_FROM"]))
        self.rest = b""
        self.pending = None
        self.said = []
        self.last = time.monotonic()

    def read(self):
        self.rest += self.log.read()
        lines = self.rest.split(b"\n")
        self.rest = lines.pop()
        for line in lines:
            line = line.decode("utf-8", "replace")
            # A text of several lines goes on in indented lines; it is said
            # with spaces between them.
            if self.pending is not None:
                line = self.pending + " " + line.strip()
                self.pending = None
            m = self.ENTRY.search(line)
            if m:
                self.said.append(m.group(1).strip())
                self.last = time.monotonic()
            elif "SPEECH OUTPUT: '" in line:
                self.pending = line

    def after(self, action, what, done):
        """What Orca says once action is done (None: since the program started):
        everything up to the first quiet spell after done(said) holds."""
        mark = 0
        if action:
            self.read()
            mark = len(self.said)
            action()
        deadline = time.monotonic() + self.DEADLINE
        while time.monotonic() < deadline:
            self.read()
            said = self.said[mark:]
            if done(said) and time.monotonic() >= self.last + self.QUIET:
                return said
            time.sleep(0.05)
        raise Failure("Orca did not say %s within %.0f s; it said %r" % (what, self.DEADLINE,
                                                                       self.said[mark:]))


# The question field as Orca speaks it: its name, then its role.
SPOKEN_QUESTION = re.compile(r"^(([1-9]|10) razy ([1-9]|10)) text\b")
VERDICTS = re.compile(r"Dobrze!|Wynik: \d+")


def expect_score_read(speech, pid, score):
    """Orca reads the score line, in full, as the window's status bar."""
    said = speech.after(lambda: press(pid, "key", "Insert+KP_Enter", "Insert+KP_Enter"),
                        "the status bar", lambda said: any("status" in s.lower() for s in said))
    print("Orca on Insert+KP_Enter twice: %r" % said)
    if not any(re.fullmatch(score + " statusbar.", s) for s in said):
        raise Failure("Orca did not read the score line %r as the status bar: %r" % (score, said))


def questions(said):
    return [m for m in map(SPOKEN_QUESTION.match, said) if m]


def expect_verdict(said, verdict):
    """The button once, its new caption "Dalej" before the verdict, the verdict
    once, no other verdict and not the caption it had while answering."""
    verdicts = [v for line in said for v in VERDICTS.findall(line)]
    button = [i for i, line in enumerate(said) if line.startswith("Dalej")]
    spoken = [i for i, line in enumerate(said) if verdict in VERDICTS.findall(line)]
    if verdicts != [verdict]:
        raise Failure("Orca said the verdicts %r, not %r once: %r" % (verdicts, verdict, said))
    if len(button) != 1 or button[0] > spoken[0]:
        raise Failure("Orca did not say the button 'Dalej' once, before %r: %r" % (verdict, said))
    if any("Sprawdzenie" in line for line in said):
        raise Failure("Orca said the stale caption 'Sprawdzenie': %r" % said)
    unasked_score(said)


def unasked_score(said):
    """The score line is read when asked for, not with every question and verdict."""
    if any("ODPOWIEDZI" in line for line in said):
        raise Failure("Orca read the score line unasked: %r" % said)


def expect_next_question(said):
    """The new question once, and nothing of the button the focus leaves: not
    the caption it takes back ("Sprawdzenie"), nor the one it had ("Dalej"),
    nor the verdict it was described by."""
    stale = [line for line in said if "Sprawdzenie" in line or "Dalej" in line or VERDICTS.search(line)]
    if stale:
        raise Failure("Orca said %r of the button it left: %r" % (stale, said))
    if len(questions(said)) != 1:
        raise Failure("Orca did not say the next question once: %r" % said)
    unasked_score(said)


def orca(pid, window):
    """What the screen reader Orca says. Nothing here asks the program over
    AT-SPI before the end: a question asked of a control changes what it tells
    a reader afterwards, and Orca asks only what it needs."""
    speech = Speech()

    # At start-up, before any key: the question field, named by the question.
    said = speech.after(None, "a question at start-up", questions)
    print("Orca at start-up: %r" % said)
    f1, f2 = (int(questions(said)[-1].group(n)) for n in (2, 3))
    press(pid, "windowfocus", "--sync", window)

    def answer(text, verdict):
        # Orca echoes each key: the typing has arrived once it said them all.
        speech.after(lambda: press(pid, "type", "--delay", "30", text), "the keys %r" % text,
                     lambda said: "".join(s for s in said if len(s) == 1) == text)
        said = speech.after(lambda: press(pid, "key", "Return"), "the verdict %r" % verdict,
                            lambda said: any(verdict in VERDICTS.findall(s) for s in said))
        print("Orca after %s and Enter: %r" % (text, said))
        expect_verdict(said, verdict)

    answer(str(f1 * f2), "Dobrze!")
    said = speech.after(lambda: press(pid, "key", "Return"), "the next question", questions)
    print("Orca on going on: %r" % said)
    expect_next_question(said)
    g1, g2 = (int(questions(said)[0].group(n)) for n in (2, 3))
    answer(str(g1 * g2 + 1), "Wynik: %d" % (g1 * g2))

    # The score line, wherever the focus is: Orca reads the window's status
    # bar on Insert+KP_Enter pressed twice (first the title).
    score = r"\[ODPOWIEDZI\] wszystkie: 2 poprawne: 1 \(50%\)"
    expect_score_read(speech, pid, score)
    said = speech.after(lambda: press(pid, "key", "Return"), "the next question", questions)
    print("Orca on going on: %r" % said)
    expect_next_question(said)
    expect_score_read(speech, pid, score)


def main():
    pid, window, mode = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    try:
        if mode == "orca":
            orca(pid, window)  # before anything else asks the program over AT-SPI
            Drill(pid, window).close()
        else:
            d = Drill(pid, window)
            {"drill": drill, "first": first, "picture": picture}[mode](d)
            d.close()
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
