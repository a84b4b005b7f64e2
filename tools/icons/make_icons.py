#!/usr/bin/env python3
"""Writes data/Dialog/SpriteSheet.png, the interface's shared sprite sheet, from the drawings below.

The sheet is 512 x 512 and its cells are the rectangles of data/Dialog/SpriteSheet.rsc (the
toolbar, profession and event icons, the logo, the empty save slot and "White") and of
data/Dialog/StatusIcons.rsc (the marks over citizens and buildings, row y = 256). Each icon is
drawn from a few shapes in a small palette on a 32 x 32 canvas; every icon then gets a dark
outline and keeps a clear edge of one pixel, so that a scaled icon fades into its window (the
interface never samples past a sprite's own texels). The old pointer cells reuse the drawings
of tools/cursors/make_cursors.py.
Run it from the repository's top folder after changing a drawing:
    python3 tools/icons/make_icons.py
"""
import math
import os
import sys

SIZE = 512
CELL = 32

PALETTE = {
    "K": (22, 20, 24, 255),     # outline
    "X": (255, 255, 255, 255),  # plain white (fills, fades)
    "W": (250, 248, 240, 255),  # white
    "w": (200, 200, 196, 255),  # pale grey
    "S": (150, 152, 158, 255),  # stone grey
    "s": (92, 94, 102, 255),    # dark grey
    "B": (140, 92, 48, 255),    # wood
    "b": (96, 60, 30, 255),     # dark wood
    "T": (226, 190, 110, 255),  # straw, bread
    "Y": (240, 190, 50, 255),   # gold
    "O": (236, 120, 32, 255),   # orange
    "R": (204, 44, 40, 255),    # red
    "G": (76, 170, 64, 255),    # green
    "g": (38, 110, 44, 255),    # dark green
    "Q": (52, 110, 210, 255),   # blue
    "q": (150, 200, 240, 255),  # light blue
    "F": (236, 188, 150, 255),  # skin
    "P": (130, 70, 160, 255),   # purple
    "n": (60, 40, 32, 255),     # dark brown (hair, soil)
    "L": (176, 220, 140, 255),  # pale green (far hills)
}


