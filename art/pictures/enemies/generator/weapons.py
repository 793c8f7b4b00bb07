"""Shots of the player's turrets (pointing up, two animation frames side by
side), the meteor bomb and the sea mine."""

import math

from svgkit import Svg, Rand, fmt, lin, rad, poly, smooth, star_points

# heights are multiples of 4: beams cut the middle half of each frame
LASER_SIZES = {1: (12, 40), 2: (14, 44), 3: (16, 44), 4: (18, 48), 5: (20, 48)}
PLASMA_SIZES = {1: 32, 2: 36, 3: 40, 4: 44, 5: 48}
ROCKET_SIZES = {1: (14, 40), 2: (16, 44), 3: (18, 48)}
FLAK_SIZE = (24, 40)
WAVE_SIZE = (48, 32)
BOMB_SIZE = (40, 56)
MINE_SIZE = 64


def capsule(cx, y0, y1, w):
    r = w / 2
    return (f'M{fmt(cx - r)},{fmt(y0 + r)} A{fmt(r)},{fmt(r)} 0 0,1 {fmt(cx + r)},{fmt(y0 + r)} '
            f'L{fmt(cx + r)},{fmt(y1 - r)} A{fmt(r)},{fmt(r)} 0 0,1 {fmt(cx - r)},{fmt(y1 - r)} Z')


def two_frames(w, h, draw):
    s = Svg(w * 2, h)
    for f in range(2):
        s.add(f'<g transform="translate({w * f},0)">{draw(s, f)}</g>')
    return s


def laser(level):
    w, h = LASER_SIZES[level]

    def draw(s, f):
        if f == 0:
            s.add_def(lin("lGlow", [(0, ("#ff2a1a", 0)), (0.5, ("#ff3a22", 0.7)), (1, ("#ff2a1a", 0))], 0, 0, 1, 0))
            s.add_def(lin("lMid", [(0, ("#ff5a3a", 0.2)), (0.5, "#ff6a4a"), (1, ("#ff5a3a", 0.2))], 0, 0, 1, 0))
            s.add_def(lin("lHot", [(0, "#ffd0c0"), (0.5, "#ffffff"), (1, "#ffd0c0")], 0, 0, 1, 0))
        cx = w / 2
        glow_w = (w - 1) * (1.0 if f == 0 else 0.88)
        mid_w = w * (0.42 + 0.03 * level) * (1.0 if f == 0 else 1.1)
        core_w = max(1.6, w * (0.14 + 0.02 * level)) * (1.0 if f == 0 else 0.85)
        out = [f'<path d="{capsule(cx, 1, h - 1, glow_w)}" fill="url(#lGlow)"/>']
        if level >= 4:
            # twin filaments spiralling around the bolt
            for side in (-1, 1):
                x = cx + side * w * 0.24
                out.append(f'<path d="{capsule(x, 4 + f * 2, h - 4 - (1 - f) * 2, max(1.2, w * 0.09))}" fill="#ffb090" opacity="0.85"/>')
        out.append(f'<path d="{capsule(cx, 2.5, h - 2.5, mid_w)}" fill="url(#lMid)"/>')
        out.append(f'<path d="{capsule(cx, 3.5, h - 3.5, core_w)}" fill="url(#lHot)"/>')
        if level == 5:
            for y in (h * 0.3, h * 0.5, h * 0.7):
                yy = y + (3 if f else 0)
                out.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(yy)}" rx="{fmt(w * 0.42)}" ry="{fmt(1.1)}" fill="none" '
                           f'stroke="#ffe0d0" stroke-width="0.8" opacity="0.7"/>')
        return "".join(out)

    return two_frames(w, h, draw)


