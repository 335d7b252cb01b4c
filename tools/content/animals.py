"""The companions' pixel art: every pet faces right; the app mirrors it.

Each animal is drawn from a handful of shapes under a pose (where the body
sits, where each foot is, how the head and tail are held, whether the eyes
are open), so that idle, walk, loaf, sleep and jump are the same animal in
different postures.
"""

import math
from dataclasses import dataclass, field

from art import Grid


@dataclass
class Pose:
    dy: int = 0                      # body offset, down positive
    feet: list = field(default_factory=lambda: [(0, 0)] * 4)  # (dx, lift): back-far, back-near, front-far, front-near
    legs: bool = True
    hdx: int = 0
    hdy: int = 0
    eyes: str = "open"               # open, closed
    tail: int = 0
    lying: bool = False              # folded legs, body on the ground
    asleep: bool = False
    breath: int = 0
    extra: int = 0                   # a species' own idle gesture


def walk_feet(k, n, reach=1):
    """Trot: back-near with front-far, back-far with front-near."""
    feet = []
    for offset in (0.5, 0.0, 0.0, 0.5):
        phi = 2 * math.pi * (k / n + offset)
        dx = round(reach * math.cos(phi))
        lift = 1 if math.sin(phi) > 0.5 else 0
        feet.append((dx, lift))
    return feet


def frame_list(pattern, length):
    out = []
    while len(out) < length:
        out.extend(pattern)
    return out[:length]


def idle_list(names, length):
    """Mostly still, with each gesture now and then."""
    rest, gestures = names[0], names[1:]
    pattern = []
    for i, g in enumerate(gestures):
        pattern += [rest] * (9 + 3 * (i % 3))
        pattern.append(g)
    pattern = frame_list(pattern, length)
    if pattern[-1] != rest:
        pattern[-1] = rest
    return pattern


JUMP = ["jump-1", "jump-1", "jump-2", "jump-2", "jump-3", "jump-3", "jump-3", "jump-3",
        "jump-3", "jump-3", "jump-4", "jump-4", "jump-4", "jump-1", "jump-1", "jump-1"]


def loaf_list(length=30):
    return frame_list(["loaf-1"] * 13 + ["loaf-2"] + ["loaf-1"] * 15 + ["loaf-2"], length)


# ---------------------------------------------------------------- quadrupeds

class Quad:
    """A four-legged animal seen from the side."""

    W = H = 0
    ground = 0
    body = (0, 0, 0, 0)          # cx, cy, rx, ry
    hips = (0, 0, 0, 0)          # x of back-far, back-near, front-far, front-near
    hip_y = 0
    head = (0, 0)                # head anchor
    leg_width = 1
    loaf_dy = 0
    reach = 1
    palette = {}

    def draw(self, pose):
        g = Grid(self.W, self.H)
        dy = pose.dy
        self.draw_tail(g, dy, pose)
        if pose.legs and not pose.lying:
            for i, hx in enumerate(self.hips):
                fdx, lift = pose.feet[i]
                key = "D" if i in (0, 2) else "L"
                top = self.hip_y + dy
                foot_y = self.ground - lift
                if foot_y < top:
                    foot_y = top
                g.line(hx, top, hx + fdx, foot_y, key, self.leg_width)
                self.draw_foot(g, hx + fdx, foot_y, key)
        self.draw_body(g, dy, pose)
        hx, hy = self.head
        self.draw_head(g, hx + pose.hdx, hy + dy + pose.hdy, pose)
        if pose.lying:
            self.draw_paws(g, dy, pose)
        g.outline("o")
        self.finish(g, pose)
        return g

    def draw_foot(self, g, x, y, key):
        pass

    def draw_paws(self, g, dy, pose):
        cx, cy, rx, ry = self.body
        y = min(self.ground, cy + dy + ry)
        g.rect(cx + rx - 2, y, cx + rx, y, "L")

    def finish(self, g, pose):
        pass

    def body_ellipse(self, g, dy, pose, key="b"):
        cx, cy, rx, ry = self.body
        g.ellipse(cx, cy + dy - pose.breath * 0.5, rx, ry + pose.breath * 0.5, key)


