#!/usr/bin/env python3
"""Draws every picture and animation of Tavokit.

Each picture is described here as SVG (one function per picture, all sharing
the palette and the keypad geometry below), rendered at 1x and 2x and written
into the repository:

    resources/img/<name>.png, <name>@2x.png    (prefix /img)
    resources/img/gif-<name>.gif, ...@2x.gif   (animations)
    resources/image/<name>.png, <name>@2x.png  (prefix /image)
    resources/img.qrc, resources/image.qrc     (alias = name without extension)
    packaging/icons/tavokit.svg and hicolor/<n>x<n>/apps/tavokit.png

The build uses only these committed outputs; run this script again after
changing a drawing and commit what it writes.

Needs (Debian 12 packages):
    python3 (3.9 or later, standard library only)
    librsvg2-bin     rsvg-convert: SVG to PNG
    imagemagick      convert: raw pixels to PNG, frames to GIF
    gifsicle         GIF optimisation and loop count
    optipng          PNG size optimisation (optional, skipped when absent)
    fonts-dejavu-core  the letters on the keypad pictures

Usage:
    tools/images/generate.py                 write everything
    tools/images/generate.py --only NAME...  write only these pictures
    tools/images/generate.py --svg-dir DIR   also keep every SVG drawn, to open in an editor
    tools/images/generate.py --list          list the pictures
"""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# ---------------------------------------------------------------------------
# Palette: the colours of the program's style sheets.
ACCENT = "#0bcdff"        # selection, primary buttons, hover
ACCENT_HOVER = "#00b3e2"  # accent under the mouse
TEXT = "#333333"
BORDER = "#b5b5b5"
BACKGROUND = "#f8f8f8"
DARK = "#6f6f6f"
ICON_TEXT = "#555555"     # text colour of the icon buttons
WHITE = "#ffffff"
GREEN = "#27c46b"         # the keypad's pairing light
FONT = "DejaVu Sans"


def f(v):
    """Short decimal for SVG attributes."""
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def svg_doc(w, h, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="0 0 {f(w)} {f(h)}">{defs_block}{body}</svg>\n')


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---------------------------------------------------------------------------
# The keypad. Seen from the front it is a tall pebble: a ring of four keys
# (S top, B right, C bottom, A left) around the rocker, whose knob is pressed
# (D) or pushed up (F), down (H), left (E) and right (G); below them the
# status light and the word mark. Angles are in SVG degrees: 0 right,
# 90 down, 180 left, 270 up.

KEY_DIRECTION = {"t": 270, "r": 0, "b": 90, "l": 180}
KEY_LETTER = {"t": "S", "r": "B", "b": "C", "l": "A"}
ROCKER_DIRECTION = {"up": 270, "right": 0, "down": 90, "left": 180}
ROCKER_LETTER = {"up": "F", "right": "G", "down": "H", "left": "E"}


class Keypad:
    """Geometry of the front of the keypad at a given scale and place."""

    def __init__(self, cx, top, scale=1.0):
        s = scale
        self.s = s
        self.body_w = 180 * s
        self.body_h = 370 * s
        self.body_x = cx - self.body_w / 2
        self.body_y = top
        self.body_r = 72 * s
        self.cx = cx
        self.cy = top + 150 * s         # centre of the key ring and rocker
        self.ring_out = 80 * s          # outer edge of the keys
        self.ring_in = 51 * s           # inner edge of the keys
        self.gap = 7 * s                # gap between two keys
        self.corner = 5 * s             # key corner radius
        self.plate = 44 * s             # rocker plate
        self.knob = 19 * s              # rocker knob
        self.chevron_r = 35.5 * s       # where the direction marks sit
        self.light = (cx, top + 262 * s)
        self.mark_y = top + 318 * s     # base line of the word mark

    def body_path(self):
        return rounded_rect(self.body_x, self.body_y, self.body_w, self.body_h, self.body_r)

    def key_path(self, key, grow=0.0):
        """Outline of one key, as a path to fill and stroke with 2 * corner."""
        return ring_sector(self.cx, self.cy, self.ring_in - grow, self.ring_out + grow,
                           KEY_DIRECTION[key], self.gap - 2 * grow, self.corner)

    def key_centre(self, key):
        return polar(self.cx, self.cy, (self.ring_in + self.ring_out) / 2, KEY_DIRECTION[key])


def rounded_rect(x, y, w, h, r):
    return (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" '
            f'rx="{f(r)}" ry="{f(r)}"')


def ring_sector(cx, cy, ri, ro, direction, gap, corner):
    """Path data of a quarter of a ring whose sides are parallel to the
    diagonals at `gap` from each other, shrunk by `corner`: filled and stroked
    with width 2 * corner and round joins it gives a key with round corners."""
    s = gap / 2 + corner
    ri2, ro2 = ri + corner, ro - corner
    a1, a2 = direction - 45, direction + 45

    def on_circle(r, a, inward):
        t = math.sqrt(max(r * r - s * s, 0.0))
        ux, uy = math.cos(math.radians(a)), math.sin(math.radians(a))
        nx, ny = math.cos(math.radians(a + inward)), math.sin(math.radians(a + inward))
        return cx + t * ux + s * nx, cy + t * uy + s * ny

    p1 = on_circle(ro2, a1, 90)
    p2 = on_circle(ro2, a2, -90)
    p3 = on_circle(ri2, a2, -90)
    p4 = on_circle(ri2, a1, 90)
    return (f"M{f(p1[0])} {f(p1[1])} A{f(ro2)} {f(ro2)} 0 0 1 {f(p2[0])} {f(p2[1])} "
            f"L{f(p3[0])} {f(p3[1])} A{f(ri2)} {f(ri2)} 0 0 0 {f(p4[0])} {f(p4[1])} Z")


def filled_stroked(d, fill, corner, extra=""):
    return (f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="{f(2 * corner)}" '
            f'stroke-linejoin="round" {extra}/>')


def arc_path(cx, cy, r, a1, a2):
    """Circular arc from angle a1 to a2 (clockwise on screen when a2 > a1)."""
    x1, y1 = polar(cx, cy, r, a1)
    x2, y2 = polar(cx, cy, r, a2)
    large = 1 if abs(a2 - a1) > 180 else 0
    sweep = 1 if a2 > a1 else 0
    return f"M{f(x1)} {f(y1)} A{f(r)} {f(r)} 0 {large} {sweep} {f(x2)} {f(y2)}"


def triangle(cx, cy, size, direction, fill, extra=""):
    """A rounded arrow head centred at (cx, cy) pointing to `direction`."""
    tip = polar(cx, cy, size * 0.62, direction)
    left = polar(cx, cy, size * 0.5, direction + 125)
    right = polar(cx, cy, size * 0.5, direction - 125)
    d = f"M{f(tip[0])} {f(tip[1])} L{f(left[0])} {f(left[1])} L{f(right[0])} {f(right[1])} Z"
    return (f'<path d="{d}" fill="{fill}" stroke="{fill}" stroke-width="{f(size * 0.18)}" '
            f'stroke-linejoin="round" {extra}/>')


def letter(x, y, text, size, fill, weight="bold", extra=""):
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-size="{f(size)}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="middle" '
            f'dominant-baseline="central" {extra}>{text}</text>')


