#!/usr/bin/python3
"""Draws the About window's logo: the happy status figure beside the product name.

Run by hand when the artwork changes (needs Debian's python3-pil):
    scripts/make-logo.py assets/tumlet-happy.png resources/about/logo.png
"""
import sys

from PIL import Image, ImageDraw, ImageFont

W, H = 1294, 447
SCALE = 2  # drawn at twice the size, then reduced, for smooth edges
NAVY = (30, 52, 84, 255)
TEAL = (47, 184, 172, 255)
GREY = (96, 112, 130, 255)
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BOOK = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def main(figure_path, out_path):
    canvas = Image.new("RGBA", (W * SCALE, H * SCALE), (0, 0, 0, 0))
    # A light card behind the artwork keeps the navy lettering readable on dark visuals.
    ImageDraw.Draw(canvas).rounded_rectangle((0, 0, W * SCALE - 1, H * SCALE - 1), radius=48 * SCALE,
                                             fill=(248, 250, 252, 240))
    figure = Image.open(figure_path).convert("RGBA")
    side = int(H * SCALE * 0.96)
    figure = figure.resize((side, side), Image.LANCZOS)
    canvas.alpha_composite(figure, (0, (H * SCALE - side) // 2))

    draw = ImageDraw.Draw(canvas)
    left = side + 40 * SCALE
    korvo, bar, tumlet = "Korvo", " | ", "Tumlet"
    room = W * SCALE - left - 30 * SCALE
    size = 118
    while size > 20:
        name_font = ImageFont.truetype(BOLD, size * SCALE)
        if draw.textlength(korvo + bar + tumlet, font=name_font) <= room:
            break
        size -= 2
    y = 135 * SCALE
    x = left
    for text, colour in ((korvo, NAVY), (bar, TEAL), (tumlet, NAVY)):
        draw.text((x, y), text, font=name_font, fill=colour)
        x += draw.textlength(text, font=name_font)
    tag = "Audio to video embedding, designed and verified"
    tag_size = 40
    while tag_size > 12:
        tag_font = ImageFont.truetype(BOOK, tag_size * SCALE)
        if draw.textlength(tag, font=tag_font) <= room:
            break
        tag_size -= 1
    draw.text((left + 6 * SCALE, y + (size + 20) * SCALE), tag,
              font=tag_font, fill=GREY)
    draw.rounded_rectangle((left + 6 * SCALE, y + (size + tag_size + 50) * SCALE, left + 206 * SCALE,
                            y + (size + tag_size + 62) * SCALE),
                           radius=6 * SCALE, fill=TEAL)

    logo = canvas.resize((W, H), Image.LANCZOS)
    logo.save(out_path, optimize=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
