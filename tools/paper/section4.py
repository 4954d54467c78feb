#!/usr/bin/python3
"""Draw the figures of section 4 of the paper (人口と村落・都市): page12 ... page15.

The numbers are rounded approximations of published statistics, kept as plain data below;
the village plans draw their scatter from a fixed seed.

Usage: section4.py [OUTDIR]   (OUTDIR defaults to content/figures)
"""
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from figcommon import (DARK, INK, LIGHT, MID, SECTIONS_4_AND_5, WATER, figure_file,  # noqa: E402
                       new_figure, one_line, run, save_jpeg, series_text)

from matplotlib.lines import Line2D  # noqa: E402  (figcommon picks the backend)
from matplotlib.patches import Patch, Rectangle  # noqa: E402
from matplotlib.path import Path  # noqa: E402

title, note, plain_axes = SECTIONS_4_AND_5.title, SECTIONS_4_AND_5.note, SECTIONS_4_AND_5.plain_axes


# Five-year age groups 0-4 ... 75-79 and 80+, share of the total population
# (%), (male, female). Normalised to 100 before drawing.
AGE_GROUPS = 17

PYRAMIDS_COUNTRIES = {  # 図11, 2020
    "ア": [  # Gulf state with a large male foreign workforce
        (2.9, 2.7), (2.8, 2.6), (2.3, 2.1), (2.0, 1.6), (5.5, 2.2), (9.6, 3.4),
        (10.8, 3.8), (9.5, 3.3), (7.0, 2.3), (4.8, 1.5), (3.2, 0.9), (1.9, 0.5),
        (0.9, 0.3), (0.4, 0.15), (0.2, 0.1), (0.1, 0.05), (0.05, 0.05)],
    "イ": [  # high fertility
        (8.35, 8.15), (7.35, 7.15), (6.45, 6.25), (5.5, 5.4), (4.65, 4.55),
        (3.9, 3.9), (3.3, 3.3), (2.75, 2.75), (2.25, 2.25), (1.8, 1.8),
        (1.45, 1.45), (1.1, 1.1), (0.8, 0.8), (0.55, 0.55), (0.34, 0.36),
        (0.19, 0.21), (0.09, 0.11)],
    "ウ": [  # ageing, low fertility
        (1.9, 1.8), (2.0, 1.9), (2.1, 2.0), (2.2, 2.1), (2.5, 2.4), (2.5, 2.4),
        (2.7, 2.6), (3.0, 2.9), (3.4, 3.3), (3.9, 3.8), (3.4, 3.4), (3.0, 3.0),
        (2.9, 3.0), (3.2, 3.4), (3.6, 4.0), (2.6, 3.1), (3.4, 6.0)],
}

PYRAMIDS_TOWNS = {  # 図12, 2020
    "カ": [  # depopulating mountain town
        (1.0, 0.9), (1.2, 1.1), (1.4, 1.3), (1.3, 1.1), (0.8, 0.7), (1.0, 0.8),
        (1.2, 1.0), (1.5, 1.3), (1.8, 1.6), (2.1, 1.9), (2.4, 2.2), (2.9, 2.8),
        (3.6, 3.5), (4.6, 4.6), (4.8, 5.0), (3.6, 4.3), (4.8, 8.0)],
    "キ": [  # regional city with several universities
        (2.0, 1.9), (2.1, 2.0), (2.2, 2.1), (3.0, 2.6), (5.5, 4.0), (3.2, 2.8),
        (2.8, 2.6), (3.0, 2.9), (3.3, 3.2), (3.5, 3.4), (3.0, 3.0), (2.7, 2.8),
        (2.7, 2.8), (3.0, 3.2), (3.1, 3.5), (2.2, 2.7), (2.4, 4.5)],
    "ク": [  # suburb built round a 1970s new town
        (1.6, 1.5), (1.8, 1.7), (2.0, 1.9), (2.2, 2.1), (2.4, 2.3), (2.1, 2.0),
        (2.3, 2.2), (2.8, 2.7), (3.6, 3.5), (4.5, 4.4), (3.6, 3.7), (2.8, 3.0),
        (3.0, 3.3), (4.2, 4.6), (5.3, 5.8), (3.6, 4.2), (2.6, 3.8)],
}

