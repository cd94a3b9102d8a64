#!/usr/bin/python3
"""Draws the four buzz-out status pictures into assets/ (500 x 500 RGBA PNG).

Run by hand after changing the artwork:  /usr/bin/python3 scripts/draw_status_pictures.py
The figure is a small monitor with a face and a headset, in the colours of the window icon.
Everything is drawn at four times the size and scaled down, so edges come out smooth.
"""
import math
import pathlib

from PIL import Image, ImageDraw

SIZE = 500
SS = 4  # supersampling factor

NAVY = (30, 58, 95, 255)
SCREEN = (234, 242, 250, 255)
TEAL = (60, 196, 188, 255)
ORANGE = (242, 165, 65, 255)
CHEEK = (246, 150, 160)
GREEN = (59, 178, 115, 255)
RED = (228, 87, 46, 255)
DROP = (120, 190, 240, 255)
WHITE = (255, 255, 255, 255)
TONGUE = (236, 110, 120, 255)


class Pen:
    """Drawing in 500-unit coordinates on the supersampled canvas."""

    def __init__(self, image, scale=0.92, shift=(0, 0)):
        self.image = image
        self.d = ImageDraw.Draw(image)
        self.k = scale
        self.shift = shift

    def p(self, x, y):
        """A point of the 500-unit drawing on the canvas: scaled about the centre, then shifted."""
        return ((250 + (x - 250) * self.k + self.shift[0]) * SS, (250 + (y - 250) * self.k + self.shift[1]) * SS)

    def w(self, width):
        return max(1, round(width * self.k * SS))

    def translucent(self, draw):
        """Draws on a layer of its own and lays it over the picture, keeping the alpha right."""
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        saved, self.d = self.d, ImageDraw.Draw(layer)
        draw()
        self.d = saved
        self.image.alpha_composite(layer)

    def box(self, x0, y0, x1, y1):
        return [*self.p(x0, y0), *self.p(x1, y1)]

    def rrect(self, x0, y0, x1, y1, r, fill, outline=None, width=0):
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), r * self.k * SS, fill=fill, outline=outline,
                                width=self.w(width) if width else 0)

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0):
        self.d.ellipse(self.box(cx - rx, cy - ry, cx + rx, cy + ry), fill=fill, outline=outline,
                       width=self.w(width) if width else 0)

    def line(self, points, colour, width):
        pts = [self.p(x, y) for x, y in points]
        self.d.line(pts, fill=colour, width=self.w(width), joint="curve")
        for x, y in (points[0], points[-1]):  # round caps
            self.ellipse(x, y, width / 2, width / 2, colour)

    def arc(self, cx, cy, rx, ry, start, end, colour, width, steps=48):
        """An arc through angles in degrees (0 = right, 90 = down), with round caps."""
        pts = []
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
        self.line(pts, colour, width)

    def polygon(self, points, fill):
        self.d.polygon([self.p(x, y) for x, y in points], fill=fill)


def stand(pen):
    pen.translucent(lambda: pen.ellipse(250, 452, 130, 16, (30, 58, 95, 60)))
    pen.rrect(212, 352, 288, 405, 10, SCREEN, NAVY, 8)          # neck
    pen.rrect(150, 392, 350, 438, 22, SCREEN, NAVY, 8)          # foot


def head(pen, cups=TEAL):
    """Headset and the monitor head with an empty screen."""
    pen.arc(250, 250, 205, 200, 198, 342, NAVY, 40)             # headband, outlined
    pen.arc(250, 250, 205, 200, 198, 342, TEAL, 24)
    pen.rrect(62, 88, 438, 372, 74, NAVY)                       # head
    pen.rrect(96, 120, 404, 340, 50, SCREEN)                    # screen
    for x0 in (28, 418):                                        # ear cups
        pen.rrect(x0, 168, x0 + 54, 298, 24, cups, NAVY, 8)
        pen.rrect(x0 + 16, 196, x0 + 38, 270, 10, NAVY)


def figure(pen, cups=TEAL):
    stand(pen)
    head(pen, cups)


def eye(pen, cx, cy, look=(0, 0)):
    pen.ellipse(cx, cy, 26, 31, NAVY)
    pen.ellipse(cx + look[0] - 8, cy + look[1] - 11, 8, 9, WHITE)