class Canvas:
    """A w x h grid of palette letters (None is clear)."""

    def __init__(self, w=CELL, h=CELL):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def put(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.px[y][x] = c

    def disc(self, cx, cy, r, c):
        self.ellipse(cx, cy, r + 0.4, r + 0.4, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        half = (width - 1) / 2
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width == 1:
                self.put(x, y, c)
            else:
                for yy in range(int(math.floor(y - half)), int(math.ceil(y + half)) + 1):
                    for xx in range(int(math.floor(x - half)), int(math.ceil(x + half)) + 1):
                        if (xx - x) ** 2 + (yy - y) ** 2 <= (half + 0.35) ** 2:
                            self.put(xx, yy, c)

    def poly(self, points, c):
        """Fills the pixels whose centres lie inside the polygon."""
        n = len(points)
        for y in range(self.h):
            for x in range(self.w):
                inside = False
                for i in range(n):
                    (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                    if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                        inside = not inside
                if inside:
                    self.px[y][x] = c

    def outline(self):
        """A dark ring around everything drawn (the eight neighbours of each drawn pixel)."""
        ring = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] is not None:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        xx, yy = x + dx, y + dy
                        if 0 <= xx < self.w and 0 <= yy < self.h and self.px[yy][xx] not in (None, "K"):
                            ring.append((x, y))
                            break
                    else:
                        continue
                    break
        for x, y in ring:
            self.px[y][x] = "K"
        return self


# ---- shared pieces ----------------------------------------------------------------------------

def figure(c, x, y, body="Q", small=False):
    """A person: head at (x, y)."""
    r = 2 if small else 3
    c.disc(x, y, r, "F")
    c.rect(x - r, y - r - 1, x + r, y - r + 1, "n")
    top = y + r + 1
    hw = 3 if small else 4
    c.poly([(x - hw - 0.5, top + (7 if small else 10)), (x - hw + 0.5, top), (x + hw + 0.5, top),
            (x + hw + 1.5, top + (7 if small else 10))], body)


def house(c, x0, y0, x1, y1, roof="R", wall="T"):
    mid = (x0 + x1) / 2
    roof_low = y0 + (y1 - y0) * 0.45
    c.rect(x0 + 2, int(roof_low), x1 - 2, y1, wall)
    c.poly([(x0 - 0.5, roof_low + 1), (mid + 0.5, y0 - 0.5), (x1 + 1.5, roof_low + 1)], roof)
    c.rect(int(mid) - 1, y1 - 5, int(mid) + 1, y1, "b")


def crate(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, "B")
    c.rect(x0, y0, x1, y0 + 1, "b")
    c.rect(x0, y1 - 1, x1, y1, "b")
    c.line(x0 + 1, y1 - 2, x1 - 1, y0 + 2, "b")


def no_sign(c):
    """A red ring and bar over the icon's lower right quarter."""
    cx, cy, r = 22, 22, 7
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x - cx, y - cy)
            if r - 2 <= d <= r:
                c.px[y][x] = "R"
            elif d < r - 2:
                c.px[y][x] = "W"
    c.line(cx - 4, cy - 4, cx + 4, cy + 4, "R", 2)


def question(c, x, y, colour="Q"):
    """A small question mark with its top left at (x, y), 7 x 11."""
    c.rect(x + 1, y, x + 5, y + 1, colour)
    c.rect(x, y + 1, x + 1, y + 3, colour)
    c.rect(x + 5, y + 1, x + 6, y + 4, colour)
    c.rect(x + 3, y + 4, x + 5, y + 5, colour)
    c.rect(x + 3, y + 5, x + 4, y + 7, colour)
    c.rect(x + 3, y + 9, x + 4, y + 10, colour)


def thermometer(c):
    c.rect(14, 4, 18, 21, "W")
    c.rect(15, 10, 17, 21, "R")
    c.disc(16, 24, 4, "R")
    for y in (7, 10, 13, 16):
        c.rect(19, y, 21, y, "s")


def bread(c, y=18):
    c.ellipse(16, y, 11, 6, "T")
    c.ellipse(16, y + 2, 10, 3.5, "O")
    c.ellipse(16, y - 1, 10, 4, "T")
    for x in (10, 15, 20):
        c.line(x, y - 3, x + 2, y, "B")


def logs(c):
    for (x, y) in ((10, 22), (22, 22), (16, 14)):
        c.disc(x, y, 5, "B")
        c.disc(x, y, 3, "T")
        c.put(x, y, "B")


def axe(c):
    c.line(9, 26, 21, 6, "B", 3)
    c.poly([(17, 4), (26, 8), (28, 14), (22, 14), (19, 10)], "S")
    c.line(26, 8, 28, 14, "w", 1)


def pick(c):
    c.line(10, 27, 20, 9, "B", 3)
    c.poly([(6, 10), (12, 6), (20, 5), (27, 7), (29, 10), (22, 9), (14, 9)], "S")


def shovel(c, x0=8, y0=26, x1=22, y1=8):
    c.line(x0, y0, x1, y1, "B", 2)
    c.line(x1 - 2, y1 + 1, x1 + 2, y1 - 1, "b", 2)
    c.poly([(x0 - 5, y0 - 1), (x0, y0 - 6), (x0 + 4, y0 - 2), (x0 - 1, y0 + 4)], "S")


def hammer(c):
    c.line(8, 27, 19, 12, "B", 3)
    c.poly([(11, 9), (18, 3), (27, 11), (23, 15), (19, 12), (15, 13)], "s")
    c.poly([(18, 3), (22, 6), (26, 11), (27, 11)], "S")


def sheaf(c):
    for dx in range(-6, 7, 2):
        c.line(16 + dx * 0.3, 28, 16 + dx, 8, "T" if dx % 4 else "Y")
        c.ellipse(16 + dx, 7, 1.2, 3, "Y")
    c.rect(12, 18, 20, 19, "B")


def tree(c, x=16):
    c.rect(x - 1, 22, x + 1, 28, "b")
    c.poly([(x - 9, 23), (x, 10), (x + 10, 23)], "g")
    c.poly([(x - 7, 16), (x, 3), (x + 8, 16)], "G")


def fish(c):
    c.ellipse(14, 16, 10, 6, "Q")
    c.ellipse(14, 18, 8, 3, "q")
    c.poly([(22, 16), (29, 9), (29, 23)], "Q")
    c.disc(8, 15, 1, "W")
    c.put(8, 15, "K")


def sheep(c):
    for (x, y) in ((11, 14), (17, 12), (22, 15), (14, 19), (20, 19)):
        c.disc(x, y, 5, "W")
    c.rect(11, 22, 12, 27, "s")
    c.rect(20, 22, 21, 27, "s")
    c.ellipse(6, 13, 3.5, 3, "s")


def tankard(c):
    c.rect(8, 9, 21, 27, "B")
    for x in (11, 15, 19):
        c.rect(x, 10, x, 26, "b")
    c.rect(7, 8, 22, 9, "s")
    c.rect(7, 26, 22, 27, "s")
    c.ellipse(14.5, 7, 8, 3, "W")
    c.rect(22, 13, 26, 14, "B")
    c.rect(25, 13, 26, 23, "B")
    c.rect(22, 22, 26, 23, "B")


def barrel(c):
    c.ellipse(16, 16, 10, 12, "B")
    for y in (7, 25):
        c.rect(7, y, 25, y + 1, "s")
    c.rect(6, 15, 26, 16, "s")
    c.rect(16, 9, 16, 23, "b")


def book(c, cover="Q"):
    c.poly([(3, 10), (15, 8), (15, 26), (3, 28)], cover)
    c.poly([(17, 8), (29, 10), (29, 28), (17, 26)], cover)
    c.poly([(5, 10), (15, 9), (15, 24), (5, 26)], "W")
    c.poly([(17, 9), (27, 10), (27, 26), (17, 24)], "W")
    for y in (13, 16, 19):
        c.line(7, y + 1, 13, y, "S")
        c.line(19, y, 25, y + 1, "S")


def cup(c, body="Y"):
    c.poly([(8, 5), (24, 5), (22, 14), (16, 18), (10, 14)], body)
    c.rect(15, 17, 17, 22, body)
    c.rect(10, 23, 22, 26, body)
    c.line(7, 7, 5, 10, body, 2)
    c.line(5, 10, 9, 14, body, 2)
    c.line(25, 7, 27, 10, body, 2)
    c.line(27, 10, 23, 14, body, 2)


def circle_badge(c, colour):
    c.disc(16, 16, 12, colour)


# ---- the drawings -----------------------------------------------------------------------------

def draw_laborer(c):
    shovel(c, 10, 24, 24, 6)
    c.poly([(4, 27), (10, 21), (14, 25), (8, 30)], "S")


def draw_builder(c):
    c.rect(4, 22, 27, 28, "R")
    c.rect(4, 25, 27, 25, "w")
    c.rect(15, 22, 15, 24, "w")
    c.rect(9, 26, 9, 28, "w")
    c.rect(21, 26, 21, 28, "w")
    hammer(c)


def draw_farmer(c):
    sheaf(c)


def draw_herder(c):
    sheep(c)
    c.line(27, 4, 27, 28, "B", 2)
    c.line(27, 4, 24, 6, "B", 2)


def draw_gatherer(c):
    c.poly([(4, 15), (28, 15), (25, 28), (7, 28)], "B")
    for y in (19, 23):
        c.rect(6, y, 26, y, "b")
    c.line(8, 15, 16, 4, "b", 2)
    c.line(16, 4, 24, 15, "b", 2)
    for (x, y) in ((10, 13), (15, 12), (20, 13), (13, 9), (18, 9)):
        c.disc(x, y, 2, "R")


def draw_hunter(c):
    for a in range(-60, 61, 4):   # the bow, an arc of two pixels' thickness
        t = math.radians(a)
        c.put(2 + 14 * math.cos(t), 16 + 14 * math.sin(t), "B")
        c.put(3 + 14 * math.cos(t), 16 + 14 * math.sin(t), "B")
    c.line(9, 4, 9, 28, "W")
    c.line(4, 16, 27, 16, "b", 2)
    c.poly([(25, 12), (30, 16), (25, 20)], "S")
    c.poly([(3, 13), (6, 16), (3, 19), (5, 16)], "R")


def draw_fisher(c):
    fish(c)


def draw_forester(c):
    tree(c)


def draw_herbalist(c):
    c.line(16, 28, 16, 6, "g", 2)
    for (y, side) in ((9, -1), (13, 1), (17, -1), (21, 1)):
        c.ellipse(16 + side * 6, y, 5, 2.5, "G")
    c.ellipse(16, 5, 2.5, 3, "G")


def draw_healer(c):
    circle_badge(c, "W")
    c.rect(13, 7, 19, 25, "R")
    c.rect(7, 13, 25, 19, "R")


def draw_teacher(c):
    book(c, "Q")


def draw_preacher(c):
    c.poly([(16, 3), (21, 7), (23, 20), (27, 25), (5, 25), (9, 20), (11, 7)], "Y")
    c.rect(14, 2, 18, 4, "Y")
    c.disc(16, 27, 2, "O")
    c.line(12, 9, 11, 19, "W")


def draw_innkeeper(c):
    tankard(c)


def draw_vendor(c):
    c.rect(15, 5, 16, 27, "b")
    c.rect(9, 26, 22, 28, "b")
    c.rect(5, 7, 26, 8, "b")
    c.line(6, 8, 3, 18, "s")
    c.line(6, 8, 9, 18, "s")
    c.line(25, 8, 22, 18, "s")
    c.line(25, 8, 28, 18, "s")
    c.ellipse(6, 19, 5, 2, "Y")
    c.ellipse(25, 19, 5, 2, "Y")
    c.disc(6, 16, 2, "R")


def draw_trader(c):
    for (x, y) in ((10, 24), (10, 20), (10, 16)):
        c.ellipse(x, y, 7, 3, "Y")
        c.rect(x - 6, y + 1, x + 6, y + 1, "O")
    c.disc(21, 16, 8, "Y")
    c.disc(21, 16, 5, "O")
    c.disc(21, 16, 4, "Y")
    c.rect(20, 13, 22, 19, "O")


def draw_woodcutter(c):
    c.ellipse(16, 26, 12, 3, "T")
    c.ellipse(16, 26, 9, 2, "B")
    axe(c)


def draw_blacksmith(c):
    c.poly([(3, 9), (28, 9), (25, 14), (21, 16), (21, 21), (11, 21), (11, 16), (8, 14)], "s")
    c.rect(4, 9, 27, 10, "S")
    c.rect(8, 22, 24, 27, "s")
    c.line(23, 3, 28, 6, "O")
    c.line(20, 5, 24, 3, "Y")


def draw_tailor(c):
    c.poly([(10, 4), (13, 6), (19, 6), (22, 4), (29, 10), (25, 15), (23, 13), (23, 28), (9, 28), (9, 13),
            (7, 15), (3, 10)], "P")
    c.rect(15, 7, 16, 27, "Q")
    for y in (10, 15, 20):
        c.put(15, y, "W")


def draw_miller(c):
    c.poly([(11, 29), (13, 14), (19, 14), (21, 29)], "T")
    c.rect(15, 24, 17, 29, "b")
    c.line(5, 5, 27, 27, "B", 2)
    c.line(27, 5, 5, 27, "B", 2)
    for (x0, y0, x1, y1) in ((5, 5, 12, 12), (27, 5, 20, 12)):
        c.poly([(x0, y0 + 3), (x0 + 3, y0), (x1 + 2, y1 - 1), (x1 - 1, y1 + 2)], "W")
    c.disc(16, 16, 2, "s")


def draw_baker(c):
    bread(c)


def draw_brewer(c):
    barrel(c)


def draw_quarrier(c):
    c.rect(3, 19, 15, 28, "S")
    c.rect(16, 19, 28, 28, "S")
    c.rect(9, 9, 22, 18, "S")
    c.rect(3, 19, 15, 19, "w")
    c.rect(16, 19, 28, 19, "w")
    c.rect(9, 9, 22, 9, "w")
    c.rect(15, 19, 15, 28, "s")
    c.rect(9, 18, 22, 18, "s")


def draw_miner(c):
    pick(c)
    c.disc(25, 24, 4, "s")
    c.disc(24, 23, 1, "S")


def draw_child(c):
    figure(c, 16, 9, "G", small=True)
    c.rect(13, 20, 14, 27, "n")
    c.rect(18, 20, 19, 27, "n")


def bust(c, body, hair):
    """A head and shoulders: the face at (16, 12), the shoulders filling the bottom."""
    c.poly([(4, 30), (6, 23), (11, 20), (21, 20), (26, 23), (28, 30)], body)
    c.rect(14, 17, 18, 20, "F")
    hair(c)
    c.ellipse(16, 12, 5.5, 6.5, "F")
    c.put(14, 12, "K")
    c.put(18, 12, "K")


def draw_man(c):
    def hair(d):
        d.ellipse(16, 8, 6.5, 4.5, "n")
    bust(c, "Q", hair)
    c.rect(11, 4, 21, 8, "n")
    c.rect(10, 8, 11, 11, "n")
    c.rect(21, 8, 22, 11, "n")
    c.poly([(11.5, 14), (20.5, 14), (19, 19), (13, 19)], "n")
    c.rect(15, 15, 17, 15, "F")
    c.line(16, 20, 16, 29, "b")


def draw_woman(c):
    def hair(d):
        d.ellipse(16, 11, 8.5, 9, "O")
        d.poly([(7.5, 12), (11, 12), (11, 23), (8, 23)], "O")
        d.poly([(21, 12), (24.5, 12), (24, 23), (21, 23)], "O")
    bust(c, "R", hair)
    c.ellipse(16, 6.5, 6, 2.5, "O")
    c.rect(10, 6, 11, 10, "O")
    c.rect(21, 6, 22, 10, "O")
    c.rect(14, 16, 18, 16, "R")
    c.poly([(12, 21), (20, 21), (16, 26)], "W")


def draw_sheep(c):
    sheep(c)
    c.put(5, 12, "W")


def draw_hen(c):
    c.ellipse(15, 19, 9, 7, "W")
    c.poly([(20, 14), (27, 5), (29, 9), (24, 18)], "W")
    c.disc(23, 9, 3, "W")
    c.rect(21, 4, 24, 6, "R")
    c.poly([(25, 9), (29, 10), (25, 12)], "Y")
    c.rect(24, 12, 25, 14, "R")
    c.put(23, 8, "K")
    c.poly([(4, 9), (9, 14), (8, 19), (5, 17)], "W")
    c.ellipse(14, 19, 5, 3, "w")
    c.rect(13, 26, 13, 29, "O")
    c.rect(18, 26, 18, 29, "O")
    c.rect(11, 29, 15, 29, "O")
    c.rect(16, 29, 20, 29, "O")


def draw_cattle(c):
    c.poly([(4, 11), (23, 11), (24, 23), (5, 23)], "W")
    for (x, y, rx, ry) in ((10, 14, 3, 2.5), (17, 19, 3.5, 2.5), (7, 20, 2, 2)):
        c.ellipse(x, y, rx, ry, "n")
    for x in (5, 9, 18, 22):
        c.rect(x, 23, x + 1, 28, "W")
        c.rect(x, 28, x + 1, 29, "s")
    c.poly([(22, 8), (29, 8), (30, 18), (23, 18)], "W")
    c.ellipse(26.5, 17, 3.5, 2.5, "F")
    c.put(25, 17, "K")
    c.put(28, 17, "K")
    c.put(24, 11, "K")
    c.put(28, 11, "K")
    c.line(22, 8, 20, 4, "T", 1)
    c.line(29, 8, 30, 4, "T", 1)
    c.line(4, 12, 2, 21, "n")
    c.rect(12, 23, 15, 24, "F")


def fruit_tree(c, colour, pear=False):
    c.rect(14, 20, 17, 29, "b")
    c.line(16, 22, 10, 17, "b", 2)
    c.rect(4, 28, 27, 29, "G")
    c.ellipse(16, 12, 13, 10, "g")
    c.ellipse(14, 10, 10, 7, "G")
    for (x, y) in ((9, 9), (16, 6), (22, 10), (12, 15), (20, 16), (25, 14)):
        if pear:
            c.ellipse(x, y + 0.5, 1.6, 2.2, colour)
        else:
            c.disc(x, y, 1.2, colour)


def draw_apple_tree(c):
    fruit_tree(c, "R")


def draw_pear_tree(c):
    fruit_tree(c, "Y", True)


def draw_plum_tree(c):
    fruit_tree(c, "P")


def draw_pupil(c):
    c.rect(4, 5, 27, 24, "B")
    c.rect(6, 7, 25, 22, "s")
    for (x0, y0, x1, y1) in ((8, 10, 12, 10), (8, 14, 16, 14), (8, 18, 13, 18)):
        c.line(x0, y0, x1, y1, "W")
    c.rect(19, 10, 21, 12, "W")
    c.rect(11, 25, 20, 27, "B")


def ev_death(c):
    c.poly([(7, 28), (7, 12), (10, 6), (16, 4), (22, 6), (25, 12), (25, 28)], "S")
    c.rect(15, 9, 17, 21, "s")
    c.rect(12, 12, 20, 14, "s")
    c.rect(4, 27, 28, 29, "g")


def ev_ill(c):
    thermometer(c)


def ev_blight(c):
    # a crop gone brown and spotted
    c.rect(4, 26, 28, 29, "n")
    c.line(16, 27, 16, 12, "g", 2)
    c.line(16, 12, 24, 8, "B", 2)
    c.line(24, 8, 27, 12, "B", 2)
    for (x, y, side) in ((16, 22, -1), (16, 17, 1), (16, 13, -1)):
        c.ellipse(x + side * 6, y + 1, 6, 2.5, "B")
        c.disc(x + side * 6, y + 1, 1, "P")


def ev_fire(c):
    c.poly([(16, 2), (22, 10), (26, 17), (25, 24), (20, 29), (12, 29), (7, 24), (6, 17), (10, 11), (12, 15)], "R")
    c.poly([(16, 9), (21, 17), (21, 24), (16, 28), (11, 24), (11, 19), (14, 17)], "O")
    c.poly([(16, 17), (19, 22), (17, 27), (14, 26), (13, 22)], "Y")


def ev_tornado(c):
    rows = [(4, 12), (8, 10), (12, 8), (16, 6), (20, 4), (24, 3)]
    for i, (y, r) in enumerate(rows):
        c.ellipse(16 + (i % 2) * 2 - 1 + i * 0.5, y, r + 0.5, 2, "S" if i % 2 else "w")
    c.ellipse(19, 27, 2, 1.5, "s")


def ev_boat(c):
    c.rect(15, 3, 16, 21, "b")
    c.poly([(17, 4), (27, 19), (17, 19)], "W")
    c.poly([(14, 7), (14, 19), (6, 19)], "W")
    c.poly([(3, 21), (29, 21), (25, 27), (7, 27)], "B")
    c.rect(5, 22, 27, 22, "b")
    c.poly([(18, 3), (23, 5), (18, 7)], "R")


def ev_shortage(c):
    crate(c, 4, 18, 27, 29)
    c.rect(13, 3, 18, 10, "R")
    c.poly([(8, 10), (23, 10), (15.5, 17)], "R")


def ev_full(c):
    crate(c, 4, 16, 27, 29)
    for (x, y, col) in ((9, 12, "B"), (15, 11, "S"), (21, 12, "Y"), (12, 7, "T"), (19, 7, "G")):
        c.disc(x, y, 3, col)


def ev_newcomers(c):
    figure(c, 11, 8, "P")
    figure(c, 21, 10, "Q")
    c.rect(25, 16, 29, 21, "B")
    c.rect(8, 24, 9, 28, "n")
    c.rect(14, 24, 15, 28, "n")


def ev_achievement(c):
    c.poly([(10, 2), (15, 2), (18, 12), (13, 12)], "Q")
    c.poly([(17, 2), (22, 2), (19, 12), (14, 12)], "R")
    c.disc(16, 20, 8, "Y")
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 6 if i % 2 == 0 else 2.6
        pts.append((16 + r * math.cos(a) + 0.5, 20.5 + r * math.sin(a)))
    c.poly(pts, "O")


def ev_goal_met(c):
    circle_badge(c, "G")
    c.line(9, 16, 14, 21, "W", 3)
    c.line(14, 21, 23, 10, "W", 3)


def ev_goal_failed(c):
    circle_badge(c, "R")
    c.line(10, 10, 22, 22, "W", 3)
    c.line(22, 10, 10, 22, "W", 3)


def ev_trophy(c):
    cup(c, "Y")
    c.line(12, 7, 12, 12, "W")


def ev_trophy_broken(c):
    cup(c, "S")
    c.line(17, 5, 14, 9, "R")
    c.line(14, 9, 18, 12, "R")
    c.line(18, 12, 16, 15, "R")


def ev_notice(c):
    circle_badge(c, "Y")
    c.rect(15, 7, 17, 19, "K")
    c.rect(15, 22, 17, 24, "K")


def ev_info(c):
    circle_badge(c, "Q")
    c.rect(15, 7, 17, 9, "W")
    c.rect(15, 12, 17, 24, "W")
    c.rect(13, 12, 15, 13, "W")
    c.rect(13, 23, 19, 24, "W")


def tb_pause(c):
    c.rect(8, 6, 13, 26, "W")
    c.rect(18, 6, 23, 26, "W")


def tb_speed(c):
    c.poly([(3, 6), (16, 16), (3, 26)], "Y")
    c.poly([(15, 6), (28, 16), (15, 26)], "Y")


def tb_build(c):
    house(c, 3, 4, 25, 28)
    c.line(20, 28, 28, 20, "B", 2)
    c.poly([(24, 15), (27, 13), (30, 19), (28, 21)], "s")


def tb_roads(c):
    c.poly([(2, 29), (2, 20), (30, 16), (30, 29)], "G")
    c.poly([(12, 3), (20, 3), (29, 29), (3, 29)], "S")
    for y in (6, 13, 21):
        c.rect(15, y, 16, y + 3 + (y > 10) * 1, "W")


def tb_farms(c):
    c.poly([(2, 14), (30, 14), (30, 29), (2, 29)], "n")
    for y in (16, 20, 24, 28):
        c.rect(3, y, 29, y, "G")
    c.disc(24, 7, 4, "Y")
    c.poly([(4, 13), (9, 5), (10, 13)], "Y")
    c.poly([(10, 13), (14, 7), (16, 13)], "Y")


def tb_tools(c):
    shovel(c, 9, 25, 24, 6)
    c.line(23, 27, 9, 9, "B", 2)
    c.poly([(4, 12), (9, 6), (15, 4), (11, 9)], "S")
    c.poly([(9, 6), (13, 2), (16, 3), (12, 7)], "S")


def tb_town(c):
    house(c, 1, 12, 15, 28, "B")
    house(c, 16, 12, 30, 28, "R")
    c.rect(13, 4, 18, 28, "S")
    c.poly([(12, 5), (15.5, 0), (19, 5)], "Q")
    c.rect(15, 9, 16, 12, "s")


def tb_help(c):
    circle_badge(c, "Q")
    c.rect(12, 7, 19, 9, "W")
    c.rect(10, 9, 12, 13, "W")
    c.rect(19, 9, 21, 15, "W")
    c.rect(15, 15, 19, 17, "W")
    c.rect(15, 17, 17, 20, "W")
    c.rect(15, 23, 17, 25, "W")


def tb_event_log(c):
    """The event log: a written sheet, each line marked in an event's colour."""
    c.rect(6, 3, 25, 28, "W")
    c.rect(6, 3, 25, 4, "T")
    c.rect(6, 27, 25, 28, "T")
    for row, mark in enumerate(("R", "Y", "Q", "G")):
        y = 7 + 5 * row
        c.rect(9, y, 11, y + 2, mark)
        c.rect(13, y + 1, 22 - (row % 2) * 3, y + 1, "s")


def st_no_home(c):
    house(c, 2, 3, 24, 26)
    no_sign(c)


def st_starving(c):
    c.poly([(3, 14), (25, 14), (22, 21), (17, 24), (11, 24), (6, 21)], "B")
    c.rect(3, 14, 25, 15, "T")
    c.rect(10, 24, 18, 25, "b")
    no_sign(c)


def st_freezing(c):
    for a in (0, 60, 120):
        t = math.radians(a)
        dx, dy = 12 * math.cos(t), 12 * math.sin(t)
        c.line(16 - dx, 16 - dy, 16 + dx, 16 + dy, "q", 2)
        for s in (-1, 1):
            ex, ey = 16 + s * dx * 0.7, 16 + s * dy * 0.7
            for b in (-1, 1):
                tb = t + b * math.radians(40)
                c.line(ex, ey, ex + s * 4 * math.cos(tb), ey + s * 4 * math.sin(tb), "W")
    c.disc(16, 16, 2, "W")


def st_no_workplace(c):
    hammer(c)
    no_sign(c)


def st_no_tool(c):
    c.line(5, 27, 11, 18, "B", 3)
    c.line(14, 14, 18, 9, "B", 3)
    c.poly([(9, 10), (16, 4), (26, 3), (30, 6), (22, 7), (16, 12)], "S")
    c.line(11, 18, 13, 16, "R")
    c.line(13, 16, 12, 14, "R")
    c.line(18, 26, 26, 18, "R", 2)
    c.line(18, 18, 26, 26, "R", 2)


def st_sick(c):
    thermometer(c)


def st_no_food(c):
    bread(c, 20)
    question(c, 13, 2, "R")


def st_no_fuel(c):
    logs(c)
    question(c, 21, 1, "R")
    c.rect(13, 1, 20, 8, None)


def st_site_paused(c):
    c.rect(8, 20, 9, 29, "b")
    c.rect(22, 20, 23, 29, "b")
    c.poly([(3, 3), (28, 3), (28, 21), (3, 21)], "Y")
    for x in range(3, 29, 6):
        c.poly([(x, 21), (x + 3, 21), (x + 6, 18), (x + 6, 21)], "s")
    c.rect(10, 6, 13, 16, "K")
    c.rect(18, 6, 21, 16, "K")


def st_no_workers(c):
    figure(c, 12, 7, "Q")
    c.rect(9, 25, 10, 28, "n")
    c.rect(14, 25, 15, 28, "n")
    no_sign(c)


def st_no_materials(c):
    c.rect(3, 20, 13, 27, "B")
    c.rect(3, 20, 13, 21, "T")
    c.rect(5, 13, 13, 19, "S")
    no_sign(c)


def st_full(c):
    ev_full(c)


def hourglass(c):
    """The loading and saving indicator (it turns about its centre)."""
    c.rect(4, 2, 27, 5, "T")
    c.rect(4, 26, 27, 29, "T")
    c.poly([(6, 6), (26, 6), (26, 9), (17.5, 16), (26, 23), (26, 26), (6, 26), (6, 23), (14.5, 16), (6, 9)], "W")
    c.poly([(9, 10), (23, 10), (16, 15.5)], "Y")
    c.poly([(16, 19), (25, 25), (7, 25)], "Y")
    c.rect(15, 15, 16, 24, "Y")


def loading_sails(c):
    """The loading screens' turning picture: a mill's four sails, so that it is never taken for
    the hourglass pointer shown beside it."""
    cx = cy = 15.5
    for k in range(4):
        a = math.radians(45 + 90 * k)
        ux, uy = math.cos(a), math.sin(a)   # along the arm
        vx, vy = -uy, ux                    # across it, the side its sail hangs on

        def at(r, s):
            return (cx + ux * r + vx * s, cy + uy * r + vy * s)
        c.poly([at(4.5, 0.5), at(14.5, 0.5), at(14.5, 7.0), at(4.5, 5.0)], "W")
        for r in (7.5, 10.5, 13.5):
            c.line(*at(r, 0.5), *at(r, 6.0), "w")
        c.line(*at(2, 0), *at(15, 0), "B", 2)
    c.disc(cx, cy, 2.5, "Y")



# ---- the toolbar's groups, buildings, fields, roads and orders ---------------------------------

def inset(c, draw, x0, y0, size):
    """Another drawing, outlined and shrunk to size x size, laid over the canvas at (x0, y0)."""
    src = Canvas()
    draw(src)
    src.outline()
    for y in range(size):
        for x in range(size):
            ch = src.px[int((y + 0.5) * CELL / size)][int((x + 0.5) * CELL / size)]
            if ch is not None:
                c.put(x0 + x, y0 + y, ch)


def building(c, emblem, roof="R", wall="T"):
    """A house with what is made or done there on its front."""
    house(c, 1, 2, 22, 25, roof, wall)
    inset(c, emblem, 13, 13, 18)


DIGITS = {
    "1": [".#.", "##.", ".#.", ".#.", "###"], "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."], "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."],
}


