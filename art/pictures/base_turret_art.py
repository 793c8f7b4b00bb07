#!/usr/bin/env python3
"""Writes the SVG drawings of the player's base, the turret heads, their
cannons, the deep-sea background, the window icon and the plain white
pictures.

The SVG files it writes are the committed sources the build renders; run this
script again after changing a drawing here:

    python3 art/pictures/base_turret_art.py [FOLDER]

FOLDER (by default the pictures folder beside this script) is where the files
go; the tests write them into a folder of their own and compare.

Everything shares one palette: brushed steel lit from the sea surface above,
warm brass trim, and the glow colour of each weapon kind.
"""

import math
import os
import sys

OUT = os.path.dirname(os.path.abspath(__file__))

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


def poly_d(points, closed=True):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return d + (" Z" if closed else "")


def stops(colour_stops):
    out = []
    for s in colour_stops:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        extra = f' stop-opacity="{f(op)}"' if op != 1 else ""
        out.append(f'<stop offset="{f(off)}" stop-color="{col}"{extra}/>')
    return "".join(out)


def lin(gid, colour_stops, x1=0, y1=0, x2=0, y2=1, user=False, extra=""):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    return (
        f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}{extra}>'
        f"{stops(colour_stops)}</linearGradient>"
    )


def rad(gid, colour_stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False, extra=""):
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    foc = ""
    if fx is not None:
        foc = f' fx="{f(fx)}" fy="{f(fy)}"'
    return (
        f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{foc}{units}{extra}>'
        f"{stops(colour_stops)}</radialGradient>"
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
    path = os.path.join(OUT, rel)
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


def back_ring(r, squash):
    """A brass ring with four emitters standing behind the cupola of a top-level head."""
    rr = r + 3.5
    g = [ellipse(0, 0, rr, rr * squash, "none", f' stroke="{OUTLINE}" stroke-width="7"'),
         ellipse(0, 0, rr, rr * squash, "none", f' stroke="{BRASS[2]}" stroke-width="4.6"'),
         ellipse(0, -0.8, rr, rr * squash, "none", f' stroke="{BRASS[0]}" stroke-width="1" stroke-opacity="0.7"')]
    for a in (-150, -30, 150, 30):
        x, y = rr * math.cos(math.radians(a)), rr * squash * math.sin(math.radians(a))
        g.append(circle(x, y, 3.4, "url(#brs)", stroke(0.8)))
        g.append(circle(x, y, 2, "url(#klens)"))
    return "".join(g)


def head_laser(level, fw, fh):
    t = (level - 1) / 4
    r = 26 + 2 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = []
    g.append(collar(r))
    if level >= 2:
        reach = 2 + level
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
    if level == 5:
        g.append(back_ring(r, 0.94))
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
    # the lens over the cannon mount
    lr = 6.5 + 0.9 * level
    g.append(circle(0, 0, lr + 2.6, "url(#brs)", stroke(1.1)))
    g.append(circle(0, 0, lr, "url(#klensoff)", stroke(0.8)))
    g.append(ellipse(-lr * 0.3, -lr * 0.38, lr * 0.35, lr * 0.22, "#ffffff", ' opacity="0.6"'))
    g.append(glow(0, 0, lr * (1.6 + 0.4 * t), 0.35 + 0.3 * t))
    ext = max(r * 0.93, r + 3.5 + 3.5 + 0.5 if level == 5 else 0, r + 4 + level + 2.7 if level >= 2 else 0)
    return "".join(g), r, top, ext


def head_plasma(level, fw, fh):
    t = (level - 1) / 4
    r = 26 + 2 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["plasma"]
    # capacitor orbs on struts
    orbs = []
    if level >= 2:
        orbs.append((r + 1, 4, 5 + 0.6 * level))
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
    if level == 5:
        g.append(back_ring(r, 1.0))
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
    ext = max([r + 0.8, r + 3 + level + 2.7 if level >= 3 else 0] + [ox + orr + 2.2 for ox, oy, orr in orbs])
    return "".join(g), r, top, ext


def head_flak(level, fw, fh):
    t = (level - 1) / 2
    r = 28 + 3 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["flak"]
    # ammunition drums on the sides
    drums = [(-1,)] if level == 1 else [(-1,), (1,)]
    w = r * 0.88
    dr = 8 + 1.2 * level
    for (s,) in drums:
        x = s * (w + 2)
        g.append(rect(x - s * 8 - 6, -2, 12, 14, "url(#stl)", 2, stroke(1)))
        g.append(circle(x, 6, dr, "url(#stl)", stroke(1.4)))
        g.append(circle(x, 6, dr * 0.72, "url(#dome)", stroke(0.9)))
        g.append(circle(x, 6, dr * 0.72, "none", f' stroke="{main}" stroke-width="1.6" stroke-dasharray="3 2.2"'))
        g.append(circle(x, 6, 2.4, "url(#rivet)", stroke(0.6)))
    if level >= 3:
        for s in (-1, 1):
            g.append(side_plate(s, r - 4, 12, 30, 8, brass_edge=True))
    # chunky low box housing with rounded shoulders
    hb = [(-w, 26), (-w, -r * 0.3), (-w * 0.7, -r * 0.68), (w * 0.7, -r * 0.68), (w, -r * 0.3), (w, 26)]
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
        g.append(path(poly_d([(s * w * 0.95, -r * 0.28), (s * w * 0.7, -r * 0.62), (s * w * 0.45, -r * 0.62),
                              (s * w * 0.62, -r * 0.25)]), "url(#stl)", stroke(0.9)))
    g.append(rivets([(s * (w - 5), y) for s in (-1, 1) for y in (-4, 20)], 1.3))
    # the mount ring of the barrels
    hr = 11 + 1.5 * level
    g.append(circle(0, -2, hr + 3, "url(#brs)", stroke(1.2)))
    g.append(circle(0, -2, hr, "url(#pit)", stroke(1)))
    g.append(circle(0, -2, hr * 0.55, "url(#klensoff)", stroke(0.8)))
    g.append(glow(0, -2, hr * 0.9, 0.25 + 0.3 * t))
    if level >= 2:
        # rangefinder on the left shoulder
        g.append(rect(-w * 0.72, -r * 0.68 - 7, 16, 7, "url(#stl)", 2, stroke(1)))
        g.append(circle(-w * 0.72 + 4, -r * 0.68 - 3.5, 2.2, "url(#klens)", stroke(0.6)))
    ext = max(w + 2 + dr + 0.7, r - 4 + 8 + 2.7 if level >= 3 else 0)
    return "".join(g), r, top, ext


def head_rocket(level, fw, fh):
    t = (level - 1) / 4
    r = 25 + 2.2 * level
    top = -(fh - PIVOT_FROM_BOTTOM)
    g = [collar(r)]
    core, light, main, deep = KIND["rocket"]
    tubes = {1: (2, 13, 16), 2: (2, 15, 18), 3: (3, 13, 14.5), 4: (4, 12, 13), 5: (4, 13, 14)}[level]
    n, tw, step = tubes
    tube_top = top + 14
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
        for yy in ((tube_top + tube_bot) / 2,):
            g.append(rect(x - tw / 2 - 1.2, yy, tw + 2.4, 4, "url(#brsh)", 1, stroke(0.8)))
        # the warhead of a loaded torpedo peeking out of the brass mouth
        g.append(path(f"M{f(x - tw / 2 + 2.4)},{f(tube_top + 2)} C{f(x - tw / 2 + 2.4)},{f(tube_top - tw * 0.4)} "
                      f"{f(x + tw / 2 - 2.4)},{f(tube_top - tw * 0.4)} {f(x + tw / 2 - 2.4)},{f(tube_top + 2)} Z",
                      "url(#knose)", stroke(0.8)))
        g.append(ellipse(x - tw * 0.12, tube_top - tw * 0.14, tw * 0.12, tw * 0.07, "#ffffff", ' opacity="0.7"'))
        g.append(rect(x - tw / 2 - 1, tube_top, tw + 2, 4.2, "url(#brsh)", 1.4, stroke(0.9)))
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
    ext = max(r + 0.8, r + 10.6 if level >= 5 else 0, r + 4 + level + 0.7 if level >= 3 else 0,
              max(xs) + tw / 2 + 2)
    return "".join(g), r, top, ext, xs, tube_top, tw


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
            g.append(side_plate(s, r, 2, 26, 2 + level, brass_edge=level >= 3))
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
    ext = max(r + 0.8, r + 4 + level + 0.7 if level >= 2 else 0, r * 0.42 + 2 * level + 7)
    return "".join(g), r, top, ext, prongs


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
    ext = max(r + 0.8, r + 2 + 8.2 if level >= 2 else 0, r + 9.7 if level >= 3 else 0)
    return "".join(g), r, top, ext, spikes


def head_parts(kind, level):
    """The drawing of one head: its defs (holding the body as #head), frame size,
    pivot and the overlays of the three frames."""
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
    extra = None
    if kind == "laser":
        body, r, top, ext = head_laser(level, fw, fh)
    elif kind == "plasma":
        body, r, top, ext = head_plasma(level, fw, fh)
    elif kind == "flak":
        body, r, top, ext = head_flak(level, fw, fh)
    elif kind == "rocket":
        body, r, top, ext, xs, tube_top, tw = head_rocket(level, fw, fh)
        extra = (xs, tube_top, tw)
    elif kind == "ray":
        body, r, top, ext, prongs = head_ray(level, fw, fh)
    else:
        body, r, top, ext, spikes = head_freeze(level, fw, fh)
    # widen the frame when the armour would touch the cut between frames
    fw = max(fw, 2 * math.ceil(ext + 2))
    px, py = fw / 2, fh - PIVOT_FROM_BOTTOM
    defs.append(f'<g id="head">{body}</g>')
    use = f'<g transform="translate({f(px)},{f(py)})"><use xlink:href="#head"/></g>'
    overlays = ["", "", ""]
    for i, power in ((1, 1.0), (2, 0.55)):
        o = []
        boost = 0.75 + 0.35 * t
        if kind in ("laser", "plasma", "flak"):
            cy = -2 if kind == "flak" else 0
            o.append(glow(0, cy, r * (0.75 + 0.2 * t) * (0.7 + 0.3 * power), power * boost, "khalo"))
            o.append(glow(0, cy, 9 + 2.6 * level * power, power))
            o.append(glow(0, cy, r * 0.6, 0.5 * power))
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
                o.append(glow(x, tube_top - 1, min(tw * (0.8 + 0.4 * power), 14.5), power))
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
            o.append(glow(0, top + 10, 5 + 4 * power, power * 0.9))
        overlays[i] = f'<g transform="translate({f(px)},{f(py)})">' + "".join(o) + "</g>"
    return defs, fw, fh, px, py, overlays


def turret_sheet(kind, level):
    defs, fw, fh, px, py, overlays = head_parts(kind, level)
    use = f'<g transform="translate({f(px)},{f(py)})"><use xlink:href="#head"/></g>'
    names = {"laser": "Laser", "plasma": "Plasma", "rocket": "Torpedo", "ray": "Beam", "flak": "Flak",
             "freeze": "Shock"}
    return three_frames(fw, fh, defs, [use] * 3, overlays,
                        f"{names[kind]} turret head, level {level}: normal frame, then two firing frames")


# ---------------------------------------------------------------- cannons
#
# A cannon frame is cw x ch with its pivot at the bottom centre; the lower
# half hides under the head's cupola, so the detail sits near the muzzle.

CANNON_SIZES = {
    "laser": [(18, 58), (18, 61), (21, 64), (21, 67), (21, 70)],
    "plasma": [(21, 58), (21, 61), (24, 64), (24, 67), (27, 70)],
    "flak": [(21, 62), (24, 66), (27, 70)],
}


def cannon_body(kind, level, cw, ch):
    c = cw / 2
    core, light, main, deep = KIND[kind]
    g = []
    if kind == "laser":
        bw = 6 + 0.9 * level
        tip = 12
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
        tip = 12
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
        tip = 12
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
            gr = min(cw / 2 - 0.5, cw * (0.4 + 0.1 * t) * (0.7 + 0.3 * power) + 1.5)
            o.append(glow(mx, my + recoil, gr, power))
            fy = my + recoil - 3
            o.append(ellipse(mx, fy, cw * 0.14 + 1, min(fy - 0.5, 4 + 5 * power), "url(#kglow)",
                             f' opacity="{f(power)}"'))
        overlays.append("".join(o))
    names = {"laser": "Laser", "plasma": "Plasma", "flak": "Flak"}
    return three_frames(cw, ch, defs, frames, overlays,
                        f"{names[kind]} cannon, level {level}: normal frame, then two firing frames with recoil")


# ---------------------------------------------------------------- turret platform and range marker


def platform_svg():
    defs, g = platform_parts()
    return svg(120, 60, defs, g, "Turret platform: steel pedestal with a brass lip")


def platform_parts():
    defs = common_metal_defs() + kind_defs("ray")
    defs.append(lin("ped", [(0, STEEL[5]), (0.12, STEEL[3]), (0.4, STEEL[2]), (0.6, STEEL[3]), (0.88, STEEL[4]),
                            (1, STEEL[5])], x2=1, y2=0))
    defs.append(lin("shade", [(0, "#000000", 0.35), (0.35, "#000000", 0), (1, "#000000", 0.25)]))
    g = []
    # foot flange bolted to the deck
    g.append(path(poly_d([(8, 49), (112, 49), (119, 55), (119, 60), (1, 60), (1, 55)]), "url(#stl)", stroke(1.3)))
    g.append(path(poly_d([(3, 55.5), (117, 55.5)], False), "none", f' stroke="{STEEL[1]}" stroke-width="0.9" stroke-opacity="0.6"'))
    # tapered pedestal
    body = [(22, 7), (98, 7), (106, 49), (14, 49)]
    g.append(path(poly_d(body), "url(#ped)", stroke(1.5)))
    g.append(path(poly_d(body), "url(#shade)"))
    # armour panels
    for x0, x1 in ((42, 40), (78, 80)):
        g.append(path(poly_d([(x0, 10), (x1, 47)], False), "none", f' stroke="{STEEL[5]}" stroke-width="1.2"'))
        g.append(path(poly_d([(x0 + 1.2, 10), (x1 + 1.2, 47)], False), "none",
                      f' stroke="{STEEL[1]}" stroke-width="0.6" stroke-opacity="0.5"'))
    # status lights in a recessed strip
    g.append(rect(47, 27, 26, 8, "url(#pit)", 3, stroke(1)))
    for k in range(3):
        g.append(circle(53 + 7 * k, 31, 3.2, "url(#kglow)", ' opacity="0.8"'))
        g.append(circle(53 + 7 * k, 31, 1.2, "#e6fdff"))
    # vents on the side panels
    for x in (26, 83):
        for k in range(4):
            g.append(rect(x + (k * 0.3 if x < 60 else -k * 0.3), 21 + k * 5, 11, 2, "#0a1218", 1))
    g.append(rivets([(25, 13), (95, 13), (19, 44), (101, 44)] + [(8 + 13 * k, 54) for k in range(9)], 1.25))
    # brass lip that hides the neck of the head
    g.append(rect(16, 1, 88, 8, "url(#brs)", 4, stroke(1.3)))
    g.append(path(poly_d([(21, 2.8), (99, 2.8)], False), "none", f' stroke="{BRASS[0]}" stroke-width="1" stroke-opacity="0.8"'))
    g.append(path(poly_d([(22, 9.6), (98, 9.6)], False), "none", ' stroke="#000000" stroke-width="1.4" stroke-opacity="0.35"'))
    return defs, g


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


# ---------------------------------------------------------------- the base
#
# The base pictures stand on one another: the floor strip along the bottom of
# the screen, the long platform on it, and the station building on the left
# end of the platform. Their decorations (lamps, beacons, hatches, screws,
# searchlights) are separate sprites the game lays over them at fixed
# fractions of the picture they decorate, so the building and the platform
# draw the fittings those sprites sit in.

BASE_W, BASE_H = 330, 400  # the building
DECK_W, DECK_H = 1100, 110  # the platform
SLOT_X = [0.335 * DECK_W + 0.13 * DECK_W * i for i in range(5)]


def base_defs():
    d = common_metal_defs()
    d += [
        lin("hull", [(0, "#6f8898"), (0.08, "#4f6676"), (0.5, "#364b5a"), (1, "#1b2833")]),
        lin("hullside", [(0, "#141f28"), (0.06, "#2b3d4b"), (0.2, "#3d5363"), (0.75, "#33485a"), (0.93, "#22313d"),
                         (1, "#121b23")], x2=1, y2=0),
        lin("deck", [(0, "#8ba3b2"), (0.15, "#5b7385"), (0.55, "#3a4f60"), (1, "#1d2a35")]),
        lin("girder", [(0, "#2b3c4a"), (0.5, "#4a6172"), (1, "#1c2833")], x2=1, y2=0),
        lin("dark", [(0, "#1d2b36"), (1, "#0b141b")]),
        lin("win", [(0, WINDOW[0]), (0.3, WINDOW[1]), (0.8, WINDOW[2]), (1, WINDOW[3])]),
        rad("winr", [(0, WINDOW[0]), (0.35, WINDOW[1]), (0.85, WINDOW[2]), (1, WINDOW[3])], cx=0.5, cy=0.55, r=0.6),
        rad("glass", [(0, "#7fe0e6", 0.55), (0.45, "#2b8c9c", 0.5), (0.85, "#0f4a5c", 0.75), (1, "#08303f", 0.9)],
            cx=0.4, cy=0.3, r=0.75),
        lin("glasssh", [(0, "#ffffff", 0.5), (0.4, "#ffffff", 0.08), (1, "#ffffff", 0)], x1=0, y1=0, x2=1, y2=1),
        rad("warm", [(0, "#ffe2a0", 0.55), (0.5, "#ffb54a", 0.2), (1, "#ff9a30", 0)]),
        rad("cyanglow", [(0, "#e8feff", 1), (0.25, "#8ff2ff", 0.8), (0.6, "#27c8e8", 0.25), (1, "#27c8e8", 0)]),
        lin("pipe", [(0, BRASS[4]), (0.3, BRASS[1]), (0.5, BRASS[0]), (0.7, BRASS[2]), (1, BRASS[4])], x2=1, y2=0),
        lin("pipev", [(0, BRASS[4]), (0.3, BRASS[1]), (0.5, BRASS[0]), (0.7, BRASS[2]), (1, BRASS[4])]),
        lin("spipe", [(0, STEEL[5]), (0.35, STEEL[2]), (0.5, STEEL[1]), (0.7, STEEL[3]), (1, STEEL[5])], x2=1, y2=0),
        lin("spipev", [(0, STEEL[5]), (0.35, STEEL[2]), (0.5, STEEL[1]), (0.7, STEEL[3]), (1, STEEL[5])]),
        lin("topshade", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.35)]),
        rad("ao", [(0, "#000000", 0.5), (1, "#000000", 0)]),
        lin("plate", [(0, "#566f80"), (0.5, "#3f5566"), (1, "#2a3b48")]),
    ]
    return d