def plasma(level):
    S = PLASMA_SIZES[level]

    def draw(s, f):
        if f == 0:
            s.add_def(rad("pHalo", [(0, ("#d070ff", 0.7)), (0.5, ("#9a3aff", 0.3)), (1, ("#7a20e0", 0))]))
            s.add_def(rad("pBall", [(0, "#ffffff"), (0.3, "#f4d0ff"), (0.65, "#c060ff"), (0.9, "#7a20d8"), (1, ("#5a10b0", 0.6))],
                          fx=0.42, fy=0.4))
            s.add_def(lin("pTail", [(0, ("#c060ff", 0.85)), (1, ("#7a20e0", 0))]))
        cx, cy = S / 2, S * 0.42
        r = S * (0.2 + 0.006 * level)
        out = [f'<circle cx="{fmt(cx)}" cy="{fmt(cy + S * 0.04)}" r="{fmt(S * 0.47)}" fill="url(#pHalo)" '
               f'opacity="{fmt(0.85 if f == 0 else 1.0)}"/>']
        tail = smooth([(cx - r * 0.95, cy + r * 0.2), (cx, S - 2, "c"), (cx + r * 0.95, cy + r * 0.2), (cx, cy - r * 0.5)])
        out.append(f'<path d="{tail}" fill="url(#pTail)"/>')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * (1.0 if f == 0 else 1.07))}" fill="url(#pBall)"/>')
        # crackling arcs around the ball
        rng = Rand(level * 10 + f)
        for k in range(2 + level // 2):
            a0 = rng.uniform(0, 2 * math.pi)
            span = rng.uniform(0.8, 1.6)
            rr = r * rng.uniform(1.12, 1.32)
            pts = []
            for j in range(6):
                a = a0 + span * j / 5
                jitter = rr * (1 + (0.09 if j % 2 else -0.06))
                pts.append((cx + math.cos(a) * jitter, cy + math.sin(a) * jitter))
            out.append(f'<path d="{poly(pts, closed=False)}" fill="none" stroke="#f4d8ff" stroke-width="{fmt(0.6 + 0.08 * level)}" '
                       f'stroke-linejoin="round" stroke-linecap="round" opacity="0.8"/>')
        out.append(f'<ellipse cx="{fmt(cx - r * 0.3)}" cy="{fmt(cy - r * 0.35)}" rx="{fmt(r * 0.3)}" ry="{fmt(r * 0.2)}" '
                   f'fill="#ffffff" opacity="0.8"/>')
        return "".join(out)

    return two_frames(S, S, draw)


def rocket(level):
    w, h = ROCKET_SIZES[level]

    def draw(s, f):
        if f == 0:
            s.add_def(lin("rBody", [(0, "#7a2a06"), (0.3, "#ff9a3a"), (0.5, "#ffc27a"), (0.75, "#ff7a1a"), (1, "#6a2204")], 0, 0, 1, 0))
            s.add_def(lin("rNose", [(0, "#8a1a08"), (0.35, "#ffd0a0"), (0.6, "#ff6a2a"), (1, "#5a1004")], 0, 0, 1, 0))
            s.add_def(lin("rFin", [(0, "#3a4550"), (0.5, "#a8b6c0"), (1, "#2a333c")], 0, 0, 1, 0))
            s.add_def(lin("rBand", [(0, "#3a2a10"), (0.4, "#ffe3a0"), (1, "#4a3410")], 0, 0, 1, 0))
            s.add_def(rad("rGlow", [(0, ("#ffb050", 0.55)), (1, ("#ff7a20", 0))]))
        cx = w / 2
        bw = w * 0.56
        top, bottom = 2.0, h - 7.0
        out = [f'<ellipse cx="{fmt(cx)}" cy="{fmt(h * 0.45)}" rx="{fmt(w * 0.44)}" ry="{fmt(h * 0.46)}" fill="url(#rGlow)" opacity="0.6"/>']
        # fins
        fin_l = poly([(cx - bw * 0.45, bottom - h * 0.22), (2.2, bottom + 0.5), (2.2, bottom + 3), (cx - bw * 0.45, bottom + 1)])
        fin_r = poly([(cx + bw * 0.45, bottom - h * 0.22), (w - 2.2, bottom + 0.5), (w - 2.2, bottom + 3), (cx + bw * 0.45, bottom + 1)])
        for d in (fin_l, fin_r):
            out.append(f'<path d="{d}" fill="url(#rFin)" stroke="#140a06" stroke-width="0.6" stroke-linejoin="round"/>')
        body = smooth([(cx - bw / 2, bottom, "c"), (cx - bw / 2, top + bw * 0.9), (cx, top, "c"), (cx + bw / 2, top + bw * 0.9),
                       (cx + bw / 2, bottom, "c")])
        out.append(f'<path d="{body}" fill="url(#rBody)" stroke="#2a0e04" stroke-width="0.7"/>')
        nose = smooth([(cx - bw / 2 + 0.3, top + bw * 1.05, "c"), (cx - bw * 0.45, top + bw * 0.6), (cx, top, "c"),
                       (cx + bw * 0.45, top + bw * 0.6), (cx + bw / 2 - 0.3, top + bw * 1.05, "c")])
        out.append(f'<path d="{nose}" fill="url(#rNose)" stroke="#2a0e04" stroke-width="0.6"/>')
        bands = {1: [0.55], 2: [0.45, 0.62], 3: [0.4, 0.55, 0.7]}[level]
        for b in bands:
            y = top + (bottom - top) * b
            out.append(f'<rect x="{fmt(cx - bw / 2)}" y="{fmt(y)}" width="{fmt(bw)}" height="1.6" fill="url(#rBand)"/>')
        if level == 3:
            out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(top + bw * 0.75)}" r="{fmt(bw * 0.2)}" fill="#fff4c0" stroke="#5a1004" stroke-width="0.5"/>')
        # propeller, turning between the two frames
        py = h - 4
        out.append(f'<rect x="{fmt(cx - 1.2)}" y="{fmt(bottom - 0.5)}" width="2.4" height="{fmt(py - bottom + 1.5)}" fill="#3a4550"/>')
        pw = bw * (0.68 if f == 0 else 0.26)
        out.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(py)}" rx="{fmt(pw)}" ry="1.2" fill="url(#rFin)" stroke="#140a06" stroke-width="0.4"/>')
        out.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(py + 1.6)}" rx="{fmt(bw * (0.26 if f == 0 else 0.68))}" ry="1.0" fill="#cfd8de" opacity="0.5"/>')
        out.append(f'<path d="M{fmt(cx - bw * 0.12)},{fmt(top + 3)} L{fmt(cx - bw * 0.12)},{fmt(bottom - 2)}" stroke="#ffffff" '
                   f'stroke-width="{fmt(bw * 0.12)}" opacity="0.35" stroke-linecap="round"/>')
        return "".join(out)

    return two_frames(w, h, draw)


