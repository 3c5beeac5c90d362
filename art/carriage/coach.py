"""The carriage itself, as one drawing for both of its scenes: the cleaning
scene cuts its parts out of it, and the decoration scene shows the same
coach, clean, with its ornaments on it.

Everything is in the cleaning scene's carriage-layer canvas: window points
of a 1024 x 768 window, y down (a layer point (x, y) is (x, 768 - y) here),
each part where the game places it in the carriage layer. A scene that shows
the coach elsewhere or at another size wraps the markup in a transform.

Colours are palette placeholders (@PAL_X@) and the gradients (#gold,
#pinkgrad, #purplegrad, #skygrad) come from the common defs.
"""
import math

S = "@PAL_OUTLINE@"
SW = 5


def g(x, y):
    """A game point of the carriage layer (y up) on the canvas (y down)."""
    return x, 768 - y


C = (512, 384)


def cen(dx, dy):
    return (C[0] + dx, C[1] + dy)


# ---------------------------------------------------------------- positions
BACK_WHEEL = cen(-290, -90)
JACK1 = (512 - 408, 163)
JACK2 = cen(14, -178)
BODY = cen(-212, 41)
FW1 = (512 - 408, 163)
FW2 = cen(-1, -174)
GRASS = [cen(67, -77), (512 + 87, 191), cen(-452, -142), (512 - 465, 138), cen(-381, -171)]
GLASS = [cen(-433, 88), cen(-376, 45), cen(-100, 59), cen(-57, 90)]
CURTAIN = cen(-231, 18)
DOOR = cen(-229, 16)
DOOR_OPEN = cen(-98, 27)
DUST = cen(-253, 47)
FRONT_R = 95  # the front wheels' radius

# ---------------------------------------------------------------- cabin
# The cabin outline on the canvas, shared by the body and its dust.
CABIN = ("M 58 236 Q 58 212 84 208 L 516 208 Q 542 212 542 236 L 552 430 "
         "Q 556 506 470 512 L 130 512 Q 44 506 48 430 Z")
ROOF = "M 70 214 Q 300 86 530 214 Z"
# Low enough that the zoomed carriage shows its jewels below the window's top.
CROWN = "M 250 158 L 262 118 L 281 140 L 300 108 L 319 140 L 338 118 L 350 158 Z"
CROWN_JEWELS = ((262, 118), (300, 108), (338, 118))
LEFT_WIN = (62, 262, 100, 110)
RIGHT_WIN = (388, 262, 100, 110)
DOOR_RECT = (213, 240, 140, 256)
DOOR_WIN = (240, 300, 86, 118)


def rrect(x, y, w, h, r, fill, extra=""):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" '
            f'stroke="{S}" stroke-width="{SW}" {extra}/>')


def window(x, y, w, h, glass=True):
    out = rrect(x, y, w, h, 22, "url(#skygrad)" if glass else "@PAL_SHADOW@")
    if glass:
        out += (f'<path d="M {x+14} {y+h-20} L {x+w-30} {y+16}" stroke="#ffffff" stroke-width="8" '
                f'stroke-linecap="round" opacity="0.7"/>')
    out += (f'<line x1="{x+w/2}" y1="{y+4}" x2="{x+w/2}" y2="{y+h-4}" stroke="@PAL_GOLD_DARK@" stroke-width="5"/>'
            f'<line x1="{x+4}" y1="{y+h/2}" x2="{x+w-4}" y2="{y+h/2}" stroke="@PAL_GOLD_DARK@" stroke-width="5"/>')
    return out


def crown():
    """The crown on top of the roof."""
    out = [f'<path d="{CROWN}" fill="url(#gold)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>']
    for x, y in CROWN_JEWELS:
        out.append(f'<circle cx="{x}" cy="{y}" r="7" fill="@PAL_PINK@" stroke="{S}" stroke-width="3"/>')
    return "".join(out)


