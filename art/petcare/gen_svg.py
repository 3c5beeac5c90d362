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
        h = amp * (0.75 + 0.5 * rnd.random())
        # a rounded lobe that leans along the contour, like a lock of fur
        c1 = (a[0] + nx * h * 1.25 + tx * skew * 0.3, a[1] + ny * h * 1.25 + ty * skew * 0.3)
        c2 = (b[0] + nx * h * 1.1 + tx * skew, b[1] + ny * h * 1.1 + ty * skew)
        d += "C%s,%s %s,%s %s,%s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(b[0]), f(b[1]))
    return d + "Z"


def inset(pts, d):
    """The closed contour moved d points inwards along its normals."""
    sign = 1 if area(pts) > 0 else -1
    out = []
    for i in range(len(pts)):
        a, b = pts[i - 1], pts[(i + 1) % len(pts)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        out.append((pts[i][0] - ty / ln * sign * d, pts[i][1] + tx / ln * sign * d))
    return out


def perimeter(pts):
    return sum(math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]) for i in range(len(pts)))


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
<radialGradient id="fur" cx="0.4" cy="0.3" r="0.85">
 <stop offset="0" stop-color="#ffdc84"/><stop offset="0.5" stop-color="${PAL_HAIR}"/>
 <stop offset="1" stop-color="${PAL_HAIR_SHADE}"/></radialGradient>
<radialGradient id="ear" cx="0.4" cy="0.3" r="0.8">
 <stop offset="0" stop-color="#c99066"/><stop offset="1" stop-color="${PAL_BROWN}"/></radialGradient>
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
<linearGradient id="seaglass" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="${PAL_WHITE}" stop-opacity="0.95"/><stop offset="0.55" stop-color="${PAL_MINT}" stop-opacity="0.9"/>
 <stop offset="1" stop-color="${PAL_GREEN}" stop-opacity="0.9"/></linearGradient>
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

# The trimmed coat keeps the long coat's style, only shorter: the same
# tufted outline in little tufts, the same strands of fur as short flicks,
# the same outline, colours and shading. A smooth outline with a glossy
# gradient read as a plastic toy after the long coat had been so furry.
SHORT_TUFT = 24  # points of contour per tuft
SHORT_AMP = 6    # how far a tuft stands out; the contour is inset as much,
                 # so the trimmed coat never shows past the long one


def short_tufts(pts, seed):
    base = inset(pts, SHORT_AMP)
    return tufts(base, max(8, int(perimeter(base) / SHORT_TUFT)), SHORT_AMP, rnd=random.Random(seed))


def flicks(pts, seed, avoid=lambda x, y: False, spacing=34):
    """Short strands of fur over a part, clipped to it: a jittered grid."""
    rnd = random.Random(seed)
    inner = inset(pts, 12)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    s = ['<clipPath id="coat%d"><path d="%s"/></clipPath><g clip-path="url(#coat%d)">'
         % (seed, short_tufts(pts, seed), seed)]
    row = 0
    y = min(ys) + spacing / 2
    while y < max(ys):
        x = min(xs) + (spacing / 2 if row % 2 else 0)
        while x < max(xs):
            px, py = x + rnd.uniform(-8, 8), y + rnd.uniform(-8, 8)
            bend = rnd.uniform(-6, 6)
            if inside((px, py), inner) and not avoid(px, py) and \
                    not any(math.hypot(px - a, py - b) < 30 for a, b in WOUNDS):
                s.append('<path d="M%s,%s q%s,6 %s,13" fill="none" stroke="${PAL_HAIR_SHADE}" stroke-width="3.5" '
                         'stroke-linecap="round"/>' % (f(px), f(py), f(bend), f(bend * 0.4)))
            x += spacing
        y += spacing * 0.87
        row += 1
    s.append('</g>')
    return "\n".join(s)


def coat(pts, fill, seed, avoid=None, outline=True):
    """A part of the trimmed pet: short tufts, and flicks unless avoid is None."""
    stroke = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OL, SW) if outline else ''
    s = ['<path d="%s" fill="%s"%s/>' % (short_tufts(pts, seed), fill, stroke)]
    if avoid is not None:
        s.append(flicks(pts, seed, avoid))
    return "\n".join(s)


def never(x, y):
    return False


def off_cream(x, y):
    return inside((x, y), BELLY) or inside((x, y), BIB)


