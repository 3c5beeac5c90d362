"""Small shape vocabulary of the dress-up art: stars, hearts, flowers, bows,
gems ... each returned as SVG markup at an absolute position.  Colours are
palette placeholders (@PAL_NAME@) that art/common/render.sh fills in."""
import math

OL = "@PAL_OUTLINE@"


def P(name):
    return "@PAL_%s@" % name


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def star_points(cx, cy, R, r, n=5, rot=-90):
    out = []
    for k in range(2 * n):
        a = math.radians(rot + 180.0 * k / n)
        rr = R if k % 2 == 0 else r
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def star(cx, cy, R, fill, n=5, inner=0.45, sw=3, rot=-90, extra=""):
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s/>' % (
        pts(star_points(cx, cy, R, R * inner, n, rot)), fill, OL, f(sw), extra)


def heart_d(cx, cy, s):
    """A heart about 2s wide, centred on (cx, cy)."""
    return ("M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (
            cx, cy + 0.95 * s,
            cx - 0.35 * s, cy + 0.65 * s, cx - 1.05 * s, cy + 0.2 * s, cx - 1.0 * s, cy - 0.35 * s,
            cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx, cy - 0.5 * s,
            cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s,
            cx + 1.05 * s, cy + 0.2 * s, cx + 0.35 * s, cy + 0.65 * s, cx, cy + 0.95 * s)))


def heart(cx, cy, s, fill, sw=3, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" %s/>' % (
        heart_d(cx, cy, s), fill, OL, f(sw), extra)


def circle(cx, cy, r, fill, sw=3, stroke=OL, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>' % (
        f(cx), f(cy), f(r), fill, stroke, f(sw), extra)


def ellipse(cx, cy, rx, ry, fill, sw=3, stroke=OL, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s" %s/>' % (
        f(cx), f(cy), f(rx), f(ry), fill, stroke, f(sw), extra)


def path(d, fill, sw=3, stroke=OL, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round" %s/>' % (
        d, fill, stroke, f(sw), extra)


def line(x1, y1, x2, y2, stroke=OL, sw=3, extra=""):
    return '<path d="M%s,%s L%s,%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" %s/>' % (
        f(x1), f(y1), f(x2), f(y2), stroke, f(sw), extra)


def gloss_dot(cx, cy, r):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.75"/>' % (
        f(cx - r * 0.3), f(cy - r * 0.35), f(r * 0.35), f(r * 0.22))


def gem(cx, cy, r, fill, sw=3):
    return circle(cx, cy, r, fill, sw) + gloss_dot(cx, cy, r)


def diamond(cx, cy, w, h, fill, sw=3):
    d = "M%s,%s L%s,%s L%s,%s L%s,%s Z" % (f(cx), f(cy - h / 2), f(cx + w / 2), f(cy - h * 0.1), f(cx),
                                           f(cy + h / 2), f(cx - w / 2), f(cy - h * 0.1))
    return path(d, fill, sw) + line(cx - w / 2, cy - h * 0.1, cx + w / 2, cy - h * 0.1, OL, sw * 0.6)


def flower(cx, cy, r, fill, centre=None, petals=5, sw=3, rot=0):
    out = []
    pr = r * 0.5
    for k in range(petals):
        a = math.radians(rot + 360.0 * k / petals - 90)
        out.append(circle(cx + (r - pr) * math.cos(a), cy + (r - pr) * math.sin(a), pr, fill, sw))
    out.append(circle(cx, cy, r * 0.36, centre or P("YELLOW"), sw))
    return "".join(out)


def daisy(cx, cy, r, fill="#ffffff", centre=None, petals=10, sw=2.5):
    out = []
    for k in range(petals):
        a = 360.0 * k / petals
        out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s" '
                   'transform="rotate(%s %s %s)"/>' % (f(cx), f(cy - r * 0.55), f(r * 0.22), f(r * 0.48), fill, OL,
                                                        f(sw), f(a), f(cx), f(cy)))
    out.append(circle(cx, cy, r * 0.32, centre or P("YELLOW"), sw))
    return "".join(out)


def tulip(cx, cy, s, fill):
    d = "M%s,%s C%s,%s %s,%s %s,%s L%s,%s L%s,%s L%s,%s L%s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx, cy + s, cx - s, cy + s, cx - s, cy - 0.2 * s, cx - 0.8 * s, cy - s,
                       cx - 0.35 * s, cy - 0.45 * s, cx, cy - s, cx + 0.35 * s, cy - 0.45 * s,
                       cx + 0.8 * s, cy - s, cx + s, cy - 0.2 * s, cx + s, cy + s, cx, cy + s))
    return path(d, fill, 3)


def rose(cx, cy, r, fill):
    return (circle(cx, cy, r, fill, 3) +
            path("M%s,%s a%s,%s 0 1 1 %s,%s" % (f(cx - r * 0.5), f(cy), f(r * 0.5), f(r * 0.5), f(r * 0.9),
                                                 f(r * 0.2)), "none", 2.5) +
            path("M%s,%s a%s,%s 0 1 0 %s,%s" % (f(cx - r * 0.2), f(cy - r * 0.05), f(r * 0.25), f(r * 0.25),
                                                 f(r * 0.45), f(0)), "none", 2.5))


def moon(cx, cy, r, fill, sw=3):
    d = "M%s,%s A%s,%s 0 1 0 %s,%s A%s,%s 0 1 1 %s,%s Z" % (
        f(cx + r * 0.3), f(cy - r * 0.95), f(r), f(r), f(cx + r * 0.3), f(cy + r * 0.95), f(r * 0.78),
        f(r * 0.78), f(cx + r * 0.3), f(cy - r * 0.95))
    return path(d, fill, sw)