def hline(x0, x1, y, col, w=1.0, op=1.0):
    o = f' stroke-opacity="{f(op)}"' if op != 1 else ""
    return f'<path d="M{f(x0)},{f(y)} H{f(x1)}" stroke="{col}" stroke-width="{f(w)}" fill="none"{o}/>'


def vline(x, y0, y1, col, w=1.0, op=1.0):
    o = f' stroke-opacity="{f(op)}"' if op != 1 else ""
    return f'<path d="M{f(x)},{f(y0)} V{f(y1)}" stroke="{col}" stroke-width="{f(w)}" fill="none"{o}/>'


def porthole(cx, cy, r, lit=True):
    g = [circle(cx, cy, r + 3.2, "url(#brs)", stroke(1.3))]
    g.append(circle(cx, cy, r + 1, "#0b141b"))
    g.append(circle(cx, cy, r, "url(#winr)" if lit else "url(#glass)"))
    g.append(path(f"M{f(cx - r * 0.7)},{f(cy - r * 0.1)} A{f(r * 0.75)},{f(r * 0.75)} 0 0,1 {f(cx + r * 0.1)},{f(cy - r * 0.7)}",
                  "none", ' stroke="#ffffff" stroke-width="1.4" stroke-opacity="0.55" stroke-linecap="round"'))
    for k in range(6):
        a = math.radians(30 + 60 * k)
        g.append(circle(cx + (r + 2.1) * math.cos(a), cy + (r + 2.1) * math.sin(a), 0.9, BRASS[4]))
    return "".join(g)


