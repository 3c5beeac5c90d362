#!/usr/bin/env python3
"""Writes the horse care SVG sources into svg/ and the dirt points header.

Every picture of the stable and of the horse is drawn in one frame: window
points of a 1024 x 768 window with y pointing down (SVG y = 768 - game y).
build.sh renders each source, finds how far its drawing reaches from the
point where the game places the sprite, and crops a canvas centred exactly on
that point (even sizes, so the centre is a pixel corner).  Overlays of the
horse therefore line up with it by construction, on any window width.

Tools are drawn around their own origin, the point the game places them at;
their probe offsets are drawn into them (the scoop of the dung picker, the
head of the broom, the feathers of the duster, the mouth of the sack).

Colours are @PAL_*@ placeholders that art/common/render.sh fills in.
Run it again after changing a shape; the SVGs it writes are committed.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
POINTS_H = os.path.join(REPO, "game", "activities", "horsecare", "HorseCareDirtPoints.h")

OL = "@PAL_OUTLINE@"
SW = 5


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


# ---------------------------------------------------------------- geometry

def spline(pts, closed=True):
    """Catmull-Rom spline through pts as an SVG path."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[i - 1] if (closed or i > 0) else pts[0]
        p1, p2 = pts[i], pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (c1 + c2 + p2))
    return d + ("Z" if closed else "")


def sample(pts, per=10):
    """The closed Catmull-Rom curve through pts as a polygon."""
    out, n = [], len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    return out


def inside(pt, poly):
    x, y = pt
    c = False
    j = len(poly) - 1
    for i in range(len(poly)):
        xi, yi = poly[i]
        xj, yj = poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def dist_to_poly(pt, poly):
    best = 1e9
    for i in range(len(poly)):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % len(poly)]
        dx, dy = bx - ax, by - ay
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((pt[0] - ax) * dx + (pt[1] - ay) * dy) / L))
        best = min(best, math.hypot(pt[0] - ax - t * dx, pt[1] - ay - t * dy))
    return best


def P(pts, fill, extra="", sw=SW):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>' % (
        spline(pts), fill, OL, sw, extra)


def line(d, w, col, extra=""):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"%s/>' % (
        d, col, f(w), extra)


def bar(d, w, fill):
    """A thick rounded bar: a dark outline under a coloured core."""
    return line(d, w + 2 * SW, OL) + line(d, w, fill)


def header(extra_defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'viewBox="@VIEWBOX@" width="@W@" height="@H@">\n' + DEFS + extra_defs + "\n")


DEFS = """<defs>
<linearGradient id="coat" gradientUnits="userSpaceOnUse" x1="0" y1="80" x2="0" y2="710">
 <stop offset="0" stop-color="#fff8ef"/><stop offset="0.55" stop-color="#fbe6d3"/><stop offset="1" stop-color="#efcdb3"/></linearGradient>
<linearGradient id="coatfar" gradientUnits="userSpaceOnUse" x1="0" y1="450" x2="0" y2="710">
 <stop offset="0" stop-color="#ecccb2"/><stop offset="1" stop-color="#dcb396"/></linearGradient>
<linearGradient id="mane" gradientUnits="userSpaceOnUse" x1="0" y1="80" x2="0" y2="600">
 <stop offset="0" stop-color="@PAL_PURPLE_LIGHT@"/><stop offset="0.35" stop-color="@PAL_PURPLE@"/><stop offset="1" stop-color="@PAL_PURPLE_DARK@"/></linearGradient>
<linearGradient id="hoof" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_PINK_DARK@"/><stop offset="1" stop-color="#a83a6e"/></linearGradient>
<radialGradient id="muzzle" cx="0.45" cy="0.4" r="0.7">
 <stop offset="0" stop-color="#ffe9e4"/><stop offset="1" stop-color="#f7c4bd"/></radialGradient>
<radialGradient id="mud" r="0.5">
 <stop offset="0" stop-color="@PAL_BROWN_DARK@" stop-opacity="0.9"/><stop offset="0.65" stop-color="@PAL_BROWN@" stop-opacity="0.8"/>
 <stop offset="1" stop-color="@PAL_BROWN@" stop-opacity="0"/></radialGradient>
<radialGradient id="dust" r="0.5">
 <stop offset="0" stop-color="#9c8a7a" stop-opacity="0.8"/><stop offset="0.6" stop-color="#a99684" stop-opacity="0.55"/>
 <stop offset="1" stop-color="#b4a190" stop-opacity="0"/></radialGradient>
<radialGradient id="grime" r="0.5">
 <stop offset="0" stop-color="#6f5a48" stop-opacity="0.75"/><stop offset="0.6" stop-color="#7d6652" stop-opacity="0.5"/>
 <stop offset="1" stop-color="#7d6652" stop-opacity="0"/></radialGradient>
<radialGradient id="foam" cx="0.4" cy="0.35" r="0.65">
 <stop offset="0" stop-color="@PAL_WHITE@"/><stop offset="0.7" stop-color="@PAL_WHITE@"/>
 <stop offset="1" stop-color="@PAL_SKY_LIGHT@"/></radialGradient>
<radialGradient id="bubble" cx="0.35" cy="0.3" r="0.7">
 <stop offset="0" stop-color="@PAL_WHITE@" stop-opacity="0.95"/><stop offset="0.5" stop-color="@PAL_PURPLE_LIGHT@" stop-opacity="0.35"/>
 <stop offset="1" stop-color="@PAL_PINK_LIGHT@" stop-opacity="0.85"/></radialGradient>
<radialGradient id="drop" cx="0.35" cy="0.35" r="0.7">
 <stop offset="0" stop-color="@PAL_WHITE@"/><stop offset="0.5" stop-color="@PAL_SKY_LIGHT@"/>
 <stop offset="1" stop-color="@PAL_SKY@"/></radialGradient>
<linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#f2c27e"/><stop offset="1" stop-color="#d99a58"/></linearGradient>
<linearGradient id="woodDark" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#d08a4e"/><stop offset="1" stop-color="#a8663a"/></linearGradient>
<linearGradient id="metal" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="@PAL_WHITE@"/><stop offset="0.5" stop-color="#dfe6f2"/><stop offset="1" stop-color="#aab4c8"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_SKY_LIGHT@"/><stop offset="1" stop-color="@PAL_SKY@"/></linearGradient>
<linearGradient id="pinkbar" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_PINK_LIGHT@"/><stop offset="1" stop-color="@PAL_PINK@"/></linearGradient>
<linearGradient id="lav" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_PURPLE_LIGHT@"/><stop offset="1" stop-color="@PAL_PURPLE@"/></linearGradient>
<linearGradient id="mint" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_MINT@"/><stop offset="1" stop-color="@PAL_GREEN@"/></linearGradient>
<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_YELLOW@"/><stop offset="1" stop-color="@PAL_GOLD@"/></linearGradient>
<linearGradient id="burlap" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#f3d9a4"/><stop offset="1" stop-color="#d6ac6c"/></linearGradient>
<radialGradient id="glow" r="0.5">
 <stop offset="0" stop-color="@PAL_WHITE@" stop-opacity="0.95"/><stop offset="0.35" stop-color="@PAL_YELLOW@" stop-opacity="0.8"/>
 <stop offset="1" stop-color="@PAL_YELLOW@" stop-opacity="0"/></radialGradient>
</defs>"""


# ------------------------------------------------------------- the horse
# Window points, y down.  The game puts the horse picture at (W/2 - 45, 371)
# and its eye at (W/2 + 134, 590): SVG (467, 397) and (646, 178).

EYE = (646, 178)
EYE_R = (24, 28)


def lobed(spine, out_w, in_w, lobes, amp):
    """A lock of hair along a spine: the outer edge waves in `lobes` curls,
    the inner edge lies smooth over the coat."""
    outer, inner = [], []
    n = len(spine)
    for i, (x, y) in enumerate(spine):
        a, b = spine[max(i - 1, 0)], spine[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy) or 1
        nx, ny = -dy / L, dx / L  # outwards, away from the neck
        t = i / (n - 1)
        w = out_w + amp * abs(math.sin(t * lobes * math.pi))
        outer.append((x + nx * w, y + ny * w))
        inner.append((x - nx * in_w, y - ny * in_w))
    return outer + inner[::-1]


def along(pts, n):
    """n points evenly along an open polyline."""
    seg = [math.hypot(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1]) for i in range(len(pts) - 1)]
    total = sum(seg)
    out = []
    for k in range(n):
        d = total * k / (n - 1)
        i = 0
        while i < len(seg) - 1 and d > seg[i]:
            d -= seg[i]
            i += 1
        t = d / seg[i] if seg[i] else 0
        out.append((pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t))
    return out


