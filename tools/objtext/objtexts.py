#!/usr/bin/env python3
"""Writes the three built-in object texts from the designs in fonts.py and
clipart.py, then reads them back with objreader.py and checks that every
object reads as designed.

  objtexts.py write  [--src DIR]   write font8.obj, font16.obj, clipart.obj
  objtexts.py check  [--src DIR]   check that the texts in DIR equal what
                                   write would produce and read as designed
  objtexts.py preview OUTDIR       rough PNG previews (needs ImageMagick)
"""
import argparse
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clipart  # noqa: E402
import fonts  # noqa: E402
import objreader  # noqa: E402

SRC = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "vector")

FONT8_COLOUR = 0xAACCEE
WHITE = 0x00FFFFFF
# The apostrophe's name byte: an acute accent, which reads as blank.
APOSTROPHE_NAME = b"\xb4"

# What the texts are known by: their sizes in bytes (give or take 2 %), the
# clip-art's segments (in all, fewest and most in one picture), and two wire
# glyphs as they are written.
SIZES = {"font8.obj": 7200, "font16.obj": 8200, "clipart.obj": 25900}
SIZE_TOLERANCE = 0.02
CLIPART_SEGMENTS = (1273, 3, 28)
WIRE_EXAMPLES = {
    "1": [(3, 4, 7, 0), (7, 0, 7, 14), (2, 14, 12, 14)],
    "T": [(1, 0, 14, 0), (8, 0, 8, 14)],
}


def printable():
    return [chr(c) for c in range(33, 127)]


# --- the 8 x 8 font --------------------------------------------------------

def font_design(glyph, esc, name_of):
    """(name as written, segments) per code of a 256-code font: no glyphs for
    the control codes and above 127, "space" at 32, "esc" at 127."""
    table = []
    for code in range(256):
        ch = chr(code)
        if code < 32 or code >= 128:
            table.append(None)
        elif code == 32:
            table.append(("space", []))
        elif code == 127:
            table.append(("esc", fonts.segments(esc)))
        else:
            table.append((name_of(ch), glyph(ch)))
    return table


def font8_design():
    """"?" carries the "!" glyph and name; lower case is named as the capitals."""
    return font_design(lambda ch: fonts.glyph8("!" if ch == "?" else ch), fonts.ESC,
                       lambda ch: "!" if ch == "?" else ch.upper())


def font8_text():
    out = [
        b"# 8 x 8 vector font, one object per character code; drawn by MOXA in a",
        b"# 7 x 7 box (x, y 0..6), descenders to y 7, the escape key on 16 x 16.",
        b"name font 2D 8x8",
        b"version 20120705",
        b"author MOXA",
        b"type 2D",
    ]
    table = font8_design()
    for code, entry in enumerate(table):
        if code == 97:
            out.append(b"# lower case: the capitals")
        if entry is None:
            out.append(b"{ }")
            continue
        name, segs = entry
        out.append(b"{")
        out.append(b"name " + (APOSTROPHE_NAME if code == 39 else name.encode("latin-1")))
        if code == 32:
            out.append(b"color $AACCEE")
        for s in segs:
            out.append(b"s %d, %d, %d, %d" % s)
        out.append(b"}")
    return b"\n".join(out) + b"\n"


def font8_expected():
    """What the reader should give for each code."""
    exp = []
    for code, entry in enumerate(font8_design()):
        if entry is None:
            exp.append((None, []))
        elif code == 39:
            seg = entry[1][0]
            exp.append(("s %d, %d, %d, %d" % seg, []))
        else:
            exp.append(entry)
    return exp


# --- the 16 x 16 wire font ------------------------------------------------

def font16_design():
    return font_design(fonts.glyph16, fonts.WIRE_ONLY["ESC"], lambda ch: ch)


