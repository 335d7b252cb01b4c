"""Cherry trees round a park pond, the city's towers beyond
(water 0.66 to 0.86, glints between 0.2 and 0.8)."""

import random

from canvas import hash2, hexc, threshold
from elements import (canopy, fill_land, flowers, grass_tufts, reflect, ridge, round_tree,
                      sky_canvas, trunk)

SKY = ["#7CC4F0", "#A5D7F5", "#D2EAF8", "#F4E8F0"]
WATER_TOP, WATER_BOTTOM = 178, 232
PINK = [hexc("#D46A96"), hexc("#EE90B6"), hexc("#F8B8D2"), hexc("#FDE0EC")]
GREEN = (hexc("#2F7A44"), hexc("#3F9450"), hexc("#5DB060"), hexc("#86CC72"))
BARK = (hexc("#4E3236"), hexc("#75505A"))


def blossom(c, x, base, height, seed):
    r = height * 0.4
    trunk(c, x, base - height * 0.5, base, max(2, height // 12), BARK[0], BARK[1],
          branches=((-2.4, r * 0.7), (-0.7, r * 0.7)))
    canopy(c, x, base - height + r, r, PINK, seed, blobs=8, squash=0.75, speckle=hexc("#FFF3F8"))


def paint(w, h):
    rng = random.Random(707)
    c = sky_canvas(w, h, SKY)

    skyline(c, rng)

    # the far edge of the park
    lawn = [hexc("#8ACB6A"), hexc("#79BC5E"), hexc("#68AA52")]
    far = ridge(168, 2, 60, 3)
    for i in range(30):
        x = i * 17 + rng.uniform(-4, 4)
        if i % 3 == 1:
            blossom(c, x, 170, rng.randint(20, 28), i)
        else:
            round_tree(c, x, 170, rng.randint(20, 30), GREEN, BARK, i + 40, blobs=5)
    fill_land(c, far, lawn, depth=40, rim=hexc("#A6DB82"))

    # the pond with a stone rim
    def shore(y):
        f = (y - WATER_TOP) / (WATER_BOTTOM - WATER_TOP)
        bulge = 1 - (2 * f - 1) ** 4
        return 92 - 40 * bulge, 388 + 40 * bulge
    c.rect(0, WATER_TOP, w, WATER_BOTTOM, hexc("#5FA8D8"))
    reflect(c, WATER_TOP, WATER_BOTTOM, hexc("#5FA8D8"), amount=0.35, wobble=1.0)
    for y in range(WATER_TOP - 2, WATER_BOTTOM + 3):
        yy = min(max(y, WATER_TOP), WATER_BOTTOM - 1)
        left, right = shore(yy)
        for x in range(w):
            if x < left - 2 or x > right + 2 or y < WATER_TOP or y >= WATER_BOTTOM:
                c.set(x, y, c.dither_pick(x, y, lawn, (y - 160) / 90))
            elif x < left or x > right or y in (WATER_TOP, WATER_BOTTOM - 1):
                c.set(x, y, hexc("#C9C2B6") if (x + y) % 5 else hexc("#A9A296"))
    for _ in range(60):
        y = rng.randrange(WATER_TOP + 2, WATER_BOTTOM - 2)
        left, right = shore(y)
        x = rng.randrange(int(left) + 2, int(right) - 10)
        c.hline(x, x + rng.randint(3, 9), y, hexc("#A9D8F2"))
    # lily pads and a pair of ducks
    for (x, y) in [(120, 220), (126, 223), (350, 214), (342, 218)]:
        c.ellipse(x, y, 4, 1.6, hexc("#4E9A4A"))
    for (x, y) in [(236, 204), (252, 208)]:
        c.rect(x, y - 3, x + 7, y + 1, hexc("#FFFFFF"))
        c.rect(x + 5, y - 6, x + 8, y - 3, hexc("#FFFFFF"))
        c.set(x + 8, y - 5, hexc("#F2A33A"))
        c.hline(x - 1, x + 8, y + 1, hexc("#8CC6E8"))

    # the path in front
    path = [hexc("#E9DCC4"), hexc("#D8C8AC")]
    for y in range(238, 252):
        for x in range(w):
            c.set(x, y, path[0] if threshold(x, y) > 0.15 else path[1])
    c.hline(0, w, 237, hexc("#BFB09A"))
    c.hline(0, w, 252, hexc("#BFB09A"))
    fore = ridge(253, 1, 40, 8)
    fill_land(c, fore, [hexc("#7CBF5E"), hexc("#6AAE52")], depth=20)
    grass_tufts(c, fore, [hexc("#5A9E48"), hexc("#9AD478")], rng, 120, height=3)

    for x in (150, 330):
        lamp(c, x, 238)
    bench(c, 200, 237)
    bench(c, 280, 237)

    blossom(c, 36, 250, 130, 1)
    blossom(c, 444, 252, 140, 2)
    blossom(c, 100, 236, 76, 3)
    blossom(c, 392, 236, 70, 4)
    flowers(c, far, [hexc("#FFFFFF"), hexc("#F8B8D2")], rng, 60, depth=10)
    for _ in range(160):
        x = rng.randrange(w)
        y = rng.randrange(238, h)
        c.set(x, y, PINK[2] if rng.random() < 0.7 else PINK[3])
    return c


def skyline(c, rng):
    cols = [hexc("#B4C6DE"), hexc("#A2B5D2"), hexc("#93A7C6")]
    win = hexc("#D8E3F0")
    x = -6
    while x < c.w:
        bw = rng.randint(14, 30)
        bh = rng.randint(24, 78)
        if 190 < x < 260:
            bh = 96
        top = 168 - bh
        col = rng.choice(cols)
        c.rect(x, top, x + bw, 168, col)
        c.vline(x + bw - 1, top, 167, cols[2])
        if rng.random() < 0.3:
            c.rect(x + bw // 2 - 1, top - 8, x + bw // 2 + 1, top, col)
        for wy in range(top + 4, 166, 5):
            for wx in range(x + 3, x + bw - 3, 4):
                if hash2(wx, wy, 1) > 0.35:
                    c.rect(wx, wy, wx + 2, wy + 2, win)
        x += bw + rng.randint(0, 4)


def lamp(c, x, base):
    iron = hexc("#2E3440")
    c.vline(x, base - 24, base, iron)
    c.hline(x - 2, x + 2, base, iron)
    c.rect(x - 2, base - 29, x + 3, base - 24, iron)
    c.rect(x - 1, base - 28, x + 2, base - 25, hexc("#FFF1B8"))
    c.hline(x - 3, x + 3, base - 30, iron)


def bench(c, x, base):
    wood = hexc("#9A6A42")
    dark = hexc("#6E4A2E")
    c.rect(x, base - 7, x + 22, base - 5, wood)
    c.rect(x, base - 11, x + 22, base - 9, wood)
    for lx in (x + 1, x + 20):
        c.vline(lx, base - 11, base, dark)