# Legs first (the torso's outline crosses their tops), far ones darker.
LEG_RF = [(300, 470), (356, 470), (354, 540), (342, 596), (350, 676), (314, 676), (310, 620), (298, 586), (296, 530)]
LEG_FF = [(590, 470), (644, 470), (642, 560), (634, 616), (636, 676), (600, 676), (600, 616), (594, 560)]
LEG_RN = [(234, 460), (306, 470), (304, 532), (290, 592), (300, 678), (256, 678), (252, 614), (238, 582), (234, 530)]
LEG_FN = [(638, 470), (702, 470), (700, 540), (692, 604), (694, 678), (650, 678), (650, 604), (642, 540)]
# Body and neck in one outline, so no seam runs across the shoulder.
TORSO = [(300, 330), (380, 342), (460, 346), (530, 336), (566, 318), (590, 270), (608, 212), (624, 160),
         (648, 128), (690, 150), (712, 206), (714, 262), (706, 318), (702, 380), (704, 440), (684, 500),
         (620, 540), (520, 556), (410, 556), (312, 540), (248, 502), (216, 444), (222, 384), (254, 344)]
HEAD = [(618, 130), (662, 104), (712, 112), (750, 150), (778, 200), (794, 246), (784, 290), (746, 310),
        (702, 300), (664, 272), (630, 236), (606, 194), (602, 154)]
MUZZLE = [(716, 238), (758, 222), (790, 248), (788, 290), (752, 310), (712, 300), (698, 268)]
EAR_F = [(664, 124), (684, 76), (700, 124)]
EAR_N = [(616, 132), (620, 74), (654, 116)]
MANE_SPINE = along([(650, 104), (630, 150), (612, 206), (594, 262), (570, 318), (540, 352)], 24)
MANE = lobed(MANE_SPINE, 26, 16, 5, 22)
FORELOCK = [(634, 104), (664, 90), (694, 106), (700, 134), (684, 160), (670, 146), (656, 166), (646, 140),
            (634, 128)]
TAIL = [(246, 350), (214, 350), (184, 376), (166, 430), (163, 492), (174, 552), (194, 596), (222, 604),
        (214, 578), (196, 546), (200, 496), (212, 448), (232, 408), (258, 380)]
HOOVES = [(300, 678, 256), (350, 676, 314), (694, 678, 650), (636, 676, 600)]

PARTS = [TAIL, LEG_RF, LEG_FF, LEG_RN, LEG_FN, TORSO, MANE, HEAD, MUZZLE, EAR_F, EAR_N, FORELOCK]
SILHOUETTE = [sample(p, 8) for p in PARTS]


def on_horse(x, y, margin=0):
    for poly in SILHOUETTE:
        if inside((x, y), poly) and (margin == 0 or dist_to_poly((x, y), poly) >= margin):
            return True
    return False


def silhouette_clip():
    s = '<clipPath id="horse">'
    for p in PARTS:
        s += '<path d="%s"/>' % spline(p)
    for x1, y1, x0 in HOOVES:
        s += '<rect x="%d" y="%d" width="%d" height="32" rx="10"/>' % (x0 - 6, y1 - 6, x1 - x0 + 12)
    return s + "</clipPath>"


def hoof(x0, x1, y):
    return ('<rect x="%d" y="%d" width="%d" height="28" rx="11" fill="url(#hoof)" stroke="%s" stroke-width="%s"/>'
            '<path d="M%d,%d h%d" stroke="@PAL_PINK_LIGHT@" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
            % (x0 - 4, y - 4, x1 - x0 + 8, OL, SW, x0 + 6, y + 4, x1 - x0 - 12))


def sock(x0, x1, y, fill):
    # a fluffy white sock above the hoof
    pts = [(x0 - 4, y - 2), (x0 - 2, y - 30), (x0 + (x1 - x0) * 0.3, y - 40), (x0 + (x1 - x0) * 0.6, y - 34),
           (x1 + 2, y - 42), (x1 + 4, y - 2)]
    return P(pts, fill, sw=4)


def hair_lines(pts, col, w=4):
    return line(spline(pts, closed=False), w, col, ' opacity="0.75"')


def horse():
    ex, ey = EYE
    rx, ry = EYE_R
    s = ['<mask id="eyehole" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="768">'
         '<rect width="1024" height="768" fill="#fff"/>'
         '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="#000"/></mask>' % (ex, ey, rx, ry)]
    s.append('<g mask="url(#eyehole)">')
    s.append(P(TAIL, "url(#mane)"))
    s.append(hair_lines([(228, 366), (194, 402), (176, 466), (178, 530)], "@PAL_PURPLE_LIGHT@"))
    s.append(hair_lines([(220, 386), (194, 440), (184, 500), (190, 560)], "@PAL_PURPLE_DARK@", 3))
    for leg in (LEG_RF, LEG_FF):
        s.append(P(leg, "url(#coatfar)"))
    s.append(sock(314, 350, 676, "#f3e4d8"))
    s.append(sock(600, 636, 676, "#f3e4d8"))
    s.append(hoof(314, 350, 676))
    s.append(hoof(600, 636, 676))
    for leg in (LEG_RN, LEG_FN):
        s.append(P(leg, "url(#coat)"))
    s.append(sock(256, 300, 678, "@PAL_WHITE@"))
    s.append(sock(650, 694, 678, "@PAL_WHITE@"))
    s.append(hoof(256, 300, 678))
    s.append(hoof(650, 694, 678))
    s.append(P(TORSO, "url(#coat)"))
    # haunch and shoulder, and soft dapples on the rump
    s.append(line("M246,500 C250,420 300,372 360,380", 4, "#e2b99b"))
    s.append(line("M648,500 C616,450 620,400 660,372", 4, "#e2b99b"))
    for x, y, r in [(300, 390, 20), (336, 416, 14), (272, 432, 12), (350, 378, 10), (318, 452, 9), (380, 400, 8)]:
        s.append('<circle cx="%d" cy="%d" r="%d" fill="@PAL_WHITE@" opacity="0.75"/>' % (x, y, r))
    s.append(line("M320,530 Q440,552 600,528", 9, "#e6bfa3", ' opacity="0.6"'))
    s.append(P(MANE, "url(#mane)"))
    for k in (3, 8, 13, 18):
        a, b = MANE_SPINE[k], MANE_SPINE[k + 4]
        s.append(line("M%s,%s Q%s,%s %s,%s" % (f(a[0] - 6), f(a[1]), f((a[0] + b[0]) / 2 - 24), f((a[1] + b[1]) / 2),
                                               f(b[0] - 18), f(b[1] + 6)), 4, "@PAL_PURPLE_LIGHT@", ' opacity="0.8"'))
    s.append(P(HEAD, "url(#coat)"))
    s.append(P(MUZZLE, "url(#muzzle)"))
    s.append('<ellipse cx="768" cy="256" rx="8" ry="5.5" transform="rotate(35 768 256)" fill="@PAL_SHADOW@" opacity="0.75"/>')
    s.append(line("M730,292 q18,12 38,0", 4.5, OL))
    s.append('<ellipse cx="690" cy="232" rx="20" ry="12" fill="@PAL_PINK@" opacity="0.45"/>')
    s.append(P(EAR_F, "url(#coatfar)"))
    s.append('<path d="M672,118 L684,90 L694,120 Z" fill="@PAL_PINK_LIGHT@"/>')
    s.append(P(EAR_N, "url(#coat)"))
    s.append('<path d="M626,124 L622,90 L646,114 Z" fill="@PAL_PINK_LIGHT@"/>')
    s.append(P(FORELOCK, "url(#mane)"))
    s.append(line("M652,104 q12,16 12,38 M674,100 q12,14 10,36", 3.5, "@PAL_PURPLE_LIGHT@", ' opacity="0.8"'))
    # a little star on the forehead: the princess's horse
    s.append(star(700, 150, 9, "@PAL_YELLOW@"))
    # the ring round the eye hole, outside it
    s.append('<ellipse cx="%d" cy="%d" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s"/>'
             % (ex, ey, f(rx + SW / 2), f(ry + SW / 2), OL, SW))
    s.append('</g>')
    return "\n".join(s)


def star(cx, cy, r, fill, sw=2.5):
    pts = []
    for k in range(10):
        a = math.radians(-90 + 36 * k)
        rr = r if k % 2 == 0 else r * 0.45
        pts.append("%s,%s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
        " ".join(pts), fill, OL, sw)


