#!/usr/bin/env python3
"""Draws the tutor's pictures as four-colour indexed PNG files.

    make_pictures.py GLYPHS.txt OUTPUT_DIR

writes logo1.png (the menu backdrop with the title strip on rows 54 to 83),
morvek.png (the splash picture) and read_car.png (the lesson backdrop) into
OUTPUT_DIR. The lettering is drawn from the glyph drawings, enlarged, so the
pictures speak in the same hand as the screen font. The PNG files in
assets/pictures/ are the sources the build compiles; run this again only to
start them afresh (any paint program that keeps the four colours edits them).

Python 3 standard library only.
"""
import math
import random
import struct
import sys
import zlib

W, H = 320, 200
BLACK, CYAN, MAGENTA, WHITE = 0, 1, 2, 3
PALETTE = [(0, 0, 0), (0x55, 0xFF, 0xFF), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0xFF)]
# The screen is shown at 4:3, so a pixel is 1.2 times as tall as it is wide:
# round things are drawn 1.2 times wider in pixels than they are tall.
ASPECT = 1.2


def read_glyphs(path):
    glyphs, code, rows = {}, None, []
    for line in open(path, encoding='ascii'):
        line = line.rstrip('\r\n')
        if line.startswith('@'):
            code, rows = int(line[1:].split()[0]), []
        elif code is not None and len(line) == 8 and set(line) <= {'#', '.'}:
            rows.append(line)
            if len(rows) == 8:
                glyphs[code], code = rows, None
    return glyphs


class Canvas:
    def __init__(self, fill=BLACK):
        self.px = bytearray([fill]) * (W * H)

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y * W + x] = c

    def get(self, x, y):
        return self.px[y * W + x]

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(y0, 0), min(y1, H - 1) + 1):
            for x in range(max(x0, 0), min(x1, W - 1) + 1):
                self.px[y * W + x] = c

    def frame(self, x0, y0, x1, y1, c):
        self.rect(x0, y0, x1, y0, c)
        self.rect(x0, y1, x1, y1, c)
        self.rect(x0, y0, x0, y1, c)
        self.rect(x1, y0, x1, y1, c)

    def shape(self, inside, x0, y0, x1, y1, c):
        """Fills every pixel of the box whose centre inside(x, y) accepts."""
        for y in range(max(y0, 0), min(y1, H - 1) + 1):
            for x in range(max(x0, 0), min(x1, W - 1) + 1):
                if inside(x + 0.5, y + 0.5):
                    self.px[y * W + x] = c

    def ellipse(self, cx, cy, rx, ry, c, start=None, end=None):
        """A filled ellipse, or the sector from angle start to end (degrees,
        0 pointing up, clockwise) when they are given."""
        def inside(x, y):
            dx, dy = (x - cx) / rx, (y - cy) / ry
            if dx * dx + dy * dy > 1.0:
                return False
            if start is None:
                return True
            a = math.degrees(math.atan2(dx, -dy)) % 360.0
            return (a - start) % 360.0 < (end - start) % 360.0 or (end - start) % 360.0 == 0
        self.shape(inside, int(cx - rx) - 1, int(cy - ry) - 1, int(cx + rx) + 1, int(cy + ry) + 1, c)

    def disc(self, cx, cy, r, c, start=None, end=None):
        self.ellipse(cx, cy, r * ASPECT, r, c, start, end)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = round(x0 + (x1 - x0) * t), round(y0 + (y1 - y0) * t)
            self.rect(x, y, x + width - 1, y, c)

    def spoke(self, cx, cy, r, angle, c, width=2):
        a = math.radians(angle)
        self.line(cx, cy, cx + math.sin(a) * r * ASPECT, cy - math.cos(a) * r, c, width)

    def blit(self, other, x0, y0, x1, y1, dx, dy):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x + dx, y + dy, other.get(x, y))

    def save(self, path):
        raw = bytearray()
        for y in range(H):
            raw.append(0)
            row = self.px[y * W:(y + 1) * W]
            for x in range(0, W, 4):
                raw.append(row[x] << 6 | row[x + 1] << 4 | row[x + 2] << 2 | row[x + 3])

        def chunk(kind, data):
            return (struct.pack('>I', len(data)) + kind + data +
                    struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
        png = (b'\x89PNG\r\n\x1a\n' +
               chunk(b'IHDR', struct.pack('>IIBBBBB', W, H, 2, 3, 0, 0, 0)) +
               chunk(b'PLTE', bytes(v for rgb in PALETTE for v in rgb)) +
               chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))
        with open(path, 'wb') as out:
            out.write(png)


