#!/usr/bin/env python3
"""Writes the SVG drawings of the player's base, the turret heads, their
cannons, the deep-sea background, the window icon and the plain white
pictures.

The SVG files it writes are the committed sources the build renders; run this
script again after changing a drawing here:

    python3 art/pictures/base_turret_art.py

Everything shares one palette: brushed steel lit from the sea surface above,
warm brass trim, and the glow colour of each weapon kind.
"""

import math
import os

ROOT = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette

OUTLINE = "#08131a"
STEEL = ["#c9d9e2", "#8ea7b6", "#5b7486", "#35495a", "#1c2a35", "#111b23"]
BRASS = ["#fff2c6", "#ecc678", "#c4913f", "#8f5e24", "#5a3712"]
WINDOW = ["#fff6d8", "#ffd98a", "#e9a440", "#9a5a1c"]

# glow colours per weapon kind: (white-hot core, light, main, deep)
KIND = {
    "laser": ("#fff3f0", "#ff9a8a", "#ff3d35", "#a3101e"),
    "plasma": ("#fbf0ff", "#dcaaff", "#b04dff", "#5b189e"),
    "rocket": ("#fff6e0", "#ffc878", "#ff8a1e", "#b2460a"),
    "ray": ("#effeff", "#9ff4ff", "#27dcff", "#07789c"),
    "flak": ("#fffce6", "#ffec8a", "#ffd21e", "#a67c00"),
    "freeze": ("#f7fcff", "#d2f0ff", "#8fd3ff", "#3f86c4"),
}


def f(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def stops(spec):
    out = []
    for s in spec:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        extra = f' stop-opacity="{f(op)}"' if op != 1 else ""
        out.append(f'<stop offset="{f(off)}" stop-color="{col}"{extra}/>')
    return "".join(out)


def lin(gid, spec, x1=0, y1=0, x2=0, y2=1, user=False, extra=""):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return (
        f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}{extra}>'
        f"{stops(spec)}</linearGradient>"
    )


def rad(gid, spec, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, extra=""):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    foc = ""
    if fx is not None:
        foc = f' fx="{f(fx)}" fy="{f(fy)}"'
    return (
        f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{foc}{units}{extra}>'
        f"{stops(spec)}</radialGradient>"
    )


def blur_filter(fid, sd):
    return (
        f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{f(sd)}"/></filter>'
    )


def svg(w, h, defs, body, comment=""):
    head = f"<!-- {comment} -->\n" if comment else ""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{head}'
        f"<defs>{''.join(defs)}</defs>\n{''.join(body)}\n</svg>\n"
    )


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(text)


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{extra}/>'


def ellipse(cx, cy, rx, ry, fill, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"{extra}/>'


def rect(x, y, w, h, fill, rx=0, extra=""):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} fill="{fill}"{extra}/>'


def path(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}"{extra}/>'


def stroke(width=1.4, col=OUTLINE, join="round"):
    return f' stroke="{col}" stroke-width="{f(width)}" stroke-linejoin="{join}"'


def rivets(points, r=1.3, fill="url(#rivet)"):
    return "".join(circle(x, y, r, fill, f' stroke="{OUTLINE}" stroke-width="0.5"') for x, y in points)


def arc_points(cx, cy, rx, ry, a0, a1, n):
    out = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        out.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return out


def common_metal_defs():
    """Gradients every metal part uses (object bounding box units)."""
    return [
        lin("stl", [(0, STEEL[1]), (0.28, STEEL[2]), (0.7, STEEL[3]), (1, STEEL[4])]),
        lin("stlh", [(0, STEEL[4]), (0.18, STEEL[2]), (0.42, STEEL[1]), (0.62, STEEL[2]), (1, STEEL[4])], x2=1, y2=0),
        lin("stld", [(0, STEEL[3]), (1, STEEL[5])]),
        rad("dome", [(0, STEEL[0]), (0.3, STEEL[1]), (0.62, STEEL[3]), (1, STEEL[5])], cx=0.42, cy=0.36, r=0.68,
            fx=0.38, fy=0.28),
        lin("brs", [(0, BRASS[0]), (0.3, BRASS[1]), (0.65, BRASS[2]), (1, BRASS[4])]),
        lin("brsh", [(0, BRASS[4]), (0.25, BRASS[2]), (0.5, BRASS[0]), (0.75, BRASS[2]), (1, BRASS[4])], x2=1, y2=0),
        rad("rivet", [(0, BRASS[0]), (0.5, BRASS[2]), (1, BRASS[4])], cx=0.4, cy=0.35, r=0.7),
        rad("pit", [(0, "#22323d"), (1, "#050b10")], cx=0.5, cy=0.35, r=0.7),
    ]


def kind_defs(kind, prefix="k"):
    core, light, main, deep = KIND[kind]
    return [
        rad(f"{prefix}glow", [(0, core, 1), (0.2, light, 0.9), (0.45, main, 0.45), (0.75, main, 0.12), (1, main, 0)]),
        rad(f"{prefix}halo", [(0, main, 0.55), (0.5, main, 0.18), (1, main, 0)]),
        rad(f"{prefix}lens", [(0, core), (0.25, light), (0.6, main), (1, deep)], cx=0.45, cy=0.4, r=0.62,
            fx=0.4, fy=0.32),
        rad(f"{prefix}lensoff", [(0, light), (0.35, main), (0.8, deep), (1, "#1a0a12")], cx=0.45, cy=0.4, r=0.62,
            fx=0.4, fy=0.32),
        lin(f"{prefix}bar", [(0, light), (0.5, main), (1, deep)]),
        lin(f"{prefix}barh", [(0, deep), (0.5, light), (1, deep)], x2=1, y2=0),
    ]


