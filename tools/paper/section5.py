#!/usr/bin/python3
"""Draw the figures of section 5 of the paper (南アメリカ): page16 ... page21.

The numbers are rounded approximations of published statistics, kept as plain data below.

Usage: section5.py [OUTDIR]   (OUTDIR defaults to content/figures)
"""
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from figcommon import (DARK, INK, LIGHT, MID, SECTIONS_4_AND_5, figure_file,  # noqa: E402
                       lat_text, lon_text, new_figure, one_line, run, save_jpeg, series_text)

from matplotlib.lines import Line2D  # noqa: E402  (figcommon picks the backend)
from matplotlib.patches import Ellipse, Patch, Polygon  # noqa: E402

title, note, plain_axes = SECTIONS_4_AND_5.title, SECTIONS_4_AND_5.note, SECTIONS_4_AND_5.plain_axes


# 図15: simplified outline of South America, (longitude, latitude).
SOUTH_AMERICA = [
    (-77.4, 8.7), (-76.8, 8.4), (-75.6, 9.4), (-75.5, 10.4), (-74.8, 11.0),
    (-73.3, 11.3), (-72.2, 11.9), (-71.7, 12.4), (-71.1, 11.8), (-71.5, 11.0),
    (-71.0, 10.9), (-70.2, 11.6), (-70.0, 12.1), (-69.8, 11.5), (-68.4, 10.8),
    (-67.0, 10.6), (-65.0, 10.1), (-64.2, 10.6), (-62.7, 10.7), (-61.9, 10.0),
    (-61.0, 8.6), (-60.0, 8.5), (-59.0, 7.6), (-58.2, 6.8), (-57.0, 6.0),
    (-55.2, 5.9), (-54.0, 5.7), (-52.3, 4.9), (-51.6, 4.2), (-51.0, 3.0),
    (-50.0, 1.8), (-50.0, 0.5), (-49.3, -0.2), (-48.4, -1.2), (-47.0, -0.7),
    (-44.5, -2.3), (-41.8, -2.9), (-38.5, -3.7), (-37.0, -4.8), (-35.2, -5.5),
    (-34.8, -7.1), (-34.9, -8.1), (-35.7, -9.7), (-37.1, -11.0), (-38.5, -13.0),
    (-39.0, -15.0), (-39.2, -17.7), (-40.3, -20.3), (-41.0, -22.0), (-42.0, -23.0),
    (-43.2, -23.0), (-44.7, -23.4), (-46.3, -24.0), (-48.0, -25.3), (-48.6, -26.8),
    (-48.8, -28.5), (-50.3, -30.5), (-52.1, -32.2), (-53.4, -33.7), (-54.9, -34.9),
    (-56.2, -34.9), (-57.9, -34.4), (-58.5, -34.4), (-58.4, -34.8), (-57.4, -35.4),
    (-56.7, -36.4), (-57.5, -38.0), (-59.0, -38.7), (-62.3, -38.8), (-62.1, -40.0),
    (-63.0, -41.0), (-65.0, -40.8), (-64.9, -42.0), (-63.6, -42.6), (-65.0, -43.3),
    (-65.3, -44.5), (-67.5, -46.0), (-65.8, -47.8), (-67.6, -49.0), (-68.9, -50.7),
    (-69.2, -51.6), (-68.4, -52.3), (-70.0, -52.7), (-70.9, -53.6), (-72.5, -53.5),
    (-74.0, -52.5), (-75.0, -51.0), (-75.5, -48.5), (-74.5, -47.0), (-75.6, -46.7),
    (-74.0, -45.0), (-73.8, -43.5), (-74.1, -42.0), (-73.7, -41.5), (-73.4, -39.8),
    (-73.6, -37.5), (-73.0, -36.6), (-72.3, -35.2), (-71.6, -33.0), (-71.5, -30.0),
    (-71.3, -28.5), (-70.8, -27.0), (-70.5, -25.0), (-70.4, -23.6), (-70.2, -21.0),
    (-70.1, -20.2), (-70.3, -18.5), (-71.4, -17.6), (-72.5, -16.7), (-74.4, -15.7),
    (-76.2, -13.9), (-77.0, -12.1), (-78.2, -10.5), (-79.0, -8.2), (-79.9, -6.8),
    (-81.1, -6.0), (-81.3, -4.7), (-80.3, -3.4), (-79.9, -2.6), (-80.9, -2.2),
    (-80.5, -0.9), (-80.1, 0.5), (-79.6, 1.2), (-78.8, 1.5), (-77.9, 2.7),
    (-77.4, 3.9), (-77.3, 5.5), (-77.4, 6.8), (-77.9, 7.2),
]
TIERRA_DEL_FUEGO = [
    (-68.6, -52.6), (-68.3, -53.4), (-67.5, -54.3), (-66.5, -54.8), (-65.1, -55.0),
    (-67.0, -55.3), (-68.5, -55.3), (-70.0, -55.0), (-71.0, -54.3), (-70.3, -53.4),
    (-69.4, -52.8),
]
ANDES = [
    (-70.8, 9.5), (-72.5, 7.5), (-74.5, 5.5), (-76.0, 3.0), (-77.8, 0.5),
    (-78.8, -2.0), (-79.0, -5.0), (-77.5, -8.5), (-75.5, -12.0), (-72.0, -14.8),
    (-69.0, -16.5), (-67.6, -19.5), (-67.4, -23.0), (-68.6, -27.0), (-69.6, -30.5),
    (-69.8, -34.0), (-71.0, -38.0), (-71.8, -42.0), (-72.5, -46.0), (-73.3, -50.0),
    (-72.8, -52.5),
]
RIVERS = {
    "アマゾン川": [(-50.5, -0.6), (-52.0, -1.5), (-54.7, -2.4), (-57.5, -2.8), (-60.0, -3.2),
                 (-62.5, -3.6), (-65.0, -3.0), (-67.5, -3.3), (-70.0, -4.2), (-73.2, -3.7),
                 (-74.6, -4.6), (-75.4, -6.5)],
    "パラナ川": [(-58.5, -34.2), (-60.7, -32.9), (-60.5, -31.7), (-59.4, -29.5),
               (-58.8, -27.5), (-55.9, -27.4), (-54.6, -25.6), (-54.3, -24.0),
               (-53.2, -22.5), (-51.5, -20.2)],
    "オリノコ川": [(-61.2, 8.6), (-63.5, 8.1), (-66.3, 7.6), (-67.5, 6.2), (-67.6, 4.5)],
}
MAP_REGIONS = {  # label: (lon, lat, width, height) of the hatched area, label position
    "A": ((-67.0, -7.0, 10.0, 6.0), (-67.0, -11.6)),
    "B": ((-70.0, -23.0, 2.2, 8.0), (-75.2, -23.0)),
    "C": ((-61.5, -35.0, 6.5, 4.5), (-61.5, -39.5)),
    "D": ((-69.4, -46.5, 4.0, 5.0), (-63.0, -47.5)),
}
MAP_CITIES = {"P": (-78.5, -0.2), "Q": (-60.0, -3.1), "R": (-70.65, -33.45)}
# where each mark lies, as a reader of the map would put it in words
MAP_REGIONS_WHERE = {
    "A": "大陸北部の内陸、東西に流れる大河の南",
    "B": "大陸の西岸沿い、海岸と山脈の間の南北に細長い範囲",
    "C": "大陸南東部、南東部の川の河口の西に広がる内陸",
    "D": "大陸南部、山脈の東",
}
MAP_CITIES_WHERE = {
    "P": "赤道のすぐ南、大陸西部の山脈の中",
    "Q": "大陸北部の内陸、東西に流れる大河の岸",
    "R": "大陸西部、山脈の西で海岸に近い",
}