# 図14: urban share of population (%), 1950-2020 every ten years.
URBAN_YEARS = [1950, 1960, 1970, 1980, 1990, 2000, 2010, 2020]
URBAN_SHARE = {
    "ア": [79.0, 78.4, 77.1, 78.5, 78.1, 78.7, 81.3, 83.9],  # United Kingdom
    "イ": [36.2, 46.1, 55.9, 65.5, 73.9, 81.2, 84.3, 87.1],  # Brazil
    "ウ": [4.6, 6.4, 8.6, 10.4, 12.6, 14.7, 17.3, 21.7],  # Ethiopia
    "エ": [17.0, 17.9, 19.8, 23.1, 25.5, 27.7, 30.9, 34.9],  # India
    "オ": [11.8, 16.2, 17.4, 19.4, 26.4, 35.9, 49.2, 61.4],  # China
}


def normalised(rows):
    arr = np.array(rows, dtype=float)
    assert arr.shape == (AGE_GROUPS, 2)
    return arr * (100.0 / arr.sum())


def draw_pyramid(ax, rows, xmax, ticks, show_ages, label):
    arr = normalised(rows)
    y = np.arange(AGE_GROUPS)
    ax.barh(y, -arr[:, 0], height=0.86, color=DARK, edgecolor="none")
    ax.barh(y, arr[:, 1], height=0.86, color=MID, edgecolor="none")
    ax.axvline(0, color=INK, lw=0.6)
    ax.set_xlim(-xmax, xmax)
    ax.set_ylim(-0.6, AGE_GROUPS + 1.3)
    ax.set_xticks([-t for t in ticks[:0:-1]] + list(ticks))
    ax.set_xticklabels([f"{abs(t):g}" for t in ax.get_xticks()])
    # Ages mark the group boundaries, except the top bar: it holds everyone from 80 up.
    ax.set_yticks([-0.5, 3.5, 7.5, 11.5, AGE_GROUPS - 1])
    if show_ages:
        ax.set_yticklabels(["0", "20", "40", "60", "80歳以上"])
    else:
        ax.set_yticklabels([])
    plain_axes(ax)
    ax.spines["left"].set_visible(show_ages)
    ax.tick_params(axis="y", length=2 if show_ages else 0)
    ax.set_title(label, fontsize=11, pad=3, color=INK)
    ax.text(-xmax * 0.5, AGE_GROUPS + 0.45, "男", ha="center", va="center", fontsize=8.5)
    ax.text(xmax * 0.5, AGE_GROUPS + 0.45, "女", ha="center", va="center", fontsize=8.5)


PYRAMID_AXES = ("横軸は割合（％）で、中央の線から左が男、右が女。縦軸は年齢で、"
                "５歳ごとの階級が下から積み上がり、最上段は80歳以上。")
AGES = [f"{5 * i}〜{5 * i + 4}歳" for i in range(AGE_GROUPS - 1)] + [f"{5 * (AGE_GROUPS - 1)}歳以上"]


def pyramid_rows(pyramids):
    """The bars of each pyramid in words, one line for each sex, youngest first, as the
    drawing normalises them."""
    lines = []
    for label, rows in pyramids.items():
        arr = normalised(rows)
        for sex, column in (("男", arr[:, 0]), ("女", arr[:, 1])):
            lines.append(f"{label}　{sex}の割合（％）：" + series_text(AGES, column, "{:.1f}".format)
                         + "。")
    return lines


TITLE_12 = "図１１　いくつかの国の人口ピラミッド（2020年）"
NOTE_12 = "総人口に占める各年齢層の男女別人口の割合。最上段は80歳以上。国連資料をもとに作成（概数）。"


def page12(out, scale=1):
    w, h = 479, 317
    fig = new_figure(w, h)
    title(fig, TITLE_12)
    lefts = [0.14, 0.425, 0.71]   # room on the left for the oldest group's label
    for i, (label, rows) in enumerate(PYRAMIDS_COUNTRIES.items()):
        ax = fig.add_axes([lefts[i], 0.20, 0.255, 0.66])
        draw_pyramid(ax, rows, 13, [0, 5, 10], i == 0, label)
    fig.text(0.035, 0.87, "（歳）", fontsize=8, ha="left", va="bottom")
    fig.text(0.975, 0.125, "（％）", fontsize=8, ha="right", va="center")
    note(fig, NOTE_12, size=7.5)
    save_jpeg(fig, figure_file(out, "page12", scale), w, h, scale=scale)


