#!/usr/bin/env python3
"""Writes the SVG sources of the three dress-up scenes into the folder given
as the first argument (build.sh renders them).

Each scene is drawn on the canvas of its character layer: window points of a
1024 x 768 window, y pointing down (SVG y = 768 - layer y).  The character and
every applied item are drawn at their place on that canvas; each picture is
then cut out on a canvas centred on the point where the game puts it (the
character's position, or its category's item holder), so an item lands on
the princess or the carriage by construction, at any window width.

An item button shows its item on the character, zoomed onto the part it
dresses, so a child sees what the item does before choosing it.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing left behind in the source folder
# The carriage decoration shows the coach of the carriage cleaning, drawn once.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "carriage"))
import coach  # noqa: E402
import princess  # noqa: E402
from shapes import (OL, P, f, pts, star, heart, heart_d, circle, ellipse, path, line, gloss_dot, gem, diamond,
                    flower, daisy, tulip, rose, moon, drop, bow, butterfly, clover, sun, cherry, shell, col)

OUT = sys.argv[1] if len(sys.argv) > 1 else "svg"
os.makedirs(OUT, exist_ok=True)

H = 768


class Doc:
    """One picture: a canvas of w x h points whose centre is (cx, cy) of the scene canvas."""

    def __init__(self, cx, cy, w, h):
        self.cx, self.cy, self.w, self.h = cx, cy, w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, stem):
        self.n += 1
        return "%s%d" % (stem, self.n)

    def lin(self, c0, c1, vertical=True):
        i = self.uid("g")
        x2, y2 = ("0", "1") if vertical else ("1", "0")
        self.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0" stop-color="%s"/>'
                         '<stop offset="1" stop-color="%s"/></linearGradient>' % (i, x2, y2, c0, c1))
        return "url(#%s)" % i

    def radial(self, c0, c1, o0=1, o1=1):
        i = self.uid("r")
        self.defs.append('<radialGradient id="%s"><stop offset="0" stop-color="%s" stop-opacity="%s"/>'
                         '<stop offset="1" stop-color="%s" stop-opacity="%s"/></radialGradient>' % (i, c0, o0, c1, o1))
        return "url(#%s)" % i

    def add(self, s):
        self.body.append(s)

    def text(self):
        x0, y0 = self.cx - self.w / 2, self.cy - self.h / 2
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %d %d">\n'
                '<!--COMMON-DEFS-->\n<defs>%s</defs>\n%s\n</svg>\n' % (
                    self.w, self.h, f(x0), f(y0), self.w, self.h, "".join(self.defs), "\n".join(self.body)))


def write(name, doc):
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(doc.text())


# A placed picture (the character, the hand, an applied item) is drawn on a
# canvas wide enough for anything around its point; build.sh then crops it to
# the smallest canvas still centred on that point, listed in centred.list.
PLACED = (1400, 1100)


def placed(cx, cy):
    return Doc(cx, cy, *PLACED)


def write_placed(name, doc):
    write(name, doc)
    with open(os.path.join(OUT, "centred.list"), "a") as fh:
        fh.write(name + ".png\n")


def shadow(s):
    return '<g filter="url(#shadow)" stroke-linejoin="round" stroke-linecap="round">%s</g>' % s


# =====================================================================================
# Make-up: a close-up of the princess.  Layer canvas; the game puts the picture at
# (W/2 - 7, H/2 - 105) and the layer at (0, 70).
# =====================================================================================
MU_CHAR = (505, 489)
MU_HOLD = {1: (510, 393), 2: (510, 372), 3: (510, 504), 4: (508, 381), 5: (512, 531), 6: (528, 459),
           7: (518, 516), 8: (513, 738), 9: (519, 178)}
# Her head: eye line at (510, 400), the face 148 wide each side.
MU_HEAD = princess.Head(510, 400, 148)
MU_EYES = MU_HEAD.eyes()
MU_LIPS = (510, 506)
MU_CHEEKS = MU_HEAD.cheeks()
MU_LOBES = MU_HEAD.lobes()
# On the skin between her brows, below the fringe of every hairstyle.
MU_STICKER = (510, 362)


def mu_character(doc):
    s = []
    # shoulders in a simple top; the necklace lies on it
    # (her neck as long as her figure's: the shoulders start right under it)
    s.append(path("M292,840 C296,716 318,668 380,646 C420,632 460,620 478,606 L542,606 C560,620 600,632 640,646 "
                  "C702,668 724,716 728,840 Z", "url(#skin)", 5))
    s.append(path("M300,840 C306,770 318,736 350,716 C400,734 440,756 510,756 C580,756 620,734 670,716 "
                  "C702,736 714,770 720,840 Z", doc.lin(P("PINK_LIGHT"), P("PINK")), 5))
    s.append(princess.neck(MU_HEAD, 626, doc))
    back, cap, face = princess.head(MU_HEAD, doc, doc.lin(*princess.HAIR))
    return shadow("".join(s) + back) + shadow(cap) + face


def crescent(x, y, side, lift=66, reach=48):
    """The upper lid of an eye at (x, y): between the eye's top and an arch above it."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        x - 37, y - 2, x - reach, y - lift, x + reach, y - lift, x + 37, y - 2,
        x + 29, y - 53, x - 29, y - 53, x - 37, y - 2)))


def mu_eyeshadow(k, doc):
    c = col(k)
    out = []
    for side, (x, y) in zip((-1, 1), MU_EYES):
        if k == 0:
            out.append(path(crescent(x, y, side), c, 3))
        elif k == 1:
            out.append(path(crescent(x, y, side, 74), doc.lin(P("PURPLE_LIGHT"), P("PURPLE")), 3))
        elif k == 2:  # a wing out to the side
            tip = (x + side * 74, y - 36)
            out.append(path(crescent(x, y, side) + " M%s,%s L%s,%s L%s,%s Z" % (
                f(x + side * 34), f(y - 16), f(tip[0]), f(tip[1]), f(x + side * 26), f(y - 48)), c, 3))
        elif k == 3:
            out.append(path(crescent(x, y, side), P("MINT"), 3))
            out += [circle(x + dx, y + dy, 3, "#ffffff", 0) for dx, dy in ((-17, -52), (0, -58), (17, -52), (8, -47))]
        elif k == 4:  # rainbow stripes
            for lift, cc in ((80, P("RED")), (68, P("YELLOW")), (56, P("SKY"))):
                out.append(path(crescent(x, y, side, lift, 48), cc, 2.5))
        elif k == 5:
            out.append(path(crescent(x, y, side, 90, 52), doc.lin(P("ORANGE"), P("YELLOW")), 3))
        elif k == 6:
            out.append(path(crescent(x, y, side), P("SKY"), 3))
            out.append(star(x, y - 58, 11, "#ffffff", sw=1.5))
        elif k == 7:
            out.append(path(crescent(x, y, side, 72), doc.lin(P("YELLOW"), P("GOLD_DARK")), 3))
            out += [circle(x + dx, y - 49 + dy, 3, "#ffffff", 0) for dx, dy in ((-19, 0), (-6, -7), (7, -5), (19, 1))]
        elif k == 8:  # a little heart at the outer corner
            out.append(path(crescent(x, y, side), P("ROSE"), 3))
            out.append(heart(x + side * 56, y - 36, 12, P("ROSE"), 2.5))
        else:  # scalloped arch
            out.append(path(crescent(x, y, side, 70), P("PURPLE"), 3))
            out += [circle(x + dx, y - 63 + abs(dx) * 0.35, 8, P("PURPLE_LIGHT"), 2) for dx in (-24, 0, 24)]
    return "".join(out)


def mu_lashes(k, doc):
    """Lashes along the top of each eye (the eye is 30 x 36)."""
    counts = [3, 5, 7, 5, 4, 6, 3, 5, 7, 6]
    # Short enough that the tips stay under her brows, clear of every fringe.
    lengths = [22, 17, 12, 19, 25, 16, 20, 19, 14, 23]
    colour = [OL, OL, OL, P("PURPLE_DARK"), OL, P("SKY_DARK"), OL, P("PINK_DARK"), OL, P("PURPLE_DARK")][k]
    out = []
    for side, (x, y) in zip((-1, 1), MU_EYES):
        n, L = counts[k], lengths[k]
        # thick lash line on the lid
        out.append(path("M%s,%s A36,43 0 0 1 %s,%s" % (f(x - 37), f(y - 2), f(x + 37), f(y - 2)), "none",
                        9 if k in (4, 9) else 7, stroke=colour))
        for i in range(n):
            t = (i + 0.5) / n
            a = math.radians(180 + 180 * t)
            bx, by = x + 37 * math.cos(a), y - 2 + 44 * math.sin(a)
            out_a = a + side * 0.0
            dx, dy = math.cos(a) * L, math.sin(a) * L
            # lashes lean outward (away from the nose)
            lean = side * (t - 0.2 if side > 0 else 0.8 - t) * 10
            ex, ey = bx + dx + lean, by + dy - 4
            curl = 8 if k in (1, 3, 7) else 3
            out.append(path("M%s,%s Q%s,%s %s,%s" % (f(bx), f(by), f(bx + dx * 0.6 - curl), f(by + dy * 0.7),
                                                      f(ex), f(ey)), "none", 4.5, stroke=colour))
            if k == 6:
                out.append(star(ex, ey - 3, 6, P("YELLOW"), sw=1.5))
            if k == 7:
                out.append(heart(ex, ey - 3, 5, P("ROSE"), 1.5))
            if k == 3:
                out.append(circle(ex, ey, 3, P("SKY"), 1.5))
        if k in (2, 5, 8):  # lower lashes too
            for i in range(3):
                a = math.radians(45 + 45 * i)
                bx, by = x + 36 * math.cos(a), y + 43 * math.sin(a)
                out.append(line(bx, by, bx + 10 * math.cos(a), by + 10 * math.sin(a), colour, 3.5))
        if k == 4:  # a flick at the outer corner
            out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(x + side * 36), f(y - 4), f(x + side * 62), f(y - 26),
                                                         f(x + side * 33), f(y - 16)), colour, 3, stroke=colour))
    return "".join(out)


