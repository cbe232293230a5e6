"""A reader for the 2D object text format, rule for rule as the program reads it.

Used by objtexts.py to read the written texts back and compare them with the
shapes they were written from, and to preview them without building anything.

read(data: bytes) -> list of objects (None for a "}" with no open object);
each object is a dict with "name", "version", "author", "type" (str or None)
and "segments", a list of ((x0, y0, c0), (x1, y1, c1)).
"""

_sign = [1]  # carries over between readings, like the program's reader


def _blank(b):
    return 1 <= b <= 32 or b >= 127


def _separator(b):
    return _blank(b) or b in (0x2C, 0x3B)


def _punct(b):
    if b in (0x2C, 0x3B):
        return False
    return 33 <= b <= 47 or 58 <= b <= 64 or 91 <= b <= 96 or 123 <= b <= 126


def _hex(token):
    v = 0
    for ch in token:
        if ch in "0123456789abcdefABCDEF":
            v = ((v << 4) | int(ch, 16)) & 0xFFFFFFFF
        else:
            break
    return v


def read(data):
    end = data.find(b"\0")
    text = data if end < 0 else data[:end]
    n = len(text)
    at = lambda i: text[i] if i < n else 0
    pos = 0
    result = []
    obj = None
    seg = None
    counter = 0
    colour = 0
    flag = False

    def word_from(p):
        q = p
        while q < n and q - p < 255 and not _separator(text[q]):
            q += 1
        return q

    def rest_of_line(p):
        q = p
        while q < n and text[q] != 0x0A:
            q += 1
        return (text[p:q].decode("latin-1") or None), q

    while True:
        while pos < n and _separator(text[pos]):
            pos += 1
        if pos >= n:
            return result
        start = pos
        pos = start + 1 if _punct(text[start]) else word_from(start)
        token = text[start:pos].decode("latin-1")
        if pos >= n:
            return result
        low = token.lower()
        first = token[0]
        if token == "#":
            while pos < n and text[pos] != 0x0A:
                pos += 1
        elif token == "{":
            if obj is None:
                obj = {"name": None, "version": None, "author": None,
                       "type": None, "segments": []}
        elif token == "}":
            result.append(obj)
            obj = None
        elif token in ('"', "="):
            pass
        elif token == "-":
            _sign[0] = -1
        elif token == "$":
            ext_end = pos
            if pos < n and not _separator(text[pos]):
                ext_end = pos + 1 if _punct(text[pos]) else word_from(pos)
            value = _hex(text[pos:ext_end].decode("latin-1"))
            pos = ext_end
            if flag:
                colour, flag = value, False
        elif low == "name":
            while pos < n and _blank(text[pos]):
                pos += 1
            value, pos = rest_of_line(pos)
            if obj is not None:
                obj["name"] = value
        elif low in ("version", "author", "type"):
            while pos < n and _separator(text[pos]):
                pos += 1
            value, pos = rest_of_line(pos)
            if obj is not None:
                obj[low] = value
        elif first.isdigit():
            digits = ""
            for ch in token:
                if not ch.isdigit():
                    break
                digits += ch
            value = int(digits) * _sign[0]
            _sign[0] = 1
            if seg is not None:
                seg.append((value, colour) if counter in (1, 3) else value)
                if counter == 3:
                    (x0, (y0, c0), x1, (y1, c1)) = seg
                    if obj is not None:
                        obj["segments"].append(((x0, y0, c0), (x1, y1, c1)))
                    seg = None
                counter = (counter + 1) % 4
        elif first in "xXhH":
            value = _hex(token[1:])
            if flag:
                colour, flag = value, False
        elif first in "cC":
            flag = True
        elif first in "sS":
            if seg is None:
                seg = []
        if pos >= n:
            return result
