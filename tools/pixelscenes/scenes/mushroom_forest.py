"""Giant glowing mushrooms under a violet night sky. The undersides of the
four big caps are where the scene's flickering glows sit."""

import math
import random

from canvas import hash2, hexc, mix, threshold
from elements import fill_land, grass_tufts, mist, ridge, sky_canvas

SKY = ["#140A2E", "#2A1250", "#4A1F78", "#6E3296"]

CYAN = [hexc("#1E6E8A"), hexc("#2FA8C0"), hexc("#5CE6E8"), hexc("#C8FFF8")]
MAGENTA = [hexc("#7A2078"), hexc("#B8369E"), hexc("#F06AC8"), hexc("#FFD0F0")]
AMBER = [hexc("#8A4A20"), hexc("#D07A2A"), hexc("#FFB84A"), hexc("#FFF0B8")]
STEM = [hexc("#4E3E86"), hexc("#7A68B0"), hexc("#A898D4"), hexc("#D2C6F0")]

# cap centres, half-widths and colours; the glows sit under these caps
GIANTS = [
    (92, 118, 50, CYAN, 16),
    (216, 162, 30, MAGENTA, 12),
    (352, 98, 58, MAGENTA, 16),
    (440, 176, 28, CYAN, 12),
]


def paint(w, h):
    rng = random.Random(909)
    c = sky_canvas(w, h, SKY)

    far = ridge(178, 10, 60, 13)
    fill_land(c, far, [hexc("#2A1452"), hexc("#241046")], depth=40, rim=hexc("#4A2880"))
    # a line of small far mushrooms glowing on the ridge
    for i in range(24):
        x = rng.uniform(0, w)
        size = rng.uniform(4, 9)
        mushroom(c, x, far(x) + 3, size * 2.4, size, rng.choice([CYAN, MAGENTA, AMBER]), glow_r=0,
                 seed=i, dim=0.45)
    mist(c, 168, 205, hexc("#B48AE8"), 0.45, 17, amount=0.22)

    ground = ridge(228, 6, 70, 21)
    for (cx, cy, rw, cols, glow) in GIANTS:
        c.glow(cx, cy + 6, rw * 1.6, cols[2], strength=0.5, amount=0.3)
    for (cx, cy, rw, cols, glow) in GIANTS:
        mushroom(c, cx, ground(cx) + 4, ground(cx) + 4 - cy, rw, cols, glow, seed=cx)

    fill_land(c, ground, [hexc("#2C1A5A"), hexc("#22144A"), hexc("#1A0F3A"), hexc("#120A2A")],
              depth=42, rim=hexc("#5A3A9A"))
    # the stems stand on the ground, so put their feet back in front
    for (cx, cy, rw, cols, glow) in GIANTS:
        base = ground(cx) + 4
        half = max(3, rw * 0.2)
        for y in range(int(ground(cx)) - 1, int(base) + 2):
            for x in range(int(cx - half - 2), int(cx + half + 3)):
                u = (x - cx) / (half + 2)
                c.set(x, y, c.dither_pick(x, y, STEM, 0.75 - u * 0.5))
    grass_tufts(c, ground, [hexc("#4A2E8A"), hexc("#6A48B0"), hexc("#3A8A9A")], rng, 170, height=6)
    for _ in range(30):
        x = rng.randrange(w)
        y = int(ground(x)) + rng.randint(2, 30)
        cols = rng.choice([CYAN, MAGENTA, AMBER])
        mushroom(c, x, y, rng.randint(4, 9), rng.uniform(2.5, 4.5), cols, glow_r=0, seed=x)
    # glowing spores over the moss
    for _ in range(90):
        x = rng.randrange(w)
        y = rng.randrange(int(ground(x)), h)
        c.set(x, y, rng.choice([CYAN[2], MAGENTA[2], hexc("#EEE6FF")]))
    return c


def mushroom(c, x, base, height, rw, cols, glow_r, seed, dim=0.0):
    stem = [mix(s, hexc("#241046"), dim) for s in STEM]
    cap = [mix(s, hexc("#241046"), dim) for s in cols]
    top = base - height
    half = max(1.0, rw * 0.2)
    bend = (hash2(seed, 0, 7) - 0.5) * rw * 0.5
    for y in range(int(top), int(base) + 1):
        f = (y - top) / max(1.0, height)
        sx = x + bend * math.sin(f * math.pi)
        hw = half * (1 + 0.5 * f * f)
        for xx in range(int(round(sx - hw)), int(round(sx + hw)) + 1):
            u = (xx - sx) / max(1.0, hw)
            c.set(xx, y, c.dither_pick(xx, y, stem, 0.8 - u * 0.55 - 0.2 * (1 - f)))
    ry = rw * 0.55
    # gills under the cap, lit from within
    c.ellipse(x, top, rw * 0.92, ry * 0.32, None,
              lambda xx, yy, u, v: cap[2] if abs(u) < 0.5 and threshold(xx, yy) < 0.6 else cap[1])

    import random
    rng = random.Random(seed)
    spots = [(rng.uniform(-0.75, 0.75), rng.uniform(-0.85, -0.25), rng.uniform(0.08, 0.16))
             for _ in range(6 if rw > 10 else 2)]

    def dome(xx, yy, u, v):
        if v > 0:
            return None
        lit = -u * 0.5 - v * 0.6
        col = c.dither_pick(xx, yy, cap, 0.35 + lit * 0.7)
        for (su, sv, sr) in spots:
            if (u - su) ** 2 + ((v - sv) * 0.6) ** 2 < sr * sr:
                return cap[3] if (u - su) + (v - sv) < sr * 0.6 else cap[2]
        return col
    for yy in range(int(top - ry), int(top) + 1):
        for xx in range(int(x - rw), int(x + rw) + 1):
            u = (xx + 0.5 - x) / rw
            v = (yy + 0.5 - top) / ry
            if u * u + v * v <= 1 and v <= 0.05:
                col = dome(xx, yy, u, min(v, 0))
                if col is not None:
                    c.set(xx, yy, col)
    # a rim of light along the cap's edge
    for xx in range(int(x - rw) + 1, int(x + rw)):
        c.set(xx, int(top) + 1, cap[0] if abs(xx - x) > rw * 0.7 else cap[1])