def lips_d(cx, cy, a, b_up, b_lo, bow_=6):
    """Lips a wide each side, b_up tall above the middle line and b_lo below."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx - a, cy, cx - a * 0.6, cy - b_up, cx - a * 0.25, cy - b_up - 2, cx, cy - b_up + bow_,
                       cx + a * 0.25, cy - b_up - 2, cx + a * 0.6, cy - b_up, cx + a, cy,
                       cx + a * 0.6, cy + b_lo * 1.3, cx - a * 0.6, cy + b_lo * 1.3, cx - a, cy)))


def mu_lipstick(k, doc):
    x, y = MU_LIPS
    c = [P("RED"), P("PINK"), P("ROSE"), P("PURPLE"), P("ORANGE"), P("PINK_DARK"), P("RED"), P("PURPLE_DARK"),
         P("ROSE"), P("PINK")][k]
    out = []
    if k == 0:
        out.append(path(lips_d(x, y, 38, 14, 14), c, 3.5))
    elif k == 1:  # heart-shaped
        out.append(heart(x, y - 2, 22, c, 3.5))
    elif k == 2:  # small pout
        out.append(path(lips_d(x, y, 24, 12, 12, 5), c, 3.5))
    elif k == 3:  # big smile with teeth
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - 40), f(y - 6), f(x), f(y + 6), f(x + 40),
                                                                f(y - 6), f(x), f(y + 40), f(x - 40), f(y - 6)), c, 3.5))
        out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % (f(x - 26), f(y + 2), f(x), f(y + 10), f(x + 26),
                                                                f(y + 2), f(x), f(y + 14), f(x - 26), f(y + 2)),
                        "#ffffff", 2))
    elif k == 4:  # glossy
        out.append(path(lips_d(x, y, 38, 14, 15), c, 3.5))
        out.append(ellipse(x - 10, y + 9, 9, 4, "#ffffff", 0, extra='opacity="0.8"'))
    elif k == 5:  # ombre
        out.append(path(lips_d(x, y, 38, 15, 15), doc.lin(P("PINK_LIGHT"), P("PINK_DARK")), 3.5))
    elif k == 6:  # glitter
        out.append(path(lips_d(x, y, 36, 14, 14), c, 3.5))
        out += [circle(x + dx, y + dy, 2.2, "#ffffff", 0) for dx, dy in ((-20, 4), (-8, 10), (6, 8), (18, 3), (0, -6))]
    elif k == 7:  # two-tone
        out.append(path(lips_d(x, y, 38, 14, 14), c, 3.5))
        out.append(path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(x - 37), f(y + 1), f(x - 20), f(y + 19), f(x + 20),
                                                          f(y + 19), f(x + 37), f(y + 1)), P("PURPLE_LIGHT"), 2.5))
    elif k == 8:  # a star shine
        out.append(path(lips_d(x, y, 36, 14, 14), c, 3.5))
        out.append(star(x + 16, y + 6, 7, P("YELLOW"), sw=1.5))
    else:  # kiss bow
        out.append(path(lips_d(x, y, 30, 18, 10, 10), c, 3.5))
        out.append(line(x - 28, y, x + 28, y, OL, 2.5))
    return "".join(out)


def mu_sticker(k, doc, at=None, s=17):
    x, y = at or MU_STICKER
    return [star(x, y, s + 2, P("YELLOW")),
            heart(x, y, s, P("ROSE")),
            moon(x, y, s, P("SKY")),
            flower(x, y, s + 2, P("PINK")),
            diamond(x, y, 2 * s, 2.2 * s, P("SKY_LIGHT")),
            butterfly(x, y + 2, s, P("PURPLE")),
            sun(x, y, s + 2, P("YELLOW")),
            drop(x, y - 4, s, P("MINT")),
            clover(x, y, s, P("GREEN")),
            gem(x, y, s * 0.8, P("RED")) + star(x, y - s - 4, 6, P("GOLD"), sw=1.5)][k]


def mu_blush(k, doc):
    out = []
    for side, (x, y) in zip((-1, 1), MU_CHEEKS):
        if k == 0:
            out.append(circle(x, y, 22, P("PINK"), 0, extra='opacity="0.6"'))
        elif k == 1:
            out.append(heart(x, y, 18, P("ROSE"), 0, extra='opacity="0.7"'))
        elif k == 2:
            out.append(ellipse(x, y, 28, 15, P("ORANGE"), 0, extra='opacity="0.55"'))
            out.append(star(x + side * 20, y - 18, 7, "#ffffff", sw=1.5))
        elif k == 3:
            out.append(star(x, y, 18, P("PINK"), sw=0, extra='opacity="0.7"'))
        elif k == 4:  # freckles
            out += [circle(x + dx, y + dy, 3.5, P("BROWN"), 0, extra='opacity="0.75"')
                    for dx, dy in ((-14, -6), (0, -10), (14, -6), (-7, 5), (8, 5), (0, 14))]
        elif k == 5:  # swirl
            out.append(path("M%s,%s a8,8 0 1 1 8,8 a16,16 0 1 1 16,-16 a22,22 0 0 1 -6,20" % (f(x - 4), f(y)),
                            "none", 5, stroke=P("ROSE"), extra='opacity="0.8"'))
        elif k == 6:
            out.append(flower(x, y, 18, P("PINK_LIGHT"), P("PINK"), sw=0))
        elif k == 7:  # rainbow arcs
            for r, cc in ((20, P("RED")), (15, P("YELLOW")), (10, P("SKY"))):
                out.append(path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(x - r), f(y + 6), r, r, f(x + r), f(y + 6)), "none",
                                4.5, stroke=cc))
        elif k == 8:  # three strokes
            out += [line(x - 14 + 10 * i, y + 8, x - 6 + 10 * i, y - 8, P("ROSE"), 5, extra='opacity="0.8"')
                    for i in range(3)]
        else:  # soft glow
            out.append(circle(x, y, 30, doc.radial(P("ROSE"), P("ROSE"), 0.75, 0), 0))
    return "".join(out)


def mu_hair(k, doc):
    return princess.hair(k, MU_HEAD, doc, shadow)


def mu_earrings(k, doc):
    out = []
    for (x, y) in MU_LOBES:
        c = col(k + 2)
        if k == 0:
            out.append(circle(x, y + 26, 24, "none", 6, stroke=doc.lin(P("YELLOW"), P("GOLD_DARK"))))
        elif k == 1:
            out.append(diamond(x, y + 4, 20, 22, P("SKY_LIGHT")))
        elif k == 2:
            out.append(line(x, y, x, y + 18, P("GOLD_DARK"), 3) + drop(x, y + 34, 14, P("PURPLE")))
        elif k == 3:
            out.append(line(x, y, x, y + 16, P("GOLD_DARK"), 3) + heart(x, y + 30, 13, P("ROSE")))
        elif k == 4:
            out.append(line(x, y, x, y + 16, P("GOLD_DARK"), 3) + star(x, y + 32, 16, P("YELLOW")))
        elif k == 5:
            out.append(gem(x, y + 6, 11, "#ffffff"))
        elif k == 6:
            out.append(cherry(x, y + 26, 16, P("RED")))
        elif k == 7:
            out.append(line(x, y, x, y + 14, P("GOLD_DARK"), 3) + moon(x, y + 32, 15, P("YELLOW")))
        elif k == 8:  # tassel
            out.append(circle(x, y + 4, 7, P("GOLD"), 3))
            out += [line(x + dx, y + 10, x + dx * 1.6, y + 48, P("PINK"), 4) for dx in (-6, -2, 2, 6)]
        else:
            out.append(flower(x, y + 8, 14, P("MINT"), P("PINK")))
    return "".join(out)


def chain_points(cx, top, drop_, half, n):
    return [(cx + half * math.sin(math.pi * (i / (n - 1) - 0.5)),
             top + drop_ * math.cos(math.pi * (i / (n - 1) - 0.5))) for i in range(n)]


def necklace(k, doc, cx, top, half, drop_, s=1.0):
    """A necklace hanging from (cx +- half, top), its lowest point drop_ lower."""
    out = []
    lowest = (cx, top + drop_)
    chain_d = "M%s,%s Q%s,%s %s,%s" % (f(cx - half), f(top), f(cx), f(top + drop_ * 2), f(cx + half), f(top))
    gold = doc.lin(P("YELLOW"), P("GOLD_DARK"))
    if k in (0, 3, 7):  # strings of beads
        n = 13 if k != 7 else 9
        for i, (x, y) in enumerate(chain_points(cx, top, drop_, half, n)):
            if k == 0:
                out.append(gem(x, y, 7 * s, "#ffffff", 2))
            elif k == 3:
                out.append(gem(x, y, 7 * s, col(i), 2))
            else:
                out.append(flower(x, y, 11 * s, col(i * 3), P("YELLOW"), sw=2))
        if k == 0:
            out.append(gem(lowest[0], lowest[1] + 10 * s, 11 * s, P("PINK_LIGHT")))
        return "".join(out)
    out.append(path(chain_d, "none", 4 * s, stroke=gold))
    px, py = lowest[0], lowest[1] + 16 * s
    pend = {1: heart(px, py, 16 * s, P("ROSE")),
            2: diamond(px, py, 26 * s, 30 * s, P("SKY_LIGHT")),
            4: star(px, py, 18 * s, P("YELLOW")),
            5: bow(cx, top + 4, 18 * s, P("PINK")),
            6: circle(px, py, 15 * s, gold, 3) + heart(px, py, 7 * s, P("RED"), 1.5),
            8: shell(px, py, 18 * s, P("PINK_LIGHT")),
            9: butterfly(px, py, 16 * s, P("SKY"))}[k]
    if k == 5:  # a ribbon choker instead of a chain
        out = [path("M%s,%s Q%s,%s %s,%s" % (f(cx - half * 0.8), f(top - 6), f(cx), f(top + 10), f(cx + half * 0.8),
                                              f(top - 6)), "none", 12 * s, stroke=P("PINK"))]
        return "".join(out) + pend
    return "".join(out) + pend


def mu_necklace(k, doc):
    return necklace(k, doc, 512, 618, 62, 46)


def band(l, r, base, h, fill):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (
        f(l), f(base - h), f(r - l), f(h), f(h / 2), fill, OL)


def spikes(l, r, base, band_h, tips):
    """A crown's outline: a band from l to r on base, rising to each tip."""
    d = "M%s,%s L%s,%s " % (f(l), f(base), f(l), f(base - band_h))
    for x, y in tips:
        half = (r - l) / (2 * len(tips)) * 0.8
        d += "L%s,%s L%s,%s L%s,%s " % (f(x - half), f(base - band_h), f(x), f(y), f(x + half), f(base - band_h))
    return d + "L%s,%s L%s,%s Z" % (f(r), f(base - band_h), f(r), f(base))


