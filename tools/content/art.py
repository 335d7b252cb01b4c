"""A tiny pixel grid for drawing sprites as rows of palette letters."""

import math


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def set(self, x, y, key):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = key

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return "."

    def rect(self, x0, y0, x1, y1, key):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.set(x, y, key)

    def ellipse(self, cx, cy, rx, ry, key, only=None):
        for y in range(self.h):
            for x in range(self.w):
                dx = (x - cx) / max(rx, 0.01)
                dy = (y - cy) / max(ry, 0.01)
                if dx * dx + dy * dy <= 1.0:
                    if only is None or self.px[y][x] in only:
                        self.px[y][x] = key

    def line(self, x0, y0, x1, y1, key, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            for k in range(width):
                self.set(math.floor(x + 0.5) + k, math.floor(y + 0.5), key)

    def outline(self, key="o", keep=None):
        """Rings every drawn shape with `key` on its transparent side."""
        marks = []
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    n = self.get(x + dx, y + dy)
                    if n != "." and n != key and (keep is None or n in keep):
                        marks.append((x, y))
                        break
        for x, y in marks:
            self.px[y][x] = key

    def shade_bottom(self, key, into, depth=1):
        """Darkens the lowest `depth` pixels of `key` in each column."""
        for x in range(self.w):
            run = 0
            for y in range(self.h - 1, -1, -1):
                if self.px[y][x] == key and run < depth:
                    below = self.get(x, y + 1)
                    if below not in (key,):
                        self.px[y][x] = into
                        run += 1

    def shift(self, dx, dy):
        g = Grid(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] != ".":
                    g.set(x + dx, y + dy, self.px[y][x])
        return g

    def mirrored(self):
        g = Grid(self.w, self.h)
        for y in range(self.h):
            g.px[y] = list(reversed(self.px[y]))
        return g

    def rows(self):
        return ["".join(r) for r in self.px]

    @staticmethod
    def parse(rows):
        g = Grid(len(rows[0]), len(rows))
        for y, r in enumerate(rows):
            g.px[y] = list(r)
        return g
