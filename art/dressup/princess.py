"""The princess, drawn once for every screen she is on: her face close up in
make-up, her whole figure in dress-up, and the title picture (her figure in
her own gown, hair and tiara). Her hairstyles are drawn here too, on any
head, so the close-up and the figure wear the same hair.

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

import re

from shapes import OL, P, f, ellipse, circle, path, bow, flower

IRIS = ("#9d6bff", "#4a2a8f")
PUPIL = "#2a1650"
# Her own golden hair, (light, dark), as the title shows it.
HAIR = ("#ffe27a", "#e0a53a")
# The colours of the ten hairstyles, (light, dark).
HAIRS = [HAIR, ("#c98a5a", "#8a5530"), ("#ff9f6a", "#d9602e"), ("#6b5a7a", "#3f3050"), ("#ffb3d6", "#e06aa5"),
         ("#d7c2ff", "#9a6fe0"), ("#9fe0ff", "#3a9bd9"), ("#fff0b8", "#e8c060"), ("#b06a4a", "#6e3a20"),
         ("#ffd84d", "#e09a20")]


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


def head_path(h, d):
    """A path written in units of r from the eye line's centre (absolute
    commands, every number one of a u,v pair), drawn for head h."""
    out, pair = [], []
    for tok in re.findall(r"[A-Za-z]|-?\d*\.?\d+", d):
        if tok.isalpha():
            out.append(tok)
            continue
        pair.append(float(tok))
        if len(pair) == 2:
            out.append("%s,%s" % tuple(f(c) for c in h.at(*pair)))
            pair = []
    return " ".join(out)


def hair_lock(h, side, u_in, u_out, top, bottom, amp, waves):
    """A lock of hair hanging from top to bottom between u_in and u_out,
    waving amp to the side (all in units of r)."""
    n = 10
    wave = lambda t: side * amp * math.sin(t * waves * 2 * math.pi)  # noqa: E731
    outer = [(u_out + wave(i / n), top + (bottom - top) * i / n) for i in range(n + 1)]
    inner = [(u_in + wave(i / n), top + 0.27 + (bottom - top - 0.27) * i / n) for i in range(n, -1, -1)]
    ends = [(u_in - side * 0.04, top - 0.095)], [((u_in + u_out) / 2 + wave(1), bottom + 0.12)]
    return smooth_path([h.at(u, v) for u, v in ends[0] + outer + ends[1] + inner])


def hair(k, h, doc, shadow):
    """Hairstyle k (0..9) grown from the hair cap of head h: the one drawing
    that make-up and dress-up both show, so she wears the same hair in the
    close-up and on her whole figure. It is tucked behind her ears, so
    earrings hang from lobes a child can see; fringes stay above her brows,
    clear of her eyes and of the forehead stickers."""
    light, dark = HAIRS[k]
    g = doc.lin(light, dark)
    r, sw = h.r, h.sw
    back, front = [], []
    fringe = None

    def side_locks(bottom, width, wave=False):
        for side in (-1, 1):
            u0 = side * 1.014
            front.append(path(hair_lock(h, side, u0 - side * 0.027, u0 + side * width, -0.473, bottom,
                                        0.06 if wave else 0, 2.5), g, sw))

    if k == 0:  # a bob framing the face
        front.append(path(head_path(h, "M-1.115,1.284 C-1.419,0.203 -1.284,-1.27 0,-1.318 C1.284,-1.27 1.419,0.203 "
                                       "1.115,1.284 C1.014,1.351 0.912,1.324 0.851,1.216 C0.959,0.811 0.986,0.338 "
                                       "0.919,0 C0.743,-0.473 0.405,-0.676 0,-0.676 C-0.405,-0.676 -0.743,-0.473 "
                                       "-0.919,0 C-0.986,0.338 -0.959,0.811 -0.851,1.216 C-0.912,1.324 -1.014,1.351 "
                                       "-1.115,1.284 Z"), g, sw))
        fringe = "M-0.878,-0.676 C-0.608,-0.405 -0.27,-0.372 0,-0.541 C0.27,-0.372 0.608,-0.405 0.878,-0.676 Z"
    elif k == 1:  # pigtails with bands
        for m in (-1, 1):
            b = m * 1.203
            q = lambda du, v: "%s,%s" % (f(b + m * du), f(v))  # noqa: E731
            front.append(path(head_path(h, "M%s C%s %s %s C%s %s %s C%s %s %s Z" % (
                q(0, -0.676), q(0.27, -0.473), q(0.473, 0.27), q(0.27, 1.081), q(0.203, 1.351), q(-0.068, 1.351),
                q(-0.135, 1.081), q(-0.068, 0.27), q(-0.203, -0.27), q(-0.068, -0.676))), g, sw))
            front.append(ellipse(*h.at(b, -0.595), 0.108 * r, 0.081 * r, P("PINK"), sw * 0.8))
    elif k == 2:  # a top bun with a bow, short locks at the sides
        back.append(circle(*h.at(0, -1.27), 0.419 * r, g, sw))
        back.append(path(head_path(h, "M-0.338,-1.081 Q0,-0.946 0.338,-1.081"), "none", sw * 0.8, stroke=dark))
        front.append(bow(*h.at(0, -0.932), 0.149 * r, P("SKY")))
        side_locks(0.473, 0.176)
    elif k == 3:  # curls all round
        for i in range(9):
            a = math.radians(200 + i * 17.5)
            front.append(circle(*h.at(1.162 * math.cos(a), 0.27 + 1.348 * math.sin(a)), 0.23 * r, g, sw))
        for m in (-1, 1):
            for j in range(3):
                front.append(circle(*h.at(m * 1.189, 0.473 + 0.351 * j), 0.203 * r, g, sw))
    elif k == 4:  # long and straight
        for m in (-1, 1):
            q = lambda u, v: "%s,%s" % (f(m * u), f(v))  # noqa: E731
            front.append(path(head_path(h, "M%s L%s Q%s %s L%s Z" % (
                q(0.986, -0.541), q(1.324, 2.635), q(1.189, 2.743), q(1.027, 2.635), q(1.041, -0.135))), g, sw))
        fringe = ("M-0.932,-0.676 L-0.811,-0.372 L-0.608,-0.554 L-0.405,-0.338 L-0.216,-0.527 L-0.108,-0.446 "
                  "L0,-0.554 L0.108,-0.446 L0.216,-0.527 L0.405,-0.338 L0.608,-0.554 L0.811,-0.372 L0.932,-0.676 Z")
    elif k == 5:  # a ponytail to the side
        front.append(path(head_path(h, "M0.878,-0.676 C1.419,-0.541 1.554,0.135 1.419,0.811 C1.324,1.351 1.486,1.757 "
                                       "1.284,2.027 C1.216,1.622 1.014,1.351 1.068,0.811 C1.122,0.27 1.014,-0.135 "
                                       "0.811,-0.338 Z"), g, sw))
        front.append(circle(*h.at(0.946, -0.595), 0.108 * r, P("YELLOW"), sw * 0.8))
        fringe = "M-0.946,-0.541 C-0.541,-0.365 0.068,-0.473 0.608,-0.676 L0.338,-0.743 C-0.068,-0.676 -0.541,-0.676 -0.946,-0.541 Z"
    elif k == 6:  # two braids with bows
        for m in (-1, 1):
            for j in range(7):
                front.append(ellipse(*h.at(m * 1.135, 0.203 + 0.311 * j), 0.176 * r, 0.203 * r, g, sw))
            front.append(bow(*h.at(m * 1.135, 2.432), 0.122 * r, P("MINT")))
    elif k == 7:  # space buns
        for m in (-1, 1):
            q = lambda u, v: "%s,%s" % (f(m * u), f(v))  # noqa: E731
            back.append(circle(*h.at(m * 0.797, -1.081), 0.365 * r, g, sw))
            back.append(path(head_path(h, "M%s Q%s %s" % (q(0.676, -1.216), q(0.811, -1.081), q(0.676, -0.946))),
                             "none", sw * 0.8, stroke=dark))
        fringe = ("M-0.878,-0.676 C-0.676,-0.473 -0.473,-0.473 -0.338,-0.595 C-0.203,-0.432 0.203,-0.432 "
                  "0.338,-0.595 C0.473,-0.473 0.676,-0.473 0.878,-0.676 Z")
    elif k == 8:  # long waves with a fringe
        side_locks(2.297, 0.311, wave=True)
        fringe = ("M-0.912,-0.608 C-0.608,-0.27 -0.27,-0.473 -0.135,-0.608 C-0.027,-0.446 0.338,-0.338 "
                  "0.541,-0.608 C0.676,-0.473 0.878,-0.541 0.912,-0.642 Z")
    else:  # her own golden waves, swept to one side, a flower in them
        side_locks(2.432, 0.351, wave=True)
        fringe = ("M-0.986,-0.324 C-0.878,-0.838 -0.338,-0.932 0.068,-0.878 C0.473,-0.824 0.811,-0.676 "
                  "0.959,-0.324 C0.676,-0.581 0.338,-0.689 0.068,-0.676 C-0.27,-0.662 -0.608,-0.554 -0.986,-0.324 Z")
    out = shadow("".join(back)) + shadow(hair_cap(h, g) + "".join(front))
    if fringe:
        out += shadow(path(head_path(h, fringe), g, sw))
    if k == 9:
        out += flower(*h.at(0.608, -0.676), 0.149 * r, P("PINK"), P("YELLOW"))
    return out + ears(h)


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