def eye(look):
    cx, cy = EYE
    rx, ry = EYE_R
    s = ['<clipPath id="eyeclip"><ellipse cx="%d" cy="%d" rx="%d" ry="%d"/></clipPath>' % (cx, cy, rx, ry),
         '<g clip-path="url(#eyeclip)">']
    if look == "open":
        s.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="@PAL_WHITE@"/>' % (cx, cy, rx + 2, ry + 2))
        s.append('<ellipse cx="%d" cy="%d" rx="18" ry="21" fill="@PAL_PURPLE_DARK@"/>' % (cx + 4, cy + 3))
        s.append('<ellipse cx="%d" cy="%d" rx="11" ry="13" fill="#2e1630"/>' % (cx + 5, cy + 5))
        s.append('<circle cx="%d" cy="%d" r="7" fill="@PAL_WHITE@"/>' % (cx - 2, cy - 6))
        s.append('<circle cx="%d" cy="%d" r="3.5" fill="@PAL_WHITE@"/>' % (cx + 10, cy + 11))
        s.append('<path d="M%d,%d Q%d,%d %d,%d" fill="none" stroke="%s" stroke-width="8"/>'
                 % (cx - rx - 2, cy - 10, cx, cy - ry - 12, cx + rx + 2, cy - 10, OL))
    elif look == "happy":
        # shut in a smiling arc: the lid in the coat's colour, bowed up
        s.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#coat)"/>' % (cx - rx - 2, cy - ry - 2, 2 * rx + 4, 2 * ry + 4))
        s.append('<path d="M%d,%d q%d,-26 %d,0" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                 % (cx - rx + 4, cy + 8, rx - 4, 2 * rx - 8, OL))
    else:  # shut
        # the lid in the coat's own colour at this height, and the lashes
        s.append('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#coat)"/>' % (cx - rx - 2, cy - ry - 2, 2 * rx + 4, 2 * ry + 4))
        s.append('<path d="M%d,%d q%d,16 %d,0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                 % (cx - rx + 3, cy + 2, rx - 3, 2 * rx - 6, OL))
        for dx in (-10, 0, 10):
            s.append(line("M%d,%d l%d,8" % (cx + dx, cy + 9, dx // 3), 3.5, OL))
    s.append('</g>')
    return "\n".join(s)


def leaf(x, y, ang, size, col, vein="@PAL_GREEN_DARK@"):
    L, Wd = size, size * 0.45
    return ('<g transform="translate(%s %s) rotate(%s)"><path d="M%s,0 Q0,%s %s,0 Q0,%s %s,0 Z" fill="%s" stroke="%s" '
            'stroke-width="3.5" stroke-linejoin="round"/><path d="M%s,0 L%s,0" stroke="%s" stroke-width="2.5" '
            'stroke-linecap="round"/><path d="M%s,0 l-8,8" stroke="%s" stroke-width="3" stroke-linecap="round"/></g>'
            % (f(x), f(y), f(ang), f(-L / 2), f(-Wd), f(L / 2), f(Wd), f(-L / 2), col, OL, f(-L / 2 + 4), f(L / 2 - 6),
               vein, f(-L / 2), OL))


def leaves():
    rnd = random.Random(17)
    cols = [("@PAL_GREEN@", "@PAL_GREEN_DARK@"), ("@PAL_ORANGE@", "#c96a1e"), ("@PAL_YELLOW@", "@PAL_GOLD_DARK@"),
            ("@PAL_RED@", "#b83a3a"), ("@PAL_MINT@", "@PAL_GREEN_DARK@")]
    spots = [(600, 190), (576, 262), (552, 320), (640, 120), (700, 240), (430, 380), (510, 420), (360, 360),
             (280, 400), (230, 470), (196, 520), (600, 430), (660, 380), (480, 500), (380, 480), (300, 560),
             (660, 560), (620, 620), (330, 630), (270, 640), (540, 360), (450, 450), (680, 470), (560, 500)]
    s = ['<g>']
    for i, (x, y) in enumerate(spots):
        c, v = cols[i % len(cols)]
        s.append(leaf(x + rnd.uniform(-6, 6), y + rnd.uniform(-6, 6), rnd.uniform(0, 360), rnd.uniform(34, 46), c, v))
    # twigs and straw caught in the mane and tail
    for d in ["M570,220 l34,-20 m-16,10 l6,-14", "M200,470 l26,30 m-12,-14 l-14,6", "M520,470 l40,8",
              "M410,420 l-30,14 m14,-6 l-4,-14"]:
        s.append(line(d, 9, OL) + line(d, 4, "@PAL_BROWN@"))
    for d in ["M470,350 l44,-10", "M640,520 l30,20", "M330,500 l-36,10"]:
        s.append(line(d, 8, "#c99a3a") + line(d, 4, "@PAL_YELLOW@"))
    s.append('</g>')
    return "\n".join(s)


def blobs(grad, spots, seed, fleck, clip=True):
    rnd = random.Random(seed)
    s = ['<g clip-path="url(#horse)">' if clip else '<g>']
    for x, y, r in spots:
        s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" transform="rotate(%s %s %s)" fill="url(#%s)"/>'
                 % (f(x), f(y), f(r), f(r * rnd.uniform(0.6, 0.9)), f(rnd.uniform(-40, 40)), f(x), f(y), grad))
        for _ in range(5):
            a, d = rnd.uniform(0, 6.28), rnd.uniform(0, r * 0.7)
            s.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.75"/>' % (
                f(x + d * math.cos(a)), f(y + d * math.sin(a)), f(rnd.uniform(2, 4.5)), fleck))
    s.append('</g>')
    return "\n".join(s)


def dust():
    # grey dust over the coat, from the head to the knees
    spots = [(640, 200, 55), (600, 280, 60), (520, 380, 80), (420, 390, 80), (320, 400, 70), (240, 430, 50),
             (470, 480, 70), (620, 420, 60), (690, 300, 40), (740, 250, 30), (560, 470, 50), (360, 480, 60),
             (280, 500, 40), (650, 520, 40)]
    return blobs("dust", spots, 5, "#8a7868")


def dust2():
    # mud splashed up the legs and under the belly
    spots = [(278, 640, 40), (334, 630, 36), (620, 630, 36), (672, 640, 40), (280, 580, 34), (670, 580, 34),
             (330, 560, 30), (620, 560, 30), (420, 540, 46), (520, 540, 46), (250, 520, 34), (680, 500, 30),
             (360, 520, 30), (590, 520, 30), (470, 520, 36)]
    s = blobs("mud", spots, 9, "@PAL_BROWN_DARK@")
    rnd = random.Random(13)
    splat = ['<g clip-path="url(#horse)">']
    for _ in range(30):  # splash drops
        x, y = rnd.uniform(230, 700), rnd.uniform(470, 690)
        if on_horse(x, y):
            splat.append('<circle cx="%s" cy="%s" r="%s" fill="@PAL_BROWN@" stroke="@PAL_BROWN_DARK@" stroke-width="1.5"/>'
                         % (f(x), f(y), f(rnd.uniform(3, 7))))
    splat.append('</g>')
    return s + "\n" + "\n".join(splat)


def foam():
    rnd = random.Random(23)
    s = ['<g>']
    clusters = [(600, 200), (570, 280), (640, 140), (700, 250), (500, 380), (400, 380), (300, 390), (240, 450),
                (620, 420), (470, 470), (360, 470), (560, 490), (660, 500), (280, 540), (300, 620), (650, 620),
                (330, 660), (620, 660), (200, 520), (540, 330), (440, 520), (740, 270), (380, 360), (520, 430),
                (600, 340), (250, 400), (680, 200), (270, 600), (670, 600)]
    for cx, cy in clusters:
        for _ in range(10):
            x, y = cx + rnd.uniform(-34, 34), cy + rnd.uniform(-24, 24)
            if not on_horse(x, y):
                continue
            s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#foam)" stroke="@PAL_SKY@" stroke-width="3"/>'
                     % (f(x), f(y), f(rnd.uniform(12, 22))))
    for _ in range(28):  # loose bubbles
        x, y = rnd.uniform(190, 780), rnd.uniform(100, 690)
        if on_horse(x, y):
            s.append('<circle cx="%s" cy="%s" r="%s" fill="url(#bubble)" stroke="@PAL_WHITE@" stroke-width="2"/>'
                     % (f(x), f(y), f(rnd.uniform(6, 12))))
    s.append('</g>')
    return "\n".join(s)


def water():
    rnd = random.Random(31)
    s = ['<g clip-path="url(#horse)">']
    # a cool wet sheen over the coat
    # one group, so where the parts overlap the sheen does not double
    s.append('<g opacity="0.22" fill="@PAL_SKY@">')
    for p in (TORSO, HEAD, LEG_RN, LEG_FN, LEG_RF, LEG_FF, TAIL, MANE):
        s.append('<path d="%s"/>' % spline(p))
    s.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="@PAL_WHITE@"/>' % (EYE + (EYE_R[0] + 4, EYE_R[1] + 4)))
    s.append('</g>')
    for d in ["M260,360 q150,-30 320,-20", "M250,430 q160,-20 400,0", "M600,200 q30,-40 60,-50",
              "M700,190 q30,20 40,60", "M280,600 v60", "M670,600 v60"]:
        s.append(line(d, 7, "@PAL_WHITE@", ' opacity="0.7"'))
    s.append('</g><g>')
    for _ in range(60):  # drops
        x, y = rnd.uniform(190, 780), rnd.uniform(100, 690)
        if on_horse(x, y, 6):
            r = rnd.uniform(5, 10)
            s.append('<path d="M%s,%s q%s,%s 0,%s q%s,%s 0,%s z" fill="url(#drop)" stroke="@PAL_SKY_DARK@" stroke-width="2"/>'
                     % (f(x), f(y - r * 1.6), f(r * 1.2), f(r * 1.6), f(r * 2.4), f(-r * 2.4), f(0), f(-r * 2.4)))
    s.append('</g>')
    return "\n".join(s)


def dirt_points():
    """147 check points over the drawn horse: five fixed ones, the rest on a
    hexagonal grid inside the silhouette, in rows from the bottom up."""
    first = [(173, 70), (145, 70), (119, 72), (114, 107)]
    last = (88, 275)
    fixed = set(first) | {last}
    need = 147 - len(first) - 1
    step = 40.0
    while True:  # the widest grid that still gives enough points
        pts = []
        row = 0
        y = 700.0
        while y > 80:
            x = 170.0 + (step / 2 if row % 2 else 0)
            while x < 790:
                if on_horse(x, y, 8):
                    pts.append((round(x) - 512, 768 - round(y)))
                x += step
            y -= step * 0.866
            row += 1
        pts = [p for p in pts if all(math.hypot(p[0] - q[0], p[1] - q[1]) > step * 0.45 for q in fixed)]
        if len(pts) >= need:
            break
        step -= 1
    if len(pts) > need:  # thin evenly
        idx = [round(i * (len(pts) - 1) / (need - 1)) for i in range(need)]
        pts = [pts[i] for i in idx]
    assert len(pts) == need, (len(pts), need)
    return first + pts + [last], step


def write_points(pts_step):
    pts, step = pts_step
    with open(POINTS_H, "w") as fh:
        fh.write("#pragma once\n")
        fh.write("// The 147 invisible dirt points over the horse, as (dx, y) window points\n")
        fh.write("// with x = W/2 + dx (the window is always 768 high, so a height above the\n")
        fh.write("// bottom and a distance below the top are the same thing here). They lie on\n")
        fh.write("// a hexagonal grid %d points apart, at least 8 points inside the drawn horse; the\n" % step)
        fh.write("// first four and the last are fixed points of the design. Written by\n")
        fh.write("// art/horsecare/gen_svg.py from the horse's outline: moving the art means\n")
        fh.write("// running it again.\n\n")
        fh.write('#include "engine/base/Math.h"\n\n#include <array>\n\n')
        fh.write("// clang-format off\n")
        fh.write("inline constexpr std::array<qm::Vec2, %d> kHorseCareDirtPoints{{\n" % len(pts))
        for k in range(0, len(pts), 8):
            fh.write("    " + " ".join("{%d, %d}," % p for p in pts[k:k + 8]) + "\n")
        fh.write("}};\n// clang-format on\n")


# ------------------------------------------------------------- the stable

def web(hub, a0, a1, radius, rings, seed, spider=False, anchor=None):
    rnd = random.Random(seed)
    hx, hy = hub
    n = max(4, int((a1 - a0) / 30) + 1)
    angs = [a0 + (a1 - a0) * k / (n - 1) for k in range(n)] if a1 - a0 < 360 else [a0 + 360 * k / n for k in range(n)]
    ends = []
    for a in angs:
        r = radius * rnd.uniform(0.85, 1.05)
        ends.append((hx + r * math.cos(math.radians(a)), hy + r * math.sin(math.radians(a))))
    s = ['<g fill="none" stroke-linecap="round">']
    spokes = "".join("M%s,%s L%s,%s " % (f(hx), f(hy), f(x), f(y)) for x, y in ends)
    s.append('<path d="%s" stroke="%s" stroke-width="6" opacity="0.35"/>' % (spokes, OL))
    s.append('<path d="%s" stroke="@PAL_WHITE@" stroke-width="3"/>' % spokes)
    closed = a1 - a0 >= 360
    for k in range(1, rings + 1):
        t = k / (rings + 0.4)
        d = ""
        m = len(ends) if closed else len(ends) - 1
        for i in range(m):
            (x0, y0), (x1, y1) = ends[i], ends[(i + 1) % len(ends)]
            p0 = (hx + (x0 - hx) * t, hy + (y0 - hy) * t)
            p1 = (hx + (x1 - hx) * t, hy + (y1 - hy) * t)
            mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
            # each thread sags a little towards the hub
            cx, cy = mx + (hx - mx) * 0.12, my + (hy - my) * 0.12
            d += "M%s,%s Q%s,%s %s,%s " % (f(p0[0]), f(p0[1]), f(cx), f(cy), f(p1[0]), f(p1[1]))
        s.append('<path d="%s" stroke="%s" stroke-width="5.5" opacity="0.3"/>' % (d, OL))
        s.append('<path d="%s" stroke="@PAL_WHITE@" stroke-width="2.6"/>' % d)
    if anchor:
        s.append(line("M%s,%s L%s,%s" % (f(hx), f(hy), f(anchor[0]), f(anchor[1])), 2.6, "@PAL_WHITE@"))
    s.append('</g>')
    if spider:
        sx, sy = spider
        s.append(line("M%s,%s L%s,%s" % (f(hx), f(hy), f(sx), f(sy - 14)), 2, OL))
        for side in (-1, 1):
            for k in range(4):
                s.append(line("M%s,%s q%s,-10 %s,%s" % (f(sx), f(sy - 2 + 4 * k), f(side * 12), f(side * 22), f(6 + 4 * k)),
                              3.5, OL))
        s.append('<circle cx="%s" cy="%s" r="14" fill="@PAL_PURPLE@" stroke="%s" stroke-width="4"/>' % (f(sx), f(sy), OL))
        s.append('<circle cx="%s" cy="%s" r="4.5" fill="@PAL_WHITE@"/><circle cx="%s" cy="%s" r="4.5" fill="@PAL_WHITE@"/>'
                 '<circle cx="%s" cy="%s" r="2.2" fill="@PAL_SHADOW@"/><circle cx="%s" cy="%s" r="2.2" fill="@PAL_SHADOW@"/>'
                 % (f(sx - 5), f(sy - 2), f(sx + 5), f(sy - 2), f(sx - 4.5), f(sy - 1.5), f(sx + 5.5), f(sy - 1.5)))
        s.append(line("M%s,%s q4,4 8,0" % (f(sx - 4), f(sy + 6)), 2, "@PAL_WHITE@"))
    return "\n".join(s)


def webs():
    return [
        web((598, 206), 0, 360, 78, 4, 1, spider=(598, 284), anchor=(598, 96)),
        web((994, 262), 95, 185, 118, 5, 2),
        web((128, 268), -5, 85, 120, 5, 3),
        web((481, 534), 180, 360, 78, 3, 4),
    ]


def wall_dust():
    # One soft film of dust over the planks (drawn as a single blurred group,
    # so where smudges overlap it does not darken in blotches), darker
    # smudges and drips in it, and grey flecks.
    rnd = random.Random(41)
    spots = [(300, 360, 80), (420, 330, 90), (560, 350, 100), (700, 340, 80), (780, 420, 60), (640, 450, 90),
             (480, 460, 90), (340, 460, 80), (270, 470, 50), (560, 400, 70), (420, 410, 70), (740, 480, 50)]
    s = ['<defs><filter id="film" x="-20%" y="-20%" width="140%" height="140%">'
         '<feGaussianBlur stdDeviation="14"/></filter></defs>',
         '<g filter="url(#film)" fill="#9a8672" opacity="0.62">']
    for x, y, r in spots:
        s.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%s" transform="rotate(%d %d %d)"/>'
                 % (x, y, r, f(r * rnd.uniform(0.6, 0.85)), rnd.randint(-30, 30), x, y))
    s.append('</g><g filter="url(#film)" fill="#6f5a48" opacity="0.45">')
    for x, y, r in spots[::2]:
        s.append('<ellipse cx="%d" cy="%d" rx="%s" ry="%s"/>' % (x + rnd.randint(-20, 20), y + rnd.randint(-15, 15),
                                                                f(r * 0.45), f(r * 0.3)))
    s.append('</g><g>')
    for _ in range(16):  # drips down the planks
        x, y = rnd.uniform(270, 790), rnd.uniform(320, 420)
        s.append(line("M%s,%s q%s,%s 0,%s" % (f(x), f(y), f(rnd.uniform(-6, 6)), f(30), f(rnd.uniform(50, 100))),
                      rnd.uniform(8, 14), "#7d6652", ' opacity="0.35"'))
    for _ in range(90):  # flecks
        x, y = rnd.uniform(240, 810), rnd.uniform(290, 520)
        s.append('<circle cx="%s" cy="%s" r="%s" fill="#5c4a3a" opacity="0.55"/>' % (f(x), f(y), f(rnd.uniform(1.5, 3.5))))
    s.append('</g>')
    return "\n".join(s)


def floor_dust():
    rnd = random.Random(47)
    s = ['<g>']
    for k in range(16):
        x = 80 + k * 56 + rnd.uniform(-16, 16)
        y = 660 + rnd.uniform(-30, 40)
        r = rnd.uniform(50, 80)
        s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#grime)"/>' % (f(x), f(y), f(r), f(r * 0.45)))
    for _ in range(60):  # pebbles and crumbs
        x, y = rnd.uniform(70, 950), rnd.uniform(620, 730)
        s.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#9c8a7a" stroke="#6f5a48" stroke-width="1.5"/>'
                 % (f(x), f(y), f(rnd.uniform(3, 7)), f(rnd.uniform(2, 5))))
    for _ in range(22):  # trampled straw
        x, y = rnd.uniform(70, 950), rnd.uniform(620, 730)
        a = rnd.uniform(-0.5, 0.5)
        L = rnd.uniform(18, 34)
        d = "M%s,%s l%s,%s" % (f(x), f(y), f(L * math.cos(a)), f(L * math.sin(a)))
        s.append(line(d, 4, "#b78f4a", ' opacity="0.8"'))
    for x, y in [(150, 690), (420, 720), (860, 680)]:  # fluffy dust balls
        for dx, dy, r in [(-12, 4, 12), (10, 2, 14), (0, -8, 13)]:
            s.append('<circle cx="%d" cy="%d" r="%d" fill="#c2b2a2" stroke="#9c8a7a" stroke-width="2"/>' % (x + dx, y + dy, r))
        s.append('<circle cx="%d" cy="%d" r="9" fill="#d8cabb"/>' % (x - 2, y - 6))
    s.append('</g>')
    return "\n".join(s)