def quad_frames(animal, idle_count, walk_count, walk_fps):
    """The frames and animations every four-legged pet has."""
    a = animal
    frames = {}
    # idle: standing, then a blink, a tail gesture, a look round
    idle_poses = [
        Pose(),
        Pose(eyes="closed"),
        Pose(tail=1),
        Pose(tail=2),
        Pose(hdy=1, extra=1),
        Pose(hdx=-1, extra=2),
    ]
    for i in range(idle_count):
        frames["idle-%d" % (i + 1)] = a.draw(idle_poses[i])
    for k in range(walk_count):
        feet = walk_feet(k, walk_count, a.reach)
        bob = 1 if (walk_count == 4 and k % 2 == 1) or (walk_count == 8 and k % 4 in (1, 2)) else 0
        frames["walk-%d" % (k + 1)] = a.draw(Pose(feet=feet, hdy=bob, tail=k % 2))
    frames["loaf-1"] = a.draw(Pose(dy=a.loaf_dy, lying=True, hdy=1))
    frames["loaf-2"] = a.draw(Pose(dy=a.loaf_dy, lying=True, hdy=1, eyes="closed"))
    frames["sleep-1"] = a.draw(Pose(dy=a.loaf_dy, lying=True, asleep=True, eyes="closed", hdy=a.sleep_hdy, hdx=a.sleep_hdx, tail=3))
    frames["sleep-2"] = a.draw(Pose(dy=a.loaf_dy, lying=True, asleep=True, eyes="closed", hdy=a.sleep_hdy, hdx=a.sleep_hdx, tail=3, breath=1))
    frames["jump-1"] = a.draw(Pose(dy=1, feet=[(-1, 0), (-1, 0), (1, 0), (1, 0)], hdy=1))
    frames["jump-2"] = a.draw(Pose(dy=-1, feet=[(-2, 0), (-2, 0), (2, 2), (2, 2)], hdy=-1, tail=1))
    frames["jump-3"] = a.draw(Pose(dy=-1, feet=[(1, 2), (1, 2), (-1, 2), (-1, 2)], tail=2))
    frames["jump-4"] = a.draw(Pose(dy=0, feet=[(-1, 1), (-1, 1), (2, 0), (2, 0)], hdy=1, tail=1))
    idle_names = ["idle-%d" % (i + 1) for i in range(idle_count)]
    return frames, idle_names


