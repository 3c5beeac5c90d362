#!/usr/bin/env python3
"""Writes the room cleaning SVG source (svg/room.svg) and its crop list.

The whole bedroom is drawn on one canvas: a 1792 x 768 frame whose middle
1024 points are the 4:3 window, y pointing down (canvas x = 896 + dx,
canvas y = 768 - game y, for a sprite the game puts at (W/2 + dx, y)).
Every sprite is a group of class "layer" drawn where the game puts it;
build.sh shows one group at a time and crops the frame around the sprite's
position, so the dust lies on the mirror, the termites on their wall, each
accessory on the outline of its place and the lamp on the nightstand.

Tools line up with nothing but themselves; they are drawn on the same canvas
around convenient points of their own (crop centres in SPRITES).

Colours are @PAL_*@ placeholders filled by art/common/render.sh.
Run it again after changing a shape; the SVG it writes is committed.
"""
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "svg")

OL = "@PAL_OUTLINE@"
CX = 896  # canvas x of the window centre


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def P(dx, y):
    """Canvas point of the game point (W/2 + dx, y)."""
    return CX + dx, 768 - y


# --------------------------------------------------------------- the crops
# id, file (without the common prefix), game dx, game y, width, height.
# Aligned sprites sit where the game puts them; tools anywhere free.
PREFIX = "PrincessRoomCleaning_View_"
SPRITES = [
    ("Bed", "Bed.png", 179, 269, 470, 330),
    ("Stool", "Stool.png", 426, 171, 184, 124),
    ("Pillow_1", "Pillow_1.png", 318, 305, 124, 84),
    ("Pillow_2", "Pillow_2.png", 354, 290, 124, 84),
    ("Jummer", "Jummer.png", 0, 709, 250, 130),
    ("TableLamp", "TableLamp.png", 398, 277, 104, 134),
    ("FloorWater", "FloorWater.png", -201, 165, 270, 116),
    ("MirrorDust", "MirrorDust.png", -98, 550, 190, 244),
    ("Udhi_Dust", "Udhi_Dust.png", -388, 593, 226, 186),
    ("Udhi", "Udhi.png", -388, 593, 150, 120),
    ("Acc1", "Acessories_1.png", -238, 273, 90, 100),
    ("Acc2", "Acessories_2.png", 88, 284, 96, 100),
    ("Acc3", "Acessories_3.png", 151, 280, 96, 90),
    ("Acc4", "Acessories_4.png", 472, 252, 90, 90),
    ("Acc5", "Acessories_5.png", 145, 198, 110, 80),
    ("Acc6", "Acessories_6.png", 244, 267, 96, 90),
    ("Acc7", "Acessories_7.png", -429, 398, 90, 90),
    ("Acc8", "Acessories_8.png", -428, 347, 84, 100),
    ("Acc9", "Acessories_9.png", -482, 337, 80, 80),
    ("Web1", "SpiderWeb_1.png", -364, 721, 190, 110),
    ("Web2", "SpiderWeb_2.png", 281, 656, 150, 150),
    ("Web3", "SpiderWeb_3.png", 93, 635, 140, 170),
    ("Web4", "SpiderWeb_4.png", 440, 653, 150, 150),
    ("Web5", "SpiderWeb_5.png", 322, 433, 130, 130),
    ("Basket", "ClothBasket.png", 197, 136, 180, 130),
    ("BasketTop", "ClothBasketTop.png", 197, 201, 190, 90),
    ("Cloth1", "Cloth_1.png", 33, 285, 130, 100),
    ("Cloth2", "Cloth_2.png", 342, 276, 130, 100),
    ("Cloth3", "Cloth_3.png", 230, 281, 130, 100),
    # Tools: below the window's floor line is free canvas for them.
    ("Mop", "PaniPotu.png", -780, 300, 150, 270),
    ("MirrorSpray", "MirrorSpray.png", -620, 300, 160, 240),
    ("Wiper", "MirrorWiper.png", -620, 560, 150, 160),
    ("Remover", "spiderWebRemover.png", 690, 400, 130, 440),
    ("TermiteSpray", "UdhaI_Spray.png", 820, 300, 160, 240),
    ("DustRemover", "UdhaiDustRemover.png", 820, 560, 150, 130),
]

# Where each accessory belongs (game dx, y) and how it is drawn there.
PLACES = {1: (-238, 273), 2: (88, 284), 3: (151, 280), 4: (472, 252), 5: (145, 198),
          6: (244, 267), 7: (-429, 398), 8: (-428, 347), 9: (-482, 337)}
LAMP_PLACE = (398, 277)

# Room geometry (game y): the wall meets the floor here.
FLOOR_Y = 380
BED_TOP = 250       # the blanket's top, where things on the bed stand
STOOL_TOP = 221     # the nightstand's top
CABINET_TOP = 312   # the low cabinet on the left wall
SIDE_TABLE_TOP = 238


def layer(name, body):
    return '<g id="%s" class="layer">\n%s\n</g>\n' % (name, body)


def at(dx, y, body, extra=""):
    x, yy = P(dx, y)
    return '<g transform="translate(%s %s)%s">%s</g>' % (f(x), f(yy), extra, body)


S = 'stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'


def st(w=4):
    return S % (OL, w)


# ------------------------------------------------------------- furniture

def bed():
    # Side view, headboard on the right; (0, 0) = the bed's game point.
    o = []
    # legs
    for x in (-195, -150, 150, 195):
        o.append('<rect x="%d" y="110" width="18" height="36" rx="6" fill="@PAL_BROWN_DARK@" %s/>' % (x - 9, st(3)))
    # frame
    o.append('<rect x="-215" y="40" width="430" height="80" rx="22" fill="url(#woodv)" %s/>' % st())
    # mattress and blanket
    o.append('<rect x="-198" y="-2" width="380" height="56" rx="24" fill="@PAL_CREAM@" %s/>' % st())
    o.append('<path d="M-200,20 Q-200,-20 -150,-20 L170,-20 Q180,-20 180,10 L180,60 Q40,80 -110,66 '
             'Q-200,60 -205,95 Z" fill="url(#blanket)" %s/>' % st())
    # quilt hearts
    for x, y in ((-120, 20), (-40, 30), (40, 24), (120, 30)):
        o.append('<path d="M%d,%d c-6,-10 -20,-4 -14,8 l14,12 l14,-12 c6,-12 -8,-18 -14,-8 z" '
                 'fill="@PAL_PINK_LIGHT@" opacity="0.9"/>' % (x, y))
    o.append('<path d="M-190,-8 Q0,-26 175,-10" fill="none" stroke="#ffffff" stroke-width="6" '
             'stroke-linecap="round" opacity="0.6"/>')
    # footboard (left)
    o.append('<path d="M-230,125 L-230,-40 Q-230,-70 -205,-70 Q-180,-70 -180,-40 L-180,125 Z" '
             'fill="url(#woodv)" %s/>' % st())
    o.append('<circle cx="-205" cy="-78" r="12" fill="url(#gold)" %s/>' % st(3))
    # headboard (right), tall with a heart
    o.append('<path d="M172,130 L172,-100 Q172,-150 200,-150 Q228,-150 228,-100 L228,130 Z" '
             'fill="url(#woodv)" %s/>' % st())
    o.append('<path d="M200,-92 c-8,-14 -28,-6 -20,10 l20,18 l20,-18 c8,-16 -12,-24 -20,-10 z" '
             'fill="@PAL_PINK@" %s/>' % st(3))
    o.append('<circle cx="200" cy="-158" r="13" fill="url(#gold)" %s/>' % st(3))
    return at(179, 269, "".join(o))