def alt12():
    return [TITLE_12,
            "３つの国ア〜ウの人口ピラミッド。アは20〜44歳の男の割合が際立って大きく、女との差が大きい形、"
            "イは年齢が低いほど割合が大きい裾の広い三角形、ウは若い層ほど割合が小さく、40歳代後半と"
            "70歳代前半にふくらみがあって80歳以上の女が多い形。",
            "図の注記：" + one_line(NOTE_12), PYRAMID_AXES] + pyramid_rows(PYRAMIDS_COUNTRIES)


TITLE_13 = "図１２　日本のいくつかの市町村の人口ピラミッド\n　　　　（2020年）"
NOTE_13 = ("総人口に占める各年齢層の男女別人口の割合。最上段は80歳以上。\n"
           "国勢調査をもとに作成（概数）。")


def page13(out, scale=1):
    w, h = 363, 343
    fig = new_figure(w, h)
    title(fig, TITLE_13, size=10)
    lefts = [0.165, 0.44, 0.715]
    for i, (label, rows) in enumerate(PYRAMIDS_TOWNS.items()):
        ax = fig.add_axes([lefts[i], 0.19, 0.245, 0.63])
        draw_pyramid(ax, rows, 11, [0, 5, 10], i == 0, label)
    fig.text(0.03, 0.835, "（歳）", fontsize=8, ha="left", va="bottom")
    fig.text(0.985, 0.115, "（％）", fontsize=8, ha="right", va="center")
    # The box shows the top 337 rows: the footnote stays clear of its lower edge.
    note(fig, NOTE_13, y=10 / h, size=7.5)
    save_jpeg(fig, figure_file(out, "page13", scale), w, h, scale=scale)


def alt13():
    return [one_line(TITLE_13),
            "日本の３つの市町村カ〜クの人口ピラミッド。カはおおむね年齢が高い層ほど割合が大きく、65〜74歳と"
            "80歳以上が特に大きい形、キは20〜24歳が際立って大きい形、クは40歳代後半と70歳代前半に"
            "２つのふくらみがある形。",
            "図の注記：" + one_line(NOTE_13), PYRAMID_AXES] + pyramid_rows(PYRAMIDS_TOWNS)


# --- 図13: village plans -----------------------------------------------------

PANEL_W, PANEL_H = 100.0, 60.0

# Map-style symbols: two short strokes for paddy, a "v" for other fields.
PADDY_MARK = Path([(-0.3, -0.5), (-0.3, 0.5), (0.3, -0.5), (0.3, 0.5)],
                  [Path.MOVETO, Path.LINETO, Path.MOVETO, Path.LINETO])
FIELD_MARK = Path([(-0.45, 0.5), (0.0, -0.5), (0.45, 0.5)],
                  [Path.MOVETO, Path.LINETO, Path.LINETO])


def paddy(ax, pts):
    if len(pts):
        pts = np.asarray(pts)
        ax.scatter(pts[:, 0], pts[:, 1], marker=PADDY_MARK, s=14, facecolors="none", edgecolors=DARK,
                   linewidths=0.7, zorder=2)


def fields(ax, pts):
    if len(pts):
        pts = np.asarray(pts)
        ax.scatter(pts[:, 0], pts[:, 1], marker=FIELD_MARK, s=12, facecolors="none", edgecolors=DARK,
                   linewidths=0.7,
                   zorder=2)


def trees(ax, pts):
    if len(pts):
        pts = np.asarray(pts)
        ax.scatter(pts[:, 0], pts[:, 1], marker="o", s=9, facecolors="white",
                   edgecolors=INK, linewidths=0.6, zorder=3)


def houses(ax, pts, size=3.0):
    for x, y in pts:
        ax.add_patch(Rectangle((x - size / 2, y - size / 2), size, size, facecolor=INK,
                               edgecolor="none", zorder=5))