def crown(k, doc, cx, base, w, s=1.0):
    """A crown standing on (cx, base), w wide."""
    gold = doc.lin(P("YELLOW"), P("GOLD_DARK"))
    h = 70 * s
    l, r = cx - w / 2, cx + w / 2
    out = []
    if k == 0:  # five points
        xs = [l + w * i / 4 for i in range(5)]
        d = "M%s,%s " % (f(l), f(base))
        for i, x in enumerate(xs):
            d += "L%s,%s " % (f(x), f(base - h))
            if i < 4:
                d += "L%s,%s " % (f(x + w / 8), f(base - h * 0.45))
        d += "L%s,%s Z" % (f(r), f(base))
        out.append(path(d, gold, 4))
        out += [gem(x, base - h, 6 * s, col(i), 2) for i, x in enumerate(xs)]
    elif k == 1:  # three points
        d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
            l, base, l, base - h * 0.8, cx - w / 4, base - h * 0.4, cx, base - h * 1.1, cx + w / 4, base - h * 0.4,
            r, base - h * 0.8, r, base))
        out.append(path(d, gold, 4) + gem(cx, base - h * 0.45, 10 * s, P("RED")))
    elif k == 2:  # state crown: gold arches over a velvet cap, points on a jewelled band, an orb on top
        top = base - h * 1.25
        out.append(path("M%s,%s C%s,%s %s,%s %s,%s Z" % (f(l + 10), f(base - 10 * s), f(l + 4), f(base - h * 1.2),
                                                           f(r - 4), f(base - h * 1.2), f(r - 10), f(base - 10 * s)),
                        doc.lin(P("RED"), P("PINK_DARK")), 4))
        for x0 in (l + 8, r - 8):  # the two outer arches meet at the top
            out.append(path("M%s,%s Q%s,%s %s,%s" % (f(x0), f(base - 12 * s), f(x0 + (cx - x0) * 0.15),
                                                     f(top + 4 * s), f(cx), f(top + 6 * s)), "none", 9 * s, stroke=OL))
            out.append(path("M%s,%s Q%s,%s %s,%s" % (f(x0), f(base - 12 * s), f(x0 + (cx - x0) * 0.15),
                                                     f(top + 4 * s), f(cx), f(top + 6 * s)), "none", 5 * s,
                            stroke=P("YELLOW")))
        out.append(line(cx, base - 12 * s, cx, top + 6 * s, OL, 9 * s))
        out.append(line(cx, base - 12 * s, cx, top + 6 * s, P("YELLOW"), 5 * s))
        pts_ = "M%s,%s " % (f(l), f(base))
        for i in range(5):  # five points standing on the band
            x = l + w * (i + 0.5) / 5
            pts_ += "L%s,%s L%s,%s L%s,%s " % (f(x - w / 10), f(base - 14 * s), f(x), f(base - 34 * s),
                                               f(x + w / 10), f(base - 14 * s))
        out.append(path(pts_ + "L%s,%s Z" % (f(r), f(base)), gold, 4))
        out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (
            f(l), f(base - 18 * s), f(w), f(20 * s), gold, OL))
        out += [gem(l + w * (i + 0.5) / 5, base - 8 * s, 5.5 * s, col(i), 2) for i in range(5)]
        out.append(circle(cx, top, 10 * s, gold, 3))
        out.append(star(cx, top - 14 * s, 8 * s, P("YELLOW"), sw=2))
    elif k == 3:  # a tiara: a low arc rising to a gem in the middle
        out.append(path(spikes(l, r, base, 14 * s, [(x, base - (14 + 40 * (1 - abs(x - cx) / (w / 2)) ** 1.5) * s)
                                                     for x in (l + w * i / 6 for i in range(1, 6))]), gold, 4))
        out.append(gem(cx, base - 22 * s, 9 * s, P("SKY")))
    elif k == 4:  # flowers round a gold band, one standing up in front
        out.append(band(l, r, base, 14 * s, gold))
        out.append(flower(cx, base - 34 * s, 20 * s, P("PINK"), P("YELLOW")))
        out += [flower(l + w * i / 6, base - 10 * s, 12 * s, col(i), P("YELLOW"), sw=2) for i in range(7) if i != 3]
    elif k == 5:  # a star on each of three points
        tips = [(cx + dx * w / 2, base - (34 + (1 - abs(dx)) * 16) * s) for dx in (-0.6, 0, 0.6)]
        out.append(path(spikes(l, r, base, 14 * s, tips), gold, 4))
        out += [star(x, y - 6 * s, (16 if x == cx else 12) * s, P("YELLOW"), sw=2.5) for x, y in tips]
    elif k == 6:  # a heart on each of three points
        tips = [(cx + dx * w / 2, base - (32 + (1 - abs(dx)) * 16) * s) for dx in (-0.6, 0, 0.6)]
        out.append(path(spikes(l, r, base, 14 * s, tips), doc.lin(P("PINK_LIGHT"), P("PINK")), 4))
        out += [heart(x, y - 6 * s, (14 if x == cx else 10) * s, P("ROSE"), 2.5) for x, y in tips]
    elif k == 7:  # jewelled arches on a purple band
        d = "M%s,%s " % (f(l), f(base))
        for i in range(4):
            x0, x1 = l + w * i / 4, l + w * (i + 1) / 4
            d += "Q%s,%s %s,%s " % (f((x0 + x1) / 2), f(base - (52 if i in (1, 2) else 40) * s), f(x1), f(base - 12 * s))
        out.append(path(d + "L%s,%s Z" % (f(r), f(base)), gold, 4))
        out.append(band(l, r, base, 16 * s, doc.lin(P("PURPLE_LIGHT"), P("PURPLE"))))
        out += [gem(l + w * (i + 0.5) / 5, base - 8 * s, 6 * s, col(i + 1), 2) for i in range(5)]
        out += [gem(l + w * (i + 0.5) / 4, base - (36 if i in (1, 2) else 26) * s, 6 * s, "#ffffff", 2)
                for i in range(4)]
    elif k == 8:  # tall spire
        d = "M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(f(v) for v in (
            l + w * 0.15, base, l + w * 0.25, base - h * 0.7, cx, base - h * 1.5, r - w * 0.25, base - h * 0.7,
            r - w * 0.15, base))
        out.append(path(d, gold, 4) + gem(cx, base - h * 0.7, 11 * s, P("MINT")) + star(cx, base - h * 1.55, 9 * s,
                                                                                       P("YELLOW"), sw=2))
    else:  # a crescent moon on a silver point, little stars beside it
        tips = [(cx - w * 0.32, base - 30 * s), (cx, base - 46 * s), (cx + w * 0.32, base - 30 * s)]
        out.append(path(spikes(l, r, base, 14 * s, tips), doc.lin("#ffffff", P("SKY")), 4))
        out.append(moon(cx, base - 58 * s, 20 * s, P("YELLOW")))
        out += [star(x, y - 6 * s, 9 * s, P("YELLOW"), sw=2) for x, y in (tips[0], tips[2])]
    return shadow("".join(out))


def mu_crown(k, doc):
    return crown(k, doc, 512, 232, 150)


MU_ITEMS = {1: mu_eyeshadow, 2: mu_lashes, 3: mu_lipstick, 4: mu_sticker, 5: mu_blush, 6: mu_hair, 7: mu_earrings,
            8: mu_necklace, 9: mu_crown}
# The part of the princess each category's button shows: centre and side of a square.
# Eye shadow and lashes each zoom onto one eye (a different one, closer for
# the lashes): the whole face at button size showed two tiny alike faces.
MU_FOCUS = {1: (448, 370, 136), 2: (572, 376, 104), 3: (510, 508, 120), 4: (510, 360, 110), 5: (510, 470, 300),
            6: (510, 470, 560), 7: (652, 482, 140), 8: (512, 668, 190), 9: (512, 198, 160)}


# =====================================================================================
# Princess dress-up: the whole princess.  Layer canvas (the layer is scaled 0.9 in the
# game); the picture at (W/2, H/2 - 70), the hand at (W/2 - 71, H/2 + 44).
# =====================================================================================
DU_CHAR = (512, 454)
DU_HAND = (441, 340)
DU_HOLD = {1: (517, 521), 2: (510, 200), 3: (507, 195), 4: (507, 242), 5: (504, 119), 6: (439, 412), 7: (519, 773)}
DU_HANDPOS = princess.HAND_HELD


def du_character(doc):
    return princess.figure(doc, shadow)


def du_hand(doc):
    return shadow(princess.arm_held())


def du_gown(k, doc):
    light, dark = [(P("PINK_LIGHT"), P("PINK")), (P("SKY_LIGHT"), P("SKY")), (P("PURPLE_LIGHT"), P("PURPLE")),
                   ("#fff3b0", P("YELLOW")), ("#d6fbe9", P("MINT")), ("#ffd9c2", P("ORANGE")),
                   (P("PINK_LIGHT"), P("ROSE")), ("#ffffff", P("SKY_LIGHT")), (P("PURPLE_LIGHT"), P("PURPLE_DARK")),
                   (P("PINK_LIGHT"), P("PINK_DARK"))][k]
    g = doc.lin(light, dark)
    out = []
    hem = 742
    bodice = path("M466,318 Q512,334 558,318 L550,452 Q512,462 474,452 Z", g, 4)
    sleeves = "".join(circle(x, 336, 22, doc.lin("#ffffff", light), 4) for x in (462, 562))
    if k == 0:  # ball gown
        skirt = path("M474,448 C420,520 340,640 320,%d Q512,770 704,%d C684,640 604,520 550,448 Z" % (hem, hem), g, 4)
    elif k == 1:  # tiers of ruffles
        skirt = "".join(path("M%s,%s C%s,%s %s,%s %s,%s Q512,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
            f(v) for v in (512 - w0, y0, 512 - w0 - 20, y0 + 40, 512 - w1, y1 - 30, 512 - w1, y1, y1 + 26, 512 + w1,
                           y1, 512 + w1, y1 - 30, 512 + w0 + 20, y0 + 40, 512 + w0, y0)), doc.lin(light, dark), 4)
                        for w0, w1, y0, y1 in ((40, 110, 448, 560), (100, 150, 550, 650), (140, 190, 640, hem)))
    elif k == 2:  # mermaid
        skirt = path("M474,448 C460,560 470,640 480,680 C440,710 400,740 380,%d Q512,760 644,%d C624,740 584,710 544,680 "
                     "C554,640 564,560 550,448 Z" % (hem, hem), g, 4)
    elif k == 3:  # bubble
        skirt = path("M474,448 C380,480 360,600 420,640 Q512,672 604,640 C664,600 644,480 550,448 Z", g, 4)
    elif k == 4:  # petals
        skirt = "".join(path("M512,450 C%s,%s %s,%s %s,%s Q%s,%s %s,%s C%s,%s %s,%s 512,450 Z" % tuple(
            f(v) for v in (512 + a - 60, 520, 512 + a * 1.8 - 60, 640, 512 + a * 2.2 - 70, hem - 20, 512 + a * 2.2,
                           hem + 10, 512 + a * 2.2 + 70, hem - 20, 512 + a * 1.8 + 60, 640, 512 + a + 60, 520)),
            doc.lin(light, dark), 4) for a in (-70, 70, 0))
    elif k == 5:  # empire line, long and straight
        bodice = path("M466,318 Q512,334 558,318 L554,390 Q512,400 470,390 Z", g, 4)
        skirt = path("M470,388 C440,500 410,620 390,%d Q512,756 634,%d C614,620 584,500 554,388 Z" % (hem, hem), g, 4)
    elif k == 6:  # hearts
        skirt = path("M474,448 C430,520 370,640 350,%d Q512,766 674,%d C654,640 594,520 550,448 Z" % (hem, hem), g, 4)
        skirt += "".join(heart(x, y, 13, "#ffffff", 2.5) for x, y in ((470, 560), (550, 560), (430, 660), (512, 640),
                                                                      (594, 660), (512, 520)))
    elif k == 7:  # stars on the night
        skirt = path("M474,448 C420,520 350,640 330,%d Q512,770 694,%d C674,640 604,520 550,448 Z" % (hem, hem),
                     doc.lin(P("SKY"), P("PURPLE_DARK")), 4)
        skirt += "".join(star(x, y, 12, P("YELLOW"), sw=2) for x, y in ((470, 540), (560, 570), (420, 650), (512, 620),
                                                                         (610, 670), (480, 700), (560, 710)))
        g = doc.lin(P("SKY"), P("PURPLE_DARK"))
        bodice = path("M466,318 Q512,334 558,318 L550,452 Q512,462 474,452 Z", g, 4)
    elif k == 8:  # rainbow layers
        skirt = "".join(path("M474,448 C430,520 %s,640 %s,%s Q512,%s %s,%s C%s,640 594,520 550,448 Z" % (
            f(512 - w), f(512 - w - 10), f(y), f(y + 26), f(512 + w + 10), f(y), f(512 + w)), c, 4)
            for w, y, c in ((170, hem, P("PURPLE")), (140, 680, P("SKY")), (110, 620, P("MINT")),
                            (80, 560, P("YELLOW")), (50, 500, P("PINK"))))
    else:  # the princess's own pink gown with a scalloped hem
        skirt = path("M474,448 C420,520 346,640 330,%d Q372,726 396,%d Q432,726 462,%d Q492,726 512,%d Q532,726 562,%d "
                     "Q592,726 628,%d Q652,726 694,%d C678,640 604,520 550,448 Z" % ((hem,) * 7), g, 4)
        skirt += path("M482,452 C456,520 430,600 426,660 Q512,690 598,660 C594,600 568,520 542,452 Z",
                      doc.lin("#ffffff", P("PINK_LIGHT")), 3)
        skirt += "".join(star(x, y, 10, P("YELLOW"), sw=2) for x, y in ((480, 600), (544, 600), (512, 550)))
    out.append(skirt + bodice + sleeves)
    out.append(path("M472,452 Q512,466 552,452", "none", 8, stroke=doc.lin(P("YELLOW"), P("GOLD"))))
    return shadow("".join(out))


