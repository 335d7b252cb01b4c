"""A log cabin in snowy pines at night, its window lit and its chimney
smoking (the smoke and the window's flicker are laid over at run time at
(0.587, 0.425) and (0.575, 0.665))."""

import random

from canvas import hash2, hexc, threshold
from elements import fill_land, pine, ridge, sky_canvas

SKY = ["#0A0F24", "#121B38", "#1E2B50", "#2E3F68", "#45577E"]


def paint(w, h):
    rng = random.Random(202)
    c = sky_canvas(w, h, SKY)

    # far mountains with snow on their peaks
    far = ridge(128, 26, 60, 21)
    rock = [hexc("#33446A"), hexc("#2A3A5C"), hexc("#22304E")]
    snow_far = [hexc("#B9C7E2"), hexc("#8E9FC4")]
    fill_land(c, far, rock, depth=50)
    for x in range(w):
        top = int(round(far(x)))
        depth = max(0, int((132 - top) * 0.7)) + 2
        for y in range(top, top + depth):
            f = (y - top) / depth
            if threshold(x, y) > f * 0.9 and hash2(x, y, 5) > 0.1:
                c.set(x, y, snow_far[0] if hash2(x // 3, y, 7) > 0.35 else snow_far[1])

    # distant line of pines
    line_y = ridge(168, 5, 40, 33)
    fill_land(c, line_y, [hexc("#1A2A44"), hexc("#15233A")], depth=30)
    for i in range(90):
        x = i * 5.4 + rng.uniform(-2, 2)
        base = line_y(x) + 3
        pine(c, int(x), int(base), rng.randint(16, 30),
             (hexc("#15233A"), hexc("#1E3150"), hexc("#2A4262")), snow=hexc("#9FB2D4"), seed=i)

    # snowfield, moonlit near the top
    snow = [hexc("#C7D3EA"), hexc("#DCE5F4"), hexc("#EDF2FA"), hexc("#DCE5F4"), hexc("#B9C8E4")]
    ground = ridge(190, 6, 90, 44)
    fill_land(c, ground, snow, depth=90, rim=hexc("#F4F7FC"))

    cabin(c)

    # big snowy pines framing the cabin
    near = (hexc("#0F1C2E"), hexc("#18304A"), hexc("#24466A"))
    snow_col = hexc("#E6EDF8")
    for (x, base, height) in [(22, 246, 120), (70, 236, 92), (118, 214, 64), (180, 204, 50),
                              (372, 206, 56), (410, 226, 84), (452, 250, 128), (345, 200, 40)]:
        pine(c, x, base, height, near, snow=snow_col, seed=x)
        for dx in range(-7, 8):
            c.set(x + dx, base + 1 + (abs(dx) > 4), snow_col if abs(dx) < 6 else hexc("#DCE5F4"))

    # drifts and footprints to the door
    shadow = hexc("#A9B9D8")
    for (x, y, rw) in [(150, 232, 40), (300, 250, 60), (420, 262, 70)]:
        for dx in range(-rw, rw + 1):
            f = 1 - (dx / rw) ** 2
            c.set(x + dx, int(y - 5 * f), shadow if threshold(x + dx, y) < 0.7 else snow[1])
    for i in range(9):
        fx = 247 + (i % 2) * 4 - i * 3
        fy = 206 + i * 5
        c.set(fx, fy, shadow)
        c.set(fx + 1, fy, shadow)
    return c


def cabin(c):
    logs = [hexc("#4A2B1C"), hexc("#6A3E25"), hexc("#84522F"), hexc("#9C6538")]
    dark = hexc("#2E1A12")
    roof_snow = [hexc("#F4F7FC"), hexc("#D5DFEF"), hexc("#AEBFDC")]
    warm = hexc("#FFD27A")
    warm_hot = hexc("#FFF0B8")
    warm_deep = hexc("#F2A24A")

    # warm light spilling on the snow below the window and door
    for y in range(199, 232):
        for x in range(236, 300):
            d = ((x - 276) / 30) ** 2 + ((y - 199) / 30) ** 2
            if d < 1 and threshold(x, y) < (1 - d) * 0.7:
                c.tint(x, y, hexc("#FFC86A"), 0.35)

    # walls: stacked logs with round ends
    x0, x1, top, bottom = 230, 318, 148, 199
    for y in range(top, bottom):
        band = (y - top) % 5
        for x in range(x0, x1):
            col = logs[2] if band in (1, 2) else logs[1]
            if band == 0:
                col = logs[0]
            elif band == 1 and hash2(x // 6, y, 3) > 0.7:
                col = logs[3]
            c.set(x, y, col)
        if band in (1, 2, 3):
            for ex in (x0 - 3, x0 - 2, x0 - 1, x1, x1 + 1, x1 + 2):
                c.set(ex, y, logs[3] if band == 2 else logs[2])
    # gable
    c.poly([(232, 148), (274, 122), (316, 148)], logs[1])
    for y in range(126, 148, 5):
        half = (y - 122) / 26 * 42
        c.hline(int(274 - half), int(274 + half), y, logs[0])

    # roof with a thick snow load and icicles
    roof = hexc("#3B2418")
    c.poly([(222, 152), (274, 118), (326, 152), (320, 152), (274, 124), (228, 152)], roof)
    for y in range(114, 130):
        for x in range(222, 327):
            slope_y = 118 + abs(x - 274) / 52 * 34
            d = slope_y - y
            if 0 < d <= 5 + 2 * hash2(x // 4, 0, 9):
                c.set(x, y + 0, roof_snow[0] if d > 2 else roof_snow[1])
    for x in range(216, 333):
        slope_y = 118 + abs(x - 274) / 52 * 34
        for d in range(0, 6):
            y = int(slope_y) - d
            if 216 <= x <= 332 and y >= 113:
                c.set(x, y, roof_snow[0] if d > 1 else roof_snow[1])
    c.hline(216, 232, 153, roof_snow[2])
    c.hline(316, 332, 153, roof_snow[2])
    for x in range(232, 316, 3):
        length = 1 + int(hash2(x, 1, 4) * 4)
        c.vline(x, 149, 149 + length, hexc("#CFE6FF"))

    # chimney of fieldstone, top row at 113
    stone = [hexc("#4D4E5C"), hexc("#6A6B7A"), hexc("#8A8B99")]
    for y in range(113, 132):
        for x in range(278, 286):
            c.set(x, y, stone[1] if (x + (y // 3) * 2) % 5 else stone[0])
            if x == 278:
                c.set(x, y, stone[2])
    c.hline(277, 286, 113, stone[2])
    c.hline(277, 286, 114, stone[0])
    c.hline(278, 285, 112, roof_snow[0])

    # the window, centred on the glow anchor (276.5, 180.5)
    c.rect(266, 170, 288, 192, dark)
    for y in range(172, 190):
        for x in range(268, 286):
            d = ((x - 276.5) ** 2 + (y - 180.5) ** 2) ** 0.5
            c.set(x, y, warm_hot if d < 4 else (warm if d < 9 or threshold(x, y) < 0.5 else warm_deep))
    c.hline(268, 285, 180, dark)
    c.vline(276, 172, 189, dark)
    c.hline(265, 288, 192, roof_snow[0])
    c.hline(266, 287, 193, roof_snow[1])

    # door, ajar with warm light at its edge
    c.rect(240, 164, 258, 199, dark)
    c.rect(242, 166, 256, 199, hexc("#5C3320"))
    for y in range(166, 199, 4):
        c.hline(242, 255, y, hexc("#4A2918"))
    c.vline(256, 166, 198, warm)
    c.vline(257, 166, 198, warm_deep)
    c.set(252, 183, warm)
    c.rect(238, 198, 260, 201, hexc("#6E6F7E"))

    # firewood stacked by the wall
    for row, y in enumerate((196, 192, 188)):
        for i in range(5 - row):
            cx = 292 + i * 5 + row * 2
            c.rect(cx, y, cx + 4, y + 4, logs[3])
            c.set(cx + 1, y + 1, hexc("#C48A55"))
            c.set(cx + 2, y + 2, hexc("#C48A55"))
    c.hline(292 + 4, 314, 187, roof_snow[0])

    # lantern by the door
    c.rect(234, 168, 236, 170, dark)
    c.set(235, 170, warm_hot)
    c.set(235, 171, warm)
