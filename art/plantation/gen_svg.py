#!/usr/bin/env python3
"""Writes the plantation's SVG sources: garden.svg, bg.svg and cuts.txt.

garden.svg is the whole scene on one canvas in window points of a 1024 x 768
window, y pointing down (SVG y = 768 - game y): every sprite is a group of
class "layer" drawn around its own anchor and translated to the point where
the game puts it.  cuts.txt lists, per picture, the layer and the crop box
around that point; build.sh shows one layer at a time and crops it, so beds,
pits, seeds, sprouts and plants line up on the lawn by construction.

Colours are @PAL_*@ placeholders filled from the shared palette.  Run this
again after changing a shape; its outputs are committed.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")
W, H = 1024, 768
CX, CY = W / 2, H / 2

OL = "@PAL_OUTLINE@"


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts_d(pts, close=True):
    d = "M" + " L".join("%s,%s" % (f(x), f(y)) for x, y in pts)
    return d + (" Z" if close else "")


def smooth(pts):
    """Closed Catmull-Rom curve through the points."""
    n = len(pts)
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (*c1, *c2, *p2))
    return d + " Z"


def path(d, fill, sw=4, extra="", color=OL):
    stroke = ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (color, sw) if sw else ""
    return '<path d="%s" fill="%s"%s %s/>' % (d, fill, stroke, extra)


def circle(x, y, r, fill, sw=4, extra="", color=OL):
    stroke = ' stroke="%s" stroke-width="%s"' % (color, sw) if sw else ""
    return '<circle cx="%s" cy="%s" r="%s" fill="%s"%s %s/>' % (f(x), f(y), f(r), fill, stroke, extra)


def ellipse(x, y, rx, ry, fill, sw=4, extra="", color=OL):
    stroke = ' stroke="%s" stroke-width="%s"' % (color, sw) if sw else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s %s/>' % (f(x), f(y), f(rx), f(ry), fill, stroke, extra)


def line(x1, y1, x2, y2, color, w, extra=""):
    return '<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round" fill="none" %s/>' % (
        f(x1), f(y1), f(x2), f(y2), color, w, extra)


def curve(pts, color, w, extra=""):
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    d += " Q" + " ".join("%s,%s" % (f(x), f(y)) for x, y in pts[1:])
    return '<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round" fill="none" %s/>' % (d, color, w, extra)


def rrect(x, y, w, h, r, fill, sw=4, extra=""):
    stroke = ' stroke="%s" stroke-width="%s"' % (OL, sw) if sw else ""
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s"%s %s/>' % (
        f(x), f(y), f(w), f(h), f(r), fill, stroke, extra)


def rot(body, deg, x=0, y=0):
    return '<g transform="rotate(%s %s %s)">%s</g>' % (f(deg), f(x), f(y), body)


def tr(body, x, y, s=1.0):
    return '<g transform="translate(%s %s) scale(%s)">%s</g>' % (f(x), f(y), f(s), body)


def leaf(x, y, length, width, angle, fill="url(#leafgrad)", sw=3):
    """A pointed leaf from (x, y) along `angle` (degrees, 0 = right, y down)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (x + ux * length, y + uy * length)
    m1 = (x + ux * length * 0.45 + nx * width, y + uy * length * 0.45 + ny * width)
    m2 = (x + ux * length * 0.45 - nx * width, y + uy * length * 0.45 - ny * width)
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (x, y, *m1, *tip, *m2, x, y))
    vein = line(x, y, x + ux * length * 0.8, y + uy * length * 0.8, "@PAL_GREEN_DARK@", 2, 'opacity="0.6"')
    return path(d, fill, sw) + vein


def star(x, y, r, fill, sw=3, points=5, inner=0.45):
    pts = []
    for k in range(points * 2):
        rr = r if k % 2 == 0 else r * inner
        a = math.pi * k / points - math.pi / 2
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return path(pts_d(pts), fill, sw)


def sparkle(x, y, r, fill="@PAL_WHITE@"):
    d = "M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
        x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r))
    return path(d, fill, 0)


def shadow(x, y, rx, ry, op=0.25):
    return ellipse(x, y, rx, ry, "@PAL_SHADOW@", 0, 'opacity="%s"' % op)


def defs():
    return """<!--COMMON-DEFS-->
<defs>
  <linearGradient id="leafgrad" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_MINT@"/><stop offset="1" stop-color="@PAL_GREEN@"/></linearGradient>
  <linearGradient id="soil" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_BROWN@"/><stop offset="1" stop-color="@PAL_BROWN_DARK@"/></linearGradient>
  <linearGradient id="turf" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_MINT@"/><stop offset="0.6" stop-color="@PAL_GREEN@"/>
    <stop offset="1" stop-color="@PAL_GREEN_DARK@"/></linearGradient>
  <linearGradient id="wood" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_ORANGE@"/><stop offset="1" stop-color="@PAL_BROWN@"/></linearGradient>
  <linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_WHITE@"/><stop offset="1" stop-color="@PAL_SKY_LIGHT@"/></linearGradient>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_SKY@"/><stop offset="1" stop-color="@PAL_SKY_LIGHT@"/></linearGradient>
  <linearGradient id="lawn" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="@PAL_MINT@"/><stop offset="1" stop-color="@PAL_GREEN@"/></linearGradient>
  <radialGradient id="sunface" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="@PAL_YELLOW@"/><stop offset="1" stop-color="@PAL_GOLD@"/></radialGradient>
  <radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0.55" stop-color="@PAL_YELLOW@" stop-opacity="0"/>
    <stop offset="0.8" stop-color="@PAL_YELLOW@" stop-opacity="0.9"/>
    <stop offset="1" stop-color="@PAL_YELLOW@" stop-opacity="0"/></radialGradient>
</defs>"""


# ================================================================ garden

