#!/usr/bin/env python3
"""Writes the carriage scene's SVG sources into svg/ (one file per picture).

Everything is drawn on one canvas of window points (1024 x 768, y down, so a
game point (x, y) is (x, 768 - y) here) with each part where the game puts it
inside the carriage layer, and each picture is that canvas cropped around its
own sprite position. The dust lies on the cabin's own outline and the jacks,
glass, grass, curtain and door sit in their wheels and windows because they
are cut out of the same drawing.

The coach itself (cabin, wheels, curtain, open door) is drawn by coach.py,
which the carriage decoration's art uses too, so the coach the child has
cleaned is the coach that is then decorated.

Colours are palette placeholders (@PAL_X@), filled in by render.sh.
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # nothing left behind in the source folder
from coach import (S, SW, g, cen, BACK_WHEEL, BODY, FW1, FW2, GRASS, GLASS, CURTAIN, DOOR,
                   DOOR_OPEN, DUST, FRONT_R, CABIN, ROOF, CROWN, DOOR_RECT, DOOR_WIN, body, heart,
                   wheel, curtain, door_open, undercarriage)

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "svg")
os.makedirs(OUT, exist_ok=True)


def write(name, cx, cy, w, h, body, defs=""):
    x0, y0 = cx - w / 2, cy - h / 2
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x0:g} {y0:g} {w:g} {h:g}" '
           f'width="{w:g}" height="{h:g}">\n<!--COMMON-DEFS-->\n<defs>{defs}</defs>\n{body}\n</svg>\n')
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(svg)


def cut(name, at, w, h, body, defs=""):
    """A sprite the game places at layer point `at` (game coordinates)."""
    cx, cy = g(*at)
    write(name, cx, cy, w, h, body, defs)


MUD_TONES = ["@PAL_BROWN@", "@PAL_BROWN_DARK@", "#8a5a3a", "#7b5234", "#b98a5e"]


def splat(rnd, x, y, r, tone, op):
    """One mud splat: a lumpy blot, on the bigger ones a drip running down
    from it, droplets flung round it and a wet shine. The shapes are drawn
    twice, outline under fill, so blot and drip share one outline."""
    n = rnd.randint(7, 11)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n + rnd.uniform(-0.2, 0.2)
        rr = r * rnd.uniform(0.65, 1.15)
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a) * rnd.uniform(0.75, 1.0)))
    # A smooth closed blob through the midpoints, bulging at the points.
    mids = [((pts[k][0] + pts[(k + 1) % n][0]) / 2, (pts[k][1] + pts[(k + 1) % n][1]) / 2) for k in range(n)]
    shapes = [f'<path d="M {mids[-1][0]:.0f} {mids[-1][1]:.0f} ' + " ".join(
        f"Q {pts[k][0]:.0f} {pts[k][1]:.0f} {mids[k][0]:.0f} {mids[k][1]:.0f}" for k in range(n)) + ' Z"/>']
    if r > 20:
        # A tapering tongue from inside the blot, ending in a round drop.
        dx = rnd.uniform(-r * 0.35, r * 0.35)
        ln = rnd.uniform(r * 0.7, r * 1.3)
        w = r * rnd.uniform(0.22, 0.32)
        top, cx = y + r * 0.3, x + dx
        shapes.append(f'<path d="M {cx-w:.0f} {top:.0f} Q {cx-w*0.5:.0f} {top+ln*0.6:.0f} {cx-w*0.75:.0f} {top+ln:.0f} '
                      f'A {w*0.8:.1f} {w*0.8:.1f} 0 1 0 {cx+w*0.75:.0f} {top+ln:.0f} '
                      f'Q {cx+w*0.5:.0f} {top+ln*0.6:.0f} {cx+w:.0f} {top:.0f} Z"/>')
    for _ in range(rnd.randint(2, 5)):
        a = rnd.uniform(0, 2 * math.pi)
        dd = r * rnd.uniform(1.25, 1.8)
        shapes.append(f'<circle cx="{x + dd*math.cos(a):.0f}" cy="{y + dd*math.sin(a):.0f}" '
                      f'r="{rnd.uniform(2.5, 6):.1f}"/>')
    body = "".join(shapes)
    return (f'<g opacity="{op:.2f}">'
            f'<g fill="@PAL_BROWN_DARK@" stroke="@PAL_BROWN_DARK@" stroke-width="5" stroke-linejoin="round">{body}</g>'
            f'<g fill="{tone}">{body}</g>'
            f'<path d="M {x - r*0.45:.0f} {y - r*0.25:.0f} Q {x - r*0.2:.0f} {y - r*0.55:.0f} {x + r*0.15:.0f} '
            f'{y - r*0.5:.0f}" stroke="#ffffff" stroke-width="{max(2.5, r*0.12):.1f}" fill="none" '
            f'stroke-linecap="round" opacity="0.35"/></g>')


def dust():
    # Mud clipped to the cabin and roof, so the dirt never spills past the
    # clean body's outline: a dull film over everything, big splats with
    # drips higher up, and the spray a wheel throws low along the skirt.
    import random
    rnd = random.Random(8)
    blobs = []
    for _ in range(22):
        blobs.append(splat(rnd, rnd.uniform(60, 540), rnd.uniform(110, 440), rnd.uniform(14, 38),
                           rnd.choice(MUD_TONES), rnd.uniform(0.8, 0.95)))
    for _ in range(30):
        # Spray: small splats, thickest near the bottom edge.
        y = 512 - abs(rnd.gauss(0, 45))
        blobs.append(splat(rnd, rnd.uniform(50, 550), y, rnd.uniform(5, 12), rnd.choice(MUD_TONES),
                           rnd.uniform(0.75, 0.95)))
    clip = (f'<clipPath id="cabinclip"><path d="{CABIN}"/><path d="{ROOF}"/>'
            f'<path d="{CROWN}"/></clipPath>')
    return clip, (f'<g clip-path="url(#cabinclip)"><path d="{CABIN}" fill="#8a6a4a" opacity="0.3"/>'
                  f'<path d="{ROOF}" fill="#8a6a4a" opacity="0.3"/>'
                  f'<path d="M 40 520 Q 300 430 560 520 L 560 520 Z" fill="@PAL_BROWN@" opacity="0.35"/>'
                  f'{"".join(blobs)}</g>')


def jack():
    """A scissor jack on a 104 x 116 canvas around (0, 0). Its top edge is
    where it holds an axle: the saddle there cups a hub centred on that edge,
    and the base plate stands a little below a wheel's rim, so the wheel it
    holds hangs just clear of the road."""
    top, base = -58, 44
    strut = (f"M -28 {base} L 0 6 L -28 -30 M 28 {base} L 0 6 L 28 -30")
    return (
        # The saddle: a cup under the hub, on a short post.
        f'<path d="M -25 -49 A 27 27 0 0 0 25 -49" fill="none" stroke="{S}" stroke-width="16" stroke-linecap="round"/>'
        f'<path d="M -25 -49 A 27 27 0 0 0 25 -49" fill="none" stroke="@PAL_RED@" stroke-width="8" stroke-linecap="round"/>'
        f'<rect x="-8" y="-34" width="16" height="12" fill="@PAL_GOLD_DARK@" stroke="{S}" stroke-width="4"/>'
        f'<rect x="-34" y="-30" width="68" height="12" rx="5" fill="@PAL_RED@" stroke="{S}" stroke-width="{SW}"/>'
        f'<path d="{strut}" stroke="{S}" stroke-width="13" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
        f'<path d="{strut}" stroke="@PAL_YELLOW@" stroke-width="7" fill="none" stroke-linejoin="round" stroke-linecap="round"/>'
        # The screw that the handle turns, and its knob.
        f'<line x1="-36" y1="6" x2="38" y2="6" stroke="{S}" stroke-width="7" stroke-linecap="round"/>'
        f'<circle cx="40" cy="6" r="8" fill="@PAL_SKY@" stroke="{S}" stroke-width="3"/>'
        f'<circle cx="0" cy="6" r="6" fill="url(#gold)" stroke="{S}" stroke-width="3"/>'
        f'<rect x="-46" y="{base}" width="92" height="{58 - base - 3}" rx="5" fill="@PAL_RED@" stroke="{S}" '
        f'stroke-width="{SW}"/>'
        f'<path d="M -36 {base + 4} L 30 {base + 4}" stroke="#ffffff" stroke-width="3" stroke-linecap="round" '
        f'opacity="0.5"/>')


GRASS_SHAPES = [
    # blades (dx, dy of the tip) and a flower colour or None
    ([(-22, -30), (-6, -38), (10, -34), (24, -24)], "@PAL_YELLOW@"),
    ([(-26, -20), (-10, -36), (4, -30), (20, -36), (28, -14)], None),
    ([(-18, -36), (0, -40), (18, -32)], "@PAL_PINK@"),
    ([(-28, -26), (-14, -32), (0, -24), (14, -34), (26, -22)], "@PAL_PURPLE_LIGHT@"),
    ([(-20, -28), (-2, -38), (22, -30)], None),
]


def grass(i, cx, cy):
    blades, flower = GRASS_SHAPES[i]
    out = []
    base = cy + 18
    for k, (dx, dy) in enumerate(blades):
        bx = cx + dx * 0.4
        tx, ty = cx + dx, cy + dy + 10
        d = f'M {bx-7:.0f} {base} Q {bx+dx*0.2-6:.0f} {cy:.0f} {tx:.0f} {ty:.0f} Q {bx+dx*0.2+8:.0f} {cy+4:.0f} {bx+7:.0f} {base}'
        col = "@PAL_GREEN@" if k % 2 == 0 else "@PAL_GREEN_DARK@"
        out.append(f'<path d="{d}" fill="{col}" stroke="{S}" stroke-width="3" stroke-linejoin="round"/>')
    # A clump of earth holding it together.
    out.append(f'<ellipse cx="{cx}" cy="{base}" rx="24" ry="10" fill="@PAL_BROWN@" stroke="{S}" stroke-width="3"/>')
    if flower:
        fx, fy = cx + blades[-1][0] * 0.8, cy + blades[-1][1] + 6
        for a in range(0, 360, 72):
            px, py = fx + 7 * math.cos(math.radians(a)), fy + 7 * math.sin(math.radians(a))
            out.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="6" fill="{flower}" stroke="{S}" stroke-width="2"/>')
        out.append(f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="4" fill="@PAL_ORANGE@"/>')
    return "".join(out)


def splinter(i, cx, cy):
    shapes = [
        [(-16, -18), (14, -8), (4, 20), (-12, 10)],
        [(-8, -20), (16, 0), (-2, 18), (-16, 4)],
        [(-18, -6), (6, -20), (16, 12), (-6, 16)],
        [(-12, -16), (18, -12), (8, 18), (-16, 8)],
    ][i]
    d = "M " + " L ".join(f"{cx+x} {cy+y}" for x, y in shapes) + " Z"
    return (f'<path d="{d}" fill="#e8f7ff" stroke="@PAL_SKY_DARK@" stroke-width="4" stroke-linejoin="round"/>'
            f'<path d="M {cx-4} {cy-8} L {cx+6} {cy+4}" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
            f'<path d="M {cx+shapes[0][0]} {cy+shapes[0][1]} L {cx+shapes[2][0]} {cy+shapes[2][1]}" '
            f'stroke="@PAL_SKY_DARK@" stroke-width="2" opacity="0.6"/>')


def curtain_dust(cx, cy):
    import random
    rnd = random.Random(3)
    x0, y0 = cx - 58, cy - 83
    # Mud on the drapes and a ragged tear down the left one.
    spots = "".join(splat(rnd, cx + dx, cy + dy, r, rnd.choice(MUD_TONES), 0.85)
                    for dx, dy, r in ((-30, -34, 15), (30, 8, 17), (20, 52, 11), (-24, 40, 8)))
    return (spots +
            f'<path d="M {cx-36} {y0+40} L {cx-26} {y0+60} L {cx-40} {y0+78} L {cx-24} {y0+98} L {cx-38} {y0+120} '
            f'L {cx-20} {y0+120} L {cx-10} {y0+98} L {cx-22} {y0+78} L {cx-10} {y0+60} L {cx-20} {y0+40} Z" '
            f'fill="@PAL_SHADOW@" stroke="{S}" stroke-width="3" stroke-linejoin="round"/>')


def door_closed():
    x, y, w, h = DOOR_RECT
    wx, wy, ww, wh = DOOR_WIN
    # The window is a hole (even-odd), so the curtain behind it shows.
    d = (f'M {x+30} {y} L {x+w-30} {y} Q {x+w} {y} {x+w} {y+30} L {x+w} {y+h-20} Q {x+w} {y+h} {x+w-20} {y+h} '
         f'L {x+20} {y+h} Q {x} {y+h} {x} {y+h-20} L {x} {y+30} Q {x} {y} {x+30} {y} Z '
         f'M {wx+18} {wy} L {wx+ww-18} {wy} Q {wx+ww} {wy} {wx+ww} {wy+18} L {wx+ww} {wy+wh-10} '
         f'L {wx} {wy+wh-10} L {wx} {wy+18} Q {wx} {wy} {wx+18} {wy} Z')
    return (f'<path d="{d}" fill="url(#purplegrad)" fill-rule="evenodd" stroke="{S}" stroke-width="{SW}"/>'
            f'<rect x="{wx}" y="{wy}" width="{ww}" height="{wh-10}" rx="18" fill="none" stroke="url(#gold)" stroke-width="8"/>'
            f'<rect x="{x+24}" y="{y+178}" width="{w-48}" height="56" rx="12" fill="none" stroke="@PAL_PURPLE_LIGHT@" stroke-width="5"/>'
            + heart(x + w / 2, y + 206, 16, "@PAL_PINK@") +
            f'<circle cx="{x+w-20}" cy="{y+150}" r="9" fill="url(#gold)" stroke="{S}" stroke-width="3"/>')


# ---------------------------------------------------------------- write the carriage
bx, by = g(*BODY)
write("Princess_Baggi_View_Baggi", bx, by, 580, 560, body())
clip, dust_svg = dust()
dx_, dy_ = g(*DUST)
write("Princess_Baggi_View_BaggiDust", dx_, dy_, 660, 560, dust_svg, clip)

# The picture at the back wheel's place is what a side view shows there: the
# undercarriage between the front wheels (its canvas reaches both hubs).
cut("Princess_Baggi_View_BackWheel", BACK_WHEEL, 440, 280, undercarriage())
for name, at in (("FrontWheel_1", FW1), ("FrontWheel_2", FW2)):
    cut("Princess_Baggi_View_" + name, at, 230, 230, wheel(at, FRONT_R, "broken"))
cut("Princess_Baggi_View_FrontWheel_1_Complete", FW1, 230, 230, wheel(FW1, FRONT_R, "fixed"))
cut("Princess_Baggi_View_FrontWheel_2_Complete", FW2, 230, 230, wheel(FW2, FRONT_R, "fixed"))
cut("Princess_Baggi_View_FrontWheelComplete_1", FW1, 230, 230, wheel(FW1, FRONT_R, "shiny"))
cut("Princess_Baggi_View_FrontWheelComplete_2", FW2, 230, 230, wheel(FW2, FRONT_R, "shiny"))

for i, at in enumerate(GRASS):
    cx, cy = g(*at)
    cut(f"Princess_Baggi_View_WheelGrass_{i+1}", at, 72, 72, grass(i, cx, cy))
for i, at in enumerate(GLASS):
    cx, cy = g(*at)
    cut(f"Princess_Baggi_View_Kach_{i+1}", at, 48, 48, splinter(i, cx, cy))

cx, cy = g(*CURTAIN)
cut("Princess_Baggi_View_Paddo", CURTAIN, 124, 172, curtain(cx, cy))
cut("Princess_Baggi_View_PaddoDust", CURTAIN, 124, 172, curtain_dust(cx, cy))
cut("Princess_Baggi_View_BaggiDoorClose", DOOR, 150, 266, door_closed())
ox, oy = g(*DOOR_OPEN)
cut("Princess_Baggi_View_BaggiDoor", DOOR_OPEN, 130, 290, door_open(ox, oy))

# ---------------------------------------------------------------- tools
# Each on its own little canvas centred at (0, 0).
# The jack's canvas is cut to the drawn jack: its box is the button's hit
# area in the column and the spot the wrench looks for under each wheel.
write("Princess_Baggi_View_Tool_1", 0, 0, 104, 116, jack())


def hose_coil():
    return (f'<circle cx="-8" cy="8" r="36" fill="none" stroke="{S}" stroke-width="20"/>'
            f'<circle cx="-8" cy="8" r="36" fill="none" stroke="@PAL_GREEN@" stroke-width="12"/>'
            f'<circle cx="-8" cy="8" r="18" fill="none" stroke="{S}" stroke-width="16"/>'
            f'<circle cx="-8" cy="8" r="18" fill="none" stroke="@PAL_GREEN_DARK@" stroke-width="9"/>'
            f'<path d="M 26 -6 Q 40 -30 20 -44" stroke="{S}" stroke-width="18" fill="none" stroke-linecap="round"/>'
            f'<path d="M 26 -6 Q 40 -30 20 -44" stroke="@PAL_GREEN@" stroke-width="10" fill="none" stroke-linecap="round"/>'
            f'<rect x="4" y="-54" width="34" height="18" rx="6" fill="@PAL_YELLOW@" stroke="{S}" stroke-width="4" '
            f'transform="rotate(-20 20 -45)"/>'
            f'<circle cx="44" cy="-50" r="5" fill="@PAL_SKY@"/><circle cx="52" cy="-40" r="4" fill="@PAL_SKY@"/>')


write("Princess_Baggi_View_Tool_2", 0, 0, 116, 116, hose_coil())


def spray_gun():
    # Canvas 200 x 260 around (0, 0); the nozzle tip sits at the anchor
    # (0.8, 0.97): 60 right of the centre and 122 above it.
    return (f'<path d="M -80 130 Q -70 40 -10 20" stroke="{S}" stroke-width="24" fill="none" stroke-linecap="round"/>'
            f'<path d="M -80 130 Q -70 40 -10 20" stroke="@PAL_GREEN@" stroke-width="15" fill="none" stroke-linecap="round"/>'
            f'<path d="M -20 30 L 0 -60 L 24 -60 L 14 36 Z" fill="@PAL_YELLOW@" stroke="{S}" stroke-width="{SW}" '
            f'stroke-linejoin="round"/>'
            f'<path d="M -8 -70 L 56 -118 L 66 -104 L 10 -52 Z" fill="@PAL_ORANGE@" stroke="{S}" stroke-width="{SW}" '
            f'stroke-linejoin="round"/>'
            f'<rect x="48" y="-128" width="22" height="22" rx="6" fill="@PAL_SKY@" stroke="{S}" stroke-width="4"/>'
            f'<path d="M 14 -20 Q 30 -18 30 0" stroke="{S}" stroke-width="6" fill="none" stroke-linecap="round"/>')


write("Princess_Baggi_View_MovingWaterPipe", 0, 0, 200, 260, spray_gun())


def water(frame):
    # A fan of water from the nozzle (lower left) towards the upper right,
    # where the hose's working area lies. Canvas 240 x 160 around (0, 0);
    # the nozzle is at (-140, 30) below-left... in canvas terms (-110, 50).
    import random
    rnd = random.Random(frame * 7 + 1)
    out = [f'<path d="M -112 54 Q -20 -10 110 -60 L 118 -20 Q 0 20 -104 62 Z" fill="@PAL_SKY_LIGHT@" '
           f'stroke="@PAL_SKY_DARK@" stroke-width="3" opacity="0.9"/>',
           f'<path d="M -108 56 Q -10 4 116 -40" stroke="#ffffff" stroke-width="6" fill="none" stroke-linecap="round" '
           f'stroke-dasharray="{14+frame*4} {10+frame*3}" stroke-dashoffset="{frame*9}"/>']
    for _ in range(14):
        t = rnd.uniform(0.2, 1.0)
        x = -110 + 225 * t
        y = 56 - 100 * t + rnd.uniform(-22, 22)
        r = rnd.uniform(3, 7)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill="@PAL_SKY@" stroke="@PAL_SKY_DARK@" stroke-width="1.5"/>')
    return "".join(out)


for f in (1, 2, 3):
    write(f"Princess_Baggi_View_WaterAnim_{f}", 0, 0, 240, 160, water(f))


def tweezers():
    # Tips to the left: the working point is 50 left of the picture's centre.
    return (f'<path d="M 70 -6 L -52 -2 L -70 0 L -52 4 L 70 6 Z" fill="none"/>'
            f'<path d="M 72 -4 Q 10 -26 -66 -4" stroke="{S}" stroke-width="14" fill="none" stroke-linecap="round"/>'
            f'<path d="M 72 -4 Q 10 -26 -66 -4" stroke="#c7d3e6" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="M 72 4 Q 10 26 -66 4" stroke="{S}" stroke-width="14" fill="none" stroke-linecap="round"/>'
            f'<path d="M 72 4 Q 10 26 -66 4" stroke="#c7d3e6" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<rect x="56" y="-12" width="20" height="24" rx="8" fill="@PAL_PINK@" stroke="{S}" stroke-width="4"/>'
            f'<ellipse cx="10" cy="-15" rx="14" ry="5" fill="@PAL_PINK_LIGHT@"/>'
            f'<ellipse cx="10" cy="15" rx="14" ry="5" fill="@PAL_PINK_LIGHT@"/>')


write("Princess_Baggi_View_Tool_3", 0, 0, 156, 64, tweezers())


def suction():
    # A glazier's suction lifter: the red cup on top does the work.
    return (f'<rect x="-12" y="-6" width="24" height="58" rx="10" fill="@PAL_YELLOW@" stroke="{S}" stroke-width="{SW}"/>'
            f'<path d="M -44 -18 Q 0 -62 44 -18 Z" fill="@PAL_RED@" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>'
            f'<rect x="-18" y="-22" width="36" height="18" rx="6" fill="@PAL_PURPLE@" stroke="{S}" stroke-width="4"/>'
            f'<path d="M -24 -30 Q -10 -44 6 -44" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round" opacity="0.7"/>'
            f'<circle cx="0" cy="40" r="5" fill="@PAL_GOLD_DARK@"/>')


write("Princess_Baggi_View_Tool_4", 0, 0, 100, 124, suction())


def wrench():
    # Anchored at its bottom right (the handle's end, where the hand holds
    # it); the open jaw is 90 left of and 36 above that corner.
    return (f'<path d="M 66 30 L -14 -2" stroke="{S}" stroke-width="26" stroke-linecap="round"/>'
            f'<path d="M 66 30 L -14 -2" stroke="#c7d3e6" stroke-width="17" stroke-linecap="round"/>'
            f'<path d="M 60 24 L 20 8" stroke="@PAL_SKY_DARK@" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M -15 -4 m -32 0 a 32 32 0 1 0 64 0 a 32 32 0 1 0 -64 0 Z M -25 -20 L -5 -20 L -5 -2 L -25 -2 Z" '
            f'fill="#c7d3e6" stroke="{S}" stroke-width="{SW}"/>'
            f'<path d="M -38 -36 L -22 -10 L -8 -10 L 8 -36 Z" fill="#ffffff"/>'
            f'<path d="M -38 -36 L -22 -10 M -8 -10 L 8 -36" stroke="{S}" stroke-width="{SW}" stroke-linecap="round"/>'
            f'<circle cx="58" cy="27" r="5" fill="@PAL_PINK@"/>')


write("Princess_Baggi_View_Tool_5", 0, 0, 150, 84, wrench())


# The pulsing hint over each pane is the garden's "Plantation_View_Tool_HINT.png"
# (art/plantation).

# ---------------------------------------------------------------- popup
# On the window canvas: popup centre (512, 384); hands at their start.
PANEL = (512, 384)
CLOTH = (512, 768 - 294)
SEAM = (446, 768 - 229)
TEARS = [(514, 768 - 254), (501, 768 - 248), (484, 768 - 244), (454, 768 - 244)]
RIP_Y = 530
# The rip from left to right, in four stretches; tear 4 is the left one.
STRETCH = {4: (330, 388), 3: (388, 446), 2: (446, 504), 1: (504, 562)}


def panel():
    x, y = PANEL
    return (f'<rect x="{x-330}" y="{y-270}" width="660" height="540" rx="48" fill="url(#creamgrad)" '
            f'stroke="{S}" stroke-width="{SW+1}"/>'
            f'<rect x="{x-306}" y="{y-246}" width="612" height="492" rx="34" fill="none" stroke="@PAL_PINK@" '
            f'stroke-width="6" stroke-dasharray="18 12"/>'
            + "".join(heart(x + dx, y - 218, 14, "@PAL_PINK@") for dx in (-200, -100, 0, 100, 200))
            + spool(x - 240, y - 160) + spool(x + 240, y - 160, "@PAL_SKY@"))


def spool(x, y, thread="@PAL_PURPLE@"):
    # A reel of thread with a needle through it: the popup is for sewing.
    return (f'<rect x="{x-22}" y="{y-26}" width="44" height="52" rx="8" fill="{thread}" stroke="{S}" stroke-width="4"/>'
            + "".join(f'<path d="M {x-20} {y-14+k*10} Q {x} {y-10+k*10} {x+20} {y-14+k*10}" stroke="#ffffff" '
                      f'stroke-width="2" fill="none" opacity="0.5"/>' for k in range(4))
            + f'<rect x="{x-32}" y="{y-36}" width="64" height="12" rx="6" fill="url(#gold)" stroke="{S}" stroke-width="4"/>'
            f'<rect x="{x-32}" y="{y+24}" width="64" height="12" rx="6" fill="url(#gold)" stroke="{S}" stroke-width="4"/>'
            f'<path d="M {x+10} {y-52} L {x+42} {y+40}" stroke="{S}" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M {x+10} {y-52} L {x+42} {y+40}" stroke="#e6eef8" stroke-width="3" stroke-linecap="round"/>')


def cloth():
    x, y = CLOTH
    out = [f'<path d="M {x-210} {y-130} L {x+210} {y-130} L {x+214} {y+118} Q {x+104} {y+134} {x} {y+122} '
           f'Q {x-104} {y+134} {x-214} {y+118} Z" fill="url(#pinkgrad)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>',
           f'<rect x="{x-220}" y="{y-142}" width="440" height="24" rx="10" fill="url(#gold)" stroke="{S}" stroke-width="4"/>']
    for k in range(-3, 4):
        fx = x + k * 56
        out.append(f'<path d="M {fx} {y-116} Q {fx+8} {y} {fx} {y+118}" stroke="@PAL_PINK_DARK@" stroke-width="4" '
                   f'fill="none" opacity="0.5"/>')
    for k in range(-3, 4):
        out.append(heart(x + k * 56 + 28, y - 60, 9, "@PAL_PINK_LIGHT@"))
    return "".join(out)


def seam():
    out = [f'<path d="M 330 {RIP_Y} Q 446 {RIP_Y+8} 562 {RIP_Y}" stroke="@PAL_PINK_DARK@" stroke-width="4" fill="none"/>']
    for xx in range(334, 562, 16):
        out.append(f'<path d="M {xx} {RIP_Y-12} L {xx+10} {RIP_Y+12}" stroke="@PAL_PURPLE_DARK@" stroke-width="5" '
                   f'stroke-linecap="round"/>')
    return "".join(out)


def tear(k):
    a, b = STRETCH[k]
    pts = [(a, RIP_Y - 10)]
    n = 6
    for i in range(1, n):
        pts.append((a + (b - a) * i / n, RIP_Y - (22 if i % 2 else 10)))
    pts.append((b, RIP_Y - 10))
    bottom = [(b, RIP_Y + 10)]
    for i in range(n - 1, 0, -1):
        bottom.append((a + (b - a) * i / n, RIP_Y + (22 if i % 2 else 10)))
    bottom.append((a, RIP_Y + 10))
    d = "M " + " L ".join(f"{x:.0f} {y:.0f}" for x, y in pts + bottom) + " Z"
    # Frayed threads poking out of the hole.
    threads = "".join(f'<path d="M {a+(b-a)*t:.0f} {RIP_Y-16} q 4 -10 -2 -16" stroke="@PAL_PINK_DARK@" '
                      f'stroke-width="3" fill="none"/>' for t in (0.25, 0.7))
    return (f'<path d="{d}" fill="@PAL_SHADOW@" stroke="@PAL_PINK_DARK@" stroke-width="4" stroke-linejoin="round"/>'
            + threads)


def hand(which):
    """Hand 2 holds the needle up and left; hand 1 pinches the cloth."""
    if which == 2:
        x, y = 532, 756
        return (f'<path d="M {x+40} {y+150} L {x+20} {y+40} Q {x+10} {y-10} {x-30} {y-30} Q {x-64} {y-44} {x-58} {y-70} '
                f'Q {x-40} {y-90} {x-10} {y-70} L {x+30} {y-44} Q {x+70} {y-20} {x+80} {y+40} L {x+100} {y+150} Z" '
                f'fill="url(#skin)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>'
                f'<path d="M {x+40} {y+150} L {x+30} {y+90} L {x+90} {y+90} L {x+100} {y+150} Z" fill="@PAL_PURPLE@" '
                f'stroke="{S}" stroke-width="{SW}"/>'
                f'<path d="M {x-44} {y-72} L {x-150} {y-136}" stroke="{S}" stroke-width="7" stroke-linecap="round"/>'
                f'<path d="M {x-44} {y-72} L {x-150} {y-136}" stroke="#e6eef8" stroke-width="3" stroke-linecap="round"/>'
                f'<path d="M {x-50} {y-76} Q {x-20} {y-140} {x+40} {y-120}" stroke="@PAL_PURPLE_DARK@" stroke-width="3" fill="none"/>'
                f'<path d="M {x-60} {y-58} Q {x-40} {y-48} {x-20} {y-56}" stroke="@PAL_SKIN_SHADE@" stroke-width="4" fill="none"/>')
    x, y = 291, 730
    return (f'<path d="M {x-80} {y+120} L {x-40} {y+20} Q {x-10} {y-40} {x+40} {y-60} Q {x+84} {y-76} {x+96} {y-100} '
            f'Q {x+110} {y-120} {x+124} {y-96} Q {x+124} {y-60} {x+90} {y-30} Q {x+60} {y} {x+30} {y+40} L {x+10} {y+120} Z" '
            f'fill="url(#skin)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>'
            f'<path d="M {x-80} {y+120} L {x-56} {y+66} L {x+20} {y+76} L {x+10} {y+120} Z" fill="@PAL_PINK@" '
            f'stroke="{S}" stroke-width="{SW}"/>'
            f'<path d="M {x+70} {y-64} Q {x+92} {y-60} {x+104} {y-78}" stroke="@PAL_SKIN_SHADE@" stroke-width="4" fill="none"/>')


write("Princess_Baggi_View_PaddoPopup", *PANEL, 680, 560, panel())
write("Princess_Baggi_View_PaddoCloth", *CLOTH, 450, 300, cloth())
write("Princess_Baggi_View_Sivelu_1", *SEAM, 260, 60, seam())
for k, at in enumerate(TEARS, start=1):
    write(f"Princess_Baggi_View_Fatelu_{k}", *at, 270, 80, tear(k))
write("Princess_Baggi_View_Hand_1", 291, 730, 260, 270, hand(1))
write("Princess_Baggi_View_Hand_2", 532, 756, 280, 320, hand(2))

# The background, "Princess_Baggi_View_Bg.jpg", is the carriage decoration's
# (art/dressup): both scenes stand the carriage on the same road, so the
# hand-over between them keeps the scenery.