def stool():
    # The nightstand: its top at STOOL_TOP, its feet on the floor.
    t = 171 - STOOL_TOP  # -50: the top, from the stool's point
    o = ['<g filter="url(#shadow)">',
         '<rect x="-66" y="%d" width="132" height="86" rx="12" fill="url(#pinkgrad)" %s/>' % (t + 16, st()),
         '<rect x="-80" y="%d" width="160" height="22" rx="10" fill="url(#woodv)" %s/>' % (t, st()),
         '<rect x="-54" y="%d" width="108" height="32" rx="8" fill="@PAL_PINK_LIGHT@" %s/>' % (t + 28, st(3)),
         '<circle cx="0" cy="%d" r="6" fill="url(#gold)" %s/>' % (t + 44, st(2.5)),
         '<rect x="-54" y="%d" width="108" height="32" rx="8" fill="@PAL_PINK_LIGHT@" %s/>' % (t + 64, st(3)),
         '<circle cx="0" cy="%d" r="6" fill="url(#gold)" %s/>' % (t + 80, st(2.5)),
         '</g>']
    return at(426, 171, "".join(o))


def pillow(dx, y, fill, trim):
    o = ['<g filter="url(#shadow)">',
         '<path d="M-50,-20 Q-58,-30 -44,-32 Q0,-22 44,-32 Q58,-30 50,-20 Q56,0 50,20 Q58,30 44,32 '
         'Q0,22 -44,32 Q-58,30 -50,20 Q-56,0 -50,-20 Z" fill="%s" %s/>' % (fill, st()),
         '<path d="M-36,-14 Q0,-6 36,-14" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % trim,
         '<path d="M-30,14 Q0,20 30,14" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" '
         'opacity="0.7"/>' % trim,
         '</g>']
    return at(dx, y, "".join(o))


def chandelier():
    o = ['<line x1="0" y1="-80" x2="0" y2="-20" stroke="@PAL_GOLD_DARK@" stroke-width="5"/>',
         '<g filter="url(#shadow)">',
         '<path d="M-100,0 Q-60,40 0,40 Q60,40 100,0" fill="none" stroke="@PAL_GOLD_DARK@" stroke-width="14" '
         'stroke-linecap="round"/>',
         '<path d="M-100,0 Q-60,40 0,40 Q60,40 100,0" fill="none" stroke="@PAL_YELLOW@" stroke-width="7" '
         'stroke-linecap="round"/>',
         '<ellipse cx="0" cy="-16" rx="26" ry="14" fill="url(#gold)" %s/>' % st(3)]
    for x in (-100, -50, 0, 50, 100):
        y = 0 if abs(x) == 100 else (28 if abs(x) == 50 else 40)
        o.append('<rect x="%d" y="%d" width="14" height="26" rx="4" fill="@PAL_CREAM@" %s/>' % (x - 7, y - 26, st(2.5)))
        o.append('<path d="M%d,%d q-7,-10 0,-20 q7,10 0,20 z" fill="@PAL_YELLOW@" %s/>' % (x, y - 28, st(2)))
        o.append('<circle cx="%d" cy="%d" r="7" fill="url(#crystal)" %s/>' % (x, y + 12, st(2)))
    o.append('</g>')
    return at(0, 709, "".join(o))


def table_lamp():
    # Upright, drawn on the nightstand: base on its top, shade above.
    base = 277 - STOOL_TOP  # from the lamp's point down to the stool top
    o = [
         '<ellipse cx="0" cy="%d" rx="28" ry="9" fill="url(#gold)" %s/>' % (base - 6, st(3)),
         '<rect x="-6" y="%d" width="12" height="44" rx="5" fill="url(#gold)" %s/>' % (base - 50, st(3)),
         '<circle cx="0" cy="%d" r="11" fill="@PAL_PINK@" %s/>' % (base - 30, st(3)),
         '<path d="M-26,-52 L26,-52 L44,2 L-44,2 Z" fill="url(#lampshade)" %s/>' % st(),
         '<path d="M-40,-4 Q-20,6 0,-4 Q20,6 40,-4" fill="none" stroke="@PAL_PINK_DARK@" stroke-width="4" '
         'stroke-linecap="round"/>',
         '<path d="M-16,-44 L-26,-6" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>']
    return "".join(o)


# ------------------------------------------------------------ accessories
# Each drawn around its place's point (0, 0), canvas y down; the bottom of
# the thing stands on whatever holds it there.

def acc_perfume():
    b = 273 - SIDE_TABLE_TOP  # 35 below the point
    return ('<path d="M-20,%d Q-24,%d -18,%d L18,%d Q24,%d 20,%d Z" fill="url(#perfume)" %s/>'
            % (b, b - 22, b - 46, b - 46, b - 22, b, st(3.5)) +
            '<rect x="-8" y="%d" width="16" height="10" rx="3" fill="url(#gold)" %s/>' % (b - 56, st(3)) +
            '<circle cx="0" cy="%d" r="11" fill="@PAL_PINK@" %s/>' % (b - 68, st(3)) +
            '<path d="M-10,%d Q-12,%d -6,%d" fill="none" stroke="#ffffff" stroke-width="4" '
            'stroke-linecap="round" opacity="0.8"/>' % (b - 8, b - 22, b - 38) +
            '<path d="M0,%d c-4,-7 -13,-3 -9,4 l9,8 l9,-8 c4,-7 -5,-11 -9,-4 z" fill="@PAL_ROSE@"/>' % (b - 26))


def acc_teddy():
    b = 284 - BED_TOP  # 34
    fur = 'fill="url(#teddy)" ' + st(3.5)
    return ('<ellipse cx="-22" cy="%d" rx="11" ry="9" %s/>' % (b - 8, fur) +
            '<ellipse cx="22" cy="%d" rx="11" ry="9" %s/>' % (b - 8, fur) +
            '<ellipse cx="0" cy="%d" rx="24" ry="22" %s/>' % (b - 24, fur) +
            '<ellipse cx="0" cy="%d" rx="13" ry="12" fill="@PAL_CREAM@" opacity="0.9"/>' % (b - 22) +
            '<circle cx="-19" cy="%d" r="9" %s/>' % (b - 62, fur) +
            '<circle cx="19" cy="%d" r="9" %s/>' % (b - 62, fur) +
            '<circle cx="0" cy="%d" r="20" %s/>' % (b - 50, fur) +
            '<ellipse cx="0" cy="%d" rx="9" ry="7" fill="@PAL_CREAM@"/>' % (b - 44) +
            '<circle cx="-7" cy="%d" r="3" fill="@PAL_SHADOW@"/><circle cx="7" cy="%d" r="3" fill="@PAL_SHADOW@"/>'
            % (b - 53, b - 53) +
            '<ellipse cx="0" cy="%d" rx="4" ry="3" fill="@PAL_SHADOW@"/>' % (b - 46) +
            '<path d="M-9,%d l9,-6 l9,6 l-9,6 z M-9,%d l-8,-6 v12 z M9,%d l8,-6 v12 z" fill="@PAL_PINK@" %s/>'
            % (b - 33, b - 33, b - 33, st(2)))


def acc_crown():
    b = 280 - BED_TOP + 10  # stands on a little cushion
    return ('<rect x="-34" y="%d" width="68" height="14" rx="7" fill="@PAL_PURPLE@" %s/>' % (b - 12, st(3)) +
            '<path d="M-28,%d L-32,%d L-15,%d L0,%d L15,%d L32,%d L28,%d Z" fill="url(#gold)" %s/>'
            % (b - 12, b - 48, b - 30, b - 54, b - 30, b - 48, b - 12, st(3.5)) +
            '<circle cx="-32" cy="%d" r="5" fill="@PAL_PINK@" %s/>' % (b - 50, st(2)) +
            '<circle cx="32" cy="%d" r="5" fill="@PAL_PINK@" %s/>' % (b - 50, st(2)) +
            '<circle cx="0" cy="%d" r="6" fill="@PAL_SKY@" %s/>' % (b - 57, st(2)) +
            '<circle cx="0" cy="%d" r="6" fill="@PAL_ROSE@" %s/>' % (b - 24, st(2)) +
            '<circle cx="-16" cy="%d" r="4" fill="@PAL_SKY_LIGHT@"/><circle cx="16" cy="%d" r="4" '
            'fill="@PAL_SKY_LIGHT@"/>' % (b - 21, b - 21))