# 図16: monthly normals, temperature (deg C) and precipitation (mm), Jan-Dec.
CLIMATE = {
    "ア": ([26.9, 26.8, 26.9, 26.9, 27.2, 27.3, 27.5, 28.3, 28.7, 28.7, 28.3, 27.6],
          [286, 297, 328, 308, 246, 119, 76, 50, 72, 114, 163, 226]),  # Manaus
    "イ": ([14.0, 14.0, 14.0, 14.1, 14.2, 14.2, 14.1, 14.4, 14.3, 14.1, 13.9, 14.0],
          [114, 130, 154, 185, 130, 54, 20, 25, 81, 134, 111, 117]),  # Quito
    "ウ": ([21.1, 20.5, 18.5, 15.0, 11.8, 9.2, 8.8, 10.2, 12.2, 15.0, 17.6, 20.0],
          [1, 2, 4, 13, 48, 78, 72, 50, 22, 12, 6, 3]),  # Santiago
}

# 図17: altitude bands (m) of the land-use diagram; a one-letter label is a
# blank the question asks about.
ANDES_BANDS = [
    (4800, 6300, "万年雪・氷河"),
    (4000, 4800, "カ"),
    (3000, 4000, "キ"),
    (2000, 3000, "とうもろこし・\n小麦の栽培"),
    (1000, 2000, "ク"),
    (0, 1000, "バナナ・カカオ・\nさとうきびなどの栽培"),
]

