#!/usr/bin/env python3
"""Writes the pet care SVG sources (pet.svg, bg.svg, tools.svg).

The pet and every overlay of it are drawn in one frame: window points of a
1024 x 768 window, y pointing down (SVG y = 768 - game y).  build.sh crops
each sprite out of that frame around the point where the game places it, so
overlays line up with the pet by construction.  Colours are ${PAL_*}
placeholders that build.sh fills from the shared palette.

Run it again after changing a shape; the SVGs it writes are committed.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")

OL = "${PAL_OUTLINE}"
SW = "${PAL_STROKE}"


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


# ---------------------------------------------------------------- geometry

def ellipse_pts(cx, cy, rx, ry, n=120, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x, y = rx * math.cos(t), ry * math.sin(t)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def bezier_pts(start, segs, per=30):
    """Samples a closed path of cubic segments [(c1, c2, end), ...]."""
    out, p0 = [], start
    for c1, c2, p3 in segs:
        for i in range(per):
            t = i / per
            u = 1 - t
            out.append((u ** 3 * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * p3[0],
                        u ** 3 * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * p3[1]))
        p0 = p3
    return out


def mirror(pts, axis):
    return [(2 * axis - x, y) for x, y in reversed(pts)]


def resample(pts, n):
    """n points evenly spaced by arc length along a closed polygon."""
    seg = []
    total = 0.0
    for i in range(len(pts)):
        a, b = pts[i], pts[(i + 1) % len(pts)]
        d = math.hypot(b[0] - a[0], b[1] - a[1])
        seg.append((a, b, d))
        total += d
    out, step, acc, i = [], total / n, 0.0, 0
    pos = 0.0
    for k in range(n):
        target = k * step
        while acc + seg[i][2] < target:
            acc += seg[i][2]
            i += 1
        a, b, d = seg[i]
        t = (target - acc) / d if d else 0
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def area(pts):
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts))) / 2


def smooth_path(pts):
    """Closed Catmull-Rom spline through pts as an SVG path."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (c1 + c2 + p2))
    return d + "Z"


def tufts(pts, n, amp, skew=0.35, rnd=None, inward=False):
    """Shaggy outline: n pointed, slightly swept tufts along a closed contour."""
    rnd = rnd or random.Random(n)
    base = resample(pts, n)
    sign = 1 if area(pts) > 0 else -1  # orientation of the contour
    if inward:
        sign = -sign
    d = "M%s,%s" % (f(base[0][0]), f(base[0][1]))
    for i in range(n):
        a, b = base[i], base[(i + 1) % n]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        # outward normal in SVG's y-down frame
        nx, ny = ty / ln * sign, -tx / ln * sign
        h = amp * (0.7 + 0.6 * rnd.random())
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        tip = (mx + nx * h + tx * skew, my + ny * h + ty * skew)
        c1 = (a[0] + nx * h * 0.55, a[1] + ny * h * 0.55)
        c2 = (tip[0] - tx * 0.15, tip[1] - ty * 0.15)
        c3 = (b[0] + nx * h * 0.25 - tx * 0.1, b[1] + ny * h * 0.25 - ty * 0.1)
        d += "Q%s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(tip[0]), f(tip[1]))
        d += "Q%s,%s %s,%s" % (f(c3[0]), f(c3[1]), f(b[0]), f(b[1]))
    return d + "Z"


def inside(pt, poly):
    x, y = pt
    res = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            res = not res
    return res


