#!/usr/bin/env python3
"""Writes data/Terrain/Selection.png, the tiles of the ground overlay the placing tools draw.

Eight tiles of 64 x 64 side by side, white with alpha: each overlay vertex brings its colour
(green allowed, red refused, yellow forced), which the tile's alpha shapes.
  0  a plain cell: a light fill inside a firm edge
  1  a road marker: a round stone in a faint cell
  2  a marker with a direction (layout cells that face a way): a chevron pointing along +t
  3  a cell to take away: a cross in a firm edge
  4  a building site: corner pegs and a hatched fill
  5-7 plain cells, as 0
Run it from the repository's top folder after changing a tile:
    python3 tools/selection/make_selection.py
"""
import math
import struct
import zlib

TILE = 64
TILES = 8


def blank():
    return [[0] * TILE for _ in range(TILE)]


def clamp(v):
    return max(0, min(255, int(round(v))))


def edge(a, width, alpha):
    for y in range(TILE):
        for x in range(TILE):
            d = min(x, y, TILE - 1 - x, TILE - 1 - y)
            if d < width:
                a[y][x] = max(a[y][x], alpha)


def fill(a, alpha):
    for y in range(TILE):
        for x in range(TILE):
            a[y][x] = max(a[y][x], alpha)


def disc(a, cx, cy, r, alpha):
    for y in range(TILE):
        for x in range(TILE):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            cover = max(0.0, min(1.0, r - d + 0.5))
            a[y][x] = max(a[y][x], clamp(alpha * cover))


def line(a, x0, y0, x1, y1, half, alpha):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy
    for y in range(TILE):
        for x in range(TILE):
            px, py = x + 0.5, y + 0.5
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
            d = math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))
            cover = max(0.0, min(1.0, half - d + 0.5))
            a[y][x] = max(a[y][x], clamp(alpha * cover))


def plain():
    a = blank()
    fill(a, 70)
    edge(a, 4, 235)
    return a


def road_marker():
    a = blank()
    fill(a, 45)
    edge(a, 2, 120)
    disc(a, 32, 32, 15, 250)
    return a


def chevron():
    a = blank()
    fill(a, 55)
    edge(a, 2, 140)
    # Image rows run down; t runs up the tile, so the point is at the top.
    line(a, 14, 44, 32, 18, 4, 250)
    line(a, 50, 44, 32, 18, 4, 250)
    return a


def cross():
    a = blank()
    fill(a, 60)
    edge(a, 4, 235)
    line(a, 14, 14, 50, 50, 4.5, 250)
    line(a, 50, 14, 14, 50, 4.5, 250)
    return a


def site():
    a = blank()
    # Hatching along one diagonal: the ground is spoken for.
    for y in range(TILE):
        for x in range(TILE):
            if (x + y) % 16 < 5:
                a[y][x] = 110
            else:
                a[y][x] = 40
    edge(a, 2, 150)
    # Pegs at the corners.
    for cx, cy in ((5, 5), (TILE - 5, 5), (5, TILE - 5), (TILE - 5, TILE - 5)):
        sx = 1 if cx < TILE // 2 else -1
        sy = 1 if cy < TILE // 2 else -1
        line(a, cx, cy, cx + sx * 18, cy, 3, 250)
        line(a, cx, cy, cx, cy + sy * 18, 3, 250)
    return a


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    tiles = [plain(), road_marker(), chevron(), cross(), site(), plain(), plain(), plain()]
    rows = []
    for y in range(TILE):
        row = []
        for tile in tiles:
            for x in range(TILE):
                row += [255, 255, 255, tile[y][x]]
        rows.append(row)
    with open("data/Terrain/Selection.png", "wb") as out:
        out.write(png(TILE * TILES, TILE, rows))


if __name__ == "__main__":
    main()
