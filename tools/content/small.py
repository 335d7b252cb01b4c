"""Sky and care art: clouds, birds, fireflies, petals, the snore and the care icons."""

import math
import random

from art import Grid


def cloud(w, h, puffs, seed, flat=False):
    g = Grid(w, h)
    rng = random.Random(seed)
    base = h - 3
    for (cx, r) in puffs:
        ry = r * (0.45 if flat else 0.8)
        g.ellipse(cx, base - ry + 1.5, r, ry, "w")
    g.rect(puffs[0][0], base - 1, puffs[-1][0], base, "w")
    # the underside in shade, a few lit tops
    for x in range(w):
        col = [y for y in range(h) if g.px[y][x] == "w"]
        if col:
            g.set(x, col[-1], "s")
            if len(col) > 3 and rng.random() < 0.6:
                g.set(x, col[-2], "s")
            if len(col) > 2:
                g.set(x, col[0], "h")
    return g


def birds_frame(phase):
    shapes = [
        ["o...o", ".o.o.", "..o.."],
        [".....", "oo.oo", "..o.."],
        [".....", "..o..", "oo.oo"],
        [".....", "oo.oo", "..o.."],
    ]
    g = Grid(30, 14)
    for (x, y, off) in ((2, 3, 0), (13, 8, 1), (23, 2, 2)):
        shape = shapes[(phase + off) % 4]
        for dy, row in enumerate(shape):
            for dx, ch in enumerate(row):
                if ch == "o":
                    g.set(x + dx, y + dy, "k")
    return g


def small_sprites(sprite):
    out = []
    c1 = cloud(28, 9, [(5, 3.5), (11, 5), (18, 4.5), (23, 3.2)], 1, flat=True)
    c2 = cloud(28, 9, [(6, 3), (12, 4), (17, 5.5), (22, 3.5)], 2, flat=True)
    out.append(sprite("clouds", 28, 9, {"w": "#FFFFFFE6", "s": "#D8E2F0E6", "h": "#FFFFFF"},
                      {"puff-1": c1, "puff-2": c2}, {}))
    out.append(sprite("sparkle", 5, 5, {"w": "#FFFFFF", "c": "#CFE4FFB0"},
                      {"sparkle": ["..c..", "..w..", "cwwwc", "..w..", "..c.."]}, {}))
    out.append(sprite("zzz", 4, 4, {"z": "#FFFFFF", "o": "#50607880"},
                      {"z": ["zzzz", "..zo", ".zo.", "zzzz"]}, {}))
    shapes = {
        "puff-1": cloud(40, 12, [(6, 4), (13, 6.5), (21, 7), (28, 5.5), (34, 4)], 3),
        "puff-2": cloud(40, 12, [(7, 5), (15, 7), (24, 5.5), (31, 4.5)], 4),
        "wisp": cloud(40, 12, [(4, 3), (12, 4.5), (20, 5), (28, 4.5), (35, 3)], 5, flat=True),
    }
    for name, pal in (
        ("clouds-white", {"w": "#FFFFFF", "s": "#D6E2F2", "h": "#FFFFFF"}),
        ("clouds-pink", {"w": "#FFD6E4", "s": "#E8A6C4", "h": "#FFF0F4"}),
        ("clouds-mist", {"w": "#B8C8D880", "s": "#8898B070", "h": "#D0DCE890"}),
    ):
        out.append(sprite(name, 40, 12, pal, dict(shapes), {}))
    out.append(sprite("birds", 30, 14, {"k": "#2A2A36"},
                      {"flap-%d" % (i + 1): birds_frame(i) for i in range(4)}, {}))
    out.append(sprite("firefly", 3, 3, {"y": "#F4FF8A", "g": "#C8F05080", "d": "#B4D84A", "f": "#A0C84050"},
                      {"on": [".g.", "gyg", ".g."], "dim": [".f.", "fdf", ".f."]}, {}))
    koi = {
        "swim-1": ["............", "...oow......", ".ooowwoo....", "ooowwowoooo.", ".ooowwoo..o.", "...oow.....o", "............"],
        "swim-2": ["............", "...oow.....o", ".ooowwoo..o.", "ooowwowoooo.", ".ooowwoo....", "...oow......", "............"],
    }
    # facing right: flip the rows
    koi = {k: [r[::-1] for r in v] for k, v in koi.items()}
    out.append(sprite("koi", 12, 7, {"o": "#F07A2A", "w": "#FFF4E8"}, koi, {}))
    out.append(sprite("leaf", 3, 3, {"a": "#E8A030", "b": "#C8601E", "s": "#7A4A1E"},
                      {"leaf-1": ["ab.", "bab", ".bs"], "leaf-2": [".a.", "aba", ".s."], "leaf-3": [".ba", "bab", "sb."]}, {}))
    out.append(sprite("petal", 3, 2, {"p": "#F9B8D0", "q": "#F08CB4"},
                      {"petal-1": ["pp.", ".qp"], "petal-2": [".pp", "pq."]}, {}))
    out.append(sprite("comet", 18, 5, {"h": "#FFFFFF", "c": "#CDE8FF", "t": "#9CC8FFB0", "u": "#7AA8F070", "v": "#5A88E038"},
                      {"comet": ["..................",
                                 "vvvvuuuuttt..cc...",
                                 "....vvvuuuutttcchh",
                                 "vvvvuuuuttt..cc...",
                                 ".................."]}, {}))
    return out