def weed(variant, rnd):
    GD = "@PAL_GREEN_DARK@"
    s = [shadow(0, 34, 38, 8)]
    if variant == 1:
        # Dandelion gone to seed: a rosette of toothed leaves and a white puff.
        for ang, ln in ((-165, 42), (-135, 40), (-105, 34), (-75, 36), (-45, 40), (-15, 42)):
            a = math.radians(ang)
            ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
            pts = [(0, 32)]
            for k in range(1, 6):
                t = k / 6.0
                w = 10 * math.sin(math.pi * t) + 3
                pts.append((ux * ln * t + nx * w, 32 + uy * ln * t + ny * w))
                pts.append((ux * ln * (t + 0.08) + nx * (w * 0.4), 32 + uy * ln * (t + 0.08) + ny * (w * 0.4)))
            pts.append((ux * ln, 32 + uy * ln))
            for k in range(5, 0, -1):
                t = k / 6.0
                w = 10 * math.sin(math.pi * t) + 3
                pts.append((ux * ln * (t + 0.08) - nx * (w * 0.4), 32 + uy * ln * (t + 0.08) - ny * (w * 0.4)))
                pts.append((ux * ln * t - nx * w, 32 + uy * ln * t - ny * w))
            s.append(path(pts_d(pts), "url(#leafgrad)", 3, color=GD))
        s.append(curve([(2, 30), (10, 2), (6, -16)], GD, 5))
        s.append(circle(6, -24, 17, "@PAL_WHITE@", 3, 'stroke-dasharray="3 3"'))
        for k in range(10):
            a = 2 * math.pi * k / 10
            s.append(line(6, -24, 6 + 13 * math.cos(a), -24 + 13 * math.sin(a), "@PAL_SKY_LIGHT@", 2))
        s.append(circle(6, -24, 4, "@PAL_GOLD_DARK@", 0))
        for x, y in ((26, -40), (34, -30)):
            s.append(line(x - 4, y + 4, x, y, "@PAL_SKY_LIGHT@", 2) + circle(x, y, 3, "@PAL_WHITE@", 1.5))
    elif variant == 2:
        # A wild tuft of long blades, some with seed heads.
        blades = [(-40, -6), (-30, -28), (-16, -40), (-2, -44), (12, -40), (24, -30), (36, -16), (42, 0)]
        for k, (tx, ty) in enumerate(blades):
            bx = -12 + k * 3.5
            d = "M%s,34 Q%s,%s %s,%s Q%s,%s %s,34 Z" % tuple(f(v) for v in (
                bx - 8, bx + (tx - bx) * 0.3 - 8, 0, tx, ty, bx + (tx - bx) * 0.3 + 6, 6, bx + 8))
            s.append(path(d, "url(#leafgrad)" if k % 2 else "@PAL_GREEN@", 3, color=GD))
        for tx, ty in ((-16, -40), (12, -40), (-30, -28)):
            s.append(ellipse(tx, ty - 6, 5, 10, "@PAL_GOLD@", 2.5, color="@PAL_GOLD_DARK@"))
    else:
        # A thistle: spiky leaves and a purple brush head.
        s.append(curve([(0, 32), (-4, 4), (-2, -18)], GD, 6))
        for ang, y in ((-160, 24), (-20, 24), (-150, 6), (-30, 4)):
            a = math.radians(ang)
            ux, uy, nx, ny = math.cos(a), math.sin(a), -math.sin(a), math.cos(a)
            pts = [(0, y)]
            for k in range(1, 5):
                t = k / 5.0
                w = 9 * math.sin(math.pi * t) + 2
                pts.append((ux * 34 * t + nx * w * 1.6, y + uy * 34 * t + ny * w * 1.6))
                pts.append((ux * 34 * (t + 0.1) + nx * w * 0.5, y + uy * 34 * (t + 0.1) + ny * w * 0.5))
            pts.append((ux * 38, y + uy * 38))
            for k in range(4, 0, -1):
                t = k / 5.0
                w = 9 * math.sin(math.pi * t) + 2
                pts.append((ux * 34 * (t + 0.1) - nx * w * 0.5, y + uy * 34 * (t + 0.1) - ny * w * 0.5))
                pts.append((ux * 34 * t - nx * w * 1.6, y + uy * 34 * t - ny * w * 1.6))
            s.append(path(pts_d(pts), "@PAL_MINT@", 3, color=GD))
        for k in range(9):
            a = math.pi * (0.05 + 0.9 * k / 8)
            s.append(line(-2 - 8 * math.cos(a), -26 - 4 * math.sin(a), -2 - 16 * math.cos(a), -28 - 16 * math.sin(a),
                          "@PAL_PURPLE@", 5))
        s.append(ellipse(-2, -22, 12, 10, "@PAL_GREEN@", 3, color=GD))
        for k in range(4):
            s.append(path("M%s,-14 l3,-6 l3,6" % f(-10 + k * 5), "none", 0,
                          'stroke="%s" stroke-width="2" stroke-linecap="round"' % GD))
    return "".join(s)


# The bed: a raised soil mound; its top reaches from 52 below the centre to
# 38 above it, the front face 10 deeper.
BED_TOP = (-90, -38, 180, 90)


def bed_shape(fill_top, fill_front, extra=""):
    x, y, w, h = BED_TOP
    return (rrect(x, y + 12, w, h, 42, fill_front, 4) + rrect(x, y, w, h, 42, fill_top, 4, extra))


def bed():
    s = [shadow(0, 58, 96, 12, 0.3), bed_shape("url(#soil)", "@PAL_BROWN_DARK@")]
    for k in range(4):
        yy = -22 + k * 22
        s.append(curve([(-66, yy), (0, yy - 8), (66, yy)], "@PAL_BROWN_DARK@", 3, 'opacity="0.45"'))
    for x, y in ((-50, -12), (40, 18), (10, -26), (-24, 30), (60, -8)):
        s.append(ellipse(x, y, 4, 3, "@PAL_CREAM@", 0, 'opacity="0.35"'))
    return "".join(s)


def bed_grass(rnd):
    s = [bed_shape("url(#turf)", "@PAL_GREEN_DARK@")]
    x, y, w, h = BED_TOP
    for k in range(22):
        bx = x + 14 + k * (w - 28) / 21
        top = y + 4 + rnd.uniform(-4, 4)
        s.append(path("M%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (bx - 5, top + 12, bx + rnd.uniform(-4, 4),
                                                                        top - 10, bx + 5, top + 12)),
                      "@PAL_GREEN@", 2, color="@PAL_GREEN_DARK@"))
    for k in range(12):
        tx, ty = rnd.uniform(-70, 70), rnd.uniform(-20, 40)
        s.append(path("M%s,%s l4,-12 l4,12 l4,-9 l3,9 Z" % (f(tx), f(ty)), "@PAL_GREEN_DARK@", 0, 'opacity="0.6"'))
    return "".join(s)


def bed_hint():
    x, y, w, h = BED_TOP
    s = [rrect(x - 10, y - 10, w + 20, h + 32, 50, "none", 0,
               'stroke="@PAL_WHITE@" stroke-width="14" opacity="0.7"'),
         rrect(x - 10, y - 10, w + 20, h + 32, 50, "none", 0,
               'stroke="@PAL_YELLOW@" stroke-width="7" stroke-dasharray="18 10" stroke-linecap="round"')]
    for sx, sy in ((-100, -46), (100, -46), (-100, 78), (100, 78)):
        s.append(sparkle(sx, sy, 14, "@PAL_YELLOW@"))
        s.append(sparkle(sx, sy, 7))
    return "".join(s)


