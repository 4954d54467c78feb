"""Shared set-up for drawing the paper's figures: Japanese fonts and exact-size JPEG output."""
import io
import re

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib import font_manager  # noqa: E402
from PIL import Image  # noqa: E402

GOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"
PGOTHIC = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"

for _f in (GOTHIC, PGOTHIC):
    font_manager.fontManager.addfont(_f)
plt.rcParams.update({
    "font.family": "IPAPGothic",
    "font.size": 9,
    "axes.unicode_minus": False,
    "svg.hashsalt": "varn",
    "path.simplify": False,
})

DPI = 100


def new_figure(width_px, height_px):
    """A figure whose canvas is exactly width_px x height_px pixels."""
    # A quarter pixel more, since matplotlib rounds the canvas size down.
    return plt.figure(figsize=((width_px + 0.25) / DPI, (height_px + 0.25) / DPI), dpi=DPI,
                      facecolor="white")


def figure_file(out, name, scale=1):
    """Where a figure goes: pageNN.jpg, or pageNN@2x.jpg for the copy at twice the size."""
    return out / (f"{name}.jpg" if scale == 1 else f"{name}@{scale}x.jpg")


def save_jpeg(image_or_fig, path, width_px, height_px, quality=90, scale=1):
    """Write a baseline 24-bit JPEG of exactly the given size times scale (a matplotlib
    figure or a PIL image).  A figure is drawn at scale times the resolution: the same
    layout and text with scale times the pixels."""
    width_px, height_px = width_px * scale, height_px * scale
    if isinstance(image_or_fig, Image.Image):
        img = image_or_fig
    else:
        buf = io.BytesIO()
        image_or_fig.savefig(buf, format="png", dpi=DPI * scale,
                             facecolor=image_or_fig.get_facecolor())
        plt.close(image_or_fig)
        buf.seek(0)
        img = Image.open(buf)
        img.load()
    img = img.convert("RGB")
    if img.size != (width_px, height_px):
        raise ValueError(f"{path}: drawn at {img.size}, wanted {(width_px, height_px)}")
    img.save(path, format="JPEG", quality=quality, optimize=False, progressive=False, subsampling=0)


# Text alternatives: each figure is also written out in words, as pageNN.txt beside its
# picture, for students who cannot see it.

def one_line(text):
    """A caption as one line of text: the breaks set for the drawing's layout go."""
    return re.sub(r"\n[\s\u3000]*", "", text)


def lat_text(lat):
    return f"{'北緯' if lat >= 0 else '南緯'}{abs(lat):g}度"


def lon_text(lon):
    return f"{'東経' if lon >= 0 else '西経'}{abs(lon):g}度"


def save_text(path, lines):
    """Write a figure's text alternative: UTF-8, one line per row, a final newline."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