def flak():
    w, h = FLAK_SIZE

    def draw(s, f):
        if f == 0:
            s.add_def(lin("fTrace", [(0, ("#fff2a0", 0.9)), (1, ("#ffb020", 0))]))
            s.add_def(rad("fGlow", [(0, ("#fff0a0", 0.8)), (0.45, ("#ffd040", 0.35)), (1, ("#ffb020", 0))]))
            s.add_def(lin("fCase", [(0, "#6a4a10"), (0.35, "#ffe38a"), (0.55, "#fff6d0"), (1, "#7a5410")], 0, 0, 1, 0))
            s.add_def(lin("fTip", [(0, "#8a5a08"), (0.4, "#fff4b0"), (1, "#a06a08")], 0, 0, 1, 0))
        cx = w / 2
        out = []
        trail_len = h * (0.44 if f == 0 else 0.5)
        out.append(f'<path d="M{fmt(cx - 4)},{fmt(h * 0.45)} L{fmt(cx)},{fmt(h * 0.45 + trail_len)} L{fmt(cx + 4)},{fmt(h * 0.45)} Z" '
                   f'fill="url(#fTrace)" transform="translate(0,0)"/>')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(h * 0.32)}" r="{fmt(w * (0.46 if f == 0 else 0.5))}" fill="url(#fGlow)"/>')
        bw = w * 0.36
        top, bottom = h * 0.1, h * 0.56
        body = smooth([(cx - bw / 2, bottom, "c"), (cx - bw / 2, top + bw), (cx, top, "c"), (cx + bw / 2, top + bw),
                       (cx + bw / 2, bottom, "c")])
        out.append(f'<path d="{body}" fill="url(#fCase)" stroke="#3a2804" stroke-width="0.7"/>')
        tip = smooth([(cx - bw / 2 + 0.4, top + bw * 1.1, "c"), (cx - bw * 0.42, top + bw * 0.55), (cx, top, "c"),
                      (cx + bw * 0.42, top + bw * 0.55), (cx + bw / 2 - 0.4, top + bw * 1.1, "c")])
        out.append(f'<path d="{tip}" fill="url(#fTip)" stroke="#3a2804" stroke-width="0.6"/>')
        out.append(f'<rect x="{fmt(cx - bw / 2)}" y="{fmt(bottom - 3.2)}" width="{fmt(bw)}" height="1.4" fill="#a0200c"/>')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(top + 1.5)}" r="{fmt(1.6 if f == 0 else 2.2)}" fill="#ffffff"/>')
        return "".join(out)

    return two_frames(w, h, draw)