class Cat(Quad):
    W, H = 22, 16
    ground = 14
    body = (10, 9.5, 6, 2.6)
    hips = (6, 8, 13, 15)
    hip_y = 11
    head = (16.5, 5.5)
    loaf_dy = 2
    sleep_hdy = 3
    sleep_hdx = -1

    def __init__(self, black=False):
        self.black = black
        if black:
            self.palette = {"o": "#0B0B12", "b": "#26262F", "d": "#17171E", "L": "#26262F", "D": "#1B1B23",
                            "l": "#3A3A48", "e": "#F2D24A", "n": "#8E5A72", "p": "#6E4A60", "w": "#F6F0D8"}
        else:
            self.palette = {"o": "#3A2418", "b": "#EFA256", "d": "#C4702E", "L": "#EFA256", "D": "#CC8040",
                            "l": "#FBE3C0", "e": "#22301E", "n": "#E8788C", "p": "#F2A8A8", "w": "#FFFFFF"}

    def draw_tail(self, g, dy, pose):
        base = (4, 9 + dy)
        if pose.lying:
            pts = [(4, 11 + dy), (3, 12 + dy), (3, 13), (4, 14), (6, 14), (8, 14)]
            if pose.asleep:
                pts += [(10, 14), (12, 14)]
        elif pose.tail == 1:
            pts = [base, (3, 8 + dy), (2, 7 + dy), (2, 6 + dy), (2, 5 + dy), (3, 4 + dy)]
        elif pose.tail == 2:
            pts = [base, (3, 8 + dy), (3, 7 + dy), (3, 6 + dy), (4, 5 + dy), (5, 5 + dy)]
        else:
            pts = [base, (3, 8 + dy), (2, 7 + dy), (2, 6 + dy), (1, 5 + dy), (1, 4 + dy)]
        for i in range(len(pts) - 1):
            g.line(*pts[i], *pts[i + 1], "b")

    def draw_body(self, g, dy, pose):
        self.body_ellipse(g, dy, pose)
        cx, cy, rx, ry = self.body
        top = int(cy + dy - ry + 0.5) - pose.breath
        if not self.black:
            for x in (7, 9, 11):
                g.set(x, top + 1, "d")
                g.set(x, top + 2, "d")
        g.ellipse(cx + 2, cy + dy + 1.6, 3.5, 1.0, "l", only="b")

    def draw_head(self, g, hx, hy, pose):
        g.ellipse(hx, hy, 3.2, 2.7, "b")
        ex = int(round(hx))
        ey = int(round(hy))
        # ears
        for x0 in (ex - 2, ex + 1):
            g.set(x0, ey - 3, "b")
            g.set(x0 + 1, ey - 3, "b")
            g.set(x0, ey - 4, "b")
        g.set(ex - 2, ey - 3, "p")
        g.set(ex + 1, ey - 3, "p")
        # muzzle, nose, eye
        g.set(ex + 2, ey + 1, "l")
        g.set(ex + 3, ey + 1, "l")
        g.set(ex + 1, ey + 2, "l")
        g.set(ex + 3, ey, "n")
        if pose.eyes == "open":
            g.set(ex + 1, ey - 1, "e")
            g.set(ex + 1, ey, "e")
        else:
            g.set(ex + 1, ey, "d" if not self.black else "o")
            g.set(ex, ey, "d" if not self.black else "o")
        if not self.black:
            g.set(ex - 1, ey - 2, "d")

    def draw_paws(self, g, dy, pose):
        if not pose.asleep:
            g.rect(15, 14, 17, 14, "l")


class Beagle(Quad):
    W, H = 28, 18
    ground = 16
    body = (12.5, 10.5, 7.5, 3)
    hips = (7, 9, 16, 18)
    hip_y = 12
    head = (21.5, 6)
    loaf_dy = 2
    sleep_hdy = 4
    sleep_hdx = 0
    palette = {"o": "#2C1C12", "b": "#C8843E", "k": "#2A2420", "w": "#FAF6EE", "L": "#FAF6EE", "D": "#D8D0C2",
               "d": "#8A5426", "e": "#1A120C", "n": "#1A120C", "l": "#FAF6EE", "t": "#E8A860"}

    def draw_tail(self, g, dy, pose):
        if pose.lying:
            g.line(5, 12 + dy, 3, 14, "b")
            g.line(3, 14, 5, 15, "w")
            return
        tip = {0: (3, 4), 1: (2, 5), 2: (4, 3)}.get(pose.tail, (3, 4))
        g.line(6, 9 + dy, tip[0], tip[1] + dy, "b")
        g.set(tip[0], tip[1] + dy, "w")
        g.set(tip[0], tip[1] - 1 + dy, "w")

    def draw_foot(self, g, x, y, key):
        g.set(x + 1, y, "w")

    def draw_body(self, g, dy, pose):
        self.body_ellipse(g, dy, pose)
        cx, cy, rx, ry = self.body
        g.ellipse(cx - 1, cy + dy - 1.5 - pose.breath * 0.5, 5, 1.8, "k", only="b")
        g.ellipse(cx + 3, cy + dy + 2, 4.5, 1.3, "w", only="b")
        g.ellipse(cx + 6, cy + dy + 0.5, 2, 2.5, "w", only="b")

    def draw_head(self, g, hx, hy, pose):
        g.ellipse(hx, hy, 3.0, 2.8, "b")
        ex, ey = int(round(hx)), int(round(hy))
        # muzzle
        g.rect(ex + 2, ey, ex + 4, ey + 2, "w")
        g.set(ex + 4, ey, "n")
        g.set(ex + 1, ey - 2, "w")
        g.set(ex + 1, ey - 3, "w")
        # ear, hanging
        swing = 1 if pose.extra == 1 else 0
        g.ellipse(ex - 1 - swing * 0.5, ey + 1.5, 1.3, 2.6, "d")
        if pose.eyes == "open":
            g.set(ex + 1, ey - 1, "e")
        else:
            g.set(ex + 1, ey - 1, "d")
            g.set(ex + 2, ey - 1, "d")

    def draw_paws(self, g, dy, pose):
        g.rect(18, 16, 21, 16, "w")