def pit():
    # Dug earth: a lumpy heap thrown up behind the hole, the dark hole, a low
    # lip in front and loose clods of mixed sizes; a ring of equal lumps round
    # the hole read as a doughnut.
    heap = ("M-70,10 C-72,-4 -58,-14 -44,-16 C-36,-26 -18,-24 -10,-20 C0,-30 18,-28 26,-19 "
            "C40,-24 58,-16 62,-6 C72,-2 74,8 70,12 Z")
    s = [path(heap, "@PAL_BROWN@", 4),
         path("M-52,-10 C-40,-18 -24,-18 -12,-14 M6,-20 C16,-24 28,-20 34,-14", "none", 0,
              'stroke="#c8956a" stroke-width="5" stroke-linecap="round"'),
         ellipse(0, 8, 56, 17, "@PAL_BROWN_DARK@", 4),
         ellipse(2, 12, 44, 10, "@PAL_SHADOW@", 0, 'opacity="0.55"'),
         path("M-58,12 C-40,28 40,28 58,12 C44,22 -44,22 -58,12 Z", "#c8956a", 3)]
    for x, y, r in ((-66, 22, 6), (-50, 28, 4), (60, 24, 7), (44, 30, 4), (70, 4, 4), (-74, 2, 3.5), (12, 30, 3)):
        s.append(circle(x, y, r, "@PAL_BROWN@", 2.5))
    return "".join(s)


SEED_AT = [(-34, 10), (-20, 16), (-6, 8), (8, 15), (22, 9), (36, 14), (-28, 20), (0, 20), (28, 20),
           (-14, 12), (14, 11), (-40, 16), (42, 10)]


def seeds(wet):
    s = []
    if wet:
        s.append(ellipse(0, 14, 56, 16, "@PAL_SKY@", 0, 'opacity="0.55"'))
        s.append(ellipse(-12, 10, 22, 5, "@PAL_WHITE@", 0, 'opacity="0.5"'))
    for k, (x, y) in enumerate(SEED_AT):
        fill = "@PAL_GOLD_DARK@" if wet else "@PAL_CREAM@"
        s.append(ellipse(x, y, 6, 4.2, fill, 2.5, 'transform="rotate(%d %s %s)"' % ((k * 47) % 180, f(x), f(y))))
    if wet:
        for x, y in ((-30, -6), (6, -12), (34, -4)):
            s.append(path("M%s,%s q6,8 0,12 q-6,-4 0,-12 Z" % (f(x), f(y)), "@PAL_SKY@", 2))
    return "".join(s)


def sprout():
    # Origin: the bottom centre, where the stem leaves the soil.
    return (ellipse(0, -2, 12, 4, "@PAL_BROWN_DARK@", 0) +
            curve([(0, -2), (-2, -18), (1, -34)], "@PAL_GREEN_DARK@", 5) +
            leaf(1, -32, 22, 8, -150) + leaf(1, -34, 22, 8, -30) + leaf(0, -20, 12, 5, -15))


def soil_clump():
    return ellipse(0, -4, 34, 8, "@PAL_BROWN_DARK@", 3)


def plant(kind):
    """Grown plants, origin at the bottom centre of the stem, 180 x 250 box."""
    s = [soil_clump()]
    if kind == 1:
        # Sunflower.
        s.append(path("M-5,-4 Q-10,-90 -3,-170 L5,-170 Q-2,-90 5,-4 Z", "@PAL_GREEN@", 4))
        s += [leaf(-2, -70, 56, 18, -160), leaf(2, -100, 56, 18, -20), leaf(-2, -130, 40, 14, -150)]
        hx, hy = 0, -188
        for k in range(18):
            a = 360 * k / 18
            s.append(rot(ellipse(hx, hy - 46, 11, 26, "@PAL_YELLOW@", 3), a, hx, hy))
        s.append(circle(hx, hy, 32, "@PAL_BROWN@", 4))
        for k in range(20):
            r, a = 22 * math.sqrt((k + 0.5) / 20), k * 2.4
            s.append(circle(hx + r * math.cos(a), hy + r * math.sin(a), 2.5, "@PAL_BROWN_DARK@", 0))
        s.append(circle(hx - 10, hy - 4, 3.5, OL, 0) + circle(hx + 10, hy - 4, 3.5, OL, 0))
        s.append(curve([(hx - 9, hy + 8), (hx, hy + 15), (hx + 9, hy + 8)], OL, 3))
    elif kind == 2:
        # Tulips: three cups on long stems between blade leaves.
        for sx, top, col in ((-40, -150, "@PAL_RED@"), (2, -196, "@PAL_ROSE@"), (42, -160, "@PAL_PURPLE@")):
            s.append(curve([(sx * 0.3, -4), (sx * 0.7, top * 0.5), (sx, top + 20)], "@PAL_GREEN_DARK@", 6))
            s.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(
                f(v) for v in (sx - 26, top - 6, sx - 30, top + 30, sx + 30, top + 30, sx + 26, top - 6,
                               sx + 18, top + 2, sx + 10, top - 2, sx + 8, top - 18, sx, top - 2,
                               sx - 8, top - 18, sx - 18, top + 2)), col, 4))
            s.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (sx - 14, top + 4, sx - 16, top + 20,
                                                                        sx - 6, top + 26)),
                          "none", 0, 'stroke="@PAL_WHITE@" stroke-width="4" opacity="0.6" stroke-linecap="round"'))
        s += [leaf(-6, -6, 90, 14, -125), leaf(6, -6, 96, 14, -60), leaf(0, -6, 70, 12, -95)]
    elif kind == 3:
        # A rose bush.
        rnd = random.Random(3)
        blobs = [(-52, -50, 34), (52, -50, 34), (-30, -92, 38), (30, -92, 38), (0, -130, 40), (0, -60, 40),
                 (-58, -100, 26), (58, -100, 26)]
        for x, y, r in blobs:
            s.append(circle(x, y, r, "@PAL_GREEN@", 4))
        for x, y, r in blobs:
            s.append(circle(x - r * 0.25, y - r * 0.3, r * 0.55, "@PAL_MINT@", 0, 'opacity="0.5"'))
        for k in range(14):
            s.append(leaf(rnd.uniform(-70, 70), rnd.uniform(-150, -40), 16, 6, rnd.uniform(0, 360),
                          "@PAL_GREEN_DARK@", 0))
        for x, y in ((-40, -80), (36, -84), (0, -148), (-58, -122), (58, -120), (4, -44)):
            s.append(circle(x, y, 17, "@PAL_PINK@", 4))
            s.append(path("M%s,%s a9,9 0 1,1 -4,-8 a5,5 0 1,1 6,6" % (f(x + 8), f(y + 2)), "none", 0,
                          'stroke="@PAL_PINK_DARK@" stroke-width="3" stroke-linecap="round"'))
            s.append(circle(x - 6, y - 7, 4, "@PAL_WHITE@", 0, 'opacity="0.6"'))
    else:
        # Tomato plant tied to a stake.
        s.append(rrect(-5, -230, 10, 228, 4, "url(#wood)", 4))
        s.append(curve([(0, -4), (-22, -60), (4, -110), (24, -160), (0, -210)], "@PAL_GREEN_DARK@", 7))
        for y, a in ((-40, -150), (-70, -30), (-100, -160), (-130, -20), (-165, -150), (-195, -35)):
            s.append(leaf(0, y, 46, 14, a))
        for x, y in ((-34, -64), (30, -92), (-30, -128), (34, -150), (-20, -186), (22, -40)):
            s.append(circle(x, y, 16, "@PAL_RED@", 4))
            s.append(circle(x - 6, y - 6, 4, "@PAL_WHITE@", 0, 'opacity="0.7"'))
            s.append(star(x, y - 14, 8, "@PAL_GREEN@", 2))
        for y in (-80, -150):
            s.append(line(-8, y, 8, y, "@PAL_CREAM@", 4))
    return "".join(s)