# ---------------------------------------------------------------------------
# The word mark "tavo": monoline letters whose "o" is the rocker. Strokes are
# centre lines in a 100-unit high em box; `wordmark_strokes` places them.

def wordmark_strokes(x0, baseline, height, stroke_scale=1.0):
    """Strokes of the word mark as (path data, length, colour key) in drawing
    order, plus the knob (cx, cy, r) and the stroke width and total width.
    `height` is the height of the x-height bowl in pixels."""
    u = height / 32.0                       # the bowls are 32 units high
    w = 8.5 * u * stroke_scale
    r = 16 * u - w / 2                      # centre-line radius of a bowl
    mid = baseline - 16 * u                 # centre of the bowls
    top_x = baseline - 32 * u + w / 2       # x-height on the centre line
    strokes = []
    x = x0
    # t: stem with a small hook to the right, then the bar
    stem_x = x + 9 * u
    hook = 8 * u
    t_top = baseline - 46 * u
    d = (f"M{f(stem_x)} {f(t_top)} L{f(stem_x)} {f(baseline - w / 2 - hook)} "
         f"A{f(hook)} {f(hook)} 0 0 0 {f(stem_x + hook)} {f(baseline - w / 2)}")
    strokes.append((d, (baseline - w / 2 - hook - t_top) + math.pi * hook / 2, "ink"))
    bar_y = top_x
    d = f"M{f(stem_x - 8 * u)} {f(bar_y)} L{f(stem_x + 11 * u)} {f(bar_y)}"
    strokes.append((d, 19 * u, "ink"))
    x = stem_x + 11 * u + w / 2 + 7 * u
    # a: a bowl and its stem on the right
    acx = x + w / 2 + r
    d = (f"M{f(acx + r)} {f(mid)} A{f(r)} {f(r)} 0 1 0 {f(acx - r)} {f(mid)} "
         f"A{f(r)} {f(r)} 0 1 0 {f(acx + r)} {f(mid)}")
    strokes.append((d, 2 * math.pi * r, "ink"))
    d = f"M{f(acx + r)} {f(top_x)} L{f(acx + r)} {f(baseline - w / 2)}"
    strokes.append((d, baseline - w / 2 - top_x, "ink"))
    x = acx + r + w / 2 + 7 * u
    # v
    vx1 = x + w / 2
    vx2 = vx1 + 13.5 * u
    vx3 = vx2 + 13.5 * u
    leg = math.hypot(13.5 * u, baseline - w / 2 - top_x)
    d = (f"M{f(vx1)} {f(top_x)} L{f(vx2)} {f(baseline - w / 2)} L{f(vx3)} {f(top_x)}")
    strokes.append((d, 2 * leg, "ink"))
    x = vx3 + w / 2 + 7 * u
    # o: the rocker's ring
    ocx = x + w / 2 + r
    d = (f"M{f(ocx)} {f(mid - r)} A{f(r)} {f(r)} 0 1 1 {f(ocx)} {f(mid + r)} "
         f"A{f(r)} {f(r)} 0 1 1 {f(ocx)} {f(mid - r)}")
    strokes.append((d, 2 * math.pi * r, "accent"))
    knob = (ocx, mid, r - w / 2 - 3.2 * u)
    width = ocx + r + w / 2 - x0
    return strokes, knob, w, width


def wordmark(x0, baseline, height, ink, accent, progress=1.0, knob_scale=1.0, stroke_scale=1.0):
    """The word mark drawn up to `progress` (0..1 of its stroke length)."""
    strokes, knob, w, _ = wordmark_strokes(x0, baseline, height, stroke_scale)
    total = sum(s[1] for s in strokes)
    left = progress * total
    out = []
    for d, length, colour in strokes:
        if left <= 0.01:
            break
        col = ink if colour == "ink" else accent
        dash = "" if left >= length else f' stroke-dasharray="{f(left)} {f(length + 10)}"'
        out.append(f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{f(w)}" '
                   f'stroke-linecap="round" stroke-linejoin="round"{dash}/>')
        left -= length
    if knob_scale > 0.01:
        out.append(f'<circle cx="{f(knob[0])}" cy="{f(knob[1])}" r="{f(knob[2] * knob_scale)}" fill="{accent}"/>')
    return "".join(out)


def wordmark_width(height):
    return wordmark_strokes(0, 0, height)[3]


# ---------------------------------------------------------------------------
# The keypad illustration: 230 x 413, the base and its transparent overlays.

ILL_W, ILL_H = 230, 413


def ill_keypad():
    return Keypad(ILL_W / 2, 21)


def keypad_front(k, detail=True, shadow=True, defs_prefix="kp"):
    """The bare keypad seen from the front; returns (defs, body)."""
    p = defs_prefix
    defs = (
        f'<linearGradient id="{p}body" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#eef1f3"/></linearGradient>'
        f'<linearGradient id="{p}key" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#f2f4f6"/></linearGradient>'
        f'<radialGradient id="{p}knob" cx="0.4" cy="0.35" r="0.7">'
        f'<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e8ecef"/></radialGradient>'
    )
    body = []
    if shadow:
        # The program draws this picture twice when nothing is lit (as the
        # base and as the overlay), so it carries no half-transparent shadow;
        # an opaque edge under the body gives it its depth.
        body.append(k.body_path() + f' transform="translate(0 {f(4 * k.s)})" fill="#dde2e6"/>')
        body.append(k.body_path() + f' transform="translate(0 {f(2 * k.s)})" fill="#e9edf0"/>')
    body.append(k.body_path() + f' fill="url(#{p}body)" stroke="#d3d8dc" stroke-width="{f(1.4 * k.s)}"/>')
    # the well that holds the keys
    body.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.ring_out + 5 * k.s)}" fill="#e8ecef"/>')
    for key in ("t", "r", "b", "l"):
        d = k.key_path(key)
        body.append(f'<path d="{d}" fill="url(#{p}key)" stroke="#c5cbd0" stroke-width="{f(2 * k.corner + 1.2 * k.s)}" '
                    f'stroke-linejoin="round"/>')
        body.append(filled_stroked(d, f"url(#{p}key)", k.corner))
    # the rocker: plate, direction marks, knob
    body.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.plate)}" fill="#f6f7f8" '
                f'stroke="#c5cbd0" stroke-width="{f(1.2 * k.s)}"/>')
    if detail:
        for direction in (270, 0, 90, 180):
            x, y = polar(k.cx, k.cy, k.chevron_r, direction)
            body.append(triangle(x, y, 7 * k.s, direction, "#c2c8cc"))
    body.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob)}" fill="url(#{p}knob)" '
                f'stroke="#bcc3c8" stroke-width="{f(1.2 * k.s)}"/>')
    if detail:
        body.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob - 6 * k.s)}" fill="none" '
                    f'stroke="#dfe3e6" stroke-width="{f(1.2 * k.s)}"/>')
        lx, ly = k.light
        body.append(f'<circle cx="{f(lx)}" cy="{f(ly)}" r="{f(3.2 * k.s)}" fill="#d4d9dd" '
                    f'stroke="#c2c8cc" stroke-width="{f(0.8 * k.s)}"/>')
        mh = 13 * k.s
        mw = wordmark_width(mh)
        body.append(wordmark(k.cx - mw / 2, k.mark_y, mh, "#c9ced2", "#c9ced2"))
    return defs, "".join(body)