def capsule_pts(a, b, r, n=80):
    ang = math.atan2(b[1] - a[1], b[0] - a[0])
    out = []
    for k in range(n // 2 + 1):
        t = ang - math.pi / 2 + math.pi * k / (n // 2)
        out.append((b[0] + r * math.cos(t), b[1] + r * math.sin(t)))
    for k in range(n // 2 + 1):
        t = ang + math.pi / 2 + math.pi * k / (n // 2)
        out.append((a[0] + r * math.cos(t), a[1] + r * math.sin(t)))
    return out


# ------------------------------------------------------------ the pet's shapes
AX = 705          # head and body axis
PAW_AX = 701      # the claws are symmetric about this line

BODY = ellipse_pts(AX - 2, 476, 198, 160)
BELLY = ellipse_pts(AX - 2, 522, 108, 84)
BIB = ellipse_pts(AX - 2, 392, 92, 66)
HEAD = ellipse_pts(AX, 205, 168, 122)
FACE_HOLE = ellipse_pts(AX, 240, 120, 84)
MUZZLE = ellipse_pts(AX, 266, 72, 46)
HIND_L = ellipse_pts(628, 624, 64, 32, rot=-6)
HIND_R = ellipse_pts(2 * AX - 628, 624, 64, 32, rot=6)
PAW_L_C = (590, 508)
PAW_R_C = (2 * PAW_AX - 590, 508)
PAW_L = ellipse_pts(PAW_L_C[0], PAW_L_C[1], 62, 52, rot=-12)
PAW_R = ellipse_pts(PAW_R_C[0], PAW_R_C[1], 62, 52, rot=12)
LEG_L = capsule_pts((610, 390), (596, 492), 46)
LEG_R = capsule_pts((2 * PAW_AX - 610, 390), (2 * PAW_AX - 596, 492), 46)
EAR_L = bezier_pts((615, 112), [((585, 76), (515, 70), (498, 110)),
                                ((480, 160), (486, 262), (510, 314)),
                                ((527, 348), (572, 344), (583, 306)),
                                ((597, 256), (601, 176), (615, 112))])
EAR_R = mirror(EAR_L, AX)
TAIL = bezier_pts((872, 592), [((920, 580), (952, 520), (938, 452)),
                               ((932, 424), (908, 420), (906, 446)),
                               ((912, 508), (890, 540), (858, 552)),
                               ((850, 570), (856, 590), (872, 592))])

# claws: angles (SVG, clockwise from +x) around each paw's centre
CLAW_ANG_L = [192, 156, 122, 88]
CLAW_ANG_R = [180 - a for a in CLAW_ANG_L]


def claw_bases(c, angs, rot):
    out = []
    for a in angs:
        t = math.radians(a)
        x, y = 62 * math.cos(t), 52 * math.sin(t)
        cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        bx, by = c[0] + x * cr - y * sr, c[1] + x * sr + y * cr
        d = (bx - c[0], by - c[1])
        ln = math.hypot(*d)
        out.append(((bx, by), (d[0] / ln, d[1] / ln)))
    return out


CLAWS = claw_bases(PAW_L_C, CLAW_ANG_L, -12) + claw_bases(PAW_R_C, CLAW_ANG_R, 12)

WOUNDS = [(38, 657), (195, 611), (79, 421), (302, 410), (253, 306), (104, 205), (243, 173)]
GLASS = [(48, 669), (205, 620), (91, 433), (290, 425), (116, 214), (245, 318), (228, 189)]
WOUNDS = [(512 + dx, 768 - y) for dx, y in WOUNDS]
GLASS = [(512 + dx, 768 - y) for dx, y in GLASS]
EYE_C = (512 + 198, 768 - 560)
EYES = [(AX - 55, 205), (AX + 55, 205)]


def P(pts, fill, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        smooth_path(pts), fill, OL, SW, extra)


def T(pts, n, amp, fill, seed, extra="", inward=False):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        tufts(pts, n, amp, rnd=random.Random(seed), inward=inward), fill, OL, SW, extra)


def defs():
    return """<defs>
<radialGradient id="fur" cx="0.45" cy="0.35" r="0.75">
 <stop offset="0" stop-color="${PAL_CREAM}"/><stop offset="0.35" stop-color="${PAL_HAIR}"/>
 <stop offset="1" stop-color="${PAL_HAIR_SHADE}"/></radialGradient>
<radialGradient id="ear" cx="0.4" cy="0.3" r="0.8">
 <stop offset="0" stop-color="${PAL_BROWN}" stop-opacity="0.75"/><stop offset="1" stop-color="${PAL_BROWN}"/></radialGradient>
<radialGradient id="cream" cx="0.5" cy="0.4" r="0.7">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="1" stop-color="${PAL_CREAM}"/></radialGradient>
<radialGradient id="dirt" r="0.5">
 <stop offset="0" stop-color="${PAL_BROWN}" stop-opacity="0.75"/><stop offset="0.6" stop-color="${PAL_BROWN}" stop-opacity="0.45"/>
 <stop offset="1" stop-color="${PAL_BROWN}" stop-opacity="0"/></radialGradient>
<radialGradient id="bubble" cx="0.4" cy="0.35" r="0.65">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="0.7" stop-color="${PAL_WHITE}"/>
 <stop offset="1" stop-color="${PAL_SKY_LIGHT}"/></radialGradient>
<radialGradient id="soapbubble" cx="0.35" cy="0.3" r="0.7">
 <stop offset="0" stop-color="${PAL_WHITE}" stop-opacity="0.9"/><stop offset="0.5" stop-color="${PAL_PURPLE_LIGHT}" stop-opacity="0.35"/>
 <stop offset="1" stop-color="${PAL_PINK_LIGHT}" stop-opacity="0.8"/></radialGradient>
<radialGradient id="drop" cx="0.35" cy="0.35" r="0.7">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="0.5" stop-color="${PAL_SKY_LIGHT}"/>
 <stop offset="1" stop-color="${PAL_SKY}"/></radialGradient>
<linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="${PAL_WHITE}" stop-opacity="0.95"/><stop offset="0.5" stop-color="${PAL_SKY_LIGHT}" stop-opacity="0.9"/>
 <stop offset="1" stop-color="${PAL_SKY}" stop-opacity="0.9"/></linearGradient>
<linearGradient id="bigclaw" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#f3e6c4"/><stop offset="1" stop-color="#b9a98a"/></linearGradient>
<linearGradient id="whiteclaw" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="1" stop-color="${PAL_PINK_LIGHT}"/></linearGradient>
<radialGradient id="wound" r="0.5">
 <stop offset="0" stop-color="${PAL_RED}"/><stop offset="0.7" stop-color="${PAL_ROSE}"/>
 <stop offset="1" stop-color="${PAL_PINK_DARK}"/></radialGradient>
<radialGradient id="halo" r="0.5">
 <stop offset="0" stop-color="${PAL_PINK}" stop-opacity="0.9"/><stop offset="1" stop-color="${PAL_PINK_LIGHT}" stop-opacity="0"/></radialGradient>
</defs>"""


def header(w, h):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">\n'
            '<style>/*SHOW*/</style>\n' % (w, h, w, h))


# --------------------------------------------------------------- layers

def character():
    s = ['<g id="Character" class="layer">']
    s.append(P(TAIL, "url(#fur)"))
    s.append(P(BODY, "url(#fur)"))
    s.append('<path d="%s" fill="url(#cream)"/>' % smooth_path(BELLY))
    s.append('<path d="%s" fill="url(#cream)"/>' % smooth_path(BIB))
    s.append(P(HIND_L, "url(#fur)"))
    s.append(P(HIND_R, "url(#fur)"))
    for cx in (628, 2 * AX - 628):  # toe beans on the hind feet
        for dx in (-24, 0, 24):
            s.append('<ellipse cx="%s" cy="628" rx="9" ry="7" fill="${PAL_PINK_LIGHT}"/>' % f(cx + dx))
    s.append(paws(neat=True))
    s.append(P(HEAD, "url(#fur)"))
    s.append(P(EAR_L, "url(#ear)"))
    s.append(P(EAR_R, "url(#ear)"))
    # tidy curl on the crown
    s.append('<path d="M690,90 C690,62 725,62 722,84 C720,98 702,96 705,84" fill="none" stroke="%s" '
             'stroke-width="%s" stroke-linecap="round"/>' % (OL, SW))
    s.append(face())
    s.append('</g>')
    return "\n".join(s)


def face():
    s = [P(MUZZLE, "url(#cream)")]
    for cx in (AX - 112, AX + 112):
        s.append('<ellipse cx="%s" cy="262" rx="24" ry="14" fill="${PAL_PINK}" opacity="0.55"/>' % f(cx))
    # tongue, mouth, nose
    s.append('<path d="M%s,284 q0,26 14,26 q14,0 14,-26 z" fill="${PAL_PINK}" stroke="%s" stroke-width="4"/>'
             % (f(AX - 14), OL))
    s.append('<path d="M%s,258 v16 M%s,272 q-16,20 -32,4 M%s,272 q16,20 32,4" fill="none" stroke="%s" '
             'stroke-width="4.5" stroke-linecap="round"/>' % (f(AX), f(AX), f(AX), OL))
    s.append('<path d="M%s,236 q26,0 24,10 q-4,14 -24,16 q-20,-2 -24,-16 q-2,-10 24,-10 z" '
             'fill="${PAL_BROWN_DARK}" stroke="%s" stroke-width="3"/>' % (f(AX), OL))
    s.append('<ellipse cx="%s" cy="242" rx="8" ry="4" fill="${PAL_WHITE}" opacity="0.8"/>' % f(AX - 6))
    return "\n".join(s)


def leg_and_paw(leg, paw, c, angs, rot, neat):
    s = [P(leg, "url(#fur)"), P(paw, "url(#fur)")]
    # toe lines between the claws
    bases = claw_bases(c, [(angs[i] + angs[i + 1]) / 2 for i in range(3)], rot)
    for (bx, by), (dx, dy) in bases:
        s.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
                 % (f(bx - dx * 2), f(by - dy * 2), f(bx - dx * 20), f(by - dy * 20), OL))
    if neat:  # short, tidy claws tucked inside the toes
        for (bx, by), (dx, dy) in claw_bases(c, angs, rot):
            s.append('<ellipse cx="%s" cy="%s" rx="6" ry="4" transform="rotate(%s %s %s)" fill="${PAL_WHITE}" '
                     'stroke="%s" stroke-width="2.5"/>' % (f(bx - dx * 8), f(by - dy * 8),
                                                          f(math.degrees(math.atan2(dy, dx))),
                                                          f(bx - dx * 8), f(by - dy * 8), OL))
    return "\n".join(s)


def paws(neat):
    return "\n".join([leg_and_paw(LEG_L, PAW_L, PAW_L_C, CLAW_ANG_L, -12, neat),
                      leg_and_paw(LEG_R, PAW_R, PAW_R_C, CLAW_ANG_R, 12, neat)])


def hair_shapes():
    """Shaggy versions of the pet's parts, in drawing order: (contour, n, amp, fill, seed)."""
    return [(TAIL, 16, 18, "url(#fur)", 1), (BODY, 44, 22, "url(#fur)", 2),
            (BELLY, 22, 10, "url(#cream)", 3), (BIB, 18, 10, "url(#cream)", 4),
            (HIND_L, 14, 12, "url(#fur)", 5), (HIND_R, 14, 12, "url(#fur)", 6),
            (LEG_L, 16, 14, "url(#fur)", 7), (PAW_L, 14, 14, "url(#fur)", 8),
            (LEG_R, 16, 14, "url(#fur)", 9), (PAW_R, 14, 14, "url(#fur)", 10)]


def hair():
    s = ['<g id="Character_Hair" class="layer">']
    for pts, n, amp, fill, seed in hair_shapes():
        extra = ' stroke="none"' if fill == "url(#cream)" and pts in (BELLY, BIB) else ""
        if extra:
            s.append('<path d="%s" fill="%s"/>' % (tufts(pts, n, amp, rnd=random.Random(seed)), fill))
        else:
            s.append(T(pts, n, amp, fill, seed))
    # head as a shaggy ring around the face, so the muzzle stays visible
    ring = tufts(HEAD, 40, 22, rnd=random.Random(11)) + " " + tufts(list(reversed(FACE_HOLE)), 26, 14,
                                                                    rnd=random.Random(12), inward=True)
    s.append('<path d="%s" fill="url(#fur)" fill-rule="evenodd" stroke="%s" stroke-width="%s" '
             'stroke-linejoin="round"/>' % (ring, OL, SW))
    s.append(T(EAR_L, 24, 20, "url(#ear)", 13))
    s.append(T(EAR_R, 24, 20, "url(#ear)", 14))
    # a scruffy fringe on the crown
    s.append('<path d="M640,96 q20,-50 40,-8 q10,-52 38,-4 q18,-46 34,6 q26,-30 22,22" fill="url(#fur)" '
             'stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (OL, SW))
    # long strands over the coat
    rnd = random.Random(15)
    strands = []
    for pts, _n, _a, fill, _s in hair_shapes():
        if fill != "url(#fur)":
            continue
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        for _ in range(int((max(xs) - min(xs)) * (max(ys) - min(ys)) / 2600)):
            x, y = rnd.uniform(min(xs), max(xs)), rnd.uniform(min(ys), max(ys))
            if inside((x, y), pts) and not inside((x, y), BELLY) and not inside((x, y), BIB):
                strands.append((x, y))
    for x, y in strands:
        if inside((x, y), FACE_HOLE) or any(math.hypot(x - a, y - b) < 30 for a, b in WOUNDS):
            continue
        bend = rnd.uniform(-10, 10)
        s.append('<path d="M%s,%s q%s,12 %s,26" fill="none" stroke="${PAL_HAIR_SHADE}" stroke-width="3.5" '
                 'stroke-linecap="round"/>' % (f(x), f(y), f(bend), f(bend * 0.4)))
    s.append('</g>')
    return "\n".join(s)


def silhouette_clip():
    """Clip path of the shaggy pet: every overlay on the fur stays on the fur."""
    parts = [tufts(p, n, a, rnd=random.Random(sd)) for p, n, a, _f, sd in hair_shapes()]
    parts.append(tufts(HEAD, 40, 22, rnd=random.Random(11)))
    parts.append(tufts(EAR_L, 24, 20, rnd=random.Random(13)))
    parts.append(tufts(EAR_R, 24, 20, rnd=random.Random(14)))
    parts.append('M640,96 q20,-50 40,-8 q10,-52 38,-4 q18,-46 34,6 q26,-30 22,22 z')
    return '<clipPath id="pet">%s</clipPath>' % "".join('<path d="%s"/>' % p for p in parts)


def fur_polys():
    return [BODY, HEAD, EAR_L, EAR_R, TAIL, HIND_L, HIND_R, LEG_L, LEG_R, PAW_L, PAW_R]


def on_fur(x, y):
    return any(inside((x, y), p) for p in fur_polys())


def near_eyes(x, y, r=48):
    return any(math.hypot(x - a, (y - b) * 1.2) < r for a, b in EYES)


def scatter(seed, count, spacing, keep):
    rnd = random.Random(seed)
    pts, tries = [], 0
    while len(pts) < count and tries < 40000:
        tries += 1
        x, y = rnd.uniform(470, 950), rnd.uniform(70, 660)
        if keep(x, y) and all(math.hypot(x - a, y - b) > spacing for a, b in pts):
            pts.append((x, y))
    return pts


def dust():
    s = ['<g id="Dust" class="layer"><g clip-path="url(#pet)">']
    for x, y in scatter(21, 26, 55, lambda x, y: on_fur(x, y) and not near_eyes(x, y, 60)):
        rnd = random.Random(int(x * y))
        rx, ry = rnd.uniform(34, 58), rnd.uniform(24, 40)
        s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="url(#dirt)"/>'
                 % (f(x), f(y), f(rx), f(ry), f(rnd.uniform(0, 180)), f(x), f(y)))
    for x, y in scatter(22, 70, 18, lambda x, y: on_fur(x, y) and not near_eyes(x, y, 55)):
        rnd = random.Random(int(x + 7 * y))
        s.append('<circle cx="%s" cy="%s" r="%s" fill="${PAL_BROWN_DARK}" opacity="0.55"/>'
                 % (f(x), f(y), f(rnd.uniform(2.5, 6))))
    s.append('</g>')
    # little grey dust puffs above the coat
    for x, y in [(560, 150), (850, 170), (620, 430), (800, 470), (700, 600), (900, 520), (520, 300)]:
        s.append('<g opacity="0.8" fill="#c9bfb4" stroke="#9c8f84" stroke-width="2.5">'
                 '<circle cx="%s" cy="%s" r="11"/><circle cx="%s" cy="%s" r="8"/><circle cx="%s" cy="%s" r="7"/></g>'
                 % (f(x), f(y), f(x + 13), f(y + 4), f(x - 11), f(y + 5)))
    s.append('</g>')
    return "\n".join(s)


def water():
    s = ['<g id="CharacterWater" class="layer"><g clip-path="url(#pet)">',
         '<rect x="400" y="40" width="600" height="660" fill="${PAL_SKY}" opacity="0.28"/>']
    rnd = random.Random(31)
    for x, y in scatter(32, 40, 30, lambda x, y: on_fur(x, y) and not near_eyes(x, y, 50)):
        s.append('<path d="M%s,%s q14,8 0,30" fill="none" stroke="${PAL_SKY_DARK}" stroke-width="3" '
                 'stroke-linecap="round" opacity="0.45"/>' % (f(x), f(y)))
    s.append('</g>')
    for x, y in scatter(33, 34, 42, lambda x, y: on_fur(x, y) and not near_eyes(x, y, 55)):
        r = rnd.uniform(7, 12)
        s.append('<path d="M%s,%s c%s,%s %s,%s 0,%s c-%s,0 -%s,-%s 0,-%s z" fill="url(#drop)" stroke="${PAL_SKY_DARK}" '
                 'stroke-width="2.5"/>' % (f(x), f(y - r * 1.6), f(r * 0.5), f(r * 0.8), f(r), f(r * 1.3), f(r * 2.6),
                                            f(r), f(r), f(r * 1.3), f(r * 2.6)))
    # drips falling from the bottom of the coat
    for x, y in [(560, 660), (640, 672), (720, 668), (800, 674), (880, 640), (520, 350), (900, 350)]:
        s.append('<path d="M%s,%s c5,8 8,12 0,18 c-8,-6 -5,-10 0,-18 z" fill="url(#drop)" stroke="${PAL_SKY_DARK}" '
                 'stroke-width="2"/>' % (f(x), f(y)))
    s.append('</g>')
    return "\n".join(s)


def soap():
    s = ['<g id="CharacterSoap" class="layer">']
    rnd = random.Random(41)
    keep = lambda x, y: on_fur(x, y) and not near_eyes(x, y, 62) and not (abs(x - AX) < 40 and 230 < y < 262)
    foam = scatter(42, 150, 26, keep)
    for x, y in foam:
        r = rnd.uniform(16, 27)
        s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#bubble)" stroke="${PAL_SKY}" stroke-width="2.5"/>'
                 % (f(x), f(y), f(r)))
    for x, y in scatter(43, 18, 60, keep):
        r = rnd.uniform(12, 20)
        s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#soapbubble)" stroke="${PAL_PURPLE}" stroke-width="2"/>'
                 '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="${PAL_WHITE}" transform="rotate(-35 %s %s)"/>'
                 % (f(x), f(y), f(r), f(x - r * 0.35), f(y - r * 0.4), f(r * 0.3), f(r * 0.15),
                    f(x - r * 0.35), f(y - r * 0.4)))
    s.append('</g>')
    return "\n".join(s)