def freeze_wave():
    w, h = WAVE_SIZE

    def draw(s, f):
        if f == 0:
            s.add_def(lin("wIce", [(0, "#ffffff"), (0.4, "#bff0ff"), (1, ("#5ac8ff", 0.7))]))
            s.add_def(rad("wGlow", [(0, ("#bff4ff", 0.6)), (0.6, ("#6fd0ff", 0.25)), (1, ("#6fd0ff", 0))]))
        cx = w / 2
        lift = 0 if f == 0 else 1.2
        out = [f'<ellipse cx="{fmt(cx)}" cy="{fmt(h * 0.55)}" rx="{fmt(w * 0.49)}" ry="{fmt(h * 0.45)}" fill="url(#wGlow)"/>']
        for k, (sx, top, inner, op) in enumerate(((0.46, 5, 13, 0.95), (0.34, 12, 18, 0.6))):
            x0, x1 = cx - w * sx, cx + w * sx
            base = h - 7 - k * 1.5
            d = (f'M{fmt(x0)},{fmt(base)} Q{fmt(cx)},{fmt(top - 8 + lift - k)} {fmt(x1)},{fmt(base)} '
                 f'Q{fmt(cx)},{fmt(inner - 2 + lift)} {fmt(x0)},{fmt(base)} Z')
            out.append(f'<path d="{d}" fill="url(#wIce)" stroke="#2a8ac8" stroke-width="0.6" opacity="{fmt(op)}"/>')
        rng = Rand(11 + f)
        for _ in range(5):
            a = rng.uniform(math.pi * 1.1, math.pi * 1.9)
            x = cx + math.cos(a) * w * 0.36
            y = h * 0.72 + math.sin(a) * h * 0.5
            r = rng.uniform(1.4, 2.6)
            out.append(f'<path d="{poly(star_points(x, y, r * 1.6, r * 0.3, 4, rot=-math.pi / 2))}" fill="#ffffff" opacity="0.9"/>')
        return "".join(out)

    return two_frames(w, h, draw)


