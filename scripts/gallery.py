#!/usr/bin/env python3
"""Plays the game under a virtual display by real input and takes a picture of every screen.

Run by scripts/gallery.sh. Where to point is read from the game's own layout dump
(STEADING_UI_DUMP): each frame whose interface changed, the game writes its open windows and
their visible elements with pixel rectangles, and the pointer is moved by xdotool to the middle
of the element wanted. Nothing is clicked by name inside the game: the window system's events
are all it gets.

Beside the elements the dump has "state" lines (the fade, the tooltip up, the loop, the tool in
hand, a pending drag, the camera). A step acts, then waits for the state it needs rather than for
a time, however slowly a busy machine draws; each picture is checked against the dump before and
after it is taken, and one that does not show its caption is a failure. Any failure exits 1.
"""
import argparse
import html
import re
import os
import shutil
import signal
import subprocess
import sys
import threading
import time


class Element:
    def __init__(self, fields):
        (_, order, self.path, self.kind, x, y, w, h, enabled, clickable, hotkey) = fields[:11]
        self.order = int(order)
        self.x, self.y, self.w, self.h = int(x), int(y), int(w), int(h)
        self.enabled = enabled == "1"
        self.clickable = clickable == "1"
        self.hotkey = int(hotkey)
        self.text = fields[11] if len(fields) > 11 else ""
        self.tip = fields[12] if len(fields) > 12 else ""
        self.name = self.path.rsplit("/", 1)[-1]
        self.dialog = ""

    def centre(self):
        return self.x + self.w // 2, self.y + self.h // 2

    def __repr__(self):
        return f"{self.dialog}:{self.path} [{self.x} {self.y} {self.w} {self.h}] '{self.text}'"


class Layout:
    def __init__(self, text):
        self.dialogs = []   # (order, path), front first
        self.elements = []
        self.screen = (0, 0, 100)
        self.states = {}    # key: its fields ("tool": ["RoadTool", "Template/..."])
        names = {}
        for line in text.splitlines():
            fields = line.split("\t")
            if fields[0] == "screen" and len(fields) >= 4:
                self.screen = (int(fields[1]), int(fields[2]), int(fields[3]))
            elif fields[0] == "state" and len(fields) >= 3:
                self.states[fields[1]] = fields[2:]
            elif fields[0] == "dialog" and len(fields) >= 3:
                names[int(fields[1])] = fields[2]
                self.dialogs.append(fields[2])
            elif fields[0] == "element" and len(fields) >= 11:
                e = Element(fields)
                e.dialog = names.get(e.order, "?")
                self.elements.append(e)

    def has_dialog(self, part):
        return any(part in d for d in self.dialogs)

    def find(self, name, dialog=None, text=None):
        """Frontmost visible element of that name (or ending a path with it) with a real size."""
        for e in self.elements:
            if dialog and dialog not in e.dialog:
                continue
            # Toolbar entries are named after their resource ("Toolbar_Homes").
            if e.name != name and not e.name.endswith("_" + name):
                continue
            if text is not None and text not in e.text:
                continue
            if e.w <= 0 or e.h <= 0:
                continue
            return e
        return None

    # --- What the game says of itself beside the layout (its "state" lines) ---------------
    def state(self, key, index=0, default=""):
        values = self.states.get(key, [])
        return values[index] if index < len(values) else default

    def loop(self):
        return self.state("loop")

    def fade(self):
        """Percent of the screen the fade covers; 100 while the dump says nothing yet."""
        value = self.state("fade")
        return int(value) if value.isdigit() else 100

    def tool(self):
        """The tool in hand: (class, template path in lower case), ('', '') outside a town."""
        return self.state("tool"), self.state("tool", 1).replace("\\", "/").lower()

    def holds(self, template):
        """Whether the tool in hand is the one for that template (its file's name, any case)."""
        return self.tool()[1].endswith("/" + template.lower() + ".rsc")

    def empty_handed(self):
        return self.tool()[0] in ("EditTool", "none") and self.state("drag") != "1"

    def tooltip(self):
        """(window, element path) of the tooltip up, or None."""
        values = self.states.get("tooltip", ["-"])
        return (values[0], values[1] if len(values) > 1 else "") if values[0] != "-" else None

    def tooltip_on(self, name):
        tip = self.tooltip()
        return bool(tip) and (tip[1] == name or tip[1].endswith("/" + name) or tip[1].endswith("_" + name))

    def camera(self):
        """(x, z, flying) of the camera's look-at point, or None outside a town."""
        values = self.states.get("camera")
        if not values or len(values) < 6:
            return None
        return float(values[0]), float(values[1]), values[5] == "1"

    # Windows that lie over everything without being what the player looks at.
    OVERLAYS = ("ToolTip", "BuildId", "EventNotify", "AutoSave", "TutorialHighlight", "TutorialPointer")

    def top(self):
        """The frontmost window, tooltips and the like aside."""
        return next((d for d in self.dialogs if not any(o in d for o in self.OVERLAYS)), "")

    def busy(self):
        """A list still being filled or a store at work says so on screen."""
        return any(e.name in ("pageBusy", "textPleaseWait") for e in self.elements) or \
            any(e.text.startswith("Please wait") for e in self.elements)

    def text(self, name, dialog=None):
        e = self.find(name, dialog)
        return e.text if e else ""

    def all(self, name=None, dialog=None, kind=None):
        return [e for e in self.elements
                if (name is None or e.name == name) and (dialog is None or dialog in e.dialog)
                and (kind is None or e.kind == kind) and e.w > 0 and e.h > 0]