LEAF_COLOURS = ["${PAL_GREEN}", "${PAL_ORANGE}", "${PAL_GOLD}", "${PAL_GREEN}", "${PAL_MINT}", "${PAL_RED}"]


def leaves():
    s = ['<g id="Pandda" class="layer">']
    keep = lambda x, y: (on_fur(x, y) and not near_eyes(x, y, 70) and not inside((x, y), MUZZLE)
                         and all(math.hypot(x - a, y - b) > 50 for a, b in WOUNDS + GLASS))
    rnd = random.Random(51)
    for i, (x, y) in enumerate(scatter(52, 14, 80, keep)):
        a = rnd.uniform(0, 360)
        c = LEAF_COLOURS[i % len(LEAF_COLOURS)]
        s.append('<g transform="translate(%s %s) rotate(%s)">'
                 '<path d="M-30,0 C-18,-20 14,-22 30,0 C14,22 -18,20 -30,0 z" fill="%s" stroke="%s" stroke-width="4" '
                 'stroke-linejoin="round"/>'
                 '<path d="M-36,2 L24,0 M-6,0 l10,-9 M-6,0 l10,9 M10,0 l8,-7 M10,0 l8,7" fill="none" stroke="%s" '
                 'stroke-width="3" stroke-linecap="round"/></g>' % (f(x), f(y), f(a), c, OL, OL))
    s.append('</g>')
    return "\n".join(s)


