"""Icebergs drifting on a dark polar sea, an ice floe in front (sea from
0.6 to 0.88; the sky above 0.45 is left open for the aurora)."""

import math
import random

from canvas import Canvas, hash2, hexc, mix, threshold
from elements import fill_land, reflect, ridge, sky_canvas

SKY = ["#03060F", "#07101F", "#0C1C33", "#15294A"]
WATER_TOP, WATER_BOTTOM = 162, 238

ICE = [hexc("#3E5E88"), hexc("#6D93BE"), hexc("#A6C6E4"), hexc("#DDEEFC"), hexc("#F6FBFF")]


def paint(w, h):
    rng = random.Random(1010)
    c = sky_canvas(w, h, SKY)

    # far snowy ranges and the ice shelf on the horizon
    far = ridge(132, 18, 40, 31)
    snow = [hexc("#7F9CC2"), hexc("#5A7AA4"), hexc("#3A5682"), hexc("#24365A")]
    for x in range(w):
        top = int(far(x))
        slope = far(x + 4) - far(x - 4)
        for y in range(top, WATER_TOP):
            t = (y - top) / 26 + min(0.45, max(0.0, -slope * 0.08))
            c.set(x, y, c.dither_pick(x, y, snow, t))
        c.set(x, top, hexc("#A9C0DE") if slope >= -1 else snow[1])
    shelf = ridge(154, 2, 30, 9)
    fill_land(c, shelf, [hexc("#9CB6D6"), hexc("#7E9AC0"), hexc("#5E7AA6")], depth=8,
              rim=hexc("#D2E2F4"), bottom=WATER_TOP)

    c.vgrad(WATER_TOP, WATER_BOTTOM, [hexc("#0E1E36"), hexc("#0B182C"), hexc("#081222")])
    reflect(c, WATER_TOP, WATER_TOP + 12, hexc("#0E1E36"), amount=0.6, wobble=1.0)

    bergs = [(440, WATER_TOP + 10, 44, 26, 3), (62, WATER_TOP + 12, 40, 18, 4),
             (338, WATER_TOP + 22, 84, 50, 2), (150, WATER_TOP + 40, 130, 84, 1)]
    for (cx, line, bw, bh, seed) in bergs:
        layer = Canvas(w, h, None)
        iceberg(layer, cx, line, bw, bh, seed)
        for y in range(max(0, line - bh * 2), line):
            for x in range(max(0, int(cx - bw)), min(w, int(cx + bw))):
                p = layer.get(x, y)
                if p is None:
                    continue
                c.set(x, y, p)
                ry = 2 * line - y - 1
                if ry < WATER_BOTTOM:
                    shift = int(round(math.sin(ry * 1.7) * 1.5))
                    col = mix(p, hexc("#0B182C"), 0.65 + (ry - line) / bh * 0.25)
                    if threshold(x, ry) < 0.3:
                        col = mix(col, hexc("#050B16"), 0.4)
                    c.set(x + shift, ry, col)
        # pale ice showing under the water line
        for y in range(line, line + max(3, bh // 5)):
            for x in range(int(cx - bw * 0.45), int(cx + bw * 0.45)):
                if threshold(x, y) < 0.45 - (y - line) * 0.06:
                    c.tint(x, y, hexc("#3E8AAA"), 0.45)
        c.hline(int(cx - bw * 0.46), int(cx + bw * 0.46), line, hexc("#6D93BE"))

    # the aurora's green light lying faintly on the swell
    for _ in range(70):
        y = rng.randrange(WATER_TOP + 2, WATER_TOP + 40)
        x = rng.randrange(w)
        if c.get(x, y)[2] < 80:
            c.hline(x, x + rng.randint(3, 12), y, hexc("#1E5A4A") if rng.random() < 0.7 else hexc("#2E8A6A"))
    for _ in range(80):
        y = rng.randrange(WATER_TOP + 2, WATER_BOTTOM)
        x = rng.randrange(w)
        c.hline(x, x + rng.randint(2, 9), y, hexc("#1E3454") if rng.random() < 0.7 else hexc("#2E5A6A"))

    # the floe in front
    def floe(x):
        return WATER_BOTTOM - 2 + (hash2(x // 9, 0, 6) - 0.5) * 4 + (x / w) * 4
    for x in range(w):
        top = int(floe(x))
        for y in range(top, h):
            d = y - top
            c.set(x, y, c.dither_pick(x, y, [ICE[2], ICE[3], ICE[3], ICE[4]], (d - 1) / 28)
                  if d >= 1 else ICE[4])
        c.set(x, top - 1, hexc("#050B16"))
    for _ in range(40):
        x = rng.randrange(w)
        y = rng.randrange(int(floe(x)) + 8, h)
        c.hline(x, x + rng.randint(3, 12), y, ICE[2])
    return c


def iceberg(c, cx, line, bw, bh, seed):
    rng = random.Random(seed)
    # a jagged top outline, tallest a little left of centre
    pts = []
    n = 9
    for i in range(n + 1):
        f = i / n
        x = cx - bw / 2 + f * bw
        peak = 1 - abs(f - 0.42) * 1.6
        y = line - bh * max(0.12, peak) * rng.uniform(0.8, 1.1)
        if i in (0, n):
            y = line - bh * 0.1
        pts.append((x, y))
    ridge_x = cx - bw * 0.08 + rng.uniform(-bw * 0.06, bw * 0.06)
    outline = pts + [(cx + bw / 2, line), (cx - bw / 2, line)]
    c.poly(outline, ICE[2])
    for y in range(int(line - bh * 1.2), line):
        for x in range(int(cx - bw / 2), int(cx + bw / 2) + 1):
            if c.get(x, y) != ICE[2]:
                continue
            col = ICE[3] if x < ridge_x + (line - y) * 0.25 else ICE[1]
            if x < ridge_x - bw * 0.25 and threshold(x, y) < 0.5:
                col = ICE[4]
            if x > ridge_x + bw * 0.22 and threshold(x, y) < 0.6:
                col = ICE[0]
            if (y + int(hash2(x // 6, 0, seed) * 5)) % 11 == 0 and hash2(x, y, seed) > 0.4:
                col = ICE[1] if col != ICE[1] else ICE[0]
            c.set(x, y, col)
    for (x, y) in pts[1:-1]:
        c.set(int(x), int(y), ICE[4])