def character():
    s = ['<g id="Character" class="layer">']
    s.append(coat(TAIL, "url(#fur)", 101, never))
    s.append(coat(BODY, "url(#fur)", 102, off_cream))
    s.append(coat(BELLY, "url(#cream)", 103, outline=False))
    s.append(coat(BIB, "url(#cream)", 104, outline=False))
    s.append(coat(HIND_L, "url(#fur)", 105))
    s.append(coat(HIND_R, "url(#fur)", 106))
    for cx in (628, 2 * AX - 628):  # toe beans on the hind feet
        for dx in (-24, 0, 24):
            s.append('<ellipse cx="%s" cy="628" rx="9" ry="7" fill="${PAL_PINK_LIGHT}"/>' % f(cx + dx))
    s.append(paws(neat=True))
    s.append(coat(HEAD, "url(#fur)", 111, lambda x, y: inside((x, y), FACE_HOLE)))
    s.append(coat(EAR_L, "url(#ear)", 113))
    s.append(coat(EAR_R, "url(#ear)", 114))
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
    seed = 107 if leg is LEG_L else 109
    s = [coat(leg, "url(#fur)", seed, lambda x, y: inside((x, y), paw)), coat(paw, "url(#fur)", seed + 1)]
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
    return [(TAIL, 12, 16, "url(#fur)", 1), (BODY, 30, 20, "url(#fur)", 2),
            (BELLY, 16, 9, "url(#cream)", 3), (BIB, 14, 9, "url(#cream)", 4),
            (HIND_L, 10, 11, "url(#fur)", 5), (HIND_R, 10, 11, "url(#fur)", 6),
            (LEG_L, 12, 12, "url(#fur)", 7), (PAW_L, 10, 12, "url(#fur)", 8),
            (LEG_R, 12, 12, "url(#fur)", 9), (PAW_R, 10, 12, "url(#fur)", 10)]


def hair():
    s = ['<g id="Character_Hair" class="layer">']
    for pts, n, amp, fill, seed in hair_shapes():
        extra = ' stroke="none"' if fill == "url(#cream)" and pts in (BELLY, BIB) else ""
        if extra:
            s.append('<path d="%s" fill="%s"/>' % (tufts(pts, n, amp, rnd=random.Random(seed)), fill))
        else:
            s.append(T(pts, n, amp, fill, seed))
    # head as a shaggy ring around the face, so the muzzle stays visible
    ring = tufts(HEAD, 28, 20, rnd=random.Random(11)) + " " + tufts(list(reversed(FACE_HOLE)), 18, 12,
                                                                    rnd=random.Random(12), inward=True)
    s.append('<path d="%s" fill="url(#fur)" fill-rule="evenodd" stroke="%s" stroke-width="%s" '
             'stroke-linejoin="round"/>' % (ring, OL, SW))
    s.append(T(EAR_L, 16, 18, "url(#ear)", 13))
    s.append(T(EAR_R, 16, 18, "url(#ear)", 14))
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
    s.append('<g clip-path="url(#pet)">')
    for x, y in strands:
        if inside((x, y), FACE_HOLE) or any(math.hypot(x - a, y - b) < 30 for a, b in WOUNDS):
            continue
        bend = rnd.uniform(-10, 10)
        s.append('<path d="M%s,%s q%s,12 %s,26" fill="none" stroke="${PAL_HAIR_SHADE}" stroke-width="3.5" '
                 'stroke-linecap="round"/>' % (f(x), f(y), f(bend), f(bend * 0.4)))
    s.append('</g></g>')
    return "\n".join(s)


def silhouette_clip():
    """Clip path of the shaggy pet: every overlay on the fur stays on the fur."""
    parts = [tufts(p, n, a, rnd=random.Random(sd)) for p, n, a, _f, sd in hair_shapes()]
    parts.append(tufts(HEAD, 28, 20, rnd=random.Random(11)))
    parts.append(tufts(EAR_L, 16, 18, rnd=random.Random(13)))
    parts.append(tufts(EAR_R, 16, 18, rnd=random.Random(14)))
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
    s.append('</g>')
    return "\n".join(s)


def water():
    s = ['<g id="CharacterWater" class="layer"><g clip-path="url(#pet)">',
         '<rect x="400" y="40" width="600" height="660" fill="${PAL_SKY}" opacity="0.16"/>']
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
    # Foam of mixed bubbles, big ones first and the small ones settling in
    # between and on top: a lather, not a wall of equal circles.
    for seed, count, spacing, lo, hi, width in [(42, 30, 58, 24, 32, 3), (44, 70, 30, 13, 19, 2.5),
                                                (45, 80, 17, 5, 10, 2)]:
        for x, y in scatter(seed, count, spacing, keep):
            r = rnd.uniform(lo, hi)
            s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#bubble)" stroke="${PAL_SKY}" stroke-width="%s"/>'
                     % (f(x), f(y), f(r), width))
            if r > 12:
                s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="${PAL_WHITE}" transform="rotate(-35 %s %s)"/>'
                         % (f(x - r * 0.38), f(y - r * 0.42), f(r * 0.28), f(r * 0.14), f(x - r * 0.38),
                            f(y - r * 0.42)))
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
        s.append('<g id="Injury_%d" class="layer"><g transform="translate(%s %s) rotate(%s) scale(1.25)">'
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
                 % (i, f(x), f(y), f(WOUND_ANG[i - 1]), bandaid(86, 44)))
    return "\n".join(s)


# Thin, sharp slivers of bottle glass: broad blue shards with a blue rim read
# as ice crystals. Each is a long point with a broken end, in the game's
# outline.
SHARDS = ["M-2,-29 L6,-8 L5,25 L-3,21 L-6,-4 z", "M0,-29 L6,-2 L2,27 L-5,10 L-4,-8 z",
          "M1,-28 L7,-6 L3,26 L-4,22 L-6,-6 z", "M-3,-27 L4,-24 L7,4 L1,27 L-5,8 z",
          "M-1,-29 L6,-12 L5,20 L-2,27 L-6,2 z", "M-2,-28 L5,-20 L7,12 L0,27 L-6,-2 z",
          "M2,-29 L7,0 L2,27 L-5,14 L-5,-10 z"]