# 図18: export composition 2020 (% of export value).
EXPORTS = {
    "ア": [("銅鉱", 26.8), ("銅", 23.1), ("果実", 7.9), ("魚介類", 7.5)],  # Chile
    "イ": [("原油", 22.9), ("魚介類", 21.0), ("バナナ", 18.3)],  # Ecuador
    "ウ": [("植物性油かす", 15.0), ("とうもろこし", 11.0), ("大豆油", 7.6),
          ("肉類", 6.3)],  # Argentina
}
# 表5: Brazil's five largest exports, E = 1970, F = 2020 (%).
BRAZIL_EXPORTS = {
    "E": [("コーヒー豆", 35.3), ("鉄鉱石", 7.7), ("綿花", 5.7), ("砂糖", 4.8), ("木材", 3.9)],
    "F": [("大豆", 13.7), ("鉄鉱石", 12.3), ("原油", 9.4), ("肉類", 8.1), ("砂糖", 4.2)],
}

# 表6: Colombia, Argentina, Peru (rows カ, キ, ク).  The text alternative names each
# column and unit in words; a dash reads 皆無または僅少, as the table's note says.
TABLE6_HEAD = ["人口\n（万人）", "首都の標高\n（m）", "首都の\n年降水量\n（mm）",
               "牛の\n飼育頭数\n（万頭）", "小麦の\n生産量\n（万t）", "コーヒー豆\nの生産量\n（万t）"]
TABLE6_ROWS = [
    ("カ", ["5,088", "2,640", "896", "2,877", "0.6", "83.3"]),
    ("キ", ["4,538", "25", "1,236", "5,446", "1,978", "－"]),
    ("ク", ["3,297", "154", "9", "563", "19.6", "37.7"]),
]
TABLE6_SPOKEN = [("人口", "万人"), ("首都の標高", "メートル"), ("首都の年降水量", "ミリメートル"),
                 ("牛の飼育頭数", "万頭"), ("小麦の生産量", "万トン"), ("コーヒー豆の生産量", "万トン")]
NIL = "－"

# 図19: forest loss in Brazil's Legal Amazon (km2 per year).
DEFOREST = {
    1988: 21050, 1989: 17770, 1990: 13730, 1991: 11030, 1992: 13786, 1993: 14896,
    1994: 14896, 1995: 29059, 1996: 18161, 1997: 13227, 1998: 17383, 1999: 17259,
    2000: 18226, 2001: 18165, 2002: 21651, 2003: 25396, 2004: 27772, 2005: 19014,
    2006: 14286, 2007: 11651, 2008: 12911, 2009: 7464, 2010: 7000, 2011: 6418,
    2012: 4571, 2013: 5891, 2014: 5012, 2015: 6207, 2016: 7893, 2017: 6947,
    2018: 7536, 2019: 10129, 2020: 10851,
}


TITLE_16 = "図１５　南アメリカとその周辺"