WOUND_ANG = [-20, 15, 35, -30, 10, -15, 25]


def injuries():
    s = []
    for i, (x, y) in enumerate(WOUNDS, 1):
        a = WOUND_ANG[i - 1]
        s.append('<g id="Injury_%d" class="layer"><g transform="translate(%s %s) rotate(%s)">'
                 '<ellipse rx="30" ry="17" fill="url(#halo)"/>'
                 '<path d="M-19,-3 C-15,-12 -2,-10 4,-9 C12,-11 20,-6 19,1 C18,9 6,10 -2,9 C-12,11 -22,6 -19,-3 z" '
                 'fill="url(#wound)" stroke="${PAL_PINK_DARK}" stroke-width="2.5"/>'
                 '<path d="M-12,-2 L10,-4 M-8,4 L12,2" stroke="${PAL_WHITE}" stroke-width="2" opacity="0.6" '
                 'stroke-linecap="round"/></g></g>' % (i, f(x), f(y), f(a)))
    return "\n".join(s)


def bandaid(w, h):
    """A band-aid centred on the origin, w x h points."""
    p = w * 0.18
    dots = "".join('<circle cx="%s" cy="%s" r="1.8" fill="${PAL_PINK}" opacity="0.8"/>' % (f(dx), f(dy))
                   for dx in (-p * 0.55, 0, p * 0.55) for dy in (-h * 0.18, h * 0.18))
    return ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#ffd3b0" stroke="%s" stroke-width="3.5"/>'
            '<rect x="%s" y="%s" width="%s" height="%s" rx="5" fill="${PAL_PINK_LIGHT}" stroke="${PAL_PINK}" '
            'stroke-width="2"/>%s'
            '<path d="M0,%s c-4,-4 -9,-1 -6,3 l6,6 l6,-6 c3,-4 -2,-7 -6,-3 z" fill="${PAL_ROSE}"/>'
            '<path d="M%s,%s h%s" stroke="${PAL_WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
            % (f(-w / 2), f(-h / 2), f(w), f(h), f(h / 2), OL, f(-p), f(-h / 2 + 3), f(2 * p), f(h - 6), dots,
               f(-h * 0.1), f(-w / 2 + h * 0.4), f(-h / 2 + 6), f(w * 0.2)))


