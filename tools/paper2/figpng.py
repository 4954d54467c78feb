"""Figure output shared by sections 1-3 of the second paper: exact-size PNGs at 1x and 2x,
written through PIL so that no time or software chunk makes two runs differ."""
import io
import pathlib
import sys

# appended, not put first: tools/paper has modules named like this folder's sections
sys.path.append(str(pathlib.Path(__file__).resolve().parent.parent / "paper"))
import figcommon  # noqa: E402,F401  (sets the Japanese fonts and matplotlib's backend)
from figcommon import DPI, new_figure, save_text  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
from PIL import Image  # noqa: E402

__all__ = ["STYLE", "new_figure", "save_figure", "figure_entry", "slot",
           "slot_html"]

MAX_W, MAX_H = 620, 350
STYLE = figcommon.SECTIONS_1_TO_3


def _render(fig, scale):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=DPI * scale, facecolor=fig.get_facecolor(),
                metadata={"Software": None})
    buf.seek(0)
    img = Image.open(buf)
    img.load()
    return img.convert("RGB")


def save_figure(fig, out, name, width, height):
    """Write out/figures/name.png and name@2x.png from one matplotlib figure drawn at
    width x height pixels; the 2x copy is the same drawing at twice the resolution."""
    if width > MAX_W or height > MAX_H:
        raise ValueError(f"{name}: {width}x{height} is larger than the page")
    folder = pathlib.Path(out) / "figures"
    folder.mkdir(parents=True, exist_ok=True)
    for scale, suffix in ((1, ""), (2, "@2x")):
        img = _render(fig, scale)
        want = (width * scale, height * scale)
        if img.size != want:
            raise ValueError(f"{name}{suffix}: drawn at {img.size}, wanted {want}")
        img.save(folder / f"{name}{suffix}.png", format="PNG", optimize=True)
    plt.close(fig)


def figure_entry(out, caption, name, lines):
    """Write the figure's text alternative and return its entry in paper.json."""
    save_text(pathlib.Path(out) / "figures" / f"{name}.txt", lines)
    return {"caption": caption, "picture": f"figures/{name}.png",
            "picture2x": f"figures/{name}@2x.png", "text": f"figures/{name}.txt"}


CIRCLED = "①②③④⑤⑥"


def slot_html(tab, points, choices):
    """The answer block of one slot: where to answer, the points and the numbered choices."""
    rows = [f'<p><b>解答用紙「{tab}」</b>　（{points}点）</p>']
    rows += [f'<p class="choice">{CIRCLED[i]}　{c}</p>' for i, c in enumerate(choices)]
    return "<div class=\"slot\">\n" + "\n".join(rows) + "\n</div>\n"


def slot(tab, choices, correct, points, explanation, wrong):
    """A paper.json slot; wrong maps every other choice (1-based) to why it is wrong.
    A panel of more than 4 boxes says so in consulted: format 1 reads only boxes 1 to 4 by
    default, and a tick in box 5 or 6 beside the right one would go unseen."""
    section, number = tab.split("-問")
    entry = {"tab": tab, "boxes": len(choices)}
    if len(choices) > 4:
        entry["consulted"] = len(choices)
    entry.update({"correct": correct, "points": points,
                  "heading": f"第{section}問　問{number}", "explanation": explanation,
                  "wrong": {str(k): v for k, v in sorted(wrong.items())}})
    return entry