def page16(out, scale=1):
    w, h = 484, 341
    fig = new_figure(w, h)
    title(fig, TITLE_16)
    ax = fig.add_axes([0.085, 0.07, 0.46, 0.83])
    ax.set_xlim(-85, -31)
    ax.set_ylim(-57, 14)
    ax.set_aspect("equal", adjustable="datalim")
    ax.set_facecolor("white")
    for lat in (0, -20, -40):
        ax.axhline(lat, color=LIGHT, lw=0.5, zorder=0)
    for lon in (-80, -60, -40):
        ax.axvline(lon, color=LIGHT, lw=0.5, zorder=0)
    ax.axhline(0, color=DARK, lw=0.8, ls=(0, (4, 2)), zorder=1)
    ax.axhline(-23.44, color=DARK, lw=0.8, ls=(0, (1.5, 1.5)), zorder=1)
    for poly in (SOUTH_AMERICA, TIERRA_DEL_FUEGO):
        ax.add_patch(Polygon(poly, closed=True, facecolor="#f2f2f2", edgecolor=INK, lw=0.8,
                             zorder=2))
    xs, ys = zip(*ANDES)
    ax.plot(xs, ys, color=MID, lw=4.5, solid_capstyle="round", solid_joinstyle="round",
            alpha=0.85, zorder=3)
    for pts in RIVERS.values():
        xs, ys = zip(*pts)
        ax.plot(xs, ys, color="#4a6f8f", lw=0.9, zorder=4)
    for label, ((cx, cy, ew, eh), (lx, ly)) in MAP_REGIONS.items():
        ax.add_patch(Ellipse((cx, cy), ew, eh, facecolor="none", edgecolor=INK, lw=0.8,
                             hatch="////", zorder=5))
        ax.text(lx, ly, label, fontsize=10, ha="center", va="center", zorder=6,
                bbox=dict(boxstyle="circle,pad=0.12", facecolor="white", edgecolor="none"))
        if label in ("B", "D"):
            ax.plot([lx + (1.2 if label == "B" else -1.2), cx - (ew / 2 if label == "B" else -ew / 2)],
                    [ly, cy], color=INK, lw=0.6, zorder=5)
    for label, (x, y) in MAP_CITIES.items():
        ax.plot(x, y, marker="o", color=INK, markersize=4.5, zorder=7)
        dx = {"P": -2.2, "Q": 1.8, "R": -2.2}[label]
        ax.text(x + dx, y + 1.6, label, fontsize=10, ha="center", va="center", zorder=7)
    ax.text(-36, 1.4, "赤道", fontsize=8, ha="center", va="bottom")
    ax.text(-37, -22.0, "南回帰線", fontsize=8, ha="center", va="bottom")
    ax.text(-84, -30, "太\n平\n洋", fontsize=8.5, ha="left", va="center", color=DARK)
    ax.text(-36, -42, "大\n西\n洋", fontsize=8.5, ha="center", va="center", color=DARK)
    ax.set_xticks([-80, -60, -40])
    ax.set_xticklabels(["80°W", "60°W", "40°W"])
    ax.set_yticks([0, -20, -40])
    ax.set_yticklabels(["0°", "20°S", "40°S"])
    ax.tick_params(labelsize=8, length=2, pad=1.5)
    ax.plot([-45, -36], [-53, -53], color=INK, lw=1.2, solid_capstyle="butt", zorder=6)
    ax.text(-45, -52.2, "0", fontsize=8, ha="center", va="bottom")
    ax.text(-36, -52.2, "1000km", fontsize=8, ha="center", va="bottom")
    for s in ax.spines.values():
        s.set_linewidth(0.7)

    # legend on the right-hand side
    lx = 0.58
    items = [
        (Line2D([], [], marker="o", ls="none", color=INK, markersize=4.5), "都市"),
        (Patch(facecolor="white", edgecolor=INK, hatch="////", lw=0.8), "地域"),
        (Line2D([], [], color=MID, lw=4.5, alpha=0.85), "おもな山脈"),
        (Line2D([], [], color="#4a6f8f", lw=0.9), "おもな河川"),
        (Line2D([], [], color=DARK, lw=0.8, ls=(0, (4, 2))), "赤道"),
        (Line2D([], [], color=DARK, lw=0.8, ls=(0, (1.5, 1.5))), "南回帰線"),
    ]
    fig.legend([i[0] for i in items], [i[1] for i in items], loc="upper left",
               bbox_to_anchor=(lx + 0.02, 0.86), fontsize=9, frameon=True, edgecolor=MID,
               fancybox=False, handlelength=2.2, borderpad=0.8, labelspacing=0.9)
    save_jpeg(fig, figure_file(out, "page16", scale), w, h, scale=scale)


def alt16():
    lines = [TITLE_16,
             "南アメリカ大陸とその周辺の地図で、地域A〜D（斜線の範囲）と都市P〜R、おもな山脈と河川、"
             "赤道と南回帰線が描かれている。",
             "経度の目盛りは西経80度、西経60度、西経40度、緯度の目盛りは赤道、南緯20度、南緯40度。西の海に「太平洋」、東の海に"
             "「大西洋」と書かれ、縮尺の目盛りは0から1000キロメートルまで。",
             "おもな山脈：大陸の西の縁に沿って、北端から南端まで南北に連なる。",
             "おもな河川は３本。１本は大陸北部を赤道の少し南で西から東へ横切って大西洋に注ぐ大河、"
             "１本は大陸の北の端近くを西から東へ流れる川、１本は南東部を北東から南西へ流れて"
             "南緯34度付近で海に注ぐ川。"]
    lines += [f"地域{lab}　{lat_text(cy)}・{lon_text(cx)}、{MAP_REGIONS_WHERE[lab]}。"
              for lab, ((cx, cy, _, _), _) in MAP_REGIONS.items()]
    lines += [f"都市{lab}　{lat_text(y)}・{lon_text(x)}、{MAP_CITIES_WHERE[lab]}。"
              for lab, (x, y) in MAP_CITIES.items()]
    return lines