def glow_filter(fid, sd):
    return (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{f(sd)}"/></filter>')


def hl_key(k, key, with_letter=True):
    """A key lit in the accent colour, with its letter in white."""
    d = k.key_path(key)
    out = [f'<path d="{d}" fill="{ACCENT}" stroke="{ACCENT}" stroke-width="{f(2 * k.corner + 4)}" '
           f'stroke-linejoin="round" opacity="0.45" filter="url(#glow)"/>',
           filled_stroked(d, ACCENT, k.corner),
           f'<path d="{d}" fill="none" stroke="{ACCENT_HOVER}" stroke-width="{f(2 * k.corner + 1.2)}" '
           f'stroke-linejoin="round" opacity="0.9"/>',
           filled_stroked(d, ACCENT, k.corner)]
    if with_letter:
        x, y = k.key_centre(key)
        out.append(letter(x, y, KEY_LETTER[key], 19, WHITE))
    return "".join(out)


def hl_knob(k, with_letter=True):
    out = [f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob + 2)}" fill="{ACCENT}" opacity="0.5" filter="url(#glow)"/>',
           f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob)}" fill="{ACCENT}" stroke="{ACCENT_HOVER}" stroke-width="1.2"/>']
    if with_letter:
        out.append(letter(k.cx, k.cy, "D", 17, WHITE))
    return "".join(out)


def hold_badge(x, y, r=11.5):
    """A small clock on a white disc: the button is held down."""
    hand1 = polar(x, y, r * 0.5, 270)
    hand2 = polar(x, y, r * 0.38, 0)
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r + 1)}" fill="#000000" opacity="0.12" filter="url(#soft)"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{WHITE}" stroke="{ACCENT}" stroke-width="2"/>'
            f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r * 0.62)}" fill="none" stroke="{ACCENT_HOVER}" stroke-width="1.6"/>'
            f'<path d="M{f(hand1[0])} {f(hand1[1])} L{f(x)} {f(y)} L{f(hand2[0])} {f(hand2[1])}" fill="none" '
            f'stroke="{ACCENT_HOVER}" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"/>')


def hold_ripples_key(k, key):
    d = KEY_DIRECTION[key]
    out = []
    for extra, width, opacity in ((7, 3, 0.85), (14, 2.2, 0.45)):
        out.append(f'<path d="{arc_path(k.cx, k.cy, k.ring_out + extra, d - 30, d + 30)}" fill="none" '
                   f'stroke="{ACCENT}" stroke-width="{f(width)}" stroke-linecap="round" opacity="{opacity}"/>')
    bx, by = polar(k.cx, k.cy, k.ring_out + 6, d + 47)
    out.append(hold_badge(bx, by))
    return "".join(out)


def hold_ripples_knob(k):
    out = []
    for extra, width, opacity in ((5, 2.6, 0.9), (11, 2, 0.5)):
        out.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob + extra)}" fill="none" '
                   f'stroke="{ACCENT}" stroke-width="{f(width)}" opacity="{opacity}"/>')
    bx, by = polar(k.cx, k.cy, k.plate + 4, 315)
    out.append(hold_badge(bx, by))
    return "".join(out)


def hl_direction(k, name):
    d = ROCKER_DIRECTION[name]
    out = []
    # the side of the plate the knob is pushed to
    r_in, r_out = k.knob + 2, k.plate - 1.5
    p1 = polar(k.cx, k.cy, r_out, d - 40)
    p2 = polar(k.cx, k.cy, r_out, d + 40)
    p3 = polar(k.cx, k.cy, r_in, d + 40)
    p4 = polar(k.cx, k.cy, r_in, d - 40)
    wedge = (f"M{f(p1[0])} {f(p1[1])} A{f(r_out)} {f(r_out)} 0 0 1 {f(p2[0])} {f(p2[1])} "
             f"L{f(p3[0])} {f(p3[1])} A{f(r_in)} {f(r_in)} 0 0 0 {f(p4[0])} {f(p4[1])} Z")
    out.append(f'<path d="{wedge}" fill="{ACCENT}" fill-opacity="0.3" stroke="{ACCENT}" stroke-width="2" '
               f'stroke-linejoin="round" stroke-opacity="0.3"/>')
    # the knob, tilted to that side
    out.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob - 0.6)}" fill="{ACCENT}" fill-opacity="0.16"/>')
    out.append(f'<path d="{arc_path(k.cx, k.cy, k.knob, d - 55, d + 55)}" fill="none" stroke="{ACCENT}" '
               f'stroke-width="3.2" stroke-linecap="round"/>')
    # the arrow
    x, y = polar(k.cx, k.cy, k.chevron_r - 2, d)
    out.append(f'<g opacity="0.55" filter="url(#glow)">{triangle(x, y, 17, d, ACCENT)}</g>')
    out.append(triangle(x, y, 17, d, ACCENT))
    return "".join(out)


OVERLAY_DEFS = glow_filter("glow", 3.2) + glow_filter("soft", 1.5)


def overlay_svg(parts):
    return svg_doc(ILL_W, ILL_H, "".join(parts), OVERLAY_DEFS)


def illustration_pictures():
    """name -> SVG for the base and every overlay."""
    k = ill_keypad()
    pics = {}
    defs, body = keypad_front(k)
    pics["img-empty"] = svg_doc(ILL_W, ILL_H, body, defs)

    # the general picture: every button named
    legend = []
    for key in ("t", "r", "b", "l"):
        x, y = k.key_centre(key)
        legend.append(letter(x, y, KEY_LETTER[key], 19, ACCENT_HOVER))
    legend.append(letter(k.cx, k.cy, "D", 15, ACCENT_HOVER))
    for name, d in ROCKER_DIRECTION.items():
        x, y = polar(k.cx, k.cy, k.chevron_r, d)
        legend.append(triangle(x, y, 7, d, ACCENT))
        lx, ly = polar(k.cx, k.cy, (k.knob + k.chevron_r) / 2 + 0.5, d)
        legend.append(letter(lx, ly, ROCKER_LETTER[name], 9.5, DARK))
    pics["img-shiyi"] = overlay_svg(legend)

    for key in ("l", "r", "b"):
        pics[f"img-{key}"] = overlay_svg([hl_key(k, key)])
        pics[f"img-{key}-lpress"] = overlay_svg([hold_ripples_key(k, key), hl_key(k, key)])
        pics[f"img-t+{key}"] = overlay_svg([hl_key(k, "t"), hl_key(k, key)])
    # hold badges sit above the keys they belong to
    for key in ("l", "r", "b"):
        pics[f"img-{key}-lpress"] = overlay_svg([hl_key(k, key), hold_ripples_key(k, key)])
    pics["img-t"] = overlay_svg([hl_key(k, "t")])
    pics["img-rocker"] = overlay_svg([hl_knob(k)])
    pics["img-rocker-lpress"] = overlay_svg([hl_knob(k), hold_ripples_knob(k)])
    pics["img-t+rocker"] = overlay_svg([hl_key(k, "t"), hl_knob(k)])
    for name in ROCKER_DIRECTION:
        pics[f"img-rocker{name}"] = overlay_svg([hl_direction(k, name)])
        pics[f"img-t+rocker{name}"] = overlay_svg([hl_key(k, "t"), hl_direction(k, name)])
    return pics


