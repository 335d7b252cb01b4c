"""A quiet ringed planet over a glowing nebula, seen from dark hills."""

import math
import random

from canvas import fbm2, hash2, hexc, mix, threshold
from elements import fill_land, ridge, sky_canvas

SKY = ["#07051A", "#120A33", "#241447", "#3A1D5C"]


def paint(w, h):
    rng = random.Random(303)
    c = sky_canvas(w, h, SKY)

    # the nebula: a blue veil with a magenta heart, streaming across
    blue = [hexc("#1E2A66"), hexc("#2E4A96"), hexc("#4C7BC4"), hexc("#8EC2EE")]
    rose = [hexc("#4B2270"), hexc("#7A2F8F"), hexc("#B44A9E"), hexc("#E27AB5"), hexc("#FFD0E4")]
    for y in range(h):
        for x in range(w):
            # distance from the band running from lower left to upper right
            d = abs((y - 200) + (x - 60) * 0.42) / 70.0
            band = max(0.0, 1 - d) ** 1.3
            n = fbm2(x / 70, y / 45, 41, 5)
            v = band * (n * 1.6 - 0.35)
            if v > 0 and threshold(x, y) < v * 8:
                c.set(x, y, c.dither_pick(x, y, blue, v * 1.3))
            m = band ** 1.5 * (fbm2(x / 45 + 9, y / 30, 57, 5) * 1.9 - 0.75)
            if m > 0 and threshold(x, y) < m * 10:
                c.set(x, y, c.dither_pick(x, y, rose, m * 1.6))

    # a scatter of faint painted stars (the bright ones twinkle at run time)
    for _ in range(260):
        x, y = rng.randrange(w), rng.randrange(h)
        c.set(x, y, hexc("#8E86B8") if rng.random() < 0.7 else hexc("#D8D2F0"))

    planet(c, 150, 108, 44)
    moon(c, 392, 62, 10)

    # the hills the watcher sits on
    base_back = ridge(222, 14, 80, 71)

    def back(x):
        return min(base_back(x), 236 - 46 * math.exp(-((x - 390) / 60) ** 2))
    fill_land(c, back, [hexc("#24123E"), hexc("#1C0E33"), hexc("#150A27")], depth=50,
              rim=hexc("#7A3A8F"))
    front = ridge(246, 10, 60, 83)
    fill_land(c, front, [hexc("#120822"), hexc("#0D061A")], depth=30, rim=hexc("#4B2270"))
    for _ in range(50):
        x = rng.randrange(w)
        y = int(front(x))
        c.vline(x, y - rng.randrange(1, 4), y, hexc("#120822"))
    return c


def planet(c, cx, cy, r):
    bands = [hexc("#F2C48A"), hexc("#E0A070"), hexc("#C9825E"), hexc("#F6DDB0"), hexc("#B86A52")]
    night = hexc("#2A1636")
    tilt = -0.28
    ring_cols = [hexc("#D8B7E8"), hexc("#B08CCB"), hexc("#EAD9F2"), hexc("#8F6AAE")]
    rx, ry = r * 2.05, r * 0.42

    def ring(front):
        ca, sa = math.cos(tilt), math.sin(tilt)
        for y in range(int(cy - rx), int(cy + rx) + 1):
            for x in range(int(cx - rx), int(cx + rx) + 1):
                dx, dy = x + 0.5 - cx, y + 0.5 - cy
                u = dx * ca + dy * sa
                v = -dx * sa + dy * ca
                e = math.hypot(u / rx, v / ry)
                if 0.66 < e < 1.0 and (0.8 > e or e > 0.83):
                    if (v > 0) != front:
                        continue
                    col = ring_cols[min(3, int((e - 0.66) / 0.34 * 4))]
                    # the planet's shadow falls on the back of the ring
                    if not front and dx > 0 and abs(dy) < r * 0.7 and hash2(x, y, 2) > 0.3:
                        col = mix(col, night, 0.6)
                    c.set(x, y, col)

    ring(False)

    def shade(x, y, u, v):
        lat = v + 0.12 * u + 0.04 * math.sin(u * 9 + v * 3)
        k = int((lat + 1) * 6.5) % len(bands)
        col = bands[k]
        if threshold(x, y) < 0.25:
            col = bands[(k + 1) % len(bands)]
        lit = -u * 0.62 - v * 0.5 + 0.2
        if lit < -0.3:
            return mix(col, night, 0.75)
        if lit < -0.1:
            return mix(col, night, 0.75 if threshold(x, y) < 0.5 else 0.45)
        if lit < 0.08:
            return mix(col, night, 0.45 if threshold(x, y) < 0.5 else 0.0)
        if lit > 0.72 and threshold(x, y) < 0.5:
            return mix(col, hexc("#FFF4DC"), 0.35)
        return col
    c.circle(cx, cy, r, None, shade)
    # shadow of the ring across the planet's face
    for x in range(int(cx - r), int(cx + r)):
        y = int(cy + (x - cx) * math.tan(tilt) * 0.3 + r * 0.22)
        for dy in range(2):
            if math.hypot(x + 0.5 - cx, y + dy + 0.5 - cy) < r - 1:
                c.set(x, y + dy, mix(c.get(x, y + dy), night, 0.5))
    ring(True)


def moon(c, cx, cy, r):
    rock = [hexc("#5E5670"), hexc("#8C84A0"), hexc("#C2BAD4")]

    def shade(x, y, u, v):
        lit = -u * 0.7 - v * 0.5
        col = rock[2] if lit > 0.25 else (rock[1] if lit > -0.35 else rock[0])
        if hash2(x // 2, y // 2, 9) > 0.82:
            col = rock[0] if col != rock[0] else mix(rock[0], hexc("#000000"), 0.3)
        return col
    c.circle(cx, cy, r, None, shade)
