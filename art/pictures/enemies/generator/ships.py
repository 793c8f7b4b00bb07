"""The pirate fleet: twelve assault ships, three bosses and the bosses'
rockets. Every hull faces left (they fly left) and is laid out as a sheet of
three frames stacked top to bottom: the normal look, a white-hot hit flash
and a red-hot hit flash. The ship is drawn once in <defs> and used three
times.

The exhaust (the engine bubbles) is attached by the game at the ship's flame
point, given as fractions of the frame from the top-left corner, so every
stern nozzle sits on that point.
"""

import os

from svgkit import Svg, fmt, lin, poly, rad, smooth, Rand

OUT = "#0a0d11"


# --- shared paint -------------------------------------------------------------

def paint_defs():
    return [
        # gunmetal, lit from the surface above
        lin("mt", [(0, "#b9c9d1"), (0.2, "#7d8d99"), (0.55, "#4a5662"), (1, "#1a2027")]),
        # blackened steel for the heavier ships
        lin("md", [(0, "#8b98a3"), (0.22, "#525d68"), (0.6, "#2b323a"), (1, "#0f1317")]),
        lin("rs", [(0, "#d88a4e"), (0.35, "#a4532a"), (1, "#4d1f0f")]),
        lin("rd", [(0, "#ff7a55"), (0.4, "#d3321f"), (1, "#5e0d09")]),
        lin("br", [(0, "#ffe3a0"), (0.45, "#c39446"), (1, "#5a3d16")]),
        lin("dk", [(0, "#3a434c"), (1, "#0b0e11")]),
        lin("sh", [(0, ("#ffffff", 0.55)), (1, ("#ffffff", 0))]),
        lin("shade", [(0, ("#000000", 0)), (1, ("#000000", 0.55))]),
        rad("pt", [(0, "#fffbe0"), (0.35, "#ffd25a"), (0.75, "#ff8a1e"), (1, "#9a3308")], fx=0.4, fy=0.38),
        rad("pr", [(0, "#fff0e6"), (0.3, "#ff5a3a"), (0.75, "#d0140c"), (1, "#5a0604")], fx=0.42, fy=0.4),
        rad("ga", [(0, ("#ffc860", 0.75)), (0.4, ("#ff9a30", 0.3)), (1, ("#ff7a20", 0))]),
        rad("gr", [(0, ("#ff5a3a", 0.85)), (0.4, ("#ff2a1a", 0.32)), (1, ("#ff1a10", 0))]),
        rad("rust", [(0, ("#b8562a", 0.85)), (0.6, ("#8a3a1a", 0.45)), (1, ("#6a2a10", 0))]),
        rad("ball", [(0, "#c8d6de"), (0.3, "#7f8e9a"), (0.75, "#3b4550"), (1, "#151a20")], fx=0.35, fy=0.3),
        rad("ballr", [(0, "#ff9a70"), (0.3, "#d8402a"), (0.8, "#6e120c"), (1, "#2a0504")], fx=0.35, fy=0.3),
        lin("glass", [(0, "#ffd9a0"), (0.25, "#e0702a"), (0.7, "#6a1a0c"), (1, "#2a0806")]),
        lin("chrome", [(0, "#f4f8fa"), (0.3, "#a9b6bf"), (0.6, "#56626d"), (1, "#1c2229")]),
        # the hit flashes: frame 2 white-hot, frame 3 red-hot
        '<filter id="hitWhite" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
        'values="0.45 0 0 0 0.55  0 0.45 0 0 0.53  0 0 0.45 0 0.5  0 0 0 1 0"/></filter>',
        '<filter id="hitRed" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
        'values="0.5 0.1 0 0 0.48  0 0.5 0 0 0.2  0 0 0.35 0 0.02  0 0 0 1 0"/></filter>',
    ]


# --- parts --------------------------------------------------------------------

def path(d, fill, sw=1.0, stroke=OUT, extra=""):
    st = f' stroke="{stroke}" stroke-width="{fmt(sw)}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{st}{extra}/>'


def porthole(x, y, r, eye="pt", halo="ga", rim="url(#br)", sw=0.7):
    return "".join([
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 2.6)}" fill="url(#{halo})"/>' if halo else "",
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{rim}" stroke="{OUT}" stroke-width="{fmt(sw)}"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 0.66)}" fill="url(#{eye})"/>',
        f'<ellipse cx="{fmt(x - r * 0.22)}" cy="{fmt(y - r * 0.28)}" rx="{fmt(r * 0.24)}" ry="{fmt(r * 0.15)}" '
        f'fill="#ffffff" opacity="0.75"/>',
    ])


def lamp(x, y, r, eye="pr", halo="gr"):
    """A bare glowing lamp (no rim)."""
    return "".join([
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 3)}" fill="url(#{halo})"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#{eye})"/>',
    ])


def clipped(cid, inner):
    return f'<g clip-path="url(#{cid})">{"".join(inner)}</g>'


def hull_dressing(s, d, box, rng, rust=3, panels=(), stripe=None, stripe_fill="url(#rd)", sheen=True,
                  rivet_rows=(), rivet_r=0.6, shade=True):
    """Shading, rust, panel seams, a pirate stripe and rivets, clipped to the hull outline d.

    box = (x0, y0, x1, y1) is the hull's extent.
    """
    x0, y0, x1, y1 = box
    cid = s.clip(d)
    inner = []
    hgt = y1 - y0
    for _ in range(rust):
        cx = rng.uniform(x0 + 0.1 * (x1 - x0), x1 - 0.1 * (x1 - x0))
        cy = rng.uniform(y0 + 0.55 * hgt, y1)
        rx = rng.uniform(0.06, 0.14) * (x1 - x0)
        inner.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(rx * 0.45)}" fill="url(#rust)"/>')
    if stripe:
        sy, sh = stripe
        inner.append(f'<rect x="{fmt(x0 - 2)}" y="{fmt(sy)}" width="{fmt(x1 - x0 + 4)}" height="{fmt(sh)}" '
                     f'fill="{stripe_fill}" stroke="{OUT}" stroke-width="0.6"/>')
    for px in panels:
        inner.append(f'<path d="M{fmt(px)},{fmt(y0 - 2)} L{fmt(px)},{fmt(y1 + 2)}" stroke="#0b0f13" '
                     f'stroke-width="0.8" opacity="0.55"/>')
        inner.append(f'<path d="M{fmt(px + 0.9)},{fmt(y0 - 2)} L{fmt(px + 0.9)},{fmt(y1 + 2)}" stroke="#c9d6dd" '
                     f'stroke-width="0.45" opacity="0.25"/>')
    for ry, rx0, rx1, step in rivet_rows:
        x = rx0
        while x <= rx1 + 1e-6:
            inner.append(f'<circle cx="{fmt(x)}" cy="{fmt(ry)}" r="{fmt(rivet_r)}" fill="#d5dfe5" opacity="0.45"/>')
            x += step
    if shade:
        inner.append(f'<rect x="{fmt(x0)}" y="{fmt(y0 + hgt * 0.55)}" width="{fmt(x1 - x0)}" height="{fmt(hgt * 0.5)}" '
                     f'fill="url(#shade)"/>')
    if sheen:
        inner.append(f'<ellipse cx="{fmt((x0 + x1) / 2 - (x1 - x0) * 0.05)}" cy="{fmt(y0 + hgt * 0.2)}" '
                     f'rx="{fmt((x1 - x0) * 0.36)}" ry="{fmt(hgt * 0.11)}" fill="#ffffff" opacity="0.18"/>')
    return clipped(cid, inner)


def nozzle(x, y, r, length=None, fill="url(#br)"):
    """A stern nozzle whose mouth is centred on (x, y), facing right."""
    length = length or r * 1.1
    body = poly([(x - length, y - r * 0.8), (x, y - r), (x, y + r), (x - length, y + r * 0.8)])
    return "".join([
        path(body, "url(#dk)", 0.8),
        f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 0.35)}" ry="{fmt(r)}" fill="{fill}" stroke="{OUT}" stroke-width="0.7"/>',
        f'<ellipse cx="{fmt(x + 0.2)}" cy="{fmt(y)}" rx="{fmt(r * 0.18)}" ry="{fmt(r * 0.62)}" fill="#ffb050" opacity="0.9"/>',
    ])


def spikes(points, fill="url(#chrome)", sw=0.6):
    """Triangular spikes: each item (bx0, by0, bx1, by1, tx, ty)."""
    return "".join(path(poly([(a, b), (tx, ty), (c, d)]), fill, sw) for a, b, c, d, tx, ty in points)


def gun(x, y, length, thick, fill="url(#md)"):
    """A gun barrel pointing left from (x, y)."""
    return "".join([
        path(poly([(x, y - thick / 2), (x - length, y - thick / 2), (x - length, y + thick / 2), (x, y + thick / 2)]),
             fill, 0.7),
        f'<rect x="{fmt(x - length - 1.2)}" y="{fmt(y - thick * 0.75)}" width="{fmt(2.4)}" height="{fmt(thick * 1.5)}" '
        f'fill="url(#dk)" stroke="{OUT}" stroke-width="0.6"/>',
    ])