def lamp_socket(cx, cy, r=6):
    """A dark socket with a brass ring that a light sprite is laid over."""
    return circle(cx, cy, r + 2, "url(#brs)", stroke(1)) + circle(cx, cy, r, "url(#pit)")


def searchlight_housing(cx, cy, facing):
    """A round searchlight head; `facing` is the direction its beam leaves in (degrees, 0 = right)."""
    g = [f'<g transform="translate({f(cx)},{f(cy)}) rotate({f(facing)})">']
    g.append(rect(-14, -4, 10, 8, "url(#stl)", 1.5, stroke(1)))
    g.append(path("M-6,-9 L4,-11 L4,11 L-6,9 Z", "url(#stl)", stroke(1.2)))
    g.append(ellipse(4.5, 0, 3.5, 11, "url(#brs)", stroke(1)))
    g.append(ellipse(5, 0, 2, 8.5, "#fff3cf"))
    g.append("</g>")
    g.append(circle(cx, cy, 2.4, "url(#rivet)", stroke(0.6)))
    return "".join(g)


def building_svg():
    W, H = BASE_W, BASE_H
    defs = base_defs()
    g = []
    # --- upper works, drawn back to front
    # antenna mast on the tower
    mx = 252
    g.append(path(poly_d([(mx - 3, 70), (mx + 3, 70), (mx + 1.2, 10), (mx - 1.2, 10)]), "url(#spipe)", stroke(1)))
    for y, hw in ((24, 9), (38, 13), (52, 16)):
        g.append(rect(mx - hw, y, hw * 2, 2.6, "url(#stl)", 1, stroke(0.7)))
        g.append(circle(mx - hw, y + 1.3, 1.6, "url(#rivet)"))
        g.append(circle(mx + hw, y + 1.3, 1.6, "url(#rivet)"))
    g.append(circle(mx, 8, 3.2, "#ff5a4a", stroke(0.8)))
    g.append(circle(mx, 8, 9, "url(#warm)", ' opacity="0.6"'))
    # tower behind the dome
    tw0, tw1 = 226, 280
    g.append(path(poly_d([(tw0, 165), (tw0 + 4, 78), (tw1 - 4, 78), (tw1, 165)]), "url(#hullside)", stroke(1.4)))
    g.append(rect(tw0 - 2, 68, tw1 - tw0 + 4, 12, "url(#brs)", 3, stroke(1.2)))
    g.append(rect(tw0 + 8, 64, tw1 - tw0 - 16, 6, "url(#stl)", 2, stroke(1)))
    for k, y in enumerate((92, 118)):
        g.append(rect(tw0 + 10, y, tw1 - tw0 - 20, 12, "url(#win)", 2, stroke(1.1)))
        for x in range(tw0 + 19, tw1 - 10, 9):
            g.append(vline(x, y, y + 12, "#3a2410", 1.2))
    g.append(rivets([(tw0 + 6, 140), (tw1 - 6, 140), (tw0 + 6, 156), (tw1 - 6, 156)], 1.4))
    # brass pipe from the tower into the dome
    g.append(path("M226,100 C205,100 196,108 190,124", "none", f' stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"'))
    g.append(path("M226,100 C205,100 196,108 190,124", "none", f' stroke="{BRASS[2]}" stroke-width="5.4" stroke-linecap="round"'))
    g.append(path("M226,98.6 C205,98.6 196,106.6 190,122.6", "none", f' stroke="{BRASS[0]}" stroke-width="1.3" stroke-opacity="0.7"'))
    # small dome on the far left, cut by the edge of the screen
    g.append(path("M-2,166 L-2,118 A46,46 0 0,1 44,164 Z", "url(#glass)", stroke(1.5)))
    g.append(path("M-2,166 L-2,118 A46,46 0 0,1 44,164 Z", "url(#glasssh)"))
    g.append(path("M-2,140 A30,30 0 0,1 30,164", "none", f' stroke="{STEEL[2]}" stroke-width="1.4"'))
    # the observation dome
    dcx, dcy, dr = 126, 166, 66
    g.append(path(f"M{dcx - dr},{dcy} A{dr},{dr} 0 0,1 {dcx + dr},{dcy} Z", "url(#glass)", stroke(2)))
    # warm interior glow and silhouettes seen through the glass
    g.append(ellipse(dcx, dcy - 6, dr * 0.85, 34, "url(#warm)"))
    g.append(path(f"M{dcx - 40},{dcy} L{dcx - 40},{dcy - 18} L{dcx - 22},{dcy - 18} L{dcx - 22},{dcy} Z "
                  f"M{dcx + 14},{dcy} L{dcx + 14},{dcy - 26} L{dcx + 36},{dcy - 26} L{dcx + 36},{dcy} Z "
                  f"M{dcx - 12},{dcy} L{dcx - 12},{dcy - 30} L{dcx - 6},{dcy - 36} L{dcx},{dcy - 30} L{dcx},{dcy} Z",
                  "#0c2731", ' opacity="0.7"'))
    # geodesic ribs
    ribs = []
    for k in (-0.62, -0.25, 0.25, 0.62):
        ribs.append(f"M{f(dcx + k * dr)},{dcy} Q{f(dcx + k * dr * 0.8)},{f(dcy - dr * 0.95)} {f(dcx)},{f(dcy - dr)}")
    for yk in (0.35, 0.7):
        yy = dcy - dr * yk
        hx = dr * math.sqrt(1 - yk * yk)
        ribs.append(f"M{f(dcx - hx)},{f(yy)} Q{f(dcx)},{f(yy + 6)} {f(dcx + hx)},{f(yy)}")
    g.append(path(" ".join(ribs), "none", f' stroke="{OUTLINE}" stroke-width="3.2" stroke-opacity="0.85"'))
    g.append(path(" ".join(ribs), "none", f' stroke="{STEEL[2]}" stroke-width="1.6"'))
    g.append(path(f"M{dcx - dr},{dcy} A{dr},{dr} 0 0,1 {dcx + dr},{dcy} Z", "url(#glasssh)"))
    g.append(path(f"M{dcx - dr * 0.78},{dcy - dr * 0.45} A{dr * 0.92},{dr * 0.92} 0 0,1 {dcx - dr * 0.2},{dcy - dr * 0.9}",
                  "none", ' stroke="#ffffff" stroke-width="3" stroke-opacity="0.45" stroke-linecap="round"'))
    g.append(f'<circle cx="{dcx}" cy="{dcy - dr}" r="4" fill="url(#brs)"{stroke(1)}/>')
    # --- main module
    top, bot, right = 166, 344, 296
    body = (f"M-2,{top} L{right - 26},{top} Q{right},{top} {right},{top + 26} L{right},{bot} L-2,{bot} Z")
    g.append(path(body, "url(#hullside)", stroke(1.8)))
    g.append(path(body, "url(#topshade)"))
    # horizontal plate seams and rivet rows
    for y in (222, 280):
        g.append(hline(0, right, y, "#0c151c", 1.4))
        g.append(hline(0, right, y + 1.4, STEEL[1], 0.7, 0.45))
    for y in (186, 230, 288, 336):
        g.append(rivets([(x, y) for x in range(8, right - 4, 14)], 1.05))
    for x in (70, 178, 244):
        g.append(vline(x, top + 10, bot, "#0c151c", 1.2))
    # raised armour plates with a bevel lit from above
    for x, y, w, h in ((82, 226, 14, 50), (156, 226, 16, 50), (8, 286, 60, 48), (80, 324, 92, 14), (184, 176, 52, 18)):
        g.append(rect(x, y, w, h, "url(#plate)", 2, stroke(1)))
        g.append(hline(x + 2, x + w - 2, y + 1.2, STEEL[0], 1, 0.45))
        g.append(rivets([(x + 3.5, y + 3.5), (x + w - 3.5, y + 3.5), (x + 3.5, y + h - 3.5), (x + w - 3.5, y + h - 3.5)], 1))
    # warm light spilling from the windows onto the hull
    for x, y, r_ in ((28, 206, 22), (98, 206, 22), (208, 206, 22), (262, 206, 22), (234, 255, 60)):
        g.append(ellipse(x, y, r_, r_ * 0.8, "url(#warm)", ' opacity="0.5"'))
    # cornice along the roof: the warning lights sit on it
    g.append(rect(-2, top - 8, right - 6, 14, "url(#brs)", 3, stroke(1.4)))
    g.append(hline(2, right - 12, top - 5.5, BRASS[0], 1.2, 0.7))
    for x in (56, 122, 188):
        g.append(rect(x - 9, top + 2, 18, 8, "url(#stl)", 2, stroke(1)))
    # lamp posts on the roof for the top lamps
    for x in (86, 152, 218):
        g.append(rect(x - 2, 152, 4, 8, "url(#spipe)", 0, stroke(0.8)))
        g.append(path(f"M{x - 7},152 L{x + 7},152 L{x + 4},146 L{x - 4},146 Z", "url(#stl)", stroke(1)))
        g.append(circle(x, 153.5, 3, "#fff0c8", stroke(0.6)))
    # portholes along the upper deck
    for x in (28, 98, 208, 262):
        g.append(porthole(x, 206, 9))
    # the beacon socket
    g.append(lamp_socket(162, 192, 7))
    # turbine shaft: the screws spin inside it
    sx0, sx1, sy0, sy1 = 103, 151, 250, 318
    g.append(rect(sx0 - 5, sy0 - 5, sx1 - sx0 + 10, sy1 - sy0 + 10, "url(#brs)", 6, stroke(1.4)))
    g.append(rect(sx0, sy0, sx1 - sx0, sy1 - sy0, "#06161d", 4))
    g.append(rect(sx0, sy0, sx1 - sx0, sy1 - sy0, "url(#glass)", 4, ' opacity="0.8"'))
    g.append(vline(127, sy0 + 2, sy1 - 2, STEEL[1], 2.4))
    g.append(vline(127, sy0 + 2, sy1 - 2, OUTLINE, 0.8, 0.6))
    for y in (sy0 + 2, sy1 - 2):
        g.append(hline(sx0 + 2, sx1 - 2, y, STEEL[3], 3))
    # searchlight housings (beams are separate sprites)
    g.append(searchlight_housing(89, 256, 180))
    g.append(searchlight_housing(165, 256, 0))
    g.append(searchlight_housing(267, 168, -78))
    # control room window on the right
    g.append(rect(186, 240, 96, 30, "url(#dark)", 5, stroke(1.4)))
    g.append(rect(190, 244, 88, 22, "url(#win)", 3))
    for x in range(201, 278, 11):
        g.append(vline(x, 244, 266, "#3a2410", 1.6))
    g.append(path("M196,266 L196,258 Q200,253 204,258 L204,266 Z M232,266 L232,256 Q237,250 242,256 L242,266 Z",
                  "#2a1a0b", ' opacity="0.75"'))
    g.append(rect(190, 244, 88, 6, "#ffffff", 2, ' opacity="0.2"'))
    # airlock door on the left
    g.append(rect(20, 236, 56, 86, "url(#dark)", 8, stroke(1.4)))
    g.append(rect(26, 242, 44, 74, "url(#stl)", 6, stroke(1.1)))
    g.append(circle(48, 270, 12, "none", f' stroke="{OUTLINE}" stroke-width="5"'))
    g.append(circle(48, 270, 12, "none", f' stroke="{BRASS[2]}" stroke-width="3"'))
    for k in range(4):
        a = math.radians(45 + 90 * k)
        g.append(path(poly_d([(48, 270), (48 + 12 * math.cos(a), 270 + 12 * math.sin(a))], False), "none",
                      f' stroke="{BRASS[2]}" stroke-width="2.2"'))
    g.append(circle(48, 270, 3, "url(#rivet)", stroke(0.7)))
    g.append(rect(30, 298, 36, 5, KIND["flak"][2], 1, stroke(0.7)))
    # pipes running down the sides into the plinth
    for x, w in ((8, 6), (286, 7)):
        g.append(rect(x - w / 2, 180, w, 176, "url(#pipe)", w / 2, stroke(1.1)))
        for y in (200, 262, 320):
            g.append(rect(x - w / 2 - 1.5, y, w + 3, 5, "url(#brs)", 1, stroke(0.8)))
    g.append(path("M174,300 C174,318 200,318 230,318 L286,318", "none", f' stroke="{OUTLINE}" stroke-width="8"'))
    g.append(path("M174,300 C174,318 200,318 230,318 L286,318", "none", f' stroke="{STEEL[2]}" stroke-width="5.6"'))
    g.append(path("M174,300 C174,316.6 200,316.6 230,316.6 L286,316.6", "none", f' stroke="{STEEL[0]}" stroke-width="1.2" stroke-opacity="0.5"'))
    # vents under the control room
    for k in range(5):
        g.append(rect(196 + k * 15, 290, 10, 16, "#0a1218", 2))
        g.append(hline(196 + k * 15, 206 + k * 15, 291, STEEL[2], 0.8, 0.6))
    # --- plinth that meets the deck
    g.append(path(f"M-2,{bot - 6} L{right + 4},{bot - 6} L312,376 L312,{H} L-2,{H} Z", "url(#hull)", stroke(1.8)))
    g.append(rect(-2, bot - 10, right + 8, 10, "url(#brs)", 2, stroke(1.4)))
    g.append(hline(0, right + 4, bot - 8, BRASS[0], 1.2, 0.7))
    # vent grilles and a brass manifold along the plinth
    for x0 in (10, 112, 214):
        g.append(rect(x0, 356, 84, 30, "url(#dark)", 3, stroke(1.1)))
        for k in range(7):
            g.append(rect(x0 + 5 + k * 11.2, 359, 7, 24, "#060c11", 1.5))
            g.append(rect(x0 + 5 + k * 11.2, 359, 7, 2, STEEL[2], 1, ' opacity="0.5"'))
    g.append(rect(-2, 366, 310, 7, "url(#pipev)", 3.5, stroke(1.1)))
    for x in (52, 154, 256):
        g.append(rect(x - 6, 362, 12, 15, "url(#brs)", 2, stroke(1)))
        g.append(circle(x, 369.5, 3, "url(#pit)"))
    g.append(rivets([(x, 350) for x in range(6, 306, 12)] + [(x, 395) for x in range(6, 312, 12)], 1.2))
    # soft shadow where the building meets the deck
    g.append(rect(-2, H - 4, 316, 4, "#000000", 0, ' opacity="0.35"'))
    return svg(W, H, defs, g, "The base building: a steel-and-brass station at the left end of the platform")