# ---------------------------------------------------------------------------
# Small icons. Lines sit on the pixel grid so that they stay crisp at 1x;
# each icon that a control swaps under the mouse has a "-selected" twin in
# the accent colour.

def line(x1, y1, x2, y2, colour, width, cap="round"):
    return (f'<path d="M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}" fill="none" stroke="{colour}" '
            f'stroke-width="{f(width)}" stroke-linecap="{cap}"/>')


def icon_min(c):
    return svg_doc(18, 18, line(5, 9.5, 13, 9.5, c, 1, "butt"))


def icon_close(c):
    return svg_doc(18, 18, line(5.5, 5.5, 12.5, 12.5, c, 1.3) + line(12.5, 5.5, 5.5, 12.5, c, 1.3))


def icon_sync(c):
    # two arrows chasing each other round a circle
    r, cx, cy = 5.2, 8, 8
    body = []
    for start in (200, 20):
        body.append(f'<path d="{arc_path(cx, cy, r, start, start + 125)}" fill="none" stroke="{c}" '
                    f'stroke-width="1.5" stroke-linecap="round"/>')
        tip = polar(cx, cy, r, start + 125)
        tangent = start + 125 + 90
        p1 = polar(tip[0], tip[1], 3.1, tangent + 150)
        p2 = polar(tip[0], tip[1], 3.1, tangent - 150)
        body.append(f'<path d="M{f(p1[0])} {f(p1[1])} L{f(tip[0])} {f(tip[1])} L{f(p2[0])} {f(p2[1])}" '
                    f'fill="none" stroke="{c}" stroke-width="1.5" stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(16, 16, "".join(body))


def icon_more(c):
    # a stack of configurations
    body = (f'<rect x="2.5" y="6.5" width="11" height="7" rx="1.5" fill="none" stroke="{c}" stroke-width="1"/>'
            + line(4, 4.5, 12, 4.5, c, 1)
            + line(5.5, 2.5, 10.5, 2.5, c, 1))
    return svg_doc(16, 16, body)


def icon_new(c):
    body = (f'<rect x="2.5" y="2.5" width="11" height="11" rx="2" fill="none" stroke="{c}" stroke-width="1"/>'
            + line(8, 5, 8, 11, c, 1.2) + line(5, 8, 11, 8, c, 1.2))
    return svg_doc(16, 16, body)


def icon_notice(c):
    # reset: a round notice mark, 12 px beside 10 px text
    body = (f'<circle cx="6" cy="6" r="5.2" fill="none" stroke="{c}" stroke-width="1"/>'
            + line(6, 3.4, 6, 6.6, c, 1.3)
            + f'<circle cx="6" cy="8.6" r="0.8" fill="{c}"/>')
    return svg_doc(12, 12, body)


def icon_about(c):
    # the keypad in outline
    body = (f'<rect x="4.5" y="1.5" width="7" height="13" rx="3" fill="none" stroke="{c}" stroke-width="1"/>'
            f'<circle cx="8" cy="6.5" r="2.2" fill="none" stroke="{c}" stroke-width="1"/>'
            f'<circle cx="8" cy="11.2" r="0.75" fill="{c}"/>')
    return svg_doc(16, 16, body)


def icon_course(c):
    # an open book
    body = (f'<path d="M8 4.2 C6.6 3.1 4.6 2.7 2.5 2.9 V12.4 C4.6 12.2 6.6 12.6 8 13.6 '
            f'C9.4 12.6 11.4 12.2 13.5 12.4 V2.9 C11.4 2.7 9.4 3.1 8 4.2 Z" fill="none" stroke="{c}" '
            f'stroke-width="1" stroke-linejoin="round"/>'
            + line(8, 4.4, 8, 13.2, c, 1, "butt"))
    return svg_doc(16, 16, body)


def icon_applied():
    body = (f'<circle cx="12" cy="12" r="9.5" fill="{ACCENT}"/>'
            f'<path d="M7.6 12.3 L10.7 15.3 L16.4 9.4" fill="none" stroke="{WHITE}" stroke-width="1.8" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(24, 24, body)


def icon_back(selected):
    if selected:
        disc = f'<circle cx="12" cy="12" r="11" fill="{ACCENT}"/>'
        c = WHITE
    else:
        disc = f'<circle cx="12" cy="12" r="10.5" fill="{WHITE}" stroke="{BORDER}" stroke-width="1"/>'
        c = DARK
    chevron = (f'<path d="M13.6 7.5 L9.2 12 L13.6 16.5" fill="none" stroke="{c}" stroke-width="1.6" '
               f'stroke-linecap="round" stroke-linejoin="round"/>')
    return svg_doc(24, 24, disc + chevron)


def icon_delete(c):
    # a waste bin
    body = (line(3, 4.5, 13, 4.5, c, 1.1)
            + f'<path d="M6.5 4.5 V3 H9.5 V4.5" fill="none" stroke="{c}" stroke-width="1" stroke-linejoin="round"/>'
            + f'<path d="M4.4 4.8 L5.1 13.1 Q5.2 13.5 5.6 13.5 H10.4 Q10.8 13.5 10.9 13.1 L11.6 4.8" '
              f'fill="none" stroke="{c}" stroke-width="1.1" stroke-linejoin="round"/>'
            + line(7, 7, 7, 11, c, 1) + line(9, 7, 9, 11, c, 1))
    return svg_doc(16, 16, body)


def icon_dropdown(c, open_):
    if open_:
        d = "M2.5 7.5 L6 4 L9.5 7.5"
    else:
        d = "M2.5 4.5 L6 8 L9.5 4.5"
    return svg_doc(12, 12, f'<path d="{d}" fill="none" stroke="{c}" stroke-width="1.4" '
                           f'stroke-linecap="round" stroke-linejoin="round"/>')


def icon_message():
    body = (f'<circle cx="16" cy="16" r="15" fill="{ACCENT}" opacity="0.18"/>'
            f'<circle cx="16" cy="16" r="12" fill="{ACCENT}"/>'
            f'<rect x="14.6" y="8.6" width="2.8" height="9.6" rx="1.4" fill="{WHITE}"/>'
            f'<circle cx="16" cy="22.2" r="1.7" fill="{WHITE}"/>')
    return svg_doc(32, 32, body)


def icon_edit_white():
    body = (f'<path d="M15.2 6.3 L17.7 8.8 L9.6 16.9 L6.4 17.6 L7.1 14.4 Z" fill="none" stroke="{WHITE}" '
            f'stroke-width="1.4" stroke-linejoin="round"/>'
            + line(13.6, 7.9, 16.1, 10.4, WHITE, 1.2)
            + line(12, 18.5, 18, 18.5, WHITE, 1.2))
    return svg_doc(24, 24, body)


def icon_dialog_close(c):
    return svg_doc(24, 24, line(7.5, 7.5, 16.5, 16.5, c, 1.5) + line(16.5, 7.5, 7.5, 16.5, c, 1.5))


def icon_slot(part):
    """Row icons: the ring of keys around the rocker with one part lit."""
    cx = cy = 9
    ro, ri, gap, corner = 8.6, 4.5, 1.5, 0.7
    body = []
    for key in ("t", "r", "b", "l"):
        d = ring_sector(cx, cy, ri, ro, KEY_DIRECTION[key], gap, corner)
        body.append(filled_stroked(d, ACCENT if key == part else "#c9ced2", corner))
    knob = ACCENT if part == "rocker" else "#c9ced2"
    body.append(f'<circle cx="{cx}" cy="{cy}" r="2.9" fill="{knob}"/>')
    return svg_doc(18, 18, "".join(body))


# ---------------------------------------------------------------------------
# The application icon: the keypad, white, on an accent tile.

def app_icon_svg():
    defs = ('<linearGradient id="tile" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="#2fd9ff"/><stop offset="1" stop-color="{ACCENT_HOVER}"/></linearGradient>'
            '<linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e7f8fd"/></linearGradient>'
            '<filter id="lift" x="-30%" y="-30%" width="160%" height="160%">'
            '<feGaussianBlur stdDeviation="1.6"/></filter>')
    body = [f'<rect x="3" y="3" width="58" height="58" rx="14" fill="url(#tile)"/>',
            '<rect x="19" y="9.5" width="26" height="47" rx="12.5" fill="#00526a" opacity="0.25" '
            'transform="translate(0 1.5)" filter="url(#lift)"/>',
            '<rect x="19" y="8.5" width="26" height="47" rx="12.5" fill="url(#face)"/>']
    for key in ("t", "r", "b", "l"):
        d = ring_sector(32, 24.5, 5.6, 10.8, KEY_DIRECTION[key], 1.8, 0.9)
        body.append(filled_stroked(d, "#a9ecff", 0.9))
    body.append(f'<circle cx="32" cy="24.5" r="3.8" fill="{ACCENT}"/>')
    body.append(f'<circle cx="32" cy="44" r="2" fill="{ACCENT}" opacity="0.6"/>')
    return svg_doc(64, 64, "".join(body), defs)


# ---------------------------------------------------------------------------
# The pairing picture of the connection help: the back of the keypad with
# its Bluetooth button held until the green light flashes, and the
# computer's Bluetooth list that shows "tavo-s1".

def bluetooth_rune(cx, cy, h, colour, width):
    """The Bluetooth mark, `h` high, centred at (cx, cy)."""
    top, bottom = cy - h / 2, cy + h / 2
    q = h / 4
    x_left, x_right = cx - h * 0.24, cx + h * 0.24
    d = (f"M{f(x_left)} {f(cy - q)} L{f(x_right)} {f(cy + q)} L{f(cx)} {f(bottom)} L{f(cx)} {f(top)} "
         f"L{f(x_right)} {f(cy - q)} L{f(x_left)} {f(cy + q)}")
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def mini_keypad(cx, cy, h, lit=True):
    """The keypad as a small list icon."""
    w = h * 0.52
    body = (f'<rect x="{f(cx - w / 2)}" y="{f(cy - h / 2)}" width="{f(w)}" height="{f(h)}" rx="{f(w / 2.4)}" '
            f'fill="{WHITE}" stroke="{ACCENT if lit else BORDER}" stroke-width="1.2"/>')
    body += (f'<circle cx="{f(cx)}" cy="{f(cy - h * 0.12)}" r="{f(w * 0.3)}" fill="none" '
             f'stroke="{ACCENT if lit else BORDER}" stroke-width="1.2"/>')
    body += f'<circle cx="{f(cx)}" cy="{f(cy - h * 0.12)}" r="{f(w * 0.1)}" fill="{ACCENT if lit else BORDER}"/>'
    return body


def pairing_svg():
    W, H = 460, 234
    defs = (OVERLAY_DEFS
            + '<linearGradient id="back" x1="0" y1="0" x2="0" y2="1">'
              '<stop offset="0" stop-color="#fdfdfd"/><stop offset="1" stop-color="#e9edf0"/></linearGradient>'
              '<filter id="drop" x="-30%" y="-20%" width="160%" height="140%">'
              '<feGaussianBlur stdDeviation="4"/></filter>'
              '<radialGradient id="halo"><stop offset="0" stop-color="#27c46b" stop-opacity="0.55"/>'
              '<stop offset="1" stop-color="#27c46b" stop-opacity="0"/></radialGradient>')
    b = [f'<rect x="0" y="0" width="{W}" height="{H}" rx="8" fill="{BACKGROUND}"/>']
    # the back of the keypad
    kx, ky, kw, kh = 96, 117, 92, 190
    x0, y0 = kx - kw / 2, ky - kh / 2
    b.append(f'<rect x="{f(x0)}" y="{f(y0 + 3)}" width="{kw}" height="{kh}" rx="37" fill="#000000" '
             f'opacity="0.16" filter="url(#drop)"/>')
    b.append(f'<rect x="{f(x0)}" y="{f(y0)}" width="{kw}" height="{kh}" rx="37" fill="url(#back)" '
             f'stroke="#cfd5d9" stroke-width="1.2"/>')
    # the label plate of the back
    b.append(f'<rect x="{f(kx - 26)}" y="{f(y0 + 128)}" width="52" height="40" rx="8" fill="#eef1f3" '
             f'stroke="#dde2e5" stroke-width="1"/>')
    for i, wl in enumerate((34, 26, 30)):
        b.append(line(kx - wl / 2, y0 + 139 + i * 9, kx + wl / 2, y0 + 139 + i * 9, "#d3d8dc", 2.4))
    # the Bluetooth button, held
    bx, by = kx, y0 + 58
    for r, wdt, op in ((22, 2.4, 0.8), (29, 1.8, 0.4)):
        b.append(f'<circle cx="{bx}" cy="{f(by)}" r="{r}" fill="none" stroke="{ACCENT}" '
                 f'stroke-width="{wdt}" opacity="{op}"/>')
    b.append(f'<circle cx="{bx}" cy="{f(by)}" r="15" fill="{ACCENT}" opacity="0.35" filter="url(#glow)"/>')
    b.append(f'<circle cx="{bx}" cy="{f(by)}" r="15" fill="{WHITE}" stroke="{ACCENT}" stroke-width="1.6"/>')
    b.append(bluetooth_rune(bx, by, 15, ACCENT_HOVER, 1.8))
    b.append(hold_badge(bx + 24, by - 22, 10))
    # the green light, flashing
    lx, ly = kx, y0 + 104
    b.append(f'<circle cx="{lx}" cy="{f(ly)}" r="13" fill="url(#halo)"/>')
    for a in range(0, 360, 45):
        p1 = polar(lx, ly, 8, a)
        p2 = polar(lx, ly, 12, a)
        b.append(line(p1[0], p1[1], p2[0], p2[1], GREEN, 1.5))
    b.append(f'<circle cx="{lx}" cy="{f(ly)}" r="4" fill="{GREEN}" stroke="#1ea95a" stroke-width="0.8"/>')
    # from the keypad to the computer
    b.append(f'<path d="M158 117 L198 117" fill="none" stroke="{ACCENT}" stroke-width="2" '
             f'stroke-dasharray="1 5" stroke-linecap="round"/>')
    b.append(triangle(200, 117, 9, 0, ACCENT))
    b.append(f'<circle cx="177" cy="117" r="11" fill="{ACCENT}"/>')
    b.append(bluetooth_rune(177, 117, 11, WHITE, 1.5))
    # the computer
    sx, sy, sw, sh = 216, 24, 228, 154
    b.append(f'<rect x="{sx}" y="{sy + 3}" width="{sw}" height="{sh}" rx="9" fill="#000000" opacity="0.18" '
             f'filter="url(#drop)"/>')
    b.append(f'<rect x="{sx}" y="{sy}" width="{sw}" height="{sh}" rx="9" fill="#3b4146"/>')
    b.append(f'<rect x="{sx + 7}" y="{sy + 7}" width="{sw - 14}" height="{sh - 14}" rx="3" fill="{WHITE}"/>')
    b.append(f'<path d="M{sx - 14} {sy + sh} H{sx + sw + 14} L{sx + sw + 6} {sy + sh + 12} '
             f'H{sx - 6} Z" fill="#d6dbdf" stroke="#c3c9ce" stroke-width="1" stroke-linejoin="round"/>')
    b.append(f'<rect x="{sx + sw / 2 - 20}" y="{sy + sh}" width="40" height="4" rx="2" fill="#bfc6cb"/>')
    # the Bluetooth settings: header with the switch on
    ix, iy, iw = sx + 7, sy + 7, sw - 14
    b.append(bluetooth_rune(ix + 15, iy + 14, 12, ACCENT, 1.6))
    b.append(f'<rect x="{ix + 26}" y="{iy + 11}" width="64" height="6" rx="3" fill="#c9ced2"/>')
    b.append(f'<rect x="{ix + iw - 34}" y="{iy + 8}" width="24" height="12" rx="6" fill="{ACCENT}"/>')
    b.append(f'<circle cx="{ix + iw - 16}" cy="{iy + 14}" r="4.4" fill="{WHITE}"/>')
    b.append(line(ix + 8, iy + 28.5, ix + iw - 8, iy + 28.5, "#ececec", 1, "butt"))
    # the list: tavo-s1 found, two other devices greyed
    ry = iy + 35
    b.append(f'<rect x="{ix + 6}" y="{ry}" width="{iw - 12}" height="30" rx="5" fill="#e7f9ff" '
             f'stroke="{ACCENT}" stroke-width="1.2"/>')
    b.append(mini_keypad(ix + 20, ry + 15, 20))
    b.append(f'<text x="{ix + 34}" y="{ry + 15}" font-family="{FONT}" font-size="12.5" font-weight="bold" '
             f'fill="{TEXT}" dominant-baseline="central">tavo-s1</text>')
    b.append(f'<rect x="{ix + iw - 54}" y="{ry + 7}" width="42" height="16" rx="8" fill="{ACCENT}"/>')
    # a link sign on the pairing chip
    cx_, cy_ = ix + iw - 33, ry + 15
    b.append(f'<rect x="{f(cx_ - 9)}" y="{f(cy_ - 3)}" width="10" height="6" rx="3" fill="none" '
             f'stroke="{WHITE}" stroke-width="1.4"/>')
    b.append(f'<rect x="{f(cx_ - 1)}" y="{f(cy_ - 3)}" width="10" height="6" rx="3" fill="none" '
             f'stroke="{WHITE}" stroke-width="1.4"/>')
    for i, wl in enumerate((58, 44)):
        yy = ry + 40 + i * 30
        b.append(f'<rect x="{ix + 12}" y="{yy}" width="16" height="16" rx="4" fill="#eef0f2"/>')
        b.append(f'<rect x="{ix + 34}" y="{yy + 5}" width="{wl}" height="6" rx="3" fill="#dadee1"/>')
        b.append(f'<rect x="{ix + iw - 44}" y="{yy + 5}" width="30" height="6" rx="3" fill="#eceef0"/>')
    # the pointer, about to pair
    px, py = ix + iw - 22, ry + 21
    pointer = (f"M{px} {py} l0 15 l3.6 -3.4 l2.6 5.8 l2.6 -1.2 l-2.6 -5.6 l5 -0.3 Z")
    b.append(f'<path d="{pointer}" fill="{TEXT}" stroke="{WHITE}" stroke-width="1.2" stroke-linejoin="round"/>')
    return svg_doc(W, H, "".join(b), defs)


# ---------------------------------------------------------------------------
# The welcome page's background: calm and light, two faint keypads at the
# sides, the middle left free for the word mark and the status.

def ghost_keypad(k, opacity):
    c = ACCENT
    out = [k.body_path() + f' fill="{WHITE}" fill-opacity="0.75" stroke="{c}" stroke-opacity="{opacity}" '
           f'stroke-width="2"/>']
    for key in ("t", "r", "b", "l"):
        out.append(f'<path d="{k.key_path(key)}" fill="{c}" fill-opacity="{f(opacity * 0.25)}" stroke="{c}" '
                   f'stroke-opacity="{opacity}" stroke-width="{f(2 * k.corner + 1.6)}" stroke-linejoin="round"/>')
        out.append(f'<path d="{k.key_path(key)}" fill="{WHITE}" stroke="{WHITE}" '
                   f'stroke-width="{f(2 * k.corner - 1.6)}" stroke-linejoin="round"/>')
    out.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.plate)}" fill="none" stroke="{c}" '
               f'stroke-opacity="{opacity}" stroke-width="1.6"/>')
    out.append(f'<circle cx="{f(k.cx)}" cy="{f(k.cy)}" r="{f(k.knob)}" fill="{c}" fill-opacity="{f(opacity * 0.6)}"/>')
    lx, ly = k.light
    out.append(f'<circle cx="{f(lx)}" cy="{f(ly)}" r="{f(3.5 * k.s)}" fill="{c}" fill-opacity="{opacity}"/>')
    return "".join(out)