def skull(cx, cy, r, bone="#e9e2cf", eye="pr"):
    """A small pirate skull emblem with glowing sockets, facing the viewer."""
    head = smooth([(cx - r, cy), (cx - r * 0.8, cy - r * 0.75), (cx, cy - r * 1.05), (cx + r * 0.8, cy - r * 0.75),
                   (cx + r, cy), (cx + r * 0.55, cy + r * 0.55), (cx + r * 0.45, cy + r * 0.95, "c"),
                   (cx - r * 0.45, cy + r * 0.95, "c"), (cx - r * 0.55, cy + r * 0.55)])
    out = [path(head, bone, max(0.6, r * 0.12))]
    for ex in (cx - r * 0.42, cx + r * 0.42):
        out.append(f'<ellipse cx="{fmt(ex)}" cy="{fmt(cy - r * 0.05)}" rx="{fmt(r * 0.3)}" ry="{fmt(r * 0.34)}" fill="#1a0604"/>')
        out.append(f'<circle cx="{fmt(ex)}" cy="{fmt(cy - r * 0.02)}" r="{fmt(r * 0.16)}" fill="url(#{eye})"/>')
    out.append(path(poly([(cx, cy + r * 0.2), (cx - r * 0.12, cy + r * 0.45), (cx + r * 0.12, cy + r * 0.45)]),
                    "#1a0604", 0))
    for i in range(4):
        tx = cx - r * 0.3 + i * r * 0.2
        out.append(f'<path d="M{fmt(tx)},{fmt(cy + r * 0.62)} L{fmt(tx)},{fmt(cy + r * 0.92)}" stroke="#3a2a20" '
                   f'stroke-width="{fmt(r * 0.06)}"/>')
    return "".join(out)


# --- sheet assembly -----------------------------------------------------------

def sheet(width, frame_h, draw, seed):
    s = Svg(width, frame_h * 3)
    for d in paint_defs() + boss_defs():
        s.add_def(d)
    rng = Rand(seed)
    parts = draw(s, rng, width, frame_h)
    s.add_def(f'<g id="ship">{"".join(parts)}</g>')
    # each frame keeps a clear border so that no frame bleeds into its neighbour
    s.add_def(f'<clipPath id="frame"><rect x="1" y="1" width="{width - 2}" height="{frame_h - 2}"/></clipPath>')
    s.add('<g clip-path="url(#frame)"><use xlink:href="#ship"/></g>')
    s.add(f'<g transform="translate(0,{frame_h})" clip-path="url(#frame)"><use xlink:href="#ship" filter="url(#hitWhite)"/></g>')
    s.add(f'<g transform="translate(0,{frame_h * 2})" clip-path="url(#frame)"><use xlink:href="#ship" filter="url(#hitRed)"/></g>')
    return s


# --- the assault ships ------------------------------------------------------

def _mirror(pts, sy):
    return [(p[0], 2 * sy - p[1]) + tuple(p[2:]) for p in pts]


def tail_fins(style, sx, sy, k, fill="url(#rd)", sw=1.0, below=None):
    """The rudder and stern planes around a stern mouth at (sx, sy), scaled by k.

    below (optional) scales the lower fin separately."""
    kb = below if below is not None else k
    if style == "swallow":
        top = lambda k: [(sx - 14 * k, sy - 5 * k), (sx - 2 * k, sy - 15 * k), (sx + 8 * k, sy - 18 * k, "c"),
                         (sx + 4 * k, sy - 10 * k), (sx + 1 * k, sy - 2.5 * k, "c")]
        fins = [smooth(top(k)), smooth(_mirror(top(kb), sy))]
    elif style == "round":
        top = lambda k: [(sx - 14 * k, sy - 4 * k, "c"), (sx - 6 * k, sy - 13 * k), (sx + 2 * k, sy - 16 * k),
                         (sx + 6 * k, sy - 12 * k), (sx + 1 * k, sy - 2.5 * k, "c")]
        fins = [smooth(top(k)), smooth(_mirror(top(kb), sy))]
    elif style == "box":
        top = lambda k: [(sx - 15 * k, sy - 4 * k), (sx - 7 * k, sy - 16 * k), (sx + 6 * k, sy - 16 * k),
                         (sx + 3 * k, sy - 2.5 * k)]
        fins = [poly(top(k)), poly(_mirror(top(kb), sy))]
    elif style == "bat":
        top = lambda k: [(sx - 17 * k, sy - 4 * k, "c"), (sx - 8 * k, sy - 13 * k, "c"), (sx - 5 * k, sy - 9 * k, "c"),
                         (sx - 1 * k, sy - 17 * k, "c"), (sx + 1.5 * k, sy - 11 * k, "c"), (sx + 8 * k, sy - 20 * k, "c"),
                         (sx + 3 * k, sy - 2.5 * k, "c")]
        fins = [smooth(top(k)), smooth(_mirror(top(kb), sy))]
    elif style == "swept":
        top = lambda k: [(sx - 18 * k, sy - 4 * k, "c"), (sx + 2 * k, sy - 17 * k), (sx + 9 * k, sy - 19 * k, "c"),
                         (sx + 4 * k, sy - 12 * k), (sx + 1 * k, sy - 2.5 * k, "c")]
        fins = [smooth(top(k)), smooth(_mirror(top(kb), sy))]
    elif style == "shark":
        fins = [smooth([(sx - 13 * k, sy - 4 * k, "c"), (sx + 1 * k, sy - 17 * k), (sx + 10 * k, sy - 23 * k, "c"),
                        (sx + 5 * k, sy - 11 * k), (sx + 1 * k, sy - 2.5 * k, "c")]),
                smooth([(sx - 11 * k, sy + 4 * k, "c"), (sx + 5 * k, sy + 13 * kb, "c"), (sx + 1 * k, sy + 2.5 * k, "c")])]
    else:
        raise ValueError(style)
    out = []
    for d in fins:
        out.append(path(d, fill, sw))
        out.append(f'<path d="{d}" fill="url(#sh)" opacity="0.35"/>')
    return "".join(out)


def duct(sx, sy, k, fill="url(#rd)"):
    """A ducted shroud ring around the stern mouth, seen from the side."""
    return "".join([
        path(poly([(sx - 9 * k, sy - 9 * k), (sx - 2 * k, sy - 12 * k), (sx - 2 * k, sy - 8 * k), (sx - 8 * k, sy - 6 * k)]),
             "url(#md)", 0.8),
        path(poly([(sx - 9 * k, sy + 9 * k), (sx - 2 * k, sy + 12 * k), (sx - 2 * k, sy + 8 * k), (sx - 8 * k, sy + 6 * k)]),
             "url(#md)", 0.8),
        f'<rect x="{fmt(sx - 3 * k)}" y="{fmt(sy - 13 * k)}" width="{fmt(7 * k)}" height="{fmt(26 * k)}" rx="{fmt(2.6 * k)}" '
        f'fill="{fill}" stroke="{OUT}" stroke-width="1.1"/>',
        f'<rect x="{fmt(sx - 1.6 * k)}" y="{fmt(sy - 11 * k)}" width="{fmt(1.6 * k)}" height="{fmt(22 * k)}" rx="{fmt(0.8 * k)}" '
        f'fill="#ffffff" opacity="0.3"/>',
    ])


def ship_1(s, rng, W, H):
    """Scout: a small round-nosed sub with one sail. Flame point (0.75, 0.4)."""
    ex, ey = 0.75 * W, 0.4 * H
    g = []
    # rear fins
    g.append(tail_fins("round", 97, ey, 1.0, "url(#rd)", 0.9, below=0.9))
    # sail
    sail = smooth([(38, 17, "c"), (43, 8), (47, 5.5, "c"), (62, 5.5, "c"), (67, 10), (70, 17, "c")])
    g.append(path("M60,6 L60,1.5 L55,1.5", "none", 1.0, "#1f262d"))
    g.append(path(sail, "url(#mt)", 1.0))
    g.append(f'<rect x="44" y="9.5" width="22" height="2.6" fill="url(#rd)"/>')
    g.append(porthole(49, 14, 1.5, halo=None, sw=0.5))
    # hull
    hull = smooth([(5, 29), (10, 21), (24, 15.5), (52, 14), (78, 16), (93, 21), (98, 23.2, "c"), (98, 28.4, "c"),
                   (90, 32.5), (74, 39), (46, 41.5), (20, 39.5), (9, 35)])
    g.append(path(hull, "url(#mt)", 1.1))
    g.append(hull_dressing(s, hull, (5, 14, 98, 41.5), rng, rust=3, panels=(34, 62, 84),
                           stripe=(27.5, 2.8), rivet_rows=((19.5, 16, 90, 6),)))
    # bow dive plane
    g.append(path(smooth([(16, 31, "c"), (9, 38), (11, 39.5, "c"), (26, 34, "c")]), "url(#md)", 0.8))
    g.append(nozzle(ex + 2, ey, 4.2, 6))
    for x in (26, 38, 50):
        g.append(porthole(x, 23, 2.4))
    g.append(lamp(7.5, 28.5, 1.6))
    return g


