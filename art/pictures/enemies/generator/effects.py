"""Explosions, the frost burst, the engine exhaust and the particle dots."""

import math

from svgkit import Svg, Rand, fmt, lin, rad, poly, smooth, star_points

EXP_SIZE = 128
FREEZE_SIZE = 160


def _fire_defs():
    return [
        rad("fire", [(0, "#fffbe6"), (0.28, "#ffe27a"), (0.6, ("#ff9a2a", 0.95)), (0.85, ("#e8501a", 0.6)),
                     (1, ("#b8280a", 0))]),
        rad("fireRed", [(0, ("#ffb84a", 0.95)), (0.45, ("#e8581a", 0.8)), (0.8, ("#9a200a", 0.45)), (1, ("#5a1008", 0))]),
        rad("core", [(0, "#ffffff"), (0.35, ("#fff6c8", 0.95)), (0.7, ("#ffd060", 0.5)), (1, ("#ffa030", 0))]),
        rad("halo", [(0, ("#ffd27a", 0.7)), (0.45, ("#ff8a2a", 0.3)), (1, ("#ff5a10", 0))]),
        rad("smoke", [(0, ("#5c6670", 0.85)), (0.55, ("#3a434c", 0.7)), (1, ("#222a31", 0))], fx=0.42, fy=0.35),
        rad("smokeHot", [(0, ("#ff9a3a", 0.9)), (0.35, ("#8a3a1a", 0.75)), (0.75, ("#3a3030", 0.6)), (1, ("#222a31", 0))]),
        rad("ember", [(0, "#fff4c0"), (0.5, ("#ffa030", 0.9)), (1, ("#ff5010", 0))]),
        rad("bubble", [(0, ("#bff4ff", 0.05)), (0.7, ("#bff4ff", 0.12)), (0.88, ("#e6fbff", 0.7)), (1, ("#e6fbff", 0))]),
    ]


def _bubble(x, y, r, op=1.0):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#bubble)" opacity="{fmt(op)}"/>'
            f'<ellipse cx="{fmt(x - r * 0.35)}" cy="{fmt(y - r * 0.38)}" rx="{fmt(r * 0.28)}" ry="{fmt(r * 0.18)}" '
            f'fill="#ffffff" opacity="{fmt(0.75 * op)}"/>')


