"""The princess, drawn once for every screen she is on: her face close up in
make-up, her whole figure in dress-up, and the title picture (her figure in
her own gown, hair and tiara).

Her head is laid out around her eye line: (ex, ey) is the point between her
eyes and r the half-width of her face, so the close-up and the small figure
share every proportion (eye size and spacing, brows, nose, mouth, cheeks,
ears, chin) and differ only in where and how large she is drawn. Outlines
keep the game's own weight at every size: the stroke widths are given in
canvas points, not scaled with r.

Her figure is drawn on the dress-up character layer's canvas (window points
of a 1024 x 768 window, y down); a screen that shows her elsewhere wraps it
in a transform.

Colours are palette placeholders (@PAL_X@); #skin and #hair come from the
common defs.
"""
import math

from shapes import OL, P, f, ellipse, circle, path

IRIS = ("#9d6bff", "#4a2a8f")
PUPIL = "#2a1650"
# Her own golden hair, (light, dark), as the title shows it.
HAIR = ("#ffe27a", "#e0a53a")


def smooth_path(points):
    """A closed Catmull-Rom spline through the points."""
    n = len(points)
    d = "M%s,%s" % (f(points[0][0]), f(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%s,%s %s,%s %s,%s" % tuple(f(v) for v in c1 + c2 + p2)
    return d + " Z"


class Head:
    """Where her features are, for a head drawn at eye line (ex, ey) with a
    face r wide each side."""

    def __init__(self, ex, ey, r, sw=5):
        self.ex, self.ey, self.r, self.sw = ex, ey, r, sw

    def at(self, u, v):
        """A point of the head in units of r from the eye line's centre."""
        return self.ex + u * self.r, self.ey + v * self.r

    def eyes(self):
        return self.at(-0.42, 0), self.at(0.42, 0)

    def eye_size(self):
        return 0.245 * self.r, 0.29 * self.r

    def mouth(self):
        return self.at(0, 0.72)

    def cheeks(self):
        return self.at(-0.56, 0.5), self.at(0.56, 0.5)

    def lobes(self):
        return self.at(-0.99, 0.58), self.at(0.99, 0.58)

    def chin(self):
        return self.at(0, 1.07)

    def top(self):
        return self.at(0, -1.12)


# The outline of her face, left half from the crown to the chin (units of r
# from the eye line): a round forehead, full cheeks, a small soft chin.
FACE_HALF = [(0, -1.12), (-0.55, -1.02), (-0.9, -0.68), (-1.02, -0.2), (-1.0, 0.25), (-0.9, 0.6), (-0.66, 0.88),
             (-0.32, 1.04)]


def face_shape(h):
    pts = [h.at(u, v) for u, v in FACE_HALF] + [h.at(0, 1.07)] + [h.at(-u, v) for u, v in reversed(FACE_HALF[1:])]
    return path(smooth_path(pts), "url(#skin)", h.sw)


def ears(h):
    """Both ears, a lobe low on each side; drawn behind the face, or over a
    hairstyle that is tucked behind them."""
    out = []
    for m in (-1, 1):
        p = lambda u, v: "%s,%s" % tuple(f(c) for c in h.at(m * u, v))  # noqa: E731
        out.append(path("M%s C%s %s %s" % (p(0.99, 0.02), p(1.26, -0.05), p(1.23, 0.56), p(0.9, 0.6)),
                        "url(#skin)", h.sw))
        out.append(path("M%s C%s %s %s" % (p(0.99, 0.13), p(1.13, 0.11), p(1.12, 0.38), p(0.98, 0.42)), "none",
                        h.sw * 0.7, stroke=P("SKIN_SHADE")))
    return "".join(out)


def neck(h, bottom, doc):
    """Her neck from under the chin down to `bottom`, flaring into the
    shoulders, shaded where the chin shadows it. Open at the bottom: the
    shoulders carry on from it with no seam across the chest."""
    x0, y0 = h.at(0, 0.8)
    w = 0.26 * h.r
    flare = 0.3 * h.r
    d = ("M%s,%s Q%s,%s %s,%s L%s,%s L%s,%s L%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in (
        x0 - w - flare, bottom, x0 - w, bottom - 2, x0 - w, bottom - flare * 1.2, x0 - w, y0, x0 + w, y0,
        x0 + w, bottom - flare * 1.2, x0 + w, bottom - 2, x0 + w + flare, bottom)))
    shade = doc.lin(P("SKIN_SHADE"), P("SKIN"))
    return path(d, shade, h.sw)


def eye(h, x, y, doc):
    """One big eye in the title's style: a violet iris, two highlights, a
    dark upper lid with a flick at the outer corner."""
    rx, ry = h.eye_size()
    r = h.r
    side = -1 if x < h.ex else 1
    out = [ellipse(x, y, rx, ry, "#ffffff", h.sw * 0.8),
           circle(x + 0.01 * r, y + 0.04 * r, 0.18 * r, doc.lin(*IRIS), 0),
           circle(x + 0.01 * r, y + 0.05 * r, 0.085 * r, PUPIL, 0),
           circle(x + 0.07 * r, y - 0.04 * r, 0.058 * r, "#ffffff", 0),
           circle(x - 0.05 * r, y + 0.11 * r, 0.027 * r, "#ffffff", 0),
           path("M%s,%s A%s,%s 0 0 1 %s,%s" % (f(x - rx), f(y), f(rx), f(ry), f(x + rx), f(y)), "none",
                h.sw * 1.2)]
    ox, oy = x + side * rx * 0.96, y - ry * 0.3
    out.append(path("M%s,%s q%s,%s %s,%s" % (f(ox), f(oy), f(side * 0.06 * r), f(-0.02 * r), f(side * 0.1 * r),
                                             f(-0.09 * r)), "none", h.sw * 0.8))
    return "".join(out)


