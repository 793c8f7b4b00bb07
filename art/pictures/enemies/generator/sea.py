"""Sea ambience: a light ray hanging from the surface and three small fish.

The fish face right: the swarm code mirrors them when they swim to the left."""

from svgkit import Svg, fmt, lin, rad, poly, smooth


def light_ray():
    """A soft ray, 128 x 1024, anchored at its top centre, fading towards the bottom.

    Its top end fades in too: a ray leaning with the surface shows a corner
    of its top end, which must not draw a straight line across the water."""
    W, H = 128, 1024
    s = Svg(W, H)
    cx = W / 2
    s.add_def(lin("ray", [(0, ("#e6fdff", 0)), (0.1, ("#e6fdff", 0.42)), (0.3, ("#c8f4ff", 0.3)), (0.7, ("#a8ecff", 0.1)), (1, ("#a8ecff", 0))]))
    s.add_def(lin("core", [(0, ("#ffffff", 0)), (0.1, ("#ffffff", 0.35)), (0.4, ("#e6fdff", 0.14)), (0.85, ("#e6fdff", 0))]))
    s.add_def('<filter id="soft" x="0" y="0" width="128" height="1024" filterUnits="userSpaceOnUse">'
              '<feGaussianBlur stdDeviation="8 0"/></filter>')
    s.add_def('<filter id="softer" x="0" y="0" width="128" height="1024" filterUnits="userSpaceOnUse">'
              '<feGaussianBlur stdDeviation="4 0"/></filter>')
    s.add(f'<path d="{poly([(cx - 12, 0), (cx + 12, 0), (cx + 34, H), (cx - 34, H)])}" fill="url(#ray)" filter="url(#soft)"/>')
    s.add(f'<path d="{poly([(cx - 4, 0), (cx + 4, 0), (cx + 14, H), (cx - 14, H)])}" fill="url(#core)" filter="url(#softer)"/>')
    return s


def fish(kind):
    if kind == "red":
        W, H = 64, 40
        s = Svg(W, H)
        s.add_def(lin("fb", [(0, "#ff8a6a"), (0.45, "#e83a2a"), (1, "#7a120c")]))
        s.add_def(lin("ff", [(0, "#ff6a4a"), (1, "#a8201a")], 0, 0, 1, 0))
        cy = 21
        tail = smooth([(18, cy, "c"), (6, cy - 11), (2, cy - 13, "c"), (6, cy), (2, cy + 13, "c"), (6, cy + 11)])
        dorsal = smooth([(26, cy - 9, "c"), (34, cy - 17), (46, cy - 13, "c"), (44, cy - 8, "c")])
        body = smooth([(62, cy + 1), (54, cy - 9), (38, cy - 11), (22, cy - 6), (14, cy, "c"), (22, cy + 6), (38, cy + 10),
                       (54, cy + 8)])
        out = [dorsal, tail]
        for d in out:
            s.add(f'<path d="{d}" fill="url(#ff)" stroke="#3a0604" stroke-width="0.9" stroke-linejoin="round"/>')
        s.add(f'<path d="{body}" fill="url(#fb)" stroke="#3a0604" stroke-width="1"/>')
        s.add(f'<path d="M{fmt(44)},{fmt(cy - 8)} Q{fmt(40)},{fmt(cy)} {fmt(44)},{fmt(cy + 8)}" stroke="#7a120c" stroke-width="1.2" fill="none"/>')
        s.add(f'<path d="{smooth([(34, cy + 4, "c"), (42, cy + 6), (38, cy + 11, "c")])}" fill="url(#ff)" stroke="#3a0604" stroke-width="0.7"/>')
        s.add(f'<ellipse cx="36" cy="{cy - 5}" rx="14" ry="2.4" fill="#ffffff" opacity="0.25"/>')
        eye(s, 53, cy - 3, 2.8)
        return s
    if kind == "yellow1":
        W, H = 64, 40
        s = Svg(W, H)
        s.add_def(lin("fb", [(0, "#fff29a"), (0.45, "#ffd21a"), (1, "#b88a06")]))
        s.add_def(lin("ff", [(0, "#ffe04a"), (1, "#c89a10")], 0, 0, 1, 0))
        cy = 20
        tail = smooth([(18, cy, "c"), (6, cy - 9), (3, cy - 10, "c"), (6, cy), (3, cy + 10, "c"), (6, cy + 9)])
        body = smooth([(60, cy + 2), (54, cy - 10), (40, cy - 16), (26, cy - 10), (16, cy, "c"), (26, cy + 10), (40, cy + 16),
                       (54, cy + 11)])
        s.add(f'<path d="{tail}" fill="url(#ff)" stroke="#4a3204" stroke-width="0.9" stroke-linejoin="round"/>')
        s.add(f'<path d="{body}" fill="url(#fb)" stroke="#4a3204" stroke-width="1"/>')
        cid = s.clip(body)
        s.add(f'<g clip-path="url(#{cid})">'
              f'<path d="M44,0 L50,0 L44,40 L38,40 Z" fill="#1a1a2a" opacity="0.8"/>'
              f'<path d="M28,0 L32,0 L28,40 L24,40 Z" fill="#1a1a2a" opacity="0.55"/>'
              f'<ellipse cx="38" cy="{cy - 9}" rx="13" ry="3" fill="#ffffff" opacity="0.3"/></g>')
        eye(s, 53, cy - 3, 2.6)
        return s
    if kind == "yellow2_small":
        W, H = 48, 32
        s = Svg(W, H)
        s.add_def(lin("fb", [(0, "#fffbd0"), (0.45, "#ffe84a"), (1, "#c8a010")]))
        s.add_def(lin("ff", [(0, "#fff07a"), (1, "#d8b020")], 0, 0, 1, 0))
        cy = 17
        tail = smooth([(14, cy, "c"), (4, cy - 8), (2, cy - 9, "c"), (5, cy), (2, cy + 9, "c"), (4, cy + 8)])
        dorsal = smooth([(20, cy - 5, "c"), (28, cy - 11), (34, cy - 6, "c")])
        body = smooth([(46, cy + 1), (40, cy - 6), (26, cy - 7), (16, cy - 3), (11, cy, "c"), (16, cy + 3), (26, cy + 6),
                       (40, cy + 5)])
        for d in (dorsal, tail):
            s.add(f'<path d="{d}" fill="url(#ff)" stroke="#4a3a06" stroke-width="0.8" stroke-linejoin="round"/>')
        s.add(f'<path d="{body}" fill="url(#fb)" stroke="#4a3a06" stroke-width="0.9"/>')
        s.add(f'<path d="M16,{cy} Q30,{cy - 1.5} 42,{cy}" stroke="#ffffff" stroke-width="1.3" fill="none" opacity="0.55"/>')
        eye(s, 40, cy - 1.5, 2.0)
        return s
    raise ValueError(kind)


def eye(s, x, y, r):
    s.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#ffffff" stroke="#1a1a1a" stroke-width="0.5"/>')
    s.add(f'<circle cx="{fmt(x + r * 0.2)}" cy="{fmt(y)}" r="{fmt(r * 0.55)}" fill="#101018"/>')


def build(out):
    light_ray().save(out("bg", "l1.svg"))
    for kind in ("red", "yellow1", "yellow2_small"):
        fish(kind).save(out("bg", "fish", f"{kind}.svg"))