def sun():
    s = []
    for k in range(12):
        a = 360 * k / 12
        s.append(rot(path("M-10,-50 L0,-73 L10,-50 Z", "@PAL_GOLD@", 3), a))
    s.append(circle(0, 0, 50, "url(#sunface)", 5))
    s.append(ellipse(-18, -8, 5, 7, OL, 0) + ellipse(18, -8, 5, 7, OL, 0))
    s.append(circle(-16, -11, 2, "@PAL_WHITE@", 0) + circle(20, -11, 2, "@PAL_WHITE@", 0))
    s.append(ellipse(-30, 10, 9, 5, "@PAL_ORANGE@", 0, 'opacity="0.6"') +
             ellipse(30, 10, 9, 5, "@PAL_ORANGE@", 0, 'opacity="0.6"'))
    s.append(path("M-16,12 Q0,30 16,12", "none", 0, 'stroke="%s" stroke-width="4" stroke-linecap="round"' % OL))
    return "".join(s)


def cloud():
    bumps = [(-84, 22, 30), (-50, 0, 40), (-4, -20, 50), (46, -2, 42), (84, 20, 32), (-24, 26, 36), (30, 26, 36)]
    rim = "".join(circle(x, y, r + 4, OL, 0) for x, y, r in bumps) + rrect(-110, 18, 220, 44, 22, OL, 0)
    # A pale blue underside, the white body lifted above it.
    under = "".join(circle(x, y, r, "@PAL_SKY_LIGHT@", 0) for x, y, r in bumps) + rrect(-106, 22, 212, 36, 18,
                                                                                      "@PAL_SKY_LIGHT@", 0)
    body = "".join(circle(x, y - 7, r - 2, "@PAL_WHITE@", 0) for x, y, r in bumps) + rrect(-102, 18, 204, 30, 15,
                                                                                          "@PAL_WHITE@", 0)
    shine = ellipse(-52, -14, 12, 8, "@PAL_SKY_LIGHT@", 0, 'opacity="0.6"') + \
        ellipse(-10, -46, 16, 7, "@PAL_SKY_LIGHT@", 0, 'opacity="0.5"')
    return rim + under + body + shine

def panel():
    # The picture keeps its 540 x 260 box, which places the buttons, but the
    # board is drawn only where the window shows it: its right edge stops
    # short of the window's (236 points right of the centre) and its foot
    # above the bottom edge (83 below), so no part of it is cut.
    s = [rrect(-262, -100, 484, 178, 36, "url(#wood)", 5, 'filter="url(#shadow)"')]
    for y in (-80, -40, 4, 44):
        s.append(line(-248, y, 208, y, "@PAL_BROWN_DARK@", 3, 'opacity="0.35"'))
    for x, y in ((-200, -62), (150, -24), (-60, 26), (190, 50), (-150, 50)):
        s.append(ellipse(x, y, 10, 4, "@PAL_BROWN_DARK@", 0, 'opacity="0.3"'))
    # The shelf the seed packets stand on.
    s.append(rrect(-262, -14, 484, 16, 8, "@PAL_BROWN@", 4))
    s.append(rrect(-258, -12, 476, 5, 3, "@PAL_ORANGE@", 0, 'opacity="0.6"'))
    s.append(rrect(-262, 62, 484, 12, 6, "@PAL_GREEN@", 4))
    for x in (-230, -120, 0, 110, 200):
        s.append(circle(x, 68, 5, "@PAL_GREEN_DARK@", 0))
    return "".join(s)


def tool_hint():
    s = [circle(0, 0, 56, "url(#glow)", 0),
         circle(0, 0, 50, "none", 0, 'stroke="@PAL_YELLOW@" stroke-width="7" stroke-dasharray="22 12" '
                                    'stroke-linecap="round"')]
    for k in range(4):
        a = math.pi / 2 * k
        s.append(sparkle(58 * math.cos(a), 58 * math.sin(a), 12, "@PAL_YELLOW@"))
        s.append(sparkle(58 * math.cos(a), 58 * math.sin(a), 5))
    return "".join(s)


def cutter(open_):
    # Shears: blades to the left of the pivot at (14, 0), handles to the right.
    spread = 18 if open_ else 2
    s = []
    for sign in (-1, 1):
        d = "M18,%s L-74,%s Q-78,%s -70,%s Q-30,%s 14,%s Z" % tuple(f(v) for v in (
            sign * 3, sign * spread, sign * (spread + 6), sign * (spread + 10), sign * (spread * 0.5 + 14), sign * 10))
        s.append(path(d, "url(#metal)", 4))
        s.append(line(-60, sign * (spread + 3), 6, sign * 6, "@PAL_SKY@", 2, 'opacity="0.8"'))
    for sign in (-1, 1):
        hy = sign * (spread * 0.8 + 12)
        s.append(path("M12,%s Q40,%s 52,%s" % (f(sign * 4), f(hy), f(hy)), "none", 0,
                      'stroke="%s" stroke-width="15" stroke-linecap="round"' % OL))
        s.append(path("M12,%s Q40,%s 52,%s" % (f(sign * 4), f(hy), f(hy)), "none", 0,
                      'stroke="@PAL_BROWN@" stroke-width="8" stroke-linecap="round"'))
        s.append(ellipse(64, hy, 15, 11, "@PAL_ROSE@", 4))
        s.append(ellipse(64, hy, 6, 4, "@PAL_PINK_LIGHT@", 2))
    s.append(circle(14, 0, 8, "@PAL_GOLD@", 3))
    return "".join(s)