def gamepad_svg():
    W, H = 920, 586
    defs = ('<radialGradient id="wash" cx="0.5" cy="0.62" r="0.62">'
            '<stop offset="0" stop-color="#f8f8f8"/><stop offset="0.7" stop-color="#f6f8f9"/>'
            '<stop offset="1" stop-color="#eef4f6"/></radialGradient>'
            f'<radialGradient id="spot"><stop offset="0" stop-color="{ACCENT}" stop-opacity="1"/>'
            f'<stop offset="0.45" stop-color="{ACCENT}" stop-opacity="0.55"/>'
            f'<stop offset="1" stop-color="{ACCENT}" stop-opacity="0"/></radialGradient>')
    b = [f'<rect width="{W}" height="{H}" fill="url(#wash)"/>',
         '<circle cx="40" cy="20" r="300" fill="url(#spot)" opacity="0.08"/>',
         '<circle cx="900" cy="590" r="330" fill="url(#spot)" opacity="0.09"/>',
         '<circle cx="880" cy="40" r="170" fill="url(#spot)" opacity="0.06"/>']
    b.append(f'<g transform="translate(150 150) rotate(-14)">{ghost_keypad(Keypad(0, 0, 0.95), 0.22)}</g>')
    b.append(f'<g transform="translate(785 95) rotate(12)">{ghost_keypad(Keypad(0, 0, 0.78), 0.18)}</g>')
    # a few loose rocker rings
    for x, y, r, op in ((320, 90, 16, 0.16), (610, 70, 10, 0.14), (660, 520, 13, 0.13), (270, 520, 9, 0.12)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="none" stroke="{ACCENT}" stroke-opacity="{op}" '
                 f'stroke-width="2"/>')
        b.append(f'<circle cx="{x}" cy="{y}" r="{f(r * 0.4)}" fill="{ACCENT}" fill-opacity="{op}"/>')
    return svg_doc(W, H, "".join(b), defs)