def digit(c, ch, x0, y0, colour="W", scale=2):
    for gy, row in enumerate(DIGITS[ch]):
        for gx, bit in enumerate(row):
            if bit == "#":
                c.rect(x0 + gx * scale, y0 + gy * scale, x0 + gx * scale + scale - 1, y0 + gy * scale + scale - 1, colour)


def red_cross(c, x0=17, y0=17, x1=29, y1=29):
    c.line(x0, y0, x1, y1, "R", 3)
    c.line(x0, y1, x1, y0, "R", 3)


def flag(c, colour="R"):
    c.rect(7, 3, 8, 29, "b")
    c.poly([(9, 3), (26, 7), (9, 13)], colour)


def tb_homes(c):
    house(c, 2, 3, 29, 28, "R", "T")
    c.rect(8, 17, 11, 20, "q")
    c.rect(20, 17, 23, 20, "q")


def tb_storage(c):
    crate(c, 3, 17, 15, 28)
    crate(c, 16, 17, 28, 28)
    crate(c, 9, 5, 21, 16)


def tb_food(c):
    bread(c, 20)
    c.disc(22, 9, 5, "R")
    c.line(22, 4, 24, 1, "b")
    c.ellipse(18, 4, 2, 1, "G")


def tb_farming(c):
    c.poly([(2, 20), (30, 20), (30, 29), (2, 29)], "n")
    for y in (22, 25, 28):
        c.rect(3, y, 29, y, "G")
    for dx in range(-6, 7, 3):
        c.line(16 + dx * 0.3, 20, 16 + dx, 5, "T" if dx % 2 else "Y")
        c.ellipse(16 + dx, 5, 1.2, 3, "Y")
    c.rect(12, 14, 20, 15, "B")