def du_hair(k, doc):
    # The same drawing as in make-up, on her figure's head.
    return princess.hair(k, princess.FIG_HEAD, doc, shadow)


DU_BOW_AT = (568, 166)


def du_bow(k, doc):
    x, y = DU_BOW_AT
    c = col(k)
    return shadow([bow(x, y, 22, c), flower(x, y, 22, c), star(x, y, 22, P("YELLOW")), butterfly(x, y, 20, c),
                   heart(x, y, 20, P("ROSE")),
                   path("M%s,%s q20,-30 40,0 q-20,30 -40,0 Z" % (f(x - 20), f(y)), c, 3) +
                   path("M%s,%s q-4,30 -14,44 M%s,%s q4,30 14,44" % (f(x - 4), f(y + 4), f(x + 4), f(y + 4)), "none",
                        6, stroke=c),
                   path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x - 10), f(y + 22), f(x - 30), f(y - 20), f(x + 10), f(y - 40),
                                                        f(x + 24), f(y - 44)), "none", 10, stroke=P("SKY")) +
                   path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x - 10), f(y + 22), f(x - 30), f(y - 20), f(x + 10), f(y - 40),
                                                        f(x + 24), f(y - 44)), "none", 3, stroke=OL),
                   "".join(gem(x + dx, y + dy, 7, "#ffffff", 2) for dx, dy in ((-16, 8), (-6, -4), (6, -10), (18, -12))),
                   cherry(x, y, 20, P("RED")),
                   moon(x, y, 20, P("YELLOW"))][k])


def du_necklace(k, doc):
    return necklace(k, doc, 512, 322, 30, 22, 0.6)


def du_tiara(k, doc):
    return crown(k, doc, 512, 160, 104, 0.78)


def du_held(k, doc):
    """Something held in the hand at DU_HANDPOS, hanging below it or standing up."""
    x, y = DU_HANDPOS
    out = []
    if k == 0:  # purse
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(x - 14), f(y + 40), f(x), f(y - 20), f(x + 14), f(y + 40)), "none", 5))
        out.append(path("M%s,%s h64 l-8,54 h-48 Z" % (f(x - 32), f(y + 40)), doc.lin(P("PINK"), P("PINK_DARK")), 4))
        out.append(bow(x, y + 52, 12, P("YELLOW")))
    elif k == 1:  # wand
        out.append(line(x, y + 40, x, y - 60, P("GOLD_DARK"), 7) + star(x, y - 76, 24, P("YELLOW")))
    elif k == 2:  # bouquet
        out.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(x - 22), f(y - 10), f(x), f(y + 60), f(x + 22), f(y - 10)),
                        P("MINT"), 4))
        out += [flower(x + dx, y - 18 + dy, 15, c, P("YELLOW")) for dx, dy, c in
                ((-16, 0, P("PINK")), (16, 0, P("PURPLE")), (0, -18, P("RED")))]
    elif k == 3:  # fan
        for i in range(7):
            a = math.radians(-160 + 20 * i)
            out.append(path("M%s,%s L%s,%s A60,60 0 0 1 %s,%s Z" % (
                f(x), f(y), f(x + 60 * math.cos(a)), f(y + 60 * math.sin(a)), f(x + 60 * math.cos(a + 0.35)),
                f(y + 60 * math.sin(a + 0.35))), col(i), 3))
    elif k == 4:  # parasol
        out.append(line(x, y + 50, x, y - 70, OL, 5))
        out.append(path("M%s,%s A70,50 0 0 1 %s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(
            f(v) for v in (x - 70, y - 60, x + 70, y - 60, x + 35, y - 74, x, y - 60, x - 35, y - 74, x - 70, y - 60)),
            doc.lin(P("SKY_LIGHT"), P("SKY")), 4))
        out.append(path("M%s,%s q0,10 10,10" % (f(x), f(y + 50)), "none", 5))
    elif k == 5:  # hand mirror
        out.append(line(x, y + 10, x, y + 60, P("GOLD_DARK"), 9))
        out.append(ellipse(x, y - 26, 28, 34, doc.lin(P("YELLOW"), P("GOLD_DARK")), 4))
        out.append(ellipse(x, y - 26, 20, 26, doc.lin("#ffffff", P("SKY_LIGHT")), 3))
    elif k == 6:  # balloon
        out.append(path("M%s,%s C%s,%s %s,%s %s,%s" % (f(x), f(y), f(x - 10), f(y - 40), f(x + 10), f(y - 60), f(x),
                                                        f(y - 90)), "none", 3))
        out.append(ellipse(x, y - 124, 32, 38, P("RED"), 4) + gloss_dot(x, y - 124, 30))
    elif k == 7:  # basket of fruit
        out.append(path("M%s,%s Q%s,%s %s,%s" % (f(x - 34), f(y + 40), f(x), f(y - 24), f(x + 34), f(y + 40)), "none",
                        6, stroke=P("BROWN")))
        out.append(gem(x - 14, y + 38, 12, P("RED")) + gem(x + 12, y + 36, 12, P("ORANGE")))
        out.append(path("M%s,%s h76 l-10,40 h-56 Z" % (f(x - 38), f(y + 40)), doc.lin(P("ORANGE"), P("BROWN")), 4))
    elif k == 8:  # teddy bear
        b = P("BROWN")
        out += [circle(x - 16, y + 16, 10, b), circle(x + 16, y + 16, 10, b), ellipse(x, y + 50, 24, 28, b),
                circle(x, y + 18, 20, b), circle(x - 6, y + 14, 3, OL, 0), circle(x + 6, y + 14, 3, OL, 0),
                ellipse(x, y + 24, 7, 5, P("CREAM"), 2)]
    else:  # lantern
        out.append(line(x, y, x, y + 20, OL, 4))
        out.append('<rect x="%s" y="%s" width="40" height="52" rx="10" fill="%s" stroke="%s" stroke-width="4"/>' % (
            f(x - 20), f(y + 20), doc.lin(P("YELLOW"), P("ORANGE")), OL))
        out.append(drop(x, y + 42, 9, "#ffffff"))
    return shadow("".join(out))


def du_shoes(k, doc):
    out = []
    for side in (-1, 1):
        x, y = 512 + side * 24, 778
        c = col(k)
        if k == 0:  # flats
            out.append(ellipse(x, y + 2, 20, 11, c, 3.5))
        elif k == 1:  # heels
            out.append(path("M%s,%s q%s,-18 %s,-4 l0,16 h-40 Z" % (f(x - 20), f(y + 10), 20, 40), c, 3.5))
            out.append(line(x + side * 16, y + 10, x + side * 16, y + 20, OL, 5))
        elif k == 2:  # boots
            out.append(path("M%s,%s v-52 h24 v48 q16,2 16,16 h-40 Z" % (f(x - 12 - (8 if side < 0 else 0)), f(y + 10)),
                            doc.lin(P("BROWN"), P("BROWN_DARK")), 3.5))
        elif k == 3:  # sneakers
            out.append(path("M%s,%s q0,-22 20,-22 q22,4 22,22 Z" % (f(x - 21), f(y + 12)), P("SKY"), 3.5))
            out.append(path("M%s,%s h42" % (f(x - 21), f(y + 12)), "none", 6, stroke="#ffffff"))
        elif k == 4:  # sandals: straps only
            out.append(ellipse(x, y + 6, 20, 8, P("CREAM"), 3))
            out += [line(x - 14 + 10 * i, y + 4, x - 10 + 10 * i, y - 8, c, 5) for i in range(3)]
        elif k == 5:  # glass slippers
            out.append(ellipse(x, y + 2, 21, 12, doc.lin("#ffffff", P("SKY_LIGHT")), 3.5))
            out.append(star(x - 6, y, 5, "#ffffff", sw=1.5))
        elif k == 6:  # with bows
            out.append(ellipse(x, y + 2, 20, 11, P("PINK"), 3.5) + bow(x, y - 6, 9, P("ROSE")))
        elif k == 7:  # mary janes with a strap
            out.append(ellipse(x, y + 3, 20, 11, P("RED"), 3.5) + line(x - 14, y - 6, x + 14, y - 6, OL, 4))
        elif k == 8:  # ankle boots with fur
            out.append(path("M%s,%s v-28 h26 v26 q14,2 14,14 h-40 Z" % (f(x - 14), f(y + 12)), P("PURPLE"), 3.5))
            out.append(ellipse(x - 1, y - 18, 16, 7, "#ffffff", 3))
        else:  # star shoes
            out.append(ellipse(x, y + 2, 20, 11, P("PURPLE"), 3.5) + star(x, y - 2, 8, P("YELLOW"), sw=1.5))
    # a little larger than the feet, so they read on the small figure
    return shadow('<g transform="translate(512 778) scale(1.35) translate(-512 -778)">%s</g>' % "".join(out))


DU_ITEMS = {1: du_gown, 2: du_hair, 3: du_bow, 4: du_necklace, 5: du_tiara, 6: du_held, 7: du_shoes}
# Held items that reach far above the hand (the wand's star, the parasol's
# canopy, the balloon) are zoomed onto what shows of them, not onto the hand.
DU_HELD_FOCUS = {2: (384, 404, 200), 4: (384, 410, 180), 5: (384, 398, 210), 7: (384, 350, 230)}
DU_FOCUS = {1: (512, 540, 430), 2: (512, 266, 300), 3: (566, 168, 110), 4: (512, 334, 110), 5: (512, 138, 120),
            6: (386, 468, 170), 7: (512, 768, 110)}


