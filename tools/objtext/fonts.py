"""Glyph designs of the two vector fonts.

Every glyph is drawn on a 7 x 7 design grid: x 0..6 from the left, y 0..6 from
the cap line down to the baseline, y 7 for the few strokes below it (comma,
underscore).  Round shapes are octagons with one-unit corners, so both fonts
share one stroke logic.  A glyph is a string of polylines separated by "|",
each a list of two-digit points "xy" (hexadecimal digits, so the 16 x 16
shapes below can use the same notation).

The 8 x 8 font uses the design grid as it is, with SMALL_ONLY for the round
glyphs it draws with fewer corners.  The 16 x 16 wire font maps the design
onto its larger grid with X16 and Y16 and rounds every cut corner there (see
rounded); WIRE_ONLY holds the few glyphs that the larger grid draws better on
its own, in 16 x 16 coordinates.
"""

GLYPHS = {
    "!": "30 33|35 36",
    '"': "20 22|40 42",
    "#": "20 26|40 46|02 62|04 64",
    "$": "51 11 02 13 53 64 55 15|30 36",
    "%": "06 60|00 10 11 01 00|55 65 66 56 55",
    "&": "66 12 11 20 30 41 42 04 05 16 36 63",
    "'": "30 32",
    "(": "40 21 25 46",
    ")": "20 41 45 26",
    "*": "31 35|12 54|52 14",
    "+": "31 35|13 53",
    ",": "35 36 27",
    "-": "13 53",
    ".": "35 36",
    "/": "06 60",
    "0": "10 50 61 65 56 16 05 01 10|51 15",
    "1": "12 30 36|16 56",
    "2": "01 10 50 61 62 06 66",
    "3": "01 10 50 61 62 53 64 65 56 16 05|23 53",
    "4": "46 40 04 64",
    "5": "60 00 03 53 64 65 56 16 05",
    "6": "61 50 10 01 05 16 56 65 64 53 03",
    "7": "00 60 26",
    "8": "53 13 02 01 10 50 61 62 53 64 65 56 16 05 04 13",
    "9": "05 16 56 65 61 50 10 01 02 13 63",
    ":": "31 32|35 36",
    ";": "31 32|35 36 27",
    "<": "51 13 55",
    "=": "12 52|14 54",
    ">": "11 53 15",
    "?": "01 10 50 61 62 53 33 34|35 36",
    "@": "42 22 24 44 42|44 54 63 61 50 10 01 05 16 56",
    "A": "66 30|06 30|14 54",
    "B": "03 53 64 65 56 06 00 50 61 62 53",
    "C": "61 50 10 01 05 16 56 65",
    "D": "00 50 61 65 56 06 00",
    "E": "60 00 06 66|03 43",
    "F": "60 00 06|03 43",
    "G": "61 50 10 01 05 16 56 65 63 33",
    "H": "00 06|60 66|03 63",
    "I": "10 50|30 36|16 56",
    "J": "30 60 65 56 16 05",
    "K": "00 06|60 03 66",
    "L": "00 06 66",
    "M": "06 00 33 60 66",
    "N": "06 00 66 60",
    "O": "10 50 61 65 56 16 05 01 10",
    "P": "06 00 50 61 62 53 03",
    "Q": "10 50 61 65 56 16 05 01 10|44 66",
    "R": "06 00 50 61 62 53 03|33 66",
    "S": "61 50 10 01 02 13 53 64 65 56 16 05",
    "T": "00 60|30 36",
    "U": "00 05 16 56 65 60",
    "V": "00 36 60",
    "W": "00 16 33 56 60",
    "X": "00 66|60 06",
    "Y": "00 33 60|33 36",
    "Z": "00 60 06 66",
    "[": "40 20 26 46",
    "\\": "00 66",
    "]": "20 40 46 26",
    "^": "12 30 52",
    "_": "07 67",
    "`": "20 41",
    "{": "40 31 32 23 34 35 46",
    "|": "30 36",
    "}": "20 31 32 43 34 35 26",
    "~": "03 12 22 44 54 63",
}

# The escape key: a crossed-out key cap, drawn on the 16 x 16 grid in both fonts.
ESC = "00 0e ee e0 00|00 ee|e0 0e"

# At eight pixels a cut corner more or less shows little; these keep fewer.
SMALL_ONLY = {
    "%": "06 60|00 10 01 00|66 56 65 66",
    "&": "66 11 20 30 41 04 05 16 36 63",
    "@": "42 22 24 44 42|44 64 61 50 10 01 05 16 56",
    "3": "00 50 61 62 53 64 65 56 06|23 53",
    "5": "60 00 03 53 64 65 56 06",
    "6": "60 10 01 05 16 56 65 64 53 03",
    "8": "13 01 10 50 61 53 13 05 16 56 65 53",
    "9": "06 56 65 61 50 10 01 02 13 63",
    "C": "60 10 01 05 16 66",
    "G": "60 10 01 05 16 66 63 33",
    "J": "60 65 56 16 05",
    "S": "60 10 01 02 13 53 64 65 56 06",
    "{": "40 32 23 34 46",
    "}": "20 32 43 34 26",
    "~": "04 22 44 62",
}

