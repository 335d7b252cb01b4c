#!/usr/bin/env python3
"""Paints the companion's homes and toys.

    python3 tools/content/homes_toys.py

Writes the home and toy catalogues (Sources/TavraKit/BuiltIn/Content/homes.json
and toys.json, each picture with its own palette of letters "a" upward) and the
rows of the four pictures held in code, painted with the shared palette
(Sources/TavraKit/PetToyArtPictures.cpp). Rerun only when the art changes.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import Grid  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(ROOT, "Sources", "TavraKit", "BuiltIn", "Content")
PICTURES = os.path.join(ROOT, "Sources", "TavraKit", "PetToyArtPictures.cpp")

OUTLINE = "#2A1E2E"


def lettered(name, w, h, colours, frames, animations=None):
    """A catalogue sprite: the painted keys become "a", "b", … in first-use order."""
    order = []
    for grid in frames.values():
        for row in grid.rows():
            for key in row:
                if key != "." and key not in order:
                    order.append(key)
    letters = {key: chr(ord("a") + i) for i, key in enumerate(order)}
    rows = {}
    for fname, grid in frames.items():
        r = ["".join(letters.get(k, ".") for k in row) for row in grid.rows()]
        assert len(r) == h and all(len(x) == w for x in r), (name, fname)
        rows[fname] = r
    return {
        "name": name,
        "width": w,
        "height": h,
        "palette": {letters[k]: colours[k] for k in order},
        "frames": rows,
        "animations": {k: {"fps": fps, "frames": fl} for k, (fps, fl) in (animations or {}).items()},
    }


def erase(grid, keys):
    g = Grid.parse(grid.rows())
    for y in range(g.h):
        for x in range(g.w):
            if g.px[y][x] in keys:
                g.px[y][x] = "."
    return g


def ring(grid, key="o"):
    grid.outline(key)
    return grid


# Homes ---------------------------------------------------------------------

def cat_tree():
    g = Grid(32, 29)
    g.rect(13, 7, 18, 25, "r")            # sisal post
    for y in range(9, 25, 3):
        g.rect(13, y, 18, y, "R")
    g.rect(1, 6, 19, 8, "c")              # top perch: the pet lies on row 5
    g.rect(1, 8, 19, 8, "C")
    g.rect(16, 15, 30, 17, "c")           # lower perch
    g.rect(16, 17, 30, 17, "C")
    g.line(28, 18, 28, 21, "s")           # a dangling pompom
    g.ellipse(28, 22.5, 1.6, 1.6, "p")
    g.rect(2, 25, 29, 27, "c")            # base
    g.rect(2, 27, 29, 27, "C")
    ring(g)
    colours = {"r": "#D9B77E", "R": "#B8905A", "c": "#8D6BA8", "C": "#6A4C85", "s": "#EFE2BE", "p": "#E07A8C", "o": OUTLINE}
    return colours, g, g


def hollow_log():
    g = Grid(38, 18)
    g.rect(2, 3, 33, 16, "b")             # bark body
    for x in range(4, 33, 5):
        g.line(x, 4, x + 1, 15, "B")
    g.ellipse(33.5, 9.5, 3, 6.5, "r")     # cut end with rings
    g.ellipse(33.5, 9.5, 1.8, 4, "R")
    g.ellipse(33.5, 9.5, 0.8, 1.8, "r")
    g.ellipse(17.5, 11, 11, 6.5, "h")     # the hollow
    g.rect(6, 16, 29, 17, ".")
    g.rect(7, 16, 28, 16, "b")
    g.rect(2, 16, 33, 16, "b")
    g.set(8, 2, "m"); g.set(9, 2, "m"); g.set(10, 2, "m"); g.set(22, 2, "m"); g.set(23, 2, "m")
    ring(g)
    for x in range(6, 30):
        if g.get(x, 17) == ".":
            g.set(x, 17, "o")
    colours = {"b": "#7A4A2A", "B": "#5C3A22", "r": "#D9AC5E", "R": "#9C7240", "h": "#2E1D16", "m": "#5FA046", "o": OUTLINE}
    return colours, g, erase(g, {"h"})


def moon_cushion():
    g = Grid(34, 16)
    g.ellipse(16.5, 9.5, 15.5, 5.8, "c")  # the ring of the cushion
    g.ellipse(16.5, 1.5, 14, 6.5, "C", only={"."})
    g.ellipse(16.5, 1.5, 14, 6.5, ".", only={"C"})
    g.ellipse(16.5, 8.5, 11, 3.2, "m")    # the soft middle
    g.ellipse(27, 4, 2.5, 2.5, "s")       # a little moon on the rim
    g.set(28, 3, "c")
    g.rect(2, 14, 31, 15, ".")
    g.ellipse(16.5, 9.5, 15.5, 5.8, "c", only={"."})
    g.ellipse(16.5, 8.5, 11, 3.2, "m")
    for x in range(4, 30):
        if g.get(x, 13) == "c":
            g.set(x, 13, "C")
    ring(g)
    colours = {"c": "#3D4F8C", "C": "#2C3A6B", "m": "#7C8FD0", "s": "#F2D16B", "o": OUTLINE}
    return colours, g, erase(g, {"m"})


def royal_cushion():
    g = Grid(34, 12)
    g.ellipse(16.5, 4.5, 15.5, 4, "r")    # the cushion
    g.ellipse(16.5, 3.5, 12, 2, "R")
    g.rect(2, 7, 31, 8, "g")              # gold band
    for x in range(4, 30, 4):
        g.set(x, 7, "G")
    g.rect(3, 9, 5, 10, "f")              # feet
    g.rect(28, 9, 30, 10, "f")
    g.set(1, 5, "G"); g.set(1, 6, "g"); g.set(32, 5, "G"); g.set(32, 6, "g")  # tassels
    ring(g)
    colours = {"r": "#8E2A52", "R": "#B5477A", "g": "#E8B84A", "G": "#FFF1A8", "f": "#7A4A2A", "o": OUTLINE}
    front = Grid.parse(g.rows())
    for y in range(g.h):
        for x in range(g.w):
            if y < 7 and front.px[y][x] in {"r", "R", "o"}:
                front.px[y][x] = "."
    return colours, g, front


def hay_nest():
    g = Grid(36, 14)
    g.ellipse(17.5, 9, 17, 5, "h")
    g.ellipse(17.5, 7, 11, 2.5, "d")      # the hollow on top
    for x, y in ((3, 9), (7, 12), (12, 11), (20, 12), (26, 11), (31, 9), (5, 6), (30, 6), (16, 12), (24, 9)):
        g.line(x, y, x + 3, y - 1, "H")
    g.line(0, 6, 4, 7, "H"); g.line(31, 7, 35, 5, "H")
    for x, y in ((6, 8), (10, 5), (27, 5), (30, 9), (14, 11)):
        g.line(x, y, x + 2, y, "l")
    ring(g)
    colours = {"h": "#E2C06A", "H": "#B8903E", "l": "#F5DC8E", "d": "#9C7240", "o": OUTLINE}
    return colours, g, erase(g, {"d"})


def mossy_rock():
    g = Grid(36, 21)
    g.ellipse(17.5, 13, 17, 10, "r")
    g.rect(1, 18, 34, 20, "r")
    g.ellipse(12, 9, 7, 4, "R", only={"r"})
    g.ellipse(26, 14, 5, 3, "R", only={"r"})
    g.ellipse(17.5, 1, 14, 5, "m", only={"r"})   # moss on top
    g.ellipse(5, 7, 3, 2, "m", only={"r"})
    g.ellipse(30, 6, 3, 2, "M", only={"r"})
    g.ellipse(17.5, 18.5, 9, 12, "c", only={"r", "R", "m", "M"})  # cave mouth
    g.rect(9, 19, 26, 20, "R")
    ring(g)
    colours = {"r": "#8A8A8A", "R": "#6E6E6E", "m": "#5FA046", "M": "#8CCB5E", "c": "#262326", "o": OUTLINE}
    return colours, g, erase(g, {"c"})


def ice_floe():
    g = Grid(36, 12)
    g.rect(1, 9, 34, 11, "w")             # water
    for x in range(2, 34, 6):
        g.rect(x, 10, x + 2, 10, "W")
    g.ellipse(17.5, 7, 16, 3.5, "i")      # the floe; its top is row 4
    g.rect(3, 4, 32, 4, "s")
    g.rect(6, 5, 14, 5, "s")
    g.rect(22, 6, 26, 6, "s")
    g.rect(4, 9, 31, 9, "I")
    ring(g)
    colours = {"w": "#3D7FC0", "W": "#86BBE6", "i": "#BFE6FF", "I": "#86BBE6", "s": "#FFFFFF", "o": OUTLINE}
    return colours, g, g


def flowerpot():
    g = Grid(30, 21)
    g.line(19, 0, 19, 7, "s")             # sprout behind the pet
    g.ellipse(21, 2, 2, 1.2, "l")
    g.ellipse(17, 4, 2, 1.2, "l")
    g.rect(3, 7, 26, 7, "p")              # back rim
    g.rect(4, 8, 25, 8, "e")              # soil; the pet lies on it
    g.rect(3, 9, 26, 11, "p")             # front rim
    g.rect(3, 11, 26, 11, "P")
    for y in range(12, 21):               # body, narrowing
        inset = (y - 12) // 3
        g.rect(5 + inset, y, 24 - inset, y, "t")
    g.rect(7, 15, 22, 15, "P")
    ring(g)
    colours = {"s": "#5FA046", "l": "#8CCB5E", "p": "#E2604C", "P": "#B0452F", "e": "#5C3A22", "t": "#D0904F", "o": OUTLINE}
    front = Grid.parse(g.rows())
    for y in range(g.h):
        for x in range(g.w):
            if y <= 8:
                front.px[y][x] = "."
    return colours, g, front


# Homes held in code, in the shared palette ---------------------------------

def dog_house():
    g = Grid(38, 28)
    for y in range(0, 12):                # roof
        half = 3 + int(y * 1.45)
        g.rect(18.5 - half, y + 1, 18.5 + half, y + 1, "T")
    for y in range(3, 12, 3):
        for x in range(0, 38):
            if g.get(x, y) == "T" and (x + y) % 4 == 0:
                g.set(x, y, "t")
    for x in range(0, 38):
        if g.get(x, 12) == "T":
            g.set(x, 12, "u")
    g.rect(5, 13, 32, 13, "Y")            # board under the roof
    g.rect(12, 13, 25, 13, "l")
    g.rect(3, 14, 34, 27, "w")            # plank walls
    for y in range(16, 27, 3):
        g.rect(3, y, 34, y, "W")
    g.rect(3, 14, 4, 27, "d")
    g.rect(33, 14, 34, 27, "c")
    g.ellipse(18.5, 20, 9.5, 6.5, "1", only={"w", "W", "d", "c"})  # doorway arch
    g.rect(9, 20, 28, 26, "1")
    g.rect(9, 27, 28, 27, "n")            # floor strip
    for x in range(10, 28, 3):
        g.set(x, 14, "k")
    ring(g)
    for x in range(3, 35):
        if g.get(x, 27) in {"w", "W", "d", "c"}:
            g.set(x, 27, "d")
    return g, erase(g, {"1", "n"})


def tree_nest():
    g = Grid(32, 27)
    g.rect(12, 13, 17, 26, "2")           # trunk
    g.rect(13, 13, 14, 26, "d")
    g.line(12, 19, 4, 15, "2", 1)         # side twigs with leaves
    g.line(17, 21, 27, 16, "2", 1)
    g.ellipse(4, 14, 2.5, 1.5, "a")
    g.ellipse(27, 15, 2.5, 1.5, "A")
    g.ellipse(7, 16.5, 1.6, 1, "A")
    g.ellipse(24, 18, 1.6, 1, "a")
    g.ellipse(14.5, 7.5, 13, 3, "k")      # back rim of the bowl
    g.ellipse(14.5, 7.5, 10.5, 1.6, "n")
    for x in range(3, 27, 4):
        g.line(x, 6, x + 3, 5, "2")
    g.ellipse(14.5, 10.5, 13.5, 3, "b", only={".", "k", "n", "2"})   # front of the bowl: the pet lies on row 9
    g.ellipse(14.5, 11.8, 12, 1.6, "d")
    for x in range(3, 27, 3):
        g.line(x, 9, x + 4, 11, "2")
    g.ellipse(26.5, 5, 1.8, 2.2, "l")     # a pale egg at the rim
    g.set(26, 4, "L"); g.set(27, 6, "q")
    ring(g)
    back = g
    front = Grid.parse(g.rows())
    for y in range(g.h):
        for x in range(g.w):
            if y <= 8 and front.px[y][x] in {"k", "n", "2", "o"} and not (24 <= x <= 29):
                front.px[y][x] = "."
    return back, front


# Toys ----------------------------------------------------------------------

def tennis_ball():
    g = Grid(10, 10)
    g.ellipse(4.5, 4.5, 4.6, 4.6, "y")
    g.line(1, 2, 3, 4, "s"); g.line(3, 4, 1, 7, "s")
    g.line(8, 2, 6, 4, "s"); g.line(6, 5, 8, 7, "s")
    g.set(3, 2, "h")
    g.set(6, 7, "Y"); g.set(7, 6, "Y"); g.set(5, 8, "Y")
    ring_edges(g)
    return {"y": "#D4E157", "s": "#FFFFFF", "h": "#F4FF9A", "Y": "#A5B330", "o": OUTLINE}, {"1": g}, (4, ["1"])


def ring_edges(g):
    for y in range(g.h):
        for x in range(g.w):
            if g.px[y][x] != ".":
                edge = any(g.get(x + dx, y + dy) == "." for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if edge:
                    g.px[y][x] = "o"


def butterfly():
    frames = {}
    for name, spread in (("1", 1.0), ("2", 0.55)):
        g = Grid(13, 9)
        g.ellipse(6 - 3 * spread, 2.5, 3 * spread, 2.2, "w")
        g.ellipse(6 + 3 * spread, 2.5, 3 * spread, 2.2, "w")
        g.ellipse(6 - 2.2 * spread, 6, 2.2 * spread, 1.6, "W")
        g.ellipse(6 + 2.2 * spread, 6, 2.2 * spread, 1.6, "W")
        g.set(6 - round(3 * spread), 2, "s"); g.set(6 + round(3 * spread), 2, "s")
        g.rect(6, 2, 6, 7, "b")
        ring(g)
        g.set(5, 0, "b"); g.set(7, 0, "b"); g.set(6, 1, "b")
        frames[name] = g
    return {"w": "#F2A33A", "W": "#E07A8C", "s": "#FFFFFF", "b": "#2A1E2E", "o": "#7A3A20"}, frames, (6, ["1", "2"])


def carrot():
    g = Grid(11, 11)
    for i in range(7):
        g.line(1 + i, 9 - i, 2 + i, 10 - i, "c")
    g.line(2, 10, 7, 4, "c", 2)
    g.line(1, 9, 6, 3, "c", 2)
    g.line(3, 8, 4, 8, "C"); g.line(5, 6, 6, 6, "C")
    g.line(7, 3, 8, 0, "l"); g.line(8, 3, 10, 1, "L"); g.line(8, 3, 10, 3, "l")
    ring(g)
    return {"c": "#F08A24", "C": "#C2611A", "l": "#5FA046", "L": "#8CCB5E", "o": OUTLINE}, {"1": g}, (4, ["1"])


def jingle_ball():
    frames = {}
    spots = [(3, 3), (7, 3), (7, 7), (3, 7)]
    for i in range(4):
        g = Grid(11, 11)
        g.ellipse(5, 5, 5.2, 5.2, "r")
        g.rect(0, 5, 10, 5, "g")
        x, y = spots[i]
        g.set(x, y, "h")
        g.set(5, 1 + (i % 2), "y")
        ring_edges(g)
        frames[str(i + 1)] = g
    return {"r": "#E2604C", "g": "#F2D16B", "h": "#FFFFFF", "y": "#FFF1A8", "o": OUTLINE}, frames, (10, ["1", "2", "3", "4"])


def hotdog():
    frames = {}
    for name, squeeze in (("1", 0), ("2", 1)):
        g = Grid(16, 8)
        g.ellipse(7.5, 4.5, 7.5, 3 - squeeze * 0.6, "b")
        g.ellipse(7.5, 3.5, 6.5, 1.4, "s")
        g.line(3, 3, 12, 3, "m") if not squeeze else g.line(3, 4, 12, 4, "m")
        for x in range(4, 12, 3):
            g.set(x, 2 + squeeze, "y")
        ring(g)
        frames[name] = g
    return {"b": "#E2B978", "s": "#C2473A", "m": "#F2D16B", "y": "#FFF1A8", "o": OUTLINE}, frames, (4, ["1", "2"])


def lettuce():
    g = Grid(11, 10)
    g.ellipse(5, 4.5, 4.8, 4.3, "l")
    g.ellipse(5, 5, 3, 2.8, "L")
    g.line(5, 9, 5, 2, "v")
    g.line(5, 6, 2, 4, "v"); g.line(5, 5, 8, 3, "v")
    g.set(1, 6, "d"); g.set(9, 6, "d"); g.set(2, 7, "d"); g.set(8, 7, "d")
    ring(g)
    return {"l": "#8CCB5E", "L": "#B7E08A", "v": "#EFF7D6", "d": "#5FA046", "o": OUTLINE}, {"1": g}, (4, ["1"])


def sardine():
    frames = {}
    for name, flick in (("1", 0), ("2", 1)):
        g = Grid(13, 8)
        g.ellipse(5.5, 4, 5.2, 2.4, "s")
        g.rect(2, 5, 9, 5, "S")
        g.line(10, 4, 12, 2 + flick, "t"); g.line(10, 4, 12, 6 - flick, "t")
        g.set(2, 3, "e")
        g.rect(4, 3, 8, 3, "h")
        ring(g)
        frames[name] = g
    return {"s": "#A9B8C8", "S": "#6F8296", "t": "#8193A6", "e": "#2A1E2E", "h": "#E6EEF5", "o": OUTLINE}, frames, (6, ["1", "2"])


def green_leaf():
    frames = {}
    for name, tilt in (("1", 0), ("2", 1)):
        g = Grid(11, 8)
        g.ellipse(5, 3.5 + tilt * 0.3, 4.5, 2.6 - tilt * 0.4, "l")
        g.line(1, 4, 9, 3 + tilt, "v")
        g.line(0, 5, 1, 4, "s")
        g.rect(3, 5, 7, 5, "L")
        g.set(5, 2 + tilt, "h")
        ring(g)
        frames[name] = g
    return {"l": "#5FA046", "v": "#CDE8A0", "s": "#7A4A2A", "L": "#3F7A30", "h": "#B7E08A", "o": OUTLINE}, frames, (3, ["1", "2"])


def yarn():
    g = Grid(9, 8)
    g.ellipse(3.8, 3.5, 3.6, 3.4, "p")
    g.line(1, 2, 5, 6, "r"); g.line(2, 1, 6, 5, "r"); g.line(1, 5, 5, 1, "r")
    ring(g)
    g.set(7, 6, "r"); g.set(8, 7, "r"); g.set(7, 7, "r")
    return [g]


def bubble():
    g = Grid(8, 8)
    g.ellipse(3.5, 3.5, 3.6, 3.6, "=")
    ring_edges(g)
    inner = [(x, y) for y in range(8) for x in range(8) if g.px[y][x] == "="]
    for x, y in inner:
        if any(g.get(x + dx, y + dy) == "o" for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))) and (x + y) >= 7:
            g.px[y][x] = "y"
    g.set(2, 2, "L"); g.set(2, 3, "L"); g.set(3, 2, "L")
    pop = Grid(8, 8)
    for x, y in ((3, 0), (6, 1), (7, 4), (6, 6), (3, 7), (1, 6), (0, 3), (1, 1)):
        pop.set(x, y, "y")
    return [g, pop]


# Writing -------------------------------------------------------------------

HOMES = [
    ("cat-tree", 0.29, 23, cat_tree),
    ("hollow-log", 0.46, 2, hollow_log),
    ("moon-cushion", 0.5, 5, moon_cushion),
    ("royal-cushion", 0.5, 6, royal_cushion),
    ("hay-nest", 0.5, 5, hay_nest),
    ("mossy-rock", 0.5, 2, mossy_rock),
    ("ice-floe", 0.5, 8, ice_floe),
    ("flowerpot", 0.45, 13, flowerpot),
]

TOYS = [
    ("tennis-ball", tennis_ball),
    ("butterfly", butterfly),
    ("carrot", carrot),
    ("jingle-ball", jingle_ball),
    ("squeaky-hotdog", hotdog),
    ("lettuce-leaf", lettuce),
    ("sardine", sardine),
    ("green-leaf", green_leaf),
]


def cpp_rows(name, grid_rows):
    body = "".join('        "%s",\n' % r for r in grid_rows)
    return "std::vector<std::string> const& %s()\n{\n    static std::vector<std::string> const rows {\n%s    };\n    return rows;\n}\n" % (name, body)


def cpp_frames(name, grids):
    frames = "".join("        {\n%s        },\n" % "".join('            "%s",\n' % r for r in g.rows()) for g in grids)
    return ("std::vector<std::vector<std::string>> const& %s()\n{\n    static std::vector<std::vector<std::string>> const frames {\n%s    };\n    return frames;\n}\n"
            % (name, frames))


def main():
    homes = []
    for hid, nap_x, nap_lift, paint in HOMES:
        colours, back, front = paint()
        sprite = lettered("home-" + hid, back.w, back.h, colours, {"back": back, "front": front})
        assert 5 <= len(sprite["palette"]) <= 14, (hid, len(sprite["palette"]))
        homes.append({"id": hid, "napX": nap_x, "napLift": nap_lift, "sprite": sprite})
    toys = []
    for tid, paint in TOYS:
        colours, frames, (fps, order) = paint()
        first = next(iter(frames.values()))
        sprite = lettered("toy-" + tid, first.w, first.h, colours, frames, {"toy": (fps, order)})
        assert 5 <= len(sprite["palette"]) <= 8, (tid, len(sprite["palette"]))
        toys.append({"id": tid, "sprite": sprite})
    with open(os.path.join(CONTENT, "homes.json"), "w") as f:
        json.dump(homes, f, indent=1)
        f.write("\n")
    with open(os.path.join(CONTENT, "toys.json"), "w") as f:
        json.dump(toys, f, indent=1)
        f.write("\n")

    house, house_front = dog_house()
    nest, nest_front = tree_nest()
    parts = [
        "// Written by tools/content/homes_toys.py: the pictures held in code, in the shared palette.\n\n",
        '#include "TavraKit/PetToyArt.hpp"\n\nnamespace tavras::PetToyArt {\n\n',
        cpp_rows("dogHouse", house.rows()), "\n",
        cpp_rows("dogHouseFront", house_front.rows()), "\n",
        cpp_rows("nest", nest.rows()), "\n",
        cpp_rows("nestFront", nest_front.rows()), "\n",
        cpp_frames("yarnFrames", yarn()), "\n",
        cpp_frames("bubbleFrames", bubble()), "\n}\n",
    ]
    with open(PICTURES, "w") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