def axe():
    # The handle runs from the grip (bottom right) to the head (top left).
    s = [path("M30,48 L-18,-30", "none", 0, 'stroke="%s" stroke-width="18" stroke-linecap="round"' % OL),
         path("M30,48 L-18,-30", "none", 0, 'stroke="@PAL_BROWN@" stroke-width="10" stroke-linecap="round"'),
         line(22, 34, 30, 48, "@PAL_RED@", 9)]
    head = "M-30,-50 L-4,-34 Q-10,-6 -36,4 Q-52,-6 -54,-26 Q-48,-44 -30,-50 Z"
    s.append(path(head, "url(#metal)", 4))
    s.append(path("M-50,-26 Q-46,-10 -36,-2", "none", 0, 'stroke="@PAL_SKY@" stroke-width="4" stroke-linecap="round"'))
    s.append(circle(-16, -26, 5, "@PAL_GOLD@", 3))
    return "".join(s)


def spade():
    # Lies tilted, blade down to the left: its button stands 43 points above
    # the window's bottom edge, so the picture may be no taller than 86.
    s = [rrect(-6, -62, 12, 76, 5, "url(#wood)", 4),
         path("M-20,-66 L20,-66 L14,-52 L-14,-52 Z", "@PAL_ROSE@", 4),
         rrect(-24, -70, 48, 10, 5, "@PAL_ROSE@", 4),
         path("M-30,14 L30,14 Q32,52 0,68 Q-32,52 -30,14 Z", "url(#metal)", 4),
         path("M-22,22 Q-22,48 -4,58", "none", 0, 'stroke="@PAL_WHITE@" stroke-width="4"'),
         rrect(-10, 8, 20, 12, 4, "@PAL_GOLD@", 3)]
    return tr(rot("".join(s), 62), 0, 0, 0.8)


def trowel():
    # Blade to the left (anchor at 0.2 across = x -45 lies on it).
    s = [path("M-72,0 Q-52,-22 -14,-18 L-14,18 Q-52,22 -72,0 Z", "url(#metal)", 4),
         line(-64, 0, -18, 0, "@PAL_SKY@", 3),
         rrect(-16, -6, 22, 12, 4, "@PAL_GOLD@", 3),
         rrect(4, -13, 68, 26, 13, "@PAL_GREEN@", 4),
         ellipse(36, -5, 22, 4, "@PAL_MINT@", 0, 'opacity="0.8"')]
    return "".join(s)


def can():
    # Finger (anchor 0.9, 0.3 of 150 x 126) at (60, 25); the rose pours at
    # about (-62, 6), over the middle of the water picture.
    s = [path("M-28,-18 Q46,-70 52,-6", "none", 0, 'stroke="%s" stroke-width="16" stroke-linecap="round"' % OL),
         path("M-28,-18 Q46,-70 52,-6", "none", 0, 'stroke="@PAL_PINK@" stroke-width="8" stroke-linecap="round"'),
         path("M-36,-16 L-48,14 L-66,-2", "none", 0, 'stroke="%s" stroke-width="18" stroke-linecap="round"' % OL),
         path("M-36,-16 L-48,14 L-66,-2", "none", 0, 'stroke="@PAL_SKY@" stroke-width="10" stroke-linecap="round"'),
         rot(ellipse(-66, 0, 8, 15, "@PAL_SKY_DARK@", 4), 40, -66, 0),
         path("M-38,-24 L38,-24 Q50,20 36,44 L-30,44 Q-46,20 -38,-24 Z", "url(#skygrad)", 4),
         ellipse(0, -24, 38, 8, "@PAL_SKY_DARK@", 4),
         path("M-30,-12 Q-36,14 -24,36", "none", 0, 'stroke="@PAL_WHITE@" stroke-width="5" opacity="0.7" '
                                              'stroke-linecap="round"'),
         circle(4, 12, 11, "@PAL_PINK@", 3), circle(4, 12, 4, "@PAL_YELLOW@", 0)]
    return "".join(s)


def water(frame):
    # Drops fall from the rose at the water picture's (-37, -13) in three
    # phases, fanning out to the left.
    s = []
    rx, ry = -37, -13
    for lane in range(5):
        dx = -26 + lane * 11
        for k in range(4):
            t = ((k + frame / 3.0) / 4.0)
            y = ry + 12 + t * 84
            x = rx + dx * (0.4 + t * 1.3)
            r = 5.5 - t * 1.5
            s.append(path("M%s,%s q%s,%s 0,%s q-%s,-%s 0,-%s Z" % tuple(f(v) for v in (
                x, y - r * 2, r * 1.1, r * 2.4, r * 3, r * 1.1, r * 0.6, r * 3)), "@PAL_SKY@", 2.5,
                color="@PAL_SKY_DARK@"))
            s.append(circle(x - r * 0.3, y, r * 0.3, "@PAL_WHITE@", 0, 'opacity="0.8"'))
    return "".join(s)


PACKET_COL = {1: ("@PAL_YELLOW@", "@PAL_ORANGE@"), 2: ("@PAL_PINK_LIGHT@", "@PAL_RED@"),
              3: ("@PAL_PINK@", "@PAL_PINK_DARK@"), 4: ("@PAL_MINT@", "@PAL_GREEN_DARK@")}


def packet(kind):
    top, band = PACKET_COL[kind]
    zig = "M-36,-34 " + " ".join("L%s,%s" % (f(-36 + 9 * k), f(-44 if k % 2 else -38)) for k in range(9)) + " L36,-34"
    s = [path("M-36,-38 L36,-38 L36,44 Q36,48 32,48 L-32,48 Q-36,48 -36,44 Z", top, 4),
         path(zig + " L36,-30 L-36,-30 Z", band, 3),
         rrect(-28, -24, 56, 56, 10, "@PAL_WHITE@", 3),
         '<clipPath id="pk%d"><rect x="-27" y="-23" width="54" height="54" rx="9"/></clipPath>' % kind,
         '<g clip-path="url(#pk%d)">%s</g>' % (kind, tr(plant(kind), 0, 34, 0.25)),
         rrect(-28, 36, 56, 8, 4, band, 0)]
    return "".join(s)