SHARD_ANG = [25, -35, 15, -20, 40, -10, 30]


def shard(i):
    d = SHARDS[i - 1]
    return ('<path d="%s" fill="url(#seaglass)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
            '<path d="M-1,-20 L1,14" stroke="${PAL_WHITE}" stroke-width="3" stroke-linecap="round"/>' % (d, OL))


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
    # Delight: both eyes shut in smiling arcs, shown in place of the blink
    # for a moment when a step is done.
    s.append('<g id="EyeHappy" class="layer">')
    for ex, ey in EYES:
        s.append('<path d="M%s,%s q25,-34 50,0" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round"/>'
                 % (f(ex - 25), f(ey + 8), OL))
    s.append('</g>')
    return "\n".join(s)


def claw_path(base, d, length, width, curl=0.25, blunt=False):
    (bx, by), (dx, dy) = base, d
    px, py = -dy, dx
    if blunt:  # freshly cut: a flat, slightly ragged end
        e = [(bx + px * width / 2 - dx * 4, by + py * width / 2 - dy * 4),
             (bx + px * width * 0.42 + dx * length, by + py * width * 0.42 + dy * length),
             (bx + px * 0.1 * width + dx * (length + 3), by + py * 0.1 * width + dy * (length + 3)),
             (bx - px * width * 0.2 + dx * (length - 1), by - py * width * 0.2 + dy * (length - 1)),
             (bx - px * width * 0.42 + dx * length, by - py * width * 0.42 + dy * length),
             (bx - px * width / 2 - dx * 4, by - py * width / 2 - dy * 4)]
        return "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in e) + " Z"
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
        s.append('<path d="%s" fill="#e3cc9c" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                 % (claw_path(b, d, 16, 17, 0.0, blunt=True), OL))
        s.append('<path d="M%s,%s l%s,%s" stroke="#c9b99a" stroke-width="2" stroke-linecap="round"/>'
                 % (f(b[0] + d[0] * 9 - d[1] * 5), f(b[1] + d[1] * 9 + d[0] * 5), f(d[1] * 10), f(-d[0] * 10)))
    s.append('</g><g id="NailDust" class="layer">')
    rnd = random.Random(61)
    for b, d in CLAWS:
        x, y = b[0] + d[0] * 10, b[1] + d[1] * 10
        s.append('<ellipse cx="%s" cy="%s" rx="20" ry="15" fill="url(#dirt)"/>' % (f(x), f(y)))
        s.append('<ellipse cx="%s" cy="%s" rx="11" ry="8" fill="${PAL_BROWN}" opacity="0.55"/>' % (f(x), f(y)))
        for _ in range(5):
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


# ------------------------------------------------------------- tools sheet
# Cell centres must match the "tool" lines of build.sh.

def cell(cid, x, y, body):
    return '<g id="%s" class="layer"><g transform="translate(%d %d)">%s</g></g>' % (cid, x, y, body)


def stroke_pair(d, w, fill, cap="round"):
    """A thick rounded bar: a dark outline under a coloured core."""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"/>'
            % (d, OL, w + 10, cap, d, fill, w, cap))


def tool_defs():
    return """<defs>
<linearGradient id="metal" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="0.5" stop-color="#dfe6f2"/><stop offset="1" stop-color="#aab4c8"/></linearGradient>
<linearGradient id="pinkbar" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_PINK_LIGHT}"/><stop offset="1" stop-color="${PAL_PINK}"/></linearGradient>
<linearGradient id="lav" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_PURPLE_LIGHT}"/><stop offset="1" stop-color="${PAL_PURPLE}"/></linearGradient>
<linearGradient id="mint" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="0.3" stop-color="${PAL_MINT}"/><stop offset="1" stop-color="${PAL_GREEN}"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_SKY_LIGHT}"/><stop offset="1" stop-color="${PAL_SKY}"/></linearGradient>
<radialGradient id="plate" cx="0.5" cy="0.4" r="0.6">
 <stop offset="0" stop-color="${PAL_WHITE}"/><stop offset="0.8" stop-color="${PAL_SKY_LIGHT}"/><stop offset="1" stop-color="${PAL_SKY}"/></radialGradient>
<radialGradient id="softdisc" r="0.5">
 <stop offset="0" stop-color="${PAL_WHITE}" stop-opacity="1"/><stop offset="0.5" stop-color="${PAL_YELLOW}" stop-opacity="1"/>
 <stop offset="0.68" stop-color="${PAL_YELLOW}" stop-opacity="0.6"/><stop offset="0.8" stop-color="${PAL_YELLOW}" stop-opacity="0.2"/>
 <stop offset="0.88" stop-color="${PAL_YELLOW}" stop-opacity="0"/><stop offset="1" stop-color="${PAL_YELLOW}" stop-opacity="0"/></radialGradient>
<linearGradient id="jet" x1="0" y1="1" x2="1" y2="0">
 <stop offset="0" stop-color="${PAL_WHITE}" stop-opacity="0.95"/><stop offset="1" stop-color="${PAL_SKY}" stop-opacity="0.55"/></linearGradient>
</defs>"""


