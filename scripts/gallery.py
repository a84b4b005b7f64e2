#!/usr/bin/env python3
"""Plays the game under a virtual display by real input and takes a picture of every screen.

Run by scripts/gallery.sh. Where to point is read from the game's own layout dump
(STEADING_UI_DUMP): each frame whose interface changed, the game writes its open windows and
their visible elements with pixel rectangles, and the pointer is moved by xdotool to the middle
of the element wanted. Nothing is clicked by name inside the game: the window system's events
are all it gets.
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
        names = {}
        for line in text.splitlines():
            fields = line.split("\t")
            if fields[0] == "screen" and len(fields) >= 4:
                self.screen = (int(fields[1]), int(fields[2]), int(fields[3]))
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
        self.faults = []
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
        self.wait(lambda l: l.dialogs, 60, "the first frame")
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

    def drawn(self, seconds=20.0):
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
        line = f"[{self.label}] {text}"
        print(line, flush=True)
        self.faults.append(text)

    def settle(self, seconds=None):
        time.sleep(seconds if seconds is not None else self.args.settle)

    def shot(self, name, caption, busy=False):
        # busy: the picture is of the store at work, taken at once.
        if not busy:
            self.settle()
            # A list still being filled says so; the picture waits for what it shows next.
            self.wait(lambda l: not any(e.text.startswith("Please wait") for e in l.elements), 5, "", quiet=True)
        self.drawn()
        self.step += 1
        file = f"{self.label}-{self.step:02d}-{name}.png"
        path = os.path.join(self.args.out, file)
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", f":{self.display}"], capture_output=True)
        subprocess.run(["convert", "xwd:-", path], input=xwd.stdout, check=False)
        self.pictures.append((file, caption))
        print(f"[{self.label}] {file}: {caption}", flush=True)

    # --- Acting ---------------------------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool", *map(str, args)], env=self.xenv(), check=False)

    def move(self, x, y):
        self.xdo("mousemove", x + self.offset[0], y + self.offset[1])
        time.sleep(0.15)

    def click_at(self, x, y, button=1):
        self.move(x, y)
        self.xdo("mousedown", button)
        time.sleep(0.12)
        self.xdo("mouseup", button)
        time.sleep(0.2)

    def drag(self, x0, y0, x1, y1):
        self.move(x0, y0)
        self.xdo("mousedown", 1)
        for i in range(1, 9):
            self.move(x0 + (x1 - x0) * i // 8, y0 + (y1 - y0) * i // 8)
        self.xdo("mouseup", 1)
        time.sleep(0.2)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--delay", "120", k)
            time.sleep(0.2)

    def element(self, name, dialog=None, seconds=4.0, text=None):
        return self.wait(lambda l: l.find(name, dialog, text), seconds, f"element {name}" + (f" in {dialog}" if dialog else ""))

    def click(self, name, dialog=None, seconds=4.0, text=None):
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
                if self.wait(lambda l: not l.has_dialog(dialog), 5, f"{dialog} to close", quiet=True):
                    return True
                break
        self.key("Escape")
        return self.wait(lambda l: not l.has_dialog(dialog), 5, f"{dialog} to close")

    def audit(self, what):
        """Notes, for the report, any visible element the layout puts off the screen or any raw
        placeholder, once per element, with the screen it was first seen on."""
        l = self.layout()
        for e in l.elements:
            key = (e.dialog, e.path)
            if key in self.audited:
                continue
            if e.w > 0 and e.h > 0 and (e.x < 0 or e.y < 0 or e.x + e.w > self.width or e.y + e.h > self.height):
                self.audited.add(key)
                self.faults.append(f"{e.dialog} {e.path} [{e.x} {e.y} {e.w} {e.h}] leaves the screen (seen on: {what})")
            if re.search(r"\{[0-9]+\}", e.text):
                self.audited.add(key)
                self.faults.append(f"{e.dialog} {e.path} shows '{e.text}' (seen on: {what})")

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
        row = self.wait(lambda l: self.first_row(dialog), 5, f"a row in {dialog}")
        if not row:
            return False
        for _ in range(2):
            self.click_at(*row.centre())
            if self.wait(lambda l: (l.find("buttonOk", dialog) or row).enabled, 2, "", quiet=True):
                return True
            row = self.first_row(dialog) or row
        self.note(f"{dialog}: the first row was clicked, yet its OK button stays disabled")
        return False

    # --- The tour -------------------------------------------------------------------------
    def front_end(self):
        menu = "MainMenu.rsc"
        if not self.element("buttonNew", menu, 60):
            return
        self.settle(2.0)
        self.shot("menu", "Main menu")
        self.audit("main menu")
        self.click("buttonOptions", menu)
        if self.element("tabOptions", "Options.rsc"):
            for tab, title in (("tabVideo", "Video"), ("tabAudio", "Audio"), ("tabControls", "Controls"),
                               ("tabGame", "Game")):
                if self.click(tab, "Options.rsc"):
                    self.shot(f"options-{title.lower()}", f"Options, {title} page")
                    self.audit(f"options {title}")
            self.close_front("Options.rsc")
        for button, dialog, name, caption in (
                ("buttonLoad", "SaveLoad.rsc", "menu-load", "Main menu's Load list"),
                ("buttonScenario", "Scenario.rsc", "scenarios", "Scenarios"),
                ("buttonTutorial", "Tutorial.rsc", "tutorials", "Tutorials"),
                ("buttonMod", "Mod.rsc", "mods", "Mods"),
                ("buttonAchievement", "Achievement.rsc", "achievements", "Achievements")):
            if not self.click(button, menu):
                continue
            if self.wait(lambda l: l.has_dialog(dialog), 5, dialog):
                self.shot(name, caption)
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
            r = self.wait(lambda l: l.find(f"listRow{row}", dialog), 4, "", quiet=True)
            if not r:
                if self.wait(lambda l: l.find("listRow0", dialog), 1, "", quiet=True):
                    self.click_at(*c.centre())   # fewer rows than asked: the list closes again
                return False
            self.click_at(*r.centre())
            if self.wait(lambda l: wanted in l.text("textDescription", dialog).lower(), 2.0, "", quiet=True):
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
            if self.wait(lambda l: l.text(name, dialog) == text, 2, "", quiet=True):
                return True
        self.note(f"{dialog} {name} would not take '{text}'")
        return False

    def new_town(self):
        if not self.click("buttonNew", "MainMenu.rsc"):
            return False
        if not self.wait(lambda l: l.has_dialog("NewGame.rsc"), 8, "the new town window"):
            return False
        if not self.choose("comboCondition", "NewGame.rsc", self.START_TEXT):
            self.note(f"no start condition of the new town window speaks of a {self.START_TEXT}")
        self.type_into("editSeed", "NewGame.rsc", self.SEED)
        self.shot("new-town", f"New town: the river-trade start, seed {self.SEED}")
        self.audit("new town")
        # An open list, over the boxes below its own.
        c = self.element("comboCondition", "NewGame.rsc")
        if c:
            self.click_at(*c.centre())
            if self.wait(lambda l: l.find("listRow0", "NewGame.rsc"), 4, "the start list"):
                self.move(c.x + c.w + 20, c.y)
                self.shot("new-town-list", "New town: the start list open")
                self.click_at(*c.centre())
                self.wait(lambda l: not l.find("listRow0", "NewGame.rsc"), 4, "the start list to close")
        self.click("buttonOk", "NewGame.rsc")
        if not self.wait(lambda l: l.has_dialog("Toolbar.rsc"), 150, "the town"):
            return False
        self.settle(3.0)
        self.shot("town", "The town at its start, with the toolbar and status bar")
        self.audit("town")
        return True

    SUB_BARS = ("Homes", "Food", "Industry", "Services", "Storage", "Farming", "Transport", "Removal", "Bookmarks")

    def sub_bars_open(self):
        return len([d for d in self.layout().dialogs if "Toolbar.rsc" in d]) - 1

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
            self.click_at(x, y)
            self.wait(lambda l: len([d for d in l.dialogs if "Toolbar.rsc" in d]) > 1, 5, f"the {name} sub-bar")
            self.move(x, y - 2)   # the pointer rests on the button: its tooltip
            self.settle(1.5)
            self.shot(f"subbar-{name.lower()}", f"Toolbar with the {name} sub-bar open, the pointer resting on its button")
            self.audit(f"sub-bar {name}")
            # The same button closes the group: the dump says so once the game has drawn it.
            self.click_at(x, y)
            self.close_sub_bars(f"the {name} sub-bar")
        # The groups answer the number keys too.
        self.move(self.width // 2, self.height // 3)
        self.key("1")
        if self.wait(lambda l: self.sub_bars_open() > 0, 5, "a sub-bar opened by key 1"):
            self.shot("subbar-key1", "The first group's sub-bar opened by the key 1")
            self.key("1")
            self.close_sub_bars("the sub-bar of key 1")

    def close_sub_bars(self, what):
        """Waits for the open group to close; only a group still open after a long wait is put
        away by Escape, and a pause menu that Escape opened instead is closed again."""
        if self.wait(lambda l: len([d for d in l.dialogs if "Toolbar.rsc" in d]) <= 1, 8, "", quiet=True):
            return
        self.note(f"{what} stayed open after its button was clicked again")
        self.key("Escape")
        self.wait(lambda l: len([d for d in l.dialogs if "Toolbar.rsc" in d]) <= 1 or l.has_dialog("Pause.rsc"), 8, "", quiet=True)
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
        g = self.click(group, "Toolbar.rsc")
        if not g:
            return False
        self.open_group = group
        t = self.element(tool, "Toolbar.rsc", 5)
        if not t:
            return False
        # The open group's tools answer F1, F2... from the left: a click on a sub-bar's button is
        # sometimes lost, and a tool taken up twice is put away again, so the key picks it.
        entries = sorted((e for e in self.layout().elements if e.order == t.order and e.name.startswith("Toolbar_")
                          and e.path.count("/") == t.path.count("/")), key=lambda e: e.x)
        index = next((i for i, e in enumerate(entries) if e.path == t.path), -1)
        self.move(*t.centre())
        if 0 <= index < 12:
            self.key(f"F{index + 1}")
        else:
            self.click_at(*t.centre())
        if not shows_bar:
            return True   # fields and roads show their CreateBar only once dragged out
        self.move(self.width // 2, self.height // 2)
        if self.wait(lambda l: l.has_dialog("CreateBar.rsc"), 3, f"the {tool} tool"):
            return True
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

    def hover_until(self, want, spots, seconds=0.8):
        for x, y in spots:
            self.move(x, y)
            if self.wait(lambda l: self.place_state(l) == want, seconds, "", quiet=True):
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
        self.click_at(self.width // 2, self.height // 2, 3)
        # A tool still in hand (its bar still up) would take every later click on the town.
        if not self.wait(lambda l: not l.has_dialog("CreateBar.rsc"), 5, "", quiet=True):
            self.click_at(self.width // 2, self.height // 2, 3)
            if not self.wait(lambda l: not l.has_dialog("CreateBar.rsc"), 5, "", quiet=True):
                self.note("a tool stayed in hand after a right click")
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
        self.settle(0.4)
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
                self.xdo("mouseup", 1)   # refused: nothing is laid out; a right click would put the tool away
                self.settle(0.3)
                if state is None:
                    self.retake("Farming", "BuildCropField", lost)
                    break
            if state != "allowed":
                continue
            size = self.dragged_size(self.layout())
            shown = f" ({size[0]} x {size[1]} cells)" if size else ""
            self.shot("place-field-allowed", f"A crop field dragged out on open ground{shown}: allowed, its cells green")
            self.xdo("mouseup", 1)
            self.settle(0.5)
            self.move(end[0] + 3, end[1] + 3)
            self.settle(0.8)
            self.shot("placed-field", "The crop field laid out")
            # The same drag again lies over the new field: refused, or the field was never laid.
            state, _, _ = self.drag_area(x0, y0, end[0] - x0, end[1] - y0, tries=1)
            if state == "allowed":
                self.note("the crop field dragged out where it was allowed was not laid out")
            else:
                self.shot("place-field-refused", "The same drag over the new field: refused")
            self.xdo("mouseup", 1)
            self.settle(0.3)
            return True
        self.note("no crop field could be dragged out where it is allowed")
        return False

    def placing(self):
        spots = [p for p in self.ground_spots() if not self.over_interface(*p)]
        self.placed = None
        if self.open_tool("Homes", "BuildCottage", shows_bar=True):
            at = self.hover_until("allowed", spots)
            if at:
                self.shot("place-cottage-allowed", f"Placing a cottage on open ground: allowed")
                self.click_at(*at)
                self.move(at[0] + 2, at[1] + 2)
                self.settle(0.5)
                self.shot("placed-cottage", "The cottage placed: its site marked at once, the ghost over it refused")
                self.placed = at
            else:
                self.note("no spot was allowed for a cottage")
            refused = self.hover_until("refused", [p for p in spots if p != at])
            if refused:
                self.shot("place-cottage-refused", "A cottage over trees, water or a building: refused")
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
                if end:
                    self.shot("place-road-allowed", "A road dragged out: allowed")
                    self.xdo("mouseup", 1)
                    self.settle(0.5)
                    self.shot("placed-road", "The road laid")
                    done = True
                    break
                self.xdo("mouseup", 1)
                if self.last_state is None:
                    self.retake("Transport", "BuildDirtRoad", lost)
            if not done:
                self.note("no road could be dragged out where it is allowed")
            if self.placed:
                px, py = self.placed
                if self.drag_until("refused", px - length // 2, py, ((length, 0), (length, length // 3))):
                    self.shot("place-road-refused", "A road dragged across the cottage's site: refused")
                self.xdo("mouseup", 1)
            self.put_away()

    def camera(self):
        """Steps the camera back from the start so that the trading post and open ground beside
        the town are in view."""
        self.move(self.width // 2, self.height // 2)
        self.key("KP_Subtract", "KP_Subtract")
        self.settle(1.0)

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
        if self.layout().has_dialog("CreateBar.rsc"):
            self.put_away()
        l = self.layout()
        points = [(self.width * i // 16, self.height * j // 16) for j in range(2, 15) for i in range(1, 16)]
        points = [p for p in points if not self.over_interface(*p, l=l)]
        post = None
        # A second round waits longer for each window: a busy machine draws a large screen slowly.
        for seconds in (1.5, 3.0):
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
        self.settle(0.5)
        self.shot("window-trading-post", f"The trading post's window (clicked at {post})")
        self.audit("trading post")
        button = self.trade_button(self.layout())
        self.click_at(*button.centre())
        if self.wait(lambda l: l.has_dialog("Trade.rsc"), 5, "the trade window"):
            self.rest_on("textName", "Trade.rsc")
            self.shot("trade", "The trade window, opened from the trading post's window")
            self.audit("trade")
            for tab, page in (("tabStock", "Stock"), ("tabOrders", "Orders")):
                if self.click(tab, "Trade.rsc", 2):
                    self.rest_on("textName", "Trade.rsc")
                    self.shot(f"trade-{page.lower()}", f"The trade window, {page} page")
                    self.audit(f"trade {page}")
            self.close_front("Trade.rsc")
        self.close_entity_windows()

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
            if not self.wait(lambda l: l.has_dialog("EntityWindow"), 2.0, "", quiet=True):
                continue
            l = self.layout()
            title = l.find("labelTitle", "EntityWindow")
            name = title.text if title and title.text else f"untitled at ({x}, {y})"
            slot = l.find("slotMain", "EntityWindow")
            kind = name if not slot else name.split(" ")[0]
            if name not in kinds and len(kinds) < self.args.windows:
                kinds[name] = (x, y)
                safe = "".join(c if c.isalnum() else "-" for c in name.lower())[:30]
                self.shot(f"window-{safe}", f"Window of '{name}' (clicked at ({x}, {y}))")
                self.audit(f"window {name}")
                follow = next((e for e in l.elements if "EntityWindow" in e.dialog and "follow" in e.name.lower()), None)
                if follow and not any("follow" in p for p, _ in self.pictures):
                    self.click_at(*follow.centre())
                    if self.wait(lambda l: l.has_dialog("Follow.rsc"), 5, "the follow window"):
                        self.shot("follow", "Following a citizen")
                        self.audit("follow")
                        self.close_front("Follow.rsc")
            while self.layout().has_dialog("EntityWindow"):
                if not self.close_front("EntityWindow"):
                    break
        if not kinds:
            self.note("no click on the ground opened an entity window")

    def town_windows(self):
        if self.click("TownHallWindow", "Toolbar.rsc") and self.wait(lambda l: l.has_dialog("TownHall.rsc"), 5, "the town window"):
            for tab in ("tabTown", "tabTrades", "tabStock", "tabGoods", "tabFarming", "tabGraphs"):
                if self.click(tab, "TownHall.rsc", 3):
                    self.shot(f"town-{tab[3:].lower()}", f"Town window, {tab[3:]} page")
                    self.audit(f"town window {tab}")
            self.close_front("TownHall.rsc")
        if self.click("EventLogWindow", "Toolbar.rsc") and self.wait(lambda l: l.has_dialog("EventLog.rsc"), 5, "the event log"):
            self.shot("event-log", "Event log")
            self.audit("event log")
            self.close_front("EventLog.rsc")
        if self.click("HelpWindow", "Toolbar.rsc") and self.wait(lambda l: l.has_dialog("Help.rsc"), 5, "the help"):
            self.shot("help", "Help, its first topic")
            self.audit("help")
            self.close_front("Help.rsc")

    def notice(self):
        # Play on at speed until a notice shows.
        for _ in range(3):
            self.click("Faster", "Toolbar.rsc", 2)
        got = self.wait(lambda l: l.find("notice0", "EventNotify") or l.has_dialog("EventPopup"), 45, "a notice")
        if got:
            self.shot("notice", "A notice")
            self.audit("notice")
        self.click("Pause", "Toolbar.rsc", 2)

    def pause_menu(self):
        self.key("Escape")
        if not self.wait(lambda l: l.has_dialog("Pause.rsc"), 4, "the pause menu (Escape)"):
            if not (self.click("Menu", "Toolbar.rsc") and self.wait(lambda l: l.has_dialog("Pause.rsc"), 5, "the pause menu")):
                return
        self.shot("pause", "Pause menu")
        self.audit("pause menu")
        if self.click("buttonSave", "Pause.rsc") and self.wait(lambda l: l.has_dialog("SaveLoad.rsc"), 5, "the save window"):
            self.shot("save-busy", "The save window listing the saves: the save picture turns in the corner", busy=True)
            self.wait(lambda l: (l.find("buttonSave", "SaveLoad.rsc") or Element(["", "0", "", "", "0", "0", "0", "0", "1", "0", "0"])).enabled,
                      10, "the save window's list")
            self.shot("save", "Save window")
            self.audit("save")
            edit = self.layout().find("editName", "SaveLoad.rsc") or self.layout().find("editSave", "SaveLoad.rsc")
            if edit:
                self.click_at(*edit.centre())
                self.key("ctrl+a")
                self.xdo("type", "--delay", "60", "Gallery")
            self.click("buttonSave", "SaveLoad.rsc")
            self.settle(3.0)
            self.shot("saved", "After saving")
            if self.layout().has_dialog("SaveLoad.rsc"):
                self.close_front("SaveLoad.rsc")
        if not self.layout().has_dialog("Pause.rsc"):
            self.key("Escape")
            self.wait(lambda l: l.has_dialog("Pause.rsc"), 4, "the pause menu")
        if self.click("buttonLoad", "Pause.rsc") and self.wait(lambda l: l.has_dialog("SaveLoad.rsc"), 5, "the load window"):
            self.settle(2.0)
            self.shot("load", "Load window with the saved town's thumbnail")
            self.audit("load")
            self.close_front("SaveLoad.rsc")
        if self.click("buttonGoal", "Pause.rsc", 2) and self.wait(lambda l: l.has_dialog("Goal.rsc"), 5, "the goals", quiet=True):
            self.shot("goals", "Goals")
            self.close_front("Goal.rsc")
        if self.layout().has_dialog("Pause.rsc"):
            self.close_front("Pause.rsc")

    def leave_saving(self):
        """Main menu from the pause menu, answered "Save and leave": the menu's Load list then shows
        that save with the town's picture."""
        if not self.layout().has_dialog("Pause.rsc"):
            self.key("Escape")
            if not self.wait(lambda l: l.has_dialog("Pause.rsc"), 4, "the pause menu"):
                return
        if not (self.click("buttonMenu", "Pause.rsc") and self.wait(lambda l: l.find("buttonYes"), 5, "the question on leaving")):
            return
        self.shot("leave-ask", "Main menu asks whether to save the town")
        self.click("buttonYes")
        if not self.wait(lambda l: l.has_dialog("MainMenu.rsc"), 60, "the main menu after saving"):
            return
        if self.click("buttonLoad", "MainMenu.rsc") and self.wait(lambda l: l.has_dialog("SaveLoad.rsc"), 8, "the menu's load list"):
            self.settle(2.0)
            self.shot("menu-load-left", "Main menu's Load list: the town saved on leaving shows its picture")
            self.close_front("SaveLoad.rsc")

    def scenario(self):
        self.click("buttonScenario", "MainMenu.rsc")
        if not self.wait(lambda l: l.has_dialog("Scenario.rsc"), 8, "the scenarios"):
            return
        self.choose_first_row("Scenario.rsc")
        self.shot("scenario-chosen", "Scenarios, the first chosen")
        self.click("buttonOk", "Scenario.rsc")
        if not self.wait(lambda l: l.has_dialog("Toolbar.rsc"), 150, "the scenario's town"):
            return
        self.settle(3.0)
        self.shot("scenario-town", "A scenario's town as it opens")
        self.audit("scenario")
        g = self.wait(lambda l: l.has_dialog("Goal.rsc"), 3, "", quiet=True)
        if not g:
            self.key("Escape")
            if self.wait(lambda l: l.has_dialog("Pause.rsc"), 4, "the pause menu") or \
                    (self.click("Menu", "Toolbar.rsc") and self.wait(lambda l: l.has_dialog("Pause.rsc"), 4, "the pause menu")):
                self.click("buttonGoal", "Pause.rsc")
        if self.wait(lambda l: l.has_dialog("Goal.rsc"), 5, "the scenario's goals"):
            self.shot("scenario-goals", "Scenario goals")
            self.audit("goals")

    def tutorial(self):
        self.click("buttonTutorial", "MainMenu.rsc")
        if not self.wait(lambda l: l.has_dialog("Tutorial.rsc"), 8, "the tutorials"):
            return
        self.choose_first_row("Tutorial.rsc")
        self.click("buttonOk", "Tutorial.rsc")
        if not self.wait(lambda l: l.has_dialog("Toolbar.rsc"), 150, "the tutorial's town"):
            return
        # Each lesson is ended as a player ends it: "Go on" where the lesson shows it, else the
        # toolbar button its arrow points at; the next picture must show another lesson.
        for lesson in range(1, 4):
            if not self.wait(lambda l: l.has_dialog("TutorialStep"), 20, f"lesson {lesson}"):
                break
            self.settle(2.0)
            self.shot(f"tutorial-{lesson}", f"Tutorial, lesson {lesson}")
            self.audit(f"tutorial lesson {lesson}")
            if lesson == 3:
                break
            before = self.layout().text("preText", "TutorialStep")
            press = self.layout().find("nextButton", "TutorialStep") or self.layout().find("Toolbar_Faster", "Toolbar.rsc")
            if not press:
                self.note(f"lesson {lesson}: neither Go on nor the faster button is on screen")
                break
            self.click_at(*press.centre())
            if not self.wait(lambda l: l.text("preText", "TutorialStep") not in ("", before), 10,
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
                            "--save", save], env=env, stdout=log, stderr=log, timeout=300)
        if os.path.exists(save):
            self.start_game("--load", save)
            self.wait(lambda l: l.has_dialog("Toolbar.rsc"), 150, "the loaded town")
            self.settle(4.0)
            self.shot("loaded-headless", "A town saved by a headless run, loaded in the window: the map shows its ground")
            self.stop_game()
        else:
            self.note("the headless run wrote no save")
        self.start_game("--new", "4242", "--start", "2")
        self.wait(lambda l: l.has_dialog("Toolbar.rsc"), 150, "the town of seed 4242")
        self.settle(4.0)
        # The camera opens on the town square, well away from the river: a press on the map's
        # water nearest its middle brings the river into view.
        at = self.water_on_map()
        if at:
            self.click_at(*at)
            self.move(self.width // 2, self.height // 3)
            self.settle(2.0)
            self.shot("water", f"The river-trade start on seed 4242: the view taken to the river by a press on the map at {at}")
        else:
            self.note("the map shows no water to take the view to")
            self.shot("water", "The river-trade start on seed 4242 (no water found on the map)")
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
                self.element("buttonNew", "MainMenu.rsc", 60)
                self.click("buttonLoad", "MainMenu.rsc")
                if self.wait(lambda l: l.has_dialog("SaveLoad.rsc"), 8, "the menu's load list"):
                    self.settle(2.0)
                    self.shot("menu-load-saved", "Main menu's Load list with the saved town")
                    self.close_front("SaveLoad.rsc")
                self.scenario()
                self.stop_game()
                self.start_game()
                self.element("buttonNew", "MainMenu.rsc", 60)
                self.tutorial()
                self.stop_game()
                self.other_towns()
        except RuntimeError as error:
            self.note(str(error))
        finally:
            self.stop()
            print(f"[{self.label}] done in {time.time() - began:.0f} s, {len(self.pictures)} pictures", flush=True)


def write_index(out, runs):
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("<!doctype html><meta charset=utf-8><title>Steading gallery</title>\n"
                "<style>body{font-family:sans-serif;background:#222;color:#ddd}img{max-width:100%;border:1px solid #555}"
                "figure{margin:1em 0}</style>\n<h1>Steading gallery</h1>\n")
        for run in runs:
            f.write(f"<h2>{html.escape(run.label)}: {run.width}x{run.height}, interface scale {run.scale}</h2>\n")
            if run.faults:
                f.write("<details><summary>Noted while playing</summary><ul>\n")
                for fault in sorted(set(run.faults)):
                    f.write(f"<li>{html.escape(fault)}</li>\n")
                f.write("</ul></details>\n")
            for file, caption in run.pictures:
                f.write(f"<figure><a href='{file}'><img src='{file}' loading=lazy></a>"
                        f"<figcaption>{html.escape(caption)} ({file})</figcaption></figure>\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--sizes", default="1280x720@100,1280x720@150,1920x1080@100,2560x1440@100")
    parser.add_argument("--settle", type=float, default=0.8)
    parser.add_argument("--windows", type=int, default=8, help="entity window kinds to picture at most")
    parser.add_argument("--quick", action="store_true", help="only the menu and a new town")
    parser.add_argument("--parallel", action="store_true", help="every size at once, each on a display of its own")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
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
        for fault in sorted(set(run.faults)):
            print(f"{run.label}: {fault}")
    print(f"gallery: {sum(len(r.pictures) for r in runs)} pictures, index at {os.path.join(args.out, 'index.html')}")


if __name__ == "__main__":
    sys.exit(main())