def patches():
    s = []
    for i, (x, y) in enumerate(WOUNDS, 1):
        s.append('<g id="Character_BandAid_%d" class="layer"><g transform="translate(%s %s) rotate(%s)">%s</g></g>'
                 % (i, f(x), f(y), f(WOUND_ANG[i - 1]), bandaid(80, 40)))
    return "\n".join(s)


SHARDS = ["M-8,-26 L10,-12 L6,24 L-6,18 L-10,0 z", "M-4,-27 L9,-6 L3,26 L-9,8 z",
          "M0,-26 L11,-4 L4,25 L-7,20 L-11,-8 z", "M-10,-22 L6,-26 L10,4 L0,26 L-8,10 z",
          "M-3,-26 L10,-14 L8,20 L-4,26 L-10,4 z", "M-7,-25 L8,-20 L11,12 L-1,26 L-9,-2 z",
          "M2,-27 L10,0 L2,26 L-8,14 L-8,-10 z"]
SHARD_ANG = [25, -35, 15, -20, 40, -10, 30]


def shard(i):
    d = SHARDS[i - 1]
    return ('<path d="%s" fill="url(#glass)" stroke="${PAL_SKY_DARK}" stroke-width="3" stroke-linejoin="round"/>'
            '<path d="M-2,-16 L2,12" stroke="${PAL_WHITE}" stroke-width="3.5" stroke-linecap="round"/>'
            '<path d="M4,-10 L5,-2" stroke="${PAL_WHITE}" stroke-width="2.5" stroke-linecap="round"/>' % d)


