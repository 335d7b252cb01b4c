"""The sixteen pixel-art scenes: sky, stars and what moves over each picture.

Water bands, glows and smoke sit where the painted pictures put the water,
the lit window and the chimney (pictures are 480 x 270 at pixel scale 4).
"""


def sky(colors, steps=24):
    return {"gradient": colors, "steps": steps}


def stars(density, seed, twinkle=0.0, colors=None, sparkle=False, concentration=1.0, max_y=None):
    s = {"density": density, "twinkleFraction": twinkle, "colors": colors or []}
    if sparkle:
        s["sparkle"] = {"sprite": "sparkle", "frame": "sparkle"}
    s["concentration"] = concentration
    s["seed"] = seed
    if max_y is not None:
        s["maxY"] = max_y
    return s


def clouds(sprite, count, seconds, opacity, min_y, max_y, frames=("puff-1", "puff-2", "wisp")):
    return {"sprite": sprite, "frames": list(frames), "count": count, "secondsToCross": seconds,
            "opacity": opacity, "minY": min_y, "maxY": max_y}


def water(top, bottom, color, count, min_x=None, max_x=None, reflection=None, seed=None):
    w = {"top": top}
    if reflection:
        w["reflection"] = {"x": reflection[0], "width": reflection[1]}
    w["shimmer"] = {"color": color, "count": count}
    if seed is not None:
        w["seed"] = seed
    w["bottom"] = bottom
    if min_x is not None:
        w["minX"] = min_x
        w["maxX"] = max_x
    return w


def scene(sid, name, accent, sky_, stars_, **parts):
    art = {"pixelScale": 4, "sky": sky_, "stars": stars_}
    for key in ("clouds", "shootingStars", "aurora", "water", "props", "drifters", "lightRays"):
        if key in parts:
            art[key] = parts[key]
    art["picture"] = sid + ".png"
    return {"id": sid, "name": name, "accent": accent, "pixelArt": art}


BIRDS = {"sprite": "birds", "frames": ["flap-1", "flap-2", "flap-3", "flap-4"], "fps": 6, "count": 2,
         "secondsToCross": 70, "minLane": 0.1, "maxLane": 0.3, "speedVariation": 0.2}


def fireflies(count, min_lane, max_lane, seed):
    return {"sprite": "firefly", "frames": ["on", "dim"], "fps": 2, "count": count, "secondsToCross": 40,
            "direction": "up", "minLane": 0.05, "maxLane": 0.95, "start": 1 - max_lane, "end": 1 - min_lane,
            "sway": 6, "swaySeconds": 5, "fade": True, "speedVariation": 0.5, "seed": seed}