def plate():
    b = ('<ellipse cx="0" cy="8" rx="142" ry="62" fill="${PAL_PURPLE_DARK}" opacity="0.18"/>'
         '<ellipse cx="0" cy="0" rx="140" ry="60" fill="url(#plate)" stroke="%s" stroke-width="%s"/>'
         '<ellipse cx="10" cy="-8" rx="108" ry="40" fill="${PAL_WHITE}" stroke="${PAL_SKY}" stroke-width="4"/>'
         '<path d="M-120,-10 a130,50 0 0,1 60,-38" fill="none" stroke="${PAL_WHITE}" stroke-width="6" '
         'stroke-linecap="round"/>' % (OL, SW))
    for x in (-110, -60, 60, 110):  # little hearts round the rim
        b += ('<path d="M%s,%s c-4,-5 -11,-1 -7,4 l7,7 l7,-7 c4,-5 -3,-9 -7,-4 z" fill="${PAL_PINK}"/>'
              % (x, 40 if abs(x) < 100 else 22))
    return b


def tweezers():
    # the tips meet at (-36,-38): 100 left of and 70 above the grip point the game holds
    b = stroke_pair("M66,54 L-6,-14 L-34,-38", 14, "url(#pinkbar)")
    b += stroke_pair("M54,66 L-16,-4 L-38,-34", 14, "url(#pinkbar)")
    b += '<circle cx="62" cy="62" r="16" fill="${PAL_PINK_DARK}" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    b += '<circle cx="62" cy="62" r="6" fill="${PAL_PINK_LIGHT}"/>'
    for t in (0.25, 0.4, 0.55):
        x1, y1 = 66 + (-6 - 66) * t, 54 + (-14 - 54) * t
        b += '<path d="M%s,%s l6,-6" stroke="${PAL_WHITE}" stroke-width="3" stroke-linecap="round"/>' % (f(x1), f(y1))
    b += '<circle cx="-36" cy="-37" r="5" fill="${PAL_SKY_LIGHT}" stroke="${PAL_SKY_DARK}" stroke-width="2"/>'
    return b


def rake():
    b = stroke_pair("M52,56 L-6,-2", 14, "url(#mint)")
    fan = ""
    for a in range(200, 275, 15):  # tines fanning out to the upper left
        t = math.radians(a)
        x, y = -6 + 62 * math.cos(t), -2 + 62 * math.sin(t)
        fan += stroke_pair("M-6,-2 L%s,%s" % (f(x), f(y)), 6, "${PAL_PINK}")
    b += fan
    b += '<circle cx="-6" cy="-2" r="14" fill="${PAL_PINK_DARK}" stroke="%s" stroke-width="4"/>' % OL
    b += '<circle cx="52" cy="56" r="9" fill="${PAL_YELLOW}" stroke="%s" stroke-width="4"/>' % OL
    return b


def soap_bar():
    b = ('<g transform="rotate(-8)"><rect x="-56" y="-24" width="112" height="62" rx="24" fill="${PAL_PINK_DARK}" '
         'stroke="%s" stroke-width="%s"/><rect x="-56" y="-34" width="112" height="58" rx="24" fill="url(#pinkbar)" '
         'stroke="%s" stroke-width="%s"/>'
         '<path d="M0,-2 c-6,-8 -18,-2 -12,6 l12,11 l12,-11 c6,-8 -6,-14 -12,-6 z" fill="${PAL_ROSE}" opacity="0.8"/>'
         '<path d="M-40,-22 h30" stroke="${PAL_WHITE}" stroke-width="5" stroke-linecap="round"/></g>' % (OL, SW, OL, SW))
    for x, y, r in [(-40, -42, 12), (-20, -48, 8), (34, -44, 14), (50, -28, 7), (8, -46, 9)]:
        b += ('<circle cx="%d" cy="%d" r="%d" fill="${PAL_WHITE}" fill-opacity="0.85" stroke="${PAL_SKY}" '
              'stroke-width="2.5"/>' % (x, y, r))
    return b


def shower():
    b = stroke_pair("M-52,56 L16,-14", 22, "url(#lav)")
    b += ('<g transform="rotate(-45 38 -34)"><ellipse cx="38" cy="-28" rx="36" ry="24" fill="url(#lav)" stroke="%s" '
          'stroke-width="%s"/><ellipse cx="38" cy="-42" rx="30" ry="11" fill="${PAL_SKY_LIGHT}" stroke="%s" '
          'stroke-width="3.5"/>' % (OL, SW, OL))
    for dx in (-18, -9, 0, 9, 18):
        b += '<circle cx="%d" cy="-42" r="2.6" fill="${PAL_SKY_DARK}"/>' % (38 + dx)
    b += '</g><path d="M-40,36 l40,-40" stroke="${PAL_WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
    return b


