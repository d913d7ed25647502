#!/usr/bin/env python3
"""Draws the two built-in page backgrounds, 1600 x 1000 PNG pictures made of gradients only: the day (a pale sky
with a soft sun and three rolling hills in blue-green) and the night (a deep blue sky with stars, a moon with its
glow and the same hills in the dark). Nothing is read from outside; the stars come from a fixed seed, so every run
writes the same bytes. Run it again to remake src/app/assets/images/zelmarik_day.png and zelmarik_night.png."""

import math
import os
import random
import struct
import sys
import zlib

WIDTH = 1600
HEIGHT = 1000


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def hill_top(x, base, amplitude, phase, waves):
    """The height of a hill's ridge at column x: a sum of slow sine waves around `base`."""
    u = x / WIDTH * 2 * math.pi
    y = base
    for i, (k, a) in enumerate(waves):
        y += amplitude * a * math.sin(k * u + phase * (i + 1))
    return y


def hills(colours):
    """Three ridges from the back to the front, each a colour and its ridge per column."""
    layout = [
        (0.74, 22, 0.4, [(1.0, 0.6), (2.3, 0.4)]),
        (0.80, 26, 1.7, [(1.4, 0.7), (3.1, 0.3)]),
        (0.87, 24, 2.9, [(0.9, 0.6), (2.6, 0.4)]),
    ]
    ridges = []
    for (base, amplitude, phase, waves), colour in zip(layout, colours):
        tops = [hill_top(x, base * HEIGHT, amplitude, phase, waves) for x in range(WIDTH)]
        ridges.append((colour, tops))
    return ridges


def paint_hills(pixel, x, y, ridges):
    for colour, tops in ridges:
        # One pixel of soft edge, so that the ridges do not show steps.
        coverage = min(1.0, max(0.0, y - tops[x] + 0.5))
        if coverage > 0:
            pixel = mix(pixel, colour, coverage)
    return pixel


def day_picture():
    top, horizon = (222, 236, 250), (246, 247, 245)
    sun_x, sun_y = 0.78 * WIDTH, 0.20 * HEIGHT
    sun_colour = (250, 238, 200)
    ridges = hills([(205, 225, 238), (188, 214, 226), (168, 201, 210)])
    rows = []
    for y in range(HEIGHT):
        sky = mix(top, horizon, smoothstep(0, 0.8 * HEIGHT, y))
        row = bytearray()
        for x in range(WIDTH):
            d = math.hypot(x - sun_x, y - sun_y) / (0.20 * HEIGHT)
            pixel = mix(sky, sun_colour, 0.75 * math.exp(-d * d))
            pixel = paint_hills(pixel, x, y, ridges)
            row += bytes(int(round(c)) for c in pixel)
        rows.append(bytes(row))
    return rows


def night_picture():
    top, horizon = (11, 18, 38), (26, 40, 72)
    moon_x, moon_y, moon_r = 0.80 * WIDTH, 0.21 * HEIGHT, 38
    moon_colour = (242, 232, 204)
    ridges = hills([(20, 32, 58), (26, 42, 70), (33, 50, 80)])
    generator = random.Random(20260101)
    stars = {}
    for _ in range(420):
        x = generator.randrange(WIDTH)
        y = generator.randrange(int(0.72 * HEIGHT))
        stars[(x, y)] = generator.uniform(0.35, 1.0)
    rows = []
    for y in range(HEIGHT):
        sky = mix(top, horizon, smoothstep(0, 0.85 * HEIGHT, y))
        row = bytearray()
        for x in range(WIDTH):
            pixel = sky
            brightness = stars.get((x, y))
            if brightness:
                pixel = mix(pixel, (235, 240, 255), brightness)
            d = math.hypot(x - moon_x, y - moon_y)
            glow = math.exp(-((d - moon_r) / 70.0) ** 2) if d > moon_r else 1.0
            pixel = mix(pixel, (150, 160, 185), 0.45 * glow)
            pixel = mix(pixel, moon_colour, min(1.0, max(0.0, moon_r - d + 0.5)))
            pixel = paint_hills(pixel, x, y, ridges)
            row += bytes(int(round(c)) for c in pixel)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    # Each row with the "Up" filter: the gradients turn into long runs of small numbers.
    raw = bytearray()
    previous = bytes(WIDTH * 3)
    for row in rows:
        raw.append(2)
        raw += bytes((a - b) & 0xFF for a, b in zip(row, previous))
        previous = row
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def main(folder):
    write_png(os.path.join(folder, "zelmarik_day.png"), day_picture())
    write_png(os.path.join(folder, "zelmarik_night.png"), night_picture())


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "src/app/assets/images")
