"""A zen garden in autumn: a red maple leaning over a pond, a red arched
bridge, a stone lantern and raked gravel, ink-wash mountains beyond
(water 0.64 to 0.84, glints between 0.15 and 0.85)."""

import math
import random

from canvas import hexc, mix, threshold
from elements import canopy, fill_land, mist, reflect, ridge, sky_canvas

SKY = ["#A8D8EE", "#CFE6EE", "#F2EADB", "#F8E3C8"]
WATER_TOP, WATER_BOTTOM = 173, 227
MAPLE = (hexc("#9A2A1A"), hexc("#D0421F"), hexc("#F26A1B"), hexc("#FFA24A"))
PINE = (hexc("#1F3A30"), hexc("#2C5040"), hexc("#3F6A50"), hexc("#5A8A62"))
BARK = (hexc("#3A2A26"), hexc("#5A423A"))


def paint(w, h):
    rng = random.Random(1212)
    c = sky_canvas(w, h, SKY)

    # ink-wash mountains, paler with distance
    for i, (base, amp, col) in enumerate([(118, 30, "#B8C4CC"), (138, 24, "#98A8B4"),
                                           (156, 14, "#7A8C9A")]):
        line = ridge(base, amp, 55 - i * 10, 40 + i)
        fill_land(c, line, [hexc(col), mix(hexc(col), hexc("#F2EADB"), 0.35)], depth=40)
        mist(c, base - 4, base + 26, hexc("#F2EADB"), 0.7, 50 + i, amount=0.5)

    # the far bank with clipped shrubs and a wall
    bank = ridge(166, 2, 40, 3)
    fill_land(c, bank, [hexc("#7C9A5E"), hexc("#6A8A52")], depth=10, rim=hexc("#A4BE7A"))
    c.rect(300, 150, 480, 168, hexc("#EFE6D6"))
    c.hline(296, 480, 149, hexc("#4A4A50"))
    c.hline(298, 480, 150, hexc("#5E5E66"))
    c.hline(300, 480, 168, hexc("#B8AE9C"))
    for x in range(0, 480, 26):
        canopy(c, x + 8, 166, rng.uniform(6, 9), PINE, x, blobs=3, squash=0.6)

    c.rect(0, WATER_TOP, w, WATER_BOTTOM, hexc("#7FB2C0"))

    bridge(c, 240, 140)

    reflect(c, WATER_TOP, WATER_BOTTOM, hexc("#6FA4B4"), amount=0.4, wobble=0.8)
    for _ in range(40):
        y = rng.randrange(WATER_TOP + 2, WATER_BOTTOM)
        x = rng.randrange(w)
        c.hline(x, x + rng.randint(3, 8), y, hexc("#D8ECEE"))

    # stones along the pond's near edge
    stone = [hexc("#6E6A66"), hexc("#9A948C"), hexc("#C2BCB0")]
    for i in range(40):
        x = i * 12.5 + rng.uniform(-3, 3)
        rw = rng.uniform(5, 9)
        c.ellipse(x, WATER_BOTTOM + 1, rw, 3.5, None,
                  lambda xx, yy, u, v: stone[2] if v < -0.3 else (stone[1] if u < 0.3 else stone[0]))

    gravel(c, rng)
    lantern(c, 392, 252)

    # the red maple leaning over the water from the left, a clipped pine on the right
    maple(c, 70, 232, rng)
    niwaki(c, 446, 246)
    for _ in range(70):
        x = rng.randrange(0, 200)
        y = rng.randrange(WATER_BOTTOM + 4, h)
        c.set(x, y, rng.choice(MAPLE[1:]))
    for _ in range(25):
        x = rng.randrange(60, 260)
        y = rng.randrange(WATER_TOP + 2, WATER_BOTTOM)
        c.set(x, y, rng.choice(MAPLE[1:3]))
    return c


def bridge(c, cx, top):
    red = [hexc("#9E2A1E"), hexc("#C8382A"), hexc("#E85A3A")]
    span = 86
    # the deck is an arch whose ends rest on the banks
    for x in range(cx - span, cx + span + 1):
        f = (x - cx) / span
        y = top + 34 * f * f
        for d in range(4):
            c.set(x, int(y) + d, red[1] if d < 2 else red[0])
        c.set(x, int(y) - 9, red[2])
        c.set(x, int(y) - 8, red[1])
        if (x - cx) % 14 == 0:
            c.vline(x, int(y) - 10, int(y), red[1])
            c.set(x, int(y) - 11, hexc("#F2C84A"))
    # the underside curve, which with its reflection makes a full circle
    for x in range(cx - span + 16, cx + span - 15):
        f = (x - cx) / (span - 16)
        y = top + 12 + 22 * f * f
        c.set(x, int(y) + 4, red[0])
    for px in (cx - span + 14, cx + span - 14):
        f = (px - cx) / span
        c.rect(px - 1, int(top + 34 * f * f) + 3, px + 2, WATER_TOP + 2, red[0])