def dung_piece():
    # a round, swirled pile, with two little stink wiggles
    c = (0, 0)
    return ('<g transform="translate(%d %d)">'
            '<ellipse cx="0" cy="20" rx="48" ry="14" fill="@PAL_SHADOW@" opacity="0.25"/>'
            '<path d="M-46,16 C-50,0 -30,-4 -26,-6 C-30,-22 -10,-28 -4,-26 C-4,-40 14,-44 16,-34 C30,-30 28,-16 24,-10 '
            'C40,-8 50,4 44,16 C30,26 -30,26 -46,16 Z" fill="@PAL_BROWN@" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
            '<path d="M-30,4 C-10,12 20,12 34,2 M-18,-14 C-4,-8 12,-8 20,-14" fill="none" stroke="@PAL_BROWN_DARK@" '
            'stroke-width="4" stroke-linecap="round"/>'
            '<path d="M-12,-24 q10,-6 18,-2" stroke="#d4a276" stroke-width="4" fill="none" stroke-linecap="round"/>'
            '<path d="M-30,-28 q-5,-6 0,-11 q5,-5 0,-11 M28,-32 q-5,-6 0,-11 q5,-5 0,-11" fill="none" stroke="@PAL_GREEN@" '
            'stroke-width="4" stroke-linecap="round" opacity="0.9"/>'
            '</g>' % (c[0], c[1], OL, SW))