TITLE_17 = "図１６　いくつかの都市の月平均気温と月降水量"
NOTE_17 = "平年値。気象庁資料などをもとに作成（概数）。"


def page17(out, scale=1):
    w, h = 513, 337
    fig = new_figure(w, h)
    title(fig, TITLE_17)
    lefts = [0.075, 0.395, 0.715]
    months = np.arange(1, 13)
    for i, (label, (temp, prec)) in enumerate(CLIMATE.items()):
        ax = fig.add_axes([lefts[i], 0.29, 0.215, 0.53])
        ax2 = ax.twinx()
        ax2.bar(months, prec, width=0.7, color=LIGHT, edgecolor=DARK, lw=0.4)
        ax2.set_ylim(0, 400)
        ax2.set_yticks([0, 100, 200, 300, 400])
        ax.plot(months, temp, color=INK, lw=1.3, marker="o", markersize=2.6)
        ax.set_ylim(-10, 30)
        ax.set_yticks([-10, 0, 10, 20, 30])
        ax.set_xlim(0.4, 12.6)
        ax.set_xticks([1, 3, 5, 7, 9, 11])
        ax.set_zorder(ax2.get_zorder() + 1)
        ax.patch.set_visible(False)
        for a in (ax, ax2):
            a.tick_params(labelsize=8, length=2.5, width=0.6, pad=1.5)
            a.spines["top"].set_visible(False)
            for s in a.spines.values():
                s.set_linewidth(0.7)
        ax.set_title(label, fontsize=11, pad=4)
        ann_t = np.mean(temp)
        ann_p = sum(prec)
        ax.text(0.5, -0.14, f"年平均気温 {ann_t:.1f}℃\n年降水量 {ann_p:,}mm", transform=ax.transAxes,
                fontsize=8, ha="center", va="top", linespacing=1.3)
        ax.text(12.9, -14.6, "月", fontsize=8, ha="left", va="center")
        if i == 0:
            ax.text(-1.2, 32, "（℃）", fontsize=8, ha="left", va="bottom")
        if i == 2:
            ax2.text(11.2, 408, "（mm）", fontsize=8, ha="left", va="bottom")
    handles = [Line2D([], [], color=INK, lw=1.3, marker="o", markersize=2.6),
               Patch(facecolor=LIGHT, edgecolor=DARK, lw=0.4)]
    fig.legend(handles, ["気温（左目盛り）", "降水量（右目盛り）"], loc="lower left",
               bbox_to_anchor=(0.01, 0.055), ncol=2, fontsize=8, frameon=False, handlelength=1.8)
    note(fig, NOTE_17, y=0.025)
    save_jpeg(fig, figure_file(out, "page17", scale), w, h, scale=scale)


def alt17():
    months = [f"{m}月" for m in range(1, 13)]
    lines = [TITLE_17,
             "３つの都市ア〜ウの月平均気温（折れ線、左目盛り）と月降水量（棒、右目盛り）を、1月から12月まで"
             "示したグラフ。気温はアで1年を通じて高く、イで1年を通じてほぼ一定で涼しく、ウで6〜8月に低く"
             "12〜2月に高く、降水量はアで12〜5月に多く、イで6〜8月を除く月に多く、ウで5〜8月のほかは"
             "わずかである。",
             "図の注記：" + NOTE_17]
    for label, (temp, prec) in CLIMATE.items():
        lines += [f"{label}　年平均気温 {np.mean(temp):.1f}度、年降水量 {sum(prec):,}ミリメートル。",
                  f"{label}　月平均気温（度）：" + series_text(months, temp, "{:.1f}".format) + "。",
                  f"{label}　月降水量（ミリメートル）：" + series_text(months, prec, "{:,}".format)
                  + "。"]
    return lines


TITLE_18 = "図１７　アンデス山脈における標高による土地利用の違い\n　　　　（模式図）"
NOTE_18 = "赤道付近の例。標高は目安。"