class Gallery:
    def __init__(self, args, width, height, scale, label):
        self.args = args
        self.width, self.height, self.scale = width, height, scale
        self.label = label
        self.display = None   # Xvfb's choice
        self.work = os.path.join(args.out, "work", label)
        self.dump = os.path.join(self.work, "ui.txt")
        self.pictures = []
        self.faults = []      # failures: a screen not shown, or shown under a wrong caption
        self.findings = []    # what the layout audit saw (scrolled lists reach past the screen)
        self.xvfb = None
        self.game = None
        self.offset = (0, 0)
        self.step = 0
        self.audited = set()

    # --- The display and the game ---------------------------------------------------------
    def start_display(self):
        """Xvfb picks a free display number itself and writes it down a pipe once it answers: a
        socket or lock left by another program (or another size of this gallery) is never taken."""
        read, write = os.pipe()
        try:
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                          f"{self.width}x{self.height}x24", "-nolisten", "tcp"],
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, pass_fds=(write,))
        finally:
            os.close(write)
        number = b""
        end = time.time() + 60
        with os.fdopen(read, "rb") as pipe:
            while time.time() < end and not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            raise RuntimeError("Xvfb did not start")
        self.display = int(number)
        # The server is ours: it answers on that number.
        for _ in range(100):
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=self.xenv(), capture_output=True).returncode == 0:
                return
            time.sleep(0.1)
        raise RuntimeError(f"Xvfb :{self.display} does not answer")

    def start_game(self, *game_args):
        os.makedirs(os.path.join(self.work, "config"), exist_ok=True)
        os.makedirs(os.path.join(self.work, "save"), exist_ok=True)
        ini = os.path.join(self.work, "config", "settings.ini")
        if not os.path.exists(ini):
            with open(ini, "w") as f:
                f.write(f"[Video]\nWidth = {self.width}\nHeight = {self.height}\nWindowWidth = {self.width}\n"
                        f"WindowHeight = {self.height}\nFullscreen = 0\n[Game]\nUIScale = {self.scale}\n"
                        "AutoPause = 0\nEdgeScroll = 0\n")
        env = dict(os.environ)
        env.update(DISPLAY=f":{self.display}", SDL_AUDIODRIVER="dummy",
                   STEADING_CONFIG_DIR=os.path.join(self.work, "config"),
                   STEADING_SAVE_DIR=os.path.join(self.work, "save"),
                   STEADING_UI_DUMP=self.dump)
        if os.path.exists(self.dump):
            os.remove(self.dump)
        self.log = open(os.path.join(self.work, "game.log"), "a")
        self.game = subprocess.Popen([self.args.game, *game_args], env=env, stdout=self.log, stderr=self.log)
        self.wait(lambda l: l.dialogs, 300, "the first frame")
        self.find_window()

    def find_window(self):
        try:
            out = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.game.pid)],
                                 env=self.xenv(), capture_output=True, text=True, timeout=10).stdout.split()
            if out:
                geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", out[0]], env=self.xenv(),
                                     capture_output=True, text=True, timeout=10).stdout
                values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
                self.offset = (int(values.get("X", 0)), int(values.get("Y", 0)))
        except (subprocess.TimeoutExpired, ValueError):
            pass

    def stop_game(self):
        if self.game and self.game.poll() is None:
            self.game.send_signal(signal.SIGTERM)
            try:
                self.game.wait(10)
            except subprocess.TimeoutExpired:
                self.game.kill()
                self.game.wait()
        self.game = None

    def stop(self):
        self.stop_game()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    def xenv(self):
        env = dict(os.environ)
        env["DISPLAY"] = f":{self.display}"
        return env

    # --- Looking --------------------------------------------------------------------------
    def layout(self):
        try:
            with open(self.dump) as f:
                return Layout(f.read())
        except FileNotFoundError:
            return Layout("")

    def frames(self):
        """Frames the game has drawn so far (the dump's companion file), or -1."""
        try:
            with open(self.dump + ".frame") as f:
                return int(f.read().strip() or -1)
        except (FileNotFoundError, ValueError):
            return -1

    def drawn(self, seconds=60.0):
        """Waits until the game has drawn two more frames: what the dump shows now is on the
        screen then (a loaded machine draws a large screen slowly)."""
        start = self.frames()
        if start < 0:
            return
        end = time.time() + seconds
        while time.time() < end and self.frames() < start + 2:
            if self.game and self.game.poll() is not None:
                return
            time.sleep(0.05)

    def wait(self, predicate, seconds=10.0, what="", quiet=False):
        end = time.time() + seconds
        while time.time() < end:
            if self.game and self.game.poll() is not None:
                raise RuntimeError(f"the game ended ({self.game.returncode}) waiting for {what}")
            l = self.layout()
            r = predicate(l)
            if r:
                return r
            time.sleep(0.2)
        if not quiet:
            self.note(f"waited {seconds:.0f} s for {what} in vain")
        return None

    def note(self, text):
        """A failure: something the tour could not show, or showed wrong. Any makes the run fail."""
        line = f"[{self.label}] {text}"
        print(line, flush=True)
        self.faults.append(text)

    def settle(self, seconds=None):
        time.sleep(seconds if seconds is not None else self.args.settle)

    def ready(self, l, want=None, busy=False, tip=None):
        """Whether the screen is one to picture: no fade over it, no list still being filled
        (unless the picture is of that), the tooltip wanted up, and what the caption names."""
        if l.fade() != 0 or not l.dialogs:
            return False
        if not busy and l.busy():
            return False
        if tip and not l.tooltip_on(tip):
            return False
        return bool(want(l)) if want else True

    def shot(self, name, caption, want=None, busy=False, tip=None, seconds=None):
        """Waits until the dump shows what the caption names (want), the game has drawn it, and
        takes the picture; the dump read again after the picture must still show it, or the
        picture is taken again. A picture that never matches its caption is a failure."""
        seconds = seconds or self.args.timeout
        if not busy:
            self.settle()
        self.step += 1
        file = f"{self.label}-{self.step:02d}-{name}.png"
        path = os.path.join(self.args.out, file)
        good = False
        for attempt in range(3):
            self.wait(lambda l: self.ready(l, want, busy, tip), seconds if attempt == 0 else seconds / 3, "", quiet=True)
            before = self.layout()
            self.drawn()
            xwd = subprocess.run(["xwd", "-root", "-silent", "-display", f":{self.display}"], capture_output=True)
            after = self.layout()
            if self.ready(before, want, busy, tip) and self.ready(after, want, busy, tip):
                good = True
                break
        subprocess.run(["convert", "xwd:-", path], input=xwd.stdout, check=False)
        if not good:
            why = "a fade over it" if after.fade() else "a list still being filled" if not busy and after.busy() \
                else f"no tooltip on {tip}" if tip and not after.tooltip_on(tip) else "another screen"
            self.note(f"{file} does not show its caption '{caption}' ({why}; in front: {after.top() or 'nothing'})")
        self.pictures.append((file, caption, good))
        print(f"[{self.label}] {file}: {caption}" + ("" if good else " -- WRONG"), flush=True)
        return good

    # --- Acting ---------------------------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.xenv(), check=False)

    def move(self, x, y):
        self.xdo("mousemove", x + self.offset[0], y + self.offset[1])
        time.sleep(0.15)

    def frames_pass(self, count=2, seconds=4.0):
        """Waits until the game has run `count` more frames (so it has read an input given now),
        a few seconds at most."""
        start = self.frames()
        end = time.time() + seconds
        while start >= 0 and time.time() < end and self.frames() < start + count:
            time.sleep(0.03)

    def click_at(self, x, y, button=1):
        # The button stays down until the game has run a frame with it down: a loaded machine's
        # slow frames would otherwise see a press and release in one read.
        self.move(x, y)
        self.xdo("mousedown", button)
        self.frames_pass()
        self.xdo("mouseup", button)
        self.frames_pass(1, 2.0)

    def drag(self, x0, y0, x1, y1):
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        for i in range(1, 9):
            self.move(x0 + (x1 - x0) * i // 8, y0 + (y1 - y0) * i // 8)
        self.xdo("mouseup", 1)
        time.sleep(0.2)

    def key(self, *keys):
        for k in keys:
            self.xdo("keydown", k)
            self.frames_pass()
            self.xdo("keyup", k)
            self.frames_pass(1, 2.0)

    def act(self, action, want, what, tries=3, seconds=None):
        """Does something until the dump shows what it should bring (an input a loaded machine
        lost is given again); a failure names what never came."""
        seconds = seconds or self.args.timeout
        for attempt in range(tries):
            action()
            if self.wait(want, seconds / (1 if attempt == tries - 1 else 3), "", quiet=True):
                return True
        self.note(f"waited in vain for {what}")
        return False

    def element(self, name, dialog=None, seconds=30.0, text=None):
        return self.wait(lambda l: l.find(name, dialog, text), seconds, f"element {name}" + (f" in {dialog}" if dialog else ""))

    def click(self, name, dialog=None, seconds=30.0, text=None):
        e = self.element(name, dialog, seconds, text)
        if not e:
            return None
        if not e.enabled:
            self.note(f"{e.dialog} {e.path} is disabled")
        x, y = e.centre()
        if not (0 <= x < self.width and 0 <= y < self.height):
            self.note(f"{e.dialog} {e.path} lies off the screen at [{e.x} {e.y} {e.w} {e.h}]")
            return None
        self.click_at(x, y)
        return e

    def close_front(self, dialog):
        """Closes a window by its own close/cancel/OK button, else by Escape."""
        l = self.layout()
        for name in ("buttonClose", "buttonCancel", "buttonOk", "buttonNo", "buttonResume"):
            e = l.find(name, dialog)
            if e and 0 <= e.centre()[0] < self.width and 0 <= e.centre()[1] < self.height:
                self.click_at(*e.centre())
                if self.wait(lambda l: not l.has_dialog(dialog), self.args.timeout / 3, "", quiet=True):
                    return True
                break
        self.key("Escape")
        return self.wait(lambda l: not l.has_dialog(dialog), self.args.timeout, f"{dialog} to close")

    def audit(self, what):
        """Notes, for the report, any visible element the layout puts off the screen or any raw
        placeholder, once per element, with the screen it was first seen on. These are findings to
        look at, not failures: a scrolled list's rows lie past the screen's edge by design."""
        l = self.layout()
        for e in l.elements:
            key = (e.dialog, e.path)
            if key in self.audited:
                continue
            if e.w > 0 and e.h > 0 and (e.x < 0 or e.y < 0 or e.x + e.w > self.width or e.y + e.h > self.height):
                self.audited.add(key)
                self.findings.append(f"{e.dialog} {e.path} [{e.x} {e.y} {e.w} {e.h}] leaves the screen (seen on: {what})")
            if re.search(r"\{[0-9]+\}", e.text):
                self.audited.add(key)
                self.findings.append(f"{e.dialog} {e.path} shows '{e.text}' (seen on: {what})")

    def first_row(self, dialog):
        """The first row of a list window: its title text, else the row itself."""
        l = self.layout()
        rows = [e for e in l.all(dialog=dialog) if e.name.startswith("row") and e.kind == "GroupElement"]
        if not rows:
            return None
        row = min(rows, key=lambda e: (e.y, e.x))
        title = next((e for e in l.all(dialog=dialog) if e.path.startswith(row.path + "/") and e.text), None)
        return title or row

    def choose_first_row(self, dialog):
        """Clicks the list's first row, whether or not the window opened with one chosen, and
        waits for its OK button to take it."""
        row = self.wait(lambda l: self.first_row(dialog), self.args.timeout, f"a row in {dialog}")
        if not row:
            return False
        for _ in range(2):
            self.click_at(*row.centre())
            if self.wait(lambda l: (l.find("buttonOk", dialog) or row).enabled, self.args.timeout / 3, "", quiet=True):
                return True
            row = self.first_row(dialog) or row
        self.note(f"{dialog}: the first row was clicked, yet its OK button stays disabled")
        return False

    def open_window(self, button, dialog, window):
        """Clicks a button until the window it opens is in front."""
        return self.act(lambda: self.click(button, dialog), lambda l: window in l.top(), f"{window} (from {button})")

    def show_page(self, tab, dialog, page):
        """Clicks a window's tab until its page shows."""
        return self.act(lambda: self.click(tab, dialog), lambda l: l.find(page, dialog), f"the {page} of {dialog}")

    # --- The tour -------------------------------------------------------------------------
    def front_end(self):
        menu = "MainMenu.rsc"
        if not self.element("buttonNew", menu, self.args.timeout):
            return
        on_menu = lambda l: l.loop() == "menu" and menu in l.top()
        self.shot("menu", "Main menu", on_menu)
        self.audit("main menu")
        if self.open_window("buttonOptions", menu, "Options.rsc"):
            for tab, title in (("tabVideo", "Video"), ("tabAudio", "Audio"), ("tabControls", "Controls"),
                               ("tabGame", "Game")):
                page = "page" + title
                if self.show_page(tab, "Options.rsc", page):
                    self.shot(f"options-{title.lower()}", f"Options, {title} page",
                              lambda l, page=page: "Options.rsc" in l.top() and l.find(page, "Options.rsc"))
                    self.audit(f"options {title}")
            self.close_front("Options.rsc")
        for button, dialog, name, caption in (
                ("buttonLoad", "SaveLoad.rsc", "menu-load", "Main menu's Load list"),
                ("buttonScenario", "Scenario.rsc", "scenarios", "Scenarios"),
                ("buttonTutorial", "Tutorial.rsc", "tutorials", "Tutorials"),
                ("buttonMod", "Mod.rsc", "mods", "Mods"),
                ("buttonAchievement", "Achievement.rsc", "achievements", "Achievements")):
            if not self.wait(on_menu, self.args.timeout, "the main menu in front"):
                return
            if self.open_window(button, menu, dialog):
                self.shot(name, caption, lambda l, dialog=dialog: dialog in l.top())
                self.audit(caption)
                self.close_front(dialog)

    # The town the gallery founds: the river-trade start (it has a trading post, whose window
    # opens the trade window) on a seed whose post stands in the first view beside open ground.
    START_TEXT = "trading post"
    SEED = "8"

    def choose(self, combo, dialog, wanted, rows=6):
        """Picks the row of a combo box after which the dialog's description holds `wanted`. The
        dump lists an open box's rows (listRow0, listRow1...) where a click picks them."""
        for row in range(rows):
            c = self.element(combo, dialog)
            if not c:
                return False
            self.click_at(*c.centre())
            if not self.wait(lambda l: l.find("listRow0", dialog), self.args.timeout / 3, "", quiet=True):
                continue   # the click was lost: the list never opened
            r = self.layout().find(f"listRow{row}", dialog)
            if not r:
                self.click_at(*c.centre())   # fewer rows than asked: the list closes again
                return False
            self.click_at(*r.centre())
            if self.wait(lambda l: not l.find("listRow0", dialog) and wanted in l.text("textDescription", dialog).lower(),
                         self.args.timeout / 6, "", quiet=True):
                return True
        return False

    def type_into(self, name, dialog, text):
        """Empties an edit field key by key (a burst of keys may be taken as one) and types."""
        for _ in range(3):
            e = self.element(name, dialog)
            if not e:
                return False
            self.click_at(*e.centre())
            self.key("End")
            for _ in range(len(e.text) + 2):
                self.key("BackSpace")
            self.xdo("type", "--delay", "120", text)
            self.key("Return")
            if self.wait(lambda l: l.text(name, dialog) == text, self.args.timeout / 6, "", quiet=True):
                return True
        self.note(f"{dialog} {name} would not take '{text}'")
        return False

    def in_town(self, l):
        """A town on screen: its loop runs, the toolbar shows and no fade or loading screen is over it."""
        return l.loop() == "town" and l.fade() == 0 and l.has_dialog("Toolbar.rsc") and not l.has_dialog("Loading")

    def new_town(self):
        if not self.open_window("buttonNew", "MainMenu.rsc", "NewGame.rsc"):
            return False
        if not self.choose("comboCondition", "NewGame.rsc", self.START_TEXT):
            self.note(f"no start condition of the new town window speaks of a {self.START_TEXT}")
        self.type_into("editSeed", "NewGame.rsc", self.SEED)
        chosen = lambda l: "NewGame.rsc" in l.top() and self.START_TEXT in l.text("textDescription", "NewGame.rsc").lower() \
            and l.text("editSeed", "NewGame.rsc") == self.SEED and not l.find("listRow0", "NewGame.rsc")
        self.shot("new-town", f"New town: the river-trade start, seed {self.SEED}", chosen)
        self.audit("new town")
        # An open list, over the boxes below its own.
        c = self.element("comboCondition", "NewGame.rsc")
        if c and self.act(lambda: self.click_at(*c.centre()), lambda l: l.find("listRow0", "NewGame.rsc"), "the start list"):
            self.move(c.x + c.w + 20, c.y)
            self.shot("new-town-list", "New town: the start list open", lambda l: l.find("listRow0", "NewGame.rsc"))
            self.act(lambda: self.click_at(*c.centre()), lambda l: not l.find("listRow0", "NewGame.rsc"), "the start list to close")
        self.click("buttonOk", "NewGame.rsc")
        if not self.wait(self.in_town, 300, "the town"):
            return False
        self.shot("town", "The town at its start, with the toolbar and status bar", self.in_town)
        self.audit("town")
        return True

    SUB_BARS = ("Homes", "Food", "Industry", "Services", "Storage", "Farming", "Transport", "Removal", "Bookmarks")

    def toolbar(self):
        l = self.layout()
        for name in self.SUB_BARS:
            e = l.find(name, "Toolbar.rsc")
            if not e:
                self.note(f"toolbar entry {name} is not shown")
                continue
            x, y = e.centre()
            if not (0 <= x < self.width and 0 <= y < self.height):
                self.note(f"toolbar entry {name} lies off the screen at [{e.x} {e.y} {e.w} {e.h}]")
                continue
            if not self.act(lambda: self.click_at(x, y), lambda l: self.sub_bars_open(l) == 1, f"the {name} sub-bar"):
                self.close_sub_bars(f"the {name} sub-bar")
                continue
            self.move(x, y - 2)   # the pointer rests on the button: its tooltip
            self.shot(f"subbar-{name.lower()}", f"Toolbar with the {name} sub-bar open, the pointer resting on its button",
                      lambda l: self.sub_bars_open(l) == 1, tip=name)
            self.audit(f"sub-bar {name}")
            # The same button closes the group.
            self.click_at(x, y)
            self.close_sub_bars(f"the {name} sub-bar")
        # The groups answer the number keys too.
        self.move(self.width // 2, self.height // 3)
        if self.act(lambda: self.key("1"), lambda l: self.sub_bars_open(l) > 0, "a sub-bar opened by key 1"):
            self.shot("subbar-key1", "The first group's sub-bar opened by the key 1", lambda l: self.sub_bars_open(l) == 1)
            self.key("1")
            self.close_sub_bars("the sub-bar of key 1")

    def sub_bars_open(self, l=None):
        return len([d for d in (l or self.layout()).dialogs if "Toolbar.rsc" in d]) - 1

    def close_sub_bars(self, what):
        """Waits for the open group to close; only a group still open after a long wait is put
        away by Escape, and a pause menu that Escape opened instead is closed again."""
        if self.wait(lambda l: self.sub_bars_open(l) <= 0, self.args.timeout / 3, "", quiet=True):
            return
        self.key("Escape")
        if not self.wait(lambda l: self.sub_bars_open(l) <= 0 or l.has_dialog("Pause.rsc"), self.args.timeout, "", quiet=True):
            self.note(f"{what} stayed open after its button was clicked again and after Escape")
        self.clear_pause()

    def clear_pause(self):
        """Closes a pause menu left open (an Escape the game took another way than meant): every
        later step would be refused under it."""
        for _ in range(3):
            if not self.layout().has_dialog("Pause.rsc"):
                return True
            self.close_front("Pause.rsc")
        return not self.layout().has_dialog("Pause.rsc")

    open_group = None

    def open_tool(self, group, tool, shows_bar=False):
        """Takes up a group's tool (its toolbar entry Build<Template>) until the dump says it is
        in hand; another tool taken by a stray input is put away first."""
        template = tool[len("Build"):] if tool.startswith("Build") else tool
        for attempt in range(3):
            if attempt:
                self.put_away()
            if self.sub_bars_open() <= 0 and not self.act(lambda: self.click(group, "Toolbar.rsc"),
                                                          lambda l: self.sub_bars_open(l) > 0, f"the {group} sub-bar"):
                continue
            self.open_group = group
            t = self.element(tool, "Toolbar.rsc")
            if not t:
                continue
            self.click_at(*t.centre())
            self.move(self.width // 2, self.height // 2)
            if not self.wait(lambda l: l.holds(template), self.args.timeout / 3, "", quiet=True):
                continue
            if not shows_bar:
                return True   # fields and roads show their CreateBar only once dragged out
            if self.wait(lambda l: l.has_dialog("CreateBar.rsc"), self.args.timeout / 3, f"the {tool} tool's bar"):
                return True
        self.note(f"the {tool} tool never came to hand (holding {self.layout().tool()})")
        return False

    ALLOWED = re.compile(r"^(Build the|Lay out the|Lay the|Give the) ")
    REFUSED = re.compile(r"cannot|too small|too large|^No |must run")

    def place_state(self, l=None):
        """What the CreateBar says of the ghost under the pointer: 'allowed', 'refused' or None."""
        l = l or self.layout()
        for e in l.elements:
            if self.ALLOWED.search(e.text):
                return "allowed"
            if self.REFUSED.search(e.text):
                return "refused"
        return None

    def ground_spots(self):
        """Points over the map away from the status bar, toolbar and minimap, middle first."""
        cx, cy = self.width // 2, self.height // 2
        spots = []
        for ring in range(0, 5):
            for dx in range(-ring, ring + 1):
                for dy in range(-ring, ring + 1):
                    if max(abs(dx), abs(dy)) != ring:
                        continue
                    x, y = cx + dx * self.width // 11, cy + dy * self.height // 12
                    if self.height * 0.15 < y < self.height * 0.78 and self.width * 0.06 < x < self.width * 0.85:
                        spots.append((x, y))
        return spots

    def hover_until(self, want, spots):
        for x, y in spots:
            self.move(x, y)
            if self.settled_state()[0] == want:
                return x, y
        return None

    def drag_until(self, want, x0, y0, offsets):
        """Presses at (x0, y0) and drags towards each offset until the CreateBar says `want`; the
        button stays down."""
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        self.last_state = None
        for dx, dy in offsets:
            for i in range(1, 5):
                self.move(x0 + dx * i // 4, y0 + dy * i // 4)
            self.last_state = self.settled_state()[0]
            if self.last_state == want:
                return x0 + dx, y0 + dy
        return None

    def retake(self, group, tool, lost):
        """A drag that shows no CreateBar at all had no tool in hand (its key was lost): put away
        whatever is held and take the tool up again, a couple of times at most."""
        if lost[0] >= 2:
            return False
        lost[0] += 1
        self.put_away()
        return self.open_tool(group, tool)

    def put_away(self):
        """Right clicks over the town until the dump says nothing is in hand: with a drag pending
        the first only ends the drag, and a tool left in hand would take every later click."""
        spot = next((p for p in self.ground_spots() if not self.over_interface(*p)), (self.width // 2, self.height // 2))
        for _ in range(5):
            if self.layout().empty_handed():
                break
            self.click_at(*spot, 3)
            self.wait(lambda l: l.empty_handed(), self.args.timeout / 6, "", quiet=True)
        if not self.wait(lambda l: l.empty_handed(), 5, "", quiet=True):
            self.note(f"a tool stayed in hand after five right clicks ({self.layout().tool()})")
        if self.sub_bars_open() > 0:
            # The group's own button closes its sub-bar; Escape would open the pause menu once
            # the bar had gone.
            group = self.layout().find(self.open_group, "Toolbar.rsc") if self.open_group else None
            if group:
                self.click_at(*group.centre())
            self.close_sub_bars("a sub-bar after a tool")
        self.clear_pause()

    def over_interface(self, x, y, margin=12, l=None):
        """Whether a point lies on (or next to) a window, the toolbar, the status bar or the minimap."""
        l = l or self.layout()
        for e in l.elements:
            if "/" in e.path or e.w <= 0 or e.h <= 0:
                continue
            if e.x - margin <= x < e.x + e.w + margin and e.y - margin <= y < e.y + e.h + margin:
                return True
        return False

    def bar_state(self, l):
        bar = [e for e in l.elements if "CreateBar" in e.dialog]
        return tuple((e.path, e.x, e.y, e.text) for e in bar)

    def settled_state(self, seconds=5.0):
        """What the CreateBar says once it has held still a while: the game may lag behind the
        pointer, and a state read while it catches up belongs to a spot the pointer has left."""
        # The game has read the pointer where it is now once three frames have passed.
        self.frames_pass(3, self.args.timeout / 6)
        end = time.time() + seconds
        last, since = None, time.time()
        while time.time() < end:
            l = self.layout()
            now = self.bar_state(l)
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= 0.6:
                return self.place_state(l), l
            time.sleep(0.15)
        l = self.layout()
        return self.place_state(l), l

    @staticmethod
    def dragged_size(l):
        e = l.find("textSize", "CreateBar")
        m = re.search(r"(\d+)\s*x\s*(\d+)", e.text) if e else None
        return (int(m.group(1)), int(m.group(2))) if m else None

    def drag_area(self, x0, y0, dx, dy, cells=5, tries=3):
        """Presses at (x0, y0) and drags towards (dx, dy), then fits the drag to about `cells`
        cells each way by the size the CreateBar reads; answers the state, the end point and the
        offset fitted, the button still down."""
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        state, end = None, (x0, y0)
        for _ in range(tries):
            # Well inside the screen: a drag ending at its edge scrolls the view off the field
            # (where the player has edge scrolling on).
            mx, my = self.width // 10, self.height // 10
            x1 = min(max(x0 + dx, mx), self.width - mx)
            y1 = min(max(y0 + dy, my), self.height - my)
            for i in range(1, 5):
                self.move(x0 + (x1 - x0) * i // 4, y0 + (y1 - y0) * i // 4)
            end = (x1, y1)
            state, l = self.settled_state()
            size = self.dragged_size(l)
            if state == "allowed" or not size:
                break
            sx, sy = size
            if cells <= sx <= cells + 2 and cells <= sy <= cells + 2:
                break   # the size is right: the ground is what refuses
            dx = int(dx * (cells + 0.5) / max(sx, 1))
            dy = int(dy * (cells + 0.5) / max(sy, 1))
        return state, end, (dx, dy)

    def release(self, end=None):
        """Lets the button go and waits until no drag is pending. A release the game read on the
        drag's first cell waits for a second click: one at `end` lays what was dragged, else a
        right click ends the drag and keeps the tool."""
        self.xdo("mouseup", 1)
        if self.wait(lambda l: l.state("drag") == "0", self.args.timeout / 6, "", quiet=True):
            return True
        if end:
            self.click_at(*end)
        else:
            self.click_at(*end or (self.width // 2, self.height // 2), 3)
        return self.wait(lambda l: l.state("drag") == "0", self.args.timeout / 3, "the drag to end")

    def dragging(self, template, state):
        return lambda l: l.holds(template) and l.state("drag") == "1" and self.place_state(l) == state

    def place_field(self):
        """Drags out a crop field where the CreateBar allows it, pictured while dragged (the green
        ghost) and once laid out; then drags again over it, which must be refused."""
        l = self.layout()
        cx, cy = self.width // 2, self.height // 2
        points = [(self.width * i // 12, self.height * j // 10) for j in range(2, 9) for i in range(1, 12)]
        points = [p for p in points if not self.over_interface(*p, l=l)]
        points.sort(key=lambda p: (p[0] - cx) ** 2 + ((p[1] - cy) * 16 // 9) ** 2)
        step = (self.width // 24, self.height // 14)
        lost = [0]
        for x0, y0 in points[:30]:
            # Each way from the point, away from the cottage just placed first; the first drag
            # learns how far a few cells reach, the others go as far.
            sx = 1 if not self.placed or x0 >= self.placed[0] else -1
            sy = 1 if not self.placed or y0 >= self.placed[1] else -1
            for i, (wx, wy) in enumerate(((sx, sy), (-sx, sy), (sx, -sy), (-sx, -sy))):
                state, end, fitted = self.drag_area(x0, y0, wx * step[0], wy * step[1], tries=3 if i == 0 else 1)
                if i == 0:
                    step = (abs(fitted[0]) or step[0], abs(fitted[1]) or step[1])
                if state == "allowed":
                    break
                self.release()   # refused: nothing is laid out
                if state is None or not self.layout().holds("CropField"):
                    self.retake("Farming", "BuildCropField", lost)
                    break
            if state != "allowed":
                continue
            size = self.dragged_size(self.layout())
            shown = f" ({size[0]} x {size[1]} cells)" if size else ""
            if not self.shot("place-field-allowed", f"A crop field dragged out on open ground{shown}: allowed, its cells green",
                             self.dragging("CropField", "allowed")):
                self.release()
                continue
            self.release(end)
            self.move(end[0] + 3, end[1] + 3)
            self.shot("placed-field", "The crop field laid out", lambda l: l.holds("CropField") and l.state("drag") == "0")
            laid = len(self.pictures) - 1
            # The same drag again lies over the new field: refused, or the field was never laid.
            state, _, _ = self.drag_area(x0, y0, end[0] - x0, end[1] - y0, tries=1)
            if state == "allowed":
                self.wrong(laid, "the same drag over it is allowed: no field was laid")
            else:
                self.shot("place-field-refused", "The same drag over the new field: refused", self.dragging("CropField", "refused"))
            self.release()
            return True
        self.note("no crop field could be dragged out where it is allowed")
        return False

    def wrong(self, index, why):
        """Marks a picture taken already as not showing its caption."""
        file, caption, _ = self.pictures[index]
        self.pictures[index] = (file, caption, False)
        self.note(f"{file} does not show its caption '{caption}' ({why})")

    def placing(self):
        spots = [p for p in self.ground_spots() if not self.over_interface(*p)]
        self.placed = None
        if self.open_tool("Homes", "BuildCottage", shows_bar=True):
            at = self.hover_until("allowed", spots)
            holding = lambda state: lambda l: l.holds("Cottage") and self.place_state(l) == state
            if at and self.shot("place-cottage-allowed", "Placing a cottage on open ground: allowed", holding("allowed")):
                self.click_at(*at)
                self.move(at[0] + 2, at[1] + 2)
                self.shot("placed-cottage", "The cottage placed: its site marked at once, the ghost over it refused",
                          holding("refused"))
                self.placed = at
            else:
                self.note("no spot was allowed for a cottage")
            refused = self.hover_until("refused", [p for p in spots if p != at])
            if refused:
                self.shot("place-cottage-refused", "A cottage over trees, water or a building: refused", holding("refused"))
            self.put_away()
        if self.open_tool("Farming", "BuildCropField"):
            self.place_field()
            self.put_away()
        if self.open_tool("Transport", "BuildDirtRoad"):
            length = self.width // 8
            done = False
            lost = [0]
            for x0, y0 in spots[1:9]:
                end = self.drag_until("allowed", x0, y0, ((length, 0), (0, length), (-length, 0), (length, length)))
                if end and self.shot("place-road-allowed", "A road dragged out: allowed", self.dragging("DirtRoad", "allowed")):
                    self.release(end)
                    self.shot("placed-road", "The road laid", lambda l: l.holds("DirtRoad") and l.state("drag") == "0")
                    done = True
                    break
                self.release()
                if self.last_state is None or not self.layout().holds("DirtRoad"):
                    self.retake("Transport", "BuildDirtRoad", lost)
            if not done:
                self.note("no road could be dragged out where it is allowed")
            if self.placed:
                px, py = self.placed
                if self.drag_until("refused", px - length // 2, py, ((length, 0), (length, length // 3))):
                    self.shot("place-road-refused", "A road dragged across the cottage's site: refused",
                              self.dragging("DirtRoad", "refused"))
                self.release()
            # The road tool goes away wholly: one left in hand would lay roads over the town at
            # the next steps' clicks.
            self.put_away()

    def camera(self):
        """Steps the camera back from the start so that the trading post and open ground beside
        the town are in view: the dump's camera distance grows."""
        self.move(self.width // 2, self.height // 2)
        before = self.layout().states.get("camera", ["0"] * 6)
        start = float(before[4]) if len(before) > 4 else 0.0
        if self.act(lambda: self.key("KP_Subtract"), lambda l: float(l.state("camera", 4, "0")) > start,
                    "the camera to step back"):
            self.key("KP_Subtract")
        self.camera_still()

    def camera_still(self):
        """Waits until the view has come to rest: nothing flies and the camera holds still
        over a few frames."""
        end = time.time() + self.args.timeout
        while time.time() < end:
            before = self.layout().states.get("camera")
            self.frames_pass(4, 10)
            after = self.layout().states.get("camera")
            if before and before == after and after[5] == "0":
                return True
        self.note("the camera never came to rest")
        return False

    @staticmethod
    def trade_button(l):
        return l.find("buttonOpenTrade", "EntityWindow") or next(
            (e for e in l.all(dialog="EntityWindow") if e.kind == "ButtonElement" and "trade" in e.text.lower()), None)

    def close_entity_windows(self):
        while self.layout().has_dialog("EntityWindow"):
            if not self.close_front("EntityWindow"):
                break

    def rest_on(self, name, dialog):
        """Rests the pointer on a plain text of a window: no tooltip over the picture, and not at
        the screen's edge, where the camera would scroll away from the town."""
        e = self.layout().find(name, dialog)
        if e:
            self.move(*e.centre())

    def trading_post(self):
        """Finds the trading post by clicking over the town until a window with the trade button
        opens, then opens the trade window from it and pictures its pages."""
        if not self.layout().empty_handed():
            self.put_away()
        if not self.layout().empty_handed():
            self.note("the trading post was not looked for: a tool is in hand")
            return
        l = self.layout()
        points = [(self.width * i // 16, self.height * j // 16) for j in range(2, 15) for i in range(1, 16)]
        points = [p for p in points if not self.over_interface(*p, l=l)]
        # The town stands round the view's middle: its buildings are found first there.
        cx, cy = self.width // 2, self.height // 2
        points.sort(key=lambda p: (p[0] - cx) ** 2 + ((p[1] - cy) * 16 // 9) ** 2)
        post = None
        # A second round waits longer for each window: a busy machine draws a large screen slowly.
        for seconds in (2.0, 6.0):
            for x, y in points:
                self.click_at(x, y)
                if not self.wait(lambda l: l.has_dialog("EntityWindow"), seconds, "", quiet=True):
                    continue
                if self.wait(lambda l: self.trade_button(l), seconds, "", quiet=True):
                    post = (x, y)
                    break
                self.close_entity_windows()
            if post:
                break
        if not post:
            self.note("no click on the town opened the trading post's window")
            return
        self.shot("window-trading-post", f"The trading post's window (clicked at {post})",
                  lambda l: "EntityWindow" in l.top() and self.trade_button(l))
        self.audit("trading post")
        button = self.trade_button(self.layout())
        if button and self.act(lambda: self.click_at(*button.centre()), lambda l: "Trade.rsc" in l.top(), "the trade window"):
            self.rest_on("textName", "Trade.rsc")
            self.shot("trade", "The trade window, opened from the trading post's window",
                      lambda l: "Trade.rsc" in l.top() and l.find("pageTrade", "Trade.rsc"))
            self.audit("trade")
            for tab, page in (("tabStock", "Stock"), ("tabOrders", "Orders")):
                if self.show_page(tab, "Trade.rsc", "page" + page):
                    self.rest_on("textName", "Trade.rsc")
                    self.shot(f"trade-{page.lower()}", f"The trade window, {page} page",
                              lambda l, page=page: "Trade.rsc" in l.top() and l.find("page" + page, "Trade.rsc"))
                    self.audit(f"trade {page}")
            self.close_front("Trade.rsc")
        self.close_entity_windows()

    def window_title(self, l):
        """The title of the one entity window open, or None (none, or more than one)."""
        if len([d for d in l.dialogs if "EntityWindow" in d]) != 1:
            return None
        title = l.find("labelTitle", "EntityWindow")
        return title.text if title and title.text else None

    def entity_windows(self):
        """Clicks over the ground around the middle until windows of several kinds opened."""
        kinds = {}
        cx, cy = self.width // 2, self.height // 2
        points = [(cx + dx * self.width // 16, cy + dy * self.height // 12) for dy in range(-2, 3) for dx in range(-3, 4)]
        if getattr(self, "placed", None):
            points.insert(0, self.placed)
        # Each click starts with no window open: one left over would hide the next.
        self.close_entity_windows()
        for x, y in points:
            if len(kinds) >= self.args.windows:
                break
            self.click_at(x, y)
            if not self.wait(lambda l: l.has_dialog("EntityWindow"), 3.0, "", quiet=True):
                continue
            # The title read twice a few frames apart: the window a click opened, not one that
            # was closing or a slower click's.
            name = None
            for _ in range(5):
                first = self.window_title(self.layout())
                self.frames_pass(3, 10)
                if first and first == self.window_title(self.layout()):
                    name = first
                    break
            if name and name not in kinds:
                kinds[name] = (x, y)
                safe = "".join(c if c.isalnum() else "-" for c in name.lower())[:30]
                self.shot(f"window-{safe}", f"Window of '{name}' (clicked at ({x}, {y}))",
                          lambda l, name=name: "EntityWindow" in l.top() and self.window_title(l) == name)
                self.audit(f"window {name}")
                l = self.layout()
                follow = next((e for e in l.elements if "EntityWindow" in e.dialog and "follow" in e.name.lower()), None)
                if follow and not any("follow" in p[0] for p in self.pictures):
                    following = lambda l: l.has_dialog("Follow.rsc") and l.state("follow") == "1"
                    if self.act(lambda: self.click_at(*follow.centre()), following, "the follow window"):
                        self.shot("follow", f"Following {name}", lambda l: following(l) and l.state("camera", 5) == "0")
                        self.audit("follow")
                        self.close_front("Follow.rsc")
            self.close_entity_windows()
        if not kinds:
            self.note("no click on the ground opened an entity window")

    # The town window's tabs and the pages they show.
    TOWN_PAGES = (("tabTown", "Town", "pageTown"), ("tabTrades", "Trades", "pageTrades"), ("tabStock", "Stock", "pageStock"),
                  ("tabGoods", "Goods", "pageInventory"), ("tabFarming", "Farming", "pageAgriculture"),
                  ("tabGraphs", "Graphs", "pageGraphs"))

    def town_windows(self):
        if self.open_window("TownHallWindow", "Toolbar.rsc", "TownHall.rsc"):
            for tab, title, page in self.TOWN_PAGES:
                if self.show_page(tab, "TownHall.rsc", page):
                    self.shot(f"town-{title.lower()}", f"Town window, {title} page",
                              lambda l, page=page: "TownHall.rsc" in l.top() and l.find(page, "TownHall.rsc"))
                    self.audit(f"town window {tab}")
            self.close_front("TownHall.rsc")
        for button, window, name, caption in (("EventLogWindow", "EventLog.rsc", "event-log", "Event log"),
                                              ("HelpWindow", "Help.rsc", "help", "Help, its first topic")):
            if self.open_window(button, "Toolbar.rsc", window):
                self.shot(name, caption, lambda l, window=window: window in l.top())
                self.audit(caption)
                self.close_front(window)

    def notice(self):
        # Play on at speed until a notice shows.
        speed = self.layout().state("speed")
        for _ in range(3):
            self.click("Faster", "Toolbar.rsc")
        self.wait(lambda l: l.state("speed") != speed, self.args.timeout / 3, "the game to go faster")
        shows = lambda l: l.find("notice0", "EventNotify") or l.has_dialog("EventPopup")
        if self.wait(shows, 300, "", quiet=True):
            self.shot("notice", "A notice", shows)
            self.audit("notice")
        else:
            # The town posted nothing: a loaded machine plays few game days in the time. No
            # picture is taken, so none is wrong; the index says so.
            self.findings.append("no event was posted in 300 s of play at the fastest speed: no notice pictured")
            print(f"[{self.label}] no notice came in 300 s: none pictured", flush=True)
        self.click("Pause", "Toolbar.rsc")
        self.wait(lambda l: l.state("speed", 1) == "1", self.args.timeout / 3, "the game to pause", quiet=True)

    def open_pause(self):
        """The pause menu by Escape, else by the toolbar's menu button."""
        if self.layout().has_dialog("Pause.rsc"):
            return True
        self.key("Escape")
        if self.wait(lambda l: "Pause.rsc" in l.top(), self.args.timeout / 3, "", quiet=True):
            return True
        return self.open_window("Menu", "Toolbar.rsc", "Pause.rsc")

    @staticmethod
    def saves_listed(l, name=None):
        """The save window in front with its list filled (and a save of that name in it)."""
        return "SaveLoad.rsc" in l.top() and not l.busy() and (
            name is None or any(name in e.text for e in l.all("labelSaveName", "SaveLoad.rsc")))

    def pause_menu(self):
        if not self.open_pause():
            return
        self.shot("pause", "Pause menu", lambda l: "Pause.rsc" in l.top())
        self.audit("pause menu")
        if self.open_window("buttonSave", "Pause.rsc", "SaveLoad.rsc"):
            self.shot("save-busy", "The save window listing the saves: the save picture turns in the corner",
                      lambda l: "SaveLoad.rsc" in l.top(), busy=True)
            self.shot("save", "Save window", lambda l: self.saves_listed(l) and
                      (l.find("buttonSave", "SaveLoad.rsc") or Element(["", "0", "", "", "0", "0", "0", "0", "0", "0", "0"])).enabled)
            self.audit("save")
            edit = self.layout().find("editName", "SaveLoad.rsc") or self.layout().find("editSave", "SaveLoad.rsc")
            if edit:
                self.click_at(*edit.centre())
                self.key("ctrl+a")
                self.xdo("type", "--delay", "60", "Gallery")
            self.click("buttonSave", "SaveLoad.rsc")
            # Saved: the window has closed on the pause menu, or lists the new save.
            self.shot("saved", "After saving", lambda l: not l.busy() and (
                ("Pause.rsc" in l.top() and not l.has_dialog("SaveLoad.rsc")) or self.saves_listed(l, "Gallery")))
            if self.layout().has_dialog("SaveLoad.rsc"):
                self.close_front("SaveLoad.rsc")
        if not self.open_pause():
            return
        if self.open_window("buttonLoad", "Pause.rsc", "SaveLoad.rsc"):
            self.shot("load", "Load window with the saved town's thumbnail",
                      lambda l: self.saves_listed(l) and l.find("imageSaveIcon", "SaveLoad.rsc"))
            self.audit("load")
            self.close_front("SaveLoad.rsc")
        # Goals show only where the town has any (a scenario's).
        if self.layout().find("buttonGoal", "Pause.rsc") and self.open_window("buttonGoal", "Pause.rsc", "Goal.rsc"):
            self.shot("goals", "Goals", lambda l: "Goal.rsc" in l.top())
            self.close_front("Goal.rsc")
        if self.layout().has_dialog("Pause.rsc"):
            self.close_front("Pause.rsc")

    def leave_saving(self):
        """Main menu from the pause menu, answered "Save and leave": the menu's Load list then shows
        that save with the town's picture."""
        if not self.open_pause():
            return
        if not self.act(lambda: self.click("buttonMenu", "Pause.rsc"), lambda l: l.find("buttonYes"), "the question on leaving"):
            return
        self.shot("leave-ask", "Main menu asks whether to save the town", lambda l: l.find("buttonYes"))
        self.click("buttonYes")
        if not self.wait(lambda l: l.loop() == "menu" and "MainMenu.rsc" in l.top() and l.fade() == 0, 300,
                         "the main menu after saving"):
            return
        self.menu_load("menu-load-left", "Main menu's Load list: the town saved on leaving shows its picture")

    def menu_load(self, name, caption):
        if self.open_window("buttonLoad", "MainMenu.rsc", "SaveLoad.rsc"):
            self.shot(name, caption, lambda l: self.saves_listed(l) and l.find("imageSaveIcon", "SaveLoad.rsc"))
            self.close_front("SaveLoad.rsc")

    def scenario(self):
        if not self.open_window("buttonScenario", "MainMenu.rsc", "Scenario.rsc"):
            return
        self.choose_first_row("Scenario.rsc")
        self.shot("scenario-chosen", "Scenarios, the first chosen",
                  lambda l: "Scenario.rsc" in l.top() and (l.find("buttonOk", "Scenario.rsc") or Element(["", "0", "", "", "0", "0", "0", "0", "0", "0", "0"])).enabled)
        self.click("buttonOk", "Scenario.rsc")
        if not self.wait(self.in_town, 300, "the scenario's town"):
            return
        self.shot("scenario-town", "A scenario's town as it opens", self.in_town)
        self.audit("scenario")
        if not self.wait(lambda l: l.has_dialog("Goal.rsc"), 10, "", quiet=True):
            if self.open_pause():
                self.open_window("buttonGoal", "Pause.rsc", "Goal.rsc")
        if self.wait(lambda l: l.has_dialog("Goal.rsc"), self.args.timeout / 3, "the scenario's goals"):
            self.shot("scenario-goals", "Scenario goals", lambda l: "Goal.rsc" in l.top())
            self.audit("goals")

    def tutorial(self):
        if not self.open_window("buttonTutorial", "MainMenu.rsc", "Tutorial.rsc"):
            return
        self.choose_first_row("Tutorial.rsc")
        self.click("buttonOk", "Tutorial.rsc")
        if not self.wait(self.in_town, 300, "the tutorial's town"):
            return
        # Each lesson is ended as a player ends it: "Go on" where the lesson shows it, else the
        # toolbar button its arrow points at; the next picture must show another lesson.
        before = ""
        for lesson in range(1, 4):
            lesson_shows = lambda l, before=before: l.text("preText", "TutorialStep") not in ("", before)
            if not self.wait(lesson_shows, self.args.timeout, f"lesson {lesson}"):
                break
            text = self.layout().text("preText", "TutorialStep")
            self.shot(f"tutorial-{lesson}", f"Tutorial, lesson {lesson}",
                      lambda l, text=text: self.in_town(l) and l.text("preText", "TutorialStep") == text)
            self.audit(f"tutorial lesson {lesson}")
            if lesson == 3:
                break
            before = text
            press = self.layout().find("nextButton", "TutorialStep") or self.layout().find("Toolbar_Faster", "Toolbar.rsc")
            if not press:
                self.note(f"lesson {lesson}: neither Go on nor the faster button is on screen")
                break
            if not self.act(lambda: self.click_at(*press.centre()),
                            lambda l, before=before: l.text("preText", "TutorialStep") not in ("", before),
                            f"the lesson after lesson {lesson}"):
                break

    def other_towns(self):
        """Towns no menu path of the gallery reaches: one saved by a headless run and loaded in the
        window (the map view must show the ground, not stay dark), and the river-trade start on
        seed 4242, whose trading post stands by the river (the water must look like water)."""
        save = os.path.join(self.work, "headless-town.sav")
        env = dict(os.environ)
        env.update(STEADING_CONFIG_DIR=os.path.join(self.work, "config"), STEADING_SAVE_DIR=os.path.join(self.work, "save"))
        with open(os.path.join(self.work, "game.log"), "a") as log:
            subprocess.run([self.args.game, "--headless", "--new", str(self.SEED), "--start", "2", "--months", "1",
                            "--save", save], env=env, stdout=log, stderr=log, timeout=900)
        if os.path.exists(save):
            self.start_game("--load", save)
            if self.wait(self.in_town, 300, "the loaded town"):
                self.shot("loaded-headless", "A town saved by a headless run, loaded in the window: the map shows its ground",
                          self.in_town)
            self.stop_game()
        else:
            self.note("the headless run wrote no save")
        self.start_game("--new", "4242", "--start", "2")
        if not self.wait(self.in_town, 300, "the town of seed 4242"):
            self.stop_game()
            return
        self.camera_still()
        # The camera opens on the town square, well away from the river: a press on the map's
        # water nearest its middle brings the river into view.
        start = self.layout().camera()
        at = self.water_on_map()
        if at:
            def moved(l):
                c = l.camera()
                return c and not c[2] and (abs(c[0] - start[0]) + abs(c[1] - start[1])) > 1.0
            self.move(*at)
            if self.act(lambda: self.click_at(*at), moved, "the view to go to the river"):
                self.move(self.width // 2, self.height // 3)
                self.camera_still()
                self.shot("water", f"The river-trade start on seed 4242: the view taken to the river by a press on the map at {at}",
                          lambda l: self.in_town(l) and moved(l))
        else:
            self.note("the map shows no water to take the view to")
        self.stop_game()

    def grab(self, x, y, w, h):
        """The screen's pixels in a rectangle, as rows of (r, g, b)."""
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", f":{self.display}"], capture_output=True)
        ppm = subprocess.run(["convert", "xwd:-", "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip", "-depth", "8",
                              "ppm:-"], input=xwd.stdout, capture_output=True).stdout
        # P6 header: magic, width, height, maximum (comments between them), then the bytes.
        fields, pos = [], 0
        while len(fields) < 4 and pos < len(ppm):
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                while pos < len(ppm) and ppm[pos:pos + 1] != b"\n":
                    pos += 1
                continue
            start = pos
            while pos < len(ppm) and not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        if len(fields) < 4 or fields[0] != b"P6":
            return []
        pos += 1
        pw, ph = int(fields[1]), int(fields[2])
        data = ppm[pos:]
        return [[tuple(data[(j * pw + i) * 3:(j * pw + i) * 3 + 3]) for i in range(pw)] for j in range(ph)]

    def water_on_map(self):
        """Where on the screen the minimap shows water nearest its middle (blue well above red
        and green), or None."""
        m = self.wait(lambda l: l.find("imageMap", "Minimap.rsc"), 5, "the minimap")
        if not m:
            return None
        self.drawn()
        rows = self.grab(m.x, m.y, m.w, m.h)
        cx, cy = m.w / 2, m.h / 2
        best = None
        for j, row in enumerate(rows):
            for i, (r, g, b) in enumerate(row):
                if b > r + 40 and b > g + 15:
                    d = (i - cx) ** 2 + (j - cy) ** 2
                    if best is None or d < best[0]:
                        best = (d, i, j)
        return (m.x + best[1], m.y + best[2]) if best else None

    def run(self):
        began = time.time()
        self.start_display()
        try:
            self.start_game()
            self.front_end()
            if self.new_town():
                # Each step starts on the bare town: a pause menu left open would refuse it.
                for step in (self.toolbar, self.camera, self.placing, self.trading_post, self.entity_windows,
                             self.town_windows, self.notice, self.pause_menu, self.leave_saving):
                    if step != self.leave_saving and not self.clear_pause():
                        self.note(f"the pause menu would not close before {step.__name__}")
                    step()
            self.stop_game()
            if not self.args.quick:
                self.start_game()
                self.element("buttonNew", "MainMenu.rsc", self.args.timeout)
                self.menu_load("menu-load-saved", "Main menu's Load list with the saved town")
                self.scenario()
                self.stop_game()
                self.start_game()
                self.element("buttonNew", "MainMenu.rsc", self.args.timeout)
                self.tutorial()
                self.stop_game()
                self.other_towns()
        except RuntimeError as error:
            self.note(str(error))
        except Exception as error:   # the tour stopped short: every screen after is missing
            self.note(f"the tour stopped: {error!r}")
        finally:
            self.stop()
            print(f"[{self.label}] done in {time.time() - began:.0f} s, {len(self.pictures)} pictures", flush=True)


def write_index(out, runs):
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!doctype html><meta charset=utf-8><title>Steading gallery</title>\n"
                "<style>body{font-family:sans-serif;background:#222;color:#ddd}img{max-width:100%;border:1px solid #555}"
                "figure{margin:1em 0}.wrong{color:#f66;font-weight:bold}</style>\n<h1>Steading gallery</h1>\n")
        for run in runs:
            right = sum(1 for p in run.pictures if p[2])
            f.write(f"<h2>{html.escape(run.label)}: {run.width}x{run.height}, interface scale {run.scale}: "
                    f"{right} of {len(run.pictures)} pictures right, {len(set(run.faults))} failures</h2>\n")
            if run.faults:
                f.write("<h3 class=wrong>Failures</h3><ul>\n")
                for fault in sorted(set(run.faults)):
                    f.write(f"<li class=wrong>{html.escape(fault)}</li>\n")
                f.write("</ul>\n")
            if run.findings:
                f.write("<details><summary>Layout audit</summary><ul>\n")
                for finding in sorted(set(run.findings)):
                    f.write(f"<li>{html.escape(finding)}</li>\n")
                f.write("</ul></details>\n")
            for file, caption, good in run.pictures:
                mark = "" if good else "<span class=wrong>WRONG: the screen does not show this</span> "
                f.write(f"<figure><a href='{file}'><img src='{file}' loading=lazy></a>"
                        f"<figcaption>{mark}{html.escape(caption)} ({file})</figcaption></figure>\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--sizes", default="1280x720@100,1280x720@150,1920x1080@100,2560x1440@100")
    parser.add_argument("--settle", type=float, default=0.5)
    parser.add_argument("--timeout", type=float, default=120.0,
                        help="seconds a step waits for the screen it needs (a busy machine draws slowly)")
    parser.add_argument("--windows", type=int, default=8, help="entity window kinds to picture at most")
    parser.add_argument("--quick", action="store_true", help="only the menu and a new town")
    parser.add_argument("--parallel", action="store_true", help="every size at once, each on a display of its own")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    def interrupted(number, frame):
        raise KeyboardInterrupt
    # Stopped from outside: every size's game and display go with it.
    signal.signal(signal.SIGTERM, interrupted)
    runs = []
    for i, size in enumerate(args.sizes.split(",")):
        dims, _, scale = size.partition("@")
        w, h = map(int, dims.split("x"))
        scale = int(scale or 100)
        run = Gallery(args, w, h, scale, f"{w}x{h}-{scale}")
        shutil.rmtree(run.work, ignore_errors=True)
        runs.append(run)
    started = time.time()
    if args.parallel:
        # Each size on its own display at once: the runs share nothing but the game's binary.
        threads = [threading.Thread(target=run.run, daemon=True) for run in runs]
        for t in threads:
            t.start()
        try:
            while any(t.is_alive() for t in threads):
                time.sleep(0.5)
        except KeyboardInterrupt:
            # Interrupted: every size's game and display go with it.
            for run in runs:
                run.stop()
            raise
    else:
        for run in runs:
            run.run()
            write_index(args.out, runs[:runs.index(run) + 1])
    write_index(args.out, runs)
    print(f"gallery: {time.time() - started:.0f} s")
    for run in runs:
        for finding in sorted(set(run.findings)):
            print(f"{run.label}: layout audit: {finding}")
    for run in runs:
        for fault in sorted(set(run.faults)):
            print(f"{run.label}: FAILED: {fault}")
    for run in runs:
        right = sum(1 for p in run.pictures if p[2])
        print(f"gallery: {run.label}: {right} of {len(run.pictures)} pictures right, {len(set(run.faults))} failures")
    failed = sum(len(set(r.faults)) for r in runs)
    print(f"gallery: {sum(len(r.pictures) for r in runs)} pictures, index at {os.path.join(args.out, 'index.html')}")
    if failed:
        print(f"gallery: FAILED ({failed} failures)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