def glow(cx, cy, r, op=1.0, gid="kglow"):
    o = f' opacity="{f(op)}"' if op != 1 else ""
    return circle(cx, cy, r, f"url(#{gid})", o)


def three_frames(fw, fh, defs, body_id_parts, overlays, comment):
    """A sheet of three frames side by side: the drawing in <defs> once, then
    used in each frame with its own overlay (normal, firing 1, firing 2)."""
    body = []
    for i in range(3):
        body.append(f'<g transform="translate({fw * i},0)">')
        body.append(body_id_parts[i])
        body.append(overlays[i])
        body.append("</g>")
    return svg(fw * 3, fh, defs, body, comment)


# ---------------------------------------------------------------- turret heads
#
# A head frame is fw x fh with the cannon pivot 33 px above its bottom edge
# (the battery stands at 0.55 x the platform height). Every head is drawn with
# the pivot at the origin. The cannons of laser, plasma and flak turrets are
# drawn behind the head, so their housing is a compact round cupola that the
# barrels stick out of; torpedo, beam and shock heads carry their own
# launchers and emitters.

PIVOT_FROM_BOTTOM = 33
HEAD_SIZES = {5: [(84, 102), (87, 106), (90, 110), (93, 114), (96, 118)], 3: [(84, 102), (90, 110), (96, 118)]}
MAX_LEVEL = {"laser": 5, "plasma": 5, "rocket": 5, "ray": 3, "flak": 3, "freeze": 3}


def collar(r):
    """The neck of the head that slides behind the platform lip."""
    w = r * 0.82
    out = [
        path(poly_d([(-w, 4), (w, 4), (w * 0.92, 33), (-w * 0.92, 33)]), "url(#stl)", stroke(1.3)),
        rect(-w * 0.97, 9, w * 1.94, 4, "url(#brs)", 0, stroke(0.8)),
    ]
    return "".join(out)


def side_plate(sign, r, y0, y1, reach, brass_edge=False):
    """A slanted armour cheek on one side of the cupola."""
    s = sign
    p = [(s * (r - 6), y0), (s * (r + reach), y0 + 5), (s * (r + reach + 2), y1 - 4), (s * (r - 4), y1)]
    out = [path(poly_d(p), "url(#stl)", stroke(1.3))]
    # bevel highlight on the upper edge
    out.append(path(poly_d([p[0], p[1]], False), "none",
                    f' stroke="{STEEL[0]}" stroke-width="1" stroke-opacity="0.7" stroke-linecap="round"'))
    if brass_edge:
        out.append(path(poly_d([(s * (r + reach - 1), y0 + 6), (s * (r + reach + 1), y1 - 5)], False), "none",
                        f' stroke="{BRASS[1]}" stroke-width="2.2" stroke-linecap="round"'))
    mx = s * (r + reach * 0.45)
    out.append(rivets([(mx, y0 + 7), (mx, y1 - 6)], 1.2))
    return "".join(out)


def head_laser(level, fw, fh):
    t = (level - 1) / 4
    r = 25 + 2.2 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = []
    g.append(collar(r))
    if level >= 2:
        reach = 4 + 2 * level
        for s in (-1, 1):
            g.append(side_plate(s, r, -6, 22, reach, brass_edge=level >= 4))
    if level >= 3:
        # sensor masts with a red tip, outside the barrels' sweep
        for s in (-1, 1):
            x = s * (r * 0.78)
            yt = -r - 12 - 3 * level
            g.append(path(poly_d([(x - 2, -r * 0.5), (x + 2, -r * 0.5), (x + 1, yt), (x - 1, yt)]), "url(#stlh)",
                          stroke(0.9)))
            g.append(circle(x, yt, 2.6, "url(#klens)", stroke(0.8)))
    # faceted cupola: an octagon, slightly flattened
    oct_pts = [(r * math.cos(math.radians(22.5 + 45 * k)), r * 0.94 * math.sin(math.radians(22.5 + 45 * k)))
               for k in range(8)]
    g.append(path(poly_d(oct_pts), "url(#dome)", stroke(1.6)))
    inner = [(x * 0.66, y * 0.66) for x, y in oct_pts]
    for (x0, y0), (x1, y1) in zip(oct_pts, inner):
        g.append(path(poly_d([(x0, y0), (x1, y1)], False), "none",
                      f' stroke="{STEEL[4]}" stroke-width="0.8" stroke-opacity="0.7"'))
    g.append(path(poly_d(inner), "url(#stl)", stroke(1.1)))
    # glowing slits on the upper facets
    for s in (-1, 1):
        a = math.radians(-90 + s * 45)
        cx, cy = r * 0.83 * math.cos(a), r * 0.83 * 0.94 * math.sin(a)
        ang = math.degrees(a) + 90
        g.append(f'<g transform="translate({f(cx)},{f(cy)}) rotate({f(ang)})">'
                 + rect(-4 - t * 2, -1.3, 8 + t * 4, 2.6, "url(#kbar)", 1.2, stroke(0.6)) + "</g>")
    # rivets along the lower facets
    rv = []
    for k in range(5):
        a = math.radians(40 + 25 * k)
        rv.append((r * 0.83 * math.cos(a), r * 0.83 * 0.94 * math.sin(a)))
    g.append(rivets(rv, 1.15))
    if level == 5:
        # brass crown with three emitters
        crown = arc_points(0, 0, r + 4, (r + 4) * 0.94, 200, 340, 16)
        g.append(path(poly_d(crown, False), "none", f' stroke="{OUTLINE}" stroke-width="5.4" stroke-linecap="round"'))
        g.append(path(poly_d(crown, False), "none", f' stroke="{BRASS[2]}" stroke-width="3.4" stroke-linecap="round"'))
        g.append(path(poly_d(crown, False), "none", f' stroke="{BRASS[0]}" stroke-width="1" stroke-opacity="0.8"'))
        for a in (215, 325):
            x, y = (r + 4) * math.cos(math.radians(a)), (r + 4) * 0.94 * math.sin(math.radians(a))
            g.append(circle(x, y, 3, "url(#klens)", stroke(0.8)))
    # the lens over the cannon mount
    lr = 6.5 + 0.9 * level
    g.append(circle(0, 0, lr + 2.6, "url(#brs)", stroke(1.1)))
    g.append(circle(0, 0, lr, "url(#klensoff)", stroke(0.8)))
    g.append(ellipse(-lr * 0.3, -lr * 0.38, lr * 0.35, lr * 0.22, "#ffffff", ' opacity="0.6"'))
    g.append(glow(0, 0, lr * (1.6 + 0.4 * t), 0.35 + 0.3 * t))
    return "".join(g), r, top