def grid_points(step_x, step_y, stagger=True, x0=2.0, y0=2.0):
    pts = []
    row = 0
    y = y0
    while y < PANEL_H - 1:
        x = x0 + (step_x / 2 if stagger and row % 2 else 0)
        while x < PANEL_W - 1:
            pts.append((x, y))
            x += step_x
        y += step_y
        row += 1
    return pts


def far_from(pts, centres, r):
    centres = np.asarray(centres) if len(centres) else np.zeros((0, 2))
    keep = []
    for p in pts:
        if len(centres) == 0 or np.min(np.hypot(centres[:, 0] - p[0], centres[:, 1] - p[1])) > r:
            keep.append(p)
    return keep


def village_dispersed(ax, rng):
    hs = []
    for gy in range(3):
        for gx in range(5):
            hs.append((10 + gx * 20 + rng.uniform(-5, 5), 10 + gy * 20 + rng.uniform(-4, 4)))
    roads = [[(0, 31), (30, 29), (62, 33), (100, 30)], [(47, 0), (45, 28), (50, 60)]]
    for r in roads:
        xs, ys = zip(*r)
        ax.plot(xs, ys, color=INK, lw=1.0, zorder=4)
    for x, y in hs:  # a short farm track from each house
        ax.plot([x, x + 3], [y, y - 4], color=INK, lw=0.5, zorder=4)
    tr = []
    for x, y in hs:  # windbreak woods on the west and south of each house
        tr += [(x - 3.2, y + 1.5), (x - 3.2, y - 1.5), (x - 1.0, y - 3.2), (x + 1.4, y - 3.2)]
    trees(ax, tr)
    houses(ax, hs)
    paddy(ax, far_from(grid_points(6, 5.5), hs, 5.0))


def village_road(ax, rng):
    ax.plot([0, 100], [30, 30], color=INK, lw=1.2, zorder=4)
    hs, tr, fl = [], [], []
    for i in range(11):
        cx = 4.5 + i * 9.2
        for side in (1, -1):
            hs.append((cx, 30 + side * 3.6))
            # boundary lines of the long strip parcel behind each house
            x_edge = cx - 4.6
            ax.plot([x_edge, x_edge], [30 + side * 1.5, 30 + side * 30], color=INK,
                    lw=0.45, zorder=3)
            for k in range(6):
                yy = 30 + side * (9 + k * 3.2)
                fl.append((cx + (1.5 if k % 2 else -1.5), yy))
            for k in range(3):
                yy = 30 + side * (27.5 - k * 2.2)
                tr.append((cx + (-2 if k % 2 else 2), yy))
        for k in range(2):
            tr.append((cx + (2.2 if k else -2.2), 30 + (5.5 if k else -5.5)))
    fields(ax, fl)
    trees(ax, tr)
    houses(ax, hs)


def village_moat(ax, rng):
    x0, y0, x1, y1 = 30.0, 11.0, 72.0, 50.0
    ax.add_patch(Rectangle((x0, y0), x1 - x0, y1 - y0, facecolor=WATER, edgecolor=INK,
                           lw=0.6, zorder=1))
    ax.add_patch(Rectangle((x0 + 2.6, y0 + 2.6), x1 - x0 - 5.2, y1 - y0 - 5.2,
                           facecolor="white", edgecolor=INK, lw=0.6, zorder=1))
    ax.plot([0, 32.6], [30, 30], color=INK, lw=1.0, zorder=4)
    ax.plot([69.4, 100], [33, 36], color=INK, lw=1.0, zorder=4)
    ax.plot([51, 51], [13.6, 47.4], color=INK, lw=0.7, zorder=4)
    ax.plot([32.6, 69.4], [30, 33], color=INK, lw=0.7, zorder=4)
    hs = []
    y = 15.6
    while y < 46:
        x = 35.2
        while x < 68:
            near_lane = abs(x - 51) < 2.2 or abs(y - (30 + (x - 32.6) * 3 / 36.8)) < 2.0
            if not near_lane and rng.uniform() > 0.1:
                hs.append((x + rng.uniform(-0.4, 0.4), y + rng.uniform(-0.4, 0.4)))
            x += 3.4
        y += 3.4
    houses(ax, hs, size=2.4)
    pts = [p for p in grid_points(6, 5.5) if not (x0 - 2 < p[0] < x1 + 2 and y0 - 2 < p[1] < y1 + 2)]
    pts = [p for p in pts if not (abs(p[1] - 30) < 1.8 and p[0] < x0) and
           not (abs(p[1] - (33 + (p[0] - 69.4) * 3 / 30.6)) < 1.8 and p[0] > x1)]
    paddy(ax, pts)