def anvil(c):
    c.poly([(3, 9), (24, 9), (29, 12), (24, 14), (20, 14), (20, 20), (12, 20), (12, 14), (6, 14)], "s")
    c.poly([(7, 24), (25, 24), (22, 20), (10, 20)], "s")
    c.rect(4, 9, 23, 10, "S")


def tb_industry(c):
    anvil(c)
    c.rect(6, 25, 26, 28, "s")
    c.line(20, 3, 27, 8, "B", 2)
    c.poly([(14, 2), (19, 0), (23, 5), (18, 7)], "S")


def bell(c):
    c.poly([(16, 4), (22, 8), (23, 19), (27, 24), (5, 24), (9, 19), (10, 8)], "Y")
    c.rect(14, 2, 18, 4, "O")
    c.disc(16, 26, 3, "O")
    c.line(12, 9, 11, 20, "W")


def tb_services(c):
    bell(c)


def wheel(c):
    for r in (12, 11):
        for a in range(0, 360, 3):
            t = math.radians(a)
            c.put(16 + r * math.cos(t), 16 + r * math.sin(t), "B")
    for a in range(0, 180, 45):
        t = math.radians(a)
        c.line(16 - 11 * math.cos(t), 16 - 11 * math.sin(t), 16 + 11 * math.cos(t), 16 + 11 * math.sin(t), "b", 2)
    c.disc(16, 16, 3, "s")


