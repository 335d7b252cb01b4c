#!/usr/bin/env python3
"""Writes the built-in sprite, scene, pet and look catalogues.

    python3 tools/content/make_content.py            # the JSON texts
    python3 tools/content/make_content.py --sheets /tmp/sheets

The texts are committed under Sources/TavraKit/BuiltIn/Content/ and built
into the library; this tool is only rerun when the art changes.
"""

import argparse
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from animals import (JUMP, Beagle, Cat, Duckling, Fawn, Lamb, Penguin, Pug,  # noqa: E402
                     Snail, Turtle, frame_list, idle_list, loaf_list, quad_frames)
from art import Grid  # noqa: E402
from looks import LOOKS  # noqa: E402
from scenes import SCENES  # noqa: E402
from small import small_sprites, care_sprites  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "Sources", "TavraKit", "BuiltIn", "Content")


def sprite(name, w, h, palette, frames, animations):
    used = set()
    rows = {}
    for fname, grid in frames.items():
        r = grid.rows() if isinstance(grid, Grid) else grid
        assert len(r) == h and all(len(x) == w for x in r), (name, fname, len(r), [len(x) for x in r])
        rows[fname] = r
        for line in r:
            used.update(line)
    used.discard(".")
    missing = used - set(palette)
    assert not missing, (name, missing)
    return {
        "name": name,
        "width": w,
        "height": h,
        "palette": {k: palette[k] for k in sorted(used)},
        "frames": rows,
        "animations": {k: {"fps": fps, "frames": fl} for k, (fps, fl) in animations.items()},
    }


def pet_sprite(name, animal, walk_fps, idle_len, idle_count, walk_count):
    if hasattr(animal, "frames"):
        frames = animal.frames()
        idle_names = ["idle-%d" % (i + 1) for i in range(idle_count)]
    else:
        frames, idle_names = quad_frames(animal, idle_count, walk_count, walk_fps)
    walk = ["walk-%d" % (i + 1) for i in range(walk_count)]
    animations = {
        "idle": (4, idle_list(idle_names, idle_len)),
        "walk": (walk_fps, walk),
        "loaf": (4, loaf_list()),
        "sleep": (1, ["sleep-1", "sleep-2"]),
        "jump": (8, JUMP),
    }
    order = idle_names + walk + ["loaf-1", "loaf-2", "sleep-1", "sleep-2", "jump-1", "jump-2", "jump-3", "jump-4"]
    return sprite(name, animal.W, animal.H, animal.palette, {k: frames[k] for k in order}, animations)


def first_list():
    cat, black = Cat(), Cat(black=True)
    out = [
        pet_sprite("cat", cat, 7, 70, 4, 4),
        pet_sprite("cat-black", black, 7, 70, 4, 4),
    ]
    out += small_sprites(sprite)
    return out


def second_list():
    out = [
        pet_sprite("beagle", Beagle(), 6, 72, 5, 4),
        pet_sprite("pug", Pug(), 12, 84, 6, 8),
        pet_sprite("lamb", Lamb(), 12, 84, 6, 8),
        pet_sprite("fawn", Fawn(), 12, 84, 6, 8),
        pet_sprite("turtle", Turtle(), 8, 84, 6, 8),
        pet_sprite("penguin", Penguin(), 6, 84, 4, 4),
        pet_sprite("duckling", Duckling(), 8, 84, 4, 4),
        pet_sprite("snail", Snail(), 4, 84, 4, 4),
    ]
    out += care_sprites(sprite)
    return out


PETS = [
    ("mochi", "Mochi", "cat", None), ("shadow", "Shadow", "cat-black", None), ("scout", "Scout", "beagle", None),
    ("bean", "Bean", "pug", None), ("cotton", "Cotton", "lamb", None), ("fern", "Fern", "fawn", None),
    ("mossy", "Mossy", "turtle", 0.35), ("pebble", "Pebble", "penguin", 0.7), ("puddle", "Puddle", "duckling", None),
    ("shelly", "Shelly", "snail", 0.3),
]


def pets():
    out = []
    for pid, name, spr, speed in PETS:
        entry = {"id": pid, "name": name, "sprite": spr, "snore": {"sprite": "zzz", "frame": "z"}}
        if speed is not None:
            entry["movement"] = {"speed": speed}
        out.append(entry)
    return out


def dump(entries, path):
    """Indented, so that a sprite's rows stand one under another and the art reads in a diff."""
    text = json.dumps(entries, indent=1, ensure_ascii=True)
    with open(path, "w", encoding="ascii") as f:
        f.write(text + "\n")


# ---------------------------------------------------------------- contact sheets

def hex_rgba(text):
    t = text.lstrip("#")
    if len(t) == 6:
        t += "FF"
    return tuple(int(t[i:i + 2], 16) for i in (0, 2, 4, 6))


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(sum((list(p) for p in pixels[y * w:(y + 1) * w]), [])) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def sheet(sp, path, scale=6, background=(120, 140, 160, 255)):
    names = list(sp["frames"])
    cols = min(8, len(names))
    rows = (len(names) + cols - 1) // cols
    cw, ch = (sp["width"] + 2) * scale, (sp["height"] + 2) * scale
    W, H = cols * cw, rows * ch
    px = [background] * (W * H)
    pal = {k: hex_rgba(v) for k, v in sp["palette"].items()}
    for i, n in enumerate(names):
        ox, oy = (i % cols) * cw + scale, (i // cols) * ch + scale
        for y, line in enumerate(sp["frames"][n]):
            for x, key in enumerate(line):
                shade = (110, 130, 150, 255) if (x + y) % 2 else (126, 146, 166, 255)
                c = pal.get(key)
                if c is None:
                    c = shade
                elif c[3] < 255:
                    a = c[3] / 255
                    c = tuple(int(c[j] * a + shade[j] * (1 - a)) for j in range(3)) + (255,)
                for yy in range(scale):
                    base = (oy + y * scale + yy) * W + ox + x * scale
                    for xx in range(scale):
                        px[base + xx] = c
    write_png(path, W, H, px)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=OUT)
    parser.add_argument("--sheets")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    a, b = first_list(), second_list()
    assert len(a) == 14 and len(b) == 12, (len(a), len(b))
    dump(a, os.path.join(args.out, "sprites1.json"))
    dump(b, os.path.join(args.out, "sprites2.json"))
    dump(SCENES, os.path.join(args.out, "scenes.json"))
    dump(pets(), os.path.join(args.out, "pets.json"))
    dump(LOOKS, os.path.join(args.out, "looks.json"))
    if args.sheets:
        os.makedirs(args.sheets, exist_ok=True)
        for sp in a + b:
            sheet(sp, os.path.join(args.sheets, sp["name"] + ".png"))


if __name__ == "__main__":
    main()