def care_sprites(sprite):
    out = []
    heart = ["..hh.hh..", ".hwhhhhh.", "hwhhhhhhh", "hhhhhhhhh", ".hhhhhhh.", "..hhhhh..", "...hhh...", "....h...."]
    small = [".........", "...h.h...", "..hwhhh..", "..hhhhh..", "...hhh...", "....h....", ".........", "........."]
    empty = ["..oo.oo..", ".o..o..o.", "o.......o", "o.......o", ".o.....o.", "..o...o..", "...o.o...", "....o...."]
    out.append(sprite("care-heart", 9, 8, {"h": "#F2506E", "w": "#FFC4D0", "o": "#8A3A4C"},
                      {"full": heart, "small": small, "empty": empty}, {"beat": (3, ["full", "small"])}))
    full = ["..............", "...k.kk.k.k...", "..kkkkkkkkkk..", "bbbbbbbbbbbbbb", ".bwbbbbbbbbbb.", ".bbbbbbbbbbbb.", "..bbbbbbbbbb..", "...dddddddd..."]
    emp = ["..............", "..............", "..............", "bbbbbbbbbbbbbb", ".bwbbbbbbbbbb.", ".bbbbbbbbbbbb.", "..bbbbbbbbbb..", "...dddddddd..."]
    out.append(sprite("care-food", 14, 8, {"k": "#B0743A", "b": "#4A8AD8", "w": "#A8D0FF", "d": "#2E5E9E"},
                      {"full": full, "empty": emp}, {}))
    sp = {
        "small": [".........", ".........", ".........", "....y....", "...ywy...", "....y....", ".........", ".........", "........."],
        "medium": [".........", ".........", "....y....", "....y....", "..yywyy..", "....y....", "....y....", ".........", "........."],
        "large": ["....y....", "....y....", "...yyy...", ".y.yyy.y.", "yyyywyyyy", ".y.yyy.y.", "...yyy...", "....y....", "....y...."],
    }
    out.append(sprite("care-sparkle", 9, 9, {"y": "#FFE066", "w": "#FFFFFF"}, sp,
                      {"twinkle": (8, ["small", "medium", "large", "medium"])}))
    bubble = ["..oooooooo..", ".owwwwwwwwo.", "owwwwwwwwwwo", "owwwwwwwwwwo", "owwwwwwwwwwo",
              "owwwwwwwwwwo", ".owwwwwwwwo.", "..ooowoooo..", "....ow.o....", "....oo......"]

    def inside(art):
        rows = [list(r) for r in bubble]
        for y, line in enumerate(art):
            for x, ch in enumerate(line):
                if ch != ".":
                    rows[2 + y][3 + x] = ch
        return ["".join(r) for r in rows]

    out.append(sprite("care-bubble", 12, 10, {"o": "#3A3A48", "w": "#FFFFFF", "f": "#E88A3A", "z": "#5A78C8", "h": "#F2506E"}, {
        "bubble": bubble,
        "hungry": inside(["......", "f.fff.", "ffffff", "f.fff."]),
        "sleepy": inside(["zzz...", ".z.zz.", "zzz.z.", "...zz."]),
        "happy": inside(["hh.hh.", "hhhhh.", ".hhh..", "..h..."]),
    }, {}))
    return out