def tb_transport(c):
    wheel(c)


def tb_removal(c):
    c.rect(3, 6, 22, 26, "S")
    for y in (11, 16, 21):
        c.rect(3, y, 22, y, "s")
    for (y, x) in ((6, 12), (11, 7), (16, 12), (21, 7)):
        c.rect(x, y, x, y + 5, "s")
    red_cross(c, 14, 14, 29, 29)


def tb_bookmarks(c):
    flag(c, "Q")
    c.poly([(13, 20), (29, 20), (29, 29), (13, 29)], "G")
    c.disc(21, 24, 2, "Y")


def tb_bookmark(n):
    def draw(c):
        flag(c, "Q")
        c.poly([(14, 15), (28, 15), (28, 30), (14, 30)], "W")
        digit(c, str(n + 1), 18, 18, "Q")
    return draw


def tb_menu(c):
    c.rect(4, 4, 27, 27, "S")
    for y in (9, 15, 21):
        c.rect(8, y, 23, y + 2, "W")


def tb_resume(c):
    c.poly([(8, 4), (27, 16), (8, 28)], "G")


def tb_slower(c):
    c.poly([(3, 7), (16, 16), (3, 25)], "q")
    c.rect(18, 14, 29, 18, "W")


def tb_faster(c):
    c.poly([(3, 7), (16, 16), (3, 25)], "Y")
    c.rect(18, 14, 29, 18, "W")
    c.rect(22, 10, 25, 22, "W")


def b_bakery(c):
    building(c, lambda d: bread(d, 16), "R", "T")


def b_brewery(c):
    building(c, barrel, "b", "T")


def b_cemetery(c):
    c.poly([(2, 26), (30, 26), (30, 29), (2, 29)], "G")
    for x, h in ((7, 12), (17, 9), (26, 13)):
        c.rect(x - 3, 26 - h, x + 3, 26, "S")
        c.ellipse(x, 26 - h, 3.5, 2.5, "S")
    c.rect(16, 4, 18, 17, "w")
    c.rect(13, 7, 21, 9, "w")


def b_chapel(c):
    c.rect(5, 14, 26, 28, "W")
    c.poly([(3, 15), (16, 8), (29, 15)], "R")
    c.rect(13, 5, 19, 14, "W")
    c.poly([(12, 6), (16, 0), (20, 6)], "R")
    c.rect(14, 20, 17, 28, "b")
    c.rect(8, 18, 10, 21, "q")
    c.rect(21, 18, 23, 21, "q")


def b_cottage(c):
    house(c, 2, 5, 29, 28, "T", "W")
    c.rect(19, 17, 22, 20, "q")


def b_stone_house(c):
    house(c, 2, 3, 29, 28, "s", "S")
    for y in (17, 21, 25):
        c.rect(5, y, 26, y, "w")
    c.rect(8, 15, 11, 18, "q")
    c.rect(20, 15, 23, 18, "q")


def b_fishing_hut(c):
    building(c, fish, "B", "T")


def b_foresters_lodge(c):
    building(c, tree, "g", "B")


def b_gatherers_hut(c):
    building(c, draw_gatherer, "T", "B")


def b_healers_house(c):
    building(c, draw_healer, "R", "W")


def b_herbalists_hut(c):
    building(c, draw_herbalist, "g", "T")


def b_hunters_lodge(c):
    building(c, draw_hunter, "b", "B")


def b_market(c):
    c.rect(4, 14, 5, 28, "b")
    c.rect(26, 14, 27, 28, "b")
    for i in range(6):
        c.poly([(2 + i * 5, 6), (7 + i * 5, 6), (7 + i * 5, 14), (2 + i * 5, 14)], "R" if i % 2 == 0 else "W")
    c.rect(3, 20, 28, 23, "B")
    c.disc(10, 18, 2, "R")
    c.disc(15, 18, 2, "Y")
    c.disc(20, 18, 2, "G")


def b_mill(c):
    c.poly([(10, 28), (12, 11), (20, 11), (22, 28)], "W")
    c.poly([(10, 12), (16, 6), (22, 12)], "R")
    c.rect(14, 22, 17, 28, "b")
    for a in (45, 135, 225, 315):
        t = math.radians(a)
        ex, ey = 16 + 14 * math.cos(t), 11 + 14 * math.sin(t)
        c.line(16, 11, ex, ey, "b", 1)
        c.line(16 + 5 * math.cos(t), 11 + 5 * math.sin(t), ex, ey, "w", 3)
    c.disc(16, 11, 1, "s")


def b_mine(c):
    c.poly([(1, 29), (8, 8), (16, 3), (25, 8), (31, 29)], "S")
    c.poly([(9, 29), (9, 18), (16, 13), (23, 18), (23, 29)], "K")
    c.rect(8, 17, 9, 29, "B")
    c.rect(22, 17, 23, 29, "B")
    c.rect(8, 16, 24, 17, "B")
    c.rect(13, 26, 19, 27, "Y")


def b_quarry(c):
    c.poly([(2, 29), (2, 16), (11, 10), (11, 29)], "S")
    c.rect(13, 19, 22, 28, "S")
    c.rect(20, 11, 29, 18, "S")
    c.rect(13, 19, 22, 19, "w")
    c.rect(20, 11, 29, 11, "w")
    c.rect(23, 21, 30, 28, "s")


def b_school(c):
    building(c, book, "Q", "T")


def b_smithy(c):
    building(c, anvil, "s", "S")


def b_storehouse(c):
    c.rect(3, 13, 28, 28, "B")
    c.poly([(1, 14), (16, 4), (31, 14)], "b")
    c.rect(10, 18, 21, 28, "b")
    c.line(10, 18, 21, 28, "T")
    c.line(21, 18, 10, 28, "T")