def body(with_crown=True):
    """The cabin with its roof, windows, doorway and axle bars. Without the
    crown when something else is to stand on the roof."""
    parts = []
    # Axle bars behind the cabin's skirt, so the wheels hang from something.
    parts.append('<path d="M 104 605 L 170 500 M 511 558 L 470 500" stroke="@PAL_GOLD_DARK@" stroke-width="16" '
                 'stroke-linecap="round"/>')
    parts.append(f'<path d="{ROOF}" fill="url(#purplegrad)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>')
    if with_crown:
        parts.append(crown())
    parts.append(f'<path d="{CABIN}" fill="url(#pinkgrad)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>')
    # Gold trim along the roof line and the skirt.
    parts.append('<path d="M 62 226 L 538 226" stroke="url(#gold)" stroke-width="14" stroke-linecap="round"/>')
    parts.append('<path d="M 54 468 Q 300 488 546 468" stroke="url(#gold)" stroke-width="12" fill="none" '
                 'stroke-linecap="round"/>')
    parts.append(window(*LEFT_WIN))
    parts.append(window(*RIGHT_WIN))
    # The doorway: the dark inside with a seat, seen once the door opens.
    x, y, w, h = DOOR_RECT
    parts.append(rrect(x + 4, y + 4, w - 8, h - 12, 30, "@PAL_SHADOW@"))
    parts.append(f'<rect x="{x+20}" y="{y+170}" width="{w-40}" height="44" rx="14" fill="@PAL_PURPLE@" '
                 f'stroke="{S}" stroke-width="4"/>')
    # Little hearts on the panels.
    for hx, hy in ((110, 430), (438, 430)):
        parts.append(heart(hx, hy, 22, "@PAL_ROSE@"))
    parts.append('<path d="M 70 250 Q 90 236 160 236" stroke="#ffffff" stroke-width="8" fill="none" '
                 'stroke-linecap="round" opacity="0.55"/>')
    return "".join(parts)


def undercarriage():
    """What stands under the cabin between the front wheels, where a side
    view shows no third wheel: the perch bar joining the axles, the springs
    the cabin rides on and the folding step under the door."""
    (x1, y1), (x2, y2) = g(*FW1), g(*FW2)
    out = [f'<path d="M {x1} {y1} L {x2} {y2}" stroke="{S}" stroke-width="20" stroke-linecap="round"/>',
           f'<path d="M {x1} {y1} L {x2} {y2}" stroke="@PAL_GOLD_DARK@" stroke-width="11" stroke-linecap="round"/>']
    for sx in (236, 372):
        sy = y1 + (y2 - y1) * (sx - x1) / (x2 - x1)
        # A leaf spring: three curved leaves between the perch and the cabin.
        for k, w in enumerate((44, 36, 28)):
            out.append(f'<path d="M {sx - w} {512 + k * 7} Q {sx} {sy - 8 + k * 4:.0f} {sx + w} {512 + k * 7}" '
                       f'fill="none" stroke="{S}" stroke-width="9" stroke-linecap="round"/>'
                       f'<path d="M {sx - w} {512 + k * 7} Q {sx} {sy - 8 + k * 4:.0f} {sx + w} {512 + k * 7}" '
                       f'fill="none" stroke="@PAL_GOLD@" stroke-width="4" stroke-linecap="round"/>')
        out.append(f'<rect x="{sx - 8}" y="{sy - 14:.0f}" width="16" height="22" rx="4" fill="@PAL_GOLD_DARK@" '
                   f'stroke="{S}" stroke-width="4"/>')
    x, y, w, _ = DOOR_RECT
    out.append(f'<path d="M {x + 34} 506 L {x + 28} 548 M {x + w - 34} 506 L {x + w - 28} 548" stroke="{S}" '
               f'stroke-width="7" stroke-linecap="round"/>'
               f'<rect x="{x + 16}" y="542" width="{w - 32}" height="16" rx="6" fill="@PAL_PURPLE@" stroke="{S}" '
               f'stroke-width="{SW}"/>')
    return "".join(out)