def village_levee(ax, rng):
    xs = np.linspace(0, 100, 200)
    yc = 28 + 7 * np.sin(xs / 15.0)
    ax.fill_between(xs, yc - 2.6, yc + 2.6, color=WATER, lw=0, zorder=1)
    ax.plot(xs, yc - 2.6, color=INK, lw=0.6, zorder=2)
    ax.plot(xs, yc + 2.6, color=INK, lw=0.6, zorder=2)
    road = yc + 9.0
    ax.plot(xs, road, color=INK, lw=1.0, zorder=4)
    hs, fl, tr = [], [], []
    for i in range(16):
        x = 3 + i * 6.3
        yr = 28 + 7 * np.sin(x / 15.0) + 9.0
        hs.append((x, yr + 2.4 if i % 2 else yr - 2.4))
        fl.append((x + 3.1, yr - 4.6))
        tr.append((x + 1.5, yr + 4.8) if i % 3 == 0 else (x + 3.0, yr + 2.6))
    for i in range(9):
        x = 6 + i * 11
        yr = 28 + 7 * np.sin(x / 15.0)
        fl.append((x, yr - 5.5))
        fl.append((x + 5, yr - 7.5))
    houses(ax, hs)
    fields(ax, fl)
    trees(ax, tr)
    pts = []
    for p in grid_points(6, 5.5):
        yr = 28 + 7 * np.sin(p[0] / 15.0)
        if p[1] > yr + 16.5 or p[1] < yr - 10.5:
            pts.append(p)
    paddy(ax, pts)


TITLE_14 = "図１３　日本のいくつかの村落の形態（模式図）"
NOTE_14 = "縮尺は図ごとに異なる。"


def page14(out, scale=1):
    w, h = 477, 343
    fig = new_figure(w, h)
    title(fig, TITLE_14)
    rng = np.random.RandomState(1313)
    panels = [("ア", village_dispersed), ("イ", village_road),
              ("ウ", village_moat), ("エ", village_levee)]
    pos = [(0.03, 0.515), (0.515, 0.515), (0.03, 0.165), (0.515, 0.165)]
    for (label, fn), (l, b) in zip(panels, pos):
        ax = fig.add_axes([l, b, 0.455, 0.33])
        ax.set_xlim(0, PANEL_W)
        ax.set_ylim(0, PANEL_H)
        ax.set_xticks([])
        ax.set_yticks([])
        for s in ax.spines.values():
            s.set_linewidth(0.8)
        fn(ax, rng)
        ax.text(1.5, PANEL_H - 1.5, label, ha="left", va="top", fontsize=11, zorder=10,
                bbox=dict(boxstyle="square,pad=0.15", facecolor="white", edgecolor=INK, lw=0.6))
    handles = [
        Line2D([], [], marker="s", ls="none", color=INK, markersize=5, label="家屋"),
        Line2D([], [], color=INK, lw=1.0, label="道路"),
        Patch(facecolor=WATER, edgecolor=INK, lw=0.6, label="水面"),
        Line2D([], [], marker=PADDY_MARK, ls="none", color=DARK, markerfacecolor="none", markersize=6, label="水田"),
        Line2D([], [], marker=FIELD_MARK, ls="none", color=DARK, markerfacecolor="none", markersize=5.5, label="畑"),
        Line2D([], [], marker="o", ls="none", markerfacecolor="white", markeredgecolor=INK,
               markersize=4.5, label="樹木"),
    ]
    fig.legend(handles=handles, loc="lower center", bbox_to_anchor=(0.5, 0.065), ncol=6,
               fontsize=8.5, frameon=False, handlelength=1.6, columnspacing=1.4)
    note(fig, NOTE_14)
    save_jpeg(fig, figure_file(out, "page14", scale), w, h, scale=scale)