def head_plasma(level, fw, fh):
    t = (level - 1) / 4
    r = 25 + 2.3 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["plasma"]
    # capacitor orbs on struts
    orbs = []
    if level >= 2:
        orbs.append((r + 3, 4, 5.5 + 0.8 * level))
    if level >= 4:
        orbs.append((r - 2, -r * 0.62, 5 + 0.6 * level))
    for s in (-1, 1):
        for ox, oy, orr in orbs:
            x = s * ox
            g.append(path(poly_d([(s * (r - 8), oy - 2.5), (x, oy - 2), (x, oy + 2), (s * (r - 8), oy + 2.5)]),
                          "url(#stl)", stroke(0.9)))
            g.append(circle(x, oy, orr + 1.6, "url(#brs)", stroke(1)))
            g.append(circle(x, oy, orr, "url(#orb)", stroke(0.7)))
            g.append(circle(x, oy, orr * 0.45, "url(#kglow)"))
            g.append(ellipse(x - orr * 0.32, oy - orr * 0.4, orr * 0.32, orr * 0.2, "#ffffff", ' opacity="0.7"'))
    if level >= 3:
        for s in (-1, 1):
            g.append(side_plate(s, r, 6, 26, 3 + level, brass_edge=level >= 5))
    # round cupola
    g.append(circle(0, 0, r, "url(#dome)", stroke(1.6)))
    # coil band of windings around the core
    cr = r * 0.72
    g.append(circle(0, 0, cr, "none", f' stroke="{OUTLINE}" stroke-width="7"'))
    g.append(circle(0, 0, cr, "none", f' stroke="{deep}" stroke-width="5"'))
    g.append(circle(0, 0, cr, "none", f' stroke="{main}" stroke-width="2.4" stroke-opacity="{f(0.55 + 0.35 * t)}"'))
    n = 16 + 2 * level
    for k in range(n):
        a = 2 * math.pi * k / n
        x0, y0 = (cr - 3.2) * math.cos(a), (cr - 3.2) * math.sin(a)
        x1, y1 = (cr + 3.2) * math.cos(a), (cr + 3.2) * math.sin(a)
        g.append(path(poly_d([(x0, y0), (x1, y1)], False), "none", f' stroke="{BRASS[3]}" stroke-width="1.1"'))
    # inner hub and orb
    g.append(circle(0, 0, cr - 4, "url(#stl)", stroke(1)))
    orr = 7.5 + 1.1 * level
    g.append(circle(0, 0, orr + 1.8, "url(#brs)", stroke(1)))
    g.append(circle(0, 0, orr, "url(#klensoff)", stroke(0.8)))
    g.append(ellipse(-orr * 0.3, -orr * 0.4, orr * 0.35, orr * 0.22, "#ffffff", ' opacity="0.55"'))
    g.append(glow(0, 0, orr * (1.7 + 0.4 * t), 0.4 + 0.3 * t))
    # rivets on the lower rim
    g.append(rivets([(r * 0.9 * math.cos(math.radians(a)), r * 0.9 * math.sin(math.radians(a)))
                     for a in (35, 60, 90, 120, 145)], 1.15))
    if level == 5:
        crown = arc_points(0, 0, r + 4, r + 4, 205, 335, 16)
        g.append(path(poly_d(crown, False), "none", f' stroke="{OUTLINE}" stroke-width="5.4" stroke-linecap="round"'))
        g.append(path(poly_d(crown, False), "none", f' stroke="{BRASS[2]}" stroke-width="3.4" stroke-linecap="round"'))
        g.append(path(poly_d(crown, False), "none", f' stroke="{BRASS[0]}" stroke-width="1" stroke-opacity="0.8"'))
    return "".join(g), r, top