def heart(x, y, s, fill):
    return (f'<path d="M {x} {y+s*0.9} C {x-s*1.4} {y} {x-s*0.7} {y-s*0.9} {x} {y-s*0.3} '
            f'C {x+s*0.7} {y-s*0.9} {x+s*1.4} {y} {x} {y+s*0.9} Z" fill="{fill}" stroke="{S}" stroke-width="3"/>')


def wheel(at, r, state):
    """state: broken, fixed (one wheel mended), shiny (all done), back."""
    cx, cy = g(*at)
    rim = "@PAL_GOLD@" if state != "broken" else "#c9a36a"
    spoke = "@PAL_GOLD_DARK@" if state != "broken" else "#9b7a4a"
    out = []
    n = 10
    for i in range(n):
        if state == "broken" and i in (2, 3, 7):
            continue
        a = 2 * math.pi * i / n + 0.15
        x2, y2 = cx + (r - 10) * math.cos(a), cy + (r - 10) * math.sin(a)
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{S}" stroke-width="11" '
                   f'stroke-linecap="round"/>')
        out.append(f'<line x1="{cx}" y1="{cy}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{spoke}" stroke-width="6" '
                   f'stroke-linecap="round"/>')
    if state == "broken":
        # A rim with a bite out of it and a crack.
        a0, a1 = math.radians(300), math.radians(250 + 360)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        out.append(f'<path d="M {x0:.1f} {y0:.1f} A {r} {r} 0 1 1 {x1:.1f} {y1:.1f}" fill="none" stroke="{S}" '
                   f'stroke-width="22" stroke-linecap="round"/>')
        out.append(f'<path d="M {x0:.1f} {y0:.1f} A {r} {r} 0 1 1 {x1:.1f} {y1:.1f}" fill="none" stroke="{rim}" '
                   f'stroke-width="13" stroke-linecap="round"/>')
        ca = math.radians(120)
        px, py = cx + r * math.cos(ca), cy + r * math.sin(ca)
        out.append(f'<path d="M {px-8:.0f} {py-10:.0f} l 10 8 l -6 8 l 10 8" stroke="{S}" stroke-width="4" fill="none"/>')
        # A loose spoke dangling.
        out.append(f'<line x1="{cx+10}" y1="{cy+12}" x2="{cx+r*0.5:.0f}" y2="{cy+r*0.85:.0f}" stroke="#9b7a4a" '
                   f'stroke-width="7" stroke-linecap="round" transform="rotate(18 {cx} {cy})"/>')
    else:
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{S}" stroke-width="22"/>')
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{rim}" stroke-width="13"/>')
        if state == "fixed":
            # A mended band where the rim was broken.
            a = math.radians(275)
            bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
            out.append(f'<rect x="{bx-14:.0f}" y="{by-12:.0f}" width="28" height="24" rx="6" fill="#b8c4d6" '
                       f'stroke="{S}" stroke-width="3"/>')
        if state == "shiny":
            out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#ffffff" stroke-width="4" '
                       f'stroke-dasharray="30 60" opacity="0.9"/>')
            for a in (40, 160, 280):
                sx, sy = cx + (r + 12) * math.cos(math.radians(a)), cy + (r + 12) * math.sin(math.radians(a))
                out.append(sparkle(sx, sy, 13))
    hub = "@PAL_PINK@" if state != "broken" else "#c98ba8"
    out.append(f'<circle cx="{cx}" cy="{cy}" r="20" fill="{hub}" stroke="{S}" stroke-width="{SW}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="7" fill="url(#gold)"/>')
    g_ = "".join(out)
    if state == "broken":
        g_ = f'<g transform="rotate(-8 {cx} {cy})">{g_}</g>'
    return g_