def page18(out, scale=1):
    w, h = 461, 340
    fig = new_figure(w, h)
    title(fig, TITLE_18, size=10)
    ax = fig.add_axes([0.10, 0.11, 0.86, 0.72])
    xs = np.array([0, 4, 9, 13, 16, 19, 21, 22.5, 24, 26, 28.5, 31.5, 35, 39, 44, 49, 54, 59, 64])
    ys = np.array([0, 250, 900, 1900, 3000, 4000, 4900, 5600, 6100, 5500, 4600, 3700, 2900,
                   2100, 1400, 800, 400, 150, 0])
    xf = np.linspace(0, 100, 400)
    yf = np.interp(xf, xs, ys)
    shades = ["#f4f4f4", "#d0d0d0", "#e3e3e3", "#bdbdbd", "#d8d8d8", "#aeaeae"]
    for (lo, hi, _), col in zip(ANDES_BANDS, shades):
        top = np.minimum(yf, hi)
        ax.fill_between(xf, lo, top, where=yf > lo, facecolor=col, lw=0, interpolate=True,
                        hatch="...." if lo >= 4800 else None, edgecolor=MID)
    ax.plot(xf, yf, color=INK, lw=1.0)
    ax.plot([0, 100], [0, 0], color=INK, lw=0.8)
    for lo, hi, text in ANDES_BANDS:
        if lo > 0:
            ax.plot([0, 100], [lo, lo], color=DARK, lw=0.5, ls=(0, (3, 2)))
        mid = (lo + min(hi, 5600)) / 2
        blank = len(text) == 1
        ax.text(83, mid, text, fontsize=10.5 if blank else 8.5, ha="center", va="center",
                linespacing=1.2,
                bbox=dict(boxstyle="square,pad=0.25", facecolor="white",
                          edgecolor=INK if blank else "none", lw=0.7))
    ax.set_xlim(0, 100)
    ax.set_ylim(0, 6300)
    ax.set_xticks([])
    ax.set_yticks(range(0, 6001, 1000))
    ax.set_yticklabels([f"{v:,}" for v in range(0, 6001, 1000)])
    plain_axes(ax)
    ax.spines["bottom"].set_visible(False)
    ax.text(-1, 6350, "（m）", fontsize=8, ha="right", va="bottom")
    note(fig, NOTE_18)
    save_jpeg(fig, figure_file(out, "page18", scale), w, h, scale=scale)


def alt18():
    lines = [one_line(TITLE_18),
             "赤道付近のアンデス山脈の断面の模式図で、標高によって分けた６つの帯ごとに土地利用が書かれ、"
             "そのうち３つの帯はカ・キ・クの空欄になっている。",
             "図の注記：" + NOTE_18,
             "縦軸は標高で0から6,000メートルまで。山頂は約6,100メートル。以下、高い帯から順に。"]
    for lo, hi, text in ANDES_BANDS:
        band = f"標高{lo:,}メートル以上の帯" if hi >= 6000 else f"標高{lo:,}〜{hi:,}メートルの帯"
        what = f"空欄{text}" if len(text) == 1 else one_line(text)
        lines.append(f"{band}　{what}。")
    return lines


TITLE_19 = "図１８　いくつかの国の輸出品目の構成（2020年）"
NOTE_19 = "いずれも輸出額に占める割合。国連資料などをもとに作成（概数）。"
TABLE5_TITLE = "表５　ブラジルの輸出上位品目"
TABLE5_UNIT = "（単位：％）"
TABLE5_NOTE = "EとFは1970年と2020年の\nいずれか。"