def drop(cx, cy, s, fill, sw=3):
    d = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx, cy - s, cx + 0.3 * s, cy - 0.4 * s, cx + 0.75 * s, cy, cx + 0.75 * s, cy + 0.35 * s,
                       cx + 0.75 * s, cy + 1.2 * s, cx - 0.75 * s, cy + 1.2 * s, cx - 0.75 * s, cy + 0.35 * s))
    d = d[:-1] + "C%s,%s %s,%s %s,%s Z" % tuple(f(v) for v in (cx - 0.75 * s, cy, cx - 0.3 * s, cy - 0.4 * s, cx,
                                                                  cy - s))
    return path(d, fill, sw) + gloss_dot(cx, cy + 0.35 * s, s * 0.5)


def bow(cx, cy, s, fill, knot=None, sw=3):
    l = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx, cy, cx - 0.5 * s, cy - 0.9 * s, cx - 1.2 * s, cy - 0.7 * s, cx - 1.1 * s, cy,
                       cx - 1.2 * s, cy + 0.7 * s, cx - 0.5 * s, cy + 0.9 * s, cx, cy))
    r = "M%s,%s C%s,%s %s,%s %s,%s C%s,%s %s,%s %s,%s Z" % tuple(
        f(v) for v in (cx, cy, cx + 0.5 * s, cy - 0.9 * s, cx + 1.2 * s, cy - 0.7 * s, cx + 1.1 * s, cy,
                       cx + 1.2 * s, cy + 0.7 * s, cx + 0.5 * s, cy + 0.9 * s, cx, cy))
    tails = "M%s,%s L%s,%s L%s,%s Z M%s,%s L%s,%s L%s,%s Z" % tuple(
        f(v) for v in (cx - 0.1 * s, cy, cx - 0.6 * s, cy + 1.1 * s, cx - 0.25 * s, cy + 1.0 * s,
                       cx + 0.1 * s, cy, cx + 0.6 * s, cy + 1.1 * s, cx + 0.25 * s, cy + 1.0 * s))
    return (path(tails, fill, sw) + path(l, fill, sw) + path(r, fill, sw) +
            circle(cx, cy, 0.28 * s, knot or fill, sw))


def butterfly(cx, cy, s, fill, fill2=None, sw=3):
    fill2 = fill2 or P("YELLOW")
    out = []
    for side in (-1, 1):
        out.append(ellipse(cx + side * 0.55 * s, cy - 0.35 * s, 0.55 * s, 0.5 * s, fill, sw,
                           extra='transform="rotate(%s %s %s)"' % (f(side * -20), f(cx + side * 0.55 * s),
                                                                    f(cy - 0.35 * s))))
        out.append(ellipse(cx + side * 0.42 * s, cy + 0.4 * s, 0.38 * s, 0.34 * s, fill2, sw))
    out.append(ellipse(cx, cy, 0.12 * s, 0.6 * s, P("PURPLE_DARK"), sw * 0.7))
    out.append(path("M%s,%s q%s,%s %s,%s M%s,%s q%s,%s %s,%s" % tuple(
        f(v) for v in (cx, cy - 0.55 * s, -0.1 * s, -0.4 * s, -0.35 * s, -0.5 * s,
                       cx, cy - 0.55 * s, 0.1 * s, -0.4 * s, 0.35 * s, -0.5 * s)), "none", sw * 0.7))
    return "".join(out)


def clover(cx, cy, s, fill, sw=3):
    out = [heart(cx + dx * s * 0.5, cy + dy * s * 0.5, s * 0.5, fill, sw,
                 extra='transform="rotate(%s %s %s)"' % (a, f(cx + dx * s * 0.5), f(cy + dy * s * 0.5)))
           for dx, dy, a in ((0, -1, 0), (1, 0, 90), (0, 1, 180), (-1, 0, 270))]
    return "".join(out) + circle(cx, cy, s * 0.18, P("GREEN_DARK"), sw * 0.7)


def sun(cx, cy, r, fill, sw=3):
    return (star(cx, cy, r, P("ORANGE"), n=10, inner=0.7, sw=sw) + circle(cx, cy, r * 0.62, fill, sw))


def cherry(cx, cy, s, fill):
    return (path("M%s,%s Q%s,%s %s,%s M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
        cx - 0.45 * s, cy + 0.3 * s, cx - 0.3 * s, cy - 0.7 * s, cx + 0.2 * s, cy - 0.95 * s,
        cx + 0.45 * s, cy + 0.3 * s, cx + 0.4 * s, cy - 0.5 * s, cx + 0.2 * s, cy - 0.95 * s)), "none", 3,
        stroke=P("GREEN_DARK")) + gem(cx - 0.45 * s, cy + 0.55 * s, 0.35 * s, fill) +
            gem(cx + 0.45 * s, cy + 0.55 * s, 0.35 * s, fill))


def shell(cx, cy, s, fill):
    d = "M%s,%s L%s,%s A%s,%s 0 0 1 %s,%s Z" % tuple(f(v) for v in (cx, cy + 0.7 * s, cx - s, cy - 0.1 * s, s,
                                                                       s, cx + s, cy - 0.1 * s))
    ribs = "".join(line(cx, cy + 0.7 * s, cx + s * math.cos(math.radians(a)), cy - 0.1 * s -
                        s * 0.9 * math.sin(math.radians(a)), OL, 2) for a in (40, 70, 110, 140))
    return path(d, fill, 3) + ribs


PALETTE10 = ["PINK", "PURPLE", "SKY", "MINT", "YELLOW", "ORANGE", "RED", "ROSE", "GREEN", "PURPLE_DARK"]


def col(i):
    return P(PALETTE10[i % 10])