# =====================================================================================
# Carriage decoration.  Layer canvas at (0, 70); the carriage at (W/2 - 83, H/2 - 64),
# the pony (the "hand" picture) at (W/2 + 391, H/2 - 10), the items in front.
# =====================================================================================
CA_CHAR = (429, 448)
CA_PONY = (903, 394)
CA_HOLD = {1: (715, 428), 2: (752, 552), 3: (717, 249), 4: (951, 404), 5: (725, 426), 6: (498, 477)}

# The coach is the one the child has just cleaned (art/carriage/coach.py):
# drawn as the cleaning scene shows it at its end (its carriage layer at
# scale 0.95 about the window centre and moved by (110, 100)), then moved by
# CA_SHIFT so that it clears the category column and stands on the road
# with the pony; the character layer sits 70 points up. Everything the
# decoration changes (wheels, roof ornament, curtains) is an item in the
# coach's own place, and item 5 of each is the coach's own look, so the
# first picture of the decoration is the clean coach with its lantern,
# flowers and the pony added.
CA_SCALE = 0.95
CA_SHIFT = (60, 45)
CA_MOVE = (512 * (1 - CA_SCALE) + 110 + CA_SHIFT[0], 384 * (1 - CA_SCALE) - 100 + 70 + CA_SHIFT[1])


def ca_at(x, y):
    """A point of the coach's drawing on this canvas."""
    return CA_MOVE[0] + CA_SCALE * x, CA_MOVE[1] + CA_SCALE * y


def on_coach(s):
    return '<g transform="matrix(%g 0 0 %g %g %g)">%s</g>' % (CA_SCALE, CA_SCALE, CA_MOVE[0], CA_MOVE[1], s)


def outside(doc, d):
    """A clip for what shows around the closed shape d (the coach's drawing)."""
    i = doc.uid("out")
    doc.defs.append('<clipPath id="%s"><path clip-rule="evenodd" d="M-2000,-2000 H4000 V4000 H-2000 Z %s"/>'
                    '</clipPath>' % (i, d))
    return 'clip-path="url(#%s)"' % i


def ca_carriage(doc):
    # What the items leave in place: the cabin, its undercarriage, the open door.
    return on_coach(coach.clean_coach(with_crown=False, with_front_wheels=False, with_curtain=False))


# The pony's body centre and its head's, shared by the blankets and plumes
# that the pony wears as items.
CA_PONY_BODY = (868, 572)
CA_PONY_HEAD = (CA_PONY_BODY[0] + 98, CA_PONY_BODY[1] - 136)


def ca_pony(doc):
    """The pony that pulls the coach: it stands on the road in front of the
    front wheel in a collar, a bridle and a girth, the shafts running from
    the coach's front axle to the girth's tugs on either side of it."""
    x, y = CA_PONY_BODY
    hx, hy = CA_PONY_HEAD
    white = doc.lin("#ffffff", P("CREAM"))
    mane = doc.lin(P("PINK"), P("PINK_DARK"))
    gold = doc.lin(P("YELLOW"), P("GOLD_DARK"))
    s = []

    def shaft(y0, y1):
        d = "M700,%s L%s,%s" % (f(y0), f(x + 40), f(y1))
        return path(d, "none", 13, stroke=P("BROWN_DARK")) + path(d, "none", 6, stroke=P("GOLD"))

    def leg(dx, fill, w):
        return ('<rect x="%s" y="%s" width="%s" height="80" rx="10" fill="%s" stroke="%s" stroke-width="4"/>'
                '<rect x="%s" y="%s" width="%s" height="15" rx="5" fill="%s" stroke="%s" stroke-width="4"/>' % (
                    f(x + dx - w / 2), f(y + 18), f(w), fill, OL, f(x + dx - w / 2 - 1), f(y + 90), f(w + 2),
                    P("PURPLE_DARK"), OL))

    # the far shaft and legs, behind the body
    s.append(shaft(540, y - 14))
    s += [leg(-40, P("CREAM"), 22), leg(36, P("CREAM"), 22)]
    s.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        x - 64, y - 20, x - 104, y - 20, x - 106, y + 50, x - 82, y + 84,
        x - 80, y + 40, x - 70, y + 14, x - 56, y + 2)), mane, 4))
    # the neck and the body
    s.append(path("M%s,%s C%s,%s %s,%s %s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        x + 28, y - 30, x + 44, y - 70, x + 58, y - 100, x + 76, y - 122,
        x + 114, y - 100, x + 96, y - 72, x + 82, y - 30, x + 68, y + 4)), white, 5))
    s.append(ellipse(x, y, 76, 48, white, 5))
    s += [leg(-58, white, 24), leg(48, white, 24)]
    # the head: a round face with a soft muzzle, looking down the road
    rot = 'transform="rotate(20 %s %s)"'
    s.append(ellipse(hx, hy, 36, 31, white, 5, extra=rot % (f(hx), f(hy))))
    s.append(ellipse(hx + 26, hy + 16, 20, 16, doc.lin(P("PINK_LIGHT"), P("PINK")), 4,
                     extra=rot % (f(hx + 26), f(hy + 16))))
    s.append(circle(hx + 35, hy + 12, 3, OL, 0))
    s.append(path("M%s,%s q8,6 15,0" % (f(hx + 20), f(hy + 25)), "none", 3))
    s.append(path("M%s,%s l4,-28 l14,22 Z" % (f(hx - 14), f(hy - 24)), white, 4))
    s.append(path("M%s,%s l2,-14 l7,11 Z" % (f(hx - 10), f(hy - 28)), P("PINK_LIGHT"), 0))
    s.append(circle(hx + 5, hy - 4, 8, OL, 0))
    s.append(circle(hx + 7, hy - 7, 3, "#ffffff", 0))
    s.append(path("M%s,%s q6,-6 12,-2" % (f(hx - 3), f(hy - 18)), "none", 3))
    # mane down the neck and a forelock
    s.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
        hx - 22, hy - 20, hx - 54, hy + 8, hx - 60, hy + 60, hx - 74, hy + 102,
        hx - 46, hy + 80, hx - 32, hy + 30, hx - 6, hy - 18)), mane, 4))
    s.append(path("M%s,%s q-20,4 -14,26 q6,-12 22,-16 Z" % (f(hx - 2), f(hy - 28)), mane, 3))
    # the bridle
    s.append(path("M%s,%s L%s,%s" % (f(hx - 18), f(hy - 12), f(hx + 16), f(hy + 25)), "none", 5, stroke=P("RED")))
    s.append(circle(hx + 11, hy + 18, 5, gold, 2))
    # the harness: a padded collar round the neck and the girth
    collar = "M%s,%s C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (
        x + 34, y - 40, x + 58, y - 56, x + 92, y - 60, x + 88, y - 30))
    s.append(path(collar, "none", 16, stroke=OL) + path(collar, "none", 10, stroke=P("RED")))
    s += [circle(x + 50 + k * 15, y - 50 - (k == 1) * 4, 4, gold, 2) for k in range(3)]
    s.append('<rect x="%s" y="%s" width="16" height="80" rx="6" fill="%s" stroke="%s" stroke-width="4"/>' % (
        f(x + 4), f(y - 30), P("RED"), OL))
    # the near shaft, in front, held in a gold tug on the girth
    s.append(shaft(556, y + 2))
    s.append(circle(x + 12, y + 2, 9, gold, 3))
    return shadow("".join(s))


# On the coach's drawing: the lantern hangs off the cabin's front corner, the
# flowers run along the gold skirt, a bunch sits at the front.
CA_LANTERN = (590, 300)
CA_SKIRT = ((54, 468), (300, 488), (546, 468))  # the skirt trim's curve
CA_BUNCH = (548, 412)


def ca_lantern(k, doc):
    x, y = CA_LANTERN
    out = [path("M546,246 h%s v24" % f(x - 546 + 8), "none", 6, stroke=P("GOLD_DARK")),
           line(x + 8, 270, x + 8, y - 4, OL, 3)]
    if k == 0:
        out.append(circle(x + 8, y + 20, 28, doc.lin(P("YELLOW"), P("ORANGE"))))
        out.append(gloss_dot(x + 8, y + 20, 26))
    elif k == 1:
        out.append(star(x + 8, y + 22, 34, P("YELLOW")))
    elif k == 2:
        out.append(heart(x + 8, y + 22, 28, P("ROSE")))
    elif k == 3:  # candle in a box
        out.append('<rect x="%s" y="%s" width="44" height="58" rx="8" fill="%s" stroke="%s" stroke-width="4"/>' % (
            f(x - 14), f(y - 6), doc.lin(P("SKY_LIGHT"), P("SKY")), OL))
        out.append('<rect x="%s" y="%s" width="12" height="24" rx="3" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (
            f(x + 2), f(y + 22), OL))
        out.append(drop(x + 8, y + 10, 8, P("ORANGE")))
    else:  # crystal
        out.append(diamond(x + 8, y + 24, 48, 62, P("PURPLE_LIGHT")))
    return on_coach(shadow("".join(out)))


# Wheels 1-4 wear new rims in the coach's own wheel shape; 5 is the coach's
# own: gold, the front ones shining as the wrench left them.
CA_RIMS = [P("PINK_DARK"), P("SKY_DARK"), P("PURPLE"), P("MINT")]
CA_HUBS = [P("PINK"), P("YELLOW"), P("PINK_LIGHT"), P("MINT")]


def ca_one_wheel(k, at, r, state):
    if k == 4:
        return coach.wheel(at, r, state)
    x, y = coach.g(*at)
    out = [circle(x, y, r, "none", 22), circle(x, y, r, "none", 13, stroke=CA_RIMS[k])]
    if k == 0:
        out += [heart(x + r * 0.58 * math.cos(a * math.pi / 3), y + r * 0.58 * math.sin(a * math.pi / 3),
                      r * 0.16, P("ROSE"), 2.5) for a in range(6)]
    elif k == 1:
        out.append(star(x, y, r * 0.78, P("SKY_LIGHT")))
    elif k == 2:
        out.append(flower(x, y, r * 0.78, P("PURPLE_LIGHT"), P("YELLOW"), petals=6))
    else:
        out += [path("M%s,%s q%s,%s %s,%s" % (f(x), f(y), f(r * 0.5 * math.cos(a + 0.8)),
                                               f(r * 0.5 * math.sin(a + 0.8)), f((r - 10) * math.cos(a)),
                                               f((r - 10) * math.sin(a))), "none", 6, stroke=P("GREEN_DARK"))
                for a in [i * math.pi / 3 for i in range(6)]]
    out.append(circle(x, y, 20, CA_HUBS[k], 5))
    return "".join(out)


def ca_wheels(k, doc):
    # The open door stands in front of wheel 2's rim, as in the cleaning
    # scene; a side view shows no third wheel.
    front1 = ca_one_wheel(k, coach.FW1, coach.FRONT_R, "shiny")
    door = coach.door_open_outline(*coach.g(*coach.DOOR_OPEN))
    front2 = '<g %s>%s</g>' % (outside(doc, door), ca_one_wheel(k, coach.FW2, coach.FRONT_R, "shiny"))
    return on_coach(front1 + front2)