def cigar(x0, x1, cy, ht, hb, nose=0.2, tail_r=4.0, pointy=False, blunt=False):
    """A submarine hull outline from the nose (x0) to the stern mouth (x1)."""
    L = x1 - x0
    if pointy:
        front = [(x0, cy, "c"), (x0 + L * nose * 0.55, cy - ht * 0.62), (x0 + L * nose * 1.2, cy - ht)]
        back = [(x0 + L * nose * 1.2, cy + hb), (x0 + L * nose * 0.55, cy + hb * 0.62)]
    elif blunt:
        front = [(x0, cy + hb * 0.1), (x0 + L * 0.015, cy - ht * 0.7), (x0 + L * nose * 0.5, cy - ht)]
        back = [(x0 + L * nose * 0.5, cy + hb), (x0 + L * 0.015, cy + hb * 0.75)]
    else:
        front = [(x0, cy), (x0 + L * nose * 0.25, cy - ht * 0.72), (x0 + L * nose, cy - ht)]
        back = [(x0 + L * nose, cy + hb), (x0 + L * nose * 0.25, cy + hb * 0.72)]
    mid = [(x1 - L * 0.3, cy - ht), (x1 - L * 0.1, cy - ht * 0.5 - tail_r * 0.5), (x1, cy - tail_r, "c"),
           (x1, cy + tail_r, "c"), (x1 - L * 0.1, cy + hb * 0.5 + tail_r * 0.5), (x1 - L * 0.3, cy + hb)]
    return smooth(front + mid + back)


def lower_paint(s, d, y, x0, x1, y1, fill="url(#rs)"):
    """Antifouling paint below the waterline y, clipped to the hull."""
    cid = s.clip(d)
    return clipped(cid, [f'<rect x="{fmt(x0)}" y="{fmt(y)}" width="{fmt(x1 - x0)}" height="{fmt(y1 - y)}" fill="{fill}" '
                         f'stroke="{OUT}" stroke-width="0.8"/>'])


def fin(pts, fill="url(#rd)", sw=0.9):
    return path(smooth(pts), fill, sw)