# ---------------------------------------------------------------------------
# Animations. GIF keeps one level of transparency, so the soft edges are
# mixed with the light colour the animations are shown on.

def ease(t):
    return t * t * (3 - 2 * t)


def loading_frames():
    frames = []
    n = 24
    for i in range(n):
        t = i / n
        start = 360 * t - 90
        length = 70 + 50 * math.sin(2 * math.pi * t) ** 2
        body = (f'<circle cx="16" cy="16" r="11.5" fill="none" stroke="#dff5fb" stroke-width="3.4"/>'
                f'<path d="{arc_path(16, 16, 11.5, start, start + length)}" fill="none" stroke="{ACCENT}" '
                f'stroke-width="3.4" stroke-linecap="round"/>')
        frames.append((svg_doc(32, 32, body), 4))
    return frames


WELCOME_W, WELCOME_H = 254, 72


def welcome_frames():
    height = 36
    width = wordmark_width(height)
    x0 = (WELCOME_W - width) / 2
    baseline = 64
    frames = []
    drawing = 34
    for i in range(drawing):
        p = ease((i + 1) / drawing)
        frames.append((svg_doc(WELCOME_W, WELCOME_H, wordmark(x0, baseline, height, TEXT, ACCENT, p, 0.0)), 4))
    for scale in (0.35, 0.8, 1.18, 1.06, 1.0):
        frames.append((svg_doc(WELCOME_W, WELCOME_H, wordmark(x0, baseline, height, TEXT, ACCENT, 1.0, scale)), 4))
    # The program stops on the last frame and keeps the one before it, so
    # the finished mark is there twice.
    done = svg_doc(WELCOME_W, WELCOME_H, wordmark(x0, baseline, height, TEXT, ACCENT, 1.0, 1.0))
    frames.append((done, 60))
    frames.append((done, 60))
    return frames


