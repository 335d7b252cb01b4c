"""Hard-edged pixel canvas with ordered dithering and a plain PNG writer.

Everything here is deterministic: randomness comes only from the seeded
`random.Random` objects the painters pass in, and noise is a pure hash.
"""

import math
import struct
import zlib

BAYER = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def threshold(x, y):
    """Ordered-dither threshold in [0, 1) for pixel (x, y)."""
    return (BAYER[y & 3][x & 3] + 0.5) / 16.0


def hexc(text):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16))


def mix(a, b, t):
    return (
        int(round(a[0] + (b[0] - a[0]) * t)),
        int(round(a[1] + (b[1] - a[1]) * t)),
        int(round(a[2] + (b[2] - a[2]) * t)),
    )


def hash2(x, y, seed):
    x, y, seed = int(x), int(y), int(seed)
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def smooth(t):
    return t * t * (3 - 2 * t)


def noise1(x, seed):
    i = math.floor(x)
    f = smooth(x - i)
    return hash2(i, 0, seed) * (1 - f) + hash2(i + 1, 0, seed) * f


def noise2(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = smooth(x - ix), smooth(y - iy)
    a = hash2(ix, iy, seed)
    b = hash2(ix + 1, iy, seed)
    c = hash2(ix, iy + 1, seed)
    d = hash2(ix + 1, iy + 1, seed)
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fbm1(x, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += noise1(x * (2 ** o), seed + o * 17) * amp
        norm += amp
        amp *= 0.5
    return total / norm


def fbm2(x, y, seed, octaves=4):
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += noise2(x * (2 ** o), y * (2 ** o), seed + o * 31) * amp
        norm += amp
        amp *= 0.5
    return total / norm


class Canvas:
    def __init__(self, width, height, fill=(0, 0, 0)):
        self.w = width
        self.h = height
        self.px = [fill] * (width * height)

    def inside(self, x, y):
        return 0 <= x < self.w and 0 <= y < self.h

    def get(self, x, y):
        x = min(max(x, 0), self.w - 1)
        y = min(max(y, 0), self.h - 1)
        return self.px[y * self.w + x]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Fills x0 <= x < x1, y0 <= y < y1."""
        for y in range(max(0, y0), min(self.h, y1)):
            row = y * self.w
            for x in range(max(0, x0), min(self.w, x1)):
                self.px[row + x] = c

    def hline(self, x0, x1, y, c):
        self.rect(x0, y, x1 + 1, y + 1, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, y0, x + 1, y1 + 1, c)

    def line(self, x0, y0, x1, y1, c):
        x0, y0, x1, y1 = int(round(x0)), int(round(y0)), int(round(x1)), int(round(y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx = 1 if x0 < x1 else -1
        sy = 1 if y0 < y1 else -1
        err = dx + dy
        while True:
            self.set(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def poly(self, pts, c):
        """Even-odd scanline fill, sampled at pixel centres."""
        if not pts:
            return
        ys = [p[1] for p in pts]
        for y in range(max(0, int(math.floor(min(ys)))), min(self.h, int(math.ceil(max(ys))) + 1)):
            cy = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                ax, ay = pts[i]
                bx, by = pts[(i + 1) % n]
                if (ay <= cy < by) or (by <= cy < ay):
                    xs.append(ax + (cy - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                x0 = int(math.ceil(xs[i] - 0.5))
                x1 = int(math.floor(xs[i + 1] - 0.5))
                if x1 >= x0:
                    self.rect(x0, y, x1 + 1, y + 1, c)

    def ellipse(self, cx, cy, rx, ry, c, shade=None):
        """Filled ellipse; `shade(x, y, u, v)` may pick the colour per pixel
        from the offsets u, v in -1..1."""
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
                u = (x + 0.5 - cx) / rx
                v = (y + 0.5 - cy) / ry
                if u * u + v * v <= 1.0:
                    self.set(x, y, shade(x, y, u, v) if shade else c)

    def circle(self, cx, cy, r, c, shade=None):
        self.ellipse(cx, cy, r, r, c, shade)

    def vgrad(self, y0, y1, colors, x0=0, x1=None):
        """Dithered vertical gradient through `colors` over rows y0..y1-1."""
        x1 = self.w if x1 is None else x1
        n = len(colors)
        span = max(1, y1 - y0 - 1)
        for y in range(y0, y1):
            p = (y - y0) / span * (n - 1)
            i = min(n - 2, int(p))
            f = p - i
            for x in range(x0, x1):
                self.set(x, y, colors[i + 1] if threshold(x, y) < f else colors[i])

    def dither_pick(self, x, y, colors, t):
        """Colour of a ramp at position t (0..1), dithered between steps."""
        n = len(colors)
        t = min(max(t, 0.0), 1.0)
        p = t * (n - 1)
        i = min(n - 2, int(p))
        f = p - i
        return colors[i + 1] if threshold(x, y) < f else colors[i]

    def tint(self, x, y, color, amount):
        if self.inside(x, y):
            self.set(x, y, mix(self.get(x, y), color, amount))

    def glow(self, cx, cy, r, color, strength=0.6, amount=0.45):
        """A dithered halo: pixels nearer the centre are tinted more often."""
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
                if d < 1:
                    t = strength * (1 - d) ** 1.6
                    if threshold(x, y) < t:
                        self.tint(x, y, color, amount)

    def limit_palette(self, n):
        """Median cut to at most n colours, each pixel mapped to the nearest."""
        counts = {}
        for p in self.px:
            counts[p] = counts.get(p, 0) + 1
        if len(counts) <= n:
            return
        boxes = [list(counts)]
        while len(boxes) < n:
            best, spread_axis, best_range = None, 0, -1
            for i, box in enumerate(boxes):
                if len(box) < 2:
                    continue
                for axis in range(3):
                    values = [col[axis] for col in box]
                    r = (max(values) - min(values)) * (len(box) ** 0.25)
                    if r > best_range:
                        best, spread_axis, best_range = i, axis, r
            if best is None:
                break
            box = sorted(boxes.pop(best), key=lambda col: (col[spread_axis], col))
            total = sum(counts[col] for col in box)
            acc, cut = 0, 1
            for k, col in enumerate(box):
                acc += counts[col]
                if acc * 2 >= total:
                    cut = min(max(1, k + 1), len(box) - 1)
                    break
            boxes.append(box[:cut])
            boxes.append(box[cut:])
        palette = []
        for box in boxes:
            weight = sum(counts[col] for col in box)
            palette.append(tuple(int(round(sum(col[i] * counts[col] for col in box) / weight))
                                 for i in range(3)))
        nearest = {}
        for col in counts:
            nearest[col] = min(palette, key=lambda p: (p[0] - col[0]) ** 2 * 3 + (p[1] - col[1]) ** 2 * 4
                               + (p[2] - col[2]) ** 2 * 2)
        self.px = [nearest[p] for p in self.px]

    def colour_count(self):
        return len(set(self.px))

    def upscaled(self, k):
        out = Canvas(self.w * k, self.h * k)
        for y in range(out.h):
            for x in range(out.w):
                out.px[y * out.w + x] = self.px[(y // k) * self.w + x // k]
        return out

    def png_bytes(self):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for (r, g, b) in self.px[y * self.w:(y + 1) * self.w]:
                raw += bytes((r, g, b, 255))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())