# Columns 0..6 and rows 0..7 of the design grid on the 16 x 16 grid: capitals
# stand in x 1..14 and y 0..14, with row 7 (below the baseline) at 15.
X16 = [1, 3, 5, 8, 10, 12, 14]
Y16 = [0, 2, 5, 7, 9, 12, 14, 15]

# Drawn on the larger grid itself: the "1" with its flag and foot, the widest
# glyphs across the whole grid (x 0..15) and the escape key.
WIRE_ONLY = {
    "1": "34 70 7e|2e ce",
    "M": "0e 00 78 88 f0 fe",
    "W": "00 3e 76 86 ce f0",
    "_": "0f ff",
    "ESC": "11 1d dd d1 11|11 dd|d1 1d",
}

# How far a rounded corner of the wire font reaches along each of its sides.
ROUND = 3


def parse(design):
    """Polylines of (x, y) points from the glyph notation."""
    lines = []
    for part in design.split("|"):
        points = [(int(p[0], 16), int(p[1], 16)) for p in part.split()]
        lines.append(points)
    return lines


def _sign(v):
    return (v > 0) - (v < 0)


def _step(a, b):
    return (_sign(b[0] - a[0]), _sign(b[1] - a[1]))


def rounded(design_line, line):
    """Segments of the mapped polyline, each cut corner of the design (a
    one-unit diagonal between a horizontal and a vertical stroke) drawn as two
    segments round the corner, ROUND units along each side. A corner whose
    sides are too short to keep a straight piece beside it stays cut."""
    closed = len(line) > 2 and line[0] == line[-1]
    pts = line[:-1] if closed else list(line)
    src = design_line[:-1] if closed else list(design_line)
    n = len(pts)
    count = n if closed else n - 1

    def corner(i):
        """(corner point, incoming step, outgoing step) of a cut corner at segment i."""
        if not (closed or 0 < i < count - 1):
            return None
        a, b = src[i % n], src[(i + 1) % n]
        if abs(a[0] - b[0]) != 1 or abs(a[1] - b[1]) != 1:
            return None
        p, a16, b16, q = pts[(i - 1) % n], pts[i % n], pts[(i + 1) % n], pts[(i + 2) % n]
        d1, d2 = _step(p, a16), _step(b16, q)
        if 0 not in d1 or 0 not in d2 or d1[0] == d2[0] or d1[1] == d2[1]:
            return None
        c = (b16[0], a16[1]) if d1[1] == 0 else (a16[0], b16[1])
        return c, d1, d2

    def room(c, far, other):
        """Straight length beside a corner at c, up to the vertex far or, when
        that one is rounded too, up to where its rounding starts."""
        end = other[0] if other else far
        return abs(c[0] - end[0]) + abs(c[1] - end[1]) - (ROUND if other else 0)

    found = {i: corner(i) for i in range(count)}
    corners = {}
    for i, k in found.items():
        if k and room(k[0], pts[(i - 1) % n], found.get((i - 2) % count)) > ROUND and \
                room(k[0], pts[(i + 2) % n], found.get((i + 2) % count)) > ROUND:
            (cx, cy), (ax, ay), (bx, by) = k
            corners[i] = ((cx - ROUND * ax, cy - ROUND * ay), (cx - ax + bx, cy - ay + by),
                          (cx + ROUND * bx, cy + ROUND * by))
    out = []
    for i in range(count):
        if i in corners:
            start, middle, end = corners[i]
            out += [(start, middle), (middle, end)]
            continue
        before, after = corners.get((i - 1) % count), corners.get((i + 1) % count)
        out.append((before[2] if before else pts[i], after[0] if after else pts[(i + 1) % n]))
    return out


def segments(design, mapping=None):
    """The glyph's segments, in drawing order, optionally mapped to another grid
    and rounded there."""
    out = []
    for line in parse(design):
        if len(line) == 1:
            line = line * 2
        if mapping:
            pairs = rounded(line, [(mapping[0][x], mapping[1][y]) for x, y in line])
        else:
            pairs = list(zip(line, line[1:]))
        out += [(a[0], a[1], b[0], b[1]) for a, b in pairs]
    return out


def glyph8(ch):
    """Segments of the 8 x 8 glyph; lower case is drawn as the capitals."""
    ch = ch.upper()
    return segments(SMALL_ONLY.get(ch, GLYPHS[ch]))


def glyph16(ch):
    """Segments of the 16 x 16 glyph; lower case is drawn as the capitals."""
    ch = ch.upper()
    if ch in WIRE_ONLY:
        return segments(WIRE_ONLY[ch])
    return segments(GLYPHS[ch], (X16, Y16))