def jet():
    # The spray leaves the nozzle at (-50,30) and lands on the fur at (25,0),
    # where the game rinses (the brush sits 25 points right of the jet's
    # centre); streams that ran on past it read as water sprayed at the wall.
    nx, ny, lx, ly = -50, 30, 25, 0
    land = math.atan2(ly - ny, lx - nx)
    reach = math.hypot(lx - nx, ly - ny)
    b = ''
    for k in range(7):
        a = land + math.radians(-18 + k * 6)
        r = reach * (0.95 + 0.05 * (k % 2))
        x0, y0 = nx + 14 * math.cos(a), ny + 14 * math.sin(a)
        x, y = nx + r * math.cos(a), ny + r * math.sin(a)
        b += ('<path d="M%s,%s L%s,%s" stroke="${PAL_SKY_DARK}" stroke-width="7" stroke-linecap="round" '
              'stroke-dasharray="16 5" opacity="0.85"/>' % (f(x0), f(y0), f(x), f(y)))
        b += ('<path d="M%s,%s L%s,%s" stroke="${PAL_WHITE}" stroke-width="2.5" stroke-linecap="round" '
              'stroke-dasharray="8 13"/>' % (f(nx + 20 * math.cos(a)), f(ny + 20 * math.sin(a)), f(x), f(y)))
    # the splash where it lands: a ring and drops thrown back out of it
    b += ('<ellipse cx="%s" cy="%s" rx="36" ry="16" fill="${PAL_SKY_LIGHT}" fill-opacity="0.7" stroke="${PAL_SKY_DARK}" '
          'stroke-width="3.5"/>' % (f(lx), f(ly + 4)))
    rnd = random.Random(71)
    for k in range(12):
        a = math.radians(-180 + k * 15 + rnd.uniform(-5, 5))
        r = rnd.uniform(30, 56)
        x, y = lx + r * math.cos(a), ly + 4 + 0.8 * r * math.sin(a)
        b += ('<circle cx="%s" cy="%s" r="%s" fill="${PAL_SKY_LIGHT}" stroke="${PAL_SKY_DARK}" stroke-width="1.5"/>'
              % (f(x), f(y), f(rnd.uniform(3, 6.5))))
    return b


def towel():
    # A soft folded towel: puffy rounded edges, a draped fold over the front
    # and a striped hem, with nothing stiff along its bottom (bristles there
    # made it read as a brush).
    body = ("M-60,-24 C-64,-4 -64,20 -60,40 Q-44,50 -30,44 Q-15,52 0,44 Q15,52 30,44 Q44,50 60,40 "
            "C64,20 64,-4 60,-24 Z")
    flap = "M-62,-40 Q-64,-52 -50,-52 L50,-52 Q64,-52 62,-40 L58,2 Q44,12 30,4 Q15,12 0,4 Q-15,12 -30,4 Q-44,12 -58,2 Z"
    b = ('<path d="%s" fill="${PAL_PURPLE}" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
         '<path d="M-62,22 H62 M-62,32 H62" fill="none" stroke="${PAL_PINK_LIGHT}" stroke-width="5"/>'
         '<path d="%s" fill="url(#lav)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
         '<path d="M-60,-14 H60" fill="none" stroke="${PAL_PINK_LIGHT}" stroke-width="6"/>'
         % (body, OL, SW, flap, OL, SW))
    rnd = random.Random(74)
    for _ in range(16):  # terry loops
        x, y = rnd.uniform(-50, 50), rnd.uniform(-44, -20)
        b += '<circle cx="%s" cy="%s" r="2.2" fill="${PAL_WHITE}" opacity="0.7"/>' % (f(x), f(y))
    b += '<path d="M-44,-42 q20,-6 40,0" fill="none" stroke="${PAL_WHITE}" stroke-width="4" stroke-linecap="round"/>'
    return b