CA_ROOF = (300, 150)  # the top of the roof, where the crown stands
# Above the roof there are some 110 coach units to the window's top edge:
# every ornament stands lower than that, outline and shadow included, so it
# shows whole on every window.


def ca_roof(k, doc):
    x, y = CA_ROOF
    if k == 4:
        return on_coach(coach.crown())
    out = []
    if k == 0:
        out.append(heart(x, y - 36, 36, P("ROSE")) + "".join(heart(x + dx, y + 14, 15, P("PINK"), 2.5)
                                                             for dx in (-120, 120)))
    elif k == 1:
        out.append(line(x, y, x, y - 26, P("GOLD_DARK"), 6) + star(x, y - 46, 30, P("YELLOW")) +
                   "".join(star(x + dx, y + 10, 15, P("YELLOW"), sw=2) for dx in (-120, 120)))
    elif k == 2:  # three feathers fanned out of a gold clasp, each with its quill
        for dx, a, c in ((-14, -1, P("PURPLE")), (14, 1, P("SKY")), (0, 0.15, P("PINK"))):
            x0 = x + dx
            tip = (x0 + a * 34, y - 74)
            out.append(path("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (
                x0, y, x0 - 26 + a * 8, y - 26, tip[0] - 18 - a * 4, tip[1] + 22, tip[0], tip[1],
                tip[0] + 16 - a * 4, tip[1] + 26, x0 + 22 + a * 8, y - 26, x0, y)), c, 4))
            out.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
                x0, y - 4, x0 + a * 10, y - 40, tip[0] - a * 2, tip[1] + 12)), "none", 2.5,
                stroke="#ffffff", extra='opacity="0.8"'))
        out.append(circle(x, y - 4, 12, doc.lin(P("YELLOW"), P("GOLD_DARK")), 3))
    else:
        out.append(bow(x, y - 24, 42, P("RED")))
    return on_coach("".join(out))


def ca_blanket(k, doc):
    # on the pony's back, in front of the girth
    x, y = CA_PONY_BODY[0] - 26, CA_PONY_BODY[1] - 30
    hx, hy = CA_PONY_HEAD
    c = [P("RED"), P("SKY"), P("PURPLE"), P("MINT"), P("PINK")][k]
    edge = ["scallop", "fringe", "zigzag", "plain", "scallop"][k]
    d = "M%s,%s h96 v52 " % (f(x - 48), f(y - 30))
    out = [path(d + "h-96 Z", doc.lin(c, c), 4)]
    if edge == "scallop":
        out += [circle(x - 36 + 24 * i, y + 24, 12, c, 3) for i in range(4)]
    elif edge == "fringe":
        out += [line(x - 44 + 11 * i, y + 22, x - 44 + 11 * i, y + 40, P("YELLOW"), 4) for i in range(9)]
    elif edge == "zigzag":
        out.append(path("M%s,%s " % (f(x - 48), f(y + 22)) + " ".join("l12,16 l12,-16" for _ in range(4)) + " Z",
                        c, 3))
    deco = [star(x, y - 4, 16, P("YELLOW")), "".join(star(x + dx, y - 4, 9, "#ffffff", sw=2) for dx in (-28, 0, 28)),
            heart(x, y - 4, 15, P("PINK_LIGHT")), flower(x, y - 4, 18, P("PINK"), P("YELLOW")),
            "".join(heart(x + dx, y - 4, 9, P("ROSE"), 2) for dx in (-26, 0, 26))][k]
    out.append(deco)
    # a plume on the pony's head
    out.append(path("M%s,%s C%s,%s %s,%s %s,%s" % (f(hx - 6), f(hy - 32), f(hx - 18), f(hy - 70), f(hx + 4),
                                                    f(hy - 90), f(hx - 12), f(hy - 112)), "none", 12, stroke=c))
    return shadow("".join(out))


def skirt_point(t):
    (x0, y0), (x1, y1), (x2, y2) = CA_SKIRT
    return ((1 - t) ** 2 * x0 + 2 * t * (1 - t) * x1 + t * t * x2,
            (1 - t) ** 2 * y0 + 2 * t * (1 - t) * y1 + t * t * y2)


def ca_flowers(k, doc):
    out = []
    for i in range(6):
        x, y = skirt_point(0.1 + 0.16 * i)
        if k == 0:
            out.append(rose(x, y, 17, P("RED") if i % 2 else P("ROSE")))
        elif k == 1:
            out.append(daisy(x, y, 24))
        elif k == 2:
            out.append(tulip(x, y - 4, 15, col(i)))
        elif k == 3:
            out.append(flower(x, y, 24, P("YELLOW"), P("BROWN"), petals=8))
        else:
            out.append(flower(x, y, 20, col(i * 2), P("YELLOW")))
    fx, fy = CA_BUNCH
    bunch = [rose(fx, fy, 20, P("ROSE")), daisy(fx, fy, 28), tulip(fx, fy, 20, P("PURPLE")),
             flower(fx, fy, 28, P("YELLOW"), P("BROWN"), petals=8), flower(fx, fy, 24, P("SKY"), P("YELLOW"))][k]
    return on_coach(shadow("".join(out) + bunch))


# Curtains 1-4 are new drapes in the doorway; 5 is the coach's own, the one
# the child sewed.
CA_DRAPES = [(P("SKY"), P("SKY_DARK")), ("#ffffff", P("PURPLE_LIGHT")), (P("PURPLE"), P("PURPLE_DARK")),
             (P("MINT"), P("GREEN_DARK"))]


def ca_curtains(k, doc):
    cx, cy = coach.g(*coach.CURTAIN)
    if k == 4:
        return on_coach(coach.curtain(cx, cy))
    cloth, folds = CA_DRAPES[k]
    out = [coach.curtain(cx, cy, doc.lin(cloth, cloth if k != 1 else P("CREAM")), folds)]
    spots = [(cx + side * dx, cy + dy) for side in (-1, 1) for dx, dy in ((44, -50), (48, 0), (30, 56))]
    if k == 0:
        out += [star(x, y, 8, P("YELLOW"), sw=1.5) for x, y in spots]
    elif k == 1:
        out += [circle(x, y, 5, P("PINK"), 1.5) for x, y in spots]
    elif k == 2:
        out += [heart(x, y, 7, "#ffffff", 1.5) for x, y in spots]
    else:
        out += [flower(x, y, 9, P("YELLOW"), P("ORANGE"), sw=1.5) for x, y in spots]
    return on_coach("".join(out))


CA_ITEMS = {1: ca_lantern, 2: ca_wheels, 3: ca_roof, 4: ca_blanket, 5: ca_flowers, 6: ca_curtains}


# =====================================================================================
# Buttons, the lock, the backgrounds
# =====================================================================================
TILE = 120


def item_tile(name, character, item, focus):
    """An item button: the character with the item, zoomed onto the part it dresses."""
    fx, fy, side = focus
    d = Doc(TILE / 2, TILE / 2, TILE, TILE)
    inner = TILE - 16
    k = inner / side
    clip = d.uid("clip")
    d.defs.append('<clipPath id="%s"><rect x="8" y="8" width="%d" height="%d" rx="18"/></clipPath>' % (clip, inner,
                                                                                                     inner))
    d.add('<g filter="url(#shadow)"><rect x="4" y="4" width="%d" height="%d" rx="22" fill="#ffffff" stroke="%s" '
          'stroke-width="4"/></g>' % (TILE - 8, TILE - 8, P("PINK_DARK")))
    d.add('<rect x="8" y="8" width="%d" height="%d" rx="18" fill="%s"/>' % (inner, inner,
                                                                            d.radial("#ffffff", P("PINK_LIGHT"))))
    d.add('<g clip-path="url(#%s)"><g transform="translate(8 8) scale(%s) translate(%s %s)">%s%s</g></g>' % (
        clip, f(k) if k >= 0.1 else "%.3f" % k, f(side / 2 - fx), f(side / 2 - fy), character(d), item(d)))
    d.add('<rect x="8" y="8" width="%d" height="%d" rx="18" fill="url(#gloss)" opacity="0.35"/>' % (inner, 40))
    write(name, d)


def round_button(name, icon, light, dark, size=110):
    d = Doc(50, 50, size, size)
    d.cx = d.cy = 50
    face = d.radial(light, dark)
    d.add('<g filter="url(#shadow)"><circle cx="50" cy="47" r="44" fill="#ffffff" stroke="%s" stroke-width="3"/>'
          '<circle cx="50" cy="47" r="38" fill="%s"/><ellipse cx="50" cy="30" rx="28" ry="16" fill="url(#gloss)"/>'
          '</g>' % (OL, face))
    d.add('<g stroke-linejoin="round" stroke-linecap="round">%s</g>' % icon(d))
    txt = d.text().replace('viewBox="%s %s %d %d"' % (f(50 - size / 2), f(50 - size / 2), size, size),
                           'viewBox="0 0 100 100"')
    with open(os.path.join(OUT, name + ".svg"), "w") as fh:
        fh.write(txt)


def scaled(s, k, cx, cy):
    """Markup drawn around (cx, cy) shown at scale k around the button centre."""
    return '<g transform="translate(50 48) scale(%s) translate(%s %s)">%s</g>' % (f(k) if k >= 0.1 else "%.3f" % k,
                                                                                 f(-cx), f(-cy), s)


def icon_palette(d):
    s = '<rect x="-30" y="-20" width="60" height="40" rx="10" fill="#ffffff" stroke="%s" stroke-width="3"/>' % OL
    s += "".join(circle(x, y, 8, c, 2.5) for x, y, c in ((-16, -7, P("PURPLE")), (0, -7, P("SKY")),
                                                          (16, -7, P("PINK")), (-16, 9, P("MINT")),
                                                          (0, 9, P("YELLOW")), (16, 9, P("ORANGE"))))
    return '<g transform="translate(50 48)">%s</g>' % s


def icon_eye(d):
    s = ellipse(0, 4, 24, 16, "#ffffff", 3) + circle(0, 5, 10, P("PURPLE"), 0) + circle(3, 2, 3.5, "#ffffff", 0)
    s += "".join(line(24 * math.cos(a), 4 - 16 * math.sin(a), 34 * math.cos(a), -2 - 24 * math.sin(a), OL, 3.5)
                 for a in (0.5, 1.1, 1.57, 2.04, 2.64))
    return '<g transform="translate(50 50)">%s</g>' % s


def icon_lipstick(d):
    s = ('<rect x="-12" y="0" width="24" height="26" rx="4" fill="%s" stroke="%s" stroke-width="3"/>' % (P("GOLD"), OL) +
         path("M-9,0 v-18 l18,-10 v28 Z", P("RED"), 3))
    return '<g transform="translate(50 46) rotate(20)">%s</g>' % s


def icon_blush(d):
    s = circle(-6, 6, 22, "#ffffff", 3) + circle(-6, 6, 15, P("PINK"), 0)
    s += ('<rect x="8" y="-30" width="8" height="30" rx="4" fill="%s" stroke="%s" stroke-width="3" '
          'transform="rotate(35 12 -15)"/>' % (P("BROWN"), OL))
    s += ellipse(20, -34, 8, 11, P("ROSE"), 3, extra='transform="rotate(35 20 -34)"')
    return '<g transform="translate(50 50)">%s</g>' % s