def deck_svg():
    W, H = DECK_W, DECK_H
    defs = base_defs()
    g = []
    deck_bot = 44
    # --- supports under the turret row, behind the deck
    legs = [int(x) for x in SLOT_X] + [1052]
    # cross bracing between the legs
    brace = []
    prev = 300
    for x in legs:
        brace.append(f"M{prev},{deck_bot + 6} L{x},{H - 12} M{prev},{H - 12} L{x},{deck_bot + 6}")
        prev = x
    g.append(path(" ".join(brace), "none", f' stroke="{OUTLINE}" stroke-width="6"'))
    g.append(path(" ".join(brace), "none", f' stroke="{STEEL[3]}" stroke-width="3.6"'))
    g.append(path(" ".join(brace), "none", f' stroke="{STEEL[2]}" stroke-width="1" stroke-opacity="0.6"'))
    # a long brass pipe running under the deck
    g.append(rect(300, deck_bot + 10, 760, 7, "url(#pipev)", 3.5, stroke(1.1)))
    for x in range(340, 1060, 90):
        g.append(rect(x, deck_bot + 8.5, 5, 10, "url(#stl)", 1, stroke(0.7)))
    # legs: I-beam columns with brass collars and foot plates
    for x in legs:
        g.append(rect(x - 12, deck_bot - 2, 24, H - deck_bot - 6, "url(#girder)", 1, stroke(1.4)))
        g.append(rect(x - 5, deck_bot + 2, 10, H - deck_bot - 14, "url(#dark)", 1, ' opacity="0.55"'))
        g.append(rect(x - 15, deck_bot + 24, 30, 6, "url(#brs)", 2, stroke(1)))
        g.append(path(poly_d([(x - 22, H), (x - 14, H - 10), (x + 14, H - 10), (x + 22, H)]), "url(#stl)", stroke(1.3)))
        g.append(rivets([(x - 8, H - 6), (x + 8, H - 6), (x, deck_bot + 14), (x, deck_bot + 40)], 1.3))
    # --- substructure under the building: the docking bay
    sub = f"M-2,{deck_bot - 2} L318,{deck_bot - 2} L318,{H - 8} Q318,{H} 310,{H} L-2,{H} Z"
    g.append(path(sub, "url(#hullside)", stroke(1.6)))
    g.append(path(sub, "url(#topshade)"))
    # bay recess behind the hatches
    g.append(rect(92, 58, 106, H - 58 + 2, "url(#dark)", 6, stroke(1.4)))
    g.append(rect(96, 62, 98, H - 62 + 2, "#050b10", 4))
    g.append(ellipse(145, H, 50, 18, "url(#warm)", ' opacity="0.8"'))
    # hatch frames (the moving doors are separate sprites)
    for x in (0.11 * W, 0.155 * W):
        g.append(rect(x - 23, H - 40, 46, 40, "url(#brs)", 5, stroke(1.2)))
        g.append(rect(x - 20, H - 37, 40, 37, "#050b10", 3))
    # left end: a big porthole and machinery
    g.append(porthole(44, 76, 14))
    g.append(rect(14, 98, 60, 10, "url(#brs)", 2, stroke(1)))
    for k in range(3):
        g.append(rect(20 + k * 17, 101.5, 13, 3, "#3a2410", 1, ' opacity="0.8"'))
    g.append(rect(230, 60, 70, 34, "url(#dark)", 4, stroke(1.3)))
    for k in range(6):
        g.append(rect(236 + k * 10.5, 64, 6, 26, "#0a1218", 1.5))
        g.append(rect(236 + k * 10.5, 64, 6, 3, STEEL[2], 1, ' opacity="0.5"'))
    g.append(lamp_socket(0.182 * W, H * (1 - 0.355), 8))
    # --- the deck itself
    right = W - 4
    deck = f"M-2,2 L{right - 30},2 Q{right},2 {right},30 L{right - 14},{deck_bot} L-2,{deck_bot} Z"
    g.append(path(deck, "url(#deck)", stroke(1.8)))
    # walkway plates on top
    g.append(path(f"M-2,2 L{right - 30},2 Q{right - 12},2 {right - 6},10 L-2,10 Z", "url(#stl)", stroke(1.2)))
    for x in range(40, W - 40, 48):
        g.append(vline(x, 3, 9.5, STEEL[5], 1, 0.8))
    g.append(hline(0, right - 24, 3.2, STEEL[0], 1, 0.7))
    # brass trim strip
    g.append(path(f"M-2,10 L{right - 6},10 L{right - 3.5},15 L-2,15 Z", "url(#brs)", stroke(1.1)))
    g.append(hline(0, right - 8, 11.2, BRASS[0], 1, 0.7))
    # girder face panels, seams and rivets
    for x in range(72, W - 60, 72):
        g.append(vline(x, 16, deck_bot - 1, "#0c151c", 1.3))
        g.append(vline(x + 1.3, 16, deck_bot - 1, STEEL[1], 0.6, 0.4))
    g.append(rivets([(x, 20) for x in range(10, W - 40, 18)] + [(x, deck_bot - 5) for x in range(10, W - 30, 18)], 1.15))
    # mount plates under each slot
    for x in SLOT_X:
        g.append(rect(x - 34, 20, 68, 16, "url(#dark)", 3, stroke(1.1)))
        for k in range(4):
            g.append(circle(x - 18 + 12 * k, 28, 2.2, "url(#cyanglow)"))
            g.append(circle(x - 18 + 12 * k, 28, 0.9, "#e8feff"))
    # hazard stripes near the right end
    stripes = []
    for k in range(7):
        x = 990 + k * 10
        stripes.append(path(poly_d([(x, 36), (x + 5, 36), (x + 11, 22), (x + 6, 22)]), "#1b1a12"))
    g.append(rect(990, 22, 72, 14, KIND["flak"][2], 2, stroke(1)))
    g.append(f'<clipPath id="hz"><rect x="990" y="22" width="72" height="14" rx="2"/></clipPath>')
    g.append('<g clip-path="url(#hz)">' + "".join(stripes) + "</g>")
    # beacon socket on the deck face and the socket of the right warning light
    g.append(lamp_socket(0.13 * W, H * (1 - 0.78), 6))
    g.append(lamp_socket(0.92 * W, H * (1 - 0.26), 8))
    g.append(rect(0.92 * W - 4, deck_bot - 2, 8, H * (1 - 0.26) - deck_bot - 6, "url(#girder)", 1, stroke(1)))
    return svg(W, H, defs, g, "The long platform: a steel deck with brass trim on supports")


