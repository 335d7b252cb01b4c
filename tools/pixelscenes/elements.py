"""Landscape pieces shared by the scene painters: ridges, trees, water, mist."""

import math

from canvas import fbm1, fbm2, hash2, mix, threshold


def ridge(base, amp, scale, seed, octaves=4):
    """A ridge line y(x): `base` plus noise of amplitude `amp`."""
    def y_at(x):
        return base + (fbm1(x / scale, seed, octaves) - 0.5) * 2 * amp
    return y_at


def fill_land(c, y_at, ramp, depth=60, rim=None, x0=0, x1=None, bottom=None, seed=0, texture=0.0):
    """Fills below a ridge line, shading down the ramp over `depth` rows; an
    optional rim colour lights the top pixel, `texture` speckles the shade."""
    x1 = c.w if x1 is None else x1
    bottom = c.h if bottom is None else bottom
    for x in range(x0, x1):
        top = int(round(y_at(x)))
        for y in range(max(0, top), bottom):
            t = (y - top) / depth
            if texture:
                t += (hash2(x, y, seed) - 0.5) * texture
            c.set(x, y, c.dither_pick(x, y, ramp, t))
        if rim is not None and 0 <= top < bottom:
            c.set(x, top, rim)


def pine(c, x, base, height, colors, snow=None, width=None, seed=0):
    """A layered conifer; colors = (dark, mid, light); light from the left."""
    dark, mid, light = colors
    width = width or height * 0.5
    tiers = max(3, int(height / 9))
    top = base - height
    step = height * 0.85 / tiers
    c.rect(x - max(0, int(height / 60)), int(base - height * 0.12) - 2, x + max(1, int(height / 60)) + 1, base + 1,
           mix(dark, (40, 25, 15), 0.3))
    shelves = []
    for i in range(tiers):
        ty = top + step * i
        by = top + step * (i + 1) + min(height * 0.12, step * 0.9 + 1)
        hw = width * (0.3 + 0.7 * (i + 1) / tiers) / 2
        for y in range(int(ty), int(by) + 1):
            f = (y - ty) / max(1.0, by - ty)
            half = hw * f
            jag = 1 if (y + i) % 3 == 0 else 0
            for xx in range(int(round(x - half - jag)), int(round(x + half + jag)) + 1):
                side = (xx - x) / max(1.0, half)
                col = mid if side < 0.1 else dark
                if side < -0.55 and f > 0.3:
                    col = light
                c.set(xx, y, col)
        shelves.append((int(by), hw))
    if snow is not None:
        # a shelf of snow on every tier, heaviest on the side facing the light
        c.set(x, top, snow)
        for (y, hw) in shelves:
            for xx in range(int(round(x - hw)), int(round(x + hw * 0.5)) + 1):
                edge = abs(xx - x) / max(1.0, hw)
                if hash2(xx, y, seed) < 0.9:
                    c.set(xx, y - 1 - (edge < 0.7) , snow)
                if edge > 0.5:
                    c.set(xx, y - 1, snow)


def canopy(c, cx, cy, r, colors, seed, blobs=7, squash=0.85, light_dir=(-0.6, -0.8), speckle=None):
    """A round cluster of leaves or blossom made of overlapping blobs.
    colors = (shadow, mid, light, highlight)."""
    import random
    rng = random.Random(seed)
    parts = [(cx, cy, r)]
    for _ in range(blobs):
        a = rng.uniform(0, math.tau)
        d = rng.uniform(0.35, 0.75) * r
        parts.append((cx + math.cos(a) * d, cy + math.sin(a) * d * squash, r * rng.uniform(0.45, 0.65)))
    lx, ly = light_dir
    for (bx, by, br) in parts:
        def shade(x, y, u, v, bx=bx, by=by, br=br):
            # whole-cluster light plus per-blob light gives a lumpy, lit form
            gu = (x + 0.5 - cx) / r
            gv = (y + 0.5 - cy) / (r * squash)
            lit = (gu * lx + gv * ly) * 0.55 + (u * lx + v * ly) * 0.45
            lit += (hash2(x, y, seed) - 0.5) * 0.35
            if lit > 0.62:
                return colors[3]
            if lit > 0.2:
                return colors[2]
            if lit > -0.35:
                return colors[1]
            return colors[0]
        c.ellipse(bx, by, br, br * squash, None, shade)
    if speckle is not None:
        for _ in range(int(r * r * 0.12)):
            a = rng.uniform(0, math.tau)
            d = math.sqrt(rng.random()) * r * 0.9
            c.set(int(cx + math.cos(a) * d), int(cy + math.sin(a) * d * squash), speckle)


def trunk(c, x, top, base, width, dark, light, branches=(), seed=0):
    for y in range(int(top), int(base) + 1):
        w = width + (2 if y > base - 3 else 0)
        for xx in range(int(x - w / 2), int(x + w / 2) + 1):
            c.set(xx, y, light if xx < x - w / 2 + max(1, w / 3) else dark)
    for (ang, length) in branches:
        x1 = x + math.cos(ang) * length
        y1 = top + 4 + math.sin(ang) * length
        c.line(x, top + 4, x1, y1, dark)
        c.line(x + 1, top + 4, x1 + 1, y1, dark)