def b_tavern(c):
    building(c, tankard, "R", "T")


def b_town_hall(c):
    c.rect(3, 14, 28, 28, "W")
    c.poly([(1, 15), (16, 8), (31, 15)], "Q")
    for x in (6, 11, 20, 25):
        c.rect(x, 17, x + 1, 27, "w")
    c.rect(14, 21, 17, 28, "b")
    c.rect(15, 1, 16, 9, "b")
    c.poly([(17, 1), (25, 3), (17, 6)], "R")


def b_trading_post(c):
    c.rect(2, 20, 29, 29, "Q")
    c.poly([(4, 17), (27, 17), (23, 23), (8, 23)], "B")
    c.rect(15, 3, 16, 17, "b")
    c.poly([(17, 4), (26, 15), (17, 15)], "W")
    c.poly([(14, 6), (14, 15), (7, 15)], "W")
    for x in range(3, 29, 6):
        c.rect(x, 26, x + 2, 26, "q")


def b_well(c):
    c.rect(6, 18, 25, 28, "S")
    for y in (21, 24):
        c.rect(6, y, 25, y, "s")
    c.rect(7, 8, 8, 18, "b")
    c.rect(23, 8, 24, 18, "b")
    c.poly([(3, 9), (16, 2), (28, 9)], "R")
    c.rect(9, 10, 22, 10, "b")
    c.line(16, 10, 16, 13, "s")
    c.rect(14, 13, 18, 16, "B")


def b_crop_field(c):
    c.poly([(1, 12), (31, 12), (31, 29), (1, 29)], "n")
    for y in (14, 18, 22, 26):
        for x in range(3, 30, 4):
            c.line(x, y + 2, x, y - 1, "G")
            c.put(x + 1, y - 1, "G")
    c.disc(24, 5, 3, "Y")


def b_orchard(c):
    c.poly([(1, 24), (31, 24), (31, 29), (1, 29)], "G")
    for x in (8, 23):
        c.rect(x - 1, 17, x + 1, 26, "b")
        c.disc(x, 12, 7, "g")
        for (dx, dy) in ((-3, -2), (2, -4), (3, 2), (-2, 3)):
            c.disc(x + dx, 12 + dy, 1, "R")


def b_pasture(c):
    c.poly([(1, 22), (31, 22), (31, 29), (1, 29)], "G")
    for x in (3, 15, 27):
        c.rect(x, 16, x + 1, 29, "B")
    c.rect(1, 19, 30, 20, "B")
    c.rect(1, 24, 30, 25, "B")
    inset(c, sheep, 6, 2, 18)


def b_stockyard(c):
    # An open yard: packed ground inside four corner posts, a stack of logs and a block of stone.
    c.poly([(1, 20), (31, 20), (31, 29), (1, 29)], "n")
    for x in (2, 28):
        c.rect(x, 14, x + 1, 29, "B")
    c.rect(2, 17, 29, 17, "b")
    for (x, y) in ((8, 24), (14, 24), (11, 19)):
        c.disc(x, y, 3, "B")
        c.disc(x, y, 1, "T")
    c.rect(18, 19, 26, 27, "S")
    c.rect(18, 19, 26, 19, "w")


def b_fence(c):
    for x in (3, 10, 17, 24):
        c.poly([(x, 8), (x + 2.5, 4), (x + 5, 8), (x + 5, 28), (x, 28)], "B")
    c.rect(1, 12, 30, 14, "b")
    c.rect(1, 21, 30, 23, "b")


def road(c, colour, edge, stones):
    c.poly([(1, 29), (1, 22), (31, 17), (31, 29)], "G")
    c.poly([(12, 2), (20, 2), (30, 29), (2, 29)], colour)
    c.line(12, 2, 2, 29, edge)
    c.line(20, 2, 30, 29, edge)
    if stones:
        for y in (6, 11, 16, 21, 26):
            w = 4 + y * 0.45
            for i in range(-2, 3):
                c.rect(int(16 + i * w / 2.5), y, int(16 + i * w / 2.5), y + 1, "s")


def b_dirt_road(c):
    road(c, "B", "b", False)
    c.rect(14, 8, 15, 9, "b")
    c.rect(17, 16, 18, 17, "b")
    c.rect(11, 22, 12, 23, "b")


def b_paved_road(c):
    road(c, "S", "s", True)


def bridge(c, deck, arch):
    c.rect(1, 20, 30, 29, "Q")
    for x in range(3, 29, 6):
        c.rect(x, 25, x + 2, 25, "q")
    c.poly([(1, 12), (31, 12), (31, 16), (1, 16)], deck)
    c.poly([(4, 16), (10, 16), (10, 28), (4, 28)], arch)
    c.poly([(22, 16), (28, 16), (28, 28), (22, 28)], arch)
    c.rect(1, 8, 2, 12, deck)
    c.rect(29, 8, 30, 12, deck)
    c.rect(1, 8, 30, 9, deck)


def b_wooden_bridge(c):
    bridge(c, "B", "b")


def b_stone_bridge(c):
    c.rect(1, 20, 30, 29, "Q")
    for x in range(3, 29, 6):
        c.rect(x, 25, x + 2, 25, "q")
    c.poly([(1, 10), (31, 10), (31, 29), (25, 29), (25, 22), (16, 16), (7, 22), (7, 29), (1, 29)], "S")
    c.rect(1, 10, 30, 11, "w")
    c.ellipse(16, 26, 9, 9, "Q")
    c.rect(1, 8, 30, 9, "S")


def o_cancel(c):
    flag(c, "Y")
    red_cross(c, 13, 13, 28, 28)


def o_clearing(c):
    c.ellipse(12, 25, 9, 3, "b")
    c.rect(5, 17, 19, 25, "B")
    c.ellipse(12, 17, 7, 2.5, "T")
    axe(c)


def o_demolish(c):
    house(c, 2, 6, 22, 29, "R", "T")
    c.line(6, 17, 11, 22, "b")
    c.line(11, 22, 8, 27, "b")
    hammer_head = [(17, 9), (24, 2), (31, 9), (27, 13)]
    c.line(30, 28, 23, 10, "B", 2)
    c.poly(hammer_head, "s")


def o_harvest(c):
    sheaf(c)
    for a in range(200, 340, 3):
        t = math.radians(a)
        c.put(20 + 9 * math.cos(t), 14 + 9 * math.sin(t), "S")
        c.put(20 + 8 * math.cos(t), 14 + 8 * math.sin(t), "S")
    c.line(11, 16, 6, 28, "B", 2)


def o_routes(c):
    for i, (x, y) in enumerate(((4, 27), (8, 22), (13, 19), (18, 17), (22, 13))):
        c.disc(x, y, 1.5, "Y")
    c.poly([(21, 4), (30, 6), (24, 13)], "R")
    c.line(22, 12, 26, 8, "R", 2)


# ---- goods ---------------------------------------------------------------------------------------

def g_ale(c):
    tankard(c)


def bottle(c, glass, drink):
    c.rect(13, 2, 18, 8, glass)
    c.poly([(9, 12), (13, 8), (18, 8), (22, 12), (22, 28), (9, 28)], glass)
    c.rect(10, 16, 21, 27, drink)
    c.rect(13, 1, 18, 2, "b")


def g_cider(c):
    bottle(c, "q", "Y")


def fruit(c, colour, pear=False):
    for (x, y) in ((10, 20), (21, 20), (16, 11)):
        if pear:
            c.ellipse(x, y + 2, 5, 5, colour)
            c.ellipse(x, y - 3, 3, 3, colour)
        else:
            c.disc(x, y, 5, colour)
        c.line(x, y - 5 - (3 if pear else 0), x + 1, y - 7 - (3 if pear else 0), "b")
    c.ellipse(20, 4, 2, 1, "G")


def g_apples(c):
    fruit(c, "R")


def g_pears(c):
    fruit(c, "L", True)


def g_plums(c):
    fruit(c, "P")


def g_beans(c):
    for dx in (-7, 0, 7):
        c.ellipse(16 + dx, 16, 3, 11, "G")
        for y in (9, 15, 21):
            c.disc(16 + dx, y, 1, "L")


def meat(c, colour, fat="W"):
    c.ellipse(14, 17, 11, 8, colour)
    c.ellipse(14, 17, 11, 8, colour)
    c.line(5, 14, 20, 11, fat)
    c.rect(23, 19, 29, 21, "W")
    c.disc(29, 18, 2, "W")
    c.disc(29, 22, 2, "W")