def icon_comb(d):
    s = path("M-28,-6 h56 v12 h-56 Z", P("PURPLE_LIGHT"), 3)
    s += "".join('<rect x="%s" y="6" width="5" height="18" rx="2" fill="%s" stroke="%s" stroke-width="2"/>' % (
        f(-26 + 8 * i), P("PURPLE_LIGHT"), OL) for i in range(7))
    s += path("M-20,-6 C-16,-30 16,-30 20,-6", doc_hair_lock(), 3)
    return '<g transform="translate(50 46)">%s</g>' % s


def doc_hair_lock():
    return P("HAIR")


def icon_dress(d):
    s = path("M-10,-26 h20 l4,18 C22,0 30,18 32,28 Q0,36 -32,28 C-30,18 -22,0 -14,-8 Z", P("PINK"), 3)
    s += path("M-14,-8 Q0,-2 14,-8", "none", 4, stroke=P("YELLOW"))
    return '<g transform="translate(50 48)">%s</g>' % s


def icon_curtain(d):
    s = '<rect x="-26" y="-28" width="52" height="56" rx="10" fill="%s" stroke="%s" stroke-width="3"/>' % (
        P("SKY_LIGHT"), OL)
    s += path("M-26,-26 Q-4,-26 -6,-20 Q-10,0 -18,26 L-26,26 Z", P("PINK"), 3)
    s += path("M26,-26 Q4,-26 6,-20 Q10,0 18,26 L26,26 Z", P("PINK"), 3)
    return '<g transform="translate(50 48)">%s</g>' % s


def icon_of(markup_fn, k, cx, cy):
    return lambda d: scaled(markup_fn(d), k, cx, cy)


def icon_in_face(markup_fn, k, cx, cy):
    """A close-up of a part among others: cut to the button's face."""
    def draw(d):
        i = d.uid("face")
        d.defs.append('<clipPath id="%s"><circle cx="50" cy="47" r="38"/></clipPath>' % i)
        return '<g clip-path="url(#%s)">%s</g>' % (i, scaled(markup_fn(d), k, cx, cy))
    return draw


def lock_picture():
    d = Doc(60, 60, TILE, TILE)
    # Lower right, where it leaves most of the item in view; the game draws
    # the icon at its own size, the button's, on every window.
    x, y = 82, 86
    d.add(shadow(circle(x, y, 23, P("PURPLE_DARK"), 3, stroke="#ffffff") +
                 path("M%s,%s v-8 a9,9 0 0 1 18,0 v8" % (f(x - 9), f(y - 2)), "none", 5, stroke=P("YELLOW")) +
                 '<rect x="%s" y="%s" width="28" height="20" rx="5" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
                     f(x - 14), f(y - 4), P("YELLOW"), OL) + circle(x, y + 5, 3, OL, 0)))
    write("lock", d)


# Where she stands on the title's canvas: the middle of her figure, and her
# size on it. The game shows the canvas at 0.9, centred 280 points left of
# the window's centre, which on a 4:3 window puts the canvas's left edge
# under the settings column (its buttons end 82 canvas points in, the gear
# 93). So she stands right of the canvas's middle, her skirt's hem 20 points
# clear of them, the wand's star still short of the title.
TITLE_FIGURE_AT = (266, 342)
TITLE_FIGURE_SCALE = 0.9


def title_princess():
    """The title's princess: the dress-up figure in her own gown, golden hair,
    pearls, tiara and star shoes, a wand in her hand, on the title's 440 x
    680 canvas, turned so that the wand points away from the title's left
    column of buttons."""
    d = Doc(220, 340, 440, 680)
    worn = [du_gown(9, d), du_hair(9, d), du_necklace(0, d), du_tiara(3, d), du_held(1, d), du_shoes(9, d)]
    (x, y), k = TITLE_FIGURE_AT, TITLE_FIGURE_SCALE
    d.add('<g transform="translate(%s %s) scale(%s %s) translate(-512 -440)">%s</g>' % (
        f(x), f(y), f(-k), f(k), du_character(d) + du_hand(d) + "".join(worn)))
    write("MainScreen_char_1", d)


def background(name, draw):
    d = Doc(512, 384, 1792, 768)
    d.add(draw(d))
    write(name, d)


def bg_makeup(d):
    s = ['<rect x="-384" y="0" width="1792" height="768" fill="%s"/>' % d.lin("#ffe3f0", "#ffc2dc")]
    for i in range(-8, 22):
        s.append('<rect x="%d" y="0" width="40" height="560" fill="#ffffff" opacity="0.35"/>' % (-384 + i * 90 + 45 * 0))
    for i in range(-6, 20):
        for j in range(5):
            s.append(heart(-340 + i * 90 + (45 if j % 2 else 0), 60 + j * 110, 10, "#ffffff", 0,
                           extra='opacity="0.6"'))
    # the mirror behind the princess
    s.append(ellipse(512, 400, 300, 330, d.lin(P("YELLOW"), P("GOLD_DARK")), 6))
    s.append(ellipse(512, 400, 270, 300, d.lin("#f4fbff", P("SKY_LIGHT")), 5))
    s.append(path("M330,260 L420,180 M360,320 L470,220", "none", 14, stroke="#ffffff", extra='opacity="0.7"'))
    # the dressing table
    s.append('<rect x="-384" y="560" width="1792" height="208" fill="%s"/>' % d.lin(P("PURPLE_LIGHT"), P("PURPLE")))
    s.append(path("M-384,560 H1408", "none", 8, stroke="#ffffff"))
    # curtains at both sides
    for x, side in ((-40, 1), (1064, -1)):
        s.append(path("M%s,0 h%s C%s,200 %s,420 %s,560 h%s C%s,420 %s,200 %s,0 Z" % tuple(f(v) for v in (
            x - side * 200, side * 260, x + side * 40, x + side * 80, x + side * 20, -side * 220, x - side * 200,
            x - side * 210, x - side * 200)), d.lin(P("ROSE"), P("PINK_DARK")), 6))
    return "".join(s)


def bg_dressup(d):
    s = ['<rect x="-384" y="0" width="1792" height="768" fill="%s"/>' % d.lin("#efe6ff", "#d7c2ff")]
    for i in range(-5, 20):
        s.append(star(-360 + i * 100, 80 + (i % 3) * 90, 10, "#ffffff", sw=0, extra='opacity="0.7"'))
    # a tall arched window behind the princess, and bunting along the top at
    # either side of it: the middle stays clear for her tiara
    s.append(path("M300,560 V250 A212,212 0 0 1 724,250 V560 Z", d.lin(P("PINK_LIGHT"), P("PINK")), 8))
    s.append(path("M330,560 V256 A182,182 0 0 1 694,256 V560 Z", d.lin("#bfeaff", "#eafaff"), 5))
    s.append(line(512, 76, 512, 560, P("PINK"), 10) + line(330, 330, 694, 330, P("PINK"), 10))
    s += [circle(x, y, r, "#ffffff", 0) for x, y, r in ((400, 200, 26), (432, 190, 32), (466, 204, 24),
                                                         (590, 420, 22), (620, 410, 28), (650, 424, 20))]
    flags = []
    for i in range(-8, 26):
        x0 = -384 + i * 64
        if abs(x0 + 32 - 512) < 230:
            continue
        flags.append(path("M%d,%d l56,0 l-28,52 Z" % (x0 + 4, 30 + 10 * math.sin(i * 0.8)), col(i), 3))
    s.append(path("M-384,30 Q-40,60 300,30 M724,30 Q1064,60 1408,30", "none", 4))
    s += flags
    # wardrobes
    for x in (-300, 1110):
        s.append('<rect x="%d" y="120" width="300" height="560" rx="30" fill="%s" stroke="%s" stroke-width="6"/>' % (
            x, d.lin(P("PINK_LIGHT"), P("PINK")), OL))
        s.append(line(x + 150, 130, x + 150, 670, OL, 5))
        s += [circle(x + 150 + dx, 400, 9, P("GOLD"), 3) for dx in (-16, 16)]
    # floor and a round stage rug
    s.append('<rect x="-384" y="580" width="1792" height="188" fill="%s"/>' % d.lin("#f6d9b8", "#e0b890"))
    # a round stage under the princess's feet
    s.append(ellipse(512, 640, 250, 46, d.lin(P("PINK"), P("PINK_DARK")), 6))
    s.append(ellipse(512, 634, 210, 34, P("PINK_LIGHT"), 4))
    return "".join(s)


def ca_tower(d, x, base, w, h, roof, flag=None):
    """A castle tower: gradient walls, battlement ring, an arched window and
    a cone roof, its foot at (x, base)."""
    top = base - h
    s = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s" stroke="%s" stroke-width="4"/>' % (
        f(x - w / 2), f(top), f(w), f(h), d.lin("#ffffff", P("PURPLE_LIGHT"), vertical=False), OL)]
    s.append('<rect x="%s" y="%s" width="%s" height="14" rx="3" fill="%s" stroke="%s" stroke-width="4"/>' % (
        f(x - w / 2 - 6), f(top), f(w + 12), "#ffffff", OL))
    s.append(path("M%s,%s q%s,-%s %s,0 v%s h-%s Z" % (f(x - 9), f(top + 52), f(9), f(14), f(18), f(24), f(18)),
                  d.lin(P("SKY_LIGHT"), P("SKY")), 3))
    s.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(x - w / 2 - 10), f(top + 2), f(x), f(top - w * 1.25),
                                            f(x + w / 2 + 10), f(top + 2)), d.lin(roof, P("PURPLE_DARK")), 4))
    if flag:
        fy = top - w * 1.25
        s.append(line(x, fy, x, fy - 30, OL, 3))
        s.append(path("M%s,%s l26,8 l-26,8 Z" % (f(x), f(fy - 30)), flag, 3))
    return "".join(s)


def ca_castle(d, x, base):
    """The princess's castle on the far hill: a crenellated wall between
    towers, a gate with its portcullis, and a keep rising behind."""
    s = [ca_tower(d, x, base - 40, 66, 210, P("PURPLE"), P("PINK"))]
    # the wall and its battlements
    wall_top = base - 110
    s.append('<rect x="%s" y="%s" width="240" height="110" fill="%s" stroke="%s" stroke-width="4"/>' % (
        f(x - 120), f(wall_top), d.lin("#ffffff", P("PINK_LIGHT")), OL))
    for k in range(8):
        s.append('<rect x="%s" y="%s" width="18" height="16" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (
            f(x - 118 + k * 31), f(wall_top - 14), OL))
    s.append(path("M%s,%s v-44 a26,26 0 0 1 52,0 v44 Z" % (f(x - 26), f(base)), P("PURPLE_DARK"), 4))
    for k in range(4):
        s.append(line(x - 18 + k * 12, base - 60, x - 18 + k * 12, base, P("GOLD_DARK"), 3))
    s.append(line(x - 26, base - 34, x + 26, base - 34, P("GOLD_DARK"), 3))
    s.append(ca_tower(d, x - 130, base, 56, 170, P("PINK"), P("SKY")))
    s.append(ca_tower(d, x + 130, base, 56, 170, P("PINK"), P("YELLOW")))
    s.append(heart(x, wall_top + 30, 12, P("ROSE"), 3))
    return "".join(s)