def explosion_frames():
    """Eight frames: flash, fireball, expanding, peak, smoke, thinning smoke, fading, last wisps."""
    c = EXP_SIZE / 2
    rng = Rand(77)
    puffs = []
    for i in range(16):
        a = 2 * math.pi * i / 16 + rng.uniform(-0.2, 0.2)
        puffs.append((a, rng.uniform(0.25, 0.75), rng.uniform(0.45, 0.8)))
    sparks = [(rng.uniform(0, 2 * math.pi), rng.uniform(0.7, 1.0)) for _ in range(12)]
    bubbles = [(rng.uniform(-1, 1), rng.uniform(-1, 1), rng.uniform(1.5, 4.5), rng.uniform(0.6, 1.4)) for _ in range(16)]
    radius = [20, 34, 44, 51, 55, 58, 60, 61]
    frames = []
    for t in range(8):
        s = Svg(EXP_SIZE, EXP_SIZE)
        for d in _fire_defs():
            s.add_def(d)
        R = radius[t]
        rise = [0, 0, 1, 2, 4, 6, 8, 9][t]
        # light on the water
        halo_op = [1, 1, 0.9, 0.7, 0.45, 0.25, 0.1, 0][t]
        if halo_op:
            s.add(f'<circle cx="{c}" cy="{c}" r="{fmt(min(62, R * 1.35))}" fill="url(#halo)" opacity="{fmt(halo_op)}"/>')
        # smoke first, behind the fire
        smoke_op = [0, 0, 0.25, 0.55, 0.85, 0.8, 0.6, 0.32][t]
        if smoke_op:
            for a, dist, size in puffs:
                x = c + math.cos(a) * dist * R * 0.95
                y = c + math.sin(a) * dist * R * 0.85 - rise
                r = size * R * 0.55
                fill = "smokeHot" if t in (3, 4) and dist < 0.5 else "smoke"
                s.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#{fill})" opacity="{fmt(smoke_op)}"/>')
        # fire puffs
        fire_op = [1, 1, 0.95, 0.8, 0.45, 0.2, 0, 0][t]
        if fire_op:
            scale = [0.8, 0.85, 0.8, 0.7, 0.55, 0.45, 0, 0][t]
            grad = "fire" if t < 3 else "fireRed"
            for a, dist, size in puffs:
                x = c + math.cos(a) * dist * R * scale
                y = c + math.sin(a) * dist * R * scale * 0.9 - rise * 0.5
                r = size * R * 0.5
                s.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#{grad})" opacity="{fmt(fire_op)}"/>')
        # embers inside the smoke
        if 3 <= t <= 6:
            er = Rand(300 + t)
            for _ in range([0, 0, 0, 8, 10, 7, 4][t]):
                a = er.uniform(0, 2 * math.pi)
                d = er.uniform(0.1, 0.6) * R
                s.add(f'<circle cx="{fmt(c + math.cos(a) * d)}" cy="{fmt(c + math.sin(a) * d * 0.85 - rise)}" '
                      f'r="{fmt(er.uniform(1.5, 3.2))}" fill="url(#ember)" opacity="{fmt([0, 0, 0, 1, 0.9, 0.6, 0.35][t])}"/>')
        # the white-hot core
        core_r = [18, 24, 20, 12, 6, 0, 0, 0][t]
        if core_r:
            s.add(f'<circle cx="{c}" cy="{c}" r="{core_r}" fill="url(#core)"/>')
        # flash rays
        if t <= 1:
            ray_out = [58, 56][t]
            pts = star_points(c, c, ray_out, [9, 13][t], 8, rot=0.2 + t * 0.2,
                              jitter=[1.0, 1.0, 0.7, 1.0, 0.85, 1.0, 0.6, 1.0, 0.95, 1.0, 0.75, 1.0, 0.9, 1.0, 0.65, 1.0])
            s.add(f'<path d="{poly(pts)}" fill="#fff4c8" opacity="{[0.9, 0.55][t]}"/>')
            s.add(f'<circle cx="{c}" cy="{c}" r="{[12, 14][t]}" fill="#ffffff"/>')
        # flying sparks
        if 1 <= t <= 3:
            for a, sp in sparks:
                d0 = min(56.0, [0, 40, 50, 55][t] * sp)
                d1 = d0 - [0, 9, 7, 4][t]
                x0, y0 = c + math.cos(a) * d0, c + math.sin(a) * d0
                x1, y1 = c + math.cos(a) * d1, c + math.sin(a) * d1
                w = [0, 2.4, 1.8, 1.3][t]
                op = [0, 1, 0.8, 0.5][t]
                # a tapered streak: sharp tail towards the centre, round hot head outwards
                px, py = -math.sin(a) * w / 2, math.cos(a) * w / 2
                streak = poly([(x1, y1), (x0 + px, y0 + py), (x0 - px, y0 - py)])
                s.add(f'<circle cx="{fmt(x0)}" cy="{fmt(y0)}" r="{fmt(w * 1.6)}" fill="url(#ember)" opacity="{fmt(op * 0.7)}"/>')
                s.add(f'<path d="{streak}" fill="#fff2c0" opacity="{fmt(op)}"/>')
                s.add(f'<circle cx="{fmt(x0)}" cy="{fmt(y0)}" r="{fmt(w / 2)}" fill="#fffbe6" opacity="{fmt(op)}"/>')
        # bubbles, rising through the smoke
        if t >= 3:
            bop = [0, 0, 0, 0.5, 0.8, 0.9, 0.8, 0.55][t]
            for bx, by, br, speed in bubbles:
                x = c + bx * R * 0.8
                y = c + by * R * 0.6 - (t - 2) * 5 * speed
                r = br * (1 + 0.08 * (t - 3))
                if 3 < y - r and y + r < EXP_SIZE - 3 and 3 < x - r and x + r < EXP_SIZE - 3:
                    s.add(_bubble(x, y, r, bop))
        frames.append(s)
    return frames