def strip_svg(first):
    """The sea-floor strip under the base; the second piece tiles to the right."""
    W, H = (384, 40) if first else (128, 40)
    defs = base_defs()
    defs += [
        lin("sand", [(0, "#2f4a48"), (0.25, "#213836"), (1, "#0e1b1d")]),
        lin("rock", [(0, "#3d5558"), (1, "#18262a")]),
    ]
    g = [rect(0, 4, W, H - 4, "url(#sand)")]
    # wavy top edge of the sea floor, periodic over 128 px so the tiles meet
    pts_top = []
    for i in range(0, W + 1, 4):
        y = 5 + 1.6 * math.sin(2 * math.pi * i / 64) + 0.9 * math.sin(2 * math.pi * i / 32 + 1.3)
        pts_top.append((i, y))
    g.append(path(poly_d([(0, H)] + pts_top + [(W, H)]), "url(#sand)"))
    g.append(path(poly_d(pts_top, False), "none", ' stroke="#5f8a84" stroke-width="1.3" stroke-opacity="0.7"'))
    # pebbles and small rocks, repeated every 128 px
    stones = [(12, 16, 6, 3.2), (38, 26, 4, 2.2), (61, 13, 3, 1.8), (83, 22, 7, 3.6), (104, 31, 3.5, 2), (118, 15, 4, 2.4),
              (26, 34, 5, 2.4), (70, 33, 3, 1.6), (95, 12, 2.5, 1.4)]
    for off in range(0, W, 128):
        for x, y, rx, ry in stones:
            g.append(ellipse(off + x, y, rx, ry, "url(#rock)", ' stroke="#0a1416" stroke-width="0.8"'))
            g.append(ellipse(off + x - rx * 0.3, y - ry * 0.4, rx * 0.45, ry * 0.3, "#8fb0ad", ' opacity="0.35"'))
    # fine sediment lines
    for off in range(0, W, 128):
        for x, y, w in ((4, 21, 22), (50, 18, 18), (88, 28, 26), (20, 28, 12), (110, 24, 14)):
            g.append(hline(off + x, off + x + w, y, "#4d7370", 0.8, 0.35))
    if first:
        # the foundation of the base: a steel footing sunk into the floor
        g.append(path("M-2,0 L326,0 L338,8 L338,40 L-2,40 Z", "url(#hull)", stroke(1.6)))
        g.append(rect(-2, 0, 328, 6, "url(#brs)", 0, stroke(1.2)))
        for x in range(12, 330, 32):
            g.append(rect(x, 12, 20, 20, "url(#dark)", 2, stroke(0.9)))
            g.append(circle(x + 10, 22, 3.2, "url(#rivet)", stroke(0.6)))
        g.append(rivets([(x, 36) for x in range(6, 336, 12)], 1.1))
    return svg(W, H, defs, g, "Sea-floor strip" + (" under the base" if first else ", a tile that repeats to the right"))


