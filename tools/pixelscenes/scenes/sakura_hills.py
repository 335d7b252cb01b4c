"""Blossom hills under a pale spring sky: a snow-capped mountain far off, a
hilltop shrine behind a red gate, and cherry trees in bloom."""

import math
import random

from canvas import hash2, hexc
from elements import canopy, fill_land, flowers, grass_tufts, ridge, sky_canvas, trail, trunk

SKY = ["#8FCBF2", "#B9DDF5", "#E9DDF0", "#FCE3EE"]

PINK = [hexc("#C9648E"), hexc("#E98AB0"), hexc("#F6B3CE"), hexc("#FCDDE9")]
PINK_FAR = [hexc("#D98FB0"), hexc("#E9A9C4"), hexc("#F3C4D7"), hexc("#F9DCE7")]
BARK = (hexc("#4E3236"), hexc("#75505A"))


def blossom_tree(c, x, base, height, seed, colors=PINK):
    r = height * 0.38
    trunk(c, x, base - height * 0.5, base, max(2, height // 12), BARK[0], BARK[1],
          branches=((-2.4, r * 0.7), (-0.7, r * 0.7), (-1.6, r * 0.5)))
    canopy(c, x, base - height + r, r, colors, seed, blobs=8, squash=0.75, speckle=hexc("#FFF1F6"))


def paint(w, h):
    rng = random.Random(101)
    c = sky_canvas(w, h, SKY)

    # the far mountain with its snow cap
    mountain = [hexc("#B7B2D9"), hexc("#A39FCB"), hexc("#958FBE")]
    snow = [hexc("#FBF6FB"), hexc("#E4DDF0")]
    peak_x, peak_y = 330, 92
    def slope(x):
        d = abs(x - peak_x)
        return peak_y + d * 0.42 + (d ** 1.6) * 0.004 + (hash2(x // 3, 0, 3) - 0.5) * 1.5
    for x in range(w):
        top = int(slope(x))
        for y in range(top, 175):
            side = 0.55 if x > peak_x + (y - peak_y) * 0.15 else 0.0
            c.set(x, y, c.dither_pick(x, y, mountain, side + (y - top) / 120))
            if y - peak_y < 22 + 6 * math.sin(x * 0.3) and y - top < 30:
                c.set(x, y, snow[1] if side else snow[0])

    # pale far hills dotted with far blossom
    far = ridge(160, 8, 70, 12)
    fill_land(c, far, [hexc("#A8D6A4"), hexc("#98CB95"), hexc("#8BBF8A")], depth=30,
              rim=hexc("#C4E6B5"))
    for i in range(40):
        x = rng.uniform(0, w)
        y = far(x) + rng.uniform(1, 8)
        canopy(c, x, y, rng.uniform(2.5, 4.5), PINK_FAR, i + 500, blobs=2)

    # the shrine's hill
    right = ridge(182, 7, 60, 19)
    def hill(x):
        return min(176 - 52 * math.exp(-((x - 150) / 70) ** 2) + (hash2(x // 5, 1, 2) - 0.5) * 1.2,
                   right(x) if x > 200 else 999)
    green = [hexc("#8FCB78"), hexc("#79B866"), hexc("#63A257"), hexc("#4F8A4A")]
    fill_land(c, hill, green, depth=80, rim=hexc("#B6E08E"))

    shrine(c, 150, 125)
    # steps down the hill
    stone = [hexc("#B9B2B0"), hexc("#9A9290")]
    for i in range(14):
        y = 131 + i * 4
        x = 150 - i * 1.6
        c.hline(int(x - 4), int(x + 4), y, stone[0])
        c.hline(int(x - 4), int(x + 4), y + 1, stone[1])
    torii(c, 138, 170, 26, 22)

    for (x, base, height) in [(92, 150, 30), (205, 152, 28), (250, 178, 24), (300, 180, 30),
                              (352, 178, 26), (404, 182, 32), (64, 166, 26), (218, 170, 22)]:
        blossom_tree(c, x, base, height, x)

    # foreground meadow and path
    fore = ridge(214, 6, 80, 31)
    fill_land(c, fore, [hexc("#7CBF63"), hexc("#69AE58"), hexc("#58994C"), hexc("#4A8343")],
              depth=60, rim=hexc("#A7DB7E"))
    trail(c, 172, lambda f: 138 + 122 * f ** 1.4, lambda f: 3 + 38 * f * f,
          [hexc("#E8D6B8"), hexc("#D8C3A2")], lambda f: 0.75)
    grass_tufts(c, fore, [hexc("#4A8343"), hexc("#9FD27A")], rng, 160, height=4)
    flowers(c, fore, [hexc("#FFFFFF"), hexc("#F6B3CE"), hexc("#FFE08A")], rng, 120, depth=50)

    blossom_tree(c, 30, 262, 120, 7)
    blossom_tree(c, 452, 266, 132, 9)
    blossom_tree(c, 118, 250, 70, 11)

    # petals already fallen on the grass
    for _ in range(220):
        x = rng.randrange(w)
        y = rng.randrange(int(fore(x)) + 3, h)
        c.set(x, y, PINK[2] if rng.random() < 0.7 else PINK[3])
    return c


def shrine(c, x, base):
    red = [hexc("#A72E33"), hexc("#D44A45")]
    roof = [hexc("#3A3648"), hexc("#55516A"), hexc("#76728C")]
    wall = hexc("#F3E9DA")
    # body
    c.rect(x - 14, base - 14, x + 15, base, wall)
    for px in (x - 14, x - 6, x + 6, x + 14):
        c.vline(px, base - 14, base - 1, red[0])
    c.rect(x - 4, base - 10, x + 5, base, hexc("#6B3A2C"))
    c.rect(x - 16, base, x + 17, base + 2, hexc("#B9B2B0"))
    # sweeping roof with upturned eaves
    for i in range(12):
        half = 12 + i * 0.9 + (2 if i > 9 else 0)
        y = base - 26 + i
        c.hline(int(x - half), int(x + half), y, roof[1] if i < 10 else roof[0])
    c.hline(x - 25, x - 22, base - 17, roof[0])
    c.hline(x + 22, x + 25, base - 17, roof[0])
    c.hline(x - 11, x + 11, base - 27, roof[2])
    c.set(x - 26, base - 18, roof[0])
    c.set(x + 26, base - 18, roof[0])


def torii(c, x, base, width, height):
    red = hexc("#D8403C")
    shade = hexc("#A52E30")
    black = hexc("#2E2A30")
    half = width // 2
    for px in (x - half + 3, x + half - 3):
        c.rect(px - 1, base - height, px + 2, base, red)
        c.vline(px + 1, base - height, base - 1, shade)
    c.rect(x - half, base - height + 4, x + half + 1, base - height + 6, red)
    c.rect(x - half - 3, base - height - 2, x + half + 4, base - height + 1, black)
    c.set(x - half - 4, base - height - 3, black)
    c.set(x + half + 4, base - height - 3, black)
    c.rect(x - half - 1, base - height + 1, x + half + 2, base - height + 2, red)
