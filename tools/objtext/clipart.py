"""Picture designs of the clip-art library, on the 16 x 16 grid (0..15, y down).

PICTURES is the library in list order: (name, label, note, segments).  name is
None for the five pictures written without a name line; label is the bare word
written after their "{" (None for none).  Each segment is (x0, y0, x1, y1).
"""
import math


def _pt(text):
    x, y = text.split(",")
    return int(x), int(y)


def L(lines):
    """Polylines "x,y x,y ..." separated by "|"; a leading "*" closes one."""
    out = []
    for part in lines.split("|"):
        part = part.strip()
        closed = part.startswith("*")
        points = [_pt(p) for p in part.lstrip("*").split()]
        if closed:
            points.append(points[0])
        out += chain(points)
    return out


def chain(points, closed=False):
    """Segments joining the points in order, without zero-length steps."""
    pts = []
    for p in points:
        if not pts or pts[-1] != p:
            pts.append(p)
    if closed and pts[0] != pts[-1]:
        pts.append(pts[0])
    return [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]


def _round(v):
    return int(math.floor(v + 0.5))


def ring(cx, cy, rx, ry, n, phase=0.0):
    """Points of a regular n-gon inscribed in an ellipse, starting at phase degrees."""
    pts = []
    for i in range(n):
        a = math.radians(phase + 360.0 * i / n)
        pts.append((_round(cx + rx * math.cos(a)), _round(cy + ry * math.sin(a))))
    return pts


def ngon(cx, cy, r, n, phase=0.0, ry=None):
    return chain(ring(cx, cy, r, r if ry is None else ry, n, phase), closed=True)


