"""A sleepy bayou by moonlight: moss-hung cypresses standing in still water,
the moon's column of light on it (water 0.7 to 0.95, reflection at 0.865)."""

import random

from canvas import hash2, hexc
from elements import fill_land, mist, reflect, ridge, sky_canvas

SKY = ["#081226", "#10223F", "#1B3558", "#2B4C6E"]
WATER_TOP, WATER_BOTTOM = 189, 257
MOON_X, MOON_Y = 415, 54


def paint(w, h):
    rng = random.Random(505)
    c = sky_canvas(w, h, SKY)

    c.glow(MOON_X, MOON_Y, 46, hexc("#C8D6E8"), strength=0.6, amount=0.2)
    moon = [hexc("#FFF6D2"), hexc("#E9DDB0")]
    c.circle(MOON_X, MOON_Y, 15, None, lambda x, y, u, v: moon[1]
             if hash2(x // 3, y // 3, 4) > 0.8 or u + v > 1.0 else moon[0])

    # far shore of low cypress crowns
    far = ridge(176, 6, 30, 11)
    fill_land(c, far, [hexc("#1A2E45"), hexc("#172A40")], depth=20)
    for i in range(34):
        x = i * 15 + rng.uniform(-5, 5)
        top = far(x) - rng.uniform(6, 18)
        c.ellipse(x, top + 5, rng.uniform(7, 12), 5, hexc("#1A2E45"))
        c.vline(int(x), int(top + 5), WATER_TOP, hexc("#172A40"))
    mist(c, 160, 196, hexc("#8FA7BF"), 0.55, 23, amount=0.25)

    c.rect(0, WATER_TOP, w, WATER_BOTTOM, hexc("#0E1C30"))

    cypress(c, 64, 204, 150, rng, 1)
    cypress(c, 178, 196, 92, rng, 2)
    cypress(c, 318, 194, 80, rng, 3)
    cypress(c, 470, 200, 110, rng, 4)

    reflect(c, WATER_TOP, WATER_BOTTOM, hexc("#0C1A2C"), amount=0.5, wobble=1.2,
            dark=hexc("#050C16"))

    # the moon's light lying on the water, widening toward us
    light = [hexc("#F6EBC0"), hexc("#B9B79C"), hexc("#6F7C86")]
    for y in range(WATER_TOP + 1, WATER_BOTTOM, 2):
        depth = (y - WATER_TOP) / (WATER_BOTTOM - WATER_TOP)
        half = 3 + depth * 11
        x = MOON_X - half + rng.uniform(-3, 3)
        while x < MOON_X + half:
            length = rng.randint(2, 6 + int(depth * 6))
            d = abs(x + length / 2 - MOON_X) / half
            col = light[0] if d < 0.35 else (light[1] if d < 0.7 else light[2])
            c.hline(int(x), int(x + length), y, col)
            x += length + rng.randint(2, 6)

    # faint ripples elsewhere
    for _ in range(70):
        y = rng.randrange(WATER_TOP + 2, WATER_BOTTOM)
        x = rng.randrange(w)
        c.hline(x, x + rng.randint(3, 10), y, hexc("#2B4460"))

    # cypress knees, lily pads and reeds
    knee = hexc("#2A2A2E")
    for (x, y) in [(40, 214), (88, 212), (100, 218), (196, 204), (206, 208), (334, 202), (300, 206)]:
        c.rect(x, y - 4, x + 2, y + 1, knee)
        c.set(x, y - 5, knee)
        c.hline(x - 1, x + 3, y + 1, hexc("#3A4D5E"))
    pad = [hexc("#264A36"), hexc("#33603F")]
    for _ in range(26):
        x = rng.randrange(110, 400)
        y = rng.randrange(WATER_TOP + 30, WATER_BOTTOM - 2)
        if abs(x - MOON_X) < 25:
            continue
        rw = rng.randint(3, 6)
        c.ellipse(x, y, rw, rw * 0.4, None, lambda xx, yy, u, v: pad[1] if u < 0 else pad[0])
        c.set(x + rw - 1, y, hexc("#0C1A2C"))
        if rng.random() < 0.3:
            c.set(x - 1, y - 1, hexc("#F2B8D0"))
            c.set(x, y - 1, hexc("#FFE2EC"))
    bank(c, rng, w, h)
    return c


def cypress(c, x, base, height, rng, seed):
    bark = [hexc("#1C1A1E"), hexc("#2C282C"), hexc("#3E383A")]
    leaves = [hexc("#0F2220"), hexc("#173230"), hexc("#22423D")]
    moss = [hexc("#4A5E55"), hexc("#62786C"), hexc("#3A4C44")]
    top = base - height
    # flared trunk
    for y in range(int(top + height * 0.3), base + 1):
        f = (y - top) / height
        half = 2 + height * 0.02 + max(0.0, f - 0.75) ** 2 * height * 0.5
        for xx in range(int(x - half), int(x + half) + 1):
            side = (xx - x) / max(1.0, half)
            c.set(xx, y, bark[2] if side < -0.5 else (bark[1] if side < 0.3 else bark[0]))
    # limbs and flat crowns of leaves
    clumps = []
    for i in range(6):
        side = -1 if i % 2 == 0 else 1
        cy = top + height * (0.05 + 0.11 * i) + rng.uniform(-3, 3)
        reach = height * rng.uniform(0.22, 0.4)
        cx = x + side * reach
        c.line(x, cy + 10, cx, cy + 2, bark[1])
        c.line(x, cy + 11, cx, cy + 3, bark[0])
        clumps.append((cx, cy, reach * 0.75))
    clumps.append((x, top + 2, height * 0.22))
    for (cx, cy, rw) in list(clumps):
        for k in range(3):
            clumps.append((cx + rng.uniform(-0.6, 0.6) * rw, cy + rng.uniform(-2, 3), rw * rng.uniform(0.4, 0.6)))
    for (cx, cy, rw) in clumps:
        c.ellipse(cx, cy, rw, rw * 0.32, None,
                  lambda xx, yy, u, v: leaves[2] if v < -0.3 and hash2(xx, yy, seed) > 0.3
                  else (leaves[1] if v < 0.35 else leaves[0]))
    # Spanish moss hanging from every crown
    for (cx, cy, rw) in clumps:
        for k in range(int(rw * 0.8)):
            mx = int(cx - rw * 0.85 + rng.random() * rw * 1.7)
            length = rng.randint(4, int(8 + rw * 0.5))
            y0 = int(cy + rw * 0.2)
            col = rng.choice(moss)
            for j in range(length):
                if hash2(mx, y0 + j, seed) < 0.85 - j / length * 0.4:
                    c.set(mx + (1 if (j // 4) % 2 and k % 3 == 0 else 0), y0 + j, col)


def bank(c, rng, w, h):
    mud = [hexc("#1A2019"), hexc("#131812"), hexc("#0E120D")]
    edge = ridge(WATER_BOTTOM + 2, 3, 40, 91)
    fill_land(c, edge, mud, depth=14, rim=hexc("#2E3C2A"))
    # reeds and cattails on both banks
    reed = [hexc("#2E4A2E"), hexc("#3C5E36"), hexc("#22381F")]
    for _ in range(70):
        x = rng.choice([rng.randrange(0, 120), rng.randrange(0, w)])
        y = int(edge(x)) + rng.randint(0, 4)
        hgt = rng.randint(6, 22)
        lean = rng.choice((-1, 0, 1))
        col = rng.choice(reed)
        for j in range(hgt):
            c.set(x + (lean if j > hgt * 0.6 else 0), y - j, col)
        if rng.random() < 0.35:
            c.rect(x + lean - 1, y - hgt - 4, x + lean + 1, y - hgt + 1, hexc("#4A2E1E"))
    # a few reeds standing in the shallows on the left
    for _ in range(20):
        x = rng.randrange(0, 70)
        y = rng.randrange(WATER_TOP + 20, WATER_BOTTOM)
        for j in range(rng.randint(5, 14)):
            c.set(x, y - j, reed[2])