def font16_text():
    out = [
        b"# 16 x 16 wire font by MOXA: one object per character code, x and y 0..15.",
        b"name font 16x16 wire",
        b"version 20120515",
        b"author MOXA",
        b"type 2D",
    ]
    table = font16_design()
    blanks = []

    def flush():
        for i in range(0, len(blanks), 8):
            out.append(b" ".join(blanks[i:i + 8]))
        blanks.clear()

    for code, entry in enumerate(table):
        if entry is None:
            blanks.append(b"{ }")
            continue
        flush()
        name, segs = entry
        if code == 97:
            out.append(b"# lower case: the capitals again")
        if not segs:
            out.append(b"{ name " + name.encode("latin-1"))
            out.append(b"}")
            continue
        lines = [b"{ name " + name.encode("latin-1")]
        if code == 33:
            lines.append(b"color $00ffffff")
        lines += [b"s %d,%d,%d,%d" % s for s in segs]
        lines[-1] += b" }"
        out += lines
    flush()
    return b"\n".join(out) + b"\n"


def font16_expected():
    return [(None, []) if e is None else e for e in font16_design()]


# --- the clip-art library --------------------------------------------------

def clipart_text():
    out = [
        b"# Clip-art library: 87 pictures, one object each, on a 16 x 16 grid",
        b"# (0..15, y down).  Drawn as a font, code n shows picture n.",
        b"# Drawn by MOXA on squared paper, one picture to a square of 16 x 16",
        b"# cells, and typed in point by point: every line joins two cell corners.",
        b"# The five pictures without a name line were added after the names had",
        b"# been given out; four of them keep a bare label word after the brace.",
        b"color $00ffffff",
    ]
    for index, (name, label, note, segs) in enumerate(clipart.PICTURES):
        out.append(b"")
        out.append(b"# picture %d: %s" % (index, (name or label or "lollipop").encode()))
        out.append(b"# " + note.encode())
        out.append(b"# %d segments" % len(segs))
        if name:
            out.append(b"{ name " + name.encode())
        elif label:
            out.append(b"{ " + label.encode())
        else:
            out.append(b"{")
        out += [b"s %d, %d, %d, %d" % s for s in segs]
        out.append(b"}")
    return b"\n".join(out) + b"\n"


def clipart_expected():
    return [(name, segs) for name, _, _, segs in clipart.PICTURES]


# --- checks ----------------------------------------------------------------

def check_read(label, text, expected, colour_of, grid):
    """Reads text back and compares names, segments and colours with expected."""
    problems = []
    objs = objreader.read(text)
    if len(objs) != len(expected):
        problems.append("%s: %d objects, expected %d" % (label, len(objs), len(expected)))
        return problems
    for code, (obj, (name, segs)) in enumerate(zip(objs, expected)):
        if obj is None:
            problems.append("%s %d: null entry" % (label, code))
            continue
        if obj["name"] != name:
            problems.append("%s %d: name %r, expected %r" % (label, code, obj["name"], name))
        got = [(a[0], a[1], b[0], b[1]) for a, b in obj["segments"]]
        if got != list(segs):
            problems.append("%s %d: segments differ" % (label, code))
        for a, b in obj["segments"]:
            for x, y, c in (a, b):
                if c != colour_of(code):
                    problems.append("%s %d: colour %06X" % (label, code, c))
                if not (0 <= x <= grid and 0 <= y <= grid):
                    problems.append("%s %d: point (%d, %d) off the grid" % (label, code, x, y))
    return problems


