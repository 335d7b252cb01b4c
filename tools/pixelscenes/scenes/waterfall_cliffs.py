"""A waterfall pouring between green-topped cliffs into a clear lake, spray
and a small rainbow at its foot."""

import math
import random

from canvas import fbm2, hash2, hexc, mix, threshold
from elements import (canopy, cumulus, fill_land, flowers, grass_tufts, reflect, ridge, round_tree,
                      sky_canvas)

SKY = ["#3FA9F0", "#6CC0F4", "#A5DAF8", "#DDF1FC"]
LAKE_TOP, LAKE_BOTTOM = 212, 252
ROCK = [hexc("#4A4048"), hexc("#665A5E"), hexc("#857672"), hexc("#A8968A"), hexc("#C4B4A2")]
GRASS = [hexc("#3E8A3A"), hexc("#58A843"), hexc("#7CC452"), hexc("#A8DC6A")]
LEAVES = (hexc("#2C6A34"), hexc("#3E8A40"), hexc("#5CAA4E"), hexc("#8ACB62"))
BARK = (hexc("#4A3526"), hexc("#6B4C34"))
FALL_L, FALL_R = 208, 262


def paint(w, h):
    rng = random.Random(1616)
    c = sky_canvas(w, h, SKY, bottom=170)

    cloud = (hexc("#B8D8F0"), hexc("#D4E8F8"), hexc("#EEF6FC"), hexc("#FFFFFF"))
    cumulus(c, 120, 46, 90, 24, cloud, 5)
    cumulus(c, 372, 34, 70, 18, cloud, 6)
    far = ridge(100, 14, 50, 3)
    fill_land(c, far, [hexc("#8EB4D8"), hexc("#7EA4CC")], depth=40, rim=hexc("#B4D0EA"))

    # the back cliff the river falls from
    back_top = 104
    cliff(c, 150, 330, back_top, 214, seed=1, lit_left=False)
    # the river's notch at the lip
    c.rect(FALL_L - 4, back_top - 2, FALL_R + 4, back_top + 3, hexc("#5AA8D8"))

    # left and right cliffs standing forward
    def left_edge(y):
        return 192 + (y - 84) * 0.06 + math.sin(y / 9) * 3
    def right_edge(y):
        return 280 - (y - 96) * 0.08 + math.sin(y / 7 + 1) * 3
    cliff_side(c, 0, left_edge, 84, 222, seed=2, lit=True)
    cliff_side(c, right_edge, c.w, 96, 222, seed=3, lit=True)

    waterfall(c, back_top, rng)

    # trees on the clifftops
    for (x, base, height) in [(24, 88, 34), (62, 86, 28), (100, 88, 40), (150, 88, 26),
                              (330, 100, 30), (370, 100, 38), (420, 99, 30), (462, 100, 40),
                              (176, 106, 16), (300, 106, 14)]:
        round_tree(c, x, base, height, LEAVES, BARK, x, blobs=5)

    # bushes along the foot of the cliffs
    for x in range(-6, c.w + 6, 9):
        if FALL_L - 30 < x < FALL_R + 30:
            continue
        canopy(c, x, LAKE_TOP - 3, rng.uniform(6, 10), LEAVES, x + 11, blobs=3, squash=0.6)

    # the lake
    c.vgrad(LAKE_TOP, LAKE_BOTTOM, [hexc("#5EC0D8"), hexc("#3EA0C8"), hexc("#2E84B4")])
    reflect(c, LAKE_TOP, LAKE_BOTTOM, hexc("#3EA0C8"), amount=0.45, wobble=1.2)
    # rings spreading from the plunge pool
    for k in range(1, 6):
        rx, ry = 30 + k * 22, 3 + k * 4.5
        for i in range(int(rx * 4)):
            a = i / (rx * 4) * math.tau
            x = 235 + math.cos(a) * rx
            y = LAKE_TOP + 2 + math.sin(a) * ry
            if y > LAKE_TOP + 1 and hash2(i, k, 3) > 0.35:
                c.set(int(x), int(y), hexc("#C8ECF6"))
    spray(c, rng)

    # the near shore with grass, rocks and flowers
    fore = ridge(LAKE_BOTTOM + 2, 3, 50, 9)
    fill_land(c, fore, [GRASS[2], GRASS[1], GRASS[0]], depth=18, rim=GRASS[3])
    for (x, y, rw) in [(60, 256, 12), (140, 258, 8), (360, 257, 14), (420, 262, 9)]:
        c.ellipse(x, y, rw, rw * 0.55, None,
                  lambda xx, yy, u, v: ROCK[4] if u + v < -0.5 else (ROCK[2] if u < 0.3 else ROCK[1]))
    grass_tufts(c, fore, [GRASS[0], GRASS[3]], rng, 160, height=5)
    flowers(c, fore, [hexc("#FFFFFF"), hexc("#FFE066"), hexc("#FF8FA3")], rng, 80, depth=14)
    return c