class Pug(Quad):
    W, H = 26, 18
    ground = 16
    body = (11.5, 10.5, 7, 3.3)
    hips = (7, 9, 14, 16)
    hip_y = 12
    head = (19.5, 7)
    leg_width = 2
    loaf_dy = 2
    sleep_hdy = 3
    sleep_hdx = 0
    palette = {"o": "#2A1E14", "b": "#E4C48E", "d": "#B8925A", "k": "#2B2522", "L": "#E4C48E", "D": "#C8A672",
               "e": "#12100E", "w": "#FFFFFF", "n": "#12100E", "l": "#F4E0BA", "p": "#D88A8A"}

    def draw_tail(self, g, dy, pose):
        # the curl over the back
        x, y = 5, 7 + dy
        for px, py in ((x, y + 1), (x, y), (x + 1, y - 1), (x + 2, y - 1), (x + 3, y), (x + 2, y + 1)):
            g.set(px, py, "b")
        if pose.tail == 1:
            g.set(x - 1, y, "b")

    def draw_body(self, g, dy, pose):
        self.body_ellipse(g, dy, pose)
        cx, cy, rx, ry = self.body
        g.ellipse(cx + 2, cy + dy + 2, 4, 1.3, "l", only="b")

    def draw_head(self, g, hx, hy, pose):
        g.ellipse(hx, hy, 3.8, 3.4, "b")
        ex, ey = int(round(hx)), int(round(hy))
        # black mask and flat muzzle
        g.ellipse(hx + 2.2, hy + 1.2, 2.0, 1.9, "k")
        g.set(ex + 1, ey - 2, "d")
        g.set(ex + 2, ey - 2, "d")
        # folded ears
        g.rect(ex - 3, ey - 4, ex - 2, ey - 3, "k")
        g.set(ex + 1, ey - 4, "k")
        g.set(ex + 2, ey - 4, "k")
        g.set(ex + 3, ey + 2, "p" if pose.extra == 1 else "k")
        if pose.eyes == "open":
            g.set(ex + 1, ey - 1, "e")
            g.set(ex + 2, ey - 1, "e")
            g.set(ex + 1, ey - 1, "w")
        else:
            g.set(ex + 1, ey - 1, "k")
            g.set(ex + 2, ey - 1, "k")

    def draw_paws(self, g, dy, pose):
        g.rect(15, 16, 18, 16, "L")


class Lamb(Quad):
    W, H = 26, 18
    ground = 16
    body = (11.5, 9.5, 7, 3.6)
    hips = (7, 9, 14, 16)
    hip_y = 12
    head = (20, 6.5)
    loaf_dy = 2
    sleep_hdy = 3
    sleep_hdx = -1
    palette = {"o": "#5A4A48", "b": "#FBF8F2", "d": "#DCD6CC", "L": "#4A3A38", "D": "#3A2C2A",
               "f": "#F2D8C4", "e": "#2A1E1C", "n": "#E89AA0", "p": "#F0B8B8", "w": "#FFFFFF"}

    def draw_tail(self, g, dy, pose):
        g.ellipse(4, 8 + dy + (1 if pose.tail == 1 else 0), 1.2, 1.2, "b")

    def draw_foot(self, g, x, y, key):
        pass

    def draw_body(self, g, dy, pose):
        cx, cy, rx, ry = self.body
        b = pose.breath * 0.5
        self.body_ellipse(g, dy, pose)
        # fleece bumps along the top and the ends
        for i, x in enumerate(range(int(cx - rx + 1), int(cx + rx), 3)):
            g.ellipse(x + 0.5, cy + dy - ry + 0.8 - b, 1.6, 1.4, "b")
        g.ellipse(cx - rx + 0.5, cy + dy, 1.5, 2.2, "b")
        for x in range(int(cx - rx + 2), int(cx + rx - 1), 3):
            g.set(x, cy + dy - 1, "d")
            g.set(x + 1, cy + dy + 1, "d")

    def draw_head(self, g, hx, hy, pose):
        ex, ey = int(round(hx)), int(round(hy))
        g.ellipse(hx + 0.5, hy + 0.8, 2.4, 2.4, "f")
        g.ellipse(hx - 0.5, hy - 1.8, 2.0, 1.4, "b")
        # ears, sticking out sideways
        flick = -1 if pose.extra == 1 else 0
        g.set(ex - 2, ey + flick, "f")
        g.set(ex - 3, ey + flick, "p")
        g.set(ex + 3, ey + 2, "n")
        if pose.eyes == "open":
            g.set(ex + 1, ey, "e")
        else:
            g.set(ex + 1, ey, "o")
            g.set(ex + 2, ey, "o")

    def draw_paws(self, g, dy, pose):
        g.set(15, 16, "L")
        g.set(16, 16, "L")


