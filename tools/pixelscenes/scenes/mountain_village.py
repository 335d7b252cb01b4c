"""An alpine village at sunset: snow peaks in alpenglow, chalets with lit
windows and a white church on a green slope."""

import math
import random

from canvas import hash2, hexc
from elements import fill_land, flowers, grass_tufts, mist, pine, ridge, sky_canvas

SKY = ["#4B5DA8", "#9B78B0", "#F2A46B", "#FFC978"]


def paint(w, h):
    rng = random.Random(1414)
    c = sky_canvas(w, h, SKY, bottom=175)

    peaks(c)
    mist(c, 140, 176, hexc("#F6C8A8"), 0.4, 6, amount=0.3)

    # forested slopes below the peaks
    forest = ridge(168, 10, 60, 14)
    fill_land(c, forest, [hexc("#2E4A4E"), hexc("#263E44")], depth=30)
    x = -4
    while x < w + 4:
        pine(c, int(x), int(forest(x)) + 4, rng.randint(14, 26),
             (hexc("#22383E"), hexc("#2E4A4E"), hexc("#4A6458")), seed=int(x))
        x += rng.uniform(4, 8)

    # the village meadow
    def meadow(x):
        return 188 + 16 * math.sin(x / 120 + 0.5) + (hash2(x // 7, 0, 9) - 0.5) * 1.5
    grass = [hexc("#9ABE5A"), hexc("#86AE50"), hexc("#709A46"), hexc("#5E863E")]
    fill_land(c, meadow, grass, depth=80, rim=hexc("#D2D67A"))

    church(c, 250, int(meadow(250)) + 6)
    rows = [(0, 196, 0.8), (1, 214, 1.0), (2, 236, 1.15)]
    for (ri, base_off, scale) in rows:
        x = 20 + ri * 24 + rng.uniform(-10, 10)
        while x < w - 10:
            base = meadow(x) + (base_off - 188)
            if not (210 < x < 290 and ri == 0):
                chalet(c, int(x), int(base), scale, rng)
            x += rng.uniform(58, 84) * scale

    fore = ridge(252, 3, 60, 8)
    fill_land(c, fore, [hexc("#86AE50"), hexc("#709A46")], depth=20, rim=hexc("#B8CC68"))
    grass_tufts(c, fore, [hexc("#5E863E"), hexc("#C4D070")], rng, 150, height=4)
    flowers(c, fore, [hexc("#FFFFFF"), hexc("#FFE066"), hexc("#C88AE0")], rng, 90, depth=18)
    # fence along the foreground
    wood = hexc("#6A4A34")
    for x in range(0, w, 12):
        c.vline(x, 248, 258, wood)
    c.hline(0, w, 251, wood)
    c.hline(0, w, 255, hexc("#5A3E2C"))
    for (x, base, height) in [(16, 268, 80), (462, 270, 96), (440, 262, 60)]:
        pine(c, x, base, height, (hexc("#1E3234"), hexc("#2A4440"), hexc("#3E5E50")), seed=x)
    return c


def peaks(c):
    rock = [hexc("#4A3E5E"), hexc("#5E4E72")]
    snow_lit = [hexc("#FFE4CC"), hexc("#FFC8A4"), hexc("#F4A888")]
    snow_shade = [hexc("#A890C0"), hexc("#8A76AA")]
    tops = [(70, 70), (170, 38), (250, 64), (340, 30), (430, 58), (500, 80)]
    profile = []
    for x in range(c.w):
        y = 999
        for (px, py) in tops:
            y = min(y, py + abs(x - px) * (0.9 + 0.3 * hash2(px, 0, 1)))
        y += (hash2(x // 4, 1, 3) - 0.5) * 3
        profile.append(y)
    for x in range(c.w):
        top = int(profile[x])
        # which face: compare with the nearest peak
        px = min(tops, key=lambda t: abs(t[0] - x) + t[1] * 0.1)[0]
        lit = x < px
        for y in range(max(0, top), 176):
            depth = y - top
            snowline = 62 + 30 * hash2(x // 6, 2, 4)
            if y < snowline + 40 and depth < 45:
                if lit:
                    col = c.dither_pick(x, y, snow_lit, depth / 40)
                else:
                    col = c.dither_pick(x, y, snow_shade, depth / 30)
                if hash2(x // 2 + y // 3, y // 2, 8) > 0.93:
                    col = rock[1]
            else:
                col = c.dither_pick(x, y, rock, 0.3 if lit else 0.8)
                if hash2(x // 2 - y // 2, y // 2, 5) > 0.86 and y < 150:
                    col = snow_shade[0]
            c.set(x, y, col)


def chalet(c, x, base, scale, rng):
    wood = [hexc("#5A3626"), hexc("#7A4A32"), hexc("#94603E")]
    plaster = hexc("#F2E6D2")
    roof = [hexc("#3E2E2E"), hexc("#5A4040")]
    lit = [hexc("#FFE08A"), hexc("#FFB347")]
    bw = int(34 * scale)
    bh = int(22 * scale)
    top = base - bh
    c.rect(x, top + bh // 2, x + bw, base, plaster)
    c.rect(x, top, x + bw, top + bh // 2, wood[1])
    for yy in range(top, top + bh // 2, 3):
        c.hline(x, x + bw - 1, yy, wood[0])
    c.vline(x + bw - 1, top, base - 1, wood[0])
    # a balcony
    c.hline(x - 1, x + bw, top + bh // 2, wood[2])
    for bx in range(x, x + bw, 3):
        c.vline(bx, top + bh // 2 - 3, top + bh // 2, wood[2])
    # wide roof with snow on its ridge
    peak = top - int(12 * scale)
    cxr = x + bw / 2
    for y in range(peak, top + 1):
        half = (y - peak) / (top - peak) * (bw / 2 + 6)
        c.hline(int(cxr - half), int(cxr + half), y, roof[0] if y > top - 2 else roof[1])
    c.poly([(cxr, peak - 1), (cxr - bw / 2 - 6, top - 1), (cxr - bw / 2 - 3, top - 1), (cxr, peak + 2)],
           hexc("#F6EEE6"))
    # windows
    for wx in range(x + 4, x + bw - 5, int(10 * scale)):
        for wy in (top + 3, top + bh // 2 + 3):
            col = lit[0] if hash2(wx, wy, 2) > 0.3 else hexc("#4A3A4A")
            c.rect(wx, wy, wx + int(4 * scale), wy + int(5 * scale), col)
            if col == lit[0]:
                c.set(wx, wy + int(5 * scale) - 1, lit[1])
    c.rect(x + bw - 12, base - int(9 * scale), x + bw - 7, base, wood[0])


def church(c, x, base):
    white = [hexc("#F6EEE4"), hexc("#D8CCC4")]
    roof = hexc("#5A3E3E")
    c.rect(x - 24, base - 26, x + 14, base, white[0])
    c.vline(x + 13, base - 26, base - 1, white[1])
    for i in range(12):
        c.hline(x - 26 + i, x + 16 - i, base - 27 - i, roof)
    c.rect(x + 14, base - 62, x + 28, base, white[0])
    c.vline(x + 27, base - 62, base - 1, white[1])
    c.rect(x + 18, base - 54, x + 24, base - 46, hexc("#4A3A4A"))
    c.circle(x + 21, base - 38, 3, hexc("#E8C070"))
    # onion dome and spire
    c.ellipse(x + 21, base - 68, 8, 6, hexc("#6A8A6A"))
    c.ellipse(x + 19, base - 70, 3, 2, hexc("#8AAA86"))
    c.vline(x + 21, base - 86, base - 73, hexc("#6A8A6A"))
    c.rect(x + 20, base - 80, x + 23, base - 77, hexc("#6A8A6A"))
    for wx in (x - 18, x - 6, x + 4):
        c.rect(wx, base - 20, wx + 4, base - 10, hexc("#FFE08A"))
        c.set(wx + 1, base - 21, hexc("#FFE08A"))