def ca_tree(d, x, base, r):
    s = [path("M%s,%s q6,-%s 4,-%s h%s q-2,%s 4,%s Z" % (f(x - 12), f(base), f(r), f(r * 1.3), f(16), f(r * 0.3),
                                                       f(r * 1.3)), d.lin(P("BROWN"), P("BROWN_DARK")), 4)]
    for dx, dy, rr in ((-0.5, -1.5, 0.65), (0.5, -1.6, 0.7), (0, -2.15, 0.75)):
        s.append(circle(x + dx * r, base + dy * r, rr * r, d.lin(P("MINT"), P("GREEN")), 4))
    for dx, dy in ((-0.3, -2.3), (0.45, -1.8), (-0.6, -1.55)):
        s.append(circle(x + dx * r, base + dy * r, r * 0.09, P("ROSE"), 2))
    return "".join(s)


def ca_fence(x0, x1, y):
    s = []
    for x in range(int(x0), int(x1) + 1, 44):
        s.append(path("M%s,%s v-44 l9,-10 l9,10 v44 Z" % (f(x), f(y)), "#ffffff", 3))
    s.append('<rect x="%s" y="%s" width="%s" height="10" rx="4" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (
        f(x0 - 6), f(y - 34), f(x1 - x0 + 30), OL))
    return "".join(s)


def ca_cottage(d, x, base):
    """The coach house at the roadside, where the carriage is kept."""
    s = ['<rect x="%s" y="%s" width="180" height="120" fill="%s" stroke="%s" stroke-width="5"/>' % (
        f(x - 90), f(base - 120), d.lin(P("PINK_LIGHT"), P("PINK")), OL)]
    s.append(path("M%s,%s L%s,%s L%s,%s Z" % (f(x - 108), f(base - 116), f(x), f(base - 200), f(x + 108),
                                            f(base - 116)), d.lin(P("PURPLE"), P("PURPLE_DARK")), 5))
    s.append(path("M%s,%s v-70 a40,40 0 0 1 80,0 v70 Z" % (f(x - 40), f(base)), P("BROWN"), 4))
    s.append(line(x, base - 106, x, base, P("BROWN_DARK"), 4))
    s.append(circle(x, base - 160, 18, d.lin(P("SKY_LIGHT"), P("SKY")), 4))
    s.append(heart(x, base - 160, 8, P("ROSE"), 2))
    return "".join(s)


def ca_signpost(x, base):
    return (line(x, base, x, base - 120, P("BROWN_DARK"), 10) + line(x, base, x, base - 120, P("BROWN"), 5) +
            path("M%s,%s h-70 l-16,16 l16,16 h70 Z" % (f(x + 20), f(base - 118)), "#ffffff", 4) +
            heart(x - 28, base - 102, 8, P("ROSE"), 2))


def bg_carriage(d):
    s = ['<rect x="-384" y="0" width="1792" height="768" fill="%s"/>' % d.lin("#bfeaff", "#eafaff")]
    # sun and clouds
    s.append(circle(880, 110, 60, P("YELLOW"), 0))
    for x, y in ((-260, 120), (380, 80), (1200, 140), (700, 170), (-40, 230)):
        s += [circle(x + dx, y + dy, r, "#ffffff", 0) for dx, dy, r in ((0, 0, 34), (40, -16, 40), (84, 0, 32))]
    # the far hills, paler, with the castle on them left of the carriage
    s.append(path("M-384,470 C-200,400 60,380 260,440 C460,400 700,420 900,470 C1100,430 1300,420 1408,450 "
                  "V768 H-384 Z", d.lin("#d9f7e8", P("MINT")), 4))
    s.append(ca_castle(d, 190, 455))
    s.append(ca_tree(d, -250, 470, 46) + ca_tree(d, 1290, 470, 40))
    # the near hill
    s.append(path("M-384,520 C-100,420 200,460 500,500 C800,440 1100,420 1408,500 V768 H-384 Z",
                  d.lin(P("MINT"), P("GREEN")), 6))
    # the lane from the gate down to the road
    s.append(path("M175,470 C150,520 250,560 170,640 L260,640 C320,560 215,520 205,470 Z",
                  d.lin("#f8e6c2", "#f4d8a8"), 3))
    # wide screens: the coach house and a signpost at the right, trees and a
    # fence at the left, outside the 4:3 window
    s.append(ca_fence(-360, -70, 560) + ca_tree(d, -140, 590, 58))
    s.append(ca_cottage(d, 1230, 560) + ca_signpost(1090, 600))
    # the road, with a stone edge and the ruts of wheels
    s.append(path("M-384,650 C0,610 1000,610 1408,650 V768 H-384 Z", d.lin("#f4d8a8", "#d9b07a"), 5))
    for x in range(-370, 1408, 46):
        y = 650 - 40 * (1 - ((x - 512) / 896) ** 2) + 2
        s.append(ellipse(x, y, 18, 9, d.lin("#ffffff", "#c9c1d6"), 3))
    for dy, op in ((48, 0.35), (96, 0.3)):
        s.append(path("M-384,%d C0,%d 1000,%d 1408,%d" % (650 + dy, 612 + dy, 612 + dy, 650 + dy), "none", 6,
                      stroke="#b98a5e", extra='opacity="%s"' % op))
    for x, y, r in ((-200, 720, 6), (90, 700, 5), (430, 742, 7), (760, 712, 5), (1010, 735, 6), (1260, 705, 5)):
        s.append(ellipse(x, y, r * 1.6, r, "#e2c596", 2))
    s += [daisy(x, y, 14) for x, y in ((-300, 580), (-120, 600), (60, 560), (980, 570), (1180, 590), (1340, 560),
                                        (300, 560), (700, 545))]
    return "".join(s)


def main():
    listed = os.path.join(OUT, "centred.list")
    if os.path.exists(listed):
        os.remove(listed)
    # ---------------- make-up
    c = placed(*MU_CHAR)
    c.add(mu_character(c))
    write_placed("PrincessMakeUp_Character", c)
    for cat, fn in MU_ITEMS.items():
        for j in range(1, 11):
            d = placed(*MU_HOLD[cat])
            d.add(fn(j - 1, d))
            write_placed("PrincessMakeUp_Item_%d_Use_%d" % (cat, j), d)
            item_tile("PrincessMakeUp_Item_%d_Panel_%d" % (cat, j), mu_character,
                      lambda dd, fn=fn, j=j: fn(j - 1, dd), MU_FOCUS[cat])
    # ---------------- dress-up
    c = placed(*DU_CHAR)
    c.add(du_character(c))
    write_placed("PrincessDressUp_Character", c)
    hnd = placed(*DU_HAND)
    hnd.add(du_hand(hnd))
    write_placed("PrincessDressUp_Character_Hand", hnd)

    def du_whole(dd):
        return du_character(dd) + du_hand(dd)

    for cat, fn in DU_ITEMS.items():
        for j in range(1, 11):
            d = placed(*DU_HOLD[cat])
            d.add(fn(j - 1, d))
            write_placed("PrincessDressUp_Item_%d_Use_%d" % (cat, j), d)
            focus = DU_HELD_FOCUS.get(j, DU_FOCUS[cat]) if fn is du_held else DU_FOCUS[cat]
            item_tile("PrincessDressUp_Item_%d_Panel_%d" % (cat, j), du_whole,
                      lambda dd, fn=fn, j=j: fn(j - 1, dd), focus)
    # ---------------- carriage
    c = placed(*CA_CHAR)
    c.add(ca_carriage(c))
    write_placed("Princess_BaggiDressUp_View_Character", c)
    p = placed(*CA_PONY)
    p.add(ca_pony(p))
    write_placed("Princess_Baggi_View_Character_Hand", p)
    for cat, fn in CA_ITEMS.items():
        for j in range(1, 6):
            d = placed(*CA_HOLD[cat])
            d.add(fn(j - 1, d))
            write_placed("Princess_BaggiDressUp_View_Item_%d_Use_%d" % (cat, j), d)

    # ---------------- category buttons
    mu_icons = [icon_palette, icon_eye, icon_lipstick,
                icon_of(lambda d: mu_sticker(0, d, (0, 0), 24), 1.5, 0, 0),
                icon_blush, icon_comb,
                icon_of(lambda d: mu_earrings(3, d), 1.1, 658, 510),
                icon_of(lambda d: mu_necklace(1, d), 0.5, 512, 646),
                icon_of(lambda d: mu_crown(0, d), 0.42, 512, 200)]
    tints = [(P("PINK_LIGHT"), P("PINK")), (P("SKY_LIGHT"), P("SKY")), (P("PURPLE_LIGHT"), P("PURPLE")),
             ("#fff3b0", P("YELLOW")), (P("PINK_LIGHT"), P("ROSE")), ("#d6fbe9", P("MINT")),
             (P("SKY_LIGHT"), P("SKY_DARK")), (P("PURPLE_LIGHT"), P("PURPLE_DARK")), ("#fff3b0", P("ORANGE"))]
    for i, ic in enumerate(mu_icons):
        round_button("PrincessMakeUp_Button_%d" % (i + 1), ic, *tints[i])
    du_icons = [icon_dress, icon_comb,
                icon_of(lambda d: du_bow(0, d), 1.2, *DU_BOW_AT),
                icon_of(lambda d: du_necklace(1, d), 0.9, 512, 340),
                icon_of(lambda d: du_tiara(0, d), 0.55, 512, 124),
                icon_of(lambda d: du_held(0, d), 0.5, DU_HANDPOS[0], DU_HANDPOS[1] + 40),
                icon_of(lambda d: du_shoes(6, d), 0.75, 512, 776)]
    for i, ic in enumerate(du_icons):
        round_button("PrincessDressUp_Button_%d" % (i + 1), ic, *tints[(i + 2) % 9])
    ca_icons = [icon_in_face(lambda d: ca_lantern(0, d), 0.6, *ca_at(CA_LANTERN[0] + 8, CA_LANTERN[1] + 4)),
                icon_in_face(lambda d: ca_wheels(0, d), 0.4, *ca_at(*coach.g(*coach.FW1))),
                icon_in_face(lambda d: ca_roof(0, d), 0.45, *ca_at(CA_ROOF[0], CA_ROOF[1] - 30)),
                icon_of(lambda d: ca_blanket(0, d), 0.62, 840, 548),
                icon_of(lambda d: flower(0, 0, 30, P("PINK"), P("YELLOW")), 1.0, 0, 0),
                icon_curtain]
    for i, ic in enumerate(ca_icons):
        round_button("Princess_BaggiDressUp_View_Button_%d" % (i + 1), ic, *tints[(i + 4) % 9])

    lock_picture()
    title_princess()
    background("PrincessMakeUp_BG", bg_makeup)
    background("PrincessDressUp_BG", bg_dressup)
    background("Princess_Baggi_View_Bg", bg_carriage)


if __name__ == "__main__":
    main()