class Fawn(Quad):
    W, H = 26, 22
    ground = 20
    body = (10.5, 11, 7, 3)
    hips = (6, 8, 14, 16)
    hip_y = 13
    head = (19.5, 4.5)
    loaf_dy = 6
    sleep_hdy = 6
    sleep_hdx = 0
    reach = 2
    palette = {"o": "#3A2214", "b": "#BF7A40", "d": "#8E5428", "L": "#B06E38", "D": "#8A5228", "w": "#FFF6E4",
               "l": "#EAC89C", "e": "#1C120C", "n": "#1C120C", "p": "#E8A8A0"}

    def draw_tail(self, g, dy, pose):
        up = 1 if pose.tail in (1, 2) else 0
        g.set(3, 9 + dy - up, "b")
        g.set(3, 10 + dy - up, "w")
        g.set(4, 9 + dy, "b")

    def draw_foot(self, g, x, y, key):
        g.set(x, y, "o")

    def draw_body(self, g, dy, pose):
        self.body_ellipse(g, dy, pose)
        cx, cy, rx, ry = self.body
        g.ellipse(cx + 1, cy + dy + 2, 4.5, 1.1, "l", only="b")
        for sx, sy in ((6, -1), (9, -2), (12, -1), (8, 0), (14, -2), (11, 0)):
            g.set(sx, cy + dy + sy - pose.breath, "w")

    def draw_head(self, g, hx, hy, pose):
        ex, ey = int(round(hx)), int(round(hy))
        # neck from the shoulders up to the head
        sx, sy = 15, int(self.body[1] + pose.dy) - 1
        g.line(sx, sy, ex - 1, ey + 1, "b", 2)
        g.line(sx + 1, sy + 1, ex, ey + 2, "b", 2)
        g.ellipse(hx, hy, 2.4, 2.0, "b")
        g.rect(ex + 2, ey, ex + 3, ey + 1, "b")
        g.set(ex + 3, ey, "n")
        g.set(ex + 1, ey + 1, "l")
        # big ears
        g.line(ex - 1, ey - 2, ex - 3, ey - 4, "b")
        g.set(ex - 2, ey - 3, "p")
        g.line(ex, ey - 2, ex + 0, ey - 4, "b")
        if pose.eyes == "open":
            g.set(ex + 1, ey - 1, "e")
        else:
            g.set(ex + 1, ey - 1, "d")
            g.set(ex, ey - 1, "d")

    def draw_paws(self, g, dy, pose):
        g.rect(15, 20, 18, 20, "L")


# ---------------------------------------------------------------- the others

