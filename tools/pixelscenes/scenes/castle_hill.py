"""An old castle on a green hill under big summer clouds."""

import math
import random

from canvas import hash2, hexc, mix, threshold
from elements import cumulus, fill_land, flowers, grass_tufts, ridge, round_tree, sky_canvas, trail

SKY = ["#3D8EE0", "#62A8EE", "#93C6F5", "#CDE6FA"]
STONE = [hexc("#6E6A66"), hexc("#8F897F"), hexc("#B8B2A6"), hexc("#D9D4C8")]
LEAVES = (hexc("#2F6B3A"), hexc("#3F8A45"), hexc("#5FAE52"), hexc("#8ACB66"))
BARK = (hexc("#4A3526"), hexc("#6B4C34"))


def paint(w, h):
    rng = random.Random(606)
    c = sky_canvas(w, h, SKY)

    cloud = (hexc("#A9BFD8"), hexc("#CCDAEA"), hexc("#EAF1F8"), hexc("#FFFFFF"))
    cumulus(c, 90, 168, 150, 62, cloud, 1)
    cumulus(c, 420, 162, 130, 50, cloud, 2)
    cumulus(c, 250, 170, 120, 36, cloud, 3)

    far = ridge(168, 9, 80, 5)
    fill_land(c, far, [hexc("#7FA6C9"), hexc("#6E96BC")], depth=30, rim=hexc("#9DBCD8"))
    mid = ridge(184, 7, 60, 6)
    fill_land(c, mid, [hexc("#6FA35E"), hexc("#5E9152")], depth=30, rim=hexc("#8CBF6E"))

    def hill(x):
        return 206 - 86 * math.exp(-(abs(x - 300) / 95) ** 2.4) + (hash2(x // 6, 0, 4) - 0.5) * 1.5
    grass = [hexc("#7CC15A"), hexc("#68AE4E"), hexc("#579A46"), hexc("#47833D")]
    fill_land(c, hill, grass, depth=110, rim=hexc("#A8DD7A"))
    # shade the hill's right flank
    for x in range(300, w):
        top = int(hill(x))
        for y in range(top + 2, h):
            if threshold(x, y) < min(0.5, (x - 300) / 200):
                c.set(x, y, mix(c.get(x, y), grass[3], 0.5))

    castle(c, 300, 124)

    # the path winding up to the gate
    trail(c, 126, lambda f: 300 + math.sin(f * 5.2) * 38 * f - 40 * f * f, lambda f: 2 + 22 * f * f,
          [hexc("#E2D2A8"), hexc("#C9B78C")], lambda f: 0.8)

    fore = ridge(238, 5, 70, 9)
    fill_land(c, fore, [hexc("#5FAE4C"), hexc("#4F9A42"), hexc("#428539")], depth=40,
              rim=hexc("#8CCB62"))
    for (x, base, height) in [(26, 240, 88), (82, 226, 58), (170, 214, 34), (410, 216, 40),
                              (456, 244, 92), (128, 204, 22), (372, 200, 22)]:
        round_tree(c, x, base, height, LEAVES, BARK, x)
    grass_tufts(c, fore, [hexc("#3E7D35"), hexc("#8CCB62")], rng, 180, height=4)
    flowers(c, fore, [hexc("#FFFFFF"), hexc("#FFE066"), hexc("#FF8FA3")], rng, 160, depth=34)
    flowers(c, hill, [hexc("#FFFFFF"), hexc("#FFE066")], rng, 90, depth=60, x0=210, x1=390)
    return c


def wall_texture(c, x0, y0, x1, y1, shade_from=None):
    for y in range(y0, y1):
        for x in range(x0, x1):
            brick = ((x + (4 if (y // 3) % 2 else 0)) % 8 == 0) or y % 3 == 0
            col = STONE[1] if brick else STONE[2]
            if shade_from is not None and x >= shade_from:
                col = STONE[0] if brick else STONE[1]
            c.set(x, y, col)


def crenels(c, x0, x1, y, shade_from=None):
    for x in range(x0, x1, 4):
        col = STONE[1] if shade_from is not None and x >= shade_from else STONE[3]
        c.rect(x, y - 3, x + 2, y, col)


def tower(c, x, top, base, radius, roof, flag):
    wall_texture(c, x - radius, top, x + radius + 1, base, shade_from=x + radius // 3)
    c.vline(x - radius, top, base - 1, STONE[3])
    # conical roof
    for i in range(radius * 2 + 4):
        y = top - 1 - i
        half = (radius + 2) * (1 - i / (radius * 2 + 4))
        for xx in range(int(round(x - half)), int(round(x + half)) + 1):
            c.set(xx, y, roof[0] if xx < x else roof[1])
    peak = top - radius * 2 - 5
    c.vline(x, peak - 9, peak, hexc("#3A3430"))
    c.rect(x + 1, peak - 9, x + 8, peak - 5, flag)
    c.set(x + 8, peak - 8, flag)
    # narrow windows
    c.rect(x - 1, top + 5, x + 1, top + 10, hexc("#2A2530"))
    c.set(x - 1, top + 4, hexc("#2A2530"))


def castle(c, cx, base):
    red = (hexc("#D44A3A"), hexc("#9E3028"))
    blue = (hexc("#4F7FD0"), hexc("#34589E"))
    # curtain wall
    wall_texture(c, cx - 58, base - 30, cx + 59, base + 2, shade_from=cx + 30)
    crenels(c, cx - 58, cx + 59, base - 30, shade_from=cx + 30)
    # keep
    wall_texture(c, cx - 18, base - 66, cx + 19, base - 30, shade_from=cx + 8)
    crenels(c, cx - 18, cx + 19, base - 66, shade_from=cx + 8)
    for wx in (cx - 10, cx + 6):
        c.rect(wx, base - 56, wx + 4, base - 48, hexc("#2A2530"))
        c.rect(wx + 1, base - 57, wx + 3, base - 56, hexc("#2A2530"))
    c.vline(cx, base - 80, base - 66, hexc("#3A3430"))
    c.rect(cx + 1, base - 80, cx + 12, base - 74, hexc("#FFD24A"))
    # towers
    tower(c, cx - 58, base - 46, base + 2, 9, red, hexc("#FFD24A"))
    tower(c, cx + 58, base - 46, base + 2, 9, red, hexc("#FFD24A"))
    tower(c, cx - 28, base - 58, base - 28, 7, blue, hexc("#FFFFFF"))
    tower(c, cx + 30, base - 54, base - 28, 7, blue, hexc("#FFFFFF"))
    # gate
    dark = hexc("#2A2530")
    c.rect(cx - 7, base - 14, cx + 8, base + 2, dark)
    c.ellipse(cx + 0.5, base - 14, 7.5, 6, dark)
    for x in range(cx - 6, cx + 8, 3):
        c.vline(x, base - 16, base + 1, hexc("#5A4A3A"))
    for x in (cx - 40, cx - 24, cx + 22, cx + 38):
        c.rect(x, base - 20, x + 3, base - 14, dark)
        c.set(x + 1, base - 21, dark)
    # ivy on the walls
    ivy = (hexc("#3F8A45"), hexc("#2F6B3A"))
    for _ in range(140):
        x = cx - 60 + int(hash2(_, 1, 8) * 120)
        y = base + 1 - int(hash2(_, 2, 8) ** 2 * 26)
        c.set(x, y, ivy[_ % 2])