def head_flak(level, fw, fh):
    t = (level - 1) / 2
    r = 27 + 3 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["flak"]
    # ammunition drums on the sides
    drums = [(-1,)] if level == 1 else [(-1,), (1,)]
    for (s,) in drums:
        x = s * (r + 1)
        dr = 9 + 1.5 * level
        g.append(rect(x - s * 10 - 6, -4, 12, 16, "url(#stl)", 2, stroke(1)))
        g.append(circle(x, 6, dr, "url(#stl)", stroke(1.4)))
        g.append(circle(x, 6, dr * 0.72, "url(#dome)", stroke(0.9)))
        g.append(circle(x, 6, dr * 0.72, "none", f' stroke="{main}" stroke-width="1.6" stroke-dasharray="3 2.2"'))
        g.append(circle(x, 6, 2.4, "url(#rivet)", stroke(0.6)))
    if level >= 3:
        for s in (-1, 1):
            g.append(side_plate(s, r - 4, 12, 30, 8, brass_edge=True))
    # chunky box housing with rounded shoulders
    w = r
    hb = [(-w, 26), (-w, -r * 0.35), (-w * 0.72, -r * 0.85), (w * 0.72, -r * 0.85), (w, -r * 0.35), (w, 26)]
    g.append(path(poly_d(hb), "url(#dome)", stroke(1.6)))
    # hazard band
    g.append(f'<clipPath id="hz"><path d="{poly_d([(-w + 1, 6), (w - 1, 6), (w - 1, 14), (-w + 1, 14)])}"/></clipPath>')
    band = [rect(-w, 6, 2 * w, 8, main)]
    for k in range(-10, 11):
        x = k * 8
        band.append(path(poly_d([(x, 14), (x + 4, 14), (x + 8, 6), (x + 4, 6)]), "#1b1a12"))
    g.append('<g clip-path="url(#hz)">' + "".join(band) + "</g>")
    g.append(path(poly_d([(-w, 6), (w, 6)], False), "none", stroke(1)))
    g.append(path(poly_d([(-w, 14), (w, 14)], False), "none", stroke(1)))
    # shoulder plates
    for s in (-1, 1):
        g.append(path(poly_d([(s * w * 0.95, -r * 0.33), (s * w * 0.7, -r * 0.78), (s * w * 0.45, -r * 0.78),
                              (s * w * 0.62, -r * 0.3)]), "url(#stl)", stroke(0.9)))
    g.append(rivets([(s * (w - 5), y) for s in (-1, 1) for y in (-4, 20)], 1.3))
    # the mount ring of the barrels
    hr = 11 + 1.5 * level
    g.append(circle(0, -2, hr + 3, "url(#brs)", stroke(1.2)))
    g.append(circle(0, -2, hr, "url(#pit)", stroke(1)))
    g.append(circle(0, -2, hr * 0.55, "url(#klensoff)", stroke(0.8)))
    g.append(glow(0, -2, hr * 0.9, 0.25 + 0.3 * t))
    if level >= 2:
        # rangefinder on the left shoulder
        g.append(rect(-w * 0.78, -r * 0.85 - 7, 16, 7, "url(#stl)", 2, stroke(1)))
        g.append(circle(-w * 0.78 + 4, -r * 0.85 - 3.5, 2.2, "url(#klens)", stroke(0.6)))
    return "".join(g), r, top