def freeze_frames():
    """Four looping frames of frost clinging around a ship: ice shards, mist and twinkles."""
    S = FREEZE_SIZE
    c = S / 2
    rng = Rand(909)
    shards = []
    for i in range(22):
        a = 2 * math.pi * i / 22 + rng.uniform(-0.08, 0.08)
        shards.append((a, rng.uniform(0.72, 1.0), rng.uniform(0.5, 1.0), rng.uniform(-0.35, 0.35)))
        shards.append((a + 0.09, rng.uniform(0.68, 0.9), rng.uniform(0.3, 0.6), rng.uniform(-0.7, 0.7)))
    frames = []
    for t in range(4):
        s = Svg(S, S)
        s.add_def(rad("mist", [(0, ("#dff8ff", 0.42)), (0.6, ("#9ee6ff", 0.3)), (0.85, ("#6fd0ff", 0.16)),
                               (1, ("#6fd0ff", 0))]))
        s.add_def(lin("ice", [(0, "#ffffff"), (0.35, "#c8f4ff"), (0.75, "#6cc8f0"), (1, "#2a7ab8")], 0, 0, 1, 1))
        s.add_def(lin("iceDark", [(0, "#e6fbff"), (0.5, "#7fd2f2"), (1, "#2a6aa0")], 1, 0, 0, 1))
        s.add_def(rad("frost", [(0, ("#f4feff", 0.34)), (0.6, ("#d8f6ff", 0.22)), (1, ("#c0efff", 0))]))
        s.add_def(rad("twinkle", [(0, "#ffffff"), (0.3, ("#e8fbff", 0.9)), (1, ("#a8eaff", 0))]))
        pulse = [1.0, 1.06, 1.1, 1.04][t]
        s.add(f'<ellipse cx="{c}" cy="{c}" rx="{fmt(S * 0.46)}" ry="{fmt(S * 0.3 * pulse)}" fill="url(#mist)"/>')
        # frost rim: shards standing out of an ellipse around the ship
        for i, (a, dist, size, tilt) in enumerate(shards):
            rx, ry = S * 0.36 * dist, S * 0.22 * dist
            bx, by = c + math.cos(a) * rx, c + math.sin(a) * ry
            # outward direction, with a tilt
            nx, ny = math.cos(a) / rx, math.sin(a) / ry
            n = math.hypot(nx, ny)
            nx, ny = nx / n, ny / n
            ang = math.atan2(ny, nx) + tilt
            ln = S * 0.13 * size * (1 + 0.05 * ((i + t) % 3))
            wd = ln * 0.32
            tx, ty = bx + math.cos(ang) * ln, by + math.sin(ang) * ln
            px, py = -math.sin(ang) * wd, math.cos(ang) * wd
            left = [(bx + px, by + py), (bx + math.cos(ang) * ln * 0.7 + px * 0.6, by + math.sin(ang) * ln * 0.7 + py * 0.6),
                    (tx, ty), (bx + math.cos(ang) * ln * 0.35, by + math.sin(ang) * ln * 0.35)]
            right = [(bx - px, by - py), (bx + math.cos(ang) * ln * 0.7 - px * 0.6, by + math.sin(ang) * ln * 0.7 - py * 0.6),
                     (tx, ty), (bx + math.cos(ang) * ln * 0.35, by + math.sin(ang) * ln * 0.35)]
            s.add(f'<path d="{poly(left)}" fill="url(#ice)" stroke="#1f5f94" stroke-width="0.7" stroke-linejoin="round" opacity="0.92"/>')
            s.add(f'<path d="{poly(right)}" fill="url(#iceDark)" stroke="#1f5f94" stroke-width="0.7" stroke-linejoin="round" opacity="0.92"/>')
        # a few big crystals over the hull
        for i, (x, y, ln, ang) in enumerate(((52, 64, 20, -1.9), (108, 62, 22, -1.2), (80, 56, 16, -1.6), (70, 104, 16, 1.8),
                                             (98, 106, 18, 1.3))):
            tx, ty = x + math.cos(ang) * ln, y + math.sin(ang) * ln
            px, py = -math.sin(ang) * ln * 0.3, math.cos(ang) * ln * 0.3
            d = poly([(x + px, y + py), (tx, ty), (x - px, y - py), (x - math.cos(ang) * ln * 0.2, y - math.sin(ang) * ln * 0.2)])
            s.add(f'<path d="{d}" fill="url(#ice)" stroke="#1f5f94" stroke-width="0.8" stroke-linejoin="round" opacity="0.8"/>')
        # frost haze line across the middle
        s.add(f'<ellipse cx="{c}" cy="{c}" rx="{fmt(S * 0.34)}" ry="{fmt(S * 0.17)}" fill="url(#frost)" opacity="{fmt([0.8, 0.9, 1.0, 0.88][t])}"/>')
        # hairline frost cracks over the hull
        cr = Rand(77)
        for k in range(6):
            x = c + cr.uniform(-0.3, 0.3) * S
            y = c + cr.uniform(-0.12, 0.12) * S
            pts = [(x, y)]
            for _ in range(4):
                x += cr.uniform(4, 9) * (1 if k % 2 else -1)
                y += cr.uniform(-5, 5)
                pts.append((x, y))
            s.add(f'<path d="{poly(pts, closed=False)}" fill="none" stroke="#f4feff" stroke-width="0.9" opacity="0.55" stroke-linejoin="round"/>')
        # twinkles move around the rim from frame to frame
        tw = Rand(50 + t)
        for k in range(7):
            a = tw.uniform(0, 2 * math.pi)
            d = tw.uniform(0.5, 1.0)
            x, y = c + math.cos(a) * S * 0.36 * d, c + math.sin(a) * S * 0.24 * d
            r = tw.uniform(2.5, 5.5)
            s.add(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 1.6)}" fill="url(#twinkle)" opacity="0.7"/>')
            s.add(f'<path d="{poly(star_points(x, y, r * 1.8, r * 0.22, 4, rot=-math.pi / 2))}" fill="#ffffff"/>')
        frames.append(s)
    return frames


def engine_bubbles():
    """Four 64 x 32 bands: bubbles pouring from the left edge (the nozzle) and trailing right."""
    W, B = 64, 32
    s = Svg(W, B * 4)
    s.add_def(rad("bub", [(0, ("#d8fbff", 0.15)), (0.68, ("#bff4ff", 0.25)), (0.86, ("#f0fdff", 0.95)), (1, ("#f0fdff", 0))]))
    s.add_def(rad("wash", [(0, ("#e8fbff", 0.5)), (0.5, ("#bff0ff", 0.2)), (1, ("#bff0ff", 0))], 0.22, 0.5, 0.78))
    rng = Rand(4242)
    period = 32.0
    # one pattern of bubbles, repeated every `period` pixels and shifted a quarter period per frame
    pattern = []
    for _ in range(14):
        pattern.append((rng.uniform(0, period), rng.uniform(-1, 1), rng.uniform(0.7, 1.3)))
    for f in range(4):
        y0 = f * B
        cy = y0 + B / 2
        parts = []
        parts.append(f'<ellipse cx="14" cy="{fmt(cy)}" rx="30" ry="8" fill="url(#wash)"/>')
        for rep in range(-1, 3):
            for px, py, sz in pattern:
                x = px + rep * period + f * period / 4
                if not 1 < x < W - 1:
                    continue
                u = x / W  # 0 at the nozzle, 1 at the far end
                spread = 3 + 9 * u
                y = cy + py * spread + math.sin(x * 0.35 + py * 4) * 1.2
                r = sz * (1.1 + 2.6 * u)
                op = max(0.0, 1.0 - u ** 1.6)
                if x - r < 0.5 or x + r > W - 0.5 or y - r < y0 + 0.5 or y + r > y0 + B - 0.5:
                    continue
                parts.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#bub)" opacity="{fmt(op)}"/>')
                parts.append(f'<circle cx="{fmt(x - r * 0.35)}" cy="{fmt(y - r * 0.35)}" r="{fmt(r * 0.22)}" fill="#ffffff" '
                             f'opacity="{fmt(op * 0.85)}"/>')
        s.add("".join(parts))
    return s


def ship_flame():
    """An engine flame pointing right from its left edge; only the top third (48 x 32) is shown."""
    W, H = 48, 96
    s = Svg(W, H)
    s.add_def(lin("flameOuter", [(0, ("#ff9a2a", 0.95)), (0.5, ("#ff5a1a", 0.6)), (1, ("#d8200a", 0))], 0, 0, 1, 0))
    s.add_def(lin("flameInner", [(0, "#ffffff"), (0.3, ("#fff0a0", 0.95)), (1, ("#ffb040", 0))], 0, 0, 1, 0))
    s.add_def(rad("flameGlow", [(0, ("#ffb050", 0.6)), (1, ("#ff7a20", 0))]))
    cy = 16
    s.add(f'<ellipse cx="10" cy="{cy}" rx="14" ry="12" fill="url(#flameGlow)"/>')
    s.add(f'<path d="{smooth([(1, cy - 7, "c"), (16, cy - 6), (34, cy - 3), (46, cy, "c"), (34, cy + 3), (16, cy + 6), (1, cy + 7, "c")])}" '
          f'fill="url(#flameOuter)"/>')
    s.add(f'<path d="{smooth([(1, cy - 3.5, "c"), (14, cy - 3), (30, cy, "c"), (14, cy + 3), (1, cy + 3.5, "c")])}" fill="url(#flameInner)"/>')
    return s


def particle(strength):
    s = Svg(32, 32)
    s.add_def(rad("dot", [(0, ("#ffffff", strength)), (0.25, ("#ffffff", strength * 0.8)), (0.55, ("#ffffff", strength * 0.35)),
                          (0.8, ("#ffffff", strength * 0.08)), (1, ("#ffffff", 0))]))
    s.add('<circle cx="16" cy="16" r="16" fill="url(#dot)"/>')
    return s