# ================================================================ decorations

def gnome():
    return "".join([
        shadow(0, 88, 52, 10),
        rrect(-30, 64, 26, 22, 10, "@PAL_BROWN_DARK@", 4), rrect(4, 64, 26, 22, 10, "@PAL_BROWN_DARK@", 4),
        path("M-40,66 Q-44,10 0,6 Q44,10 40,66 Z", "@PAL_SKY_DARK@", 4),
        rrect(-42, 40, 84, 10, 5, "@PAL_BROWN@", 3),
        path("M-34,0 Q0,70 34,0 Z", "@PAL_WHITE@", 4),
        circle(0, -10, 24, "url(#skin)", 4),
        circle(-9, -14, 3.5, OL, 0) + circle(9, -14, 3.5, OL, 0),
        circle(0, -4, 7, "@PAL_PINK@", 3),
        path("M-30,-18 Q-20,-92 12,-96 Q4,-60 32,-18 Z", "@PAL_RED@", 4),
        rrect(-34, -24, 68, 12, 6, "@PAL_RED@", 4),
        circle(-50, 30, 9, "url(#skin)", 3), circle(50, 30, 9, "url(#skin)", 3),
    ])


def wheelbarrow():
    s = [shadow(0, 66, 96, 10),
         line(-60, 30, -84, 64, OL, 11), line(-60, 30, -84, 64, "@PAL_BROWN@", 5),
         line(40, 24, 100, 10, OL, 13), line(40, 24, 100, 10, "@PAL_BROWN@", 7),
         path("M-86,-6 L70,-6 L52,38 L-66,38 Z", "@PAL_RED@", 4),
         line(-78, 4, 62, 4, "@PAL_WHITE@", 4, 'opacity="0.5"'),
         circle(-20, 48, 20, "@PAL_BROWN_DARK@", 4), circle(-20, 48, 7, "@PAL_GOLD@", 3)]
    for x, col in ((-62, "@PAL_YELLOW@"), (-34, "@PAL_PINK@"), (-6, "@PAL_PURPLE_LIGHT@"), (22, "@PAL_ORANGE@"),
                   (48, "@PAL_ROSE@")):
        s.append(line(x, -6, x + 2, -34, "@PAL_GREEN_DARK@", 4))
        s.append(leaf(x, -14, 16, 6, -150) if x % 2 else leaf(x, -14, 16, 6, -30))
        for k in range(5):
            a = 2 * math.pi * k / 5
            s.append(circle(x + 2 + 8 * math.cos(a), -40 + 8 * math.sin(a), 7, col, 2))
        s.append(circle(x + 2, -40, 5, "@PAL_GOLD@", 2))
    return "".join(s)


def butterfly(x, y, s, c1, c2):
    b = [ellipse(-16, -10, 18, 14, c1, 4, 'transform="rotate(-20 -16 -10)"'),
         ellipse(16, -10, 18, 14, c1, 4, 'transform="rotate(20 16 -10)"'),
         ellipse(-12, 12, 12, 10, c2, 4), ellipse(12, 12, 12, 10, c2, 4),
         circle(-18, -12, 5, "@PAL_WHITE@", 0, 'opacity="0.8"'), circle(18, -12, 5, "@PAL_WHITE@", 0, 'opacity="0.8"'),
         ellipse(0, 2, 5, 20, "@PAL_PURPLE_DARK@", 3),
         curve([(-2, -16), (-6, -28), (-12, -32)], OL, 3), curve([(2, -16), (6, -28), (12, -32)], OL, 3)]
    return tr("".join(b), x, y, s)


def butterflies():
    return (path("M-90,50 Q-40,10 -30,40 Q-20,70 20,30", "none", 0,
                 'stroke="@PAL_WHITE@" stroke-width="4" stroke-dasharray="4 10" stroke-linecap="round"') +
            butterfly(-50, -10, 1.5, "@PAL_PINK@", "@PAL_PURPLE@") +
            butterfly(55, 20, 1.2, "@PAL_YELLOW@", "@PAL_ORANGE@") +
            sparkle(-90, -50, 12) + sparkle(88, -40, 10) + sparkle(10, 60, 8))


def bunny():
    return "".join([
        shadow(0, 80, 50, 9),
        ellipse(0, 40, 44, 42, "@PAL_WHITE@", 4),
        circle(38, 66, 12, "@PAL_WHITE@", 4),
        ellipse(-22, -66, 11, 32, "@PAL_WHITE@", 4, 'transform="rotate(-10 -22 -66)"'),
        ellipse(-22, -66, 5, 22, "@PAL_PINK_LIGHT@", 0, 'transform="rotate(-10 -22 -66)"'),
        ellipse(20, -66, 11, 32, "@PAL_WHITE@", 4, 'transform="rotate(12 20 -66)"'),
        ellipse(20, -66, 5, 22, "@PAL_PINK_LIGHT@", 0, 'transform="rotate(12 20 -66)"'),
        circle(0, -20, 32, "@PAL_WHITE@", 4),
        circle(-11, -24, 4, OL, 0) + circle(11, -24, 4, OL, 0),
        circle(-10, -26, 1.5, "@PAL_WHITE@", 0) + circle(12, -26, 1.5, "@PAL_WHITE@", 0),
        ellipse(0, -12, 5, 3.5, "@PAL_PINK@", 0),
        ellipse(-20, -8, 7, 4, "@PAL_PINK_LIGHT@", 0) + ellipse(20, -8, 7, 4, "@PAL_PINK_LIGHT@", 0),
        path("M-6,-4 Q0,2 6,-4", "none", 0, 'stroke="%s" stroke-width="3" stroke-linecap="round"' % OL),
        rot(path("M-6,10 L6,10 L0,62 Z", "@PAL_ORANGE@", 4), -30, 0, 30),
        rot(leaf(0, 12, 16, 6, -110) + leaf(0, 12, 16, 6, -70), -30, 0, 30),
        ellipse(-18, 30, 10, 8, "@PAL_WHITE@", 4), ellipse(16, 40, 10, 8, "@PAL_WHITE@", 4),
    ])