def gravel(c, rng):
    sand = [hexc("#EDE4D0"), hexc("#DCD0B6"), hexc("#C8BA9C")]
    top = WATER_BOTTOM + 4
    for y in range(top, c.h):
        for x in range(c.w):
            c.set(x, y, sand[0] if threshold(x, y) > 0.12 else sand[1])
    rocks = [(190, 248, 14, 7), (300, 258, 10, 5)]
    for y in range(top, c.h):
        for x in range(c.w):
            ring = None
            for (rx, ry, rw, rh) in rocks:
                d = math.hypot((x - rx) / (rw + 0.0), (y - ry) / (rh + 0.0))
                if d < 3.2:
                    ring = d
            if ring is not None:
                if ring > 1 and int(ring * 4) % 2 == 0 and (ring * 4) % 1 < 0.3:
                    c.set(x, y, sand[2])
            elif (y + int(math.sin(x * 0.08) * 1.5)) % 4 == 0:
                c.set(x, y, sand[2])
    stone = [hexc("#5A5652"), hexc("#807A72"), hexc("#A8A298")]
    for (rx, ry, rw, rh) in rocks:
        c.ellipse(rx, ry - rh * 0.4, rw, rh, None,
                  lambda xx, yy, u, v: stone[2] if u + v < -0.6 else (stone[1] if u < 0.4 else stone[0]))
        c.ellipse(rx + rw * 0.2, ry + rh * 0.5, rw * 0.9, 1.5, None, lambda *a: sand[2])
        c.ellipse(rx, ry - rh * 0.4, rw, rh, None,
                  lambda xx, yy, u, v: stone[2] if u + v < -0.6 else (stone[1] if u < 0.4 else stone[0]))
        # moss on the top
        c.ellipse(rx - 2, ry - rh * 1.1, rw * 0.5, 1.5, hexc("#6A8A4A"))


def lantern(c, x, base):
    s = [hexc("#5E5A56"), hexc("#8A857E"), hexc("#B4AEA4")]
    c.rect(x - 5, base - 3, x + 6, base, s[0])
    c.rect(x - 2, base - 16, x + 3, base - 3, s[1])
    c.vline(x - 2, base - 16, base - 4, s[2])
    c.rect(x - 7, base - 20, x + 8, base - 16, s[1])
    c.rect(x - 5, base - 28, x + 6, base - 20, s[1])
    c.rect(x - 2, base - 26, x + 3, base - 22, hexc("#FFE6A0"))
    for i in range(5):
        c.hline(x - 9 + i, x + 9 - i, base - 29 - i, s[2] if i < 2 else s[1])
    c.rect(x - 1, base - 36, x + 2, base - 33, s[1])


def maple(c, x, base, rng):
    # a leaning, twisting trunk
    pts = []
    for i in range(50):
        f = i / 49
        pts.append((x + f * 70 + math.sin(f * 4) * 6, base - f * 92))
    for i, (px, py) in enumerate(pts):
        wdt = 10 - i * 0.14
        for xx in range(int(px - wdt / 2), int(px + wdt / 2) + 1):
            c.set(xx, int(py), BARK[1] if xx < px - wdt / 6 else BARK[0])
            c.set(xx, int(py) + 1, BARK[1] if xx < px - wdt / 6 else BARK[0])
    for (a, b) in [(20, (x - 20, base - 110)), (35, (x + 40, base - 118)), (44, (x + 120, base - 100))]:
        px, py = pts[a]
        c.line(px, py, b[0], b[1], BARK[0])
        c.line(px + 1, py, b[0] + 1, b[1], BARK[0])
    for (cx, cy, r, seed) in [(x - 20, base - 118, 30, 1), (x + 34, base - 132, 34, 2),
                              (x + 96, base - 116, 30, 3), (x + 136, base - 100, 22, 4),
                              (x + 4, base - 92, 20, 5), (x + 70, base - 96, 22, 6)]:
        canopy(c, cx, cy, r, MAPLE, seed, blobs=7, squash=0.62)


def niwaki(c, x, base):
    c.rect(x - 2, base - 50, x + 3, base, BARK[0])
    c.line(x, base - 30, x - 22, base - 44, BARK[0])
    c.line(x, base - 40, x + 18, base - 56, BARK[0])
    for (cx, cy, r) in [(x - 24, base - 48, 14), (x + 20, base - 60, 12), (x, base - 72, 15)]:
        canopy(c, cx, cy, r, PINE, cx, blobs=4, squash=0.45)