def cart():
    s = ['<g>']
    # handles to the left, two wheels, an open box
    s.append(bar("M70,530 L16,512", 12, "url(#woodDark)"))
    s.append(bar("M70,556 L12,546", 12, "url(#woodDark)"))
    s.append('<path d="M40,478 L276,478 L262,612 L58,612 Z" fill="url(#wood)" stroke="%s" stroke-width="%s" '
             'stroke-linejoin="round"/>' % (OL, SW))
    s.append('<path d="M46,478 L270,478 L262,506 L54,506 Z" fill="#8c5530" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/>' % OL)
    for y in (540, 576):
        s.append(line("M56,%d L266,%d" % (y, y), 4, "#c98a50"))
    for x in (100, 160, 220):
        s.append(line("M%d,512 L%d,606" % (x, x - 2), 3, "#c98a50", ' opacity="0.7"'))
    s.append('<rect x="36" y="470" width="244" height="16" rx="8" fill="url(#woodDark)" stroke="%s" stroke-width="4"/>' % OL)
    for wx in (92, 226):
        s.append('<circle cx="%d" cy="626" r="40" fill="@PAL_PINK@" stroke="%s" stroke-width="%s"/>'
                 '<circle cx="%d" cy="626" r="28" fill="@PAL_PINK_LIGHT@" stroke="%s" stroke-width="3"/>'
                 % (wx, OL, SW, wx, OL))
        for a in range(0, 180, 45):
            dx, dy = 26 * math.cos(math.radians(a)), 26 * math.sin(math.radians(a))
            s.append(line("M%s,%s L%s,%s" % (f(wx - dx), f(626 - dy), f(wx + dx), f(626 + dy)), 4, "@PAL_PINK_DARK@"))
        s.append('<circle cx="%d" cy="626" r="8" fill="@PAL_YELLOW@" stroke="%s" stroke-width="3"/>' % (wx, OL))
    s.append('<path d="M150,548 c-6,-8 -18,-2 -12,6 l12,11 l12,-11 c6,-8 -6,-14 -12,-6 z" fill="@PAL_PINK@" '
             'stroke="%s" stroke-width="3"/>' % OL)
    s.append('</g>')
    return "\n".join(s)


def tuft(cx, cy, seed, kind):
    rnd = random.Random(seed)
    s = ['<g>']
    s.append('<ellipse cx="%d" cy="%d" rx="80" ry="14" fill="@PAL_GREEN_DARK@" opacity="0.25"/>' % (cx, cy + 26))
    if kind == "hay":
        for _ in range(36):
            x0 = cx + rnd.uniform(-80, 80)
            a = math.radians(rnd.uniform(-160, -20))
            L = rnd.uniform(30, 70)
            d = "M%s,%s q%s,%s %s,%s" % (f(x0), f(cy + 24), f(L * 0.3), f(-L * 0.5), f(L * math.cos(a)),
                                         f(L * math.sin(a)))
            s.append(line(d, 9, "#c99a3a") + line(d, 5, rnd.choice(["@PAL_YELLOW@", "#f7dc8a", "@PAL_GOLD@"])))
        for x, y in [(cx - 40, cy + 4), (cx + 34, cy + 10)]:  # clover
            for a in (0, 120, 240):
                s.append('<circle cx="%s" cy="%s" r="8" fill="@PAL_GREEN@" stroke="%s" stroke-width="2.5"/>'
                         % (f(x + 7 * math.cos(math.radians(a - 90))), f(y + 7 * math.sin(math.radians(a - 90))), OL))
    else:
        blades = []
        for k in range(15):
            x0 = cx - 70 + k * 10 + rnd.uniform(-3, 3)
            h = rnd.uniform(50, 90) * (1 - abs(k - 7) / 14)
            lean = rnd.uniform(-26, 26)
            blades.append((x0, h, lean))
        for x0, h, lean in blades:
            s.append('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="url(#mint)" stroke="%s" stroke-width="3.5" '
                     'stroke-linejoin="round"/>' % (f(x0 - 9), f(cy + 24), f(x0 - 4 + lean * 0.3), f(cy + 24 - h * 0.6),
                                                    f(x0 + lean), f(cy + 24 - h), f(x0 + 4 + lean * 0.3),
                                                    f(cy + 24 - h * 0.6), f(x0 + 9), f(cy + 24), OL))
        if kind == "daisy":
            for x, y in [(cx - 36, cy - 26), (cx + 30, cy - 34), (cx + 4, cy - 4)]:
                for a in range(0, 360, 45):
                    s.append('<ellipse cx="%s" cy="%s" rx="7" ry="4" transform="rotate(%d %s %s)" fill="@PAL_WHITE@" '
                             'stroke="%s" stroke-width="2"/>' % (f(x + 8 * math.cos(math.radians(a))),
                                                                  f(y + 8 * math.sin(math.radians(a))), a,
                                                                  f(x + 8 * math.cos(math.radians(a))),
                                                                  f(y + 8 * math.sin(math.radians(a))), OL))
                s.append('<circle cx="%s" cy="%s" r="5.5" fill="@PAL_YELLOW@" stroke="%s" stroke-width="2"/>' % (f(x), f(y), OL))
        else:  # a carrot tucked in, and a pink flower
            s.append('<g transform="translate(%d %d) rotate(-30)">'
                     '<path d="M-8,-40 q-6,-16 -2,-22 M0,-40 q0,-18 6,-24 M8,-40 q8,-14 14,-16" fill="none" '
                     'stroke="@PAL_GREEN_DARK@" stroke-width="6" stroke-linecap="round"/>'
                     '<path d="M-13,-40 Q0,-46 13,-40 L2,20 Q0,24 -2,20 Z" fill="@PAL_ORANGE@" stroke="%s" '
                     'stroke-width="3.5" stroke-linejoin="round"/>'
                     '<path d="M-8,-24 h8 M-5,-6 h7 M-3,10 h5" stroke="#c96a1e" stroke-width="3" stroke-linecap="round"/>'
                     '</g>' % (cx + 36, cy - 4, OL))
            for a in range(0, 360, 72):
                x = cx - 34 + 9 * math.cos(math.radians(a))
                y = cy - 30 + 9 * math.sin(math.radians(a))
                s.append('<circle cx="%s" cy="%s" r="7" fill="@PAL_PINK@" stroke="%s" stroke-width="2"/>' % (f(x), f(y), OL))
            s.append('<circle cx="%d" cy="%d" r="5" fill="@PAL_YELLOW@" stroke="%s" stroke-width="2"/>' % (cx - 34, cy - 30, OL))
    s.append('</g>')
    return "\n".join(s)