class Lettering:
    """Text from the glyph drawings, each pixel drawn sx wide and sy tall."""

    def __init__(self, glyphs):
        self.glyphs = glyphs

    def width_of(self, ch):
        rows = self.glyphs[ord(ch)]
        lit = [c for r in rows for c in range(8) if r[c] == '#']
        return max(lit) + 1 if lit else 4

    def measure(self, text, sx, gap=1):
        return sum((self.width_of(ch) + gap) * sx for ch in text) - gap * sx

    def mask(self, text, sx, sy, gap=1):
        """The lit pixels of text drawn from (0, 0), proportionally spaced."""
        lit, x = set(), 0
        for ch in text:
            rows = self.glyphs[ord(ch)]
            for r in range(8):
                for c in range(8):
                    if rows[r][c] == '#':
                        for yy in range(sy):
                            for xx in range(sx):
                                lit.add((x + c * sx + xx, r * sy + yy))
            x += (self.width_of(ch) + gap) * sx
        return lit

    def draw(self, canvas, x, y, text, c, sx=1, sy=1, shadow=None, outline=None, gap=1):
        lit = self.mask(text, sx, sy, gap)
        if outline is not None:
            for (px, py) in lit:
                for dx in (-1, 0, 1):
                    for dy in (-1, 0, 1):
                        canvas.put(x + px + dx, y + py + dy, outline)
        if shadow is not None:
            colour, (ox, oy) = shadow
            for (px, py) in lit:
                canvas.put(x + px + ox, y + py + oy, colour)
        for (px, py) in lit:
            canvas.put(x + px, y + py, c)

    def centred(self, canvas, cx, y, text, c, sx=1, sy=1, **kw):
        self.draw(canvas, cx - self.measure(text, sx, kw.get('gap', 1)) // 2, y, text, c, sx, sy, **kw)


def stacked_fraction(canvas, letters, cx, y, top, bottom, c, bar, s=2):
    """A written fraction: numerator, bar, denominator, centred on cx. The
    bar is s + 1 rows thick, so it never passes for the font's bar piece."""
    wide = max(letters.measure(top, s), letters.measure(bottom, s)) + 2 * s
    letters.centred(canvas, cx, y, top, c, s, s)
    canvas.rect(cx - wide // 2, y + 8 * s - 1, cx + wide // 2, y + 9 * s - 1, bar)
    letters.centred(canvas, cx, y + 10 * s, bottom, c, s, s)


def plus(canvas, cx, cy, c, arm=6, w=3):
    canvas.rect(cx - arm, cy - w // 2, cx + arm, cy + w // 2, c)
    canvas.rect(cx - w // 2 - 1, cy - arm + 1, cx + w // 2 + 1, cy + arm - 1, c)


def equals(canvas, cx, cy, c, arm=6, w=3):
    canvas.rect(cx - arm, cy - w - 1, cx + arm, cy - 2, c)
    canvas.rect(cx - arm, cy + 2, cx + arm, cy + w + 1, c)


# ---- logo1: the menu backdrop and the title strip ---------------------------
#
# Every menu screen shows rows 0 to 53 whole: the title strip is put at rows
# 54, 62, 66 or 70 and no window starts above row 80. So the pies stand
# there, and below them is only a sky of single-pixel stars, which any
# window, strip or cleared band may cover anywhere without cutting a picture
# in two. The worksheet screens clear rows 80 to 185 across the whole width;
# no star stands beside those edges, so the cleared band has straight edges,
# a panel laid on the sky.
#
# The menus draw the title strip (rows 54 to 83, 80 bytes) at x 8, so its
# last 8 columns spill onto the first 8 of the rows below, and rows 54 to 83
# of the backdrop are replaced by rows 90 to 119 (the right 8 columns kept).
# So the side margins (columns 0 to 7 and 312 to 319) stay black below the
# pies, the strip is black in its last 16 columns, and the windows that span
# columns 1 to 38 line up with the strip and the margins.

MARGIN = 8                  # the black margin at each side, below the pies
BAND_EDGES = (79, 80, 81, 82, 183, 184, 185, 186)   # rows beside the worksheet band's edges


def ground(canvas, y0, y1):
    """A sky of single-pixel stars on rows y0 to y1 between the margins, each
    star alone in its 4 x 4 block, none on the rows the worksheet band's
    edges cross."""
    rng = random.Random(1985)
    for by in range(y0 - y0 % 4, y1 + 1, 4):
        for bx in range(MARGIN, W - MARGIN, 4):
            if rng.random() >= 0.09:
                continue
            x, y = bx + rng.randrange(4), by + rng.randrange(4)
            if y < y0 or y > y1 or y in BAND_EDGES:
                continue
            canvas.put(x, y, rng.choice((CYAN, CYAN, CYAN, WHITE, MAGENTA)))


def pie(canvas, cx, cy, r, slices, lit):
    """A pie of equal slices from the top, clockwise, the first lit of them
    filled: the fraction lit/slices. The rim and the cuts are cyan."""
    rx = r * ASPECT
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            dx, dy = x + 0.5 - cx, (y + 0.5 - cy) * ASPECT
            d = math.hypot(dx, dy) / rx
            if d >= 1.0:
                continue
            angle = math.degrees(math.atan2(dx, -dy)) % 360.0
            slice_ = int(angle // (360.0 / slices))
            canvas.put(x, y, MAGENTA if slice_ < lit else BLACK)
            if d > 0.86:
                canvas.put(x, y, CYAN)
    for k in range(slices):
        canvas.spoke(cx, cy, r, 360.0 * k / slices, CYAN, 1)


def sparkle(canvas, cx, cy):
    canvas.put(cx, cy, WHITE)
    for d in (1, 2):
        for dx, dy in ((d, 0), (-d, 0), (0, d), (0, -d)):
            canvas.put(cx + dx, cy + dy, WHITE if d == 1 else CYAN)


def little_pie(canvas, cx, cy, r, lit):
    """A small pie of four slices, the quarters in lit (0 top left,
    clockwise) filled."""
    for y in range(int(cy - r) - 1, int(cy + r) + 2):
        for x in range(int(cx - r * ASPECT) - 1, int(cx + r * ASPECT) + 2):
            dx, dy = x + 0.5 - cx, (y + 0.5 - cy) * ASPECT
            d = math.hypot(dx, dy) / (r * ASPECT)
            if d >= 1.0:
                continue
            quarter = (0 if dy < 0 else 3) if dx < 0 else (1 if dy < 0 else 2)
            spoke = abs(dx) < 1.0 or abs(y + 0.5 - cy) < 1.0
            canvas.put(x, y, CYAN if d > 0.82 or spoke else MAGENTA if quarter in lit else BLACK)


# The fractions the pies show along the top of the menus.
TOP_PIES = [(2, 1), (3, 1), (4, 3), (6, 5), (8, 3), (3, 2), (4, 1)]


def logo1(letters):
    page = Canvas()
    ground(page, 52, H - 1)
    step = (W - 2 * MARGIN) / len(TOP_PIES)
    for i, (slices, lit) in enumerate(TOP_PIES):
        pie(page, MARGIN + step * (i + 0.5), 25, 16, slices, lit)
    for i in range(len(TOP_PIES) - 1):
        sparkle(page, round(MARGIN + step * (i + 1)), 8 if i % 2 else 42)

    # The title strip: strip column c shows at screen column c + 8; its
    # last 16 columns are the margins beside it. Its rules stop a cell short
    # of its ends, where the level menus' window, which covers its last rows
    # from column 2 to 37, would leave their ends standing.
    top = 54
    strip = Canvas()
    strip.rect(0, 0, 303, 29, BLACK)
    for y, c in ((0, CYAN), (2, MAGENTA), (27, MAGENTA), (29, CYAN)):
        strip.rect(8, y, 295, y, c)
    letters.centred(strip, 152, 6, 'Calcuvane Fractions', WHITE, 2, 3, shadow=(MAGENTA, (1, 1)))
    page.blit(strip, 0, 0, 319, 29, 0, top)
    return page


# ---- morvek: the splash picture ---------------------------------------------

def morvek(letters):
    page = Canvas()
    page.frame(2, 2, 317, 197, CYAN)
    page.frame(4, 4, 315, 195, MAGENTA)
    letters.centred(page, 160, 14, 'Calcuvane', WHITE, 4, 4, shadow=(MAGENTA, (2, 2)))
    letters.centred(page, 160, 50, 'Fractions', CYAN, 3, 3, shadow=(MAGENTA, (1, 2)))
    # A pie of four slices with one slice lifted out, and the sum it shows.
    cx, cy, r = 94, 130, 34
    page.disc(cx, cy, r + 2, WHITE, 90, 360)
    page.disc(cx, cy, r, MAGENTA, 90, 360)
    for a in (90, 180, 270, 360):
        page.spoke(cx, cy, r, a, WHITE)
    page.disc(cx + 8, cy - 7, r + 2, WHITE, 0, 90)
    page.disc(cx + 8, cy - 7, r, CYAN, 0, 90)
    stacked_fraction(page, letters, 196, 104, '3', '4', WHITE, MAGENTA)
    plus(page, 221, 120, WHITE)
    stacked_fraction(page, letters, 246, 104, '1', '4', WHITE, CYAN)
    equals(page, 271, 120, WHITE)
    letters.draw(page, 286, 113, '1', WHITE, 2, 2)
    # Tall letters: the splash must not read back as text drawn with the font.
    letters.centred(page, 160, 174, 'Adding and Subtracting Fractions', CYAN, 1, 2)
    for cx, cy, lit in ((22, 20, {0}), (297, 20, {0, 1}), (22, 178, {0, 1, 2}), (297, 178, {3})):
        little_pie(page, cx, cy, 8, lit)
    for cx, cy in ((60, 96), (160, 84), (288, 92), (150, 150), (276, 150), (40, 150), (210, 164)):
        sparkle(page, cx, cy)
    return page


# ---- read_car: the lesson backdrop ------------------------------------------
#
# The lesson clears and frames columns 4 to 35 of text rows 2 to 22 and puts
# its title at the top centre; the prompts and notes at the foot cover rows
# 22 to 24 (176 to 199), across the whole width or, for "Shall I show you
# this one?", from column 3 to 36. So the picture speaks only in the side
# columns above row 172: a ruler at the left, a pencil at the right.

FOOT = 171                  # the last row the ruler and the pencil may use


def ruler(page, letters, x0, y0, y1):
    """A ruler standing on end, marked in halves, quarters and eighths of an
    inch of 32 rows, its numbers clear of its foot."""
    page.rect(x0, y0, x0 + 19, y1, CYAN)
    page.frame(x0, y0, x0 + 19, y1, WHITE)
    inch = 32
    for k in range((y1 - y0 - 8) * 8 // inch + 1):
        y = y0 + 4 + k * inch // 8
        length = 10 if k % 8 == 0 else 7 if k % 4 == 0 else 5 if k % 2 == 0 else 3
        page.rect(x0 + 19 - length, y, x0 + 18, y, BLACK)
        if k % 8 == 0 and k:
            letters.draw(page, x0 + 2, y - 2, str(k // 8), MAGENTA)


def pencil(page, x0, y0, y1):
    """A pencil standing on its point: eraser, band, striped body, sharpened tip."""
    w = 16
    page.rect(x0 + 1, y0, x0 + w - 2, y0 + 9, MAGENTA)       # eraser, rounded at the top
    page.rect(x0, y0 + 2, x0 + w - 1, y0 + 9, MAGENTA)
    page.rect(x0, y0 + 10, x0 + w - 1, y0 + 17, WHITE)       # metal band with grooves
    for y in (y0 + 12, y0 + 15):
        page.rect(x0, y, x0 + w - 1, y, CYAN)
    body_end = y1 - 26
    page.rect(x0, y0 + 18, x0 + w - 1, body_end, CYAN)       # the painted body
    page.rect(x0 + 5, y0 + 18, x0 + 5, body_end, WHITE)
    page.rect(x0 + 10, y0 + 18, x0 + 10, body_end, MAGENTA)
    for i in range(26):                                      # the sharpened wood and lead
        half = (w / 2) * (1 - i / 26)
        left, right = round(x0 + w / 2 - half), round(x0 + w / 2 + half) - 1
        page.rect(left, body_end + 1 + i, right, body_end + 1 + i, MAGENTA if i > 17 else WHITE)


def read_car(letters):
    page = Canvas()
    ruler(page, letters, 6, 6, FOOT)
    pencil(page, 296, 6, FOOT)
    return page


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    letters = Lettering(read_glyphs(sys.argv[1]))
    for name, draw in (('logo1', logo1), ('morvek', morvek), ('read_car', read_car)):
        draw(letters).save('%s/%s.png' % (sys.argv[2], name))


if __name__ == '__main__':
    main()