def rock_colour(c, x, y, seed, lit):
    # uneven strata: a lit ledge on top of each, a shadow under it
    v = y + math.sin(x / 23 + seed) * 4 + (fbm2(x / 40, seed, 3, 2) - 0.5) * 10
    layer = math.floor(v / 9)
    p = (v - layer * 9) / 9
    t = 0.42 + hash2(layer, 0, seed) * 0.3 - (0.0 if lit else 0.3)
    if p < 0.14:
        t += 0.28
    elif p > 0.84:
        t -= 0.3
    if hash2(x, layer, seed) > 0.965:
        t -= 0.35
    # darker toward the gorge
    t -= max(0.0, 1 - abs(x - 236) / 90) * 0.35
    return c.dither_pick(x, y, ROCK, t)


def cliff(c, x0, x1, top, bottom, seed, lit_left):
    for x in range(x0, x1):
        t = top + (hash2(x // 5, 1, seed) - 0.5) * 3
        for y in range(int(t), bottom):
            c.set(x, y, rock_colour(c, x, y, seed, lit_left and x < (x0 + x1) / 2))
        for y in range(int(t) - 2, int(t) + 3):
            c.set(x, y, GRASS[2] if y < t + 1 else GRASS[0])


def cliff_side(c, left, right, top, bottom, seed, lit):
    for y in range(top, bottom):
        xa = int(left(y)) if callable(left) else left
        xb = int(right(y)) if callable(right) else right
        for x in range(xa, xb):
            c.set(x, y, rock_colour(c, x, y, seed, lit))
        # a darker edge where the cliff turns away
        edge = xb - 1 if callable(right) else xa
        for d in range(3):
            c.set(edge + (-d if callable(right) else d), y, ROCK[0] if d == 0 else ROCK[1])
    xa = int(left(top)) if callable(left) else left
    xb = int(right(top)) if callable(right) else right
    for x in range(xa - 2, xb + 2):
        for y in range(top - 3, top + 3):
            c.set(x, y, GRASS[2] if y < top else GRASS[0])
    # moss and creepers hanging over the faces
    import random
    rng = random.Random(seed)
    for _ in range(40):
        y0 = top + 2
        x = rng.randrange(xa + 2, xb - 2)
        for y in range(y0, y0 + rng.randint(4, 30)):
            c.set(x, y, GRASS[0] if y % 3 else GRASS[1])
    for _ in range(30):
        y = rng.randrange(top + 20, bottom - 10)
        xa_ = int(left(y)) if callable(left) else left
        xb_ = int(right(y)) if callable(right) else right
        x = rng.randrange(xa_ + 4, xb_ - 4)
        c.ellipse(x, y, rng.uniform(3, 7), 2, None, lambda xx, yy, u, v: GRASS[1] if v < 0 else GRASS[0])


def waterfall(c, top, rng):
    water = [hexc("#5AA8D8"), hexc("#8CCCEC"), hexc("#C8ECFA"), hexc("#FFFFFF")]
    for x in range(FALL_L, FALL_R):
        streak = fbm2(x / 3.0, 0, 5, 2)
        for y in range(top, LAKE_TOP + 4):
            edge = min(x - FALL_L, FALL_R - 1 - x)
            n = fbm2(x / 2.5, y / 18, 7, 3)
            t = 0.3 + streak * 0.6 + (n - 0.5) * 0.5
            if edge < 3:
                t -= 0.35
            if y < top + 6:
                t = 0.2 + (y - top) / 6 * 0.5
            c.set(x, y, c.dither_pick(x, y, water, t))
    # the lip where the river pours over
    for x in range(FALL_L - 2, FALL_R + 2):
        c.set(x, top - 1, water[2])
        c.set(x, top, water[3] if hash2(x, 0, 2) > 0.4 else water[2])


def spray(c, rng):
    white = [hexc("#FFFFFF"), hexc("#E4F4FC")]
    for _ in range(26):
        x = rng.gauss(235, 26)
        y = LAKE_TOP + rng.uniform(-14, 4)
        r = rng.uniform(5, 11)
        c.ellipse(x, y, r, r * 0.7, None,
                  lambda xx, yy, u, v: white[0] if u + v < 0 else white[1])
    # a little rainbow arched in the spray
    bands = [hexc("#FF6A6A"), hexc("#FFB04A"), hexc("#FFE45A"), hexc("#6AD86A"), hexc("#5AA8FF"),
             hexc("#9A7AE8")]
    cx, cy = 300, LAKE_TOP + 6
    for i, col in enumerate(bands):
        r = 36 - i * 2
        for k in range(120):
            a = math.pi + k / 119 * math.pi
            x = cx + math.cos(a) * r
            y = cy + math.sin(a) * r * 0.8
            if x > FALL_R + 2 and threshold(int(x), int(y)) < 0.75:
                c.set(int(x), int(y), mix(c.get(int(x), int(y)), col, 0.6))
                c.set(int(x), int(y) + 1, mix(c.get(int(x), int(y) + 1), col, 0.6))