def page19(out, scale=1):
    w, h = 634, 342
    fig = new_figure(w, h)
    title(fig, TITLE_19, size=10)
    fig.text(0.635, 0.965, TABLE5_TITLE, ha="left", va="top", fontsize=10)
    ax = fig.add_axes([0.06, 0.14, 0.53, 0.70])
    shades = ["#6e6e6e", "#9a9a9a", "#bcbcbc", "#d6d6d6"]
    for i, (label, parts) in enumerate(EXPORTS.items()):
        bottom = 0.0
        for k, (name, v) in enumerate(parts):
            ax.bar(i, v, bottom=bottom, width=0.8, color=shades[k], edgecolor=INK, lw=0.5)
            tc = "white" if k == 0 else INK
            txt = f"{name}\n{v:.1f}" if v >= 14 else f"{name} {v:.1f}"
            ax.text(i, bottom + v / 2, txt, ha="center", va="center", fontsize=8, color=tc,
                    linespacing=1.15)
            bottom += v
        ax.bar(i, 100 - bottom, bottom=bottom, width=0.8, color="white", edgecolor=INK, lw=0.5)
        ax.text(i, (100 + bottom) / 2, f"その他\n{100 - bottom:.1f}", ha="center", va="center",
                fontsize=8, linespacing=1.15)
    ax.set_xlim(-0.5, 2.5)
    ax.set_ylim(0, 100)
    ax.set_xticks(range(3))
    ax.set_xticklabels(list(EXPORTS.keys()), fontsize=11)
    ax.set_yticks(range(0, 101, 20))
    plain_axes(ax)
    ax.tick_params(axis="x", length=0, pad=4)
    ax.text(-0.5, 104.5, "（％）", fontsize=8, ha="right", va="bottom")   # clear of "100"

    # 表5 drawn as a ruled table
    tx = fig.add_axes([0.635, 0.20, 0.345, 0.62])
    tx.set_xlim(0, 100)
    tx.set_ylim(0, 6)
    tx.axis("off")
    cols = [0, 11, 55.5, 100]
    tx.plot([0, 100], [6, 6], color=INK, lw=1.0)
    tx.plot([0, 100], [0, 0], color=INK, lw=1.0)
    tx.plot([0, 100], [5, 5], color=INK, lw=0.6)
    for x in cols[1:-1]:
        tx.plot([x, x], [0, 6], color=INK, lw=0.6)
    tx.text(5.5, 5.5, "順位", ha="center", va="center", fontsize=8.5)
    for j, key in enumerate(("E", "F")):
        tx.text((cols[j + 1] + cols[j + 2]) / 2, 5.5, key, ha="center", va="center", fontsize=11)
        for r, (name, v) in enumerate(BRAZIL_EXPORTS[key]):
            y = 4.5 - r
            tx.text(cols[j + 1] + 2, y, name, ha="left", va="center", fontsize=9)
            tx.text(cols[j + 2] - 2, y, f"{v:.1f}", ha="right", va="center", fontsize=9)
    for r in range(5):
        tx.text(5.5, 4.5 - r, str(r + 1), ha="center", va="center", fontsize=9)
    fig.text(0.98, 0.835, TABLE5_UNIT, ha="right", va="bottom", fontsize=8)
    fig.text(0.635, 0.17, TABLE5_NOTE, ha="left", va="top", fontsize=8)
    note(fig, NOTE_19)
    save_jpeg(fig, figure_file(out, "page19", scale), w, h, scale=scale)


def alt19():
    lines = [TITLE_19 + "、" + TABLE5_TITLE,
             "図１８は３か国ア〜ウの輸出品目の構成を輸出額に占める割合で示した積み上げ棒グラフ、表５は"
             "ブラジルの輸出上位５品目とその割合を、1970年と2020年のいずれかであるEとFについて示した表。"
             "アとイでは上位の数品目が輸出額の６割以上を占め、ウでは「その他」が約６割と大きい。",
             "図１８の注記：" + NOTE_19 + "各棒は下から順に品目を積み上げ、最上段は「その他」。"]
    for label, parts in EXPORTS.items():
        rest = 100 - sum(v for _, v in parts)
        lines.append(f"{label}　輸出品目の構成、下から順に：" + "、".join(
            f"{name} {v:.1f}％" for name, v in parts) + f"、その他 {rest:.1f}％。")
    lines.append("表５の注記：" + one_line(TABLE5_NOTE) + "単位は％。")
    for key in ("E", "F"):
        lines.append(f"{key}　ブラジルの輸出上位品目：" + "、".join(
            f"{rank}位 {name} {v:.1f}％" for rank, (name, v) in enumerate(BRAZIL_EXPORTS[key], 1)) + "。")
    return lines


TITLE_20 = "表６　南アメリカのいくつかの国の統計"
NOTE_20 = ("人口、牛の飼育頭数、生産量は2020年。首都の年降水量は平年値。－は皆無または僅少。\n"
           "国連資料などをもとに作成（概数）。")