def g_beef(c):
    meat(c, "R")


def g_mutton(c):
    meat(c, "F", "W")


def g_venison(c):
    meat(c, "b", "R")


def g_berries(c):
    for (x, y) in ((10, 18), (16, 15), (22, 18), (13, 23), (19, 23), (16, 20)):
        c.disc(x, y, 3, "P")
    c.ellipse(12, 9, 4, 2, "G")
    c.ellipse(20, 9, 4, 2, "G")


def g_bread(c):
    bread(c, 17)


def g_cabbage(c):
    c.disc(16, 17, 11, "G")
    c.disc(16, 17, 7, "L")
    c.line(16, 10, 16, 24, "G")
    c.line(10, 13, 20, 22, "G")


def g_coal(c):
    for (x, y, r) in ((10, 21, 6), (21, 21, 6), (16, 12, 5)):
        c.disc(x, y, r, "s")
        c.put(x - 2, y - 2, "w")


def g_eggs(c):
    for (x, y) in ((10, 19), (21, 19), (16, 11)):
        c.ellipse(x, y, 5, 6.5, "W")


def g_firewood(c):
    for i, y in enumerate((10, 16, 22)):
        c.poly([(4, y), (26, y - 2), (28, y + 3), (6, y + 5)], "B")
        c.ellipse(27, y + 0.5, 2, 2.5, "T")


def g_fish(c):
    fish(c)


def sack(c, colour="W"):
    c.poly([(8, 10), (24, 10), (28, 22), (24, 29), (8, 29), (4, 22)], colour)
    c.poly([(11, 4), (21, 4), (19, 10), (13, 10)], colour)
    c.rect(11, 9, 21, 10, "B")


def g_flour(c):
    sack(c, "W")
    c.rect(12, 18, 20, 20, "T")


def g_herbs(c):
    draw_herbalist(c)


def g_hides(c):
    c.poly([(6, 5), (12, 8), (20, 8), (26, 5), (24, 14), (28, 25), (21, 23), (16, 28), (11, 23), (4, 25), (8, 14)], "B")
    c.ellipse(16, 16, 5, 6, "T")


def g_iron(c):
    for (x, y) in ((3, 20), (15, 20), (9, 11)):
        c.poly([(x + 2, y), (x + 12, y), (x + 14, y + 7), (x, y + 7)], "S")
        c.rect(x + 2, y, x + 12, y + 1, "w")


def coat(c, colour, trim):
    c.poly([(10, 4), (22, 4), (29, 10), (27, 16), (24, 14), (24, 29), (8, 29), (8, 14), (5, 16), (3, 10)], colour)
    c.poly([(13, 4), (16, 10), (19, 4)], trim)
    c.rect(15, 11, 16, 28, trim)
    for y in (14, 19, 24):
        c.put(18, y, "Y")


def g_leather_coat(c):
    coat(c, "B", "b")


def g_wool_coat(c):
    coat(c, "w", "S")


def g_logs(c):
    logs(c)


def g_mushrooms(c):
    for (x, y, r) in ((11, 14, 7), (22, 18, 5)):
        c.rect(x - 2, y, x + 2, y + r + 5, "W")
        c.ellipse(x, y, r, r * 0.6, "R")
        c.disc(x - 2, y - 1, 1, "W")


def g_potatoes(c):
    for (x, y) in ((10, 20), (21, 21), (15, 12)):
        c.ellipse(x, y, 6, 4.5, "T")
        c.put(x - 2, y, "B")
        c.put(x + 2, y - 1, "B")


def g_stone(c):
    c.rect(3, 17, 15, 28, "S")
    c.rect(16, 17, 28, 28, "S")
    c.rect(9, 6, 21, 16, "S")
    for (x0, y0, x1) in ((3, 17, 15), (16, 17, 28), (9, 6, 21)):
        c.rect(x0, y0, x1, y0, "w")


def g_wheat(c):
    sheaf(c)


def g_wool(c):
    c.disc(16, 17, 11, "W")
    for a in range(0, 360, 6):
        t = math.radians(a)
        c.put(16 + 7 * math.cos(t) + 2 * math.sin(t * 3), 17 + 7 * math.sin(t), "w")
    c.line(24, 24, 30, 29, "w")


# ---- the meters' hearts and stars: whole, empty (a dark shape the whole one covers) and the
# left half of the whole one, drawn on a half-width cell ------------------------------------------


def star_points(cx=16, cy=17, outer=14, inner=6):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        t = math.radians(-90 + 36 * i)
        points.append((cx + r * math.cos(t), cy + r * math.sin(t)))
    return points


def heart(c, colour, shine):
    c.disc(10, 12, 7, colour)
    c.disc(22, 12, 7, colour)
    c.poly([(3.2, 14), (28.8, 14), (16, 28.5)], colour)
    if shine:
        c.disc(9, 10, 2, shine)


def m_star(c):
    c.poly(star_points(), "Y")
    c.poly(star_points(outer=7, inner=3, cy=16), "T")


def m_star_empty(c):
    c.poly(star_points(), "S")


def m_star_half(c):
    # The whole star's left half: the cell is 16 wide, the star's middle its right edge.
    c.poly(star_points(), "Y")
    c.poly(star_points(outer=7, inner=3, cy=16), "T")


def m_heart(c):
    heart(c, "R", "W")


def m_heart_empty(c):
    heart(c, "S", None)


def m_heart_half(c):
    heart(c, "R", "W")


METER_CELLS = [
    ("Star", m_star), ("StarEmpty", m_star_empty), ("Heart", m_heart), ("HeartEmpty", m_heart_empty),
    ("StarHalf", m_star_half), ("HeartHalf", m_heart_half),
]

TOOLBAR_CELLS = [
    ("Homes", tb_homes), ("Storage", tb_storage), ("Food", tb_food), ("Farming", tb_farming),
    ("Industry", tb_industry), ("Services", tb_services), ("Transport", tb_transport), ("Removal", tb_removal),
    ("Bookmarks", tb_bookmarks), ("Menu", tb_menu), ("Resume", tb_resume), ("Slower", tb_slower),
    ("Faster", tb_faster),
] + [("Bookmark%d" % i, tb_bookmark(i)) for i in range(5)] + [
    ("Bakery", b_bakery), ("Brewery", b_brewery), ("Cemetery", b_cemetery), ("Chapel", b_chapel),
    ("Cottage", b_cottage), ("StoneHouse", b_stone_house), ("FishingHut", b_fishing_hut),
    ("ForestersLodge", b_foresters_lodge), ("GatherersHut", b_gatherers_hut), ("HealersHouse", b_healers_house),
    ("HerbalistsHut", b_herbalists_hut), ("HuntersLodge", b_hunters_lodge), ("Market", b_market),
    ("Mill", b_mill), ("Mine", b_mine), ("Quarry", b_quarry), ("School", b_school), ("Smithy", b_smithy),
    ("Storehouse", b_storehouse), ("Tavern", b_tavern), ("TownHall", b_town_hall),
    ("TradingPost", b_trading_post), ("Well", b_well), ("CropField", b_crop_field), ("Orchard", b_orchard),
    ("Pasture", b_pasture), ("Fence", b_fence), ("DirtRoad", b_dirt_road), ("PavedRoad", b_paved_road),
    ("WoodenBridge", b_wooden_bridge), ("StoneBridge", b_stone_bridge),
    ("Cancel", o_cancel), ("Clearing", o_clearing), ("Demolish", o_demolish), ("Harvest", o_harvest),
    ("Routes", o_routes), ("Stockyard", b_stockyard),
]

GOODS_CELLS = [
    ("Logs", g_logs), ("Stone", g_stone), ("Iron", g_iron), ("Coal", g_coal), ("Firewood", g_firewood),
    ("Herbs", g_herbs), ("LeatherCoat", g_leather_coat), ("WoolCoat", g_wool_coat), ("Ale", g_ale),
    ("Cider", g_cider), ("Bread", g_bread), ("Wheat", g_wheat), ("Flour", g_flour), ("Potatoes", g_potatoes),
    ("Beans", g_beans), ("Cabbage", g_cabbage), ("Apples", g_apples), ("Pears", g_pears), ("Plums", g_plums),
    ("Berries", g_berries), ("Mushrooms", g_mushrooms), ("Venison", g_venison), ("Fish", g_fish),
    ("Mutton", g_mutton), ("Beef", g_beef), ("Eggs", g_eggs), ("Hides", g_hides), ("Wool", g_wool),
]