# ---------------------------------------------------------------------------
# What is written where.

class Picture:
    def __init__(self, name, prefix, w, h, draw, animation=False, loop=True, matte="#fafafa"):
        self.name, self.prefix, self.w, self.h = name, prefix, w, h
        self.draw, self.animation, self.loop, self.matte = draw, animation, loop, matte

    def filename(self, scale):
        suffix = "" if scale == 1 else f"@{scale}x"
        ext = "gif" if self.animation else "png"
        return f"{self.prefix}/{self.name}{suffix}.{ext}"


def pictures():
    pics = [
        Picture("exe_ico", "img", 64, 64, app_icon_svg),
        Picture("icon-min", "img", 18, 18, lambda: icon_min(TEXT)),
        Picture("icon-close", "img", 18, 18, lambda: icon_close(TEXT)),
        Picture("icon-sync", "img", 16, 16, lambda: icon_sync(DARK)),
        Picture("icon-sync-selected", "img", 16, 16, lambda: icon_sync(ACCENT)),
        Picture("icon-more", "img", 16, 16, lambda: icon_more(TEXT)),
        Picture("icon-more-selected", "img", 16, 16, lambda: icon_more(ACCENT)),
        Picture("btn-built", "img", 16, 16, lambda: icon_new(TEXT)),
        Picture("btn-built-selected", "img", 16, 16, lambda: icon_new(ACCENT)),
        Picture("icon-tishi", "img", 12, 12, lambda: icon_notice(ICON_TEXT)),
        Picture("icon-tishi-selected", "img", 12, 12, lambda: icon_notice(ACCENT)),
        Picture("img-about", "img", 16, 16, lambda: icon_about(ICON_TEXT)),
        Picture("img-about-selected", "img", 16, 16, lambda: icon_about(ACCENT)),
        Picture("btn-jiaocheng", "img", 16, 16, lambda: icon_course(ICON_TEXT)),
        Picture("btn-jiaocheng-selected", "img", 16, 16, lambda: icon_course(ACCENT)),
        Picture("icon-apply-selected", "img", 24, 24, icon_applied),
        Picture("btn-back", "img", 24, 24, lambda: icon_back(False)),
        Picture("btn-back-selected", "img", 24, 24, lambda: icon_back(True)),
        Picture("btn-delete-editbar", "img", 16, 16, lambda: icon_delete(DARK)),
        Picture("btn-delete-editbar-selected", "img", 16, 16, lambda: icon_delete(ACCENT)),
        Picture("btn-dropdown", "img", 12, 12, lambda: icon_dropdown(DARK, False)),
        Picture("btn-dropdown-selected", "img", 12, 12, lambda: icon_dropdown(ACCENT, True)),
        Picture("icon-msg", "img", 32, 32, icon_message),
        Picture("btn-edit-white", "img", 24, 24, icon_edit_white),
        Picture("btn-close", "img", 24, 24, lambda: icon_dialog_close(DARK)),
        Picture("btn-close-selected", "img", 24, 24, lambda: icon_dialog_close(ACCENT)),
        Picture("img-lianjieshiyi", "img", 460, 234, pairing_svg),
        Picture("gif-loading", "img", 32, 32, loading_frames, animation=True, loop=True, matte="#fbfbfb"),
        Picture("gif-welcome", "img", WELCOME_W, WELCOME_H, welcome_frames, animation=True, loop=False,
                matte=BACKGROUND),
        Picture("gamepad", "image", 920, 586, gamepad_svg),
    ]
    for part in ("l", "r", "b", "t", "rocker"):
        pics.append(Picture(f"icon-{part}", "img", 18, 18, (lambda p=part: icon_slot(p))))
    ill = illustration_pictures()
    for name in sorted(ill):
        pics.append(Picture(name, "img", ILL_W, ILL_H, (lambda n=name: ill[n])))
    return pics


