#!/usr/bin/env python3
"""Writes data/Dialog/TutorialPointer.png, the tutorial pointer's sheet: an arrow pointing down and
to the right, yellow with a dark rim, in the 32 x 32 cell at the left, and a white block for the
glow, with a gap between them so that neither bleeds into the other.

    python3 tools/icons/make_tutorial_pointer.py [out.png]
"""
import math
import struct
import sys
import zlib
W, H = 64, 32
px = [[(0, 0, 0, 0)] * W for _ in range(H)]

def inside_arrow(x, y):
    # In a 32x32 box; the tip at the lower-right corner.
    u = (x + y) / math.sqrt(2)          # along the arrow
    v = (x - y) / math.sqrt(2)          # across it
    tip = 58 / math.sqrt(2)
    head = 15.0
    if u > tip: return False
    if u > tip - head:                   # the head: a triangle
        return abs(v) <= (tip - u) * 0.8
    return u >= 5 and abs(v) <= 2.0      # the shaft

def sample(x, y, f):
    n = 0
    for i in range(4):
        for j in range(4):
            if f(x + (i + 0.5) / 4, y + (j + 0.5) / 4): n += 1
    return n / 16

for y in range(32):
    for x in range(32):
        core = sample(x, y, inside_arrow)
        rim = max(sample(x + dx, y + dy, inside_arrow) for dx in (-1.5, 0, 1.5) for dy in (-1.5, 0, 1.5))
        if core > 0:
            r, g, b = 255, 222, 60
            a = 255
            # blend the rim colour at the core's edge
            r = int(40 + (r - 40) * core); g = int(28 + (g - 28) * core); b = int(10 + (b - 10) * core)
            px[y][x] = (r, g, b, a)
        elif rim > 0:
            px[y][x] = (40, 28, 10, int(255 * min(1.0, rim * 1.5)))
for y in range(4, 28):
    for x in range(36, 60):
        px[y][x] = (255, 255, 255, 255)
raw = b''.join(b'\0' + b''.join(struct.pack('4B', *p) for p in row) for row in px)
def chunk(t, d):
    c = struct.pack('>I', len(d)) + t + d
    return c + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 8, 6, 0, 0, 0)) + \
      chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
out = sys.argv[1] if len(sys.argv) > 1 else 'data/Dialog/TutorialPointer.png'
with open(out, 'wb') as f:
    f.write(png)
