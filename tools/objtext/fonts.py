"""Glyph designs of the two vector fonts.

Every glyph is drawn on a 7 x 7 design grid: x 0..6 from the left, y 0..6 from
the cap line down to the baseline, y 7 for the few strokes below it (comma,
underscore).  Round shapes are octagons with one-unit corners, so both fonts
share one stroke logic.  A glyph is a string of polylines separated by "|",
each a list of two-digit points "xy" (hexadecimal digits, so the 16 x 16
shapes below can use the same notation).

The 8 x 8 font uses the design grid as it is.  The 16 x 16 wire font maps it
onto its larger grid with X16 and Y16; WIRE_ONLY holds the few glyphs that the
larger grid draws better on its own, in 16 x 16 coordinates.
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

X16 = [1, 3, 5, 7, 9, 11, 13, 14]
Y16 = [0, 2, 5, 7, 9, 12, 14, 15]

WIRE_ONLY = {
    "1": "34 70 7e|2e ce",
    "ESC": "11 1d dd d1 11|11 dd|d1 1d",
}


def parse(design):
    """Polylines of (x, y) points from the glyph notation."""
    lines = []
    for part in design.split("|"):
        points = [(int(p[0], 16), int(p[1], 16)) for p in part.split()]
        lines.append(points)
    return lines


def segments(design, mapping=None):
    """The glyph's segments, in drawing order, optionally mapped to another grid."""
    out = []
    for line in parse(design):
        if mapping:
            line = [(mapping[0][x], mapping[1][y]) for x, y in line]
        if len(line) == 1:
            line = line * 2
        for a, b in zip(line, line[1:]):
            out.append((a[0], a[1], b[0], b[1]))
    return out


def glyph8(ch):
    """Segments of the 8 x 8 glyph; lower case is drawn as the capitals."""
    return segments(GLYPHS[ch.upper()])


def glyph16(ch):
    """Segments of the 16 x 16 glyph; lower case is drawn as the capitals."""
    ch = ch.upper()
    if ch in WIRE_ONLY:
        return segments(WIRE_ONLY[ch])
    return segments(GLYPHS[ch], (X16, Y16))