def round_tree(c, x, base, height, leaves, bark, seed, blobs=7, speckle=None, spread=1.0):
    r = height * 0.36 * spread
    top = base - height * 0.55
    trunk(c, x, top, base, max(2, height // 14), bark[0], bark[1],
          branches=((-2.2, r * 0.6), (-0.9, r * 0.6)), seed=seed)
    canopy(c, x, base - height + r * 0.95, r, leaves, seed, blobs=blobs, speckle=speckle)


def reflect(c, top, bottom, water, amount=0.45, wobble=1.0, seed=0, x0=0, x1=None, dark=None):
    """Mirrors what stands above the water line into the water, tinted
    towards the water colour and broken into wavering rows."""
    x1 = c.w if x1 is None else x1
    src = list(c.px)
    for y in range(top, bottom):
        sy = 2 * top - y - 1
        depth = (y - top) / max(1, bottom - top)
        shift = int(round(math.sin(y * 1.7 + seed) * wobble * (0.5 + depth)))
        for x in range(x0, x1):
            sx = min(max(x + shift, 0), c.w - 1)
            s = src[max(0, sy) * c.w + sx] if sy >= 0 else water
            col = mix(s, water, amount + depth * 0.25)
            if dark is not None and threshold(x, y) < depth * 0.6:
                col = mix(col, dark, 0.35)
            c.set(x, y, col)


def ripples(c, top, bottom, color, rng, count, x0=0, x1=None, min_len=3, max_len=14):
    x1 = c.w if x1 is None else x1
    for _ in range(count):
        y = rng.randrange(top + 1, bottom)
        depth = (y - top) / max(1, bottom - top)
        length = int(min_len + (max_len - min_len) * depth * rng.random())
        x = rng.randrange(x0, max(x0 + 1, x1 - length))
        c.hline(x, x + length, y, color)


def mist(c, y0, y1, color, strength, seed, amount=0.5, scale=40.0, x0=0, x1=None):
    """A soft band of dithered mist, strongest in its middle."""
    x1 = c.w if x1 is None else x1
    for y in range(max(0, y0), min(c.h, y1)):
        f = (y - y0) / max(1, y1 - y0)
        profile = math.sin(f * math.pi)
        for x in range(x0, x1):
            t = strength * profile * (0.4 + 0.9 * fbm2(x / scale, y / (scale * 0.3), seed, 3))
            if threshold(x, y) < t:
                c.tint(x, y, color, amount)


def grass_tufts(c, y_at, colors, rng, count, x0=0, x1=None, height=4):
    x1 = c.w if x1 is None else x1
    for _ in range(count):
        x = rng.randrange(x0, x1)
        y = int(round(y_at(x))) + rng.randrange(0, 3)
        col = rng.choice(colors)
        h = rng.randrange(2, height + 1)
        c.vline(x, y - h, y, col)
        c.set(x - 1, y - h // 2, col)
        c.set(x + 1, y - h // 2 - 1, col)


def flowers(c, y_at, colors, rng, count, x0=0, x1=None, depth=30):
    x1 = c.w if x1 is None else x1
    for _ in range(count):
        x = rng.randrange(x0, x1)
        y = int(round(y_at(x))) + rng.randrange(2, depth)
        col = rng.choice(colors)
        c.set(x, y, col)
        if rng.random() < 0.4:
            c.set(x + 1, y, col)


def cumulus(c, cx, base, width, height, colors, seed):
    """A heaped summer cloud with a flat base; colors = (shadow, mid, light, white)."""
    import random
    rng = random.Random(seed)
    puffs = []
    n = max(3, int(width / 14))
    for i in range(n):
        f = (i + 0.5) / n
        x = cx - width / 2 + f * width + rng.uniform(-4, 4)
        r = height * (0.35 + 0.65 * math.sin(f * math.pi)) * rng.uniform(0.6, 0.9)
        puffs.append((x, base - r * 0.6, r))
    for (x, y, r) in puffs:
        def shade(xx, yy, u, v, x=x, y=y, r=r):
            lit = -u * 0.45 - v * 0.75 + (hash2(xx, yy, seed) - 0.5) * 0.3
            low = (yy - (base - height * 0.35)) / (height * 0.35)
            if low > 0.2 and threshold(xx, yy) < low:
                return colors[0]
            if lit > 0.45:
                return colors[3]
            if lit > -0.1:
                return colors[2]
            return colors[1]
        for yy in range(int(y - r), int(min(base, y + r)) + 1):
            for xx in range(int(x - r), int(x + r) + 1):
                u = (xx + 0.5 - x) / r
                v = (yy + 0.5 - y) / r
                if u * u + v * v <= 1:
                    c.set(xx, yy, shade(xx, yy, u, v))


def sky_canvas(w, h, sky, bottom=None):
    """A new canvas holding the dithered sky gradient; below `bottom` (where
    land always covers it) the last sky colour."""
    from canvas import Canvas, hexc
    colors = [hexc(s) for s in sky]
    c = Canvas(w, h, colors[-1])
    c.vgrad(0, h if bottom is None else bottom, colors)
    return c


def trail(c, y0, centre, half, colors, light):
    """A path widening toward the viewer: centre(f) and half(f) give its
    middle and half-width at depth f (0 far, 1 near); light(f) the share of
    the first colour."""
    for y in range(y0, c.h):
        f = (y - y0) / max(1, c.h - y0)
        cx, hw = centre(f), half(f)
        for x in range(int(cx - hw), int(cx + hw) + 1):
            c.set(x, y, colors[0] if threshold(x, y) < light(f) else colors[1])