class Turtle(Quad):
    W, H = 26, 15
    ground = 13
    body = (11, 8, 7.5, 4.5)
    hips = (6, 8, 14, 16)
    hip_y = 10
    head = (21, 8)
    leg_width = 2
    loaf_dy = 1
    sleep_hdy = 1
    sleep_hdx = -3
    reach = 1
    palette = {"o": "#1E2A16", "b": "#5E8A3A", "d": "#3E6424", "h": "#A6865A", "H": "#7A5E38",
               "L": "#8CB65A", "D": "#6E9444", "s": "#8CB65A", "e": "#101808", "l": "#E2D8A0"}

    def draw_tail(self, g, dy, pose):
        if not pose.asleep:
            g.set(3, 10 + dy, "s")
            g.set(2, 11 + dy, "s")

    def draw_body(self, g, dy, pose):
        cx, cy, rx, ry = self.body
        b = pose.breath * 0.4
        # domed shell: the lower half cut flat
        for y in range(self.H):
            for x in range(self.W):
                ddx = (x - cx) / rx
                ddy = (y - (cy + dy + 1) + b) / (ry + b)
                if ddx * ddx + ddy * ddy <= 1 and y <= cy + dy + 1:
                    g.set(x, y, "h")
        g.rect(cx - rx + 1, cy + dy + 2, cx + rx - 1, cy + dy + 2, "l")
        # plates
        top = int(cy + dy - ry + 1.5 - b)
        for x in range(int(cx - 5), int(cx + 6), 4):
            g.line(x, top + 1, x - 1, cy + dy + 1, "H")
        g.line(cx - 6, cy + dy - 1, cx + 6, cy + dy - 1, "H")

    def draw_head(self, g, hx, hy, pose):
        ex, ey = int(round(hx)), int(round(hy))
        if pose.asleep:
            g.set(18, ey + 1, "s")
            g.set(19, ey + 1, "s")
            return
        g.line(17, ey + 2, ex - 1, ey + 1, "s", 2)
        g.ellipse(hx, hy, 2.2, 1.8, "s")
        if pose.eyes == "open":
            g.set(ex + 1, ey - 1, "e")
        else:
            g.set(ex + 1, ey - 1, "D")
        g.set(ex + 2, ey + 1, "D")

    def draw_paws(self, g, dy, pose):
        if not pose.asleep:
            g.rect(6, 13, 7, 13, "L")
            g.rect(15, 13, 16, 13, "L")


class Penguin:
    W, H = 18, 18
    palette = {"o": "#0C1018", "k": "#20263A", "w": "#F4F6FA", "g": "#C8D0DC", "y": "#F2A024", "Y": "#C87814",
               "e": "#0C1018", "c": "#F6D860"}

    def draw(self, lean=0, feet=(0, 0), flap=0, eyes="open", dy=0, crouch=0, lying=False, breath=0):
        g = Grid(self.W, self.H)
        cx = 8.5 + lean * 0.5
        top = 3 + dy + crouch
        if lying:
            # belly down, flippers back
            g.ellipse(8.5, 12.5 - breath * 0.3, 6.5, 3.2 + breath * 0.3, "k")
            g.ellipse(9.5, 14, 5, 1.4, "w", only="k")
            g.ellipse(13, 9.5 - breath * 0.3, 2.6, 2.4, "k")
            if eyes == "open":
                g.set(15, 10 - breath * 0.3, "y")
            g.set(16, 10, "y")
            if eyes == "open":
                g.set(14, 9, "w")
                g.set(14, 9, "e")
                g.set(13, 9, "w")
            g.rect(2, 15, 3, 15, "y")
            g.outline("o")
            return g
        g.ellipse(cx, top + 7.5, 5.2, 7 - crouch * 0.5, "k")
        g.ellipse(cx + 1.2, top + 9, 3.6, 5 - crouch * 0.5, "w", only="k")
        g.ellipse(cx + 1.5, top + 3.5, 2.5, 2.0, "w", only="k")
        g.ellipse(cx + 1.5, top + 3.5, 1.3, 1.0, "k")  # crown meets cheek
        ex, ey = int(round(cx + 2)), int(round(top + 3))
        if eyes == "open":
            g.set(ex, ey, "e")
        else:
            g.set(ex, ey, "k")
            g.set(ex - 1, ey, "k")
        g.set(ex + 2, ey + 1, "y")
        g.set(ex + 3, ey + 1, "y")
        # flipper
        fy = top + 7
        if flap == 0:
            g.line(cx - 4, fy, cx - 5, fy + 5, "k", 2)
        else:
            g.line(cx - 4, fy, cx - 7, fy - 2 + (0 if flap == 1 else 3), "k", 2)
        g.set(cx - 2, top + 5, "c")
        # feet
        base = 16
        g.rect(cx - 2 + feet[0], base - (1 if feet[0] < 0 else 0), cx - 1 + feet[0], base - (1 if feet[0] < 0 else 0), "y")
        g.rect(cx + 1 + feet[1], base, cx + 3 + feet[1], base, "y")
        g.outline("o")
        return g

    def frames(self):
        f = {}
        f["idle-1"] = self.draw()
        f["idle-2"] = self.draw(eyes="closed")
        f["idle-3"] = self.draw(flap=1)
        f["idle-4"] = self.draw(flap=2)
        waddle = [(-1, (0, 0)), (0, (-1, 0)), (1, (0, 0)), (0, (0, 1))]
        for k, (lean, feet) in enumerate(waddle):
            f["walk-%d" % (k + 1)] = self.draw(lean=lean, feet=feet)
        f["loaf-1"] = self.draw(lying=True)
        f["loaf-2"] = self.draw(lying=True, eyes="closed")
        f["sleep-1"] = self.draw(lying=True, eyes="closed")
        f["sleep-2"] = self.draw(lying=True, eyes="closed", breath=1)
        f["jump-1"] = self.draw(crouch=1)
        f["jump-2"] = self.draw(dy=-1, flap=1)
        f["jump-3"] = self.draw(dy=-2, flap=2)
        f["jump-4"] = self.draw(flap=1, feet=(-1, 1))
        return f