def hint():
    # a glowing spot with a sparkle: "put it here"
    return ('<circle r="48" fill="url(#glow)"/>'
            '<circle r="30" fill="none" stroke="@PAL_WHITE@" stroke-width="4" stroke-dasharray="9 7" opacity="0.9"/>'
            + star(0, 0, 14, "@PAL_WHITE@", 2))


# ----------------------------------------------------------- background
BG_W = 1792
BG_X = (BG_W - 1024) // 2  # the 4:3 window's left edge inside the picture


def background():
    s = ['<defs><linearGradient id="planks" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#f6d6a0"/><stop offset="1" stop-color="#eebf82"/></linearGradient>'
         '<linearGradient id="straw" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="#f3d58c"/><stop offset="1" stop-color="#e7bc62"/></linearGradient>'
         '<linearGradient id="skyw" x1="0" y1="0" x2="0" y2="1">'
         '<stop offset="0" stop-color="@PAL_SKY@"/><stop offset="1" stop-color="@PAL_SKY_LIGHT@"/></linearGradient>'
         '</defs>']
    x0, x1 = -BG_X, 1024 + BG_X
    s.append('<rect x="%d" y="0" width="%d" height="768" fill="url(#planks)"/>' % (x0, BG_W))
    # vertical planks with knots
    rnd = random.Random(61)
    for x in range(x0, x1, 64):
        s.append('<path d="M%d,70 V532" stroke="#d9a468" stroke-width="3"/>' % x)
        if rnd.random() < 0.5:
            y = rnd.uniform(140, 480)
            s.append('<ellipse cx="%s" cy="%s" rx="7" ry="11" fill="none" stroke="#d9a468" stroke-width="3"/>'
                     % (f(x + 32 + rnd.uniform(-10, 10)), f(y)))
    # a cross-rail along the middle of the wall
    s.append('<rect x="%d" y="420" width="%d" height="26" fill="url(#woodDark)" stroke="%s" stroke-width="4"/>'
             % (x0, BG_W, OL))
    # top beam
    s.append('<rect x="%d" y="36" width="%d" height="46" fill="url(#woodDark)" stroke="%s" stroke-width="5"/>'
             % (x0, BG_W, OL))
    for x in range(x0 + 40, x1, 160):
        s.append('<circle cx="%d" cy="59" r="6" fill="@PAL_GOLD@" stroke="%s" stroke-width="2.5"/>' % (x, OL))
    s.append('<rect x="%d" y="0" width="%d" height="38" fill="#a8663a"/>' % (x0, BG_W))
    # posts at both sides of the stall
    for px in (60, 964):
        s.append('<rect x="%d" y="60" width="64" height="480" rx="6" fill="url(#woodDark)" stroke="%s" stroke-width="5"/>'
                 % (px - 32, OL))
        s.append('<path d="M%d,100 v420" stroke="#e8ad6e" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'
                 % (px - 14))
    # a window with sky and a hill, left of the middle
    s.append('<rect x="230" y="118" width="200" height="170" rx="24" fill="url(#woodDark)" stroke="%s" stroke-width="5"/>'
             '<rect x="246" y="134" width="168" height="138" rx="14" fill="url(#skyw)"/>'
             '<path d="M246,240 q60,-40 110,-6 q30,-16 58,2 v36 h-168 z" fill="@PAL_MINT@"/>'
             '<circle cx="380" cy="170" r="20" fill="@PAL_YELLOW@"/>'
             '<g fill="@PAL_WHITE@"><circle cx="290" cy="178" r="14"/><circle cx="308" cy="170" r="18"/>'
             '<circle cx="326" cy="180" r="12"/></g>'
             '<path d="M330,134 v138 M246,203 h168" stroke="url(#woodDark)" stroke-width="10"/>'
             '<path d="M330,134 v138 M246,203 h168" stroke="#c07a42" stroke-width="10"/>' % OL)
    # a horseshoe with a bow, right of the middle
    s.append('<g transform="translate(820 170)"><path d="M-30,-24 C-44,30 -20,48 0,48 C20,48 44,30 30,-24" '
             'fill="none" stroke="%s" stroke-width="24" stroke-linecap="round"/>'
             '<path d="M-30,-24 C-44,30 -20,48 0,48 C20,48 44,30 30,-24" fill="none" stroke="url(#metal)" '
             'stroke-width="14" stroke-linecap="round"/>'
             '<path d="M0,-40 l-24,-14 v28 z M0,-40 l24,-14 v28 z" fill="@PAL_PINK@" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/><circle cx="0" cy="-40" r="7" fill="@PAL_PINK_DARK@" stroke="%s" stroke-width="3"/>'
             '</g>' % (OL, OL, OL))
    # name plate with a heart
    s.append('<g transform="translate(512 118)"><rect x="-70" y="-22" width="140" height="44" rx="14" '
             'fill="@PAL_CREAM@" stroke="%s" stroke-width="4"/>'
             '<path d="M0,-4 c-7,-10 -22,-3 -15,8 l15,13 l15,-13 c7,-11 -8,-18 -15,-8 z" fill="@PAL_PINK@" '
             'stroke="%s" stroke-width="3"/>'
             '<circle cx="-50" cy="0" r="5" fill="@PAL_GOLD@"/><circle cx="50" cy="0" r="5" fill="@PAL_GOLD@"/></g>'
             % (OL, OL))
    # the floor: straw-coloured boards in perspective
    s.append('<rect x="%d" y="530" width="%d" height="238" fill="url(#straw)"/>' % (x0, BG_W))
    s.append('<rect x="%d" y="522" width="%d" height="16" fill="url(#woodDark)" stroke="%s" stroke-width="4"/>'
             % (x0, BG_W, OL))
    for k in range(-14, 15):
        xb = 512 + k * 60
        s.append('<path d="M%d,538 L%d,768" stroke="#d6a85a" stroke-width="3" opacity="0.7"/>' % (xb, 512 + k * 120))
    for y in (590, 660, 740):
        s.append('<path d="M%d,%d H%d" stroke="#d6a85a" stroke-width="2.5" opacity="0.5"/>' % (x0, y, x1))
    # loose straw, away from where the game's own pieces lie
    for _ in range(60):
        x, y = rnd.uniform(x0, x1), rnd.uniform(548, 760)
        a = rnd.uniform(-0.6, 0.6)
        L = rnd.uniform(14, 26)
        s.append(line("M%s,%s l%s,%s" % (f(x), f(y), f(L * math.cos(a)), f(L * math.sin(a))), 3.5, "#fbe6a8", ' opacity="0.9"'))
    # the feeding place: three patches of soil where the grass will grow,
    # each with a dashed rim and a few sprouts, so a child sees where to sow
    for cx, cy in [(273, 698), (545, 703), (726, 698)]:
        s.append('<ellipse cx="%d" cy="%d" rx="78" ry="22" fill="#c99a5a" stroke="#a8763e" stroke-width="3"/>'
                 '<ellipse cx="%d" cy="%d" rx="66" ry="15" fill="none" stroke="#fbe6a8" stroke-width="3" '
                 'stroke-dasharray="10 8"/>' % (cx, cy, cx, cy))
        for dx in (-30, 4, 34):
            s.append(line("M%d,%d q-2,-10 -8,-14 M%d,%d q2,-10 8,-13" % (cx + dx, cy + 2, cx + dx, cy + 2), 3.5,
                          "@PAL_GREEN@"))
    # wide screens: hay bales on the left, a saddle and a lantern on the right
    for bx, by in [(-250, 600), (-110, 600), (-180, 520)]:
        s.append('<rect x="%d" y="%d" width="120" height="80" rx="12" fill="@PAL_YELLOW@" stroke="%s" stroke-width="5"/>'
                 % (bx - 60, by - 40, OL))
        for k in range(5):
            s.append(line("M%d,%d q10,-6 22,0" % (bx - 52 + k * 22, by - 20 + (k % 2) * 18), 3, "@PAL_GOLD_DARK@"))
        s.append(line("M%d,%d v80 M%d,%d v80" % (bx - 30, by - 40, bx + 30, by - 40), 5, "@PAL_BROWN@"))
    # a saddle on its rack: high back, dipped seat, pommel, a flap and a stirrup
    s.append('<g transform="translate(1120 330)">' + bar("M-80,4 H80", 14, "url(#woodDark)") +
             '<path d="M-70,0 C-78,-40 -60,-52 -44,-40 C-20,-22 14,-22 36,-40 C48,-52 66,-46 62,-24 C60,-8 56,0 52,4 Z" '
             'fill="@PAL_PINK@" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
             '<path d="M-40,-30 C-16,-14 14,-14 30,-30" fill="none" stroke="@PAL_PINK_LIGHT@" stroke-width="6" '
             'stroke-linecap="round"/>'
             '<path d="M-36,2 L-30,54 Q-6,66 18,54 L22,2 Z" fill="@PAL_PINK_DARK@" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/>'
             '<path d="M-8,2 V74" stroke="%s" stroke-width="5"/>'
             '<path d="M-22,74 h28 l-4,16 h-20 z" fill="url(#metal)" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
             '%s</g>' % (OL, OL, OL, OL, star(-6, 28, 9, "@PAL_YELLOW@", 2)))
    s.append('<g transform="translate(1290 170)"><path d="M0,-60 V-30" stroke="%s" stroke-width="5"/>'
             '<rect x="-26" y="-30" width="52" height="70" rx="12" fill="@PAL_YELLOW@" stroke="%s" stroke-width="5"/>'
             '<ellipse cx="0" cy="6" rx="12" ry="18" fill="@PAL_WHITE@" opacity="0.8"/>'
             '<rect x="-32" y="36" width="64" height="12" rx="5" fill="@PAL_GOLD_DARK@" stroke="%s" stroke-width="4"/>'
             '</g>' % (OL, OL, OL))
    return "\n".join(s)