def birdbath():
    return "".join([
        shadow(0, 90, 48, 9),
        path("M-34,88 L34,88 L20,70 L-20,70 Z", "@PAL_PURPLE_LIGHT@", 4),
        rrect(-12, 0, 24, 72, 8, "@PAL_PURPLE_LIGHT@", 4),
        path("M-64,-6 Q0,40 64,-6 Z", "@PAL_PURPLE_LIGHT@", 4),
        ellipse(0, -6, 64, 12, "@PAL_SKY@", 4),
        ellipse(-16, -8, 20, 4, "@PAL_WHITE@", 0, 'opacity="0.6"'),
        # The bird on the rim.
        ellipse(34, -30, 22, 16, "@PAL_SKY_DARK@", 4),
        circle(48, -46, 12, "@PAL_SKY_DARK@", 4),
        path("M58,-48 L70,-44 L58,-40 Z", "@PAL_ORANGE@", 2),
        circle(51, -49, 2.5, OL, 0),
        ellipse(30, -30, 12, 7, "@PAL_SKY@", 3),
        path("M12,-28 L0,-34 L4,-24 Z", "@PAL_SKY_DARK@", 3),
        ellipse(34, -22, 14, 6, "@PAL_CREAM@", 0, 'opacity="0.8"'),
    ])


def mushroom_house():
    return "".join([
        shadow(0, 86, 64, 10),
        path("M-40,84 L-34,10 L34,10 L40,84 Z", "@PAL_CREAM@", 4),
        path("M-14,84 L-14,50 Q0,36 14,50 L14,84 Z", "@PAL_BROWN@", 4),
        circle(8, 66, 3, "@PAL_GOLD@", 0),
        circle(-24, 30, 8, "@PAL_SKY_LIGHT@", 3), circle(24, 30, 8, "@PAL_SKY_LIGHT@", 3),
        path("M-82,16 Q-80,-78 0,-82 Q80,-78 82,16 Q0,30 -82,16 Z", "@PAL_RED@", 5),
        circle(-44, -28, 12, "@PAL_WHITE@", 3), circle(6, -54, 14, "@PAL_WHITE@", 3),
        circle(46, -20, 10, "@PAL_WHITE@", 3), circle(-8, -12, 8, "@PAL_WHITE@", 3),
        circle(-60, 2, 6, "@PAL_WHITE@", 3), circle(64, 2, 6, "@PAL_WHITE@", 3),
        leaf(-40, 84, 26, 8, -130), leaf(40, 84, 26, 8, -50),
    ])


CLIPARTS = {1: gnome, 2: wheelbarrow, 3: butterflies, 4: bunny, 5: birdbath, 6: mushroom_house}
CLIPART_SIZE = {1: (150, 200), 2: (220, 150), 3: (220, 170), 4: (140, 190), 5: (160, 200), 6: (180, 190)}


def clipart_button(c):
    w, h = CLIPART_SIZE[c]
    # 84 across: the lower row stands 43 points above the window's bottom.
    scale = 62.0 / max(w, h)
    return (circle(0, 0, 38, "url(#creamgrad)", 4) + circle(0, 0, 33, "none", 0,
                                                           'stroke="@PAL_GREEN@" stroke-width="4"') +
            tr(CLIPARTS[c](), 0, 0, scale))


# ================================================================ the canvas

layers = []
cuts = []


def place(name, file, body, gx, gy, w, h, anchor="c"):
    """A sprite the game puts at (gx, gy) with its anchor (centre 'c' or
    bottom centre 'b'), drawn in local coordinates around that anchor."""
    sx, sy = gx, H - gy
    layers.append('<g id="%s" class="layer" transform="translate(%s %s)">%s</g>' % (name, f(sx), f(sy), body))
    x0 = sx - w / 2
    y0 = sy - h / 2 if anchor == "c" else sy - h
    if file:
        cuts.append("%s %s %s %s %d %d" % (name, file, f(x0), f(y0), w, h))


def bed_at(i, table):
    return CX + table[i][0], CY + table[i][1]


BEDS = [(-381, -67), (-160, -68), (56, -69), (272, -68)]
SEEDS = [(-381, -57), (-160, -58), (56, -59), (272, -58)]
SPROUTS = [(-387, -67), (-165, -68), (50, -69), (268, -68)]
PLANTS = [(-381, -106), (-160, -104), (57, -114), (276, -97)]
WEEDS = [(-432, -18), (-445, -112), (-459, 185 - CY)]


def build():
    rnd = random.Random(13)
    for v in (1, 2, 3):
        x, y = WEEDS[v - 1]
        place("Jadvu_%d" % v, "Plantation_View_Jadvu_%d.png" % v, weed(v, rnd), CX + x, CY + y, 100, 100)
    for i in range(4):
        bx, by = bed_at(i, BEDS)
        place("Kyaro_%d" % i, "" if i else "Plantation_View_Kyaro.png", bed(), bx, by, 200, 140)
        place("Grass_%d" % i, "" if i else "Plantation_View_KyaraGrass.png", bed_grass(random.Random(7)), bx, by, 200,
              140)
        place("Hint_%d" % i, "" if i else "Plantation_View_Kyara_Hint.png", bed_hint(), bx, by, 236, 176)
        place("Khado_%d" % i, "" if i else "Plantation_View_KyaranoKhado.png", pit(), bx, by, 160, 72)
        sx, sy = bed_at(i, SEEDS)
        place("Dana_%d" % i, "" if i else "Plantation_View_KyaraDana.png", seeds(False), sx, sy, 130, 60)
        place("DanaPani_%d" % i, "" if i else "Plantation_View_KyaraDanaPani.png", seeds(True), sx, sy, 130, 60)
        lx, ly = bed_at(i, SPROUTS)
        place("Leaf_%d" % i, "" if i else "Plantation_View_Plant_Leaf.png", sprout(), lx, ly, 56, 56, "b")
        px, py = bed_at(i, PLANTS)
        place("Plant_%d" % (i + 1), "Plantation_View_Plant_%d.png" % (i + 1), plant(i + 1), px, py, 210, 272, "b")

    place("Cloud", "Plantation_View_Cloud.png", cloud(), 187, H - 135, 240, 160)
    place("Sun", "Plantation_View_Sun.png", sun(), 187, H - 135 + 30, 168, 168)

    px, py = W - 236, 83
    place("Panel", "Plantation_View_TOOLPanel.png", panel(), px, py, 540, 260)
    left, mid = px - 270, py
    place("ToolHint", "Plantation_View_Tool_HINT.png", tool_hint(), left + 20, mid, 140, 140)
    # The cutter is drawn unturned; on the panel the game turns it upright.
    place("Cutter_1", "Plantation_View_Jadva_Cutter_1.png", cutter(False), 900, 233, 160, 84)
    place("Cutter_2", "Plantation_View_Jadva_Cutter_2.png", cutter(True), 900, 233, 160, 84)
    place("Axe", "Plantation_View_Kuhadi.png", axe(), left + 120, mid - 20, 110, 110)
    place("Spade", "Plantation_View_Khodniyu.png", spade(), left + 260, mid - 40, 120, 84)
    place("Trowel", "Plantation_View_KhadoKarvanu.png", trowel(), left + 360, mid - 50, 150, 56)
    cx, cy = left + 430, mid - 20
    # 126 high: at 63 above the bottom edge its box ends on it.
    place("Can", "Plantation_View_Shower.png", can(), cx, cy, 150, 126)
    # Water at the finger + (-85, 45); the finger is the can's centre + (60, -26).
    for k in (1, 2, 3):
        place("Water_%d" % k, "Plantation_View_Shower_anim_%d.png" % k, water(k - 1), cx - 25, cy + 19, 140, 170)
    for d, x in zip((1, 2, 3, 4), (90, 180, 270, 360)):
        place("Packet_%d" % d, "Plantation_View_Dana_%d.png" % d, packet(d), left + x, mid + 60, 80, 100)
    for c, (x, y) in zip(range(1, 7), ((130, 60), (250, 60), (370, 60), (120, -40), (260, -40), (370, -40))):
        place("ClipPanel_%d" % c, "Plantation_View_ClipArt_Panel_%d.png" % c, clipart_button(c), left + x, mid + y,
              84, 84)
    for c in range(1, 7):
        x, y = (CX - 143, CY + 53) if c == 3 else (CX - 217, CY - 180)
        w, h = CLIPART_SIZE[c]
        place("ClipUse_%d" % c, "Plantation_View_ClipArt_Use_%d.png" % c, CLIPARTS[c](), x, y, w, h)

    svg = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (W, H, W, H),
           '<style>/*SHOW*/</style>', defs()] + layers + ["</svg>"]
    with open(os.path.join(OUT, "garden.svg"), "w") as fh:
        fh.write("\n".join(svg) + "\n")
    with open(os.path.join(HERE, "cuts.txt"), "w") as fh:
        fh.write("# layer file x0 y0 w h (crop of garden.svg; generated by gen_svg.py)\n")
        fh.write("\n".join(cuts) + "\n")