def ship_2(s, rng, W, H):
    """Torpedo boat: a long slim cigar with a tall sail set far back and red bottom paint."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("swept", ex + 1, ey, 0.95, "url(#rs)", 0.9))
    g.append(path("M73,15 L73,3 M73,4 L80,6.5 L73,9", "url(#rd)", 1.0, "#20272e"))
    sail = smooth([(57, 30, "c"), (61, 19), (64, 14.5, "c"), (80, 14.5, "c"), (82, 21), (84, 30, "c")])
    g.append(path(sail, "url(#mt)", 1.0))
    g.append(hull_dressing(s, sail, (57, 14.5, 84, 30), rng, rust=0, panels=(71,), sheen=False, shade=False))
    g.append(fin([(62, 21, "c"), (50, 23), (49, 25, "c"), (63, 25, "c")], "url(#md)", 0.8))
    g.append('<rect x="64" y="17" width="17" height="2" rx="1" fill="url(#pt)"/>')
    hull = cigar(3, 104, 38, 9.5, 9.5, nose=0.16, tail_r=4.6, pointy=False)
    g.append(path(hull, "url(#mt)", 1.1))
    g.append(lower_paint(s, hull, 41.5, 0, 110, 50))
    g.append(hull_dressing(s, hull, (3, 28.5, 104, 47.5), rng, rust=3, panels=(22, 46, 70, 92),
                           rivet_rows=((32, 14, 96, 5),), sheen=True))
    for y in (35.2, 41.6):
        g.append(f'<ellipse cx="12" cy="{y}" rx="2.3" ry="1.9" fill="#140a08" stroke="url(#rd)" stroke-width="1"/>')
    g.append(nozzle(ex + 1.6, ey, 4.6, 6))
    for x in (28, 38, 48):
        g.append(porthole(x, 36, 2.1))
    return g


def ship_3(s, rng, W, H):
    """Gunboat: flat armoured deck with a deck cannon and a boxy bridge."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("box", ex + 1, ey, 1.05, "url(#mt)", 1.0, below=0.9))
    g.append(f'<path d="M{ex - 8},{ey - 12} L{ex + 5},{ey - 12} M{ex - 8},{ey + 11} L{ex + 4},{ey + 11}" stroke="#d3321f" stroke-width="2.2"/>')
    # bridge
    bridge = poly([(58, 34), (62, 15), (70, 11), (90, 11), (94, 15), (96, 34)])
    g.append(path("M86,11 L86,3 M82,5 L90,5", "none", 1.2, "#20272e"))
    g.append(path(bridge, "url(#mt)", 1.1))
    g.append(hull_dressing(s, bridge, (58, 11, 96, 34), rng, rust=0, panels=(77,), sheen=False))
    g.append(path(poly([(64, 17), (92, 17), (92, 21), (63.2, 21)]), "#2a0906", 0.6))
    g.append('<rect x="65" y="17.8" width="26" height="2.4" fill="url(#pt)" opacity="0.95"/>')
    # deck gun
    g.append(gun(34, 26, 24, 3.4))
    turret = smooth([(26, 33, "c"), (28, 25), (36, 21), (46, 22), (50, 28), (51, 33, "c")])
    g.append(path(turret, "url(#mt)", 1.0))
    g.append(hull_dressing(s, turret, (26, 21, 51, 33), rng, rust=0, panels=(), sheen=True, shade=False))
    g.append('<rect x="30" y="29" width="18" height="2" fill="url(#rd)"/>')
    # hull: flat deck, armoured ram bow
    hull = smooth([(5, 46, "c"), (9, 36), (16, 32.5, "c"), (100, 32.5, "c"), (110, 37), (116, 39.2, "c"),
                   (116, 47.2, "c"), (106, 51), (92, 57), (40, 58), (16, 55), (8, 51)])
    g.append(path(hull, "url(#mt)", 1.2))
    g.append(lower_paint(s, hull, 49, 0, 120, 60))
    g.append(hull_dressing(s, hull, (5, 32.5, 116, 58), rng, rust=3, panels=(30, 56, 82, 100),
                           stripe=(36, 2.4), rivet_rows=((40.5, 10, 104, 4.5), (53, 20, 96, 4.5))))
    g.append(path(poly([(5, 46), (9, 36), (16, 32.5), (22, 32.5), (18, 46), (22, 57), (16, 55), (8, 51)]),
                  "url(#md)", 1.0))
    g.append(nozzle(ex + 2, ey, 5, 7))
    for x in (40, 52, 64, 76):
        g.append(porthole(x, 44, 2.3))
    return g


def ship_4(s, rng, W, H):
    """Dart: a sleek, sharp-nosed interceptor with swept fins and a glowing canopy."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(fin([(58, 27, "c"), (80, 7), (90, 5, "c"), (86, 14), (84, 29, "c")], "url(#rd)"))
    g.append(fin([(64, 39, "c"), (86, 52), (95, 54, "c"), (90, 46), (86, 37, "c")], "url(#rd)"))
    hull = smooth([(2, 33, "c"), (20, 28.5), (40, 25), (54, 25), (74, 28), (86, 30.4, "c"), (86, 36.8, "c"),
                   (72, 40), (48, 41.5), (22, 38.5)])
    canopy = smooth([(28, 27, "c"), (34, 20.5), (44, 19), (54, 22), (58, 26, "c")])
    g.append(path(canopy, "url(#glass)", 0.9))
    g.append('<path d="M35,22.5 Q42,19.8 50,21.2" stroke="#ffe8c0" stroke-width="1.2" fill="none" opacity="0.8" stroke-linecap="round"/>')
    g.append(path(hull, "url(#mt)", 1.0))
    g.append(hull_dressing(s, hull, (2, 25, 86, 41.5), rng, rust=2, panels=(48, 70), sheen=True))
    # orange chevrons
    cid = s.clip(hull)
    chev = []
    for x in (14, 21):
        chev.append(path(poly([(x, 27), (x + 4, 27), (x + 9, 33.5), (x + 4, 40), (x, 40), (x + 5, 33.5)]), "url(#rd)", 0.5))
    g.append(clipped(cid, chev))
    g.append(fin([(40, 35, "c"), (62, 45), (70, 46, "c"), (64, 40), (60, 35, "c")], "url(#md)", 0.8))
    g.append(nozzle(ex + 1.5, ey, 3.6, 5))
    g.append(lamp(6, 33, 1.3))
    return g


def ship_5(s, rng, W, H):
    """Barge: a fat armoured cargo hull with a heavy ram plate. Flame point (0.7, 0.5)."""
    ex, ey = 0.7 * W, 0.5 * H
    g = []
    g.append(tail_fins("box", ex, ey, 1.9, "url(#rs)", 1.2))
    # cupola and vent pipes
    g.append(path(poly([(82, 20), (82, 8), (88, 6), (88, 20)]), "url(#md)", 1.0))
    g.append(path(poly([(92, 21), (92, 11), (97, 9), (97, 21)]), "url(#md)", 1.0))
    cup = smooth([(40, 22, "c"), (44, 13), (56, 10), (68, 13), (72, 22, "c")])
    g.append(path(cup, "url(#mt)", 1.1))
    g.append('<rect x="47" y="14.5" width="18" height="3" rx="1.2" fill="url(#pt)"/>')
    hull = smooth([(8, 48), (12, 30), (30, 20), (60, 17.5), (94, 19), (114, 28), (124, 38, "c"), (124, 50, "c"),
                   (114, 60), (94, 69), (60, 71), (30, 68.5), (12, 60)])
    g.append(path(hull, "url(#mt)", 1.3))
    g.append(lower_paint(s, hull, 56, 0, 130, 76))
    g.append(hull_dressing(s, hull, (8, 17.5, 124, 71), rng, rust=5, panels=(34, 54, 74, 94, 110),
                           rivet_rows=((24, 20, 110, 4), (52, 16, 118, 4), (64, 20, 110, 4)), rivet_r=0.8))
    # heavy ram plate
    ram = poly([(3, 44), (8, 28), (20, 22), (26, 24), (20, 44), (26, 66), (20, 68), (8, 60)])
    g.append(path(ram, "url(#md)", 1.2))
    g.append(path(poly([(10, 32), (19, 26), (15, 44), (19, 62), (10, 56), (7, 44)]), "url(#rd)", 0.8))
    g.append(nozzle(ex + 1.5, ey, 7, 9))
    for x in (40, 58, 76, 94):
        g.append(porthole(x, 42, 3.2))
    return g


def ship_6(s, rng, W, H):
    """Raider: a shark-mouthed hull with a saw-tooth ram and a tall curved fin."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("shark", ex + 1, ey, 1.05, "url(#md)", 1.0))
    dorsal = smooth([(46, 30, "c"), (56, 18), (66, 7), (74, 3, "c"), (72, 12), (76, 24), (86, 30, "c")])
    g.append(path(dorsal, "url(#md)", 1.1))
    g.append(hull_dressing(s, dorsal, (46, 3, 86, 30), rng, rust=0, panels=(), sheen=False))
    g.append(path("M58,20 Q66,12 72,6", "none", 1.1, "#ff5a3a"))
    # saw teeth under the bow
    teeth = []
    for i in range(6):
        x = 10 + i * 7
        teeth.append((x, 46, x + 5, 46.5, x + 1.5, 52 - i * 0.3))
    g.append(spikes(teeth))
    hull = smooth([(2, 41, "c"), (14, 33), (32, 28.5), (70, 27.5), (96, 31), (110, 33.6, "c"), (110, 43.2, "c"),
                   (94, 46), (70, 50), (30, 49), (12, 46)])
    g.append(path(hull, "url(#md)", 1.1))
    g.append(lower_paint(s, hull, 44, 0, 120, 54))
    g.append(hull_dressing(s, hull, (2, 27.5, 110, 50), rng, rust=3, panels=(52, 76, 96),
                           rivet_rows=((31.5, 40, 104, 5),)))
    # painted shark mouth
    cid = s.clip(hull)
    mouth = smooth([(4, 41, "c"), (14, 38), (30, 40.5), (40, 44, "c"), (28, 46), (12, 45)])
    mouth_parts = [path(mouth, "#3a0705", 0.8, "#c8281e")]
    for i in range(7):
        x = 8 + i * 4.4
        y0 = 38.8 + i * 0.35
        mouth_parts.append(path(poly([(x, y0 + 0.2), (x + 3.4, y0 + 0.4), (x + 1.8, y0 + 3.6)]), "#f2efe4", 0.3, "#3a0705"))
        mouth_parts.append(path(poly([(x + 1, 45.6), (x + 4.2, 45.8), (x + 2.6, 42.8)]), "#f2efe4", 0.3, "#3a0705"))
    g.append(clipped(cid, mouth_parts))
    g.append(porthole(20, 34.5, 2.6, eye="pr", halo="gr"))
    g.append(nozzle(ex + 1.5, ey, 4.8, 6))
    for x in (54, 64, 74):
        g.append(porthole(x, 37, 2.0))
    return g


def ship_7(s, rng, W, H):
    """Heavy cruiser: a long two-deck hull with a missile pod and a tall stepped sail."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("swallow", ex + 2, ey, 1.45, "url(#rd)", 1.2, below=1.1))
    # sail with searchlights
    g.append(path("M98,12 L98,2 M94,4 L102,4 M92,8 L104,8", "none", 1.3, "#20272e"))
    sail = smooth([(68, 40, "c"), (72, 24, "c"), (78, 22, "c"), (82, 12), (88, 10, "c"), (106, 10, "c"), (110, 16),
                   (112, 40, "c")])
    g.append(path(sail, "url(#md)", 1.2))
    g.append(hull_dressing(s, sail, (68, 10, 112, 40), rng, rust=0, panels=(94,), sheen=True,
                           rivet_rows=((34, 74, 108, 4),)))
    g.append(path(poly([(84, 15), (108, 15), (108, 19.5), (83, 19.5)]), "#2a0906", 0.7))
    g.append('<rect x="85" y="15.8" width="22" height="2.9" fill="url(#pr)"/>')
    g.append(lamp(72.5, 27, 1.6, "pt", "ga"))
    g.append(lamp(81, 14.5, 1.6, "pt", "ga"))
    # missile pod
    pod = poly([(30, 43), (32, 32), (62, 32), (64, 43)])
    g.append(path(pod, "url(#mt)", 1.1))
    g.append(hull_dressing(s, pod, (30, 32, 64, 43), rng, rust=1, panels=(47,), sheen=False))
    for i, y in enumerate((34.5, 38.5)):
        g.append(path(smooth([(26, y + 1.3), (28.5, y - 0.2, "c"), (36, y - 0.2, "c"), (36, y + 2.8, "c"),
                              (28.5, y + 2.8, "c")]), "url(#rd)", 0.6))
    # hull
    hull = smooth([(4, 60), (9, 48), (22, 43), (60, 41.5), (118, 42), (138, 49), (148, 52.8, "c"), (148, 62.4, "c"),
                   (136, 68), (116, 75), (60, 78), (22, 75.5), (9, 69)])
    g.append(path(hull, "url(#md)", 1.3))
    g.append(lower_paint(s, hull, 66, 0, 150, 82))
    g.append(hull_dressing(s, hull, (4, 41.5, 148, 78), rng, rust=4, panels=(30, 56, 82, 108, 130),
                           stripe=(51.5, 3), rivet_rows=((46.5, 14, 136, 5), (71, 20, 126, 5)), rivet_r=0.75))
    # sonar dome
    g.append(path(smooth([(8, 70), (14, 66), (30, 68), (34, 74, "c"), (16, 78)]), "url(#mt)", 1.0))
    g.append(nozzle(ex + 2, ey, 6, 8))
    for x in (40, 52, 64, 76, 88, 100):
        g.append(porthole(x, 60, 2.5))
    return g


def ship_8(s, rng, W, H):
    """Angler: a bulbous drone with a jaw of steel teeth and a glowing lure on a stalk."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("round", ex + 1, ey, 1.1, "url(#rd)", 1.0, below=0.95))
    # lure
    g.append(path("M40,18 C34,6 20,2 12,8 C9,10 8,13 8.5,15", "none", 1.6, "#20272e"))
    g.append(path("M40,18 C34,6 20,2 12,8 C9,10 8,13 8.5,15", "none", 0.6, "#7d8d99"))
    g.append(lamp(8.5, 17, 2.6, "pt", "ga"))
    body = smooth([(10, 36), (14, 24), (28, 16), (46, 15), (66, 21), (88, 31), (98.5, 33, "c"), (98.5, 39, "c"),
                   (88, 41), (66, 49), (44, 55), (24, 53), (13, 46)])
    g.append(path(body, "url(#md)", 1.2))
    g.append(hull_dressing(s, body, (10, 15, 98.5, 55), rng, rust=3, panels=(56, 76), sheen=True,
                           rivet_rows=((22, 30, 70, 4),)))
    # jaw
    jaw = smooth([(9, 38, "c"), (22, 40), (36, 43, "c"), (30, 50), (18, 50), (11, 45)])
    g.append(path(jaw, "#26070a", 1.0))
    teeth = []
    for i in range(5):
        x = 11 + i * 5
        teeth.append((x, 38.2 + i * 0.9, x + 4, 38.8 + i * 0.9, x + 2, 43.5 + i * 0.9))
        teeth.append((x + 1, 49.5 - i * 0.2, x + 5, 49.3 - i * 0.2, x + 3, 44.5 - i * 0.2))
    g.append(spikes(teeth, "#e8ecee", 0.4))
    g.append(porthole(32, 28, 4.5, eye="pr", halo="gr", sw=0.9))
    g.append(nozzle(ex + 1.5, ey, 3.4, 5))
    for x in (50, 60):
        g.append(porthole(x, 35, 1.8))
    return g


def ship_9(s, rng, W, H):
    """Catamaran: two hulls one above the other, joined by struts."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("box", ex + 1, ey, 0.95, "url(#rs)", 1.0, below=0.95))
    # struts
    for x in (40, 78):
        g.append(path(poly([(x, 20), (x + 9, 20), (x + 7, 38), (x - 2, 38)]), "url(#md)", 1.0))
    upper = cigar(18, 104, 16, 6.5, 6.5, nose=0.12, tail_r=3.2)
    g.append(gun(26, 16, 14, 2.8))
    g.append(path(upper, "url(#mt)", 1.0))
    g.append(hull_dressing(s, upper, (18, 9.5, 104, 22.5), rng, rust=2, panels=(44, 70, 90), stripe=(15, 2)))
    g.append(nozzle(104, 16, 3.2, 4))
    lower = cigar(4, 114, 40.8, 9.5, 9.5, nose=0.14, tail_r=4.8, blunt=True)
    g.append(path(lower, "url(#mt)", 1.2))
    g.append(lower_paint(s, lower, 44, 0, 120, 52))
    g.append(hull_dressing(s, lower, (4, 31.3, 114, 50.3), rng, rust=3, panels=(26, 52, 78, 100),
                           rivet_rows=((35, 14, 104, 5),)))
    # gondola between the hulls
    gond = smooth([(16, 32, "c"), (20, 24), (30, 21.5), (38, 23), (40, 32, "c")])
    g.append(path(gond, "url(#glass)", 1.0))
    g.append('<path d="M22,27 Q27,23.4 33,23.6" stroke="#ffe8c0" stroke-width="1.1" fill="none" opacity="0.8" stroke-linecap="round"/>')
    g.append(nozzle(ex + 1.5, ey, 4.8, 6))
    for x in (30, 42, 54, 66):
        g.append(porthole(x, 40, 2.2))
    g.append(lamp(7, 40, 1.5))
    return g


def ship_10(s, rng, W, H):
    """Hunter: mechanical pincers at the bow and a row of spikes on the back."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("bat", ex + 1, ey, 1.15, "url(#rd)", 1.0, below=1.0))
    # back spikes
    sp = []
    for i, x in enumerate((44, 56, 68, 80, 92)):
        hgt = 14 - abs(i - 1.5) * 2.2
        sp.append((x, 33, x + 8, 33.5, x + 6, 33 - hgt))
    g.append(spikes(sp))
    # upper and lower pincer
    upper = smooth([(40, 36, "c"), (30, 30), (14, 26), (4, 30), (2, 36, "c"), (8, 34), (12, 38, "c"), (20, 33.5),
                    (34, 38, "c")])
    lower = smooth([(40, 52, "c"), (30, 58), (14, 62), (4, 58), (2, 52, "c"), (8, 54), (12, 50, "c"), (20, 54.5),
                    (34, 50, "c")])
    for d in (upper, lower):
        g.append(path(d, "url(#chrome)", 1.1))
    teeth = []
    for i in range(3):
        x = 14 + i * 7
        teeth.append((x, 34.6 + i * 0.6, x + 4.5, 35.4 + i * 0.6, x + 1, 39.6 + i * 0.6))
        teeth.append((x, 53.4 - i * 0.6, x + 4.5, 52.6 - i * 0.6, x + 1, 48.4 - i * 0.6))
    g.append(spikes(teeth, "#e8ecee", 0.4))
    hull = smooth([(26, 44, "c"), (32, 36), (48, 32), (90, 31), (112, 37), (126, 40.8, "c"), (126, 50.4, "c"),
                   (110, 55), (88, 60), (48, 59), (32, 53)])
    g.append(path(hull, "url(#md)", 1.3))
    g.append(lower_paint(s, hull, 52, 20, 130, 62))
    g.append(hull_dressing(s, hull, (26, 31, 126, 60), rng, rust=3, panels=(58, 84, 108), stripe=(40, 2.6),
                           rivet_rows=((35.5, 40, 116, 4.5),)))
    # glowing eye slit in the bow
    g.append(path(poly([(30, 42), (46, 40.5), (48, 44), (31, 45)]), "#1a0604", 0.8))
    g.append(f'<ellipse cx="39" cy="42.8" rx="11" ry="4" fill="url(#gr)"/>')
    g.append(path(poly([(32, 42.6), (45.5, 41.4), (46.8, 43.6), (32.6, 44.2)]), "url(#pr)", 0))
    g.append(nozzle(ex + 2, ey, 5.4, 7))
    for x in (64, 76, 88):
        g.append(porthole(x, 46, 2.3, eye="pr", halo="gr"))
    return g


def turret(cx, base_y, r, barrels=2, length=20, fill="url(#md)"):
    out = []
    for i in range(barrels):
        y = base_y - r * 0.55 + (i - (barrels - 1) / 2) * r * 0.42
        out.append(gun(cx - r * 0.3, y, length, r * 0.26))
    dome = smooth([(cx - r, base_y, "c"), (cx - r * 0.85, base_y - r * 0.7), (cx - r * 0.2, base_y - r * 1.05),
                   (cx + r * 0.6, base_y - r * 0.9), (cx + r, base_y, "c")])
    out.append(path(dome, fill, 1.0))
    out.append(f'<rect x="{fmt(cx - r * 0.8)}" y="{fmt(base_y - r * 0.32)}" width="{fmt(r * 1.6)}" height="{fmt(r * 0.18)}" '
               f'fill="url(#rd)"/>')
    out.append(f'<ellipse cx="{fmt(cx - r * 0.2)}" cy="{fmt(base_y - r * 0.75)}" rx="{fmt(r * 0.45)}" ry="{fmt(r * 0.12)}" '
               f'fill="#ffffff" opacity="0.25"/>')
    return "".join(out)


def ship_11(s, rng, W, H):
    """Battle sub: an armoured belt, twin-gun turrets fore and aft, glowing vents."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    stern_fins = tail_fins("box", ex + 2, ey, 1.25, "url(#md)", 1.1, below=1.05)
    g.append(stern_fins)
    g.append(path("M76,13 L76,3 M72,5 L80,5", "none", 1.3, "#20272e"))
    tower = smooth([(54, 38, "c"), (58, 20), (64, 13, "c"), (86, 13, "c"), (90, 22), (92, 38, "c")])
    g.append(path(tower, "url(#md)", 1.2))
    g.append(hull_dressing(s, tower, (54, 13, 92, 38), rng, rust=0, panels=(73,), sheen=True))
    g.append(path(poly([(61, 19), (88, 19), (88.5, 23), (60, 23)]), "#2a0906", 0.7))
    for x in (63, 70, 77, 84):
        g.append(f'<rect x="{x}" y="19.8" width="4.6" height="2.4" fill="url(#pr)"/>')
    g.append(turret(38, 40, 9, 2, 22))
    g.append(turret(104, 40, 8, 2, 16))
    hull = smooth([(4, 54), (8, 44), (22, 39), (70, 37.5), (120, 39), (132, 45), (138.8, 47.4, "c"),
                   (138.8, 53.4, "c"), (128, 59), (112, 65), (60, 68), (22, 66), (8, 61)])
    g.append(path(hull, "url(#md)", 1.3))
    g.append(lower_paint(s, hull, 60, 0, 142, 72))
    g.append(hull_dressing(s, hull, (4, 37.5, 138.8, 68), rng, rust=4, panels=(26, 50, 74, 98, 120),
                           stripe=(46, 6), rivet_rows=((42, 12, 128, 4.5), (64, 24, 110, 4.5)), rivet_r=0.75))
    # plasma vents along the belt
    for x in (30, 44, 58, 72, 86, 100):
        g.append(f'<rect x="{x - 3}" y="44.5" width="10" height="9" fill="url(#ga)"/>')
        g.append(f'<rect x="{x}" y="47" width="4" height="4" rx="0.6" fill="url(#pt)" stroke="{OUT}" stroke-width="0.5"/>')
    g.append(nozzle(ex + 2, ey, 5.6, 7))
    g.append(duct(ex + 2, ey, 1.0))
    g.append(lamp(7, 52, 1.8))
    return g


def ship_12(s, rng, W, H):
    """Dreadnought: a blackened giant with a spiked ram and a skull on the sail."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("bat", ex + 2, ey, 1.55, "url(#rd)", 1.3, below=1.45))
    # masts
    g.append(path("M104,12 L104,5 M98,7.5 L110,7.5 M112,14 L112,8", "none", 1.4, "#20272e"))
    g.append(lamp(104, 5, 1.3))
    sail = smooth([(66, 44, "c"), (72, 24), (80, 12), (88, 9, "c"), (114, 9, "c"), (120, 20), (124, 44, "c")])
    g.append(path(sail, "url(#md)", 1.3))
    g.append(hull_dressing(s, sail, (66, 9, 124, 44), rng, rust=0, panels=(), sheen=True,
                           rivet_rows=((14, 84, 118, 4), (40, 72, 120, 4))))
    g.append(f'<circle cx="99" cy="27" r="13" fill="url(#gr)" opacity="0.7"/>')
    g.append(skull(99, 26, 8))
    # bone cross behind skull
    # spiked ram
    # missiles on deck
    for x in (30, 44):
        g.append(path(smooth([(x - 6, 41), (x - 3.5, 37.6, "c"), (x + 8, 37.6, "c"), (x + 8, 44, "c"), (x - 3.5, 44, "c")]),
                      "url(#rd)", 0.7))
    g.append(path(poly([(24, 46), (26, 42), (58, 42), (60, 46)]), "url(#md)", 0.9))
    hull = smooth([(12, 59), (16, 49), (30, 44.5), (70, 43), (124, 44), (142, 52), (152.5, 55.5, "c"),
                   (152.5, 64.5, "c"), (140, 70), (120, 78), (70, 82), (30, 79.5), (16, 72)])
    g.append(path(hull, "url(#md)", 1.4))
    g.append(lower_paint(s, hull, 70, 0, 160, 90, "url(#rd)"))
    g.append(hull_dressing(s, hull, (12, 43, 152.5, 82), rng, rust=5, panels=(38, 62, 86, 110, 132),
                           rivet_rows=((48, 22, 140, 4.5), (67, 22, 140, 4.5)), rivet_r=0.8))
    # keel spikes
    ks = []
    for x in (32, 50, 68, 86, 104):
        ks.append((x, 80.5, x + 8, 80.5, x + 2, 90))
    g.append(spikes(ks))
    # bow armour with a red eye
    g.append(path(poly([(12, 59), (16, 49), (30, 44.5), (36, 45), (30, 59), (36, 78), (30, 79.5), (16, 72)]),
                  "url(#dk)", 1.1))
    g.append(spikes([(15, 54, 15, 65, 1, 59.5), (19, 49.5, 25, 46.5, 8, 42), (19, 70, 25, 74, 8, 78)], "url(#chrome)", 0.9))
    g.append(porthole(24, 56, 3.4, eye="pr", halo="gr"))
    g.append(nozzle(ex + 2, ey, 6.4, 8))
    for x in (46, 58, 70, 82, 94, 106, 118):
        g.append(porthole(x, 60, 2.5, eye="pr", halo="gr"))
    return g


# --- the bosses -----------------------------------------------------------------

def boss_defs():
    return [
        lin("shell", [(0, "#f07a4a"), (0.25, "#c23a22"), (0.7, "#6a170e"), (1, "#2a0806")]),
        lin("bone", [(0, "#fbf6e6"), (0.45, "#d9cfb4"), (1, "#7a6e58")]),
        lin("drill", [(0, "#f6f2e2"), (0.25, "#c6b58a"), (0.55, "#7e6a3e"), (1, "#2e2412")]),
        rad("heat", [(0, ("#fff2b0", 0.95)), (0.35, ("#ff9a30", 0.6)), (1, ("#ff4a10", 0))]),
    ]


def vent(x, y, w, h):
    return "".join([
        f'<rect x="{fmt(x - w * 0.6)}" y="{fmt(y - h * 0.9)}" width="{fmt(w * 2.2)}" height="{fmt(h * 2.8)}" fill="url(#ga)"/>',
        f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(min(w, h) * 0.3)}" fill="url(#pt)" '
        f'stroke="{OUT}" stroke-width="0.7"/>',
    ])


def wheel(x, y, r):
    return "".join([
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#ball)" stroke="{OUT}" stroke-width="0.9"/>',
        f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 0.42)}" fill="url(#br)" stroke="{OUT}" stroke-width="0.6"/>',
    ])


def ship_13(s, rng, W, H):
    """Boss: the Borer, a tunnelling sub with a giant spiral drill and crawler tracks."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("box", ex + 2, ey, 2.5, "url(#rs)", 1.4, below=2.1))
    # exhaust stacks
    for x, top in ((206, 16), (216, 22)):
        g.append(path(poly([(x, 56), (x, top + 3), (x + 2, top), (x + 8, top), (x + 8, 56)]), "url(#md)", 1.2))
        g.append(f'<rect x="{x - 1}" y="{top - 1}" width="10" height="3" fill="url(#dk)" stroke="{OUT}" stroke-width="0.8"/>')
        g.append(f'<ellipse cx="{x + 4}" cy="{top - 3}" rx="7" ry="5" fill="url(#ga)"/>')
    # command tower
    g.append(path("M176,22 L176,8 M170,12 L182,12", "none", 1.6, "#20272e"))
    g.append(lamp(176, 7.5, 1.6))
    tower = smooth([(134, 58, "c"), (140, 34), (148, 22, "c"), (194, 22, "c"), (200, 34), (204, 58, "c")])
    g.append(path(tower, "url(#md)", 1.5))
    g.append(hull_dressing(s, tower, (134, 22, 204, 58), rng, rust=0, panels=(170,), sheen=True,
                           rivet_rows=((27, 150, 192, 4), (52, 140, 200, 4)), rivet_r=0.8))
    g.append(path(poly([(146, 32), (196, 32), (197, 40), (144, 40)]), "#2a0906", 0.9))
    for x in (148, 158, 168, 178, 188):
        g.append(f'<rect x="{x}" y="33.5" width="7" height="5" fill="url(#pr)"/>')
    # crawler tracks under the hull
    track = smooth([(112, 124, "c"), (214, 124, "c"), (222, 131), (214, 140, "c"), (112, 140, "c"), (104, 131)])
    g.append(path(track, "url(#dk)", 1.4))
    for i in range(9):
        g.append(wheel(118 + i * 12, 132, 5.2))
    g.append(f'<path d="{track}" fill="none" stroke="#5a6672" stroke-width="1.4" stroke-dasharray="2.5,2.5"/>')
    # main hull
    hull = smooth([(96, 88), (100, 64), (120, 54), (170, 51), (214, 56), (228, 72), (230.8, 80, "c"), (230.8, 100, "c"),
                   (226, 110), (210, 122), (160, 126), (118, 124), (100, 112)])
    g.append(path(hull, "url(#md)", 1.6))
    g.append(lower_paint(s, hull, 106, 90, 240, 130))
    g.append(hull_dressing(s, hull, (96, 51, 230.8, 126), rng, rust=6, panels=(126, 150, 174, 198, 216),
                           stripe=(70, 4), rivet_rows=((60, 110, 220, 5), (100, 104, 226, 5), (116, 110, 214, 5)),
                           rivet_r=0.9))
    for x in (130, 152, 174, 196):
        g.append(vent(x, 80, 12, 7))
    for x in (136, 158, 180, 202):
        g.append(porthole(x, 100, 3.4))
    # collar behind the drill
    collar = poly([(88, 44), (104, 48), (104, 128), (88, 132)])
    g.append(path(collar, "url(#mt)", 1.4))
    g.append(hull_dressing(s, collar, (88, 44, 104, 132), rng, rust=1, panels=(96,), sheen=False,
                           rivet_rows=((52, 92, 100, 8), (124, 92, 100, 8)), rivet_r=1.0))
    cidc = s.clip(collar)
    g.append(clipped(cidc, [path(poly([(86, y), (106, y - 8), (106, y - 2), (86, y + 6)]), "url(#rd)", 0.6)
                            for y in (62, 78, 98, 114)]))
    g.append(f'<rect x="92" y="82" width="8" height="12" rx="2" fill="url(#pt)" stroke="{OUT}" stroke-width="0.8"/>')
    g.append(spikes([(88, 47, 96, 46, 84, 36), (96, 47, 104, 49, 98, 38), (88, 129, 96, 130, 84, 140),
                     (96, 129, 104, 127, 98, 138)]))
    # the drill
    cone = smooth([(90, 48, "c"), (46, 68), (8, 88, "c"), (46, 108), (90, 128, "c")])
    g.append(path(cone, "url(#drill)", 1.6))
    cid = s.clip(cone)
    grooves = []
    for i in range(9):
        x = 16 + i * 10
        grooves.append(f'<path d="M{x - 8},{128} C{x - 2},{110} {x + 4},{66} {x + 12},{46}" stroke="#2a1d0c" '
                       f'stroke-width="3.2" fill="none" opacity="0.85"/>')
        grooves.append(f'<path d="M{x - 5},{128} C{x + 1},{110} {x + 7},{66} {x + 15},{46}" stroke="#fff6d8" '
                       f'stroke-width="1.2" fill="none" opacity="0.55"/>')
    grooves.append('<rect x="0" y="96" width="100" height="40" fill="url(#shade)"/>')
    g.append(clipped(cid, grooves))
    g.append(f'<circle cx="12" cy="88" r="9" fill="url(#heat)"/>')
    g.append(nozzle(ex + 2, ey, 11, 14))
    return g


def leg(points, width, fill="#4a0f0a", hi="#c23a22"):
    d = poly(points, closed=False)
    return "".join([
        f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{fmt(width + 2.2)}" stroke-linejoin="round" stroke-linecap="round"/>',
        f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{fmt(width)}" stroke-linejoin="round" stroke-linecap="round"/>',
        f'<path d="{d}" fill="none" stroke="{hi}" stroke-width="{fmt(width * 0.35)}" stroke-linejoin="round" '
        f'stroke-linecap="round" transform="translate(-0.6,-0.8)"/>',
        "".join(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(width * 0.55)}" fill="url(#ball)" stroke="{OUT}" '
                f'stroke-width="0.6"/>' for x, y in points[1:-1]),
    ])


def pincer(px, py, k, fill="url(#shell)"):
    """A crab claw opening to the left, hinged at (px, py)."""
    upper = smooth([(px, py - 14 * k), (px - 20 * k, py - 22 * k), (px - 44 * k, py - 20 * k), (px - 58 * k, py - 10 * k),
                    (px - 60 * k, py - 3 * k, "c"), (px - 44 * k, py - 8 * k), (px - 24 * k, py - 6 * k, "c"), (px, py)])
    lower = smooth([(px + 2 * k, py - 2 * k), (px - 20 * k, py + 2 * k, "c"), (px - 40 * k, py + 4 * k),
                    (px - 52 * k, py + 10 * k, "c"), (px - 40 * k, py + 18 * k), (px - 14 * k, py + 20 * k),
                    (px + 6 * k, py + 14 * k)])
    out = []
    teeth = []
    for i in range(4):
        x = px - 44 * k + i * 8 * k
        teeth.append((x, py - 7.5 * k, x + 5 * k, py - 7 * k, x + 1.5 * k, py - 1 * k))
        teeth.append((x + 4 * k, py + 3.5 * k, x + 9 * k, py + 2.5 * k, x + 5.5 * k, py - 2.5 * k))
    out.append(spikes(teeth, "#f2efe4", 0.5))
    for d in (lower, upper):
        out.append(path(d, fill, 1.4))
        out.append(f'<path d="{d}" fill="url(#sh)" opacity="0.4"/>')
    return "".join(out)


def ship_14(s, rng, W, H):
    """Boss: the Carrier Crab, an armoured shell on walking legs with a great claw and a hangar."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    # tail fan
    g.append(tail_fins("swallow", ex + 2, ey, 2.3, "url(#shell)", 1.4, below=2.0))
    # far legs (darker)
    for x in (120, 160, 200):
        g.append(leg([(x + 8, 110), (x + 22, 134), (x + 14, 156)], 6, "#2e0a07", "#6a170e"))
    # near legs
    for x in (104, 144, 184, 222):
        g.append(leg([(x, 112), (x - 16, 136), (x - 6, 155)], 7.5))
    # small claw behind the big one
    g.append(leg([(98, 98), (76, 92)], 7))
    g.append(pincer(74, 88, 0.55, "url(#rd)"))
    # belly and tail section
    belly = smooth([(88, 100), (110, 94), (230, 94), (252.8, 92, "c"), (252.8, 106, "c"), (236, 118), (110, 122), (90, 114)])
    g.append(path(belly, "url(#md)", 1.5))
    g.append(hull_dressing(s, belly, (88, 92, 252.8, 122), rng, rust=3, panels=(118, 146, 174, 202, 228),
                           rivet_rows=((114, 100, 236, 5),), rivet_r=0.9))
    # eye stalks
    for x, h, r in ((70, 18, 5.5), (86, 13, 5)):
        g.append(path(f"M{x + 6},46 C{x + 4},36 {x},26 {x},{h + r}", "none", 5, OUT))
        g.append(path(f"M{x + 6},46 C{x + 4},36 {x},26 {x},{h + r}", "none", 3.2, "#6a170e"))
        g.append(f'<circle cx="{x}" cy="{h + 1}" r="{fmt(r * 2.6)}" fill="url(#gr)"/>')
        g.append(f'<circle cx="{x}" cy="{h + 1}" r="{r}" fill="url(#pr)" stroke="{OUT}" stroke-width="1"/>')
        g.append(f'<circle cx="{x - 1.6}" cy="{h - 0.8}" r="{fmt(r * 0.3)}" fill="#ffffff" opacity="0.8"/>')
    # carapace with a spiked rim
    shell = smooth([(62, 92, "c"), (66, 66), (84, 40), (120, 24), (170, 19), (214, 26), (240, 46), (250, 72),
                    (252, 94, "c"), (226, 102), (160, 106), (96, 102)])
    rim = []
    for i in range(11):
        x = 70 + i * 17
        rim.append((x, 100, x + 10, 102, x + 4, 112))
    g.append(spikes(rim, "url(#bone)", 0.8))
    g.append(path(shell, "url(#shell)", 1.8))
    cid = s.clip(shell)
    plates = []
    for i, (cx, cy, rx) in enumerate(((110, 52, 26), (156, 38, 30), (204, 46, 26), (134, 80, 30), (186, 78, 30))):
        plates.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{fmt(rx * 0.55)}" fill="#000000" opacity="0.18"/>')
        plates.append(f'<ellipse cx="{cx - 2}" cy="{cy - 3}" rx="{fmt(rx * 0.8)}" ry="{fmt(rx * 0.35)}" fill="#ffb08a" opacity="0.18"/>')
    for cx, cy in ((100, 46), (150, 30), (200, 36), (232, 60), (124, 70), (176, 66), (216, 80)):
        plates.append(f'<circle cx="{cx}" cy="{cy}" r="2.2" fill="url(#bone)" stroke="{OUT}" stroke-width="0.6"/>')
    plates.append('<rect x="60" y="84" width="200" height="24" fill="url(#shade)"/>')
    plates.append('<ellipse cx="150" cy="30" rx="70" ry="8" fill="#ffffff" opacity="0.16"/>')
    g.append(clipped(cid, plates))
    # shell spikes on top
    g.append(spikes([(140, 23, 150, 21, 146, 8), (176, 20, 186, 21, 184, 6), (212, 27, 220, 31, 224, 17)], "url(#bone)", 0.9))
    # hangar bay
    bay = smooth([(132, 96, "c"), (136, 80), (152, 74, "c"), (182, 74, "c"), (198, 80), (202, 96, "c")])
    g.append(path(bay, "#1a0604", 1.4))
    g.append(f'<ellipse cx="167" cy="90" rx="34" ry="14" fill="url(#ga)"/>')
    cid2 = s.clip(bay)
    g.append(clipped(cid2, [
        '<rect x="130" y="84" width="76" height="14" fill="url(#pt)" opacity="0.75"/>',
        *[f'<circle cx="{x}" cy="95" r="1.3" fill="#fff2c0"/>' for x in range(138, 200, 8)],
        *[f'<rect x="{x}" y="74" width="2.5" height="24" fill="#2a0906" opacity="0.8"/>' for x in (144, 156, 168, 180, 192)],
    ]))
    for x in (104, 120):
        g.append(porthole(x, 84, 3.2, eye="pr", halo="gr"))
    for x in (214, 230):
        g.append(porthole(x, 84, 3.2, eye="pr", halo="gr"))
    # the big claw in front
    g.append(leg([(96, 112), (76, 122), (64, 124)], 10, "#6a170e", "#e05030"))
    g.append(pincer(66, 124, 1.0))
    g.append(nozzle(ex + 2, ey, 8, 10))
    return g


def skull_profile(ox, oy, k, eye_glow=True, band=True):
    """A skull in profile looking left, jaws apart over a furnace glow.

    Its box is about 100 x 106 at k = 1, top-left at (ox, oy)."""
    P = lambda pts: [(ox + p[0] * k, oy + p[1] * k) + tuple(p[2:]) for p in pts]
    cranium = smooth(P([(98, 44), (88, 14), (60, 2), (30, 6), (12, 20), (6, 34), (11, 44, "c"), (4, 58, "c"), (8, 64),
                        (9, 76, "c"), (50, 77, "c"), (68, 72), (94, 66)]))
    jaw = smooth(P([(12, 90, "c"), (50, 90, "c"), (64, 86), (70, 72, "c"), (80, 72, "c"), (82, 86), (74, 99), (50, 105),
                    (22, 103), (13, 98)]))
    bone_line = max(0.5, 1.6 * k)
    out = []
    out.append(f'<ellipse cx="{fmt(ox + 36 * k)}" cy="{fmt(oy + 84 * k)}" rx="{fmt(44 * k)}" ry="{fmt(16 * k)}" fill="url(#heat)"/>')
    out.append(path(smooth(P([(9, 74, "c"), (62, 74, "c"), (62, 92, "c"), (12, 92, "c")])), "#ff8a2a", 0))
    out.append(path(smooth(P([(14, 80, "c"), (56, 80, "c"), (56, 86, "c"), (14, 86, "c")])), "#fff0b0", 0,
                    extra=' opacity="0.8"'))
    out.append(path(jaw, "url(#bone)", bone_line))
    for i in range(7):
        x = 12 + i * 6
        out.append(path(poly(P([(x, 91), (x + 5.4, 91), (x + 4.6, 85), (x + 0.8, 85)])), "url(#bone)", 0.5 * k + 0.3))
    for i in range(7):
        x = 10 + i * 6.2
        out.append(path(poly(P([(x, 75), (x + 5.6, 75), (x + 4.8, 82.5), (x + 0.8, 82.5)])), "url(#bone)", 0.5 * k + 0.3))
    out.append(path(cranium, "url(#bone)", bone_line * 1.1))
    out.append(path(smooth(P([(60, 4), (88, 16), (98, 44), (94, 66), (76, 70), (86, 46, "c")])), "#000000", 0,
                    extra=' opacity="0.14"'))
    if k > 0.5:
        out.append(path(poly(P([(44, 6), (40, 16), (46, 22), (42, 30)]), closed=False), "none", 1.2 * k, "#5a4e3c"))
        out.append(path(poly(P([(80, 50), (72, 54), (76, 62)]), closed=False), "none", 1.0 * k, "#5a4e3c"))
        out.append(path(smooth(P([(32, 60), (50, 56), (70, 60)]), closed=False), "none", 2.2 * k, "#8a7c62"))
    if band:
        strap = P([(62, 1), (74, 16), (80, 40), (76, 70)])
        d = smooth(strap, closed=False)
        out.append(f'<path d="{d}" fill="none" stroke="{OUT}" stroke-width="{fmt(9 * k)}"/>')
        out.append(f'<path d="{d}" fill="none" stroke="#3d4751" stroke-width="{fmt(7 * k)}"/>')
        out.append(f'<path d="{d}" fill="none" stroke="#8a98a4" stroke-width="{fmt(1.6 * k)}" transform="translate({fmt(-1.5 * k)},0)"/>')
        for x, y in P([(66, 6), (74, 18), (78, 32), (79, 46), (77, 60)]):
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(1.3 * k)}" fill="#d5dfe5" opacity="0.7"/>')
        out.append(spikes([tuple(v for pt in P([(60, 3), (68, 6)]) for v in pt[:2]) + P([(56, -8)])[0][:2],
                           tuple(v for pt in P([(74, 12), (80, 20)]) for v in pt[:2]) + P([(84, 2)])[0][:2]]))
    # eye socket, with an angry brow
    sock = smooth(P([(16, 30, "c"), (46, 34, "c"), (44, 46), (32, 52), (19, 46)]))
    out.append(path(sock, "#1a0604", 1.2 * k, "#5a4e3c"))
    if eye_glow:
        out.append(f'<circle cx="{fmt(ox + 31 * k)}" cy="{fmt(oy + 42 * k)}" r="{fmt(15 * k)}" fill="url(#gr)"/>')
        out.append(f'<circle cx="{fmt(ox + 31 * k)}" cy="{fmt(oy + 42 * k)}" r="{fmt(5.5 * k)}" fill="url(#pr)"/>')
    out.append(path(poly(P([(7, 52), (17, 50), (15, 64)])), "#1a0604", 0.6 * k, "#5a4e3c"))
    return "".join(out)


def ship_15(s, rng, W, H):
    """Boss: the Dreadnought, a black battleship with a giant skull for a prow."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("bat", ex + 2, ey, 2.6, "url(#rd)", 1.5, below=2.3))
    # masts and chains
    g.append(path("M214,30 L214,9 M204,14 L224,14 M236,32 L236,16 M230,20 L242,20", "none", 2.0, "#20272e"))
    g.append(lamp(214, 8.5, 2.0))
    g.append(lamp(236, 16, 1.6))
    g.append(f'<path d="M204,14 Q186,32 170,54" stroke="#3a4550" stroke-width="1.3" fill="none" stroke-dasharray="2,1.4"/>')
    # tall bridge tower
    tower = smooth([(186, 84, "c"), (190, 52), (198, 30, "c"), (238, 30, "c"), (246, 52), (250, 84, "c")])
    g.append(path(tower, "url(#md)", 1.6))
    g.append(hull_dressing(s, tower, (186, 30, 250, 84), rng, rust=0, panels=(218,), sheen=True,
                           rivet_rows=((36, 200, 236, 4), (76, 190, 246, 4)), rivet_r=0.8))
    g.append(path(poly([(196, 40), (242, 40), (243, 48), (194, 48)]), "#2a0906", 0.9))
    for x in (198, 208, 218, 228, 236):
        g.append(f'<rect x="{x}" y="41.5" width="6.5" height="5" fill="url(#pr)"/>')
    g.append(f'<circle cx="218" cy="64" r="16" fill="url(#gr)" opacity="0.7"/>')
    g.append(skull(218, 63, 9))
    # fore tower
    ft = smooth([(128, 86, "c"), (132, 64), (140, 54, "c"), (170, 54, "c"), (176, 64), (178, 86, "c")])
    g.append(path(ft, "url(#md)", 1.5))
    g.append(hull_dressing(s, ft, (128, 54, 178, 86), rng, rust=0, panels=(153,), sheen=True))
    g.append(f'<rect x="138" y="60" width="34" height="4" fill="url(#pr)" stroke="{OUT}" stroke-width="0.6"/>')
    g.append(turret(118, 88, 11, 3, 26))
    g.append(turret(266, 88, 9, 2, 18))
    # hull
    hull = smooth([(80, 110), (86, 92), (110, 86), (200, 84), (256, 86), (270, 96), (275.6, 100, "c"), (275.6, 116, "c"),
                   (266, 124), (246, 136), (180, 142), (110, 140), (88, 130)])
    g.append(path(hull, "url(#md)", 1.8))
    g.append(lower_paint(s, hull, 122, 70, 290, 150, "url(#rd)"))
    g.append(hull_dressing(s, hull, (80, 84, 275.6, 142), rng, rust=6, panels=(112, 140, 168, 196, 224, 250),
                           stripe=(98, 4), rivet_rows=((91, 96, 262, 5), (118, 96, 262, 5), (134, 110, 240, 5)),
                           rivet_r=0.9))
    for x in (116, 136, 156, 176, 196, 216, 236):
        g.append(porthole(x, 110, 3.4, eye="pr", halo="gr"))
    ks = []
    for x in (112, 136, 160, 184, 208, 232):
        ks.append((x, 140, x + 10, 140, x + 3, 152))
    g.append(spikes(ks))
    # the skull prow and its chains
    g.append(skull_profile(4, 44, 1.02))
    for x0, x1 in ((40, 96), (64, 104)):
        g.append(f'<path d="M{x0},138 Q{(x0 + x1) / 2},166 {x1},136" stroke="#2a333c" stroke-width="3" fill="none" '
                 f'stroke-dasharray="3,1.6"/>')
        g.append(f'<path d="M{x0},138 Q{(x0 + x1) / 2},166 {x1},136" stroke="#8a98a4" stroke-width="1.4" fill="none" '
                 f'stroke-dasharray="3,1.6"/>')
    g.append(nozzle(ex + 2, ey, 12, 15))
    return g


# --- the bosses' rockets ------------------------------------------------------------

def ship_13_rocket(s, rng, W, H):
    """The Borer's rocket: a drill-tipped torpedo."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("swept", ex + 1, ey, 0.6, "url(#rs)", 0.8, below=0.55))
    body = smooth([(18, ey - 6.5, "c"), (ex - 8, ey - 6.5), (ex + 1, ey - 4, "c"), (ex + 1, ey + 4, "c"), (ex - 8, ey + 6.5),
                   (18, ey + 6.5, "c")])
    g.append(path(body, "url(#md)", 1.0))
    g.append(hull_dressing(s, body, (18, ey - 6.5, ex + 1, ey + 6.5), rng, rust=1, panels=(36, 48),
                           stripe=(ey - 1, 2), sheen=True))
    cone = smooth([(20, ey - 7.5, "c"), (10, ey - 3), (2, ey, "c"), (10, ey + 3), (20, ey + 7.5, "c")])
    g.append(path(cone, "url(#drill)", 0.9))
    cid = s.clip(cone)
    g.append(clipped(cid, [f'<path d="M{x},{ey + 8} L{x + 6},{ey - 8}" stroke="#2a1d0c" stroke-width="1.6"/>'
                           for x in (3, 8, 13, 18)]))
    g.append(f'<rect x="18" y="{fmt(ey - 8)}" width="4" height="16" rx="1" fill="url(#br)" stroke="{OUT}" stroke-width="0.6"/>')
    g.append(nozzle(ex + 1.5, ey, 3.4, 4))
    return g


def ship_14_rocket(s, rng, W, H):
    """The Crab's rocket: a red shell-plated torpedo with snapping pincers."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("swallow", ex + 1, ey, 0.62, "url(#shell)", 0.8))
    g.append(pincer(22, ey, 0.28, "url(#shell)"))
    body = smooth([(16, ey), (22, ey - 7), (ex - 10, ey - 7.5), (ex + 1, ey - 4, "c"), (ex + 1, ey + 4, "c"), (ex - 10, ey + 7.5),
                   (22, ey + 7)])
    g.append(path(body, "url(#shell)", 1.0))
    cid = s.clip(body)
    g.append(clipped(cid, [f'<path d="M{x},{ey - 9} Q{x + 3},{ey} {x},{ey + 9}" stroke="#2a0806" stroke-width="1.1" fill="none"/>'
                           for x in (30, 38, 46, 54)] + [f'<rect x="10" y="{fmt(ey + 2)}" width="70" height="8" fill="url(#shade)"/>']))
    g.append(porthole(24, ey - 1.5, 2.2, eye="pr", halo="gr"))
    g.append(nozzle(ex + 1.5, ey, 3.4, 4))
    return g


def ship_15_rocket(s, rng, W, H):
    """The Dreadnought's rocket: a black missile with a skull for a warhead."""
    ex, ey = 0.76 * W, 0.6 * H
    g = []
    g.append(tail_fins("bat", ex + 1, ey, 0.62, "url(#rd)", 0.8))
    body = smooth([(22, ey - 7, "c"), (ex - 8, ey - 7), (ex + 1, ey - 4.2, "c"), (ex + 1, ey + 4.2, "c"), (ex - 8, ey + 7),
                   (22, ey + 7, "c")])
    g.append(path(body, "url(#md)", 1.0))
    g.append(hull_dressing(s, body, (22, ey - 7, ex + 1, ey + 7), rng, rust=1, panels=(40, 52),
                           stripe=(ey - 1.2, 2.4), sheen=True))
    g.append(skull_profile(2, ey - 11.5, 0.22, band=False))
    g.append(nozzle(ex + 1.5, ey, 3.6, 4))
    return g


SHIPS = {
    1: (128, 64, ship_1),
    2: (136, 64, ship_2),
    3: (150, 72, ship_3),
    4: (112, 56, ship_4),
    5: (176, 88, ship_5),
    6: (144, 64, ship_6),
    7: (192, 96, ship_7),
    8: (128, 60, ship_8),
    9: (148, 68, ship_9),
    10: (164, 76, ship_10),
    11: (180, 84, ship_11),
    12: (200, 100, ship_12),
    13: (300, 150, ship_13),
    14: (330, 165, ship_14),
    15: (360, 180, ship_15),
    "13_rocket": (80, 33, ship_13_rocket),
    "14_rocket": (84, 32, ship_14_rocket),
    "15_rocket": (88, 36, ship_15_rocket),
}


def build(out_dir):
    for i, (n, (w, h, fn)) in enumerate(SHIPS.items()):
        sheet(w, h, fn, 1000 + i).save(os.path.join(out_dir, f"ship_{n}.svg"))