def bomb():
    w, h = BOMB_SIZE

    def draw(s, f):
        if f == 0:
            s.add_def(lin("mTrail", [(0, ("#ff7a20", 0)), (0.6, ("#ff9a30", 0.55)), (1, ("#fff0a0", 0.9))]))
            s.add_def(rad("mHeat", [(0, ("#fff0a0", 0.8)), (0.5, ("#ff8a20", 0.35)), (1, ("#ff5a10", 0))]))
            s.add_def(rad("mRock", [(0, "#8a7a70"), (0.45, "#4a3e38"), (0.85, "#231c1a"), (1, "#120e0c")], fx=0.35, fy=0.3))
            s.add_def(rad("mBub", [(0, ("#d8fbff", 0.1)), (0.75, ("#d8fbff", 0.2)), (0.9, ("#f0fdff", 0.8)), (1, ("#f0fdff", 0))]))
        cx, cy, r = w / 2, h * 0.68, w * 0.3
        out = []
        # hot wake above the falling rock
        wake = smooth([(cx - r * 0.9, cy - r * 0.2), (cx - r * 0.4, h * 0.25), (cx + (1.5 if f else -1.5), 1.5, "c"),
                       (cx + r * 0.4, h * 0.25), (cx + r * 0.9, cy - r * 0.2), (cx, cy)])
        out.append(f'<path d="{wake}" fill="url(#mTrail)" opacity="{fmt(0.85 if f == 0 else 1.0)}"/>')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy + 1)}" r="{fmt(r * 1.4)}" fill="url(#mHeat)"/>')
        rng = Rand(5)
        pts = []
        for i in range(11):
            a = 2 * math.pi * i / 11
            rr = r * rng.uniform(0.82, 1.08)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        rock = smooth(pts, tension=0.8)
        out.append(f'<path d="{rock}" fill="url(#mRock)" stroke="#0a0706" stroke-width="0.9"/>')
        # molten cracks, glowing hotter on the leading (lower) side
        glow = "#ffd060" if f == 0 else "#fff0a0"
        for crack in (((cx - 6, cy + 2), (cx - 2, cy + 4), (cx + 1, cy + 9)), ((cx + 2, cy - 5), (cx + 4, cy), (cx + 8, cy + 2)),
                      ((cx - 7, cy - 4), (cx - 3, cy - 3))):
            out.append(f'<path d="{poly(crack, closed=False)}" stroke="#ff6a10" stroke-width="2.4" fill="none" stroke-linecap="round" '
                       f'stroke-linejoin="round" opacity="0.7"/>')
            out.append(f'<path d="{poly(crack, closed=False)}" stroke="{glow}" stroke-width="1.1" fill="none" stroke-linecap="round" '
                       f'stroke-linejoin="round"/>')
        out.append(f'<path d="M{fmt(cx - r * 0.85)},{fmt(cy + r * 0.3)} Q{fmt(cx)},{fmt(cy + r * 1.3)} {fmt(cx + r * 0.85)},{fmt(cy + r * 0.3)}" '
                   f'stroke="#ffb040" stroke-width="1.6" fill="none" opacity="0.8" stroke-linecap="round"/>')
        out.append(f'<ellipse cx="{fmt(cx - r * 0.35)}" cy="{fmt(cy - r * 0.45)}" rx="{fmt(r * 0.3)}" ry="{fmt(r * 0.16)}" '
                   f'fill="#ffffff" opacity="0.25"/>')
        # bubbles boiling off
        br = Rand(20 + f)
        for _ in range(6):
            x = cx + br.uniform(-r * 1.0, r * 1.0)
            y = br.uniform(h * 0.12, cy - r * 0.6)
            rr = br.uniform(1.0, 2.4)
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(rr)}" fill="url(#mBub)"/>')
        return "".join(out)

    return two_frames(w, h, draw)


def mine():
    S = MINE_SIZE

    def draw(s, f):
        if f == 0:
            s.add_def(rad("sBall", [(0, "#c4d2da"), (0.3, "#7f8f9b"), (0.75, "#36414b"), (1, "#141a20")], fx=0.36, fy=0.3))
            s.add_def(lin("sHorn", [(0, "#5a3d16"), (0.45, "#ffe3a0"), (1, "#5a3d16")], 0, 0, 1, 0))
            s.add_def(rad("sLamp", [(0, "#fff0e6"), (0.3, "#ff5a3a"), (0.8, "#d0140c"), (1, "#5a0604")]))
            s.add_def(rad("sLampGlow", [(0, ("#ff5a3a", 0.9)), (0.4, ("#ff2a1a", 0.35)), (1, ("#ff1a10", 0))]))
            s.add_def(rad("sLampOff", [(0, "#8a3a30"), (0.6, "#4a0e0a"), (1, "#200604")]))
        cx, cy, r = S / 2, S / 2 + 2, S * 0.27
        out = []
        # contact horns all round
        for i in range(8):
            a = -math.pi / 2 + math.pi / 4 * i
            if i == 0:
                continue
            ca, sa = math.cos(a), math.sin(a)
            x0, y0 = cx + ca * r * 0.8, cy + sa * r * 0.8
            x1, y1 = cx + ca * (r + 8), cy + sa * (r + 8)
            out.append(f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}" stroke="#0c1014" stroke-width="5.4" stroke-linecap="round"/>')
            out.append(f'<path d="M{fmt(x0)},{fmt(y0)} L{fmt(x1)},{fmt(y1)}" stroke="#5a6672" stroke-width="3.6" stroke-linecap="round"/>')
            out.append(f'<circle cx="{fmt(x1)}" cy="{fmt(y1)}" r="2.8" fill="url(#sHorn)" stroke="#1a1206" stroke-width="0.7"/>')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#sBall)" stroke="#0a0d11" stroke-width="1.2"/>')
        out.append(f'<path d="M{fmt(cx - r)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + r * 0.35)} {fmt(cx + r)},{fmt(cy)}" stroke="#0a0d11" '
                   f'stroke-width="2.6" fill="none"/>')
        out.append(f'<path d="M{fmt(cx - r)},{fmt(cy)} Q{fmt(cx)},{fmt(cy + r * 0.35)} {fmt(cx + r)},{fmt(cy)}" stroke="#8a98a4" '
                   f'stroke-width="1.2" fill="none"/>')
        for k in range(-3, 4):
            x = cx + k * r * 0.26
            y = cy + r * 0.17 * (1 - (k / 3.8) ** 2) + 0.1
            out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="0.7" fill="#d5dfe5" opacity="0.8"/>')
        # the lamp on top, blinking
        lx, ly = cx, cy - r - 1
        out.append(f'<rect x="{fmt(lx - 3.6)}" y="{fmt(ly - 1)}" width="7.2" height="4" rx="1" fill="#36414b" stroke="#0a0d11" stroke-width="0.8"/>')
        if f == 0:
            out.append(f'<circle cx="{fmt(lx)}" cy="{fmt(ly - 2.5)}" r="11" fill="url(#sLampGlow)"/>')
            out.append(f'<circle cx="{fmt(lx)}" cy="{fmt(ly - 2.5)}" r="3.2" fill="url(#sLamp)" stroke="#2a0604" stroke-width="0.6"/>')
        else:
            out.append(f'<circle cx="{fmt(lx)}" cy="{fmt(ly - 2.5)}" r="3.2" fill="url(#sLampOff)" stroke="#2a0604" stroke-width="0.6"/>')
        out.append(f'<ellipse cx="{fmt(cx - r * 0.38)}" cy="{fmt(cy - r * 0.42)}" rx="{fmt(r * 0.3)}" ry="{fmt(r * 0.17)}" '
                   f'fill="#ffffff" opacity="0.45" transform="rotate(-30 {fmt(cx - r * 0.38)} {fmt(cy - r * 0.42)})"/>')
        return "".join(out)

    return two_frames(S, S, draw)


def build(out):
    for n in LASER_SIZES:
        laser(n).save(out("projectiles", f"laser_{n}.svg"))
    for n in PLASMA_SIZES:
        plasma(n).save(out("projectiles", f"plasma_ball_{n}.svg"))
    for n in ROCKET_SIZES:
        rocket(n).save(out("projectiles", f"rocket_{n}.svg"))
    flak().save(out("projectiles", "flak.svg"))
    freeze_wave().save(out("projectiles", "freeze_wave.svg"))
    bomb().save(out("bomb.svg"))
    mine().save(out("mines.svg"))
