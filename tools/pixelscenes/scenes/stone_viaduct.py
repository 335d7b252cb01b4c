"""A golden summer evening over green hills and an old stone viaduct, a
river below it (water 0.74 to 0.89, glints between 0.08 and 0.92)."""

import math
import random

from canvas import hash2, hexc
from elements import fill_land, flowers, grass_tufts, reflect, ridge, round_tree, sky_canvas

SKY = ["#6F9FD6", "#B6C4C9", "#F2D08C", "#F7B867"]
WATER_TOP, WATER_BOTTOM = 200, 240
STONE = [hexc("#6E5A44"), hexc("#927A5A"), hexc("#B89E74"), hexc("#D8C092"), hexc("#EED8A8")]
LEAVES = (hexc("#3C6A32"), hexc("#557F3A"), hexc("#7E9E44"), hexc("#B8C060"))
BARK = (hexc("#4A3526"), hexc("#6B4C34"))


def paint(w, h):
    rng = random.Random(1111)
    # the evening gold lies low, so the gradient is packed above the hills
    c = sky_canvas(w, h, SKY, bottom=165)

    c.glow(396, 84, 80, hexc("#FFF0C0"), strength=0.75, amount=0.35)
    c.circle(396, 84, 14, hexc("#FFF4D2"))

    far = ridge(150, 10, 70, 4)
    fill_land(c, far, [hexc("#A7B08A"), hexc("#98A27E")], depth=30, rim=hexc("#C8C898"))
    mid_far = ridge(168, 8, 50, 5)
    fill_land(c, mid_far, [hexc("#8C9C62"), hexc("#7C8E58")], depth=30, rim=hexc("#B4BC78"))
    for i in range(26):
        x = rng.uniform(0, w)
        y = mid_far(x) + 2
        c.ellipse(x, y - 2, rng.uniform(3, 6), 3, hexc("#6A7E48"))

    viaduct(c, 112)

    # the valley sides, higher at the edges, covering the pier feet
    def hills(x):
        f = (x - 240) / 240
        return 198 - 60 * f ** 4 - 8 * f * f + (hash2(x // 8, 0, 6) - 0.5) * 2
    grass = [hexc("#8CB04E"), hexc("#74A046"), hexc("#5E8A3E"), hexc("#4C7436")]
    fill_land(c, hills, grass, depth=70, rim=hexc("#C4D070"))
    for (x, base, height) in [(30, 160, 34), (64, 166, 26), (96, 178, 22), (120, 186, 18),
                              (380, 182, 20), (420, 164, 30), (452, 156, 38), (356, 190, 16),
                              (190, 198, 18), (300, 199, 16), (230, 200, 12)]:
        round_tree(c, x, base, height, LEAVES, BARK, x, blobs=5)

    # the river under the arches
    c.vgrad(WATER_TOP, WATER_BOTTOM, [hexc("#C8B890"), hexc("#8AA4B4"), hexc("#6E8CA4")])
    reflect(c, WATER_TOP, WATER_BOTTOM, hexc("#7E98AE"), amount=0.45, wobble=1.2)
    for _ in range(60):
        y = rng.randrange(WATER_TOP + 1, WATER_BOTTOM)
        x = rng.randrange(w)
        c.hline(x, x + rng.randint(3, 10), y, hexc("#F4DCA0") if rng.random() < 0.5 else hexc("#5E7A94"))

    fore = ridge(242, 4, 60, 8)
    fill_land(c, fore, [hexc("#7FA846"), hexc("#6A963E"), hexc("#578036")], depth=30,
              rim=hexc("#B8CC68"))
    grass_tufts(c, fore, [hexc("#4C7436"), hexc("#B8CC68")], rng, 180, height=5)
    flowers(c, fore, [hexc("#FFFFFF"), hexc("#FFE066")], rng, 80, depth=25)
    # reeds at the water's edge
    for _ in range(40):
        x = rng.randrange(w)
        y = int(fore(x)) + 1
        for j in range(rng.randint(4, 10)):
            c.set(x, y - j, hexc("#5E7A34"))
    return c


def viaduct(c, deck):
    left, right, piers = 6, 474, 10
    span = (right - left) / piers
    pier_w = 9
    # deck and parapet along the whole length
    for y in range(deck - 6, deck + 10):
        for x in range(left - 10, right + 10):
            if y < deck - 2:
                col = STONE[3] if (x // 3 + y) % 7 else STONE[2]
            elif y < deck:
                col = STONE[4]
            elif y < deck + 3:
                col = STONE[1]
            else:
                col = STONE[2] if ((x + (4 if (y // 3) % 2 else 0)) % 8) else STONE[1]
            c.set(x, y, col)
    c.hline(left - 10, right + 10, deck - 7, STONE[4])
    # piers with arches between them, reaching down to the valley floor
    bottom = 215
    for i in range(piers + 1):
        px = left + i * span
        for y in range(deck + 10, bottom):
            for x in range(int(px - pier_w / 2), int(px + pier_w / 2) + 1):
                brick = ((x + (4 if (y // 3) % 2 else 0)) % 8 == 0) or y % 3 == 0
                col = STONE[1] if brick else STONE[2]
                if x > px + pier_w / 2 - 3:
                    col = STONE[0] if brick else STONE[1]
                if x < px - pier_w / 2 + 2:
                    col = STONE[3]
                c.set(x, y, col)
    for i in range(piers):
        x0 = left + i * span + pier_w / 2
        x1 = left + (i + 1) * span - pier_w / 2
        r = (x1 - x0) / 2
        cy = deck + 10 + r * 0.9
        # spandrel wall above the arch
        for y in range(deck + 10, int(cy) + 1):
            for x in range(int(x0), int(x1) + 1):
                dx = (x + 0.5 - (x0 + r)) / r
                dy = (y + 0.5 - cy) / r
                if dx * dx + dy * dy > 1:
                    brick = ((x + (4 if (y // 3) % 2 else 0)) % 8 == 0) or y % 3 == 0
                    c.set(x, y, STONE[1] if brick else STONE[2])
                elif dx * dx + dy * dy > 0.8 and dy < 0.1:
                    c.set(x, y, STONE[0] if (x + y) % 3 else STONE[1])
        # shadow under the arch's soffit
        for x in range(int(x0), int(x1) + 1):
            dx = (x + 0.5 - (x0 + r)) / r
            if abs(dx) < 1:
                y = int(cy - r * math.sqrt(1 - dx * dx)) + 1
                c.set(x, y, STONE[0])
