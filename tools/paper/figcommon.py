"""What the paper's figure scripts share: Japanese fonts, the palette, captions and axes in
each section's style, exact-size JPEG output, the text alternatives and the command line."""
import io
import json
import pathlib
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
HERE = pathlib.Path(__file__).resolve().parent

# Palette
INK = "#1a1a1a"
DARK = "#555555"
GREY = "#777777"
MID = "#8c8c8c"
LIGHT = "#c8c8c8"
WATER = "#b9cfe0"


class Captions:
    """Where a section's figures put their title and note, and how they dress their axes.
    Sections 1-3 and sections 4-5 were set in two slightly different styles; a figure keeps
    its section's."""

    def __init__(self, title_at, title_size, note_at, note_size, tick_size, tick_length,
                 colour=None):
        self.title_at, self.title_size = title_at, title_size
        self.note_at, self.note_size = note_at, note_size
        self.tick_size, self.tick_length = tick_size, tick_length
        self.ink = {"color": colour} if colour else {}
        self.tick_ink = {"colors": colour} if colour else {}

    def title(self, fig, text, y=None, x=None, size=None):
        fig.text(x if x is not None else self.title_at[0], y if y is not None else self.title_at[1],
                 text, ha="left", va="top", fontsize=size or self.title_size, **self.ink)

    def note(self, fig, text, y=None, x=None, size=None):
        fig.text(x if x is not None else self.note_at[0], y if y is not None else self.note_at[1],
                 text, ha="left", va="bottom", fontsize=size or self.note_size, **self.ink)

    def plain_axes(self, ax):
        for side in ("top", "right"):
            ax.spines[side].set_visible(False)
        ax.tick_params(labelsize=self.tick_size, length=self.tick_length, width=0.6,
                       **self.tick_ink)
        for s in ax.spines.values():
            s.set_linewidth(0.7)


SECTIONS_1_TO_3 = Captions(title_at=(0.015, 0.985), title_size=10, note_at=(0.015, 0.012),
                           note_size=7.5, tick_size=7.5, tick_length=2.5)
SECTIONS_4_AND_5 = Captions(title_at=(0.02, 0.965), title_size=10.5, note_at=(0.02, 0.02),
                            note_size=8, tick_size=8, tick_length=3, colour=INK)


def load_coast():
    """Simplified coastlines and lakes of the two maps, from coast_a.json."""
    with open(HERE / "coast_a.json", encoding="utf-8") as f:
        return json.load(f)


def draw_coast(ax, data, lw=0.6):
    for seg in data["coast"]:
        xs, ys = zip(*seg)
        ax.plot(xs, ys, color="black", lw=lw, solid_joinstyle="round")
    for seg in data["lakes"]:
        xs, ys = zip(*seg)
        ax.plot(xs, ys, color="black", lw=lw * 0.7)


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
# picture, for students who cannot see it.  A screen reader speaks the whole text as one
# string, so each opens with a sentence or two on what the figure shows and its overall
# pattern, and every later line says what it is about (the panel, the series, the row)
# instead of leaning on a header heard once.  Units and symbols are written the way they
# are spoken: メートル, not m; 西経, not °W.

def one_line(text):
    """A caption as one line of text: the breaks set for the drawing's layout go."""
    return re.sub(r"\n[\s\u3000]*", "", text)


def _nearest_five(value):
    return int(5 * round(abs(value) / 5))


def lat_text(lat):
    """A latitude as a reader of the map would give it: to the nearest five degrees."""
    near = _nearest_five(lat)
    if near == 0:
        return "赤道付近"
    return f"{'北緯' if lat >= 0 else '南緯'}約{near}度"


def lon_text(lon):
    """A longitude to the nearest five degrees, as it can be read off the map."""
    near = _nearest_five(lon)
    if near == 0:
        return "経度0度付近"
    return f"{'東経' if lon >= 0 else '西経'}約{near}度"


def series_text(labels, values, fmt):
    """One series read out as label-value pairs: 1月 26.4、2月 26.7、…"""
    return "、".join(f"{label} {fmt(v)}" for label, v in zip(labels, values))


def save_text(path, lines):
    """Write a figure's text alternative: UTF-8, one line per row, a final newline."""
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


SCALES = (1, 2)   # pageNN.jpg, and pageNN@2x.jpg for high-density screens


def run(argv, pages, alts):
    """The command line of a figure script: draw its pages into argv[1] (default
    content/figures) at every scale, each with its text alternative."""
    out = pathlib.Path(argv[1]) if len(argv) > 1 else HERE.parent.parent / "content" / "figures"
    out.mkdir(parents=True, exist_ok=True)
    for page, alt in zip(pages, alts):
        for scale in SCALES:
            page(out, scale)
        save_text(out / f"{page.__name__}.txt", alt())
    return 0