def glass():
    s = []
    for i, (x, y) in enumerate(GLASS, 1):
        s.append('<g id="Kach_%d" class="layer"><g transform="translate(%s %s) rotate(%s)">%s</g></g>'
                 % (i, f(x), f(y), f(SHARD_ANG[i - 1]), shard(i)))
    return "\n".join(s)


def eyes():
    """Six frames from open (0) to shut (5); the lid closes from the top."""
    s = []
    opens = [1.0, 0.78, 0.55, 0.32, 0.14]
    for k in range(6):
        s.append('<g id="EyeAnim_%d" class="layer">' % k)
        for ex, ey in EYES:
            rx, ry = 25, 31
            bottom = ey + ry
            if k < 5:
                o = opens[k]
                cy = bottom - ry * o
                s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#3b2330" stroke="%s" stroke-width="3"/>'
                         % (f(ex), f(cy), f(rx * (1 - 0.05 * k)), f(ry * o), OL))
                if o > 0.3:
                    s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="${PAL_WHITE}"/>'
                             '<circle cx="%s" cy="%s" r="%s" fill="${PAL_WHITE}"/>'
                             % (f(ex - 8), f(cy - ry * o * 0.4), f(8), f(9 * o), f(ex + 9), f(cy + ry * o * 0.35),
                                f(4 * o)))
                # the lid line sweeping down
                if k > 0:
                    s.append('<path d="M%s,%s q%s,-8 %s,0" fill="none" stroke="%s" stroke-width="4.5" '
                             'stroke-linecap="round"/>' % (f(ex - rx - 3), f(cy - ry * o + 3), f(rx + 3),
                                                            f(2 * rx + 6), OL))
            else:
                s.append('<path d="M%s,%s q%s,18 %s,0" fill="none" stroke="%s" stroke-width="5.5" '
                         'stroke-linecap="round"/>' % (f(ex - rx - 2), f(bottom - 10), f(rx + 2), f(2 * rx + 4), OL))
                for t in (-0.6, 0, 0.6):
                    x0 = ex + t * rx
                    s.append('<path d="M%s,%s l%s,8" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                             % (f(x0), f(bottom - 10 + 9 * (1 - t * t)), f(t * 6), OL))
        s.append('</g>')
    return "\n".join(s)


def claw_path(base, d, length, width, curl=0.25):
    (bx, by), (dx, dy) = base, d
    px, py = -dy, dx
    # claws curve a little downwards, like real ones
    tipx, tipy = bx + dx * length, by + dy * length + length * curl
    return ('M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' %
            (f(bx + px * width / 2 - dx * 4), f(by + py * width / 2 - dy * 4),
             f(bx + px * width / 2 + dx * length * 0.6), f(by + py * width / 2 + dy * length * 0.6), f(tipx), f(tipy),
             f(bx - px * width / 2 + dx * length * 0.5), f(by - py * width / 2 + dy * length * 0.5),
             f(bx - px * width / 2 - dx * 4), f(by - py * width / 2 - dy * 4)))


def nails():
    s = ['<g id="NailLayer" class="layer">', paws(neat=False), '</g>']
    s.append('<g id="BigNail" class="layer">')
    for i, (b, d) in enumerate(CLAWS):
        s.append('<path d="%s" fill="url(#bigclaw)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                 % (claw_path(b, d, 44, 17, 0.35), OL))
        s.append('<circle cx="%s" cy="%s" r="3" fill="${PAL_BROWN}" opacity="0.7"/>'
                 % (f(b[0] + d[0] * 18), f(b[1] + d[1] * 18 + 4)))
    s.append('</g><g id="smallNail" class="layer">')
    for b, d in CLAWS:
        s.append('<path d="%s" fill="#f6ecd6" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                 % (claw_path(b, d, 15, 16, 0.15), OL))
        s.append('<path d="M%s,%s l%s,%s" stroke="#c9b99a" stroke-width="2" stroke-linecap="round"/>'
                 % (f(b[0] + d[0] * 9 - d[1] * 5), f(b[1] + d[1] * 9 + d[0] * 5), f(d[1] * 10), f(-d[0] * 10)))
    s.append('</g><g id="NailDust" class="layer">')
    rnd = random.Random(61)
    for b, d in CLAWS:
        x, y = b[0] + d[0] * 10, b[1] + d[1] * 10
        s.append('<ellipse cx="%s" cy="%s" rx="16" ry="12" fill="url(#dirt)"/>' % (f(x), f(y)))
        for _ in range(3):
            s.append('<circle cx="%s" cy="%s" r="%s" fill="#9c8f84" stroke="${PAL_BROWN_DARK}" stroke-width="1" />'
                     % (f(x + rnd.uniform(-14, 14)), f(y + rnd.uniform(-8, 16)), f(rnd.uniform(2, 3.5))))
    s.append('</g><g id="WhiteNail" class="layer">')
    for i, (b, d) in enumerate(CLAWS):
        s.append('<path d="%s" fill="url(#whiteclaw)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                 % (claw_path(b, d, 15, 16, 0.15), OL))
        s.append('<ellipse cx="%s" cy="%s" rx="2.5" ry="5" fill="${PAL_WHITE}" transform="rotate(%s %s %s)"/>'
                 % (f(b[0] + d[0] * 6), f(b[1] + d[1] * 6), f(math.degrees(math.atan2(d[1], d[0]))),
                    f(b[0] + d[0] * 6), f(b[1] + d[1] * 6)))
    for x, y in [(540, 540), (585, 575), (860, 540), (815, 575)]:
        s.append('<path d="M%s,%s l3,-9 l3,9 l9,3 l-9,3 l-3,9 l-3,-9 l-9,-3 z" fill="${PAL_YELLOW}" stroke="${PAL_GOLD_DARK}" '
                 'stroke-width="1.5"/>' % (f(x - 3), f(y - 3)))
    s.append('</g>')
    return "\n".join(s)


def pet_svg():
    return (header(1024, 768) + defs() + "\n<defs>" + silhouette_clip() + "</defs>\n" +
            "\n".join([character(), hair(), dust(), water(), soap(), eyes(), leaves(), injuries(), patches(),
                       glass(), nails()]) + "\n</svg>\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "pet.svg"), "w") as fh:
        fh.write(pet_svg())