# ---------------------------------------------------------------- base fittings


def light_top_svg():
    s = 36
    c = s / 2
    defs = [
        rad("halo", [(0, "#fff8e0", 1), (0.12, "#fff0c0", 0.95), (0.3, "#ffd884", 0.45), (0.6, "#ffc060", 0.14),
                     (1, "#ffb040", 0)]),
        lin("streak", [(0, "#fff4d0", 0), (0.5, "#fff4d0", 0.7), (1, "#fff4d0", 0)], x2=1, y2=0),
    ]
    g = [circle(c, c, c, "url(#halo)"), ellipse(c, c, c - 1, 1.2, "url(#streak)"), circle(c, c, 2.6, "#ffffff")]
    return svg(s, s, defs, g, "Top lamp of the base: a warm glow that fades in and out")


def blue_light_svg(frame):
    s = 32
    c = s / 2
    power = [0.12, 0.55, 1.0, 0.5][frame]
    defs = [
        rad("halo", [(0, "#bfe6ff", 0.95), (0.25, "#5ab4ff", 0.6), (0.6, "#2a7fff", 0.18), (1, "#2a7fff", 0)]),
        rad("lens", [(0, "#ffffff"), (0.3, "#a8dcff"), (0.7, "#2f8cff"), (1, "#0c3a8a")], cx=0.45, cy=0.4, r=0.65),
        rad("lensoff", [(0, "#7fa8d8"), (0.5, "#23508f"), (1, "#0a1e42")], cx=0.45, cy=0.4, r=0.65),
    ]
    g = []
    if power > 0.2:
        g.append(circle(c, c, c * (0.55 + 0.45 * power), "url(#halo)", f' opacity="{f(power)}"'))
    g.append(circle(c, c, 6.6, "url(#lensoff)", stroke(1)))
    g.append(circle(c, c, 6.6, "url(#lens)", f' opacity="{f(power)}"'))
    g.append(ellipse(c - 2, c - 2.6, 2.2, 1.4, "#ffffff", ' opacity="0.7"'))
    if power > 0.9:
        g.append(ellipse(c, c, c - 1, 1.1, "#d8f0ff", ' opacity="0.8"'))
        g.append(ellipse(c, c, 1.1, c * 0.6, "#d8f0ff", ' opacity="0.5"'))
    return svg(s, s, defs, g, f"Blue beacon, frame {frame + 1} of 4")


def round_light_svg(frame):
    s = 44
    c = s / 2
    amber = ("#fff6dc", "#ffd27a", "#ff9a1e", "#a84a06")
    defs = common_metal_defs() + [
        rad("amberdome", [(0, "#ffc870"), (0.55, "#e86a12"), (1, "#6a2604")], cx=0.45, cy=0.6, r=0.65),
        rad("spot", [(0, amber[0], 1), (0.3, amber[1], 0.9), (0.7, amber[2], 0.3), (1, amber[2], 0)]),
        rad("halo", [(0, amber[1], 0.6), (0.5, amber[2], 0.2), (1, amber[2], 0)]),
        lin("beamL", [(0, amber[1], 0), (1, amber[1], 0.75)], x2=1, y2=0),
        lin("beamR", [(0, amber[1], 0.75), (1, amber[1], 0)], x2=1, y2=0),
    ]
    dy = 25
    g = []
    # where the rotating mirror faces: left, towards us, right, away
    spot_x = [-4.5, 0, 4.5, 0][frame]
    power = [0.75, 1.0, 0.75, 0.25][frame]
    if frame == 1:
        g.append(circle(c, dy - 2, 21, "url(#halo)"))
    elif frame in (0, 2):
        sgn = -1 if frame == 0 else 1
        x_end = 0 if sgn < 0 else s
        g.append(path(poly_d([(c + sgn * 4, dy - 4), (x_end, dy - 11), (x_end, dy + 5), (c + sgn * 4, dy + 1)]),
                      "url(#beamL)" if sgn < 0 else "url(#beamR)"))
        g.append(circle(c + sgn * 3, dy - 2, 13, "url(#halo)", ' opacity="0.7"'))
    else:
        g.append(circle(c, dy - 2, 11, "url(#halo)", ' opacity="0.45"'))
    # base plate and glass dome
    g.append(rect(c - 10, dy + 2, 20, 6, "url(#brs)", 2, stroke(1)))
    g.append(path(f"M{c - 8.5},{dy + 2.5} L{c - 8.5},{dy - 3} A8.5,8.5 0 0,1 {c + 8.5},{dy - 3} L{c + 8.5},{dy + 2.5} Z",
                  "url(#amberdome)", stroke(1)))
    if frame == 3:
        g.append(path(f"M{c - 8.5},{dy + 2.5} L{c - 8.5},{dy - 3} A8.5,8.5 0 0,1 {c + 8.5},{dy - 3} L{c + 8.5},{dy + 2.5} Z",
                      "#2a0e02", ' opacity="0.35"'))
    g.append(circle(c + spot_x, dy - 3, 5.5 + 2 * power, "url(#spot)", f' opacity="{f(power)}"'))
    g.append(path(f"M{c - 5.5},{dy - 5} A6,6 0 0,1 {c - 1},{dy - 9.5}", "none",
                  ' stroke="#ffffff" stroke-width="1.3" stroke-opacity="0.6" stroke-linecap="round"'))
    g.append(rect(c - 9.5, dy - 1.5, 19, 1.6, "#5a2a08", 0, ' opacity="0.5"'))
    return svg(s, s, defs, g, f"Rotating warning light, frame {frame + 1} of 4")


def screw_svg(frame):
    w, h = 40, 14
    cx, cy = w / 2, h / 2
    defs = common_metal_defs() + [
        lin("blade", [(0, BRASS[0]), (0.5, BRASS[2]), (1, BRASS[4])]),
        lin("bladeb", [(0, BRASS[2]), (1, BRASS[4])]),
        rad("disc", [(0, "#bfeaf0", 0), (0.8, "#bfeaf0", 0.08), (1, "#bfeaf0", 0.25)]),
    ]
    g = [ellipse(cx, cy, 18.5, 4.2, "url(#disc)")]
    blades = []
    theta = frame * 30
    for k in range(3):
        phi = math.radians(theta + 120 * k)
        x = 17.5 * math.cos(phi)
        depth = math.sin(phi)
        blades.append((depth, x))
    blades.sort()
    hub = [ellipse(cx, cy, 4.2, 4.4, "url(#brsh)", stroke(1)), rect(cx - 2, 0, 4, h, "url(#stlh)", 1, stroke(0.7))]
    drawn_hub = False
    for depth, x in blades:
        if depth >= 0 and not drawn_hub:
            g += hub
            drawn_hub = True
        th = 2.2 + 1.6 * abs(math.cos(math.asin(max(-1, min(1, depth)))))
        tilt = 1.6 * depth
        d = (f"M{f(cx)},{f(cy - 2)} Q{f(cx + x * 0.5)},{f(cy - th - tilt)} {f(cx + x)},{f(cy - th * 0.4 + tilt * 0.3)} "
             f"Q{f(cx + x * 1.02)},{f(cy + th * 0.3)} {f(cx + x * 0.9)},{f(cy + th * 0.5)} "
             f"Q{f(cx + x * 0.5)},{f(cy + th * 0.6 + tilt)} {f(cx)},{f(cy + 2)} Z")
        g.append(path(d, "url(#blade)" if depth >= 0 else "url(#bladeb)", stroke(0.9)))
    if not drawn_hub:
        g += hub
    g.append(circle(cx, cy, 1.6, "url(#rivet)", stroke(0.5)))
    return svg(w, h, defs, g, f"Spinning screw of the turbine shaft, frame {frame + 1} of 4")


HATCH_OPEN = [0.0, 0.35, 0.7, 1.0, 0.72, 0.4, 0.12]