def trimmer():
    # A clipper: a broad steel head with long comb teeth over a body that
    # narrows to its grip, a slide switch and grip ridges - a round button on
    # a plain slab made it read as a phone.
    body = "M-34,-46 L34,-46 C36,-10 26,40 20,70 Q0,80 -20,70 C-26,40 -36,-10 -34,-46 Z"
    b = ('<path d="%s" fill="url(#sky)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
         % (body, OL, SW))
    for x in range(-36, 40, 8):  # comb teeth
        b += '<path d="M%d,-68 v-8" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>' % (x, OL)
    b += ('<rect x="-42" y="-72" width="84" height="30" rx="9" fill="url(#metal)" stroke="%s" stroke-width="%s"/>'
          '<path d="M-34,-60 h68" stroke="%s" stroke-width="3" opacity="0.5"/>'
          '<rect x="-9" y="-26" width="18" height="38" rx="9" fill="${PAL_SKY_DARK}" stroke="%s" stroke-width="4"/>'
          '<rect x="-6" y="-22" width="12" height="14" rx="6" fill="${PAL_PINK}"/>'
          % (OL, SW, OL, OL))
    for y in (30, 42, 54):  # grip ridges
        b += '<path d="M-14,%d h28" stroke="%s" stroke-width="3.5" stroke-linecap="round" opacity="0.6"/>' % (y, OL)
    b += ('<path d="M-22,-36 q-4,40 4,84" fill="none" stroke="${PAL_WHITE}" stroke-width="5" stroke-linecap="round" '
          'opacity="0.7"/>'
          '<path d="M0,76 q10,6 4,14" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % OL)
    return b


def scissors():
    # the blades point up: the game erases 100 points above the finger
    b = ''
    for sx in (-1, 1):
        b += ('<path d="M0,-6 L%s,-82 Q%s,-84 %s,-76 L%s,-2 Z" fill="url(#metal)" stroke="%s" stroke-width="4.5" '
              'stroke-linejoin="round"/>' % (sx * 26, sx * 32, sx * 34, sx * 10, OL))
    for sx in (-1, 1):
        b += stroke_pair("M0,-4 L%s,30" % (sx * 20), 10, "${PAL_PINK}")
        b += ('<ellipse cx="%s" cy="50" rx="22" ry="26" fill="none" stroke="%s" stroke-width="17"/>'
              '<ellipse cx="%s" cy="50" rx="22" ry="26" fill="none" stroke="url(#pinkbar)" stroke-width="9"/>'
              % (sx * 28, OL, sx * 28))
    b += '<circle cx="0" cy="-4" r="7" fill="${PAL_YELLOW}" stroke="%s" stroke-width="3.5"/>' % OL
    return b


def rubber():
    return ('<rect x="-56" y="-6" width="112" height="34" rx="12" fill="url(#lav)" stroke="%s" stroke-width="%s"/>'
            '<rect x="-52" y="-34" width="104" height="32" rx="12" fill="url(#pinkbar)" stroke="%s" stroke-width="%s"/>'
            '<path d="M-38,-24 h40" stroke="${PAL_WHITE}" stroke-width="5" stroke-linecap="round"/>'
            '<circle cx="34" cy="-18" r="5" fill="${PAL_WHITE}" opacity="0.8"/>'
            '<path d="M-30,12 h60" stroke="${PAL_PURPLE_DARK}" stroke-width="3" stroke-linecap="round" opacity="0.5"/>'
            % (OL, SW, OL, SW))


def shaper():
    # A nail file: a slim steel blade with criss-cross file grooves and a
    # rounded tip, on a chunky handle with grip ridges. A flat bar in two
    # colours did not read as a file.
    blade = "M-24,-10 L66,-8 Q84,0 66,8 L-24,10 Z"
    b = ('<g transform="rotate(-45)"><path d="%s" fill="url(#metal)" stroke="%s" stroke-width="%s" '
         'stroke-linejoin="round"/>' % (blade, OL, SW))
    for x in range(-16, 66, 8):  # grooves both ways
        b += ('<path d="M%d,-6 l6,12 M%d,6 l6,-12" stroke="%s" stroke-width="1.8" opacity="0.45"/>'
              % (x, x, OL))
    b += ('<rect x="-84" y="-17" width="66" height="34" rx="16" fill="${PAL_PINK}" stroke="%s" stroke-width="%s"/>'
          % (OL, SW))
    for x in (-64, -54, -44, -34):  # grip ridges
        b += '<path d="M%d,-9 v18" stroke="${PAL_PINK_DARK}" stroke-width="4" stroke-linecap="round"/>' % x
    return b + '<path d="M-76,-8 h50" stroke="${PAL_WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.7"/></g>'


def probe():
    return ('<circle r="46" fill="${PAL_PINK}" fill-opacity="0.35" stroke="${PAL_PINK_DARK}" stroke-width="4" '
            'stroke-dasharray="10 8"/><circle r="8" fill="${PAL_PINK_DARK}"/>')


def brush():
    # an erasing brush: opaque middle, soft rim; the game only uses its alpha
    return '<circle r="25" fill="url(#softdisc)"/>'


def tools_svg():
    cells = [("Plate", 150, 100, plate()), ("Tweezers", 400, 100, tweezers()), ("Rake", 600, 100, rake()),
             ("Soap", 800, 100, soap_bar()), ("Shower", 1000, 100, shower()), ("Jet", 150, 350, jet()),
             ("Towel", 400, 350, towel()), ("Trimmer", 600, 350, trimmer()),
             ("BandAidTool", 800, 350, bandaid(104, 50)), ("Scissor", 1000, 350, scissors()),
             ("Rubber", 150, 600, rubber()), ("Shaper", 400, 600, shaper()), ("Probe", 600, 600, probe()),
             ("Brush", 800, 600, brush())]
    return (header(1100, 700) + defs() + tool_defs() + "\n" +
            "\n".join(cell(*c) for c in cells) + "\n</svg>\n")


# -------------------------------------------------------------- background
BG_W = 1708       # wide enough for 20:9 screens
BG_X = (BG_W - 1024) // 2  # the 4:3 window's left edge inside the picture


def bg_svg():
    s = [header(BG_W, 768).replace('<style>/*SHOW*/</style>\n', ''), defs(), """<defs>
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_PURPLE_LIGHT}"/><stop offset="1" stop-color="${PAL_PINK_LIGHT}"/></linearGradient>
<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_SKY_LIGHT}"/><stop offset="1" stop-color="${PAL_MINT}"/></linearGradient>
<linearGradient id="skyw" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="${PAL_SKY}"/><stop offset="1" stop-color="${PAL_SKY_LIGHT}"/></linearGradient>
<radialGradient id="rug" cx="0.5" cy="0.4" r="0.6">
 <stop offset="0" stop-color="${PAL_PINK_LIGHT}"/><stop offset="1" stop-color="${PAL_PINK}"/></radialGradient>
<pattern id="paws" width="120" height="110" patternUnits="userSpaceOnUse">
 <g fill="${PAL_WHITE}" opacity="0.45"><ellipse cx="30" cy="34" rx="11" ry="9"/><circle cx="19" cy="21" r="4.5"/>
 <circle cx="30" cy="17" r="4.5"/><circle cx="41" cy="21" r="4.5"/></g>
 <g fill="${PAL_PURPLE}" opacity="0.18"><circle cx="90" cy="80" r="6"/></g></pattern>
<pattern id="tiles" width="64" height="64" patternUnits="userSpaceOnUse">
 <rect width="64" height="64" fill="none" stroke="${PAL_WHITE}" stroke-width="3" opacity="0.7"/></pattern>
</defs>"""]
    s.append('<rect width="%d" height="768" fill="url(#wall)"/>' % BG_W)
    s.append('<rect width="%d" height="520" fill="url(#paws)"/>' % BG_W)
    # chair rail and wainscot
    s.append('<rect y="440" width="%d" height="110" fill="${PAL_PINK}" opacity="0.35"/>' % BG_W)
    s.append('<rect y="430" width="%d" height="16" rx="6" fill="${PAL_WHITE}" stroke="${PAL_PINK_DARK}" '
             'stroke-width="3"/>' % BG_W)
    for x in range(20, BG_W, 90):
        s.append('<rect x="%d" y="462" width="60" height="70" rx="14" fill="none" stroke="${PAL_WHITE}" '
                 'stroke-width="4" opacity="0.6"/>' % x)
    # tiled floor
    s.append('<rect y="550" width="%d" height="218" fill="url(#floor)"/>' % BG_W)
    s.append('<rect y="550" width="%d" height="218" fill="url(#tiles)"/>' % BG_W)
    s.append('<rect y="546" width="%d" height="10" fill="${PAL_PURPLE_LIGHT}" stroke="${PAL_PURPLE}" '
             'stroke-width="2"/>' % BG_W)
    # bunting across the top
    s.append('<path d="M0,18 Q%d,70 %d,18" fill="none" stroke="${PAL_OUTLINE}" stroke-width="3"/>' % (BG_W // 2, BG_W))
    cols = ["${PAL_PINK}", "${PAL_YELLOW}", "${PAL_SKY}", "${PAL_MINT}", "${PAL_PURPLE}"]
    for k, x in enumerate(range(30, BG_W, 70)):
        t = x / BG_W
        y = 18 + 2 * t * (1 - t) * 52 * 2 * 0.5 * 2
        s.append('<path d="M%d,%s l28,0 l-14,30 z" fill="%s" stroke="${PAL_OUTLINE}" stroke-width="2.5" '
                 'stroke-linejoin="round"/>' % (x - 14, f(y), cols[k % 5]))
    g = ['<g transform="translate(%d 0)">' % BG_X]  # from here on: window points of the 4:3 view
    # a round window with sky above the tool corner
    g.append('<rect x="110" y="100" width="200" height="230" rx="100" fill="${PAL_WHITE}" stroke="${PAL_OUTLINE}" '
             'stroke-width="5"/><rect x="126" y="116" width="168" height="198" rx="84" fill="url(#skyw)"/>'
             '<circle cx="250" cy="170" r="26" fill="${PAL_YELLOW}"/>'
             '<g fill="${PAL_WHITE}"><circle cx="170" cy="240" r="20"/><circle cx="195" cy="230" r="26"/>'
             '<circle cx="222" cy="244" r="18"/></g>'
             '<path d="M210,116 v198 M126,215 h168" stroke="${PAL_WHITE}" stroke-width="8"/>'
             '<path d="M96,96 q40,120 0,240 q-20,-120 0,-240 z M324,96 q-40,120 0,240 q20,-120 0,-240 z" '
             'fill="${PAL_PINK}" stroke="${PAL_OUTLINE}" stroke-width="4"/>'
             '<rect x="84" y="86" width="252" height="14" rx="7" fill="${PAL_GOLD}" stroke="${PAL_OUTLINE}" '
             'stroke-width="4"/>')
    # a bone-shaped sign
    g.append('<g transform="translate(400 200) rotate(-8) scale(0.8)"><path d="M-60,-14 a16,16 0 1,1 6,-20 h108 a16,16 0 1,1 6,20 '
             'a16,16 0 1,1 -6,20 h-108 a16,16 0 1,1 -6,-20 z" fill="${PAL_CREAM}" stroke="${PAL_OUTLINE}" '
             'stroke-width="5"/><path d="M-8,-4 c-5,-7 -16,-2 -11,5 l11,10 l11,-10 c5,-7 -6,-12 -11,-5 z" '
             'fill="${PAL_PINK}"/></g>')
    # the little table of the tool corner
    g.append('<path d="M150,650 L140,738 M260,650 L270,738" stroke="${PAL_OUTLINE}" stroke-width="16" '
             'stroke-linecap="round"/><path d="M150,650 L140,738 M260,650 L270,738" stroke="${PAL_GOLD}" '
             'stroke-width="8" stroke-linecap="round"/>'
             '<ellipse cx="205" cy="660" rx="160" ry="30" fill="${PAL_GOLD_DARK}" stroke="${PAL_OUTLINE}" '
             'stroke-width="5"/><ellipse cx="205" cy="650" rx="160" ry="30" fill="${PAL_YELLOW}" '
             'stroke="${PAL_OUTLINE}" stroke-width="5"/>'
             '<ellipse cx="205" cy="648" rx="120" ry="18" fill="${PAL_WHITE}" opacity="0.35"/>')
    # the pet's rug
    g.append('<ellipse cx="705" cy="668" rx="300" ry="62" fill="${PAL_PINK_DARK}" opacity="0.35"/>'
             '<ellipse cx="705" cy="660" rx="290" ry="58" fill="url(#rug)" stroke="${PAL_OUTLINE}" stroke-width="5"/>'
             '<ellipse cx="705" cy="660" rx="240" ry="40" fill="none" stroke="${PAL_WHITE}" stroke-width="4" '
             'stroke-dasharray="14 10"/>')
    g.append('</g>')
    s += g
    # wide screens: a shelf of bottles on the left, a bathtub on the right
    s.append('<g transform="translate(%d 0)">' % (BG_X - 330))
    s.append('<rect x="40" y="300" width="250" height="16" rx="6" fill="${PAL_GOLD}" stroke="${PAL_OUTLINE}" '
             'stroke-width="4"/>')
    for x, h, c in [(70, 70, "${PAL_SKY}"), (130, 90, "${PAL_PINK}"), (190, 60, "${PAL_MINT}"), (245, 80, "${PAL_PURPLE}")]:
        s.append('<rect x="%d" y="%d" width="44" height="%d" rx="14" fill="%s" stroke="${PAL_OUTLINE}" '
                 'stroke-width="4"/><rect x="%d" y="%d" width="18" height="16" rx="4" fill="${PAL_WHITE}" '
                 'stroke="${PAL_OUTLINE}" stroke-width="3"/><circle cx="%d" cy="%d" r="8" fill="${PAL_WHITE}" '
                 'opacity="0.7"/>' % (x - 22, 300 - h, h, c, x - 9, 300 - h - 14, x, 300 - h / 2))
    s.append('<g transform="translate(165 630)"><ellipse rx="70" ry="18" fill="${PAL_GREEN_DARK}" opacity="0.25"/>'
             '<path d="M-40,0 q-10,-60 10,-120 M0,0 q0,-80 0,-150 M40,0 q10,-60 -10,-120" stroke="${PAL_GREEN_DARK}" '
             'stroke-width="6" fill="none"/><g fill="${PAL_GREEN}" stroke="${PAL_OUTLINE}" stroke-width="3">'
             '<ellipse cx="-32" cy="-110" rx="16" ry="28" transform="rotate(-25 -32 -110)"/>'
             '<ellipse cx="0" cy="-150" rx="16" ry="30"/><ellipse cx="32" cy="-110" rx="16" ry="28" '
             'transform="rotate(25 32 -110)"/></g>'
             '<path d="M-44,-20 h88 l-10,40 h-68 z" fill="${PAL_ORANGE}" stroke="${PAL_OUTLINE}" stroke-width="4"/></g>')
    s.append('</g>')
    s.append('<g transform="translate(%d 0)">' % (BG_X + 1024))
    s.append('<path d="M20,560 h280 q0,120 -100,130 h-80 q-100,-10 -100,-130 z" fill="${PAL_WHITE}" '
             'stroke="${PAL_OUTLINE}" stroke-width="5"/><rect x="8" y="540" width="304" height="26" rx="13" '
             'fill="${PAL_SKY_LIGHT}" stroke="${PAL_OUTLINE}" stroke-width="5"/>')
    for x, y, r in [(60, 520, 26), (100, 500, 34), (150, 515, 28), (200, 498, 36), (250, 522, 24), (130, 470, 18)]:
        s.append('<circle cx="%d" cy="%d" r="%d" fill="url(#bubble)" stroke="${PAL_SKY}" stroke-width="3"/>' % (x, y, r))
    s.append('<path d="M70,690 v40 M250,690 v40" stroke="${PAL_GOLD}" stroke-width="14" stroke-linecap="round"/>'
             '<path d="M300,420 v-120 q0,-30 -30,-30 h-20" fill="none" stroke="${PAL_OUTLINE}" stroke-width="14" '
             'stroke-linecap="round"/><path d="M300,420 v-120 q0,-30 -30,-30 h-20" fill="none" '
             'stroke="${PAL_SKY}" stroke-width="7" stroke-linecap="round"/>')
    s.append('</g>')
    # soap bubbles drifting over the wall
    rnd = random.Random(91)
    for _ in range(26):
        x, y, r = rnd.uniform(0, BG_W), rnd.uniform(60, 420), rnd.uniform(8, 22)
        if 1043 - 260 < x < 1043 + 260:
            continue  # keep the wall behind the pet calm
        s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#soapbubble)" stroke="${PAL_WHITE}" stroke-width="2" '
                 'opacity="0.8"/>' % (f(x), f(y), f(r)))
    s.append('</svg>\n')
    return "\n".join(s)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "pet.svg"), "w") as fh:
        fh.write(pet_svg())
    with open(os.path.join(OUT, "tools.svg"), "w") as fh:
        fh.write(tools_svg())
    with open(os.path.join(OUT, "bg.svg"), "w") as fh:
        fh.write(bg_svg())