def arc(cx, cy, rx, ry, a0, a1, n):
    """Polyline along an ellipse from a0 to a1 degrees (0 = right, 90 = down)."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((_round(cx + rx * math.cos(a)), _round(cy + ry * math.sin(a))))
    return chain(pts)


def octagon(cx, cy, r, c=1):
    """A small round shape: a square of half-size r with corners cut by c."""
    return L("*%d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d %d,%d" % (
        cx - r + c, cy - r, cx + r - c, cy - r, cx + r, cy - r + c, cx + r, cy + r - c,
        cx + r - c, cy + r, cx - r + c, cy + r, cx - r, cy + r - c, cx - r, cy - r + c))


def wheel(cx, cy):
    """A small wheel of radius 2 as a hexagon."""
    return L("*%d,%d %d,%d %d,%d %d,%d %d,%d %d,%d" % (
        cx - 1, cy - 2, cx + 1, cy - 2, cx + 2, cy, cx + 1, cy + 2, cx - 1, cy + 2, cx - 2, cy))


def star(cx, cy, r_out, r_in, tips, phase=-90.0):
    pts = []
    for i in range(2 * tips):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(phase + 180.0 * i / tips)
        pts.append((_round(cx + r * math.cos(a)), _round(cy + r * math.sin(a))))
    return chain(pts, closed=True)


def mirror(segs, axis=14):
    return [(axis - x0, y0, axis - x1, y1) for x0, y0, x1, y1 in segs]


def moved(segs, dx, dy):
    return [(x0 + dx, y0 + dy, x1 + dx, y1 + dy) for x0, y0, x1, y1 in segs]


def spokes(cx, cy, r0, r1, n, phase=0.0, turn=360.0):
    """n rays from radius r0 to r1, spread evenly over turn degrees from phase."""
    out = []
    step = turn / n
    for i in range(n):
        a = phase + step * i
        (x0, y0), (x1, y1) = ring(cx, cy, r0, r0, 1, a)[0], ring(cx, cy, r1, r1, 1, a)[0]
        out.append((x0, y0, x1, y1))
    return out


def petals(cx, cy, r_base, r_tip, n, half_width_deg):
    out = []
    for i in range(n):
        a = 360.0 * i / n - 90.0
        r_mid = (r_base + 2 * r_tip) / 3
        out += chain([ring(cx, cy, r_base, r_base, 1, a - half_width_deg)[0],
                      ring(cx, cy, r_mid, r_mid, 1, a - half_width_deg * 0.8)[0],
                      ring(cx, cy, r_tip, r_tip, 1, a)[0],
                      ring(cx, cy, r_mid, r_mid, 1, a + half_width_deg * 0.8)[0],
                      ring(cx, cy, r_base, r_base, 1, a + half_width_deg)[0]])
    return out


# Shared parts.
_gull = "0,5 2,3 4,5 6,3 8,5"
_flame = "*7,0 9,3 8,5 6,5 5,3"
_shirt = "5,0 0,3 2,7 3,6 3,15 12,15 12,6 13,7 15,3 10,0"
_apple = "7,4 11,3 14,6 13,11 10,14 7,13 4,14 1,11 0,6 3,3 7,4"
_face = ngon(7, 7, 7, 8, 22.5)
_eyes = L("5,4 5,6|9,4 9,6")
_small_cloud = L("*1,5 0,3 3,2 4,0 6,0 8,3 8,5")
_mug = "2,6 2,15 11,15 11,6|11,8 14,8 15,9 15,12 14,13 11,13"


def _sun_rays(cx, cy, r0, r1, n, phase=0.0):
    return spokes(cx, cy, r0, r1, n, phase)


PICTURES = [
    ("apple1", None, "an apple with its stalk and a leaf",
     L(_apple + "|7,4 8,1|*8,1 11,0 10,2")),
    ("apple2", None, "an apple with a bite taken out of its side",
     L("7,4 10,3 12,4 11,7 12,10 14,10 13,12 10,14 7,13 4,14 1,11 0,6 3,3 7,4"
       "|7,4 7,1")),
    ("ball1", None, "a beach ball: the ball and two seams",
     ngon(7, 7, 7, 8, 22.5) + L("7,0 5,4 5,10 7,14|7,0 9,4 9,10 7,14")),
    ("ball2", None, "a football: a centre patch with seams out to the rim",
     ngon(7, 7, 7, 8, 22.5) + ngon(7, 7, 3, 5, -90) + spokes(7, 7, 3, 7, 5, -90)),
    ("ball3", None, "a tennis ball with its curved seams",
     ngon(7, 7, 7, 8, 22.5) + L("3,1 5,4 5,10 3,13|11,1 9,4 9,10 11,13")),
    ("ball4", None, "a basketball with its ribs",
     ngon(7, 7, 7, 8, 22.5) + L("0,7 14,7|7,0 7,14|3,1 5,7 3,13|11,1 9,7 11,13")),
    ("bird1", None, "a gull in flight, seen from the front",
     L("*0,6 3,3 6,5 7,8 8,5 11,3 14,6 11,5 8,7 7,10 6,7 3,5")),
    ("bird2", None, "a small bird sitting on a twig",
     L("15,5 12,3 10,3 9,5 6,6 3,6 0,4 2,9 5,11 9,11 12,9 13,6 15,5"
       "|3,7 7,8 10,8|11,4 11,5|6,11 6,14|9,11 9,14")),
    ("birds1", None, "four gulls flying far away",
     L(_gull) + L("9,2 11,1 12,2 13,1 15,2") + moved(L(_gull), 5, 6)),
    ("birds2", None, "two gulls flying close by",
     L("*0,4 3,1 6,3 7,5 8,3 11,1 14,4 11,3 8,5 7,7 6,5 3,3")
     + moved(L("0,4 2,2 4,3 5,5 6,3 8,2 10,4"), 5, 8)),
    ("brick1", None, "a single brick, seen from above and the side",
     L("*0,6 11,6 11,13 0,13|0,6 4,2 15,2 11,6|15,2 15,9 11,13")),
    ("brick2", None, "a piece of brick wall",
     L("*0,2 15,2 15,14 0,14|0,6 15,6|0,10 15,10|5,2 5,6|10,2 10,6"
       "|2,6 2,10|7,6 7,10|13,6 13,10|5,10 5,14|10,10 10,14")),
    ("cadeau1", None, "a present with a ribbon and a bow",
     L("*0,4 15,4 15,7 0,7|1,7 1,15 14,15 14,7|6,4 6,15|9,4 9,15"
       "|*7,4 4,0 2,2|*8,4 11,0 13,2")),
    ("candle1", None, "a candle with a flame and a drip of wax",
     L(_flame + "|7,5 7,6|5,15 5,6 10,6 10,15 5,15|5,8 6,9 6,11")),
    ("candle2", None, "a candle in a holder with a handle",
     L("*7,0 9,3 8,4 6,3|7,4 7,5|6,12 6,5 9,5 9,12|*1,12 14,12 12,14 3,14"
       "|13,12 15,11 15,9 14,9")),
    ("candle3", None, "three candles of different heights",
     L("0,15 15,15|1,15 1,7 4,7 4,15|*2,3 3,5 2,6|6,15 6,4 9,4 9,15|*7,0 8,2 7,3"
       "|11,15 11,9 14,9 14,15|*12,5 13,7 12,8")),
    (None, "cane", "a striped candy cane",
     L("4,15 4,4 5,2 7,0 10,0 12,2 13,4 13,7 10,7 10,4 9,3 8,3 7,4 7,15 4,15"
       "|4,13 7,11|4,9 7,7|4,5 7,3|10,0 10,4")),
    ("car1", None, "a saloon car, side view",
     L("0,11 0,8 3,7 5,4 10,4 12,7 15,8 15,11|7,11 8,11|7,4 7,7")
     + wheel(4, 12) + wheel(11, 12)),
    ("car2", None, "a low sports car, side view",
     L("0,10 1,8 6,7 8,5 11,5 13,7 15,8 15,10|5,10 10,10|8,5 8,7")
     + wheel(3, 11) + wheel(12, 11)),
    ("car3", None, "a delivery van, side view",
     L("0,12 0,4 2,2 11,2 15,7 15,12|7,12 8,12|11,3 14,7 11,7 11,3")
     + wheel(4, 13) + wheel(11, 13)),
    ("circle1", None, "a circle drawn with 16 sides", ngon(7, 7, 7, 16)),
    ("circle2", None, "two circles, one inside the other",
     ngon(7, 7, 7, 10) + ngon(7, 7, 3, 6)),
    ("circle3", None, "a large circle drawn with 18 sides", ngon(7.5, 7.5, 7.5, 18)),
    ("clobber", None, "a wooden mallet swinging down",
     L("*3,1 14,1 14,6 3,6|5,1 5,6|12,1 12,6|7,6 7,15 10,15 10,6|0,1 1,2|0,4 2,4|0,7 1,6")),
    ("cloud1", None, "a cloud",
     L("*2,12 0,9 3,6 4,3 7,2 10,5 12,4 14,6 15,9 14,11 12,12")),
    ("cloud2", None, "a cloud with rain falling from it",
     L("*2,8 0,6 3,3 5,1 8,1 10,2 14,4 15,6 13,8|3,10 2,13|6,10 5,14|9,10 8,13"
       "|12,10 11,14")),
    ("clouds1", None, "two clouds",
     _small_cloud + L("*5,14 4,12 5,10 7,10 8,8 11,7 13,9 13,10 15,11 15,13 14,14")),
    ("clouds2", None, "three small clouds",
     _small_cloud + moved(_small_cloud, 7, 5) + moved(_small_cloud, 0, 10)),
    (None, "cube", "a solid cube: only the edges in front",
     L("*7,0 14,4 14,11 7,15 0,11 0,4|0,4 7,8 14,4|7,8 7,15")),
    ("cubeClear1", None, "a glass cube: every edge shows",
     L("*0,5 10,5 10,15 0,15|*5,0 15,0 15,10 5,10|0,5 5,0|10,5 15,0|10,15 15,10|0,15 5,10")),
    ("droplet1", None, "a drop of water",
     L("*7,0 11,6 12,10 9,14 5,14 2,10 3,6")),
    ("droplet2", None, "a drop of water catching the light",
     L("*7,0 11,6 12,10 9,14 5,14 2,10 3,6|5,8 5,11 7,12")),
    ("droplet3", None, "three falling drops",
     L("*3,0 5,3 5,5 3,6 1,5 1,3") + L("*11,3 13,6 13,8 11,9 9,8 9,6")),
    (None, "eye", "an open eye",
     L("*0,7 3,4 7,3 11,4 15,7 11,10 7,11 3,10") + ngon(7, 7, 3, 6) + L("6,7 8,7")),
    ("female1", None, "a woman, as on a sign",
     wheel(7, 2) + L("*5,5 9,5 11,11 3,11|5,5 2,9|9,5 12,9|6,11 6,15|8,11 8,15")),
    ("flower1", None, "a daisy: eight petals round a heart",
     ngon(7, 7, 2, 5, -90) + petals(7, 7, 2.2, 7.4, 5, 24)),
    ("flower2", None, "a tulip with two leaves",
     L("*3,1 5,3 7,1 9,3 11,1 11,5 9,7 5,7 3,5|7,7 7,15|7,14 3,10 7,12"
       "|7,14 11,10 7,12")),
    ("flower3", None, "a flower on a stem with leaves",
     ngon(7, 4, 3, 6) + L("7,7 7,15|7,12 4,10 3,11 7,13|7,11 10,9 11,10 7,12")),
    ("flower4", None, "a flower with four round petals",
     L("*7,7 5,3 7,0 9,3|*7,7 11,5 14,7 11,9|*7,7 9,11 7,14 5,11|*7,7 3,9 0,7 3,5")),
    ("fruit1", None, "a pair of cherries on their stalks",
     ngon(4, 11, 3, 6) + ngon(11, 12, 3, 6) + L("4,8 8,1|11,9 8,1|*8,1 12,0 11,2")),
    ("fruit2", None, "a banana",
     L("*1,3 1,8 4,12 10,13 15,10 14,9 11,10 7,10 4,8 2,3|0,2 1,3")),
    ("heart", None, "a heart",
     L("*7,3 9,1 12,1 14,3 14,6 7,14 0,6 0,3 2,1 5,1")),
    ("house1", None, "a house with a door and a window",
     L("2,7 2,15 12,15 12,7|*0,7 7,1 14,7|6,15 6,10 8,10 8,15|*9,9 11,9 11,11 9,11")),
    ("house2", None, "a house with a chimney and two windows",
     L("2,7 2,15 12,15 12,7|*0,7 7,1 14,7|10,4 10,1 12,1 12,6|6,15 6,11 8,11 8,15"
       "|*3,9 5,9 5,11 3,11|*9,9 11,9 11,11 9,11")),
    ("kiss1", None, "puckered lips blowing a heart",
     L("2,9 4,7 6,8 8,7 10,9 8,12 4,12 2,9|2,9 4,10 8,10 10,9"
       "|*12,4 14,2 15,4 12,8 9,4 10,2")),
    (None, "lips1", "a pair of closed lips",
     L("*0,7 3,4 5,4 7,5 9,4 11,4 14,7 11,10 7,11 3,10|0,7 4,7 7,8 10,7 14,7")),
    ("lips2", None, "smiling lips showing the teeth",
     L("*0,6 3,4 5,4 7,5 9,4 11,4 14,6 12,10 9,12 5,12 2,10|*1,6 4,7 10,7 13,6 10,9 4,9"
       "|5,7 5,9|9,7 9,9")),
    (None, None, "a round lollipop on a stick",
     ngon(7, 5, 5, 8, 22.5) + L("7,5 8,5 8,6 6,6 6,4 9,4 9,7 5,7|7,10 7,15")),
    ("lolipop2", None, "a lollipop with a swirl",
     ngon(7, 5, 5, 8, 22.5) + L("7,5 8,4 9,6 7,8 5,6 5,3 8,2 10,3|6,10 6,15|8,10 8,15")),
    ("lolipopBig1", None, "a big spiral lollipop",
     ngon(7, 6, 6, 8, 22.5) + L("7,6 8,7 6,8 5,6 6,4 9,4 10,6 10,8 8,10|6,12 6,15 8,15 8,12")),
    ("lolipopBig2", None, "a big lollipop with a bow on its stick",
     ngon(7, 6, 6, 8, 22.5) + ngon(7, 6, 3, 6) + L("6,12 6,15|8,12 8,15"
                                               "|*7,13 4,12 4,14|*7,13 10,12 10,14")),
    ("male1", None, "a man, as on a sign",
     wheel(7, 2) + L("*4,5 10,5 10,10 4,10|4,5 2,10|10,5 12,10|5,10 5,15|9,10 9,15")),
    ("maple", None, "a maple leaf",
     L("*7,0 9,3 11,2 10,6 13,4 14,8 11,11 12,13 8,12 6,12 2,13 3,11 0,8 1,4 4,6 3,2 5,3"
       "|7,12 7,15")),
    ("maple2", None, "a maple leaf with its veins",
     L("*7,0 9,4 13,3 11,7 14,9 9,10 7,12 5,10 0,9 3,7 1,3 5,4|7,15 7,3|7,9 11,6|7,9 3,6")),
    ("mug1", None, "a mug",
     L("2,3 2,15 11,15 11,3 2,3|11,5 14,5 15,7 15,10 14,12 11,12|11,7 13,7 13,10 11,10")),
    ("mug2", None, "a mug of something hot",
     L(_mug + "|3,4 4,2 3,0|6,4 7,2 6,0|9,4 10,2 9,0")),
    ("mug3", None, "a glass mug with a head of foam",
     L("2,4 2,15 11,15 11,4|*1,4 2,2 4,1 6,2 8,1 10,2 12,4|11,6 14,6 15,8 15,11 14,13 11,13"
       "|5,7 5,13|8,7 8,13")),
    ("paquet1", None, "a parcel tied with string",
     L("*0,3 15,3 15,14 0,14|7,3 7,14|0,8 15,8|*7,3 4,0 3,2|*8,3 11,0 12,2")),
    ("paquet2", None, "a parcel, seen from above and the side",
     L("*0,6 11,6 11,15 0,15|0,6 4,2 15,2 11,6|15,2 15,11 11,15|5,6 5,15|2,4 13,4|9,2 5,6")),
    ("pear1", None, "a pear with its stalk and a leaf",
     L("*7,2 9,3 10,6 13,9 12,13 7,15 2,13 1,9 4,6 5,3|7,2 8,0|*8,1 11,0 10,2")),
    ("pentagon", None, "a regular pentagon", ngon(7, 8, 7, 5, -90)),
    ("polo1", None, "a polo shirt with its collar and buttons",
     L(_shirt + "|5,0 7,3 8,3 10,0|5,0 6,4 7,3|10,0 9,4 8,3")),
    ("polo2", None, "a striped polo shirt",
     L(_shirt + "|5,0 7,3 8,3 10,0|3,9 12,9|3,11 12,11|3,13 12,13")),
    ("smile1", None, "a smiling face", _face + _eyes + arc(7, 7, 4, 4, 30, 150, 4)),
    ("smile2", None, "a smile with no face round it",
     arc(7, 6, 7, 7, 15, 165, 6) + L("4,1 4,4|10,1 10,4|0,7 1,9|14,7 13,9")),
    ("smileFace1", None, "a happy face with round cheeks",
     _face + _eyes + arc(7, 7, 4, 4, 30, 150, 4) + L("2,8 3,9|12,8 11,9")),
    ("smileFace2", None, "a face giving a wink",
     _face + L("5,4 5,6|8,5 10,5") + arc(7, 7, 4, 4, 30, 150, 4) + L("8,11 9,12 10,11")),
    ("smileFace3", None, "a sad face with a tear",
     _face + _eyes + arc(7, 14, 4, 4, 210, 330, 4) + L("*3,7 4,9 2,9")),
    ("smileFace4", None, "a surprised face",
     _face + L("5,4 5,6|9,4 9,6") + wheel(7, 10)),
    ("smileFace5", None, "a grinning face showing its teeth",
     _face + _eyes + L("3,8 11,8|3,8 5,11 9,11 11,8|6,8 6,11|8,8 8,11")),
    ("square1", None, "a square", L("0,0 0,14 14,14 14,0 0,0")),
    ("star2", None, "a six-pointed star: two triangles",
     L("*7,0 14,11 0,11|*7,14 0,3 14,3")),
    ("star", None, "a five-pointed star", star(7, 8, 7, 3, 5)),
    ("star3", None, "a five-pointed star drawn in one stroke",
     chain([ring(7, 8, 7, 7, 5, -90)[i % 5] for i in range(0, 12, 2)])),
    ("star4", None, "a four-pointed sparkle",
     L("*7,0 9,5 14,7 9,9 7,14 5,9 0,7 5,5")),
    ("star5", None, "an eight-pointed star", star(7, 7, 7, 3, 8)),
    ("sun1", None, "the sun with its rays",
     octagon(7, 7, 4, 2) + _sun_rays(7, 7, 5, 7, 8)),
    ("sun2", None, "the sun setting over the sea",
     L("0,9 15,9") + arc(7, 9, 5, 5, 180, 360, 6) + spokes(7, 9, 6, 7.5, 5, 198, 180)
     + L("2,11 5,11|9,11 13,11|4,13 10,13")),
    ("sunSmile1", None, "a smiling sun",
     ngon(7, 7, 5, 8, 22.5) + _sun_rays(7, 7, 6, 7.8, 8, 22.5) + L("5,5 5,6|9,5 9,6")
     + arc(7, 7, 3, 3, 30, 150, 3)),
    ("sweet1", None, "a wrapped sweet with twisted ends",
     octagon(7, 7, 4, 2) + L("3,6 0,3 0,11 3,8|11,6 14,3 14,11 11,8|6,3 8,11")),
    ("sweet2", None, "a round peppermint",
     ngon(7, 7, 7, 10) + L("7,7 9,4 7,0|7,7 10,9 14,7|7,7 5,10 7,14|7,7 4,5 0,7")),
    ("sweet3", None, "a caramel in its wrapper",
     L("*4,5 11,5 11,10 4,10|4,5 1,3 2,7 1,12 4,10|11,5 14,3 13,7 14,12 11,10|6,5 5,10|9,5 8,10")),
    ("tree1", None, "a tree with a round crown",
     L("*6,11 3,11 0,8 1,4 5,0 10,0 14,4 15,8 12,11 9,11"
       "|6,11 6,15|9,11 9,15|4,15 11,15|7,11 5,8|8,11 10,8")),
    ("triangle1", None, "a triangle", L("7,1 0,12 14,12 7,1")),
    ("wheel1", None, "a tyre with its hub",
     ngon(7, 7, 7, 10) + ngon(7, 7, 4, 6)),
    ("wheel2", None, "a cart wheel with eight spokes",
     ngon(7, 7, 7, 10) + L("*6,6 8,6 8,8 6,8|0,7 14,7|7,0 7,14|2,2 12,12|12,2 2,12")),
    ("wheel3", None, "a cog wheel with six teeth and an axle hole",
     [],  # filled below
     ),
]


def _cog():
    pts = []
    for i in range(6):
        base = 60.0 * i
        for a, r in ((base - 18, 5), (base - 10, 7.4), (base + 10, 7.4), (base + 18, 5)):
            pts.append(ring(7.5, 7.5, r, r, 1, a)[0])
    return chain(pts, closed=True) + L("*6,6 9,6 9,9 6,9")


PICTURES[-1] = (PICTURES[-1][0], PICTURES[-1][1], PICTURES[-1][2], _cog())