def hatch_svg(frame):
    w, h = 42, 36
    o = HATCH_OPEN[frame]
    defs = common_metal_defs() + [
        rad("inside", [(0, "#fff1c8"), (0.35, "#ffc266"), (0.8, "#9a5a1c"), (1, "#3a210b")], cx=0.5, cy=0.75, r=0.7),
        lin("leaf", [(0, STEEL[1]), (0.3, STEEL[2]), (1, STEEL[4])]),
    ]
    g = [rect(0.5, 0.5, w - 1, h - 0.5, "url(#stl)", 3, stroke(1))]
    g.append(rect(3, 3, w - 6, h - 3, "url(#inside)", 2))
    # a ramp and the silhouette of a cargo drone inside
    g.append(path(f"M3,{h} L12,{h - 8} L{w - 12},{h - 8} L{w - 3},{h} Z", "#4a2c10", ' opacity="0.7"'))
    g.append(path(f"M16,{h - 9} Q16,{h - 17} 21,{h - 17} Q26,{h - 17} 26,{h - 9} Z", "#2a1a0b", ' opacity="0.65"'))
    for bx, by, br in ((12, 12, 1.6), (28, 9, 1.2), (24, 16, 0.9)):
        g.append(circle(bx, by, br, "none", ' stroke="#fff4d8" stroke-width="0.7" stroke-opacity="0.7"'))
    # the two sliding leaves
    half = (w - 6) / 2
    lw = half * (1 - o)
    g.append(f'<clipPath id="opening"><rect x="3" y="3" width="{w - 6}" height="{h - 3}" rx="2"/></clipPath>')
    leaves = []
    for side in (-1, 1):
        if lw < 0.5:
            continue
        x = 3 if side < 0 else w - 3 - lw
        leaves.append(rect(x, 3, lw, h - 3, "url(#leaf)", 0, stroke(1)))
        edge = x + lw - 4 if side < 0 else x
        leaves.append(rect(edge, 3, 4, h - 3, KIND["flak"][2], 0, stroke(0.6)))
        for k in range(4):
            yy = 5 + k * 8
            leaves.append(path(poly_d([(edge, yy + 4), (edge + 4, yy), (edge + 4, yy + 3), (edge, yy + 7)]), "#1b1a12"))
        leaves.append(hline(x + 1, x + lw - 1, 12, STEEL[5], 1, 0.7))
        leaves.append(hline(x + 1, x + lw - 1, 24, STEEL[5], 1, 0.7))
    g.append('<g clip-path="url(#opening)">' + "".join(leaves) + "</g>")
    g.append(rect(0.5, 0.5, w - 1, 3, "url(#brs)", 1.5, stroke(0.8)))
    return svg(w, h, defs, g, f"Bay hatch, frame {frame + 1} of 7 (opening over 1-4, closing over 5-7)")


def beam_svg(w, h, anchor, direction):
    """A soft searchlight cone leaving the anchor point; direction +1 right, -1 left."""
    sx, sy = anchor[0] * w, (1 - anchor[1]) * h
    tilt = math.radians(12)
    half = math.radians(13)
    length = (w - sx) if direction > 0 else sx
    length /= math.cos(tilt)
    ex = sx + direction * length * math.cos(tilt)
    ey = sy + length * math.sin(tilt)
    defs = [
        lin("beam", [(0, "#fff6d6", 0.85), (0.3, "#ffeeb8", 0.5), (0.7, "#d8f4ff", 0.18), (1, "#d8f4ff", 0)],
            x1=sx, y1=sy, x2=ex, y2=ey, user=True),
        lin("core", [(0, "#ffffff", 0.8), (0.4, "#fff6d6", 0.3), (1, "#fff6d6", 0)],
            x1=sx, y1=sy, x2=ex, y2=ey, user=True),
        rad("src", [(0, "#ffffff", 0.95), (0.2, "#fff2c4", 0.6), (0.6, "#ffe4a0", 0.15), (1, "#ffe4a0", 0)]),
        blur_filter("soft", 5),
    ]

    def cone(half_angle, start_w):
        a0 = tilt - half_angle
        a1 = tilt + half_angle
        pts_ = [(sx, sy - start_w), (sx + direction * length * math.cos(a0), sy + length * math.sin(a0)),
                (sx + direction * length * math.cos(a1), sy + length * math.sin(a1)), (sx, sy + start_w)]
        return pts_

    g = [path(poly_d(cone(half, 4)), "url(#beam)", ' filter="url(#soft)"')]
    g.append(path(poly_d(cone(half * 0.45, 2)), "url(#core)", ' filter="url(#soft)"'))
    g.append(circle(sx, sy, 26, "url(#src)"))
    return svg(w, h, defs, g, "Searchlight beam; the anchor point is the lamp")


# ---------------------------------------------------------------- background


