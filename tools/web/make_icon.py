#!/usr/bin/env python3
"""Draws the game's icon (a red toy locomotive on a green hill under a blue sky) as PNG
files of the sizes a web app manifest asks for. Pure Python: no image library needed.

    tools/web/make_icon.py OUT_DIR 192 512     writes OUT_DIR/icon-192.png, icon-512.png
"""
import math
import struct
import sys
import zlib

SKY = (86, 177, 232)
HILL = (96, 186, 84)
RAIL = (120, 84, 56)
BODY = (222, 54, 48)
CAB = (250, 196, 52)
WINDOW = (230, 246, 255)
WHEEL = (52, 52, 64)
HUB = (200, 200, 210)
SMOKE = (245, 245, 245)


def inside_round_rect(x, y, x0, y0, x1, y1, r):
    if x < x0 or x > x1 or y < y0 or y > y1:
        return False
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def colour_at(x, y):
    """The picture in unit coordinates: x right, y down, 0..1. None is transparent."""
    # The whole icon is a rounded square, so launchers that do not mask it still look right.
    if not inside_round_rect(x, y, 0.0, 0.0, 1.0, 1.0, 0.18):
        return None
    for cx, cy, r in ((0.30, 0.20, 0.055), (0.22, 0.12, 0.045), (0.13, 0.07, 0.035)):
        if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
            return SMOKE
    for cx, cy in ((0.36, 0.66), (0.52, 0.66), (0.70, 0.66)):
        d = math.hypot(x - cx, y - cy)
        if d <= 0.025:
            return HUB
        if d <= 0.075:
            return WHEEL
    if inside_round_rect(x, y, 0.27, 0.24, 0.35, 0.42, 0.02):
        return BODY  # chimney
    if inside_round_rect(x, y, 0.57, 0.34, 0.67, 0.45, 0.015):
        return WINDOW
    if inside_round_rect(x, y, 0.52, 0.28, 0.82, 0.64, 0.04):
        return CAB
    if inside_round_rect(x, y, 0.50, 0.24, 0.86, 0.30, 0.03):
        return BODY  # roof
    if inside_round_rect(x, y, 0.20, 0.40, 0.58, 0.64, 0.09):
        return BODY  # boiler
    if 0.735 <= y <= 0.765:
        return RAIL
    if y >= 0.70 + 0.05 * math.cos((x - 0.5) * 3.0) - 0.05:
        return HILL
    return SKY


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray([0])  # filter: none
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 255
            n = samples * samples
            alpha = acc[3] / n
            if alpha > 0:
                cover = acc[3] / 255
                row += bytes((round(acc[0] / cover), round(acc[1] / cover), round(acc[2] / cover), round(alpha)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = argv[1]
    for size in (int(s) for s in argv[2:]):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(png(size, render(size)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