def head_rocket(level, fw, fh):
    t = (level - 1) / 4
    r = 25 + 2.2 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["rocket"]
    tubes = {1: (2, 13, 16), 2: (2, 15, 18), 3: (3, 13, 14.5), 4: (4, 12, 13), 5: (4, 13, 14)}[level]
    n, tw, step = tubes
    tube_top = top + 10
    tube_bot = -r * 0.2
    if level >= 5:
        # side mini launchers
        for s in (-1, 1):
            x = s * (r + 4)
            g.append(rect(x - 6, -r * 0.9, 12, r * 0.9 + 12, "url(#stlh)", 2, stroke(1.1)))
            for k in range(3):
                g.append(circle(x, -r * 0.9 + 6 + k * 8, 2.6, "url(#pit)", stroke(0.6)))
                g.append(circle(x, -r * 0.9 + 6 + k * 8, 1.4, "url(#klensoff)"))
    # launch tubes behind the body
    xs = [(k - (n - 1) / 2) * step for k in range(n)]
    for x in xs:
        g.append(rect(x - tw / 2, tube_top, tw, tube_bot - tube_top, "url(#stlh)", 1.5, stroke(1.2)))
        for yy in (tube_top + 3, (tube_top + tube_bot) / 2):
            g.append(rect(x - tw / 2 - 1.2, yy, tw + 2.4, 4, "url(#brsh)", 1, stroke(0.8)))
        # the nose of a loaded torpedo in the mouth
        g.append(ellipse(x, tube_top + 1, tw / 2 - 0.3, 3, "url(#pit)", stroke(0.9)))
        g.append(path(f"M{f(x - tw / 2 + 2.2)},{f(tube_top + 1.5)} Q{f(x)},{f(tube_top - tw * 0.55)} "
                      f"{f(x + tw / 2 - 2.2)},{f(tube_top + 1.5)} Z", "url(#knose)", stroke(0.8)))
    # armoured launcher body
    w = r
    body = [(-w, 28), (-w, -r * 0.45), (-w * 0.8, -r * 0.7), (w * 0.8, -r * 0.7), (w, -r * 0.45), (w, 28)]
    g.append(path(poly_d(body), "url(#dome)", stroke(1.6)))
    g.append(rect(-w + 3, -r * 0.28, 2 * w - 6, 5, "url(#brs)", 1.5, stroke(0.9)))
    if level >= 3:
        for s in (-1, 1):
            g.append(side_plate(s, r, -r * 0.4, 24, 2 + level, brass_edge=level >= 4))
    # targeting eye at the pivot where the torpedoes leave the rack
    er = 6 + 0.8 * level
    g.append(circle(0, 6, er + 2.5, "url(#brs)", stroke(1)))
    g.append(circle(0, 6, er, "url(#klensoff)", stroke(0.8)))
    g.append(ellipse(-er * 0.3, 6 - er * 0.4, er * 0.33, er * 0.2, "#ffffff", ' opacity="0.6"'))
    g.append(glow(0, 6, er * 1.8, 0.3 + 0.3 * t))
    # vents on both sides of the eye
    for s in (-1, 1):
        for k in range(2 + level // 2):
            g.append(rect(s * (er + 6) - (0 if s > 0 else 9), -1 + k * 4.2, 9, 2.2, "#0b141a", 1))
    g.append(rivets([(s * (w - 4), y) for s in (-1, 1) for y in (-r * 0.35, 22)], 1.2))
    return "".join(g), r, top, xs, tube_top, tw


def head_ray(level, fw, fh):
    t = (level - 1) / 2
    r = 27 + 3 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["ray"]
    # focusing prongs rising round the emitter
    prongs = {1: [-1, 1], 2: [-1, 1], 3: [-1, 0, 1]}[level]
    for s in prongs:
        if s == 0:
            x0, yb, yt = 0, -r * 0.8, top + 6
            g.append(path(poly_d([(-3.5, yb), (3.5, yb), (2, yt + 6), (0, yt), (-2, yt + 6)]), "url(#stlh)",
                          stroke(1.1)))
            g.append(circle(0, yt + 4, 3.2, "url(#klens)", stroke(0.7)))
            continue
        bx = s * r * 0.55
        tx = s * (r * 0.42 + 2 * level)
        yt = top + 8 + (0 if level > 1 else 8)
        d = (f"M{f(bx - 4 * s)},{f(-r * 0.55)} C{f(bx + s * 12)},{f(-r * 0.9)} {f(tx + s * 6)},{f(yt + 20)} "
             f"{f(tx)},{f(yt)} L{f(tx - s * 3)},{f(yt + 2)} C{f(tx - s * 1)},{f(yt + 20)} {f(bx + s * 4)},{f(-r * 0.7)} "
             f"{f(bx - s * 8)},{f(-r * 0.45)} Z")
        g.append(path(d, "url(#stlh)", stroke(1.1)))
        # brass rings on the prong
        for k, yy in enumerate((yt + 14, yt + 26)[: 1 + (level >= 2)]):
            g.append(ellipse(tx + s * 2.2 - s * k * 1.6, yy, 4.4, 2, "url(#brs)", stroke(0.7)))
        g.append(circle(tx - s * 1.2, yt + 1, 2.8, "url(#klens)", stroke(0.7)))
    # domed housing
    g.append(path(f"M{f(-r)},28 L{f(-r)},0 A{f(r)},{f(r * 0.95)} 0 0,1 {f(r)},0 L{f(r)},28 Z", "url(#dome)",
                  stroke(1.6)))
    if level >= 2:
        for s in (-1, 1):
            g.append(side_plate(s, r, 2, 26, 3 + 2 * level, brass_edge=level >= 3))
    # coil rings round the emitter
    er = 9 + 2 * level
    for k in range(1 + (level >= 2)):
        rr = er + 5 + k * 5
        g.append(circle(0, 0, rr, "none", f' stroke="{OUTLINE}" stroke-width="4"'))
        g.append(circle(0, 0, rr, "none", f' stroke="{BRASS[2]}" stroke-width="2.4"'))
        g.append(circle(0, 0, rr, "none", f' stroke="{BRASS[0]}" stroke-width="0.8" stroke-dasharray="2 3"'))
    g.append(circle(0, 0, er + 2, "url(#stl)", stroke(1)))
    g.append(circle(0, 0, er, "url(#klensoff)", stroke(0.9)))
    # crystal facets in the lens
    hexp = [(er * 0.6 * math.cos(math.radians(30 + 60 * k)), er * 0.6 * math.sin(math.radians(30 + 60 * k)))
            for k in range(6)]
    g.append(path(poly_d(hexp), "none", f' stroke="{core}" stroke-width="0.8" stroke-opacity="0.6"'))
    g.append(ellipse(-er * 0.3, -er * 0.4, er * 0.33, er * 0.2, "#ffffff", ' opacity="0.6"'))
    g.append(glow(0, 0, er * (1.7 + 0.3 * t), 0.4 + 0.3 * t))
    g.append(rivets([(s * (r - 5), y) for s in (-1, 1) for y in (6, 20)], 1.2))
    return "".join(g), r, top, prongs


def head_freeze(level, fw, fh):
    t = (level - 1) / 2
    r = 27 + 3 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["freeze"]
    # cryo tanks on the sides
    if level >= 2:
        for s in (-1, 1):
            x = s * (r + 2)
            th = 26 + 4 * level
            g.append(rect(x - 6.5, 22 - th, 13, th, "url(#stlh)", 6, stroke(1.1)))
            g.append(rect(x - 4, 25 - th, 8, th - 8, "url(#tank)", 4, stroke(0.7)))
            g.append(rect(x - 7.5, 22 - th * 0.5, 15, 3.5, "url(#brsh)", 1, stroke(0.7)))
    # crystal spikes
    spikes = {1: [(0, 1.0)], 2: [(-1, 0.72), (0, 1.0), (1, 0.72)], 3: [(-2, 0.55), (-1, 0.8), (0, 1.0), (1, 0.8),
                                                                        (2, 0.55)]}[level]
    base_y = -r * 0.45
    for k, sc in spikes:
        ang = k * 17
        length = (-(top + 4) + base_y) * sc
        wdt = 6 + 1.5 * level if k == 0 else 4.5 + level
        d = poly_d([(-wdt, 0), (-wdt * 0.7, -length * 0.8), (0, -length), (wdt * 0.7, -length * 0.8), (wdt, 0)])
        g.append(f'<g transform="translate(0,{f(base_y)}) rotate({ang})">' + path(d, "url(#ice)", stroke(1.1)) +
                 path(poly_d([(0, -2), (0, -length * 0.95)], False), "none",
                      f' stroke="#ffffff" stroke-width="0.9" stroke-opacity="0.75"') + "</g>")
    # hexagonal housing
    hexp = [(r * math.cos(math.radians(60 * k)), r * 0.86 * math.sin(math.radians(60 * k))) for k in range(6)]
    hexp = [(x, min(y, 28)) for x, y in hexp]
    g.append(path(poly_d(hexp), "url(#dome)", stroke(1.6)))
    inner = [(x * 0.7, y * 0.7) for x, y in hexp]
    g.append(path(poly_d(inner), "url(#stl)", stroke(1)))
    for (x0, y0), (x1, y1) in zip(hexp, inner):
        g.append(path(poly_d([(x0, y0), (x1, y1)], False), "none",
                      f' stroke="{STEEL[4]}" stroke-width="0.8" stroke-opacity="0.7"'))
    # frost strips on the upper faces
    for s in (-1, 1):
        g.append(path(poly_d([(s * r * 0.5, -r * 0.72), (s * r * 0.86, -r * 0.1)], False), "none",
                      f' stroke="{main}" stroke-width="2" stroke-linecap="round" stroke-opacity="{f(0.6 + 0.3 * t)}"'))
    if level >= 3:
        for s in (-1, 1):
            g.append(side_plate(s, r, 4, 26, 7, brass_edge=True))
    # the shock crystal over the pivot
    er = 8 + 1.6 * level
    gem = [(er * math.cos(math.radians(30 + 60 * k)), er * math.sin(math.radians(30 + 60 * k))) for k in range(6)]
    g.append(circle(0, 0, er + 3, "url(#brs)", stroke(1)))
    g.append(path(poly_d(gem), "url(#klensoff)", stroke(0.9)))
    g.append(path(poly_d([gem[0], (0, 0), gem[2], (0, 0), gem[4]], False), "none",
                  f' stroke="#ffffff" stroke-width="0.7" stroke-opacity="0.6"'))
    g.append(glow(0, 0, er * (1.8 + 0.3 * t), 0.4 + 0.3 * t))
    g.append(rivets([(x * 0.85, y * 0.85) for x, y in hexp[:3]], 1.2))
    return "".join(g), r, top, spikes


def turret_sheet(kind, level):
    maxl = MAX_LEVEL[kind]
    fw, fh = HEAD_SIZES[maxl][level - 1]
    t = (level - 1) / (maxl - 1)
    core, light, main, deep = KIND[kind]
    defs = common_metal_defs() + kind_defs(kind)
    defs.append(rad("orb", [(0, light, 0.9), (0.55, main, 0.7), (1, deep, 0.95)], cx=0.45, cy=0.4, r=0.6))
    defs.append(lin("knose", [(0, core), (0.4, light), (1, deep)]))
    defs.append(lin("ice", [(0, "#ffffff"), (0.35, light), (0.8, main), (1, deep)], x1=0, y1=1, x2=0.3, y2=0))
    defs.append(lin("tank", [(0, deep), (0.5, light), (1, deep)], x2=1, y2=0))
    defs.append(blur_filter("soft", 1.6))
    px, py = fw / 2, fh - PIVOT_FROM_BOTTOM
    extra = None
    if kind == "laser":
        body, r, top = head_laser(level, fw, fh)
    elif kind == "plasma":
        body, r, top = head_plasma(level, fw, fh)
    elif kind == "flak":
        body, r, top = head_flak(level, fw, fh)
    elif kind == "rocket":
        body, r, top, xs, tube_top, tw = head_rocket(level, fw, fh)
        extra = (xs, tube_top, tw)
    elif kind == "ray":
        body, r, top, prongs = head_ray(level, fw, fh)
    else:
        body, r, top, spikes = head_freeze(level, fw, fh)
    defs.append(f'<g id="head">{body}</g>')
    use = f'<g transform="translate({f(px)},{f(py)})"><use xlink:href="#head"/></g>'
    overlays = ["", "", ""]
    for i, power in ((1, 1.0), (2, 0.55)):
        o = []
        boost = 0.75 + 0.35 * t
        if kind in ("laser", "plasma", "flak"):
            cy = -2 if kind == "flak" else 0
            o.append(glow(0, cy, r * (0.75 + 0.2 * t) * (0.7 + 0.3 * power), power * boost, "khalo"))
            o.append(glow(0, cy, 8 + 2 * level * power, power))
            if kind == "laser":
                for s in (-1, 1):
                    a = math.radians(-90 + s * 45)
                    o.append(glow(r * 0.83 * math.cos(a), r * 0.83 * 0.94 * math.sin(a), 6 + 2 * t, power * 0.9))
            if kind == "plasma":
                o.append(circle(0, 0, r * 0.72, "none", f' stroke="{light}" stroke-width="{f(2 + power)}" '
                                f'stroke-opacity="{f(0.5 * power + 0.2)}" filter="url(#soft)"'))
        elif kind == "rocket":
            xs, tube_top, tw = extra
            for x in xs:
                o.append(glow(x, tube_top - 2, tw * (0.9 + 0.5 * power), power))
                if i == 2:
                    for bx, by, br in ((-3, -8, 2.2), (3, -13, 1.6), (-1, -18, 1.2)):
                        o.append(circle(x + bx, tube_top + by, br, "none",
                                        ' stroke="#d8f4ff" stroke-width="0.8" stroke-opacity="0.7"'))
            o.append(glow(0, 6, 10 + 2 * level, power * 0.8))
        elif kind == "ray":
            er = 9 + 2 * level
            o.append(glow(0, 0, er * (1.6 + 0.8 * power), power * boost, "khalo"))
            o.append(glow(0, 0, er * (1.0 + 0.5 * power), power))
            for s in prongs:
                if s == 0:
                    o.append(glow(0, top + 10, 7 + 3 * power, power))
                else:
                    tx = s * (r * 0.42 + 2 * level) - s * 1.2
                    yt = top + 9 + (0 if level > 1 else 8)
                    o.append(glow(tx, yt, 6 + 3 * power, power))
            if i == 1:
                # an arc jumping between the prong tips
                pr = [s for s in prongs if s != 0]
                x0 = -(r * 0.42 + 2 * level) + 1.2
                x1 = -x0
                yt = top + 9 + (0 if level > 1 else 8)
                d = f"M{f(x0)},{f(yt)} L{f(x0 * 0.5)},{f(yt + 6)} L{f(x0 * 0.15)},{f(yt - 2)} L{f(-x0 * 0.3)},{f(yt + 7)} L{f(x1)},{f(yt)}"
                o.append(path(d, "none", f' stroke="{light}" stroke-width="3" stroke-opacity="0.6" filter="url(#soft)"'))
                o.append(path(d, "none", f' stroke="{core}" stroke-width="1.1" stroke-linejoin="round"'))
        else:
            er = 8 + 1.6 * level
            o.append(glow(0, 0, er * (1.8 + 0.8 * power), power * boost, "khalo"))
            o.append(glow(0, 0, er * (1.1 + 0.4 * power), power))
            ring = er * (2.0 if i == 1 else 2.9)
            o.append(circle(0, 0, ring, "none", f' stroke="{light}" stroke-width="{f(2.5 * power + 1)}" '
                            f'stroke-opacity="{f(0.75 * power + 0.15)}" filter="url(#soft)"'))
            o.append(circle(0, 0, ring, "none", f' stroke="{core}" stroke-width="0.9" stroke-opacity="{f(0.8 * power)}"'))
            o.append(glow(0, top + 8, 6 + 4 * power, power * 0.9))
        overlays[i] = f'<g transform="translate({f(px)},{f(py)})">' + "".join(o) + "</g>"
    names = {"laser": "Laser", "plasma": "Plasma", "rocket": "Torpedo", "ray": "Beam", "flak": "Flak",
             "freeze": "Shock"}
    return three_frames(fw, fh, defs, [use] * 3, overlays,
                        f"{names[kind]} turret head, level {level}: normal frame, then two firing frames")


# ---------------------------------------------------------------- cannons
#
# A cannon frame is cw x ch with its pivot at the bottom centre; the lower
# half hides under the head's cupola, so the detail sits near the muzzle.

CANNON_SIZES = {
    "laser": [(18, 54), (18, 57), (21, 60), (21, 63), (21, 66)],
    "plasma": [(21, 54), (21, 57), (24, 60), (24, 63), (27, 66)],
    "flak": [(21, 56), (24, 60), (27, 64)],
}


def cannon_body(kind, level, cw, ch):
    c = cw / 2
    core, light, main, deep = KIND[kind]
    g = []
    if kind == "laser":
        bw = 6 + 0.9 * level
        tip = 9
        # breech
        g.append(rect(c - bw / 2 - 2.5, ch - 22, bw + 5, 22, "url(#stlh)", 2, stroke(1)))
        # barrel
        g.append(rect(c - bw / 2, tip + 4, bw, ch - 22 - tip - 2, "url(#stlh)", 1, stroke(1)))
        if level >= 3:
            g.append(rect(c - 0.9, tip + 8, 1.8, ch - 34 - tip, "url(#kbar)", 0.9, ' opacity="0.9"'))
        for k in range(min(level, 4)):
            y = ch - 30 - k * 6.5
            g.append(rect(c - bw / 2 - 1.5, y, bw + 3, 3, "url(#brsh)", 1, stroke(0.7)))
        # emitter head
        g.append(path(poly_d([(c - bw / 2 - 2, tip + 7), (c + bw / 2 + 2, tip + 7), (c + bw / 2, tip),
                              (c - bw / 2, tip)]), "url(#brsh)", stroke(0.9)))
        g.append(rect(c - bw / 2 + 1, tip - 3, bw - 2, 4, "url(#kbarh)", 1, stroke(0.7)))
        muzzle = (c, tip - 2)
    elif kind == "plasma":
        bw = 8 + 1.0 * level
        tip = 9
        g.append(rect(c - bw / 2 - 3, ch - 22, bw + 6, 22, "url(#stlh)", 3, stroke(1)))
        g.append(rect(c - bw / 2, tip + 8, bw, ch - 22 - tip - 6, "url(#stlh)", 1.5, stroke(1)))
        for k in range(1 + level // 2):
            y = ch - 31 - k * 7
            g.append(rect(c - bw / 2 - 1.8, y, bw + 3.6, 4, f"url(#kbarh)", 2, stroke(0.7)))
        # forked emitter with the charge orb between the prongs
        pw = 2.6 + 0.2 * level
        for s in (-1, 1):
            x = c + s * (bw / 2 - pw / 2)
            g.append(path(poly_d([(x - pw / 2, tip + 10), (x + pw / 2, tip + 10), (x + pw / 2 - s * 0.5, tip - 1),
                                  (x - pw / 2 - s * 0.5, tip - 1)]), "url(#brsh)", stroke(0.8)))
        g.append(circle(c, tip + 4, bw / 2 - pw + 0.5, "url(#klensoff)", stroke(0.6)))
        muzzle = (c, tip + 2)
    else:
        bw = 7 + 1.2 * level
        tip = 9
        g.append(rect(c - bw / 2 - 3, ch - 22, bw + 6, 22, "url(#stlh)", 2.5, stroke(1)))
        barrels = [c] if level < 3 else [c - bw * 0.3, c + bw * 0.3]
        bwid = bw if level < 3 else bw * 0.55
        for x in barrels:
            g.append(rect(x - bwid / 2, tip + 6, bwid, ch - 22 - tip - 4, "url(#stlh)", 1, stroke(1)))
        g.append(rect(c - bw / 2 - 1.5, ch - 32, bw + 3, 4, "url(#brsh)", 1, stroke(0.7)))
        # muzzle brake with a yellow band
        g.append(rect(c - bw / 2 - 2, tip, bw + 4, 9, "url(#stlh)", 1.5, stroke(1)))
        g.append(rect(c - bw / 2 - 2, tip + 3, bw + 4, 2.6, main, 0, stroke(0.6)))
        for x in barrels:
            g.append(rect(x - bwid / 2 + 1, tip - 1, bwid - 2, 2.5, "#0b141a", 0.8))
        muzzle = (c, tip - 1)
    return "".join(g), muzzle


def cannon_sheet(kind, level):
    cw, ch = CANNON_SIZES[kind][level - 1]
    defs = common_metal_defs() + kind_defs(kind)
    body, (mx, my) = cannon_body(kind, level, cw, ch)
    defs.append(f'<g id="gun">{body}</g>')
    core, light, main, deep = KIND[kind]
    frames = []
    overlays = []
    nl = CANNON_SIZES[kind]
    t = (level - 1) / (len(nl) - 1)
    for i, (recoil, power) in enumerate(((0, 0), (3.5, 1.0), (1.5, 0.5))):
        frames.append(f'<use xlink:href="#gun" y="{f(recoil)}"/>')
        o = []
        if power:
            o.append(glow(mx, my + recoil, cw * (0.42 + 0.1 * t) * (0.6 + 0.4 * power) + 2, power))
            o.append(ellipse(mx, my + recoil - 2, cw * 0.12 + 1, 5 + 4 * power, f"url(#kglow)", f' opacity="{f(power)}"'))
        overlays.append("".join(o))
    names = {"laser": "Laser", "plasma": "Plasma", "flak": "Flak"}
    return three_frames(cw, ch, defs, frames, overlays,
                        f"{names[kind]} cannon, level {level}: normal frame, then two firing frames with recoil")


# ---------------------------------------------------------------- turret platform and range marker


def platform_svg():
    w, h = 120, 60
    defs = common_metal_defs() + kind_defs("ray")
    g = []
    # feet flange
    g.append(path(poly_d([(4, 50), (116, 50), (120, 57), (120, 60), (0, 60), (0, 57)]), "url(#stl)", stroke(1.3)))
    # tapered pedestal
    body = [(14, 8), (106, 8), (112, 50), (8, 50)]
    g.append(path(poly_d(body), "url(#stlh)", stroke(1.5)))
    g.append(path(poly_d([(15, 10), (105, 10)], False), "none", f' stroke="{STEEL[0]}" stroke-width="1" stroke-opacity="0.6"'))
    # panel seams and a dark inspection window
    for x0, x1 in ((38, 36), (82, 84)):
        g.append(path(poly_d([(x0, 12), (x1, 48)], False), "none", f' stroke="{STEEL[5]}" stroke-width="1.1" stroke-opacity="0.8"'))
    g.append(rect(46, 24, 28, 12, "url(#pit)", 3, stroke(1)))
    for k in range(3):
        g.append(circle(53 + 7 * k, 30, 1.8, "url(#kglow)"))
        g.append(circle(53 + 7 * k, 30, 1, "#dffcff"))
    g.append(rivets([(18, 16), (102, 16), (16, 42), (104, 42)] + [(10 + 12.5 * k, 54.5) for k in range(9)], 1.3))
    # brass lip that hides the neck of the head
    g.append(rect(9, 1, 102, 9, "url(#brs)", 4.5, stroke(1.3)))
    g.append(path(poly_d([(14, 3), (106, 3)], False), "none", f' stroke="{BRASS[0]}" stroke-width="1.1" stroke-opacity="0.8"'))
    # hazard ticks on the flange
    for x in (20, 100):
        g.append(rect(x - 6, 51.5, 12, 3, KIND["flak"][2], 1, stroke(0.6)))
    return svg(w, h, defs, g, "Turret platform: steel pedestal with a brass lip")


def radius_svg():
    s = 256
    c = s / 2
    defs = [rad("fill", [(0, "#7fe9ff", 0), (0.8, "#7fe9ff", 0.04), (0.97, "#9ff4ff", 0.16), (1, "#9ff4ff", 0)], r=0.5)]
    g = [circle(c, c, c - 1, "url(#fill)")]
    g.append(circle(c, c, c - 6, "none", ' stroke="#b8f6ff" stroke-width="2" stroke-opacity="0.35"'))
    g.append(circle(c, c, c - 6, "none", ' stroke="#e8fdff" stroke-width="2" stroke-opacity="0.5" stroke-dasharray="14 10"'))
    for k in range(24):
        a = 2 * math.pi * k / 24
        x0, y0 = c + (c - 14) * math.cos(a), c + (c - 14) * math.sin(a)
        x1, y1 = c + (c - 20) * math.cos(a), c + (c - 20) * math.sin(a)
        g.append(path(poly_d([(x0, y0), (x1, y1)], False), "none", ' stroke="#b8f6ff" stroke-width="1.5" stroke-opacity="0.3"'))
    return svg(s, s, defs, g, "Turret range marker: a faint ring")


def main():
    for kind, maxl in MAX_LEVEL.items():
        for level in range(1, maxl + 1):
            write(f"turrets/{kind}_{level}.svg", turret_sheet(kind, level))
    for kind, sizes in CANNON_SIZES.items():
        for level in range(1, len(sizes) + 1):
            write(f"cannons/{kind}_gun_{level}.svg", cannon_sheet(kind, level))
    write("turrets/platform_1.svg", platform_svg())
    write("turrets/turret_radius.svg", radius_svg())


if __name__ == "__main__":
    main()
