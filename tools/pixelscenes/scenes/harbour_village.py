"""A harbour village at a pink dusk: houses climbing the hill, boats at
the quay and a lighthouse on the point (sea from 0.62 to 0.92, glints
between 0.48 and 0.96)."""

import random

from canvas import hash2, hexc, mix
from elements import fill_land, reflect, ridge, sky_canvas

SKY = ["#6E78B8", "#B68BBE", "#F2A7C0", "#FFD0B5"]
HORIZON, QUAY = 167, 248


def paint(w, h):
    rng = random.Random(808)
    c = sky_canvas(w, h, SKY)

    # the low sun and a far headland
    c.glow(320, 160, 60, hexc("#FFE6B0"), strength=0.6, amount=0.3)
    c.circle(320, 160, 17, hexc("#FFE9BE"))
    far = ridge(160, 4, 40, 2)
    fill_land(c, far, [hexc("#9A7FA8"), hexc("#8E74A0")], depth=10, x0=360, bottom=HORIZON,
              rim=hexc("#B497B8"))

    sea = [hexc("#C28FB8"), hexc("#9C7EB0"), hexc("#7A6CA6"), hexc("#5E5C96")]
    c.vgrad(HORIZON, QUAY, sea)

    hill_and_village(c, rng)
    lighthouse(c, rng)

    # reflections of what stands on the quay and the point, softened by the sea
    reflect(c, HORIZON, QUAY, hexc("#8E78AE"), amount=0.55, wobble=1.4, x0=236)
    reflect(c, 212, QUAY, hexc("#7A6CA6"), amount=0.55, wobble=1.4, x1=236)
    # the sun's path on the water
    for y in range(HORIZON + 1, QUAY, 2):
        depth = (y - HORIZON) / (QUAY - HORIZON)
        half = 6 + depth * 24
        x = 320 - half + rng.uniform(-3, 3)
        while x < 320 + half:
            length = rng.randint(2, 5 + int(depth * 8))
            col = hexc("#FFE9BE") if abs(x - 320) < half * 0.45 else hexc("#F2B7B8")
            c.hline(int(x), int(x + length), y, col)
            x += length + rng.randint(3, 7)
    for _ in range(90):
        y = rng.randrange(HORIZON + 2, QUAY)
        x = rng.randrange(w)
        c.hline(x, x + rng.randint(2, 8), y, hexc("#D7A6C6") if rng.random() < 0.5 else hexc("#6A5E9A"))

    boats(c, rng)

    # the quay in front
    stone = [hexc("#8A7A8C"), hexc("#A8979F"), hexc("#6C5F72")]
    for y in range(QUAY, h):
        for x in range(w):
            brick = (x + (5 if (y // 4) % 2 else 0)) % 10 == 0 or y % 4 == 0
            c.set(x, y, stone[2] if brick else stone[0])
    c.hline(0, w, QUAY, stone[1])
    for x in (60, 180, 300, 420):
        c.rect(x, QUAY - 5, x + 5, QUAY + 1, hexc("#4A3E4E"))
        c.hline(x, x + 4, QUAY - 6, hexc("#6C5F72"))
    return c


def hill_and_village(c, rng):
    def hill(x):
        return 112 + x * 0.22 + (hash2(x // 7, 0, 3) - 0.5) * 2 if x < 215 else 160 + (x - 215) * 2.5
    grass = [hexc("#6F8E6A"), hexc("#5E7C5E"), hexc("#4E6A52")]
    for x in range(0, 250):
        top = int(hill(x))
        for y in range(max(0, top), 212):
            c.set(x, y, c.dither_pick(x, y, grass, (y - top) / 80))
    # sea wall of the harbour
    wall = [hexc("#9C8A98"), hexc("#7E6E80")]
    c.rect(0, 204, 236, 213, wall[1])
    for x in range(0, 236, 6):
        c.rect(x, 204, x + 5, 206, wall[0])

    walls = [hexc("#F4E7D4"), hexc("#F6D77E"), hexc("#F2A9A0"), hexc("#9EC4E4"), hexc("#FFFFFF"),
             hexc("#E8B888")]
    roofs = [(hexc("#C4563E"), hexc("#9A3E30")), (hexc("#7A5A8A"), hexc("#5C4470"))]
    lit = [hexc("#FFE08A"), hexc("#FFC25A")]
    rows = [(150, 8), (168, 4), (186, 0), (204, -6)]
    for ri, (base, shift) in enumerate(rows):
        x = shift + rng.randint(-4, 2)
        while x < 225 - ri * 4:
            bw = rng.randint(16, 24)
            bh = rng.randint(14, 20)
            top = base - bh
            if hill(x) > base - 2 and hill(x + bw) > base - 2:
                x += 6
                continue
            wc = rng.choice(walls)
            c.rect(x, top, x + bw, base, wc)
            c.vline(x + bw - 1, top, base - 1, mix(wc, hexc("#6A5080"), 0.3))
            rc = rng.choice(roofs)
            for i in range(8):
                c.hline(x - 2 + i, x + bw + 1 - i, top - 1 - i, rc[0] if i < 6 else rc[1])
            c.hline(x - 2, x + bw + 1, top - 1, rc[1])
            if rng.random() < 0.4:
                c.rect(x + bw - 6, top - 10, x + bw - 3, top - 4, hexc("#8A6A6A"))
            for wx in range(x + 3, x + bw - 3, 6):
                for wy in (top + 3, top + 10):
                    if wy + 4 < base:
                        col = lit[0] if hash2(wx, wy, 5) > 0.35 else hexc("#5A5470")
                        c.rect(wx, wy, wx + 3, wy + 4, col)
            x += bw + rng.randint(1, 5)
    # a church tower above the roofs
    tx = 54
    c.rect(tx, 96, tx + 12, 134, walls[0])
    c.vline(tx + 11, 96, 133, hexc("#CBB8B0"))
    for i in range(14):
        c.hline(tx + i // 2, tx + 11 - i // 2, 95 - i, roofs[0][0] if i < 11 else roofs[0][1])
    c.rect(tx + 4, 104, tx + 8, 111, hexc("#5A5470"))
    c.circle(tx + 6, 118, 2.5, hexc("#FFE08A"))


def lighthouse(c, rng, x=414):
    # kept clear of the right edge, which wide-screen fills may crop
    rock = [hexc("#6E5E78"), hexc("#5A4C66"), hexc("#8A7890")]
    c.poly([(x - 56, HORIZON + 4), (x - 30, 150), (x, 142), (x + 30, 144), (x + 52, 140),
            (480, 146), (480, HORIZON + 6)], rock[1])
    for _ in range(60):
        rx = rng.randrange(x - 48, 480)
        ry = rng.randrange(142, HORIZON + 4)
        if c.get(rx, ry) == rock[1]:
            c.rect(rx, ry, rx + 3, ry + 2, rock[2] if rng.random() < 0.5 else rock[0])
    top, base = 86, 146
    for y in range(top, base):
        f = (y - top) / (base - top)
        half = 6 + f * 3
        for xx in range(int(x - half), int(x + half) + 1):
            band = ((y - top) // 10) % 2
            col = hexc("#D8463E") if band else hexc("#F8F0EA")
            if xx > x + half * 0.3:
                col = mix(col, hexc("#6A5080"), 0.3)
            c.set(xx, y, col)
    c.rect(x - 7, 76, x + 8, 86, hexc("#3A3448"))
    c.rect(x - 5, 77, x + 6, 85, hexc("#FFF2B0"))
    c.vline(x, 77, 85, hexc("#3A3448"))
    for i in range(6):
        c.hline(x - 7 + i, x + 7 - i, 75 - i, hexc("#D8463E"))
    c.hline(x - 10, x + 10, 86, hexc("#3A3448"))


def boats(c, rng):
    hulls = [hexc("#3E6EA8"), hexc("#C8463E"), hexc("#F2F0E8"), hexc("#2E8A7A")]
    for (x, y, size, mast) in [(150, 226, 26, False), (196, 232, 30, True), (282, 214, 24, True),
                               (372, 196, 18, True), (110, 238, 22, False), (250, 240, 28, False)]:
        hull = hulls[int(hash2(x, y, 1) * 4) % 4]
        for i in range(5):
            c.hline(x + i + 1, x + size - i - 1, y + i, mix(hull, hexc("#6A5E9A"), 0.6))
        for i in range(5):
            c.hline(x + i, x + size - i, y - 5 + i, hull)
        c.hline(x, x + size, y - 5, hexc("#F2F0E8") if hull != hulls[2] else hexc("#3E6EA8"))
        if mast:
            mx = x + size // 2
            c.vline(mx, y - 5 - size * 2, y - 6, hexc("#4A3E4E"))
            c.poly([(mx + 1, y - 6 - size * 2), (mx + 1, y - 8), (mx + size * 0.6, y - 8)],
                   hexc("#FFF6EC"))
            c.poly([(mx - 1, y - 6 - size * 1.6), (mx - 1, y - 8), (mx - size * 0.35, y - 8)],
                   hexc("#F2E2E0"))
        else:
            c.rect(x + size // 3, y - 11, x + size // 3 + 8, y - 5, hexc("#F2F0E8"))
            c.rect(x + size // 3 + 2, y - 9, x + size // 3 + 4, y - 7, hexc("#FFE08A"))