class Duckling:
    W, H = 18, 16
    palette = {"o": "#6A4A10", "b": "#FFDC4A", "d": "#F0B428", "l": "#FFF0A0", "y": "#F08A1E",
               "e": "#1A1208", "w": "#FFFFFF"}

    def draw(self, feet=(0, 0), bob=0, eyes="open", wing=0, lying=False, crouch=0, dy=0, breath=0, head_down=0, peck=0):
        g = Grid(self.W, self.H)
        by = 10 + dy + crouch
        if lying:
            g.ellipse(8, 11.5 - breath * 0.3, 6, 3 + breath * 0.3, "b")
            hx, hy = 12.5, 8 + head_down
        else:
            g.ellipse(8, by, 6, 3.8 - crouch * 0.4, "b")
            hx, hy = 12.5 + peck, 5 + bob + dy + crouch + peck
            # feet
            g.rect(6 + feet[0], 14 - (1 if feet[0] < 0 else 0), 7 + feet[0], 14 - (1 if feet[0] < 0 else 0), "y")
            g.rect(9 + feet[1], 14, 10 + feet[1], 14, "y")
            g.line(7, by + 3, 6 + feet[0], 13, "y")
            g.line(9, by + 3, 9 + feet[1], 13, "y")
        # tail tuft
        g.set(2, by - 2 if not lying else 9, "b")
        g.set(1, by - 3 if not lying else 8, "b")
        g.ellipse(hx, hy, 3.2, 3.0, "b")
        g.set(hx - 1, hy - 3, "b")
        g.set(hx - 1, hy - 4, "b")
        ex, ey = int(round(hx)) + 1, int(round(hy)) - 1
        if eyes == "open":
            g.set(ex, ey, "e")
        else:
            g.set(ex, ey, "d")
            g.set(ex - 1, ey, "d")
        g.rect(ex + 2, ey + 1, ex + 4, ey + 1, "y")
        g.rect(ex + 2, ey + 2, ex + 3, ey + 2, "y")
        # wing
        wy = (by if not lying else 11)
        if wing == 0:
            g.ellipse(7, wy, 3, 1.5, "d")
        else:
            g.line(5, wy - 1, 3, wy - 3 - (wing - 1), "d", 2)
            g.line(6, wy - 1, 4, wy - 3, "d")
        g.ellipse(10, (by if not lying else 12) + 2, 2.5, 1.0, "l", only="b")
        g.outline("o")
        return g

    def frames(self):
        f = {}
        f["idle-1"] = self.draw()
        f["idle-2"] = self.draw(eyes="closed")
        f["idle-3"] = self.draw(wing=1)
        f["idle-4"] = self.draw(peck=1)
        steps = [((-1, 0), 0), ((0, 0), 1), ((0, -1), 0), ((0, 0), 1)]
        for k, (feet, bob) in enumerate(steps):
            f["walk-%d" % (k + 1)] = self.draw(feet=(feet[0], feet[1] * -1), bob=bob)
        f["loaf-1"] = self.draw(lying=True)
        f["loaf-2"] = self.draw(lying=True, eyes="closed")
        f["sleep-1"] = self.draw(lying=True, eyes="closed", head_down=2)
        f["sleep-2"] = self.draw(lying=True, eyes="closed", head_down=2, breath=1)
        f["jump-1"] = self.draw(crouch=1)
        f["jump-2"] = self.draw(dy=-1, wing=2)
        f["jump-3"] = self.draw(dy=-2, wing=1)
        f["jump-4"] = self.draw(wing=2, feet=(1, 1))
        return f


