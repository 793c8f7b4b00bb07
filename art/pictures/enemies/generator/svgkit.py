"""Small helpers for writing the hand-tuned SVG drawings of the enemy fleet,
its weapons, the explosions and the sea ambience.

Shapes are given as outlines of points; `smooth` turns them into cubic
Bezier paths through those points (Catmull-Rom), with sharp corners where a
point is marked with a trailing 'c'.
"""

import math
import os


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _pt(p):
    return (p[0], p[1], len(p) > 2 and p[2] == "c")


def smooth(points, closed=True, tension=1.0):
    """Path data through the points; points marked 'c' are corners."""
    pts = [_pt(p) for p in points]
    n = len(pts)
    tans = []
    for i in range(n):
        x, y, corner = pts[i]
        if corner or (not closed and (i == 0 or i == n - 1)):
            tans.append((0.0, 0.0))
            continue
        px, py, _ = pts[(i - 1) % n]
        nx, ny, _ = pts[(i + 1) % n]
        tans.append(((nx - px) * 0.5 * tension, (ny - py) * 0.5 * tension))
    d = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
    last = n if closed else n - 1
    for i in range(last):
        j = (i + 1) % n
        x0, y0, _ = pts[i]
        x1, y1, _ = pts[j]
        t0, t1 = tans[i], tans[j]
        d.append(
            f"C{fmt(x0 + t0[0] / 3)},{fmt(y0 + t0[1] / 3)} {fmt(x1 - t1[0] / 3)},{fmt(y1 - t1[1] / 3)} {fmt(x1)},{fmt(y1)}"
        )
    if closed:
        d.append("Z")
    return " ".join(d)


def poly(points, closed=True):
    d = "M" + " L".join(f"{fmt(p[0])},{fmt(p[1])}" for p in points)
    return d + (" Z" if closed else "")


def ellipse_path(cx, cy, rx, ry):
    return (
        f"M{fmt(cx - rx)},{fmt(cy)} A{fmt(rx)},{fmt(ry)} 0 1,1 {fmt(cx + rx)},{fmt(cy)} "
        f"A{fmt(rx)},{fmt(ry)} 0 1,1 {fmt(cx - rx)},{fmt(cy)} Z"
    )


def star_points(cx, cy, r_out, r_in, n, rot=0.0, jitter=None):
    pts = []
    for i in range(2 * n):
        a = rot + math.pi * i / n
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a), "c"))
    return pts


class Rand:
    """A tiny deterministic generator so the drawings never change between runs."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xFFFFFFFF
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xFFFFFFFF
        return (self.s & 0xFFFFFF) / float(0x1000000)

    def uniform(self, a, b):
        return a + (b - a) * self.next()


class Svg:
    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, prefix):
        self._n += 1
        return f"{prefix}{self._n}"

    def add_def(self, text):
        self.defs.append(text)

    def add(self, text):
        self.body.append(text)

    def clip(self, d):
        cid = self.uid("clip")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def text(self):
        out = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">',
        ]
        if self.defs:
            out.append("<defs>")
            out.extend(self.defs)
            out.append("</defs>")
        out.extend(self.body)
        out.append("</svg>")
        return "\n".join(out) + "\n"

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        data = self.text()
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != data:
            with open(path, "w", encoding="utf-8") as f:
                f.write(data)


def lin(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None, extra=""):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(_stop(o, c) for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}{extra}>{s}</linearGradient>'


def rad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None, extra=""):
    u = f' gradientUnits="{units}"' if units else ""
    f = ""
    if fx is not None:
        f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    s = "".join(_stop(o, c) for o, c in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}{u}{extra}>{s}</radialGradient>'


def _stop(offset, color):
    if isinstance(color, tuple):
        c, a = color
        return f'<stop offset="{fmt(offset)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>'
    return f'<stop offset="{fmt(offset)}" stop-color="{color}"/>'
