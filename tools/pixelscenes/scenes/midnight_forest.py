"""Deep pines at midnight, rank behind rank, with green mist between them
and a pale moon."""

import math
import random

from canvas import hash2, hexc
from elements import fill_land, grass_tufts, mist, pine, ridge, sky_canvas, trail

SKY = ["#060D12", "#0C1A22", "#15302F", "#234840"]


def paint(w, h):
    rng = random.Random(404)
    c = sky_canvas(w, h, SKY)

    # the moon, with a faint green halo
    c.glow(370, 56, 34, hexc("#9FD8B8"), strength=0.55, amount=0.22)
    moon = [hexc("#E8F4E2"), hexc("#C9E2CC")]
    c.circle(370, 56, 12, None, lambda x, y, u, v: moon[1] if (u + 0.3) ** 2 + (v + 0.1) ** 2 > 0.9
             or hash2(x // 2, y // 2, 3) > 0.85 else moon[0])

    mist_col = hexc("#8CCFAE")
    ranks = [
        # base line, pine heights, colours (dark, mid, light), spacing, gap
        (150, (22, 42), ("#2A5248", "#306052", "#3A6E5E"), 7, None),
        (170, (30, 55), ("#1B3B35", "#21473F", "#2A5449"), 10, None),
        (196, (34, 64), ("#102A25", "#15332C", "#1D4036"), 12, None),
    ]
    near = (236, (150, 210), ("#06120F", "#0A1A16", "#10251F"), 30, (95, 390))
    for i, (base, (lo, hi), cols, spacing, gap) in enumerate(ranks):
        line = ridge(base, 6, 50, 60 + i)
        cols = tuple(hexc(s) for s in cols)
        if i < 3:
            fill_land(c, line, [cols[0], cols[0]], depth=40)
        x = rng.uniform(-spacing, 0)
        while x < w + spacing:
            if gap is None or not gap[0] < x < gap[1]:
                height = rng.randint(lo, hi)
                pine(c, int(x), int(line(x)) + 2, height, cols,
                     width=rng.uniform(0.34, 0.44) * height, seed=int(x) + i * 1000)
            x += spacing * rng.uniform(0.7, 1.3)
        if i < 3:
            mist(c, base - 26 + i * 4, base + 12, mist_col, 0.6 - i * 0.08, 90 + i, amount=0.3)

    # forest floor with ferns
    floor = ridge(208, 3, 60, 77)
    fill_land(c, floor, [hexc("#24453A"), hexc("#1A3328"), hexc("#10231B"), hexc("#0B1A14")],
              depth=62, rim=hexc("#3A6452"))
    # a pale trail through the glade, lit by the moon
    trail(c, 210, lambda f: 250 + math.sin(f * 3.2) * 40 * f, lambda f: 2 + 22 * f * f,
          [hexc("#4E7A66"), hexc("#3A6452")], lambda f: 0.6 - f * 0.4)
    fern = [hexc("#1F4A34"), hexc("#2C6044"), hexc("#173826")]
    for _ in range(60):
        x = rng.randrange(w)
        y = int(floor(x)) + rng.randrange(4, 60)
        size = rng.randint(5, 10)
        col = rng.choice(fern)
        for side in (-1, 1):
            for k in range(size):
                c.set(x + side * k, y - k // 2 - (k * k) // 18, col)
                if k % 2 == 0:
                    c.set(x + side * k, y - k // 2 - (k * k) // 18 - 1, col)
        c.vline(x, y - size // 2, y, col)
    grass_tufts(c, floor, [hexc("#2E5240"), hexc("#4E7A66")], rng, 160, height=5)
    mist(c, 196, 236, mist_col, 0.5, 97, amount=0.25)

    base, (lo, hi), cols, spacing, gap = near
    cols = tuple(hexc(s) for s in cols)
    for x in (8, 40, 72, 410, 444, 476):
        height = rng.randint(lo, hi)
        pine(c, x, base + rng.randint(0, 20), height, cols, width=height * 0.42, seed=x)
    return c