CELLS = [
    ("Hourglass", hourglass),
    ("LoadingSails", loading_sails),
    # (name, drawing) at the cell's place in the sheet resources
    ("Laborer", draw_laborer), ("Builder", draw_builder), ("Farmer", draw_farmer), ("Herder", draw_herder),
    ("Gatherer", draw_gatherer), ("Hunter", draw_hunter), ("Fisher", draw_fisher), ("Forester", draw_forester),
    ("Herbalist", draw_herbalist), ("Healer", draw_healer), ("Teacher", draw_teacher),
    ("Preacher", draw_preacher), ("Innkeeper", draw_innkeeper), ("Vendor", draw_vendor),
    ("Trader", draw_trader), ("Woodcutter", draw_woodcutter), ("Blacksmith", draw_blacksmith),
    ("Tailor", draw_tailor), ("Miller", draw_miller), ("Baker", draw_baker), ("Brewer", draw_brewer),
    ("Quarrier", draw_quarrier), ("Miner", draw_miner), ("Child", draw_child), ("Pupil", draw_pupil),
    # the citizen panel's man and woman, and the animals and fruit trees a town keeps
    ("Man", draw_man), ("Woman", draw_woman), ("Sheep", draw_sheep), ("Hen", draw_hen),
    ("Cattle", draw_cattle), ("AppleTree", draw_apple_tree), ("PearTree", draw_pear_tree),
    ("PlumTree", draw_plum_tree),
    # The event icons by the event log's category: 0 deaths, 1 a citizen fell ill, 2 disease on a
    # field or pasture, 3 fire, 4 tornado, 5 a merchant, 6 a shortage, 7 storage full,
    # 8 newcomers, 9 an achievement, 10 and 11 a goal met or failed, 12 and 13 their pop-ups;
    # 14 and 15 are spare.
    ("EventIcon0", ev_death), ("EventIcon1", ev_ill), ("EventIcon2", ev_blight), ("EventIcon3", ev_fire),
    ("EventIcon4", ev_tornado), ("EventIcon5", ev_boat), ("EventIcon6", ev_shortage), ("EventIcon7", ev_full),
    ("EventIcon8", ev_newcomers), ("EventIcon9", ev_achievement), ("EventIcon10", ev_goal_met),
    ("EventIcon11", ev_goal_failed), ("EventIcon12", ev_trophy), ("EventIcon13", ev_trophy_broken),
    ("EventIcon14", ev_notice), ("EventIcon15", ev_info),
    ("Pause", tb_pause), ("Speed", tb_speed), ("Build", tb_build), ("Roads", tb_roads), ("Farms", tb_farms),
    ("Tools", tb_tools), ("Town", tb_town), ("Help", tb_help), ("EventLog", tb_event_log),
    # StatusIcons.rsc, in status-bit order.
    ("NoHome", st_no_home), ("Starving", st_starving), ("Freezing", st_freezing),
    ("NoWorkplace", st_no_workplace), ("NoTool", st_no_tool), ("Sick", st_sick), ("NoSupplier", st_no_food),
    ("NoSupplierB", st_no_fuel), ("SitePaused", st_site_paused), ("NoWorkers", st_no_workers),
    ("NoMaterials", st_no_materials), ("Full", st_full),
] + TOOLBAR_CELLS + GOODS_CELLS + METER_CELLS

# ---- the logo: "Steading" in a 5 x 7 pixel font of our own ------------------------------------

GLYPHS = {
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "t": ["..#..", "..#..", "#####", "..#..", "..#..", "..#..", "...##"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "d": ["....#", "....#", ".####", "#...#", "#...#", "#...#", ".####"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "g": [".....", ".####", "#...#", "#...#", ".####", "....#", "####."],
}


def draw_logo():
    c = Canvas(256, 64)
    word, scale, gap = "Steading", 5, 1
    width = len(word) * (5 + gap) * scale - gap * scale
    left, top = (256 - width) // 2, (64 - 7 * scale) // 2
    # a roof line over the word: the town's mark
    c.poly([(left - 4, top - 3), (128, 2), (left + width + 4, top - 3)], "R")
    c.rect(left - 4, top - 3, left + width + 3, top - 2, "b")
    for i, ch in enumerate(word):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == "#":
                    x0 = left + (i * (5 + gap) + gx) * scale
                    y0 = top + gy * scale
                    below = gy + 1 < 7 and GLYPHS[ch][gy + 1][gx] == "#"
                    c.rect(x0, y0, x0 + scale - 1, y0 + scale - 1, "Y")
                    if not below:
                        c.rect(x0, y0 + scale - 2, x0 + scale - 1, y0 + scale - 1, "O")
    c.rect(left, top + 7 * scale + 3, left + width - 1, top + 7 * scale + 4, "g")
    return c.outline()


def draw_empty_slot():
    """An empty save slot, also the saving indicator: a white frame round a pale sky and the
    hills of a town still to come."""
    c = Canvas(96, 64)
    c.rect(0, 0, 95, 63, "X")
    c.rect(2, 2, 93, 61, "q")
    c.disc(72, 16, 7, "Y")
    for x in range(2, 94):
        y = int(42 - 7 * math.sin(x / 14.0) - 3 * math.sin(x / 5.0 + 1))
        c.rect(x, y, x, 61, "L")
    return c


def load_cursor_drawings():
    sys.path.insert(0, os.path.join("tools", "cursors"))
    import make_cursors
    return make_cursors


def read_rects(path):
    """name -> (x, y, w, h) from a SpriteSheet resource's sprite list."""
    rects = {}
    with open(path) as f:
        for line in f:
            line = line.strip()
            if not line.startswith("{ name ="):
                continue
            fields = line.strip("{} ").split()
            values = {}
            for i in range(0, len(fields) - 2, 3):
                values[fields[i]] = fields[i + 2].strip('"')
            rects[values["name"]] = tuple(int(values.get(k, 0)) for k in ("x", "y", "w", "h"))
    return rects


def main():
    sheet = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    rects = read_rects("data/Dialog/SpriteSheet.rsc")
    rects.update(read_rects("data/Dialog/StatusIcons.rsc"))

    def place(canvas, x, y, name):
        for yy in range(canvas.h):
            for xx in range(canvas.w):
                ch = canvas.px[yy][xx]
                if ch is not None:
                    if ch not in PALETTE:
                        sys.exit(f"{name}: unknown colour '{ch}'")
                    sheet[y + yy][x + xx] = PALETTE[ch]

    # "White" is the plain fill of rectangles and fades; the texels just beyond it are white
    # too (the frame of the empty slot and the unused strip below), so a stretched fill stays
    # white to its edges.
    x, y, w, h = rects["White"]
    for yy in range(y, y + h + 1):
        for xx in range(x, x + w + 1):
            sheet[yy][xx] = PALETTE["X"]
    place(draw_empty_slot(), *rects["SaveLoadEmpty"][:2], "SaveLoadEmpty")
    place(draw_logo(), *rects["Logo"][:2], "Logo")

    cursors = load_cursor_drawings()
    for name, drawing in cursors.DRAWINGS:
        if name == "Hourglass":
            continue   # the sheet's hourglass is the larger indicator below
        rows = cursors.rows_of(drawing)
        cx, cy, cw, ch = rects[name]
        if len(rows) > ch or len(rows[0]) > cw:
            sys.exit(f"{name}: the pointer is larger than its old cell")
        for yy, row in enumerate(rows):
            for xx, letter in enumerate(row):
                colour = cursors.COLOURS[letter]
                if colour[3]:
                    sheet[cy + yy][cx + xx] = colour

    for name, draw in CELLS:
        if name not in rects:
            sys.exit(f"{name}: no such sprite in the sheet resources")
        x, y, w, h = rects[name]
        canvas = Canvas(w, h)
        draw(canvas)
        # a clear edge round every icon: nothing drawn in the outermost ring before outlining
        for yy in range(h):
            for xx in range(w):
                if xx in (0, w - 1) or yy in (0, h - 1):
                    canvas.px[yy][xx] = None
        canvas.outline()
        for yy in range(h):
            for xx in range(w):
                if xx in (0, w - 1) or yy in (0, h - 1):
                    canvas.px[yy][xx] = None
        place(canvas, x, y, name)

    cursors.write_png("data/Dialog/SpriteSheet.png", sheet, SIZE, SIZE)


if __name__ == "__main__":
    main()
