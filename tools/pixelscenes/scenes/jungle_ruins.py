"""An old stepped stone temple rising out of a misty jungle, framed by palms
and broad leaves."""

import math
import random

from canvas import hash2, hexc
from elements import canopy, fill_land, mist, ridge, sky_canvas

SKY = ["#8CCFC0", "#B5E0CF", "#DDEFD9", "#EEF5E2"]
STONE = [hexc("#4E5A50"), hexc("#6E7E70"), hexc("#8E9C8A"), hexc("#B0BCA4"), hexc("#CCD4BC")]
MOSS = [hexc("#3E7A3A"), hexc("#5A9A48"), hexc("#7EB85A")]
JUNGLE = [(hexc("#6FA88E"), hexc("#7EB69A"), hexc("#8FC4A6"), hexc("#A6D2B6")),
          (hexc("#3E7E5E"), hexc("#4E926A"), hexc("#66A878"), hexc("#80BC88")),
          (hexc("#1E5238"), hexc("#2A6644"), hexc("#3A7E50"), hexc("#52985E"))]


def paint(w, h):
    rng = random.Random(1313)
    c = sky_canvas(w, h, SKY)

    # far canopy, rank behind rank, sinking into mist
    for i, base in enumerate((150, 176)):
        cols = JUNGLE[i]
        line = ridge(base, 8, 40, 70 + i)
        fill_land(c, line, [cols[0], cols[1]], depth=60)
        x = -10
        while x < w + 10:
            r = rng.uniform(9, 16) + i * 4
            canopy(c, x, line(x) - r * 0.3, r, cols, int(x) + i * 999, blobs=4, squash=0.7)
            x += r * rng.uniform(1.1, 1.5)
        mist(c, base - 20, base + 24, hexc("#EEF5E2"), 0.7, 80 + i, amount=0.45)

    # tall jungle trees either side of the temple
    for (x, top, r) in [(30, 96, 30), (88, 118, 26), (136, 140, 20), (350, 138, 20),
                        (392, 112, 28), (452, 92, 32)]:
        c.rect(x - 2, top, x + 3, 214, hexc("#3A4A3A"))
        c.vline(x - 2, top, 213, hexc("#56685A"))
        canopy(c, x, top, r, JUNGLE[1], x + 3, blobs=6, squash=0.6)
        canopy(c, x + r * 0.5, top + r * 0.5, r * 0.6, JUNGLE[1], x + 5, blobs=3, squash=0.6)
    mist(c, 120, 200, hexc("#EEF5E2"), 0.55, 85, amount=0.35)

    temple(c, 240, 206, rng)
    mist(c, 180, 218, hexc("#EEF5E2"), 0.7, 88, amount=0.4)

    # the clearing before the stairs
    ground = ridge(214, 3, 60, 12)
    fill_land(c, ground, [hexc("#6E9A56"), hexc("#5A864A"), hexc("#48723E")], depth=50,
              rim=hexc("#9ABE72"))
    path = [hexc("#A8B094"), hexc("#8E9880"), hexc("#6E7A66")]
    for y in range(212, h):
        f = (y - 212) / (h - 212)
        half = 16 + 40 * f
        for x in range(int(240 - half), int(240 + half)):
            flag = (x // 9 + (y // 5) % 2) % 2
            col = path[0] if (x + (4 if (y // 5) % 2 else 0)) % 9 and y % 5 else path[2]
            if hash2(x // 9, y // 5, 3) > 0.8:
                col = MOSS[1]
            c.set(x, y, col)
    for (x, top) in [(150, 180), (330, 186), (120, 200)]:
        pillar(c, x, top, ground(x) + 2)

    # the jungle close at hand
    palm(c, 34, 270, 150, 0.25, rng)
    palm(c, 448, 270, 170, 0.3, rng)
    palm(c, 404, 262, 110, -0.15, rng)
    for (x, y, s) in [(20, 250, 1.0), (90, 258, 0.8), (150, 266, 0.7), (330, 266, 0.7),
                      (400, 256, 0.9), (470, 244, 1.1), (60, 230, 0.7), (430, 232, 0.7)]:
        broad_leaves(c, x, y, s, rng)
    # vines hanging into the frame from the top corners
    for x in list(range(0, 70, 5)) + list(range(410, 480, 5)):
        length = rng.randint(20, 90)
        sway = rng.uniform(-3, 3)
        for y in range(0, length):
            xx = int(x + math.sin(y / 12) * sway)
            c.set(xx, y, JUNGLE[2][0] if (y // 3) % 2 else JUNGLE[2][1])
            if y % 7 == 0:
                c.set(xx + 1, y, MOSS[2])
                c.set(xx - 1, y + 1, MOSS[1])
    for x in range(-10, w + 10, 14):
        if 90 < x < 390:
            continue
        canopy(c, x, rng.uniform(-6, 4), rng.uniform(12, 20), JUNGLE[2], x + 7, blobs=4, squash=0.6)
    return c


def temple(c, cx, base, rng):
    tiers = 6
    bottom_half, top_half = 120, 34
    tier_h = 16
    for i in range(tiers):
        y1 = base - i * tier_h
        y0 = y1 - tier_h
        half = bottom_half - (bottom_half - top_half) * i / (tiers - 1)
        for y in range(y0, y1):
            for x in range(int(cx - half), int(cx + half) + 1):
                row = (y - y0)
                brick = row in (0, 5, 10) or (x + (5 if (row // 5) % 2 else 0)) % 10 == 0
                col = STONE[2] if not brick else STONE[1]
                if row == 0:
                    col = STONE[3]
                if x > cx + half - 10:
                    col = STONE[1] if not brick else STONE[0]
                if hash2(x // 3, y // 2, 7) > 0.86:
                    col = MOSS[int(hash2(x, y, 2) * 3)]
                c.set(x, y, col)
        c.hline(int(cx - half), int(cx + half), y1 - 1, STONE[0])
    # the grand stair up the middle
    top = base - tiers * tier_h
    for y in range(top, base):
        half = 14 + (y - top) * 0.1
        for x in range(int(cx - half), int(cx + half) + 1):
            col = STONE[4] if (y - top) % 4 == 0 else (STONE[3] if (y - top) % 4 == 1 else STONE[2])
            if x > cx + half - 3:
                col = STONE[1]
            c.set(x, y, col)
        c.set(int(cx - half) - 1, y, STONE[0])
        c.set(int(cx + half) + 1, y, STONE[0])
    # the shrine on the summit with its dark doorway
    c.rect(cx - 26, top - 30, cx + 27, top, STONE[2])
    c.rect(cx + 18, top - 30, cx + 27, top, STONE[1])
    c.rect(cx - 30, top - 36, cx + 31, top - 30, STONE[3])
    c.rect(cx - 22, top - 42, cx + 23, top - 36, STONE[2])
    c.rect(cx - 8, top - 24, cx + 9, top, hexc("#1E2A22"))
    c.rect(cx - 6, top - 26, cx + 7, top - 24, hexc("#1E2A22"))
    for x in (cx - 20, cx + 14):
        c.rect(x, top - 22, x + 5, top - 8, STONE[1])
        c.rect(x + 1, top - 20, x + 4, top - 10, STONE[3])
    # creepers over the stone
    for _ in range(30):
        y0 = rng.uniform(top, base - 30)
        tier = int((base - y0) / tier_h)
        half = bottom_half - (bottom_half - top_half) * tier / (tiers - 1)
        x = rng.uniform(cx - half + 2, cx + half - 2)
        if abs(x - cx) < 16:
            continue
        for y in range(int(y0), int(min(base - 2, y0 + rng.uniform(10, 40)))):
            xx = int(x + math.sin(y / 5) * 1.5)
            c.set(xx, y, MOSS[0] if y % 3 else MOSS[2])
            if y % 4 == 0:
                c.set(xx + 1, y, MOSS[1])
    for x in range(cx - bottom_half - 6, cx + bottom_half + 6, 9):
        canopy(c, x, base - rng.uniform(0, 6), rng.uniform(6, 11), JUNGLE[1], x, blobs=3)


def pillar(c, x, top, base):
    for y in range(int(top), int(base)):
        for xx in range(x - 5, x + 6):
            col = STONE[3] if xx < x - 2 else (STONE[2] if xx < x + 3 else STONE[1])
            if (y - top) % 9 == 0:
                col = STONE[0]
            c.set(xx, y, col)
    for xx in range(x - 6, x + 7):
        c.set(xx, int(top), STONE[4] if hash2(xx, 0, 5) > 0.3 else STONE[2])
    c.rect(x - 6, int(base) - 3, x + 7, int(base), STONE[1])
    c.set(x - 3, int(top) + 2, MOSS[1])
    c.set(x - 4, int(top) + 3, MOSS[0])


def palm(c, x, base, height, lean, rng):
    bark = [hexc("#5A4A36"), hexc("#7A6648"), hexc("#9A8460")]
    pts = []
    for i in range(int(height)):
        f = i / height
        pts.append((x + lean * height * f * f, base - i))
    for i, (px, py) in enumerate(pts):
        wdt = 6 - 2 * i / height
        ring = (i // 5) % 2
        for xx in range(int(px - wdt / 2), int(px + wdt / 2) + 1):
            c.set(xx, int(py), bark[2 if xx < px - 1 else 1] if ring else bark[0 if xx > px else 1])
    tx, ty = pts[-1]
    frond_col = [hexc("#1E5A30"), hexc("#2E7A3E"), hexc("#4E9A4E")]
    for k in range(9):
        ang = -math.pi / 2 + (k - 4) * 0.42 + rng.uniform(-0.1, 0.1)
        length = height * rng.uniform(0.4, 0.55)
        for j in range(int(length)):
            f = j / length
            droop = f * f * length * 0.55
            fx = tx + math.cos(ang) * j
            fy = ty + math.sin(ang) * j + droop
            c.set(int(fx), int(fy), frond_col[0])
            leaflet = int((1 - f) * 7 + 2)
            if j % 2 == 0:
                for d in range(1, leaflet):
                    col = frond_col[2] if d < 3 else frond_col[1]
                    c.set(int(fx + math.cos(ang + 1.9) * d * 0.6), int(fy + d * 0.8), col)
                    c.set(int(fx + math.cos(ang - 1.9) * d * 0.6), int(fy + d * 0.8), col)
    c.circle(tx, ty + 2, 4, hexc("#6A5A2A"))


def broad_leaves(c, x, y, scale, rng):
    cols = [hexc("#1A4A2A"), hexc("#2A6A38"), hexc("#3E8A46"), hexc("#62A858")]
    for k in range(6):
        ang = -math.pi / 2 + (k - 2.5) * 0.45 + rng.uniform(-0.15, 0.15)
        length = rng.uniform(26, 40) * scale
        width = length * 0.28
        for j in range(int(length)):
            f = j / length
            cxp = x + math.cos(ang) * j
            cyp = y + math.sin(ang) * j + f * f * length * 0.3
            half = width * math.sin(f * math.pi) * 0.9
            nx, ny = -math.sin(ang), math.cos(ang)
            for d in range(-int(half), int(half) + 1):
                col = cols[2] if d < 0 else cols[1]
                if abs(d) == int(half):
                    col = cols[0]
                if d == 0:
                    col = cols[3]
                c.set(int(cxp + nx * d), int(cyp + ny * d * 0.6), col)