SCENES = [
    scene("sakura-hills", "Sakura Hills", "#F7A8C8", sky(["#8FCBF2", "#B9DDF5", "#E9DDF0", "#FCE3EE"]), stars(0, 11),
          clouds=clouds("clouds-white", 4, 150, 0.9, 0.04, 0.3),
          drifters=[dict(BIRDS)]),
    scene("cozy-cabin", "Cozy Cabin", "#FFD27A", sky(["#0A0F24", "#121B38", "#1E2B50", "#2E3F68", "#45577E"]),
          stars(0.004, 21, 0.25, ["#FFFFFF", "#DCE6FF", "#FFF2D0"], True, 1.6, 0.37),
          shootingStars={"minInterval": 9, "maxInterval": 24, "color": "#FFFFFF"},
          props=[
              {"x": 0.587, "y": 0.425, "smoke": {"color": "#C8CCD8A0", "puffs": 6, "rise": 40, "seconds": 7}},
              {"x": 0.575, "y": 0.665, "glow": {"color": "#FFC870", "radius": 9, "flicker": 0.35}},
          ]),
    scene("deep-space", "Deep Space", "#B07CFF", sky(["#07051A", "#120A33", "#241447", "#3A1D5C"]),
          stars(0.006, 31, 0.3, ["#FFFFFF", "#D8D0FF", "#FFD8F0", "#C8E4FF"], True, 1.0, 0.68),
          shootingStars={"minInterval": 6, "maxInterval": 18, "color": "#E8DCFF"},
          drifters=[{"sprite": "comet", "frames": ["comet"], "count": 1, "secondsToCross": 90, "minLane": 0.08,
                     "maxLane": 0.3, "opacity": 0.9, "fade": True}]),
    scene("midnight-forest", "Midnight Forest", "#5E9A8A", sky(["#060D12", "#0C1A22", "#15302F", "#234840"]),
          stars(0.003, 41, 0.2, ["#FFFFFF", "#D8F0E4"], False, 1.8, 0.4),
          clouds=clouds("clouds-mist", 5, 120, 0.45, 0.5, 0.75, ("wisp", "puff-1", "wisp")),
          drifters=[fireflies(14, 0.45, 0.95, 4)]),
    scene("bayou-night", "Bayou Night", "#5FA8E0", sky(["#081226", "#10223F", "#1B3558", "#2B4C6E"]),
          stars(0.003, 51, 0.2, ["#FFFFFF", "#DCE8FF"], False, 1.5, 0.5),
          clouds=clouds("clouds-mist", 4, 140, 0.4, 0.55, 0.72, ("wisp", "puff-2", "wisp")),
          water=water(0.7, 0.95, "#C8D6E8", 24, 0.3, 1.0, reflection=(0.865, 0.06), seed=5),
          drifters=[fireflies(16, 0.4, 0.9, 5)]),
    scene("castle-hill", "Castle Hill", "#47A5F4", sky(["#3D8EE0", "#62A8EE", "#93C6F5", "#CDE6FA"]), stars(0, 61),
          clouds=clouds("clouds-white", 5, 130, 1.0, 0.02, 0.14, ("puff-1", "puff-2")),
          drifters=[dict(BIRDS, count=3, minLane=0.04, maxLane=0.14, seed=6)]),
    scene("city-park", "City Park", "#F78FB8", sky(["#7CC4F0", "#A5D7F5", "#D2EAF8", "#F4E8F0"]), stars(0, 71),
          clouds=clouds("clouds-white", 3, 160, 0.85, 0.03, 0.18, ("puff-2", "wisp")),
          water=water(0.66, 0.86, "#FFFFFFC0", 20, 0.2, 0.8, seed=7),
          drifters=[{"sprite": "petal", "frames": ["petal-1", "petal-2"], "fps": 3, "count": 18,
                     "secondsToCross": 26, "direction": "down", "minLane": 0.0, "maxLane": 1.0, "scale": 2,
                     "sway": 10, "swaySeconds": 4, "fade": True, "speedVariation": 0.4}]),
    scene("harbour-village", "Harbour Village", "#F9A7C0", sky(["#6E78B8", "#B68BBE", "#F2A7C0", "#FFD0B5"]),
          stars(0.001, 81, 0.1, ["#FFFFFF"], False, 3.0, 0.26),
          clouds=clouds("clouds-pink", 4, 150, 0.9, 0.04, 0.2),
          water=water(0.62, 0.92, "#FFE6C8C0", 28, 0.5, 0.96, seed=8),
          drifters=[dict(BIRDS, count=3, minLane=0.08, maxLane=0.22, seed=8)]),
    scene("mushroom-forest", "Mushroom Forest", "#C65CFF", sky(["#140A2E", "#2A1250", "#4A1F78", "#6E3296"]),
          stars(0.004, 91, 0.3, ["#FFFFFF", "#F0D0FF", "#C8FFF8"], True, 1.7, 0.24),
          props=[
              {"x": 0.192, "y": 0.437, "glow": {"color": "#5CE6E8", "radius": 16, "flicker": 0.3}},
              {"x": 0.45, "y": 0.6, "glow": {"color": "#F06AC8", "radius": 12, "flicker": 0.25}},
              {"x": 0.733, "y": 0.363, "glow": {"color": "#F06AC8", "radius": 16, "flicker": 0.3}},
              {"x": 0.917, "y": 0.652, "glow": {"color": "#5CE6E8", "radius": 12, "flicker": 0.25}},
          ],
          drifters=[fireflies(18, 0.4, 0.95, 9)]),
    scene("polar-night", "Polar Night", "#3DFFA8", sky(["#03060F", "#07101F", "#0C1C33", "#15294A"]),
          stars(0.005, 101, 0.25, ["#FFFFFF", "#D0E4FF"], True, 1.4, 0.42),
          aurora={"colors": ["#3DFFA8", "#2AD8C0", "#8A6CFF"], "bands": 4, "top": 0.12, "bottom": 0.45,
                  "opacity": 0.55, "seconds": 14, "seed": 10},
          water=water(0.6, 0.88, "#9AF0D0A0", 26, seed=10)),
    scene("stone-viaduct", "Stone Viaduct", "#C9A24A", sky(["#6F9FD6", "#B6C4C9", "#F2D08C", "#F7B867"]), stars(0, 111),
          water=water(0.74, 0.89, "#FFE8B0C0", 20, 0.04, 0.96, seed=11),
          drifters=[dict(BIRDS, count=2, minLane=0.12, maxLane=0.35, seed=11)]),
    scene("zen-garden", "Zen Garden", "#F26A1B", sky(["#A8D8EE", "#CFE6EE", "#F2EADB", "#F8E3C8"]), stars(0, 121),
          water=water(0.64, 0.84, "#FFFFFFB0", 18, 0.1, 0.9, seed=12)),
    scene("jungle-ruins", "Jungle Ruins", "#3FD18A", sky(["#8CCFC0", "#B5E0CF", "#DDEFD9", "#EEF5E2"]), stars(0, 131)),
    scene("mountain-village", "Mountain Village", "#FFB347", sky(["#4B5DA8", "#9B78B0", "#F2A46B", "#FFC978"]), stars(0, 141)),
    scene("stormy-sea", "Stormy Sea", "#3A7FB8", sky(["#2A3340", "#3B4656", "#55626F", "#6E7A84"]), stars(0, 151)),
    scene("waterfall-cliffs", "Waterfall Cliffs", "#4FC3FA", sky(["#3FA9F0", "#6CC0F4", "#A5DAF8", "#DDF1FC"]), stars(0, 161)),
]