def features(h, doc, brows=True):
    """Eyes, brows, nose, cheeks and a smile: what every screen shows of her face."""
    r = h.r
    out = [eye(h, x, y, doc) for x, y in h.eyes()]
    if brows:
        for m in (-1, 1):
            a, b, c = h.at(m * 0.22, -0.47), h.at(m * 0.42, -0.58), h.at(m * 0.64, -0.48)
            out.append(path("M%s,%s Q%s,%s %s,%s" % tuple(f(v) for v in a + b + c), "none", h.sw * 0.9,
                            stroke=P("HAIR_SHADE")))
    for x, y in h.cheeks():
        out.append(ellipse(x, y, 0.16 * r, 0.09 * r, P("PINK"), 0, extra='opacity="0.45"'))
    nx, ny = h.at(0, 0.34)
    out.append(path("M%s,%s q%s,%s %s,%s" % (f(nx - 0.05 * r), f(ny), f(0.05 * r), f(0.06 * r), f(0.1 * r), f(0)),
                    "none", h.sw * 0.7, stroke=P("SKIN_SHADE")))
    mx, my = h.mouth()
    a = 0.15 * r
    out.append(path("M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" % tuple(f(v) for v in (
        mx - a, my - 0.04 * r, mx, my + 0.16 * r, mx + a, my - 0.04 * r, mx, my + 0.02 * r, mx - a, my - 0.04 * r)),
        P("ROSE"), h.sw * 0.6))
    return "".join(out)


def hair_cap(h, fill):
    """The hair over her crown, tucked behind her ears: what every hairstyle
    grows from and what shows when she wears none."""
    pts = [(-1.03, 0.35), (-1.16, -0.6), (-0.78, -1.1), (0, -1.22), (0.78, -1.1), (1.16, -0.6), (1.03, 0.35),
           (0.9, -0.2), (0.64, -0.69), (0, -0.73), (-0.64, -0.69), (-0.9, -0.2)]
    return path(smooth_path([h.at(u, v) for u, v in pts]), fill, h.sw)


def head(h, doc, hair_fill):
    """Ears, face, hair cap and features, in drawing order (the shadow group
    is the caller's: the features lie on the face without one)."""
    return ears(h) + face_shape(h), hair_cap(h, hair_fill), features(h, doc)


# ----------------------------------------------------------------- figure
# Her figure on the dress-up canvas; the items of dress-up are drawn around
# these points.
FIG_HEAD = Head(512, 233, 66, 4)
SHOULDERS = ((468, 330), (556, 330))
HAND_HELD = (384, 432)  # her left hand, held out to carry something
HAND_DOWN = (605, 462)  # her right hand, at her side
FEET = ((492, 780), (532, 780))


def limb(points, w0, w1):
    """A rounded limb along a polyline, w0 wide at its start tapering to w1."""
    n = len(points)
    left, right = [], []
    for i, (x, y) in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, n - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = (w0 + (w1 - w0) * i / (n - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return smooth_path(left + list(reversed(right)))


def hand(x, y, side, sw=3.5):
    """A small hand at (x, y), fingers together and a thumb on the body's
    side (side -1: her left hand, held out; 1: her right, hanging)."""
    skin = "url(#skin)"
    palm = smooth_path([(x - 10, y - 12), (x + 10, y - 12), (x + 12, y + 3), (x + 7, y + 15), (x - 7, y + 15),
                        (x - 12, y + 3)])
    thumb = limb([(x - side * 8, y - 6), (x - side * 16, y + 2), (x - side * 17, y + 9)], 9, 7)
    folds = "".join(path("M%s,%s L%s,%s" % (f(x + dx), f(y + 6), f(x + dx), f(y + 14)), "none", 2,
                         stroke=P("SKIN_SHADE")) for dx in (-4, 1, 6))
    return path(thumb, skin, sw) + path(palm, skin, sw) + folds


def arm_down():
    """Her right arm, hanging at her side."""
    return path(limb([(552, 326), (574, 372), (592, 414), (603, 450)], 26, 16), "url(#skin)", 4) + hand(*HAND_DOWN, 1)


def arm_held():
    """Her left arm held out from the shoulder, its hand ready to hold something."""
    x, y = HAND_HELD
    return path(limb([(472, 326), (446, 356), (416, 390), (x + 4, y - 10)], 26, 16), "url(#skin)", 4) + hand(x, y, -1)


def legs():
    out = []
    for (x, y) in FEET:
        s = -1 if x < 512 else 1
        out.append(path(limb([(x - s * 2, 690), (x, 736), (x + s * 1, y - 6)], 24, 16), "url(#skin)", 4))
        out.append(ellipse(x + s * 4, y, 15, 8, "url(#skin)", 4,
                           extra='transform="rotate(%d %s %s)"' % (s * 8, f(x + s * 4), f(y))))
    return "".join(out)


def slip(doc):
    """The plain white slip she wears under every gown."""
    return (path("M470,320 Q512,332 554,320 L548,450 C600,540 620,640 626,720 Q512,740 398,720 "
                 "C404,640 424,540 476,450 Z", "url(#creamgrad)", 4) +
            path("M474,452 Q512,462 550,452", "none", 3, stroke=P("PINK_LIGHT")))


def figure(doc, shadow):
    """Her whole figure without the held-out arm (the game shows that as its
    own picture) and with the plain hair cap: what dress-up starts from.
    shadow wraps markup in the game's drop shadow."""
    h = FIG_HEAD
    back, cap, face = head(h, doc, doc.lin(*HAIR))
    body = legs() + arm_down() + slip(doc) + neck(h, 328, doc) + back
    return shadow(body) + shadow(cap) + face