# --------------------------------------------------------------- tools
# Each drawn round the point the game places it at (0, 0), y down.

def dung_picker():
    # finger on the handle at (10, 0); the scoop's middle 250 below and 20
    # left of the sprite's centre, where the probe sits
    s = bar("M26,-286 L-12,196", 14, "url(#woodDark)")
    s += bar("M0,-292 L52,-282", 12, "url(#woodDark)")
    s += '<path d="M-72,216 Q-20,200 34,212 L40,282 Q-20,300 -80,284 Z" fill="url(#metal)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (OL, SW)
    s += '<path d="M-30,186 h34 l6,28 h-46 z" fill="@PAL_PINK@" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % OL
    s += line("M-62,232 Q-20,222 24,230", 4, "@PAL_WHITE@", ' opacity="0.9"')
    s += '<circle cx="-20" cy="200" r="5" fill="@PAL_YELLOW@" stroke="%s" stroke-width="2"/>' % OL
    return s


def floor_cleaner():
    # finger at (10, -40) on the handle; the brush head's middle at (-170, 70)
    s = bar("M-150,58 L196,-140", 14, "url(#woodDark)")
    s += '<g transform="rotate(-12 -170 70)">'
    s += '<rect x="-250" y="44" width="160" height="40" rx="14" fill="url(#pinkbar)" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    for k in range(13):
        x = -240 + k * 12
        s += line("M%d,84 l%d,26" % (x, (k - 6) // 2), 5, "@PAL_YELLOW@") if k % 2 else line("M%d,84 l%d,26" % (x, (k - 6) // 2), 5, "@PAL_GOLD@")
    s += '<rect x="-250" y="80" width="160" height="8" fill="@PAL_PINK_DARK@"/>'
    s += line("M-236,54 h60", 5, "@PAL_WHITE@", ' opacity="0.8"')
    s += '</g>'
    s += '<circle cx="196" cy="-140" r="12" fill="@PAL_PINK@" stroke="%s" stroke-width="4"/>' % OL
    return s


def web_cleaner():
    # finger at (-20, -100) on the stick; the feathers' middle at (-20, -210)
    s = bar("M-18,-160 L12,270", 12, "url(#lav)")
    rnd = random.Random(7)
    cols = ["@PAL_PINK@", "@PAL_PINK_LIGHT@", "@PAL_PURPLE_LIGHT@", "@PAL_SKY_LIGHT@", "@PAL_YELLOW@"]
    for k in range(16):
        a = math.radians(-90 + (k - 7.5) * 22)
        L = rnd.uniform(58, 72)
        x, y = -20 + L * math.cos(a), -206 + L * math.sin(a)
        ang = math.degrees(a)
        s += ('<ellipse cx="%s" cy="%s" rx="%s" ry="14" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
              'stroke-width="3.5"/>' % (f((-20 + x) / 2), f((-206 + y) / 2), f(L / 2 + 6), f(ang), f((-20 + x) / 2),
                                        f((-206 + y) / 2), cols[k % len(cols)], OL))
    s += '<circle cx="-20" cy="-206" r="26" fill="@PAL_PINK_LIGHT@" stroke="%s" stroke-width="4"/>' % OL
    s += '<rect x="-30" y="-176" width="22" height="26" rx="6" fill="url(#gold)" stroke="%s" stroke-width="4" transform="rotate(4 -19 -163)"/>' % OL
    s += '<circle cx="12" cy="270" r="11" fill="@PAL_PINK@" stroke="%s" stroke-width="4"/>' % OL
    return s


def wall_sponge():
    s = '<g transform="rotate(-10)">'
    s += '<rect x="-74" y="-40" width="148" height="92" rx="28" fill="#e0b23a" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    s += '<rect x="-74" y="-52" width="148" height="80" rx="28" fill="url(#gold)" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    s += '<rect x="-74" y="14" width="148" height="20" fill="@PAL_MINT@" stroke="%s" stroke-width="3"/>' % OL
    for x, y, r in [(-40, -24, 8), (-10, -32, 6), (20, -20, 9), (48, -30, 5), (-52, 2, 5), (0, -4, 6), (44, 2, 7)]:
        s += '<ellipse cx="%d" cy="%d" rx="%d" ry="%s" fill="@PAL_GOLD_DARK@" opacity="0.7"/>' % (x, y, r, f(r * 0.7))
    s += '</g>'
    for x, y, r in [(-60, -66, 12), (-36, -80, 8), (56, -64, 14), (72, -40, 7)]:
        s += '<circle cx="%d" cy="%d" r="%d" fill="url(#bubble)" stroke="@PAL_SKY@" stroke-width="2.5"/>' % (x, y, r)
    return s


def grass_sack():
    # A burlap sack tipped over towards the lower left, grass pouring from
    # its mouth to (-100, 100), where the probe sits and the grass grows.
    s = '<g transform="translate(22 -22) rotate(-135)">'
    # body: wide, lumpy bottom, narrowing to a neck at the top (y < 0)
    s += ('<path d="M-30,-44 C-60,-30 -74,20 -64,52 C-56,76 -20,84 0,82 C24,84 58,76 66,50 C74,18 58,-30 30,-44 Z" '
          'fill="url(#burlap)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (OL, SW))
    for k in range(-3, 4):  # the weave
        s += line("M%d,-30 Q%d,20 %d,76" % (k * 16, k * 20, k * 18), 2.5, "#c99a5a", ' opacity="0.8"')
    for y in (0, 30, 58):
        s += line("M-62,%d Q0,%d 62,%d" % (y, y + 8, y), 2.5, "#c99a5a", ' opacity="0.8"')
    # rolled-down rim and the open mouth, full of grass
    s += '<ellipse cx="0" cy="-46" rx="38" ry="14" fill="#e8c284" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    s += '<ellipse cx="0" cy="-48" rx="28" ry="8" fill="@PAL_GREEN_DARK@"/>'
    for k in range(6):
        x = -22 + k * 9
        s += ('<path d="M%d,-48 q-3,-24 6,-36" fill="none" stroke="@PAL_GREEN_DARK@" stroke-width="8" stroke-linecap="round"/>'
              '<path d="M%d,-48 q-3,-24 6,-36" fill="none" stroke="@PAL_GREEN@" stroke-width="4" stroke-linecap="round"/>'
              % (x, x))
    s += line("M-36,-30 Q0,-20 36,-30", 7, OL) + line("M-36,-30 Q0,-20 36,-30", 3.5, "@PAL_PINK@")
    s += '<path d="M0,30 c-7,-10 -22,-3 -15,8 l15,13 l15,-13 c7,-11 -8,-18 -15,-8 z" fill="@PAL_PINK@" stroke="%s" stroke-width="3"/>' % OL
    s += '</g>'
    rnd = random.Random(11)
    for k in range(14):  # seeds and blades on their way down
        t = (k + 1) / 14
        x, y = -40 + (-100 + 40) * t + rnd.uniform(-14, 14), 40 + (100 - 40) * t + rnd.uniform(-12, 12)
        s += '<ellipse cx="%s" cy="%s" rx="6" ry="3" transform="rotate(%d %s %s)" fill="@PAL_GREEN@" stroke="%s" stroke-width="2"/>' % (
            f(x), f(y), rnd.randint(0, 180), f(x), f(y), OL)
    return s


def mane_comb():
    s = '<g transform="rotate(-35)">'
    s += '<rect x="-70" y="-20" width="140" height="34" rx="14" fill="url(#pinkbar)" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    for k in range(8):
        x = -60 + k * 17
        s += '<rect x="%d" y="8" width="10" height="48" rx="5" fill="@PAL_PINK@" stroke="%s" stroke-width="3.5"/>' % (x, OL)
    s += bar("M70,-3 L112,-3", 18, "url(#lav)")
    s += '<path d="M-6,-8 c-5,-7 -16,-2 -11,5 l11,10 l11,-10 c5,-7 -6,-12 -11,-5 z" fill="@PAL_WHITE@" opacity="0.9"/>'
    s += line("M-56,-10 h30", 5, "@PAL_WHITE@", ' opacity="0.8"')
    s += '</g>'
    return s


def dust_brush():
    s = '<g transform="rotate(-15)">'
    for k in range(12):  # bristles, each with its own outline
        x = -62 + k * 11.3
        d = "M%s,12 l%s,32" % (f(x), f((k - 5.5) * 0.8))
        s += line(d, 9, OL) + line(d, 5, "@PAL_PINK_LIGHT@" if k % 2 else "@PAL_WHITE@")
    s += '<path d="M-74,14 Q-76,-40 0,-44 Q76,-40 74,14 Z" fill="url(#wood)" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    s += '<path d="M-46,-30 Q0,-56 46,-30 L46,-12 Q0,-34 -46,-12 Z" fill="@PAL_PURPLE@" stroke="%s" stroke-width="4"/>' % OL
    s += line("M-60,4 H60", 4, "#c98a50")
    s += '</g>'
    s += line("M-40,58 q-6,8 0,14 M-10,64 q-6,8 0,14 M20,60 q-6,8 0,14", 3.5, "#9c8a7a", ' opacity="0.8"')
    return s


def groom_mitt():
    s = ('<path d="M-50,60 L-56,-10 C-60,-60 -20,-76 10,-70 C46,-64 60,-30 54,0 L70,-20 C84,-34 100,-16 88,0 '
         'L52,56 Z" fill="url(#sky)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (OL, SW))
    s += '<rect x="-58" y="44" width="116" height="30" rx="12" fill="@PAL_PINK@" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    for x, y in [(-30, -40), (0, -46), (28, -34), (-36, -10), (-6, -14), (24, -6), (-30, 20), (0, 16), (28, 24)]:
        s += '<circle cx="%d" cy="%d" r="6" fill="@PAL_SKY_DARK@" opacity="0.6"/>' % (x, y)
    s += line("M-40,-48 q10,-14 30,-14", 5, "@PAL_WHITE@", ' opacity="0.8"')
    s += star(0, 59, 9, "@PAL_YELLOW@", 2)
    return s


def bucket():
    # drawn standing up, then turned 110 degrees the other way: the game
    # shows it turned by 110 degrees while it waits, upright again, and at 0
    # degrees over the horse, tipped over to pour
    b = ('<path d="M-58,-52 L58,-52 L46,62 Q0,74 -46,62 Z" fill="url(#sky)" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
         '<ellipse cx="0" cy="-52" rx="58" ry="16" fill="@PAL_SKY_DARK@" stroke="%s" stroke-width="%s"/>'
         '<ellipse cx="0" cy="-50" rx="48" ry="11" fill="url(#drop)"/>'
         '<path d="M-54,-12 Q0,2 54,-12" fill="none" stroke="@PAL_WHITE@" stroke-width="6" opacity="0.7"/>'
         '<path d="M-50,24 Q0,38 50,24" fill="none" stroke="@PAL_SKY_DARK@" stroke-width="5"/>'
         '<path d="M-62,-50 C-70,-120 70,-120 62,-50" fill="none" stroke="%s" stroke-width="10" stroke-linecap="round"/>'
         '<path d="M-62,-50 C-70,-120 70,-120 62,-50" fill="none" stroke="url(#metal)" stroke-width="5" stroke-linecap="round"/>'
         % (OL, SW, OL, 4, OL))
    b += star(0, 6, 14, "@PAL_YELLOW@", 2.5)
    for x, y, r in [(-30, -70, 7), (20, -76, 5), (40, -66, 6)]:
        b += '<circle cx="%d" cy="%d" r="%d" fill="url(#drop)" stroke="@PAL_SKY_DARK@" stroke-width="2"/>' % (x, y, r)
    return '<g transform="rotate(-110)">%s</g>' % b


def towel_roll():
    s = ('<path d="M-70,-40 H50 Q80,-40 80,-10 V44 H-70 Z" fill="url(#pinkbar)" stroke="%s" stroke-width="%s" '
         'stroke-linejoin="round"/>' % (OL, SW))
    s += '<rect x="-70" y="-10" width="150" height="12" fill="@PAL_WHITE@" opacity="0.9"/>'
    s += '<rect x="-70" y="14" width="150" height="8" fill="@PAL_PURPLE_LIGHT@"/>'
    s += '<circle cx="50" cy="8" r="34" fill="@PAL_PINK_LIGHT@" stroke="%s" stroke-width="%s"/>' % (OL, SW)
    s += '<path d="M50,8 m-20,0 a20,20 0 1,1 20,20 a12,12 0 1,1 -10,-14" fill="none" stroke="@PAL_PINK_DARK@" stroke-width="4" stroke-linecap="round"/>'
    for x in range(-64, -8, 12):
        s += line("M%d,44 v12" % x, 4, OL)
    s += line("M-58,-28 h60", 5, "@PAL_WHITE@", ' opacity="0.8"')
    return s


# ----------------------------------------------------------------- output

def write(name, body, extra_defs=""):
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(header(extra_defs) + body + "\n</svg>\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    clip = "<defs>" + silhouette_clip() + "</defs>"
    write("Character", horse())
    write("CharacterEyeOPEN", eye("open"))
    write("CharacterEyeClose", eye("shut"))
    write("CharacterEyeHappy", eye("happy"))
    write("Character_Pandda", leaves())
    write("Character-Dust-2", dust2(), clip)
    write("Character_Dust", dust(), clip)
    write("Character_SoapFin", foam())
    write("Character_Water", water(), clip)
    write("BG", background())
    write("Gadi", cart())
    write("Hint", hint())
    write("Gobar", dung_piece())
    write("FloorDust", floor_dust())
    write("WallDust", wall_dust())
    for i, w in enumerate(webs(), 1):
        write("SpiderWeb_%d" % i, w)
    write("Grass_1", tuft(273, 678, 71, "daisy"))
    write("Grass_2", tuft(545, 683, 72, "hay"))
    write("Grass_3", tuft(726, 678, 73, "carrot"))
    write("GobarPicker", dung_picker())
    write("FloorCleaner", floor_cleaner())
    write("SpiderWebCleaner", web_cleaner())
    write("WallDust_Cleaner", wall_sponge())
    write("GrassBori", grass_sack())
    write("Character_Pandda_Remover", mane_comb())
    write("Character_Dust_Remover", dust_brush())
    write("Character_Cleaner", groom_mitt())
    write("WaterBalti", bucket())
    write("Towel", towel_roll())
    os.makedirs(os.path.dirname(POINTS_H), exist_ok=True)
    write_points(dirt_points())