def check_all(src):
    problems = []
    texts = {"font8.obj": font8_text(), "font16.obj": font16_text(), "clipart.obj": clipart_text()}
    for fname, text in texts.items():
        path = os.path.join(src, fname)
        if not os.path.exists(path) or open(path, "rb").read() != text:
            problems.append("%s differs from the generated text" % fname)
    problems += check_read("font8", texts["font8.obj"], font8_expected(),
                           lambda c: FONT8_COLOUR, 15)
    problems += check_read("font16", texts["font16.obj"], font16_expected(),
                           lambda c: WHITE, 15)
    problems += check_read("clipart", texts["clipart.obj"], clipart_expected(),
                           lambda c: WHITE, 15)
    counts = [len(p[3]) for p in clipart.PICTURES]
    if (sum(counts), min(counts), max(counts)) != CLIPART_SEGMENTS:
        problems.append("clipart: %d segments, %d..%d per picture, expected %d, %d..%d"
                        % ((sum(counts), min(counts), max(counts)) + CLIPART_SEGMENTS))
    for fname, text in texts.items():
        if abs(len(text) - SIZES[fname]) > SIZES[fname] * SIZE_TOLERANCE:
            problems.append("%s: %d bytes, expected about %d" % (fname, len(text), SIZES[fname]))
    for ch, exact in WIRE_EXAMPLES.items():
        if fonts.glyph16(ch) != exact:
            problems.append("16 x 16 glyph %r is %r, expected %r" % (ch, fonts.glyph16(ch), exact))
    wire = [v for ch in printable() for s in fonts.glyph16(ch) for v in s]
    if (min(wire), max(wire)) != (0, 15):
        problems.append("16 x 16 glyphs span %d..%d, not the whole grid" % (min(wire), max(wire)))
    for ch in printable():
        if not fonts.glyph8(ch) or not fonts.glyph16(ch):
            problems.append("glyph %r is empty" % ch)
        for x0, y0, x1, y1 in fonts.glyph8(ch):
            if max(x0, x1) > 7 or max(y0, y1) > 7:
                problems.append("8 x 8 glyph %r leaves its box" % ch)
    return problems


# --- preview ---------------------------------------------------------------

def render(objs, cols, cell, scale, path):
    rows = (len(objs) + cols - 1) // cols
    w, h = cols * cell, rows * cell
    px = bytearray(b"\x20" * (w * h * 3))

    def plot(x, y, v):
        if 0 <= x < w and 0 <= y < h:
            px[(y * w + x) * 3:(y * w + x) * 3 + 3] = bytes((v, v, v))

    def line(x0, y0, x1, y1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            plot(x0, y0, 255)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    for i, segs in enumerate(objs):
        ox, oy = (i % cols) * cell + 4, (i // cols) * cell + 4
        for x in range(cell):
            plot((i % cols) * cell + x, (i // cols) * cell, 90)
        for x0, y0, x1, y1 in segs:
            line(ox + x0 * scale, oy + y0 * scale, ox + x1 * scale, oy + y1 * scale)
    ppm = path + ".ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (w, h) + bytes(px))
    subprocess.run(["convert", ppm, path], check=True)
    os.remove(ppm)


def preview(outdir):
    os.makedirs(outdir, exist_ok=True)
    chars = printable()
    render([fonts.glyph8(c) for c in chars], 16, 8 * 4 + 8, 4, os.path.join(outdir, "p8.png"))
    render([fonts.glyph16(c) for c in chars], 16, 16 * 3 + 8, 3, os.path.join(outdir, "p16.png"))
    render([p[3] for p in clipart.PICTURES], 10, 16 * 4 + 8, 4, os.path.join(outdir, "pclip.png"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["write", "check", "preview"])
    ap.add_argument("outdir", nargs="?")
    ap.add_argument("--src", default=SRC)
    args = ap.parse_args()
    if args.mode == "preview":
        preview(args.outdir or ".")
        return 0
    if args.mode == "write":
        for fname, text in (("font8.obj", font8_text()), ("font16.obj", font16_text()),
                            ("clipart.obj", clipart_text())):
            with open(os.path.join(args.src, fname), "wb") as f:
                f.write(text)
    problems = check_all(args.src)
    for p in problems:
        print(p)
    counts = [len(p[3]) for p in clipart.PICTURES]
    print("clipart: %d pictures, %d segments (%d..%d)" % (len(counts), sum(counts),
                                                          min(counts), max(counts)))
    for fname in ("font8.obj", "font16.obj", "clipart.obj"):
        path = os.path.join(args.src, fname)
        if os.path.exists(path):
            print("%s: %d bytes" % (fname, os.path.getsize(path)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