# ================================================================ background

def background():
    BW = 1792
    ox = (BW - W) / 2  # window x = svg x - ox at W = 1024
    rnd = random.Random(5)
    s = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">' % (BW, H, BW, H),
         defs(), rrect(0, 0, BW, H, 0, "url(#sky)", 0)]
    horizon = H - 470
    # Far hills and trees behind the fence.
    for k in range(9):
        hx = k * 230 - 60
        s.append(ellipse(hx, horizon + 10, 190, 90 + (k % 3) * 20, "@PAL_MINT@", 4))
    for k in range(14):
        tx = 40 + k * 130 + rnd.uniform(-30, 30)
        ty = horizon - 10 + rnd.uniform(-10, 10)
        s.append(rrect(tx - 7, ty - 10, 14, 40, 5, "@PAL_BROWN@", 3))
        s.append(circle(tx, ty - 30, 34 + rnd.uniform(-6, 8), "@PAL_GREEN@", 4))
        s.append(circle(tx - 10, ty - 40, 12, "@PAL_MINT@", 0, 'opacity="0.6"'))
    # The lawn.
    s.append(path("M0,%s Q%s,%s %s,%s L%s,%s L0,%s Z" % (f(horizon + 20), f(BW / 2), f(horizon - 10), f(BW),
                                                        f(horizon + 20), f(BW), f(H), f(H)),
                  "url(#lawn)", 0))
    for k in range(7):
        y = horizon + 70 + k * 62
        s.append(path("M0,%s Q%s,%s %s,%s" % (f(y), f(BW / 2), f(y - 24), f(BW), f(y)), "none", 0,
                      'stroke="@PAL_GREEN@" stroke-width="26" opacity="0.25"'))
    # Picket fence along the far edge of the lawn.
    s.append(rrect(0, horizon - 18, BW, 12, 4, "@PAL_WHITE@", 3))
    s.append(rrect(0, horizon + 4, BW, 12, 4, "@PAL_WHITE@", 3))
    for k in range(int(BW / 44) + 1):
        x = k * 44 + 6
        s.append(path("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
            x, horizon + 26, x, horizon - 34, x + 11, horizon - 46, x + 22, horizon - 34, x + 22, horizon + 26)),
                      "@PAL_WHITE@", 3))
    # Flowers and bushes at the lawn's edges, away from where the garden is made.
    for bx, by in ((ox - 300, 560), (ox - 160, 700), (ox + W + 140, 560), (ox + W + 300, 700), (ox + 30, 690),
                   (ox + W - 40, 420)):
        for k in range(5):
            s.append(circle(bx + (k - 2) * 26, by - abs(k - 2) * -6 - 20, 30, "@PAL_GREEN@", 4))
        for k in range(6):
            col = ("@PAL_PINK@", "@PAL_YELLOW@", "@PAL_PURPLE_LIGHT@")[k % 3]
            s.append(circle(bx - 50 + k * 20, by - 34 + (k % 2) * 16, 8, col, 3))
    for k in range(60):
        x, y = rnd.uniform(0, BW), rnd.uniform(horizon + 40, H - 10)
        if ox < x < ox + W - 40 and y > horizon + 40:
            continue
        col = ("@PAL_WHITE@", "@PAL_YELLOW@", "@PAL_PINK@")[k % 3]
        s.append(circle(x, y, 5, col, 2) + circle(x, y, 2, "@PAL_GOLD@", 0))
    # A little shed on the far right of the lawn (seen on wide windows).
    sx = ox + W + 170
    s.append(rrect(sx - 80, horizon - 110, 160, 130, 8, "@PAL_RED@", 4))
    s.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(sx - 100), f(horizon - 104), f(sx), f(horizon - 180), f(sx + 100),
                                               f(horizon - 104)), "@PAL_BROWN@", 4))
    s.append(rrect(sx - 24, horizon - 60, 48, 80, 6, "@PAL_BROWN_DARK@", 4))
    s.append(rrect(sx - 66, horizon - 84, 30, 30, 4, "@PAL_SKY_LIGHT@", 3))
    # Tiny lawn flowers scattered over the whole lawn for texture.
    for k in range(90):
        x, y = rnd.uniform(0, BW), rnd.uniform(horizon + 60, H - 6)
        s.append(path("M%s,%s l3,-9 l3,9 Z" % (f(x), f(y)), "@PAL_GREEN_DARK@", 0, 'opacity="0.35"'))
    s.append("</svg>")
    with open(os.path.join(OUT, "bg.svg"), "w") as fh:
        fh.write("\n".join(s) + "\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    build()
    background()