class Snail:
    W, H = 24, 17
    palette = {"o": "#3A2418", "s": "#C87A3A", "S": "#8A4A22", "c": "#F2C888", "b": "#C8D6A0", "d": "#9AAE70",
               "e": "#1A1410"}

    def draw(self, stretch=0, stalk=0, eyes="open", tucked=False, dy=0, breath=0, lift=0):
        g = Grid(self.W, self.H)
        ground = 15
        # soft body along the ground
        if not tucked:
            g.rect(3, ground - 2 - lift, 19 + stretch, ground, "b")
            g.rect(20 + stretch, ground - 6 - stalk // 2 - lift, 21 + stretch, ground - 1, "b")
            g.set(22 + stretch, ground - 2, "b")
            g.rect(4, ground, 19 + stretch, ground, "d")
            # eye stalks
            tx = 21 + stretch
            top = ground - 10 - stalk
            g.line(tx, ground - 6 - lift, tx + 1, top, "b")
            g.line(tx - 1, ground - 6 - lift, tx - 1, top + 1, "d")
            if eyes == "open":
                g.set(tx + 1, top, "e")
            else:
                g.set(tx + 1, top + 1, "b")
        else:
            g.rect(4, ground - 1, 17, ground, "b")
            g.rect(4, ground, 17, ground, "d")
        # spiral shell
        cx, cy = 10 - (0 if not tucked else 0), 7.5 + dy - breath * 0.3 + (1 if tucked else 0)
        g.ellipse(cx, cy, 6.5, 6.2 + breath * 0.3, "s")
        g.ellipse(cx, cy, 4.2, 4, "c", only="s")
        g.ellipse(cx, cy, 3.0, 2.8, "s")
        g.ellipse(cx + 0.5, cy - 0.3, 1.5, 1.4, "c")
        g.set(cx + 0.5, cy - 0.3, "S")
        g.line(cx - 6, cy + 2, cx - 3, cy + 5, "S")
        g.outline("o")
        return g

    def frames(self):
        f = {}
        f["idle-1"] = self.draw()
        f["idle-2"] = self.draw(eyes="closed")
        f["idle-3"] = self.draw(stalk=1)
        f["idle-4"] = self.draw(stalk=-1)
        for k, s in enumerate([0, 1, 2, 1]):
            f["walk-%d" % (k + 1)] = self.draw(stretch=s - 1, stalk=1 - s % 2)
        f["loaf-1"] = self.draw(stalk=-2)
        f["loaf-2"] = self.draw(stalk=-2, eyes="closed")
        f["sleep-1"] = self.draw(tucked=True)
        f["sleep-2"] = self.draw(tucked=True, breath=1)
        f["jump-1"] = self.draw(stretch=-1, stalk=-1)
        f["jump-2"] = self.draw(stretch=1, stalk=2, lift=1)
        f["jump-3"] = self.draw(stalk=2, lift=1)
        f["jump-4"] = self.draw(stretch=-1)
        return f