def alt14():
    return [TITLE_14,
            "日本の村落の形態を示した４つの模式図ア〜エで、家屋（黒い四角）、道路（線）、水面、水田、畑、"
            "樹木の記号で描かれている。",
            "図の注記：" + NOTE_14,
            "ア：家屋が15戸ほど、１戸ずつ互いに離れて散らばる。それぞれの家屋の西側と南側に樹木がある。"
            "家屋の間を道路が十字に通り、まわりは一面の水田。",
            "イ：図の中央を東西に１本の道路が通り、その両側に家屋が等間隔に並ぶ（片側11戸）。"
            "家屋ごとに、道路と直角な境界線が家屋の裏から奥へ延びて土地を区切り、その土地は畑で、"
            "奥の端に樹木がある。",
            "ウ：図の中央に、四角い帯状の水面で囲まれた区画がある。区画の中は十字に通る道で４つの"
            "ブロックに分かれ、それぞれに小さな家屋が密に並ぶ。区画の中の東西の道は、水面を越えて外の"
            "道路につながる。まわりは水田。",
            "エ：東西方向に蛇行する川（水面）があり、その北側を道路が川と並行して通り、道路に沿って家屋が"
            "並ぶ（16戸）。家屋のそばには樹木がある。道路と川の間と、川の南岸沿いは畑で、そこから離れた"
            "北側と南側は水田。"]


TITLE_15 = "図１４　いくつかの国における都市人口率の推移"
NOTE_15 = ("都市人口率は総人口に占める都市人口の割合。\n"
           "都市の定義は国によって異なる。国連資料をもとに作成（概数）。")


def page15(out, scale=1):
    w, h = 415, 334
    fig = new_figure(w, h)
    title(fig, TITLE_15)
    ax = fig.add_axes([0.12, 0.22, 0.74, 0.63])
    styles = {"ア": ("-", INK, "o"), "イ": ("--", INK, "s"), "ウ": ("-", MID, "^"),
              "エ": (":", INK, "D"), "オ": ("-.", DARK, "v")}
    for label, vals in URBAN_SHARE.items():
        ls, col, mk = styles[label]
        ax.plot(URBAN_YEARS, vals, ls=ls, color=col, lw=1.3, marker=mk, markersize=3.5,
                markerfacecolor=col)
        dy = {"ア": -3.2, "イ": 2.2}.get(label, 0.0)
        ax.text(2023, vals[-1] + dy, label, fontsize=10, va="center", ha="left")
    ax.set_xlim(1946, 2022)
    ax.set_ylim(0, 100)
    ax.set_xticks(URBAN_YEARS)
    ax.set_xticklabels([str(y) if y % 20 == 10 else "" for y in URBAN_YEARS])
    ax.set_yticks(range(0, 101, 20))
    ax.grid(axis="y", color=LIGHT, lw=0.5)
    plain_axes(ax)
    ax.text(1946, 102, "（％）", fontsize=8, ha="right", va="bottom")
    ax.text(2021, -6.5, "（年）", fontsize=8, ha="left", va="center")
    note(fig, NOTE_15)
    save_jpeg(fig, figure_file(out, "page15", scale), w, h, scale=scale)


def alt15():
    years = [f"{y}年" for y in URBAN_YEARS]
    lines = [TITLE_15,
             "５か国ア〜オの都市人口率を、1950年から2020年まで10年ごとに示した折れ線グラフ。"
             "アは期間を通じて約８割と高く、イは約４割から約９割へ大きく上がり、ウは最も低いまま"
             "２割余りまで上がり、エは２割弱から３割余りへゆるやかに上がり、オは1980年代から急に上がって"
             "６割を超えた。",
             "図の注記：" + one_line(NOTE_15)]
    for label, vals in URBAN_SHARE.items():
        lines.append(f"{label}　都市人口率（％）：" + series_text(years, vals, "{:.1f}".format) + "。")
    return lines


PAGES = [page12, page13, page14, page15]
ALTS = [alt12, alt13, alt14, alt15]

if __name__ == "__main__":
    sys.exit(run(sys.argv, PAGES, ALTS))