def acc_clock():
    b = 252 - STOOL_TOP  # 31
    c = b - 30
    return ('<path d="M-14,%d l-7,9 M14,%d l7,9" %s fill="none"/>' % (b - 8, b - 8, st(5)) +
            '<circle cx="-17" cy="%d" r="10" fill="url(#gold)" %s/>' % (c - 22, st(3)) +
            '<circle cx="17" cy="%d" r="10" fill="url(#gold)" %s/>' % (c - 22, st(3)) +
            '<circle cx="0" cy="%d" r="26" fill="@PAL_SKY@" %s/>' % (c, st(3.5)) +
            '<circle cx="0" cy="%d" r="19" fill="#ffffff" %s/>' % (c, st(2.5)) +
            '<path d="M0,%d v-12 M0,%d l9,5" %s fill="none"/>' % (c, c, st(3)) +
            ''.join('<circle cx="%s" cy="%s" r="1.8" fill="@PAL_OUTLINE@"/>'
                    % (f(15 * math.sin(k * math.pi / 2)), f(c - 15 * math.cos(k * math.pi / 2))) for k in range(4)))


def acc_slippers():
    o = []
    for sx in (-24, 24):
        o.append('<g transform="translate(%d 0) rotate(%d)">' % (sx, -8 if sx < 0 else 8))
        o.append('<ellipse cx="0" cy="0" rx="19" ry="32" fill="@PAL_PINK@" %s/>' % st(3.5))
        o.append('<path d="M-18,-6 Q0,-34 18,-6 Q0,4 -18,-6 Z" fill="@PAL_PINK_LIGHT@" %s/>' % st(3))
        o.append('<circle cx="0" cy="-14" r="7" fill="#ffffff" %s/>' % st(2.5))
        o.append('</g>')
    return "".join(o)