def page20(out, scale=1):
    w, h = 615, 360
    fig = new_figure(w, h)
    title(fig, TITLE_20, size=10.5)
    ax = fig.add_axes([0.03, 0.2, 0.94, 0.68])
    ncol = len(TABLE6_HEAD)
    first = 8.0
    colw = (100 - first) / ncol
    head_h, row_h = 3.0, 1.5
    total = head_h + row_h * len(TABLE6_ROWS)
    ax.set_xlim(0, 100)
    ax.set_ylim(0, total)
    ax.axis("off")
    ax.plot([0, 100], [total, total], color=INK, lw=1.2)
    ax.plot([0, 100], [0, 0], color=INK, lw=1.2)
    ax.plot([0, 100], [total - head_h, total - head_h], color=INK, lw=0.7)
    for r in range(1, len(TABLE6_ROWS)):
        y = total - head_h - r * row_h
        ax.plot([0, 100], [y, y], color=MID, lw=0.5)
    for c in range(ncol):
        x = first + c * colw
        ax.plot([x, x], [0, total], color=INK, lw=0.6)
        ax.text(x + colw / 2, total - head_h / 2, TABLE6_HEAD[c], ha="center", va="center",
                fontsize=9.5, linespacing=1.25)
    for r, (label, cells) in enumerate(TABLE6_ROWS):
        y = total - head_h - (r + 0.5) * row_h
        ax.text(first / 2, y, label, ha="center", va="center", fontsize=12)
        for c, cell in enumerate(cells):
            ax.text(first + (c + 1) * colw - 2.2, y, cell, ha="right", va="center", fontsize=11)
    note(fig, NOTE_20, y=26 / h, size=8.5)  # above the box's lower edge
    save_jpeg(fig, figure_file(out, "page20", scale), w, h, scale=scale)


def alt20():
    lines = [TITLE_20,
             "３か国カ〜クについて、人口、首都の標高と年降水量、牛の飼育頭数、小麦とコーヒー豆の生産量を"
             "示した表。",
             "表の注記：人口、牛の飼育頭数、生産量は2020年。首都の年降水量は平年値。"
             "国連資料などをもとに作成（概数）。"]
    for label, cells in TABLE6_ROWS:
        lines.append(f"{label}　" + "、".join(
            f"{name} 皆無または僅少" if cell == NIL else f"{name} {cell}{unit}"
            for (name, unit), cell in zip(TABLE6_SPOKEN, cells)) + "。")
    return lines


TITLE_21 = "図１９　ブラジルのアマゾン地域における森林消失面積の推移"
NOTE_21 = "法定アマゾンと呼ばれる範囲における1年間の消失面積。\nブラジル国立宇宙研究所の資料をもとに作成（概数）。"


def page21(out, scale=1):
    w, h = 432, 320
    fig = new_figure(w, h)
    title(fig, TITLE_21, size=10)
    ax = fig.add_axes([0.11, 0.2, 0.8, 0.65])
    years = list(DEFOREST)
    vals = [DEFOREST[y] / 1000 for y in years]
    ax.bar(years, vals, width=0.72, color=MID, edgecolor=DARK, lw=0.4)
    ax.set_xlim(1987, 2021)
    ax.set_ylim(0, 32)
    ax.set_xticks([1990, 1995, 2000, 2005, 2010, 2015, 2020])
    ax.set_yticks(range(0, 31, 5))
    ax.grid(axis="y", color=LIGHT, lw=0.5)
    ax.set_axisbelow(True)
    plain_axes(ax)
    ax.text(1987, 32.5, "（千km²）", fontsize=8, ha="left", va="bottom")
    ax.text(2022.0, -2.2, "（年）", fontsize=8, ha="left", va="top")   # clear of "2020"
    note(fig, NOTE_21)
    save_jpeg(fig, figure_file(out, "page21", scale), w, h, scale=scale)


def alt21():
    lines = [TITLE_21,
             "ブラジルの法定アマゾンにおける1年間の森林消失面積を、1988年から2020年まで年ごとに示した"
             "棒グラフ。1995年と2004年に大きな山があり、2004年の後は大きく減って2012年に最も少なくなり、"
             "その後は再び増えている。",
             "図の注記：" + one_line(NOTE_21) + "縦軸の単位は千平方キロメートル。",
             "森林消失面積（千平方キロメートル）：" + series_text(
                 [f"{year}年" for year in DEFOREST], DEFOREST.values(),
                 lambda area: f"{area / 1000:.1f}") + "。"]
    return lines


PAGES = [page16, page17, page18, page19, page20, page21]
ALTS = [alt16, alt17, alt18, alt19, alt20, alt21]

if __name__ == "__main__":
    sys.exit(run(sys.argv, PAGES, ALTS))