def cheeks(pen, alpha=150):
    colour = CHEEK + (alpha,)
    pen.translucent(lambda: (pen.ellipse(150, 272, 24, 14, colour), pen.ellipse(350, 272, 24, 14, colour)))


def badge(pen, colour):
    pen.ellipse(398, 344, 58, 58, WHITE)
    pen.ellipse(398, 344, 50, 50, colour)


def sparkle(pen, cx, cy, r, colour):
    t = r * 0.28
    pen.polygon([(cx, cy - r), (cx + t, cy - t), (cx + r, cy), (cx + t, cy + t),
                 (cx, cy + r), (cx - t, cy + t), (cx - r, cy), (cx - t, cy - t)], colour)


def happy(pen):
    figure(pen)
    cheeks(pen, 190)
    pen.arc(190, 228, 30, 28, 200, 340, NAVY, 15)               # closed, smiling eyes
    pen.arc(310, 228, 30, 28, 200, 340, NAVY, 15)
    pen.d.chord(pen.box(196, 238, 304, 320), 0, 180, fill=NAVY)  # open smile
    pen.d.chord(pen.box(222, 282, 278, 318), 180, 360, fill=TONGUE)
    sparkle(pen, 470, 70, 26, ORANGE)
    sparkle(pen, 60, 52, 18, TEAL)
    sparkle(pen, 412, 36, 12, TEAL)
    badge(pen, GREEN)
    pen.line([(374, 346), (392, 366), (424, 326)], WHITE, 15)   # check mark


def listen(pen):
    stand(pen)
    layer = Image.new("RGBA", pen.image.size, (0, 0, 0, 0))
    face = Pen(layer, pen.k, pen.shift)
    head(face, cups=ORANGE)
    cheeks(face, 110)
    face.arc(190, 178, 26, 14, 200, 330, NAVY, 11)              # raised brows
    face.arc(310, 168, 26, 14, 210, 340, NAVY, 11)
    eye(face, 190, 222, look=(12, -2))
    eye(face, 310, 222, look=(12, -2))
    face.ellipse(262, 290, 18, 20, NAVY)                        # a small "o"
    # Leaning in to hear, about the top of the neck.
    pivot = pen.p(250, 360)
    pen.image.alpha_composite(layer.rotate(-6, resample=Image.BICUBIC, center=pivot))
    for r in (34, 62, 90):                                      # sound arriving at the right cup
        pen.arc(462, 226, r * 0.8, r, -50, 50, NAVY, 20)
        pen.arc(462, 226, r * 0.8, r, -50, 50, TEAL, 12)


def worry(pen):
    figure(pen)
    pen.line([(162, 182), (214, 164)], NAVY, 13)                # brows up in the middle
    pen.line([(286, 164), (338, 182)], NAVY, 13)
    eye(pen, 190, 224)
    eye(pen, 310, 224)
    pts = []                                                    # wobbly frown
    for i in range(41):
        x = 200 + 100 * i / 40
        pts.append((x, 300 - 16 * math.sin(math.pi * i / 40) + 5 * math.sin(3 * math.pi * i / 20)))
    pen.line(pts, NAVY, 13)
    pen.ellipse(372, 170, 20, 22, DROP)                         # sweat drop
    pen.polygon([(354, 162), (372, 118), (390, 162)], DROP)
    badge(pen, RED)
    pen.line([(398, 316), (398, 352)], WHITE, 16)               # exclamation mark
    pen.ellipse(398, 376, 9, 9, WHITE)


def normal(pen):
    figure(pen)
    cheeks(pen, 120)
    eye(pen, 190, 220)
    eye(pen, 310, 220)
    pen.arc(250, 262, 42, 26, 30, 150, NAVY, 13)                # gentle smile


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets"
    out.mkdir(exist_ok=True)
    for name, draw in (("happy", happy), ("listen", listen), ("worry", worry), ("normal", normal)):
        big = Image.new("RGBA", (SIZE * SS, SIZE * SS), (0, 0, 0, 0))
        # The listening figure stands a little to the left to leave room for the sound.
        draw(Pen(big, shift=(-22, 0) if name == "listen" else (0, 0)))
        small = big.resize((SIZE, SIZE), Image.LANCZOS)
        small.save(out / f"tumlet-{name}.png", optimize=True)


if __name__ == "__main__":
    main()