def acc_heart():
    b = 267 - BED_TOP + 2
    return ('<path d="M0,%d C-10,%d -44,%d -40,%d C-36,%d -8,%d 0,%d C8,%d 36,%d 40,%d C44,%d 10,%d 0,%d Z" '
            'fill="url(#heart)" %s/>'
            % (b, b - 8, b - 30, b - 46, b - 62, b - 62, b - 46, b - 62, b - 62, b - 46, b - 30, b - 8, b, st(3.5)) +
            '<path d="M-26,%d Q-26,%d -16,%d" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
            'opacity="0.75"/>' % (b - 40, b - 52, b - 54) +
            ''.join('<circle cx="%d" cy="%d" r="2.5" fill="@PAL_PINK_DARK@"/>' % (x, b - 32 + abs(x) // 3)
                    for x in (-24, -12, 0, 12, 24)))


def acc_frame():
    return ('<path d="M-14,-26 L0,-42 L14,-26" fill="none" stroke="@PAL_BROWN_DARK@" stroke-width="3"/>' +
            '<rect x="-32" y="-26" width="64" height="52" rx="8" fill="url(#gold)" %s/>' % st(3.5) +
            '<rect x="-22" y="-17" width="44" height="34" rx="4" fill="@PAL_SKY_LIGHT@" %s/>' % st(2.5) +
            '<path d="M-22,14 Q-8,-2 4,10 Q12,2 22,10 L22,17 L-22,17 Z" fill="@PAL_GREEN@"/>' +
            '<circle cx="10" cy="-7" r="6" fill="@PAL_YELLOW@"/>' +
            '<path d="M-8,-2 c-3,-6 -11,-2 -8,3 l8,7 l8,-7 c3,-5 -5,-9 -8,-3 z" fill="@PAL_ROSE@"/>')


def acc_vase():
    b = 347 - CABINET_TOP  # 35
    o = ['<path d="M0,%d Q-6,%d -16,%d M0,%d Q6,%d 18,%d M0,%d V%d" fill="none" stroke="@PAL_GREEN_DARK@" '
         'stroke-width="4" stroke-linecap="round"/>'
         % (b - 34, b - 50, b - 58, b - 34, b - 48, b - 56, b - 34, b - 64)]
    for x, y, c in ((-16, b - 60, "@PAL_ROSE@"), (18, b - 58, "@PAL_YELLOW@"), (0, b - 67, "@PAL_PURPLE@")):
        for k in range(5):
            a = k * 2 * math.pi / 5
            o.append('<circle cx="%s" cy="%s" r="6" fill="%s" %s/>'
                     % (f(x + 7 * math.cos(a)), f(y + 7 * math.sin(a)), c, st(2)))
        o.append('<circle cx="%d" cy="%d" r="4" fill="#ffffff"/>' % (x, y))
    o.append('<path d="M-12,%d Q-24,%d -14,%d L-9,%d L9,%d L14,%d Q24,%d 12,%d Z" fill="url(#skygrad)" %s/>'
             % (b, b - 16, b - 30, b - 36, b - 36, b - 30, b - 16, b, st(3.5)))
    o.append('<path d="M-10,%d Q-14,%d -8,%d" fill="none" stroke="#ffffff" stroke-width="4" '
             'stroke-linecap="round" opacity="0.8"/>' % (b - 8, b - 18, b - 27))
    return "".join(o)


def acc_ball():
    b = 337 - CABINET_TOP  # 25: the ball's centre is its point
    return ('<circle cx="0" cy="%d" r="24" fill="@PAL_WHITE@" %s/>' % (b - 25, st(3.5)) +
            '<path d="M0,-24 Q-22,0 0,24 Q-14,0 0,-24 Z" fill="@PAL_RED@"/>' +
            '<path d="M0,-24 Q22,0 0,24 Q14,0 0,-24 Z" fill="@PAL_SKY@"/>' +
            '<path d="M-23,-6 Q-12,0 -17,14 Q-24,4 -23,-6 Z M23,-6 Q12,0 17,14 Q24,4 23,-6 Z" fill="@PAL_YELLOW@"/>' +
            '<circle cx="0" cy="0" r="24" fill="none" %s/>' % st(3.5) +
            '<ellipse cx="-9" cy="-12" rx="6" ry="4" fill="#ffffff" opacity="0.8"/>')


ACC = {1: acc_perfume, 2: acc_teddy, 3: acc_crown, 4: acc_clock, 5: acc_slippers, 6: acc_heart,
       7: acc_frame, 8: acc_vase, 9: acc_ball}


def shapes():
    """The lamp's and the accessories' shapes, bare (id NAME_shape) and with
    their drop shadow (id NAME_art): sprites use the art, the places'
    outlines are made from the bare shapes."""
    out = []
    for name, body in [("lamp", table_lamp())] + [("acc%d" % i, ACC[i]()) for i in range(1, 10)]:
        out.append('<g id="%s_shape">%s</g>' % (name, body))
        out.append('<g id="%s_art" filter="url(#shadow)"><use xlink:href="#%s_shape"/></g>' % (name, name))
    return "".join(out)


def outlines(which):
    """The outlines of the places in `which` (1-9, 0 = the lamp): a white ring
    just inside each silhouette and a faint fill, where the thing belongs."""
    o = []
    for i in which:
        dx, y = LAMP_PLACE if i == 0 else PLACES[i]
        ref = "lamp_shape" if i == 0 else "acc%d_shape" % i
        o.append(at(dx, y, '<use xlink:href="#%s" filter="url(#outline)"/>' % ref))
    return "".join(o)


# ------------------------------------------------------------------- mess

def floor_water():
    rnd = random.Random(3)
    pts = []
    n = 14
    for k in range(n):
        a = 2 * math.pi * k / n
        r = 1 + 0.18 * rnd.uniform(-1, 1)
        pts.append((118 * r * math.cos(a), 42 * r * math.sin(a)))
    d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
    for k in range(n):
        p0, p1, p2, p3 = pts[k - 1], pts[k], pts[(k + 1) % n], pts[(k + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C%s,%s %s,%s %s,%s" % tuple(f(v) for v in (c1 + c2 + p2))
    o = ['<path d="%sZ" fill="url(#water)" stroke="@PAL_SKY_DARK@" stroke-width="4"/>' % d,
         '<ellipse cx="-40" cy="-12" rx="36" ry="8" fill="#ffffff" opacity="0.7"/>',
         '<ellipse cx="34" cy="10" rx="22" ry="5" fill="#ffffff" opacity="0.55"/>']
    for x, y, r in ((-126, 20, 9), (122, -18, 7), (100, 34, 6), (-96, -34, 6)):
        o.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#water)" stroke="@PAL_SKY_DARK@" '
                 'stroke-width="3"/>' % (x, y, r + 3, r))
    return at(-201, 165, "".join(o))


def mirror_dust():
    rnd = random.Random(7)
    o = ['<clipPath id="glassclip"><ellipse cx="0" cy="0" rx="84" ry="110"/></clipPath>',
         '<g clip-path="url(#glassclip)">',
         '<ellipse cx="0" cy="0" rx="84" ry="110" fill="#b9a78f" opacity="0.55"/>']
    for _ in range(26):
        x, y = rnd.uniform(-80, 80), rnd.uniform(-105, 105)
        r = rnd.uniform(10, 28)
        o.append('<circle cx="%s" cy="%s" r="%s" fill="url(#smudge)"/>' % (f(x), f(y), f(r)))
    for _ in range(5):
        x, y = rnd.uniform(-60, 50), rnd.uniform(-90, 70)
        o.append('<path d="M%s,%s q20,%s 40,%s" fill="none" stroke="#8a7257" stroke-width="5" '
                 'stroke-linecap="round" opacity="0.5"/>' % (f(x), f(y), f(rnd.uniform(-10, 10)), f(rnd.uniform(-6, 6))))
    # finger marks
    for x, y in ((-30, 20), (-12, 8), (8, 14)):
        o.append('<ellipse cx="%d" cy="%d" rx="8" ry="12" fill="none" stroke="#8a7257" stroke-width="2.5" '
                 'opacity="0.6"/>' % (x, y))
    o.append('</g>')
    return at(-98, 550, "".join(o))


def termite_dust():
    rnd = random.Random(11)
    o = ['<clipPath id="panelclip"><rect x="-100" y="-78" width="200" height="156" rx="14"/></clipPath>',
         '<g clip-path="url(#panelclip)">']
    # gnawed tunnels
    for _ in range(6):
        x, y = rnd.uniform(-80, 60), rnd.uniform(-60, 60)
        d = "M%s,%s" % (f(x), f(y))
        for _ in range(4):
            x += rnd.uniform(8, 26)
            y += rnd.uniform(-14, 14)
            d += " L%s,%s" % (f(x), f(y))
        o.append('<path d="%s" fill="none" stroke="#5b3419" stroke-width="7" stroke-linecap="round" '
                 'stroke-linejoin="round"/>' % d)
    for _ in range(12):
        x, y = rnd.uniform(-85, 85), rnd.uniform(-65, 65)
        r = rnd.uniform(4, 9)
        o.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#4a2a14" stroke="#2f1a0c" stroke-width="2"/>'
                 % (f(x), f(y), f(r), f(r * 0.8)))
    o.append('</g>')
    # sawdust crumbling out and heaped below
    for _ in range(60):
        x, y = rnd.uniform(-95, 95), rnd.uniform(-70, 88)
        o.append('<circle cx="%s" cy="%s" r="%s" fill="#e3c08c" stroke="#a87a45" stroke-width="1"/>'
                 % (f(x), f(y), f(rnd.uniform(1.8, 4))))
    o.append('<path d="M-70,92 Q-40,70 -10,92 Q20,74 50,92 Q70,80 90,92 Z" fill="#e3c08c" stroke="#a87a45" '
             'stroke-width="2.5"/>')
    return at(-388, 593, "".join(o))


def termites():
    o = []
    for x, y, a in ((-42, -22, -20), (18, -34, 25), (40, 14, 160), (-18, 24, 200), (-56, 30, -60)):
        o.append('<g transform="translate(%d %d) rotate(%d)">' % (x, y, a))
        for k in (-1, 0, 1):
            o.append('<path d="M%d,-2 l-6,-9 M%d,2 l-6,9" stroke="@PAL_BROWN_DARK@" stroke-width="2.5" '
                     'stroke-linecap="round"/>' % (k * 7, k * 7))
            o.append('<path d="M%d,-2 l6,-9 M%d,2 l6,9" stroke="@PAL_BROWN_DARK@" stroke-width="2.5" '
                     'stroke-linecap="round" transform="scale(-1 1)"/>' % (k * 7, k * 7))
        o.append('<ellipse cx="-6" cy="0" rx="14" ry="8" fill="@PAL_CREAM@" %s/>' % st(2.5))
        o.append('<circle cx="12" cy="0" r="7" fill="@PAL_ORANGE@" %s/>' % st(2.5))
        o.append('<path d="M17,-4 l6,-6 M17,4 l6,6" stroke="@PAL_OUTLINE@" stroke-width="2.5" '
                 'stroke-linecap="round"/>')
        o.append('<circle cx="14" cy="-2.5" r="1.8" fill="@PAL_SHADOW@"/><circle cx="14" cy="2.5" r="1.8" '
                 'fill="@PAL_SHADOW@"/>')
        o.append('</g>')
    return at(-388, 593, "".join(o))


def web(dx, y, kind, seed):
    """Spider webs: 'corner' fans hang from a top edge, 'round' ones are whole."""
    rnd = random.Random(seed)
    o = []
    col = "#8e7fa6"
    if kind == "round":
        spokes, rings, rx, ry = 9, 5, 56, 56
        cxy = (0, 0)
        angles = [2 * math.pi * k / spokes + rnd.uniform(-0.1, 0.1) for k in range(spokes)]
    else:
        spokes, rings, rx, ry = 7, 5, 90 if kind == "wide" else 66, 92 if kind == "wide" else 66
        cxy = (0, -50 if kind == "wide" else -60)
        angles = [math.pi * (0.08 + 0.84 * k / (spokes - 1)) for k in range(spokes)]
    cx, cy = cxy
    ends = [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in angles]
    for ex, ey in ends:
        o.append('<line x1="%d" y1="%d" x2="%s" y2="%s" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                 % (cx, cy, f(ex), f(ey), col))
    for r in range(1, rings + 1):
        t = r / rings
        pts = [(cx + (ex - cx) * t, cy + (ey - cy) * t) for ex, ey in ends]
        d = "M%s,%s" % (f(pts[0][0]), f(pts[0][1]))
        seq = pts[1:] + ([pts[0]] if kind == "round" else [])
        prev = pts[0]
        for p in seq:
            mx, my = (prev[0] + p[0]) / 2, (prev[1] + p[1]) / 2
            # threads sag towards the centre
            mx, my = mx + (cx - mx) * 0.12, my + (cy - my) * 0.12
            d += " Q%s,%s %s,%s" % (f(mx), f(my), f(p[0]), f(p[1]))
            prev = p
        o.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>' % (d, col))
    # a white sheen so the web reads on the pale wall
    o.insert(0, '<g opacity="0.55" transform="translate(1.5 1.5)">%s</g>'
             % "".join(s.replace(col, "#ffffff") for s in o))
    if seed % 2:
        sx, sy = ends[len(ends) // 2]
        sx, sy = (cx + sx) / 2, (cy + sy) / 2 + 8
        o.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="2"/>'
                 % (f(sx), f(sy - 20), f(sx), f(sy), col))
        o.append(spider(sx, sy))
    return at(dx, y, "".join(o))


def spider(x, y):
    o = ['<g transform="translate(%s %s)">' % (f(x), f(y))]
    for k in range(4):
        a = -30 + k * 22
        for s in (-1, 1):
            o.append('<path d="M0,0 q%d,%d %d,%d" fill="none" stroke="@PAL_SHADOW@" stroke-width="2.5" '
                     'stroke-linecap="round"/>' % (s * 10, a * 0.3 - 8, s * 16, a * 0.4 + 6))
    o.append('<circle cx="0" cy="0" r="9" fill="@PAL_PURPLE_DARK@" %s/>' % st(2))
    o.append('<circle cx="-3" cy="-2" r="2.6" fill="#ffffff"/><circle cx="3" cy="-2" r="2.6" fill="#ffffff"/>')
    o.append('<circle cx="-3" cy="-2" r="1.2" fill="@PAL_SHADOW@"/><circle cx="3" cy="-2" r="1.2" '
             'fill="@PAL_SHADOW@"/>')
    o.append('</g>')
    return "".join(o)


# --------------------------------------------------------- basket, clothes

def basket():
    # The front of the basket; its rim sits 21 points under the picture's
    # top edge, so the clothes the game puts 10 under that edge show above it.
    o = ['<g filter="url(#shadow)">',
         '<path d="M-82,-34 L82,-34 L66,58 Q64,62 58,62 L-58,62 Q-64,62 -66,58 Z" fill="url(#wicker)" %s/>' % st()]
    for k in range(-3, 4):
        o.append('<path d="M%d,-28 L%d,56" stroke="@PAL_GOLD_DARK@" stroke-width="3" opacity="0.6"/>'
                 % (k * 22, k * 19))
    for y in (-8, 14, 36):
        o.append('<path d="M-78,%d Q0,%d 78,%d" fill="none" stroke="@PAL_BROWN@" stroke-width="4" opacity="0.55"/>'
                 % (y, y + 6, y))
    o.append('<rect x="-90" y="-44" width="180" height="20" rx="10" fill="url(#gold)" %s/>' % st())
    for s in (-1, 1):
        o.append('<path d="M%d,-4 q%d,0 %d,12 q0,12 %d,12" fill="none" %s/>'
                 % (s * 72, s * 14, s * 14, -s * 14, st(5)))
    o.append('<path d="M-20,14 c-8,-14 -30,-6 -20,12 l20,18 l20,-18 c10,-18 -12,-26 -20,-12 z" '
             'fill="@PAL_PINK@" %s transform="translate(20 0)"/>' % st(3))
    o.append('</g>')
    return at(197, 136, "".join(o))


def basket_top():
    # The back of the rim and the dark opening, drawn behind the clothes; its
    # point is the basket's top edge (game y 201), the opening 13 below it.
    return at(197, 201, '<ellipse cx="0" cy="13" rx="88" ry="17" fill="url(#wicker)" %s/>'
                        '<ellipse cx="0" cy="15" rx="72" ry="10" fill="@PAL_BROWN_DARK@"/>' % st())


def cloth_dress():
    return ('<g filter="url(#shadow)" transform="rotate(-8)">'
            '<path d="M-16,-40 Q0,-32 16,-40 L22,-14 Q50,26 56,38 Q0,50 -56,38 Q-50,26 -22,-14 Z" '
            'fill="url(#pinkgrad)" %s/>' % st(4) +
            '<path d="M-16,-40 L-26,-46 M16,-40 L26,-46" %s/>' % st(4) +
            '<path d="M-22,-14 Q0,-6 22,-14" fill="none" stroke="@PAL_PINK_DARK@" stroke-width="5"/>'
            '<path d="M-50,32 Q-36,24 -22,34 Q-8,24 6,34 Q20,24 34,34 Q44,26 52,32" fill="none" '
            'stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            '<circle cx="0" cy="-24" r="5" fill="@PAL_YELLOW@" %s/></g>' % st(2))


def cloth_shirt():
    return ('<g filter="url(#shadow)" transform="rotate(10)">'
            '<path d="M-24,-36 Q0,-26 24,-36 L54,-18 L42,4 L30,-2 L30,36 L-30,36 L-30,-2 L-42,4 L-54,-18 Z" '
            'fill="url(#skygrad)" %s/>' % st(4) +
            '<path d="M-12,-32 Q0,-20 12,-32" fill="none" %s/>' % st(3) +
            '<path d="M-8,6 l8,-8 l8,8 l-8,10 z" fill="@PAL_YELLOW@" %s/>' % st(2.5) +
            '<path d="M-30,24 L30,24" stroke="#ffffff" stroke-width="4" opacity="0.8"/></g>')


def cloth_skirt():
    o = ['<g filter="url(#shadow)" transform="rotate(-4)">',
         '<path d="M-30,-30 L30,-30 L56,30 Q0,42 -56,30 Z" fill="url(#purplegrad)" %s/>' % st(4),
         '<rect x="-32" y="-40" width="64" height="14" rx="6" fill="@PAL_PURPLE_DARK@" %s/>' % st(3)]
    for x in (-30, -10, 10, 30):
        o.append('<path d="M%d,-24 L%d,32" stroke="@PAL_PURPLE_DARK@" stroke-width="3" opacity="0.45"/>'
                 % (x * 0.5, x * 1.4))
    for x, y in ((-24, 6), (10, -6), (26, 16), (-6, 22)):
        o.append('<circle cx="%d" cy="%d" r="4" fill="#ffffff" opacity="0.9"/>' % (x, y))
    o.append('</g>')
    return "".join(o)


# ------------------------------------------------------------------ tools

def mop():
    # 150 x 270; the finger holds the middle of the stick.
    return ('<g filter="url(#shadow)">'
            '<rect x="-7" y="-130" width="14" height="200" rx="7" fill="url(#woodh)" %s/>' % st(3.5) +
            '<rect x="-10" y="-136" width="20" height="16" rx="6" fill="@PAL_PINK@" %s/>' % st(3) +
            '<rect x="-40" y="62" width="80" height="18" rx="8" fill="@PAL_SKY_DARK@" %s/>' % st(3.5) +
            ''.join('<path d="M%d,78 q%d,30 %d,50" fill="none" stroke="@PAL_OUTLINE@" stroke-width="11" '
                    'stroke-linecap="round"/><path d="M%d,78 q%d,30 %d,50" fill="none" stroke="%s" '
                    'stroke-width="6" stroke-linecap="round"/>'
                    % (x, x // 6, x // 3, x, x // 6, x // 3, "#ffffff" if k % 2 else "@PAL_SKY_LIGHT@")
                    for k, x in enumerate(range(-36, 40, 9))) +
            '</g>')


def spray(kind):
    # 160 x 240 canvas; local (0, 0) is its centre; the nozzle tip is at
    # (50, 200) from the bottom-left corner, i.e. (-30, -80) here, aiming left.
    body = "url(#skygrad)" if kind == "mirror" else "url(#greengrad)"
    o = ['<g filter="url(#shadow)">']
    if kind == "mirror":
        o.append('<path d="M-6,-40 L46,-40 Q58,-40 58,-26 L58,100 Q58,112 46,112 L-6,112 Q-18,112 -18,100 '
                 'L-18,-26 Q-18,-40 -6,-40 Z" fill="%s" %s/>' % (body, st()))
        o.append('<rect x="-4" y="-2" width="48" height="60" rx="8" fill="#ffffff" %s/>' % st(3))
        o.append('<path d="M8,22 l12,-14 l12,14 l-12,14 z" fill="@PAL_SKY@" %s/>' % st(2.5))
        o.append('<rect x="2" y="-56" width="36" height="18" rx="5" fill="@PAL_PINK@" %s/>' % st(3))
        o.append('<path d="M-30,-96 L30,-96 Q44,-96 44,-80 L44,-62 Q44,-54 36,-54 L4,-54 L-10,-76 L-30,-76 Z" '
                 'fill="@PAL_PINK@" %s/>' % st())
        o.append('<path d="M-2,-54 L-10,-20 Q-12,-12 -4,-14 L10,-54" fill="@PAL_PINK_DARK@" %s/>' % st(3))
        o.append('<rect x="-40" y="-88" width="14" height="12" rx="3" fill="@PAL_WHITE@" %s/>' % st(2.5))
    else:
        o.append('<rect x="-18" y="-40" width="76" height="152" rx="18" fill="%s" %s/>' % (body, st()))
        o.append('<rect x="-18" y="6" width="76" height="50" fill="@PAL_YELLOW@" %s/>' % st(3))
        # a crossed-out bug on the label
        o.append('<ellipse cx="20" cy="31" rx="14" ry="9" fill="@PAL_ORANGE@" %s/>' % st(2.5))
        o.append('<path d="M2,18 L38,44" stroke="@PAL_RED@" stroke-width="6" stroke-linecap="round"/>')
        o.append('<rect x="-10" y="-62" width="60" height="26" rx="10" fill="@PAL_GREEN_DARK@" %s/>' % st())
        o.append('<path d="M-30,-90 L22,-90 Q34,-90 34,-76 L34,-62 L-2,-62 L-10,-74 L-30,-74 Z" '
                 'fill="@PAL_RED@" %s/>' % st())
        o.append('<rect x="-40" y="-88" width="14" height="12" rx="3" fill="@PAL_WHITE@" %s/>' % st(2.5))
    o.append('<path d="M-6,-30 L-6,96" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    o.append('</g>')
    return "".join(o)


def wiper():
    # A squeegee: the rubber blade on top, the handle down to the finger.
    return ('<g filter="url(#shadow)">'
            '<rect x="-66" y="-62" width="132" height="20" rx="8" fill="@PAL_SHADOW@" %s/>' % st(3) +
            '<rect x="-62" y="-46" width="124" height="26" rx="10" fill="url(#pinkgrad)" %s/>' % st() +
            '<rect x="-14" y="-24" width="28" height="30" rx="6" fill="@PAL_PINK_DARK@" %s/>' % st(3) +
            '<rect x="-13" y="2" width="26" height="68" rx="12" fill="url(#purplegrad)" %s/>' % st() +
            '<path d="M-4,14 L-4,58" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
            '<path d="M-50,-38 L50,-38" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.7"/>'
            '</g>')


def web_remover():
    # 130 x 440; the finger at the centre, the fluffy head 175 above it.
    rnd = random.Random(5)
    o = ['<g filter="url(#shadow)">',
         '<rect x="-6" y="-150" width="12" height="360" rx="6" fill="url(#woodh)" %s/>' % st(3.5),
         '<rect x="-10" y="-20" width="20" height="60" rx="8" fill="@PAL_PINK@" %s/>' % st(3)]
    fluff = []
    for k in range(22):
        a = 2 * math.pi * k / 22
        r = 42 + rnd.uniform(-4, 6)
        fluff.append((r * math.cos(a), -175 + r * 0.9 * math.sin(a)))
    for x, y in fluff:
        o.append('<circle cx="%s" cy="%s" r="14" fill="@PAL_PURPLE_LIGHT@" %s/>' % (f(x), f(y), st(3)))
    o.append('<circle cx="0" cy="-175" r="40" fill="@PAL_PURPLE_LIGHT@"/>')
    for x, y in fluff[::2]:
        o.append('<circle cx="%s" cy="%s" r="9" fill="#ffffff" opacity="0.7"/>' % (f(x * 0.55), f(-175 + (y + 175) * 0.55)))
    o.append('<circle cx="0" cy="-175" r="14" fill="@PAL_PINK_LIGHT@"/>')
    o.append('</g>')
    return "".join(o)


def dust_remover():
    # A scrubbing brush with a handle, bristles down.
    o = ['<g filter="url(#shadow)">',
         '<path d="M-20,-30 Q-20,-54 0,-54 Q20,-54 20,-30" fill="none" %s/>' % st(12),
         '<path d="M-20,-30 Q-20,-54 0,-54 Q20,-54 20,-30" fill="none" stroke="@PAL_ORANGE@" stroke-width="6" '
         'stroke-linecap="round"/>',
         '<rect x="-60" y="-30" width="120" height="36" rx="14" fill="url(#woodh)" %s/>' % st()]
    for x in range(-52, 56, 8):
        o.append('<path d="M%d,6 L%d,40" stroke="@PAL_OUTLINE@" stroke-width="6" stroke-linecap="round"/>'
                 '<path d="M%d,6 L%d,40" stroke="@PAL_YELLOW@" stroke-width="3" stroke-linecap="round"/>'
                 % (x, x + (x // 20), x, x + (x // 20)))
    o.append('<path d="M-46,-20 L46,-20" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    o.append('</g>')
    return "".join(o)


# --------------------------------------------------------------- the room

def background():
    o = []
    # wall: lavender stripes with little stars
    wall_h = 768 - FLOOR_Y
    o.append('<rect x="0" y="0" width="1792" height="%d" fill="url(#wall)"/>' % wall_h)
    for x in range(0, 1792, 64):
        o.append('<rect x="%d" y="0" width="26" height="%d" fill="#ffffff" opacity="0.22"/>' % (x, wall_h))
    rnd = random.Random(2)
    for _ in range(70):
        x, y = rnd.uniform(10, 1780), rnd.uniform(20, wall_h - 40)
        o.append('<path d="M%s,%s l3,7 l7,1 l-5,5 l1,7 l-6,-3 l-6,3 l1,-7 l-5,-5 l7,-1 z" fill="#ffffff" '
                 'opacity="0.5"/>' % (f(x), f(y - 8)))
    # ceiling trim
    o.append('<rect x="0" y="0" width="1792" height="18" fill="@PAL_PURPLE_LIGHT@"/>')
    o.append('<path d="M0,18 H1792" stroke="@PAL_PURPLE@" stroke-width="4"/>')
    # floor: warm planks
    o.append('<rect x="0" y="%d" width="1792" height="%d" fill="url(#floor)"/>' % (wall_h, FLOOR_Y))
    for k in range(1, 8):
        y = wall_h + k * k * 7.6
        o.append('<path d="M0,%s H1792" stroke="#c98d52" stroke-width="3" opacity="0.7"/>' % f(y))
    rnd = random.Random(9)
    for k in range(8):
        y0, y1 = wall_h + k * k * 7.6, wall_h + (k + 1) * (k + 1) * 7.6
        for _ in range(9):
            x = rnd.uniform(0, 1792)
            o.append('<path d="M%s,%s V%s" stroke="#c98d52" stroke-width="3" opacity="0.7"/>' % (f(x), f(y0), f(y1)))
    # skirting board
    o.append('<rect x="0" y="%d" width="1792" height="16" fill="@PAL_CREAM@" stroke="@PAL_PURPLE@" '
             'stroke-width="3"/>' % (wall_h - 12))
    # rug
    rx, ry = P(40, 110)
    o.append('<ellipse cx="%d" cy="%d" rx="300" ry="70" fill="@PAL_PINK_LIGHT@" stroke="@PAL_PINK@" '
             'stroke-width="6"/>' % (rx, ry))
    o.append('<ellipse cx="%d" cy="%d" rx="250" ry="50" fill="none" stroke="@PAL_CREAM@" stroke-width="5" '
             'stroke-dasharray="14 10"/>' % (rx, ry))
    # window with curtains, upper right
    wx, wy = P(280, 590)
    o.append('<g filter="url(#shadow)">')
    o.append('<rect x="%d" y="%d" width="200" height="210" rx="16" fill="url(#sky)" stroke="@PAL_OUTLINE@" '
             'stroke-width="6"/>' % (wx - 100, wy - 105))
    o.append('<path d="M%d,%d V%d M%d,%d H%d" stroke="#ffffff" stroke-width="10"/>'
             % (wx, wy - 105, wy + 105, wx - 100, wy, wx + 100))
    o.append('<path d="M%d,%d V%d M%d,%d H%d" stroke="@PAL_OUTLINE@" stroke-width="3" opacity="0.5"/>'
             % (wx, wy - 100, wy + 100, wx - 96, wy, wx + 96))
    o.append('<circle cx="%d" cy="%d" r="20" fill="#ffffff" opacity="0.9"/><circle cx="%d" cy="%d" r="26" '
             'fill="#ffffff" opacity="0.9"/>' % (wx + 40, wy - 60, wx + 64, wy - 52))
    for s in (-1, 1):
        x0 = wx + s * 100
        o.append('<path d="M%d,%d Q%d,%d %d,%d Q%d,%d %d,%d L%d,%d Z" fill="url(#curtain)" '
                 'stroke="@PAL_OUTLINE@" stroke-width="4" stroke-linejoin="round"/>'
                 % (x0 + s * 20, wy - 125, x0 - s * 40, wy, x0 - s * 10, wy + 120,
                    x0 + s * 10, wy + 130, x0 + s * 30, wy + 120, x0 + s * 30, wy - 125))
    o.append('<rect x="%d" y="%d" width="280" height="14" rx="7" fill="url(#gold)" stroke="@PAL_OUTLINE@" '
             'stroke-width="3"/>' % (wx - 140, wy - 132))
    o.append('</g>')
    # the mirror on the wall: its glass is what the dust covers
    mx, my = P(-98, 550)
    o.append('<g filter="url(#shadow)">')
    o.append('<ellipse cx="%d" cy="%d" rx="100" ry="126" fill="url(#gold)" stroke="@PAL_OUTLINE@" '
             'stroke-width="6"/>' % (mx, my))
    o.append('<ellipse cx="%d" cy="%d" rx="84" ry="110" fill="url(#mirror)" stroke="@PAL_GOLD_DARK@" '
             'stroke-width="4"/>' % (mx, my))
    o.append('<path d="M%d,%d q30,-40 70,-50" fill="none" stroke="#ffffff" stroke-width="12" '
             'stroke-linecap="round" opacity="0.75"/>' % (mx - 50, my - 20))
    o.append('<path d="M%d,%d q20,-20 44,-26" fill="none" stroke="#ffffff" stroke-width="8" '
             'stroke-linecap="round" opacity="0.6"/>' % (mx - 30, my + 20))
    o.append('<path d="M%d,%d c-10,-18 -36,-8 -26,12 l26,22 l26,-22 c10,-20 -16,-30 -26,-12 z" '
             'fill="@PAL_PINK@" stroke="@PAL_OUTLINE@" stroke-width="4"/>' % (mx, my - 128))
    o.append('</g>')
    # the wooden wall panel the termites gnaw
    px, py = P(-388, 593)
    o.append('<g filter="url(#shadow)">')
    o.append('<rect x="%d" y="%d" width="212" height="168" rx="18" fill="url(#gold)" stroke="@PAL_OUTLINE@" '
             'stroke-width="5"/>' % (px - 106, py - 84))
    o.append('<rect x="%d" y="%d" width="200" height="156" rx="14" fill="url(#woodv)" stroke="@PAL_BROWN_DARK@" '
             'stroke-width="3"/>' % (px - 100, py - 78))
    for k in range(1, 5):
        o.append('<path d="M%d,%d V%d" stroke="@PAL_BROWN@" stroke-width="3" opacity="0.7"/>'
                 % (px - 100 + k * 40, py - 76, py + 76))
    # Once the termites are gone the panel shows a picture pinned to it, not
    # bare planks: a rainbow over a hill with the sun and a flower.
    cx, cy = px, py
    o.append('<g transform="rotate(-3 %d %d)">' % (cx, cy))
    o.append('<rect x="%d" y="%d" width="150" height="112" rx="6" fill="#ffffff" stroke="@PAL_OUTLINE@" '
             'stroke-width="4"/>' % (cx - 75, cy - 56))
    o.append('<rect x="%d" y="%d" width="134" height="96" rx="3" fill="url(#sky)"/>' % (cx - 67, cy - 48))
    for k, col in enumerate(["@PAL_RED@", "@PAL_ORANGE@", "@PAL_YELLOW@", "@PAL_GREEN@", "@PAL_SKY_DARK@",
                             "@PAL_PURPLE@"]):
        r = 54 - 7 * k
        o.append('<path d="M%d,%d A%d,%d 0 0 1 %d,%d" fill="none" stroke="%s" stroke-width="7"/>'
                 % (cx - r - 6, cy + 30, r, r, cx + r - 6, cy + 30, col))
    o.append('<path d="M%d,%d Q%d,%d %d,%d V%d H%d Z" fill="@PAL_GREEN@" stroke="@PAL_GREEN_DARK@" '
             'stroke-width="3"/>' % (cx - 67, cy + 30, cx + 10, cy + 6, cx + 67, cy + 26, cy + 48, cx - 67))
    o.append('<circle cx="%d" cy="%d" r="13" fill="@PAL_YELLOW@" stroke="@PAL_GOLD_DARK@" stroke-width="3"/>'
             % (cx + 44, cy - 26))
    o.append('<circle cx="%d" cy="%d" r="6" fill="@PAL_PINK@" stroke="@PAL_OUTLINE@" stroke-width="2"/>'
             '<path d="M%d,%d v12" stroke="@PAL_GREEN_DARK@" stroke-width="3"/>'
             % (cx + 36, cy + 24, cx + 36, cy + 30))
    o.append('<circle cx="%d" cy="%d" r="6" fill="@PAL_ROSE@" stroke="@PAL_OUTLINE@" stroke-width="2.5"/>'
             % (cx, cy - 56))
    o.append('</g>')
    o.append('</g>')
    # the round side table under the perfume's place
    tx, ty = P(-238, SIDE_TABLE_TOP)
    o.append('<g filter="url(#shadow)">')
    o.append('<rect x="%d" y="%d" width="16" height="92" fill="url(#woodv)" stroke="@PAL_OUTLINE@" '
             'stroke-width="4"/>' % (tx - 8, ty + 8))
    o.append('<ellipse cx="%d" cy="%d" rx="40" ry="10" fill="url(#woodv)" stroke="@PAL_OUTLINE@" '
             'stroke-width="4"/>' % (tx, ty + 100))
    o.append('<path d="M%d,%d Q%d,%d %d,%d L%d,%d Q%d,%d %d,%d Z" fill="@PAL_PINK@" stroke="@PAL_OUTLINE@" '
             'stroke-width="4" stroke-linejoin="round"/>'
             % (tx - 62, ty, tx, ty - 10, tx + 62, ty, tx + 56, ty + 26, tx, ty + 34, tx - 56, ty + 26))
    o.append('<ellipse cx="%d" cy="%d" rx="62" ry="12" fill="@PAL_PINK_LIGHT@" stroke="@PAL_OUTLINE@" '
             'stroke-width="4"/>' % (tx, ty))
    o.append('</g>')
    # the low cabinet on the left wall: vase and ball stand on it
    cx0, cy0 = P(-430, CABINET_TOP)
    o.append('<g filter="url(#shadow)">')
    o.append('<rect x="%d" y="%d" width="250" height="120" rx="12" fill="url(#pinkgrad)" stroke="@PAL_OUTLINE@" '
             'stroke-width="5"/>' % (cx0 - 145, cy0 + 8))
    o.append('<rect x="%d" y="%d" width="262" height="18" rx="8" fill="url(#woodv)" stroke="@PAL_OUTLINE@" '
             'stroke-width="4"/>' % (cx0 - 151, cy0 - 4))
    for k in range(2):
        o.append('<rect x="%d" y="%d" width="104" height="84" rx="8" fill="@PAL_PINK_LIGHT@" stroke="@PAL_OUTLINE@" '
                 'stroke-width="3"/><circle cx="%d" cy="%d" r="7" fill="url(#gold)" stroke="@PAL_OUTLINE@" '
                 'stroke-width="2.5"/>' % (cx0 - 130 + k * 120, cy0 + 26, cx0 - 78 + k * 120, cy0 + 68))
    o.append('<rect x="%d" y="%d" width="22" height="16" rx="4" fill="@PAL_BROWN_DARK@"/><rect x="%d" y="%d" '
             'width="22" height="16" rx="4" fill="@PAL_BROWN_DARK@"/>' % (cx0 - 135, cy0 + 126, cx0 + 75, cy0 + 126))
    o.append('</g>')
    # the nail the picture hangs on
    nx, ny = P(-429, 398 + 42)
    o.append('<circle cx="%d" cy="%d" r="5" fill="url(#gold)" stroke="@PAL_OUTLINE@" stroke-width="2.5"/>' % (nx, ny))
    # the places' outlines that lie on the wall or the furniture of the bg
    o.append(outlines([0, 1, 4, 7, 8, 9]))
    return "".join(o)


DEFS = """
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_PURPLE_LIGHT@"/><stop offset="1" stop-color="#f3e9ff"/></linearGradient>
<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#e7b27a"/><stop offset="1" stop-color="#f6cf98"/></linearGradient>
<linearGradient id="woodv" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#d9995e"/><stop offset="1" stop-color="@PAL_BROWN@"/></linearGradient>
<linearGradient id="woodh" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="#e3a96c"/><stop offset="1" stop-color="@PAL_BROWN@"/></linearGradient>
<linearGradient id="blanket" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_PINK@"/><stop offset="1" stop-color="@PAL_PINK_DARK@"/></linearGradient>
<linearGradient id="lampshade" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_YELLOW@"/><stop offset="1" stop-color="@PAL_ORANGE@"/></linearGradient>
<linearGradient id="perfume" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="@PAL_PURPLE_LIGHT@"/><stop offset="1" stop-color="@PAL_PURPLE@"/></linearGradient>
<radialGradient id="teddy" cx="0.4" cy="0.35" r="0.7">
 <stop offset="0" stop-color="#e9b27c"/><stop offset="1" stop-color="@PAL_BROWN@"/></radialGradient>
<radialGradient id="heart" cx="0.35" cy="0.3" r="0.8">
 <stop offset="0" stop-color="@PAL_PINK_LIGHT@"/><stop offset="1" stop-color="@PAL_ROSE@"/></radialGradient>
<radialGradient id="crystal" cx="0.35" cy="0.3" r="0.7">
 <stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="@PAL_SKY@"/></radialGradient>
<linearGradient id="mirror" x1="0" y1="0" x2="1" y2="1">
 <stop offset="0" stop-color="#ffffff"/><stop offset="0.45" stop-color="@PAL_SKY_LIGHT@"/>
 <stop offset="1" stop-color="@PAL_SKY@"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="@PAL_SKY@"/><stop offset="1" stop-color="@PAL_SKY_LIGHT@"/></linearGradient>
<linearGradient id="curtain" x1="0" y1="0" x2="1" y2="0">
 <stop offset="0" stop-color="@PAL_PINK@"/><stop offset="0.5" stop-color="@PAL_PINK_LIGHT@"/>
 <stop offset="1" stop-color="@PAL_PINK@"/></linearGradient>
<linearGradient id="wicker" x1="0" y1="0" x2="0" y2="1">
 <stop offset="0" stop-color="#f1cf8a"/><stop offset="1" stop-color="#d09a4e"/></linearGradient>
<radialGradient id="water" cx="0.4" cy="0.35" r="0.7">
 <stop offset="0" stop-color="@PAL_SKY_LIGHT@" stop-opacity="0.95"/>
 <stop offset="1" stop-color="@PAL_SKY@" stop-opacity="0.9"/></radialGradient>
<radialGradient id="smudge" r="0.5">
 <stop offset="0" stop-color="#7d6449" stop-opacity="0.7"/><stop offset="1" stop-color="#7d6449" stop-opacity="0"/>
</radialGradient>
<!-- A place's outline: a white ring just inside the silhouette and a faint
     fill, so the thing put there covers all of it. -->
<filter id="outline" x="-30%" y="-30%" width="160%" height="160%">
 <feMorphology in="SourceAlpha" operator="erode" radius="3" result="thin"/>
 <feComposite in="SourceAlpha" in2="thin" operator="out" result="ring"/>
 <feFlood flood-color="#ffffff" flood-opacity="0.95"/>
 <feComposite in2="ring" operator="in" result="white"/>
 <feFlood flood-color="@PAL_PURPLE@" flood-opacity="0.28"/>
 <feComposite in2="SourceAlpha" operator="in" result="fill"/>
 <feMerge><feMergeNode in="fill"/><feMergeNode in="white"/></feMerge>
</filter>
"""


def main():
    os.makedirs(OUT, exist_ok=True)
    body = []
    # shapes referenced by the outlines: drawn nowhere themselves
    refs = [shapes()]
    body.append(layer("bg", background()))
    body.append(layer("Bed", bed() + outlines([0, 2, 3, 5, 6])))
    body.append(layer("Stool", stool() + outlines([0, 4])))
    body.append(layer("Pillow_1", pillow(318, 305, "@PAL_CREAM@", "@PAL_PINK@") + outlines([6])))
    body.append(layer("Pillow_2", pillow(354, 290, "@PAL_PINK_LIGHT@", "@PAL_PURPLE@") + outlines([0])))
    body.append(layer("Jummer", chandelier()))
    body.append(layer("TableLamp", at(LAMP_PLACE[0], LAMP_PLACE[1], '<use xlink:href="#lamp_art"/>')))
    body.append(layer("FloorWater", floor_water()))
    body.append(layer("MirrorDust", mirror_dust()))
    body.append(layer("Udhi_Dust", termite_dust()))
    body.append(layer("Udhi", termites()))
    for i in range(1, 10):
        dx, y = PLACES[i]
        body.append(layer("Acc%d" % i, at(dx, y, '<use xlink:href="#acc%d_art"/>' % i)))
    webs = [(-364, 721, "wide", 1), (281, 656, "corner", 2), (93, 635, "round", 3), (440, 653, "corner", 4),
            (322, 433, "round", 6)]
    for n, (dx, y, kind, seed) in enumerate(webs, 1):
        body.append(layer("Web%d" % n, web(dx, y, kind, seed)))
    body.append(layer("Basket", basket()))
    body.append(layer("BasketTop", basket_top()))
    body.append(layer("Cloth1", at(33, 285, cloth_dress())))
    body.append(layer("Cloth2", at(342, 276, cloth_shirt())))
    body.append(layer("Cloth3", at(230, 281, cloth_skirt())))
    tools = {"Mop": mop(), "MirrorSpray": spray("mirror"), "Wiper": wiper(), "Remover": web_remover(),
             "TermiteSpray": spray("termite"), "DustRemover": dust_remover()}
    for sid, _, dx, y, _, _ in SPRITES:
        if sid in tools:
            body.append(layer(sid, at(dx, y, tools[sid])))

    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'viewBox="0 0 1792 768" width="1792" height="768">\n<style>/*SHOW*/</style>\n'
           '<!--COMMON-DEFS-->\n<defs>%s%s</defs>\n%s</svg>\n' % (DEFS, "".join(refs), "".join(body)))
    with open(os.path.join(OUT, "room.svg"), "w") as fh:
        fh.write(svg)
    with open(os.path.join(OUT, "sprites.txt"), "w") as fh:
        fh.write("# layer file canvas-centre-x canvas-centre-y width height\n")
        for sid, name, dx, y, w, h in SPRITES:
            x, yy = P(dx, y)
            fh.write("%s %s%s %d %d %d %d\n" % (sid, PREFIX, name, x, yy, w, h))


if __name__ == "__main__":
    main()
