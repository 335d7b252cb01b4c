#!/usr/bin/env python3
"""Paints the sixteen built-in pixel-art scene pictures.

    python3 tools/pixelscenes/paint.py                 # all, into Resources/PixelScenes
    python3 tools/pixelscenes/paint.py --preview /tmp/p cozy-cabin

Each picture is 480 x 270 pixels (a 1920 x 1080 point screen at pixel scale
4), fully opaque. The sky is painted as a plain dithered gradient in the
scene's sky colours with nothing in the bands where stars, aurora, clouds
and drifters are laid over it at run time; water lies where the scene's
water element puts its shimmer. Output is the same on every run.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scenes import SCENES  # noqa: E402

WIDTH, HEIGHT = 480, 270
PALETTE = 64


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    repo = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(repo, "Resources", "PixelScenes"))
    parser.add_argument("--preview", help="also write x2 copies here")
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    names = args.names or list(SCENES)
    for name in names:
        canvas = SCENES[name](WIDTH, HEIGHT)
        canvas.limit_palette(PALETTE)
        canvas.save(os.path.join(args.out, name + ".png"))
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            canvas.upscaled(2).save(os.path.join(args.preview, name + ".png"))
        print(f"{name}: {canvas.colour_count()} colours")


if __name__ == "__main__":
    main()