APP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


# ---------------------------------------------------------------------------
# Rendering.

def need(tool):
    path = shutil.which(tool)
    if not path:
        sys.exit(f"generate.py: '{tool}' is missing (see the list of needs at the top of this script)")
    return path


def imagemagick():
    # Debian's ImageMagick 6; prefer the packaged binary to anything earlier on PATH.
    return "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else need("convert")


def run(args):
    subprocess.run(args, check=True)


def render_svg(svg, w, h, out_png, tmp):
    src = os.path.join(tmp, "in.svg")
    with open(src, "w", encoding="utf-8") as fh:
        fh.write(svg)
    run([need("rsvg-convert"), "-w", str(w), "-h", str(h), "-o", out_png, src])


def optimise_png(path):
    if shutil.which("optipng"):
        run(["optipng", "-quiet", "-o2", "-strip", "all", path])


def read_rgba(png, w, h):
    data = subprocess.run([imagemagick(), png, "-depth", "8", "rgba:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    if len(data) != w * h * 4:
        sys.exit(f"generate.py: unexpected size of {png}")
    return bytearray(data)


def matte_rgba(px, matte):
    """One level of transparency: faint pixels vanish, the others are mixed
    with the colour the animation is shown on."""
    mr, mg, mb = (int(matte[i:i + 2], 16) for i in (1, 3, 5))
    for i in range(0, len(px), 4):
        a = px[i + 3]
        if a < 90:
            px[i:i + 4] = b"\0\0\0\0"
        elif a < 255:
            k = a / 255.0
            px[i] = round(px[i] * k + mr * (1 - k))
            px[i + 1] = round(px[i + 1] * k + mg * (1 - k))
            px[i + 2] = round(px[i + 2] * k + mb * (1 - k))
            px[i + 3] = 255
    return px


def keep_distinct(px):
    """gifsicle merges a frame into the one before when both are the same,
    and the program counts frames (it rests on the next-to-last one), so a
    repeated frame gets one opaque pixel one level bluer."""
    for i in range(0, len(px), 4):
        if px[i + 3] == 255:
            px[i + 2] = px[i + 2] + 1 if px[i + 2] < 255 else 254
            return


def write_gif(pic, scale, out, tmp):
    w, h = pic.w * scale, pic.h * scale
    args = [imagemagick(), "-dispose", "Background"]
    previous = None
    for n, (svg, delay) in enumerate(pic.draw()):
        png = os.path.join(tmp, f"frame{n}.png")
        render_svg(svg, w, h, png, tmp)
        raw = os.path.join(tmp, f"frame{n}.rgba")
        px = matte_rgba(read_rgba(png, w, h), pic.matte)
        if px == previous:
            keep_distinct(px)
        previous = px
        with open(raw, "wb") as fh:
            fh.write(px)
        args += ["-delay", str(delay), "-size", f"{w}x{h}", "-depth", "8", f"rgba:{raw}"]
    args += ["+dither", "-loop", "0", out]
    run(args)
    loop = ["--loopcount=forever"] if pic.loop else ["--no-loopcount"]
    run([need("gifsicle"), "--no-warnings", "-b", "-O3", *loop, out])


def write_picture(pic, svg_dir, tmp):
    for scale in (1, 2):
        out = os.path.join(ROOT, "resources", pic.filename(scale))
        os.makedirs(os.path.dirname(out), exist_ok=True)
        if pic.animation:
            write_gif(pic, scale, out, tmp)
        else:
            render_svg(pic.draw(), pic.w * scale, pic.h * scale, out, tmp)
            optimise_png(out)
    if svg_dir:
        if pic.animation:
            for n, (svg, _) in enumerate(pic.draw()):
                with open(os.path.join(svg_dir, f"{pic.name}-{n:02d}.svg"), "w", encoding="utf-8") as fh:
                    fh.write(svg)
        else:
            with open(os.path.join(svg_dir, f"{pic.name}.svg"), "w", encoding="utf-8") as fh:
                fh.write(pic.draw())


def write_qrc(pics, prefix):
    lines = ['<!DOCTYPE RCC><RCC version="1.0">',
             f'<!-- Written by tools/images/generate.py: each picture and its twice-as-large twin. -->',
             f'<qresource prefix="/{prefix}">']
    for pic in sorted((p for p in pics if p.prefix == prefix), key=lambda p: p.name):
        lines.append(f'    <file alias="{pic.name}">{pic.filename(1)}</file>')
        lines.append(f'    <file alias="{pic.name}@2x">{pic.filename(2)}</file>')
    lines += ["</qresource>", "</RCC>", ""]
    with open(os.path.join(ROOT, "resources", f"{prefix}.qrc"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines))


def write_app_icons(tmp):
    base = os.path.join(ROOT, "packaging", "icons")
    os.makedirs(base, exist_ok=True)
    svg = app_icon_svg()
    with open(os.path.join(base, "tavokit.svg"), "w", encoding="utf-8") as fh:
        fh.write(svg)
    for n in APP_ICON_SIZES:
        out = os.path.join(base, "hicolor", f"{n}x{n}", "apps", "tavokit.png")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        render_svg(svg, n, n, out, tmp)
        optimise_png(out)


def main():
    parser = argparse.ArgumentParser(description="Draws Tavokit's pictures and animations.")
    parser.add_argument("--only", nargs="*", help="names of the pictures to write")
    parser.add_argument("--svg-dir", help="also write every SVG into this folder")
    parser.add_argument("--list", action="store_true", help="list the pictures and stop")
    args = parser.parse_args()
    pics = pictures()
    if args.list:
        for p in pics:
            print(f"{p.prefix}/{p.name}  {p.w}x{p.h}{'  animation' if p.animation else ''}")
        return
    chosen = pics
    if args.only:
        unknown = set(args.only) - {p.name for p in pics} - {"app-icons"}
        if unknown:
            sys.exit(f"generate.py: unknown pictures: {' '.join(sorted(unknown))}")
        chosen = [p for p in pics if p.name in args.only]
    if args.svg_dir:
        os.makedirs(args.svg_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for pic in chosen:
            write_picture(pic, args.svg_dir, tmp)
        if not args.only or "app-icons" in args.only:
            write_app_icons(tmp)
    write_qrc(pics, "img")
    write_qrc(pics, "image")


if __name__ == "__main__":
    main()
