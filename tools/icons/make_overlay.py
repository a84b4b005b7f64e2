#!/usr/bin/env python3
"""Writes data/Terrain/Selection.png, the strip of the placing tools' ground overlay: eight 32 x 32
tiles side by side, white (each vertex brings its colour) with alpha for shape. 0 a plain cell
(a firm edge round a lighter inside), 1 a cell with a marker dot (a road's cell), 2 a cell with an
arrow along the tile's own up (a marker that points), 3 a band's dashes (a route), 4 a plain band,
5 to 7 plain cells. Run it from the repository's top folder:
    python3 tools/icons/make_overlay.py
"""
import math
import os
import sys

TILE = 32
TILES = 8


def cell():
    t = [[0] * TILE for _ in range(TILE)]
    for y in range(TILE):
        for x in range(TILE):
            edge = min(x, y, TILE - 1 - x, TILE - 1 - y)
            t[y][x] = 235 if edge < 2 else 110
    return t


def dot(t):
    for y in range(TILE):
        for x in range(TILE):
            if math.hypot(x - 15.5, y - 15.5) <= 6:
                t[y][x] = 255
    return t


def arrow(t):
    # up the tile (towards v = 0): a shaft and a head
    for y in range(TILE):
        for x in range(TILE):
            head = 6 <= y <= 15 and abs(x - 15.5) <= (y - 6) * 0.9
            shaft = 15 <= y <= 26 and abs(x - 15.5) <= 2.5
            if head or shaft:
                t[y][x] = 255
    return t


def dashes():
    t = [[0] * TILE for _ in range(TILE)]
    for y in range(TILE):
        for x in range(TILE):
            if 9 <= x <= 22 and (y // 8) % 2 == 0:
                t[y][x] = 235
    return t


def band():
    return [[200 if 6 <= x <= 25 else 0 for x in range(TILE)] for _ in range(TILE)]


def main():
    tiles = [cell(), dot(cell()), arrow(cell()), dashes(), band(), cell(), cell(), cell()]
    rows = [[(255, 255, 255, tiles[x // TILE][y][x % TILE]) for x in range(TILE * TILES)] for y in range(TILE)]
    sys.path.insert(0, os.path.join("tools", "cursors"))
    import make_cursors
    make_cursors.write_png("data/Terrain/Selection.png", rows, TILE * TILES, TILE)


if __name__ == "__main__":
    main()
