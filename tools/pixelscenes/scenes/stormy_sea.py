"""A stormy sea: heavy clouds, far lightning, rain, rolling waves with foam
and a lighthouse on the rocks sweeping its light over the water."""

import math
import random

from canvas import fbm2, hash2, hexc, mix, threshold
from elements import sky_canvas

SKY = ["#2A3340", "#3B4656", "#55626F", "#6E7A84"]
HORIZON = 150


def paint(w, h):
    rng = random.Random(1515)
    c = sky_canvas(w, h, SKY, bottom=HORIZON)

    # storm clouds rolling over, darkest at the top
    cloud = [hexc("#1A2029"), hexc("#252D38"), hexc("#35404C"), hexc("#4A5663"), hexc("#66727E")]
    for y in range(0, HORIZON - 10):
        for x in range(w):
            n = fbm2(x / 70, y / 20, 71, 5)
            t = n * 1.4 - 0.1 - (y / HORIZON) ** 2 * 0.7
            if t > 0.1 or (t > 0.02 and threshold(x, y) < (t - 0.02) * 12):
                # billows lit from above: brighter where the cloud thins upward
                lit = n - fbm2(x / 70, (y + 4) / 20, 71, 5)
                col = c.dither_pick(x, y, cloud, 0.3 - (t - 0.1) * 0.9 + lit * 7 + y / HORIZON * 0.3)
                c.set(x, y, col)

    # a far flash of lightning
    c.glow(112, 96, 64, hexc("#C8D8F0"), strength=0.7, amount=0.4)
    x, y = 112.0, 40
    bolt = hexc("#F4F8FF")
    while y < HORIZON - 2:
        nx = x + rng.uniform(-5, 5)
        ny = y + rng.randint(4, 9)
        c.line(x, y, nx, ny, bolt)
        c.line(x + 1, y, nx + 1, ny, hexc("#B8CCEE"))
        if rng.random() < 0.25:
            c.line(nx, ny, nx + rng.uniform(-14, 14), ny + rng.randint(6, 14), hexc("#B8CCEE"))
        x, y = nx, ny

    # the sea, heaving in rows of waves
    sea = [hexc("#1A2A36"), hexc("#22384A"), hexc("#2E4A5C"), hexc("#3E5E6E"), hexc("#5A7A88")]
    foam = [hexc("#C8D4DA"), hexc("#E8F0F2"), hexc("#9AAAB4")]
    c.vgrad(HORIZON, h, [sea[2], sea[1], sea[0]])
    # rows of waves, from the horizon forward, each hump lit on top and
    # capped with foam where it breaks
    y = HORIZON + 1.0
    row = 0
    while y < h + 10:
        depth = (y - HORIZON) / (h - HORIZON)
        period = 6 + depth * 40
        amp = 1 + depth * 8
        phase = hash2(row, 0, 5) * 10
        for x in range(w):
            s_ = math.sin(x / period + phase + math.sin(x / (period * 2.7) + row) * 1.2)
            crest = y - amp * max(0.0, s_) ** 1.5
            body = max(2, amp * 1.6)
            for yy in range(int(crest), int(y + body)):
                f = (yy - crest) / (y + body - crest)
                col = c.dither_pick(x, yy, [sea[4], sea[3], sea[2], sea[1]], f + 0.25 - depth * 0.2)
                c.set(x, yy, col)
            if s_ > 0.8 and hash2(x, row, 7) > 0.2:
                c.set(x, int(crest), foam[1] if s_ > 0.92 else foam[0])
                if depth > 0.3 and s_ > 0.9:
                    c.set(x, int(crest) + 1, foam[2])
        y += 2 + depth * 9
        row += 1
    c.hline(0, w, HORIZON, hexc("#6E7A84"))

    lighthouse(c, 410, rng)

    # a great wave breaking in front
    for x in range(-10, w + 10):
        crest = 226 - 26 * math.exp(-((x - 170) / 80) ** 2) + math.sin(x / 17) * 3
        for y in range(int(crest), h):
            d = y - crest
            col = c.dither_pick(x, y, [sea[4], sea[3], sea[2], sea[1], sea[0]], d / 40)
            c.set(x, y, col)
        for y in range(int(crest) - 3, int(crest) + 3):
            if hash2(x, y, 9) > 0.25:
                c.set(x, y, foam[1] if y < crest else foam[0])
        if hash2(x // 3, 0, 12) > 0.6:
            for k in range(rng.randint(1, 5)):
                c.set(x + rng.randint(-2, 2), int(crest) - 3 - k * 2, foam[0])
    # foam streaks on the wave's face
    for _ in range(60):
        x = rng.randrange(w)
        y = rng.randrange(215, h)
        c.line(x, y, x + rng.randint(6, 18), y + rng.randint(-2, 2), foam[2])

    # slanting rain over everything
    rain = hexc("#8C98A4")
    for _ in range(420):
        x = rng.uniform(-40, w)
        y = rng.uniform(-10, h)
        length = rng.randint(4, 9)
        for k in range(length):
            xx, yy = int(x + k * 0.45), int(y + k)
            if c.inside(xx, yy):
                c.set(xx, yy, mix(c.get(xx, yy), rain, 0.55))
    return c


def lighthouse(c, x, rng):
    rock = [hexc("#1E2228"), hexc("#2C323A"), hexc("#424A54")]
    c.poly([(340, HORIZON + 30), (372, 150), (398, 136), (430, 134), (456, 142), (480, 150),
            (480, HORIZON + 36)], rock[1])
    for _ in range(80):
        rx = rng.randrange(350, 480)
        ry = rng.randrange(136, HORIZON + 30)
        if c.get(rx, ry) == rock[1]:
            c.rect(rx, ry, rx + 4, ry + 2, rock[2] if rng.random() < 0.5 else rock[0])
    # a wet sheen along the rock's crest and surf breaking at its foot
    for xx in range(344, 480):
        for yy in range(128, HORIZON + 40):
            if c.get(xx, yy) in rock:
                c.set(xx, yy + 1, rock[2])
                break
        foot = HORIZON + 30 + (xx - 340) * 6 / 140
        for k in range(rng.randint(1, 4)):
            if hash2(xx, k, 4) > 0.35:
                c.set(xx, int(foot) - k * 2 + rng.randint(-1, 1), hexc("#E8F0F2") if k < 2 else hexc("#C8D4DA"))
    top, base = 64, 138
    for y in range(top, base):
        f = (y - top) / (base - top)
        half = 6 + f * 4
        for xx in range(int(x - half), int(x + half) + 1):
            col = hexc("#D8DEE2") if ((y - top) // 12) % 2 == 0 else hexc("#A8343A")
            if xx > x + half * 0.25:
                col = mix(col, hexc("#1E2228"), 0.45)
            c.set(xx, y, col)
    c.rect(x - 7, 52, x + 8, 64, hexc("#1E2228"))
    c.rect(x - 5, 54, x + 6, 63, hexc("#FFF2B0"))
    for i in range(6):
        c.hline(x - 7 + i, x + 7 - i, 51 - i, hexc("#A8343A"))
    c.hline(x - 9, x + 9, 64, hexc("#1E2228"))
    # the beam reaching out over the sea to the left
    for xx in range(x - 230, x - 6):
        f = (x - 6 - xx) / 224
        spread = 3 + f * 26
        for y in range(int(58 - spread), int(58 + spread * 0.7) + 1):
            strength = (1 - f) * 1.1 * (1 - abs(y - 58) / (spread + 1))
            if threshold(xx, y) < strength:
                c.tint(xx, y, hexc("#FFF4C8"), 0.5)
    c.glow(x, 58, 22, hexc("#FFF4C8"), strength=0.8, amount=0.55)