class Rand:
    """A tiny deterministic generator so the drawings never change between runs."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFF or 1

    def next(self):
        self.s ^= (self.s << 13) & 0xFFFFFFFF
        self.s ^= self.s >> 17
        self.s ^= (self.s << 5) & 0xFFFFFFFF
        return self.s / 0xFFFFFFFF

    def uniform(self, a, b):
        return a + (b - a) * self.next()


def ridge(width, base_y, waves, step=16, extra=None):
    """Top outline of a rock range: a sum of sines above base_y."""
    out = []
    x = -20
    while x <= width + 20:
        y = base_y
        for amp, period, phase in waves:
            y -= amp * (0.5 + 0.5 * math.sin(2 * math.pi * x / period + phase))
        if extra:
            y -= extra(x)
        out.append((x, y))
        x += step
    return out


def kelp(x0, y0, height, sway, width):
    """A kelp strand as a filled ribbon along a wavy centre line, with a few leaves."""
    n = 24
    left, right, leaves = [], [], []
    for i in range(n + 1):
        t = i / n
        cx = x0 + sway * math.sin(t * 3.1 + x0 * 0.01) * t
        cy = y0 - height * t
        w = width * (1 - 0.75 * t)
        left.append((cx - w / 2, cy))
        right.append((cx + w / 2, cy))
        if i % 4 == 2 and i < n:
            side = 1 if (i // 4) % 2 else -1
            lx = cx + side * width * 3.2
            leaves.append(f"M{f(cx)},{f(cy)} Q{f(cx + side * width * 2.2)},{f(cy - width * 2.5)} {f(lx)},{f(cy - width * 4.5)} "
                          f"Q{f(cx + side * width * 1.2)},{f(cy - width * 1.2)} {f(cx)},{f(cy)} Z")
    d = poly_d(left + right[::-1])
    return d + " " + " ".join(leaves)


def background_svg():
    W, H = 1920, 1080
    rnd = Rand(20240611)
    defs = [
        lin("sea", [(0, "#17607a"), (0.18, "#0e4a60"), (0.5, "#0a3446"), (0.8, "#072636"), (1, "#051a26")]),
        rad("surface", [(0, "#7fd9e6", 0.45), (0.4, "#3fa8c0", 0.18), (1, "#3fa8c0", 0)], cx=0.5, cy=0, r=0.7),
        lin("ray", [(0, "#c8f4ff", 0.2), (0.45, "#9fe4f4", 0.08), (1, "#9fe4f4", 0)]),
        lin("far", [(0, "#114a5e"), (0.25, "#0d3d50"), (1, "#0a3143")]),
        lin("mid", [(0, "#0c3a4b"), (0.2, "#0a3040"), (1, "#072433")]),
        lin("near", [(0, "#072433"), (1, "#051a26")]),
        lin("floor", [(0, "#0d3a44"), (0.12, "#0a2d38"), (1, "#04141c")]),
        lin("kelpfar", [(0, "#0e4356", 0.0), (0.4, "#0d4052"), (1, "#0b3747")], x1=0, y1=0, x2=0, y2=1),
        lin("kelpnear", [(0, "#082b3a", 0.0), (0.35, "#082a38"), (1, "#061f2c")], x1=0, y1=0, x2=0, y2=1),
        rad("vign", [(0, "#000000", 0), (0.65, "#000000", 0), (1, "#000000", 0.45)], cx=0.5, cy=0.45, r=0.75),
        '<filter id="rayblur" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="22"/></filter>',
    ]
    g = [rect(0, 0, W, H, "url(#sea)"), rect(0, 0, W, H * 0.8, "url(#surface)")]
    # light falling from the surface, softened by a wide blur
    rays = []
    for x, w, lean, op in ((260, 120, 260, 0.9), (520, 70, 230, 0.6), (760, 160, 200, 1.0), (1080, 90, 170, 0.7),
                           (1320, 140, 140, 0.85), (1600, 80, 110, 0.6), (1760, 120, 90, 0.5)):
        top_l, top_r = x - w / 2, x + w / 2
        bot_l, bot_r = x - w * 1.4 + lean, x + w * 1.4 + lean
        rays.append(path(poly_d([(top_l, -40), (top_r, -40), (bot_r, H * 0.82), (bot_l, H * 0.82)]), "url(#ray)",
                         f' opacity="{f(op)}"'))
    g.append('<g filter="url(#rayblur)">' + "".join(rays) + "</g>")
    # far rocks fading into the blue
    far = ridge(W, 900, [(130, 900, 0.4), (60, 330, 1.9), (22, 97, 0.3), (9, 41, 1.0)], step=10,
                extra=lambda x: 150 * math.exp(-((x - 1180) / 60) ** 2) + 90 * math.exp(-((x - 420) / 45) ** 2))
    g.append(path(poly_d(far + [(W + 20, H), (-20, H)]), "url(#far)"))
    # far kelp
    for x in (120, 210, 1470, 1540, 1660, 1850):
        hgt = rnd.uniform(300, 460)
        g.append(path(kelp(x, 960, hgt, rnd.uniform(20, 40), rnd.uniform(7, 10)), "url(#kelpfar)"))
    # middle rocks: an arch on the right and a spire on the left
    mid = ridge(W, 965, [(80, 700, 2.2), (40, 260, 0.7), (16, 83, 1.1), (7, 31, 0.2)], step=8,
                extra=lambda x: 260 * math.exp(-((x - 1720) / 90) ** 2) + 180 * math.exp(-((x - 80) / 70) ** 2))
    g.append(path(poly_d(mid + [(W + 20, H), (-20, H)]), "url(#mid)"))
    g.append(path(poly_d([(1640, 960), (1662, 760), (1700, 690), (1760, 680), (1790, 720), (1770, 780), (1740, 760),
                          (1714, 780), (1700, 900), (1690, 960)]), "url(#mid)"))
    # rim light on the middle rocks from above
    g.append(path(poly_d(mid, False), "none", ' stroke="#4aa7b8" stroke-width="2" stroke-opacity="0.18"'))
    # near kelp
    for x in (40, 300, 1380, 1800):
        hgt = rnd.uniform(360, 520)
        g.append(path(kelp(x, 1010, hgt, rnd.uniform(30, 60), rnd.uniform(11, 15)), "url(#kelpnear)"))
    # sea floor with gentle dunes
    floor = ridge(W, 1010, [(26, 620, 0.5), (12, 210, 2.1), (5, 70, 0.9)], step=12)
    g.append(path(poly_d(floor + [(W + 20, H), (-20, H)]), "url(#floor)"))
    g.append(path(poly_d(floor, False), "none", ' stroke="#4f9aa4" stroke-width="2" stroke-opacity="0.22"'))
    # stones on the floor
    for _ in range(28):
        x = rnd.uniform(0, W)
        y = rnd.uniform(1020, 1075)
        rx = rnd.uniform(5, 22)
        g.append(ellipse(x, y, rx, rx * 0.42, "#041017", ' opacity="0.7"'))
        g.append(ellipse(x - rx * 0.2, y - rx * 0.18, rx * 0.55, rx * 0.16, "#3d7f8a", ' opacity="0.25"'))
    # drifting specks
    specks = []
    for _ in range(160):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.95)
        r_ = rnd.uniform(0.8, 2.4)
        specks.append(f"M{f(x - r_)},{f(y)} a{f(r_)},{f(r_)} 0 1,0 {f(2 * r_)},0 a{f(r_)},{f(r_)} 0 1,0 {f(-2 * r_)},0 Z")
    g.append(path(" ".join(specks), "#cdf6ff", ' opacity="0.16"'))
    g.append(rect(0, 0, W, H, "url(#vign)"))
    return svg(W, H, defs, g, "The deep sea behind the battle and the menus")


# ---------------------------------------------------------------- window icon and plain pictures


def icon_svg():
    S = 256
    hdefs, fw, fh, px, py, overlays = head_parts("ray", 3)
    pdefs, pbody = platform_parts()
    core, light, main, deep = KIND["ray"]
    defs = [d.replace('id="', 'id="h_').replace("url(#", "url(#h_").replace('xlink:href="#', 'xlink:href="#h_')
            for d in hdefs]
    defs += [d.replace('id="', 'id="p_') for d in pdefs]
    defs += [
        lin("isea", [(0, "#1d7890"), (0.45, "#0c4458"), (1, "#05202c")]),
        rad("isurf", [(0, "#a8f0ff", 0.5), (1, "#a8f0ff", 0)], cx=0.35, cy=0, r=0.8),
        lin("iray", [(0, "#d8fbff", 0.3), (1, "#d8fbff", 0)]),
        lin("ibeam", [(0, core, 1), (0.6, light, 0.9), (1, main, 0.2)], x1=0, y1=1, x2=1, y2=0),
        lin("ibeamglow", [(0, main, 0.7), (1, main, 0)], x1=0, y1=1, x2=1, y2=0),
        lin("ifloor", [(0, "#0f3c48"), (1, "#04131a")]),
        lin("irim", [(0, BRASS[0]), (0.5, BRASS[2]), (1, BRASS[4])]),
        '<clipPath id="iclip"><rect x="8" y="8" width="240" height="240" rx="48"/></clipPath>',
        blur_filter("iblur", 6),
    ]
    pfix = lambda body: body.replace("url(#", "url(#p_")
    hfix = lambda body: body.replace("url(#", "url(#h_").replace('xlink:href="#', 'xlink:href="#h_')
    g = ['<g clip-path="url(#iclip)">', rect(0, 0, S, S, "url(#isea)"), rect(0, 0, S, S, "url(#isurf)")]
    for x, w in ((40, 26), (110, 16), (170, 30)):
        g.append(path(poly_d([(x, 0), (x + w, 0), (x + w * 2 + 40, 200), (x + 20, 200)]), "url(#iray)"))
    g.append(path("M0,214 Q64,204 128,212 T256,208 L256,256 L0,256 Z", "url(#ifloor)"))
    # the turret: scale the field drawing up, ground line at y = 226
    k = 1.12
    gx, gy = 112, 214
    bx, by = gx, gy - 75 * k
    # a strip of the base deck under the turret
    g.append(path(poly_d([(-4, gy), (262, gy), (262, gy + 12), (-4, gy + 12)]), "url(#p_stl)", stroke(1.6)))
    g.append(rect(-4, gy + 12, 264, 5, "url(#p_brs)", 0, stroke(1.2)))
    g.append(rect(-4, gy + 17, 264, 30, "url(#p_stld)", 0, stroke(1.2)))
    g.append(rivets([(x, gy + 25) for x in range(14, 256, 20)], 1.6, "url(#p_rivet)"))
    g.append(f'<g transform="translate({f(gx)},{f(gy)}) scale({k})">')
    g.append(f'<g transform="translate({f(-px)},{f(-42 - fh)})">'
             f'<g transform="translate({f(px)},{f(py)})"><use xlink:href="#h_head"/></g>{hfix(overlays[1])}</g>')
    g.append(f'<g transform="translate(-60,-60)">{pfix("".join(pbody))}</g>')
    g.append("</g>")
    # the beam leaves the emitter towards the upper right
    g.append(f'<g transform="translate({f(bx)},{f(by)}) rotate(-40)">'
             + rect(0, -10, 230, 20, "url(#ibeamglow)", 10, ' filter="url(#iblur)"')
             + rect(4, -4.5, 226, 9, "url(#ibeam)", 4.5) + rect(4, -1.5, 226, 3, "#ffffff", 1.5, ' opacity="0.9"') + "</g>")
    g.append(circle(bx, by, 30, "url(#h_kglow)"))
    g.append("</g>")
    g.append(f'<rect x="9.5" y="9.5" width="237" height="237" rx="46.5" fill="none" stroke="url(#irim)" stroke-width="5"/>')
    g.append(f'<rect x="6.5" y="6.5" width="243" height="243" rx="49.5" fill="none"{stroke(2.5)}/>')
    return svg(S, S, defs, g, "Window icon: a beam turret on the base, under the sea")


def white_svg(size, what):
    return svg(size, size, [], [rect(0, 0, size, size, "#ffffff")], what)


def main():
    global OUT
    if len(sys.argv) > 1:
        OUT = sys.argv[1]
    for kind, maxl in MAX_LEVEL.items():
        for level in range(1, maxl + 1):
            write(f"turrets/{kind}_{level}.svg", turret_sheet(kind, level))
    for kind, sizes in CANNON_SIZES.items():
        for level in range(1, len(sizes) + 1):
            write(f"cannons/{kind}_gun_{level}.svg", cannon_sheet(kind, level))
    write("turrets/platform_1.svg", platform_svg())
    write("turrets/turret_radius.svg", radius_svg())
    write("base/base_part_1.svg", building_svg())
    write("base/base_part_2_1.svg", deck_svg())
    write("base/base_part_3_1.svg", strip_svg(True))
    write("base/base_part_3_2.svg", strip_svg(False))
    write("base/light_top_1.svg", light_top_svg())
    for i in range(4):
        write(f"base/blue_light/bl_{i + 1}.svg", blue_light_svg(i))
        write(f"base/round_light/rl_{i + 1}.svg", round_light_svg(i))
        write(f"base/screw/s{i + 1}.svg", screw_svg(i))
    for i in range(7):
        write(f"base/open/o{i + 1}.svg", hatch_svg(i))
    write("base/progector/progector_light1.svg", beam_svg(340, 170, (0.37, 0.69), 1))
    write("base/progector/progector_light3.svg", beam_svg(260, 150, (0.64, 0.69), -1))
    write("background_up.svg", background_svg())
    write("window_icon.svg", icon_svg())
    write("rect.svg", white_svg(8, "Plain white rectangle, tinted by the game for fills and borders"))
    write("pixel.svg", white_svg(2, "Plain white pixel"))


if __name__ == "__main__":
    main()