def sparkle(x, y, s):
    return (f'<path d="M {x:.0f} {y-s:.0f} Q {x+2:.0f} {y-2:.0f} {x+s:.0f} {y:.0f} Q {x+2:.0f} {y+2:.0f} '
            f'{x:.0f} {y+s:.0f} Q {x-2:.0f} {y+2:.0f} {x-s:.0f} {y:.0f} Q {x-2:.0f} {y-2:.0f} {x:.0f} {y-s:.0f} Z" '
            f'fill="#ffffff" stroke="@PAL_GOLD@" stroke-width="2"/>')


def curtain(cx, cy, cloth="url(#pinkgrad)", folds="@PAL_PINK_DARK@", ties="url(#gold)"):
    """Drapes tied back, seen through the door's window and in the doorway:
    pink as the coach has them, or in the colours given."""
    w, h = 116, 166
    x0, y0 = cx - w / 2, cy - h / 2
    out = [f'<rect x="{x0}" y="{y0}" width="{w}" height="14" rx="6" fill="url(#gold)" stroke="{S}" stroke-width="4"/>']
    for side in (-1, 1):
        xs = cx + side * 6
        xe = cx + side * (w / 2)
        d = (f'M {xs} {y0+10} L {xe} {y0+10} L {xe} {y0+h} Q {xe - side*22} {y0+h-14} {cx + side*26} {y0+h-4} '
             f'Q {cx + side*10} {y0+96} {xs} {y0+10} Z')
        out.append(f'<path d="{d}" fill="{cloth}" stroke="{S}" stroke-width="4" stroke-linejoin="round"/>')
        for k in (0.3, 0.6):
            fx = xs + (xe - xs) * k
            out.append(f'<path d="M {fx:.0f} {y0+16} Q {fx+side*4:.0f} {y0+80} {fx+side*10:.0f} {y0+h-10}" '
                       f'stroke="{folds}" stroke-width="3" fill="none" opacity="0.6"/>')
        out.append(f'<ellipse cx="{cx + side*40}" cy="{y0+104}" rx="14" ry="7" fill="{ties}" stroke="{S}" stroke-width="3"/>')
    return "".join(out)


def door_open_outline(cx, cy):
    x0, x1 = cx - 60, cx + 56
    return f'M {x0} {cy-118} L {x1} {cy-136} L {x1} {cy+140} L {x0} {cy+118} Z'


def door_open(cx, cy):
    # The door swung out on its right hinge, seen edge-on and narrower.
    x0, x1 = cx - 60, cx + 56
    d = door_open_outline(cx, cy)
    return (f'<path d="{d}" fill="url(#purplegrad)" stroke="{S}" stroke-width="{SW}" stroke-linejoin="round"/>'
            f'<path d="M {x0+22} {cy-80} L {x1-18} {cy-90} L {x1-18} {cy-10} L {x0+22} {cy-6} Z" fill="@PAL_PINK_LIGHT@" '
            f'stroke="url(#gold)" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="M {x0+18} {cy+40} L {x1-16} {cy+36} L {x1-16} {cy+84} L {x0+18} {cy+80} Z" fill="none" '
            f'stroke="@PAL_PURPLE_LIGHT@" stroke-width="5"/>'
            f'<circle cx="{x0+16}" cy="{cy+14}" r="8" fill="url(#gold)" stroke="{S}" stroke-width="3"/>')



def clean_coach(with_crown=True, with_front_wheels=True, with_curtain=True):
    """The coach as the cleaning leaves it: washed, its front wheels mended
    and shining, the curtain sewn and the door open. Parts another picture
    draws in their place (an ornament on the roof, decorated wheels or
    curtains) can be left out."""
    parts = [undercarriage(), body(with_crown)]
    if with_front_wheels:
        parts += [wheel(FW1, FRONT_R, "shiny"), wheel(FW2, FRONT_R, "shiny")]
    if with_curtain:
        parts.append(curtain(*g(*CURTAIN)))
    parts.append(door_open(*g(*DOOR_OPEN)))
    return "".join(parts)
