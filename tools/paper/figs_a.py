#!/usr/bin/python3
"""Draw the figures of sections 1-3 of the paper: page01.jpg ... page11.jpg,
with their text alternatives pageNN.txt.

Usage: figs_a.py [OUTDIR]   (OUTDIR defaults to content/figures)

All numbers behind the charts are the plain data below.  Coastlines come from
coast_a.json beside this file.  Random texture in the map and the aerial view
uses fixed seeds, so two runs write identical files.
"""
import json
import math
import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from figcommon import (GOTHIC, figure_file, lat_text, lon_text, new_figure,  # noqa: E402
                       one_line, save_jpeg, save_text)

import matplotlib.pyplot as plt  # noqa: E402  (figcommon picks the backend)
from matplotlib.patches import Circle, Polygon, Rectangle  # noqa: E402

# ---------------------------------------------------------------------------
# Section 1
# ---------------------------------------------------------------------------

# Fig. 1: landform points (square) and cities (dot) on the map of Africa.
# (label, lon, lat, label dx, label dy in degrees)
FIG1_POINTS = [
    ("A", 39.0, 8.5, 1.8, 0.6),     # Ethiopian rift
    ("B", -5.5, 31.8, -1.0, -4.2),  # High Atlas
    ("C", 29.3, -29.3, 1.8, -0.8),  # Drakensberg
    ("D", 22.5, 1.5, 1.8, 0.6),     # central Congo basin
]
FIG1_CITIES = [
    ("P", 31.2, 30.0, -4.6, -1.6),  # Cairo
    ("Q", 15.3, -4.3, 1.2, 2.2),    # Kinshasa
    ("R", 36.8, -1.3, -1.2, -3.4),  # Nairobi
    ("S", 18.4, -33.9, -4.0, -0.8),  # Cape Town
]
FIG1_SEAS = [("X", 8.0, -22.0), ("Y", 41.0, -25.0)]
# where each mark lies, as a reader of the map would put it in words
FIG1_WHERE = {
    "A": "大陸東部の内陸", "B": "大陸北西部の内陸", "C": "大陸南東部の内陸",
    "D": "大陸中央部の内陸、赤道の少し北", "P": "大陸北東部", "Q": "大陸西部の内陸、赤道の少し南",
    "R": "大陸東部の内陸、赤道の少し南", "S": "大陸南西端の海岸", "X": "大陸の西の海",
    "Y": "大陸の南東の海",
}

# Fig. 2: monthly mean temperature (deg C) and precipitation (mm), normals.
# Panel order ア, イ, ウ, エ = Kinshasa, Cape Town, Cairo, Nairobi.
FIG2_CLIMATE = [
    ("ア",
     [26.4, 26.7, 27.1, 27.0, 26.3, 24.2, 22.9, 23.9, 25.5, 26.3, 26.3, 26.0],
     [136, 145, 181, 232, 160, 9, 4, 4, 46, 135, 244, 160]),
    ("イ",
     [21.0, 21.3, 20.1, 17.6, 15.3, 13.3, 12.6, 13.2, 14.4, 16.5, 18.4, 20.2],
     [15, 17, 20, 41, 69, 93, 82, 77, 40, 30, 14, 17]),
    ("ウ",
     [14.0, 15.3, 17.7, 21.5, 24.9, 27.4, 28.0, 28.0, 26.3, 23.6, 19.1, 15.6],
     [5, 4, 4, 1, 0, 0, 0, 0, 0, 1, 3, 5]),
    ("エ",
     [18.8, 19.6, 19.9, 19.5, 18.2, 16.6, 15.7, 16.1, 17.8, 19.2, 18.7, 18.4],
     [58, 52, 90, 200, 150, 33, 17, 22, 28, 53, 140, 90]),
]

# Fig. 3: zonal means of annual precipitation and evaporation (mm) by 10-degree
# band, band centres from 85N to 85S.
FIG3_LATS = [85, 75, 65, 55, 45, 35, 25, 15, 5, -5, -15, -25, -35, -45, -55, -65, -75, -85]
FIG3_PRECIP = [120, 190, 410, 800, 900, 760, 700, 1010, 1940, 1460, 1130, 850, 900,
               1140, 1040, 540, 180, 70]
FIG3_EVAP = [30, 90, 230, 420, 580, 940, 1120, 1170, 1040, 1180, 1300, 1290, 1120,
             850, 600, 250, 80, 20]

# Fig. 4: monthly mean discharge (m3/s) at a lower-course gauge.
# カ = Lena, キ = Rhine, ク = Mekong.
FIG4_RIVERS = [
    ("カ", [1400, 1150, 1000, 950, 8500, 67000, 39000, 28000, 24000, 13000, 3000, 1800]),
    ("キ", [2900, 2900, 2800, 2500, 2200, 2100, 2000, 1800, 1700, 1800, 2200, 2700]),
    ("ク", [3400, 2500, 2100, 2000, 3000, 9800, 21000, 33000, 35000, 22000, 10500, 5500]),
]
FIG4_LABEL_AT = [(6.55, 4.15), (2.0, 1.5), (9.55, 2.95)]  # clear of the lines

# ---------------------------------------------------------------------------
# Section 2
# ---------------------------------------------------------------------------

# Fig. 5: share of world production (%), top five producers, 2021.
# ア = maize, イ = soybeans, ウ = rice (paddy), エ = wheat.
FIG5_CROPS = [
    ("ア", [("アメリカ合衆国", 31.7), ("中国", 22.5), ("ブラジル", 7.3),
            ("アルゼンチン", 5.0), ("ウクライナ", 3.5)]),
    ("イ", [("ブラジル", 36.3), ("アメリカ合衆国", 32.5), ("アルゼンチン", 12.4),
            ("中国", 4.4), ("インド", 3.4)]),
    ("ウ", [("中国", 27.0), ("インド", 24.8), ("バングラデシュ", 7.2),
            ("インドネシア", 6.9), ("ベトナム", 5.6)]),
    ("エ", [("中国", 17.8), ("インド", 14.2), ("ロシア", 9.9),
            ("アメリカ合衆国", 5.8), ("フランス", 4.7)]),
]

# Fig. 6: capture and aquaculture (aquatic animals), million tonnes.
# ア = China, イ = Peru, ウ = Japan, エ = Indonesia.
FIG6_YEARS = list(range(1960, 2021, 5))
FIG6_FISH = [
    ("ア", 60, [2.2, 2.0, 2.3, 2.6, 3.1, 4.0, 6.7, 12.6, 14.8, 14.6, 15.4, 15.7, 13.4],
     [0.4, 0.5, 0.7, 0.9, 1.3, 2.4, 4.9, 10.4, 18.0, 26.0, 35.0, 45.0, 49.6]),
    ("イ", 15, [3.5, 7.5, 12.6, 3.4, 2.7, 4.1, 6.9, 8.9, 10.7, 9.4, 4.3, 4.8, 5.7],
     [0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.01, 0.01, 0.04, 0.05, 0.09, 0.10, 0.15]),
    ("ウ", 12, [5.9, 6.5, 8.7, 9.9, 10.4, 11.4, 10.4, 6.8, 5.2, 4.5, 4.2, 3.5, 3.2],
     [0.3, 0.4, 0.55, 0.7, 0.7, 0.8, 0.8, 0.8, 0.76, 0.75, 0.72, 0.68, 0.6]),
    ("エ", 8, [0.7, 0.8, 1.1, 1.4, 1.6, 2.0, 2.5, 3.3, 4.1, 4.7, 5.4, 6.5, 7.0],
     [0.1, 0.1, 0.1, 0.15, 0.2, 0.3, 0.4, 0.6, 0.8, 1.2, 2.3, 4.3, 5.2]),
]

# Fig. 7: transport cost model, raw-material site at 0 km, market at 100 km.
# (panel, tonnes of raw material carried, tonnes of product carried, caption)
FIG7_CASES = [
    ("a", 2.0, 1.0, "原料2トンから製品1トンができる場合"),
    ("b", 1.0, 2.0, "原料1トンに、どこでも得られる水を\n加えて製品2トンができる場合"),
]

# Fig. 8: copper mine production 2021, share of world total (%).
# (name, lon, lat, share, label dx, label dy in degrees)
FIG8_PRODUCERS = [
    ("チリ", -71.0, -27.0, 26.7, -20.0, 1.0),
    ("ペルー", -75.5, -10.0, 10.5, -42.0, 0.0),
    ("中国", 105.0, 33.0, 8.6, 43.0, -13.0),
    ("コンゴ民主\n共和国", 24.5, -5.0, 8.6, -52.0, -4.0),
    ("アメリカ合衆国", -111.0, 36.0, 5.7, -52.0, -10.0),
    ("オーストラリア", 134.0, -25.0, 4.3, -28.0, -21.0),
    ("ロシア", 90.0, 58.0, 3.8, 7.0, 2.0),
    ("ザンビア", 27.5, -14.0, 3.8, 24.0, -14.0),
]
# Labels set out at sea, clear of the coastlines, and joined to their circle by a line:
# name -> the side of the label the line meets.
FIG8_LEADERS = {"中国": "left", "チリ": "right"}

# ---------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------

GREY = "#777777"
LIGHT = "#d9d9d9"


def load_coast():
    with open(HERE / "coast_a.json", encoding="utf-8") as f:
        return json.load(f)


def title(fig, text, y=0.985, x=0.015, size=10):
    fig.text(x, y, text, ha="left", va="top", fontsize=size)


def note(fig, text, y=0.012, x=0.015, size=7.5):
    fig.text(x, y, text, ha="left", va="bottom", fontsize=size)


def plain_axes(ax):
    for side in ("top", "right"):
        ax.spines[side].set_visible(False)
    ax.tick_params(labelsize=7.5, length=2.5, width=0.6)
    for s in ax.spines.values():
        s.set_linewidth(0.7)


def draw_coast(ax, data, lw=0.6):
    for seg in data["coast"]:
        xs, ys = zip(*seg)
        ax.plot(xs, ys, color="black", lw=lw, solid_joinstyle="round")
    for seg in data["lakes"]:
        xs, ys = zip(*seg)
        ax.plot(xs, ys, color="black", lw=lw * 0.7)


# ---------------------------------------------------------------------------
# Pages
# ---------------------------------------------------------------------------


TITLE_01 = "図１　アフリカとその周辺"
NOTE_01 = "■は地点、○は都市、X・Yは海域を示す。\n破線は赤道と南北の回帰線。"


def page01(out, scale=1):
    w, h = 328, 340
    fig = new_figure(w, h)
    ax = fig.add_axes([0.1, 0.15, 0.87, 0.78])
    lon0, lon1, lat0, lat1 = -20, 55, -37, 38
    ax.set_xlim(lon0, lon1)
    ax.set_ylim(lat0, lat1)
    ax.set_aspect("equal")
    draw_coast(ax, load_coast()["africa"])
    for lat, name in ((0, "赤道"), (23.4, ""), (-23.4, "")):
        ax.axhline(lat, color=GREY, lw=0.5, ls=(0, (4, 3)))
    ax.text(lon0 + 0.8, 0.8, "赤道", fontsize=7.5, color="#444444")
    ax.set_xticks([-20, 0, 20, 40])
    ax.set_xticklabels(["20°W", "0°", "20°E", "40°E"])
    ax.set_yticks([-30, -15, 0, 15, 30])
    ax.set_yticklabels(["30°S", "15°S", "0°", "15°N", "30°N"])
    ax.tick_params(labelsize=7, length=2, width=0.5)
    for s in ax.spines.values():
        s.set_linewidth(0.7)
    for lab, lon, lat, dx, dy in FIG1_POINTS:
        ax.plot(lon, lat, marker="s", ms=4.5, color="black")
        ax.text(lon + dx, lat + dy, lab, fontsize=9.5, va="center", fontweight="bold")
    for lab, lon, lat, dx, dy in FIG1_CITIES:
        ax.plot(lon, lat, marker="o", ms=4.5, mfc="white", mec="black", mew=1.0)
        ax.text(lon + dx, lat + dy, lab, fontsize=9.5, va="center")
    for lab, lon, lat in FIG1_SEAS:
        ax.text(lon, lat, lab, fontsize=10, ha="center", va="center", style="italic",
                bbox=dict(boxstyle="circle,pad=0.15", fc="white", ec="black", lw=0.6))
    title(fig, TITLE_01)
    note(fig, NOTE_01, size=7)
    save_jpeg(fig, figure_file(out, "page01", scale), w, h, scale=scale)


def alt01():
    lines = [TITLE_01,
             "アフリカ大陸とその周辺の海の地図。経度の目盛りは20°W・0°・20°E・40°E、"
             "緯度の目盛りは30°S〜30°Nの15度ごと。",
             one_line(NOTE_01), "地点（■）："]
    lines += [f"　{lab}　{lat_text(lat)}・{lon_text(lon)}付近（{FIG1_WHERE[lab]}）"
              for lab, lon, lat, *_ in FIG1_POINTS]
    lines.append("都市（○）：")
    lines += [f"　{lab}　{lat_text(lat)}・{lon_text(lon)}付近（{FIG1_WHERE[lab]}）"
              for lab, lon, lat, *_ in FIG1_CITIES]
    lines.append("海域：")
    lines += [f"　{lab}　{lat_text(lat)}・{lon_text(lon)}付近（{FIG1_WHERE[lab]}）"
              for lab, lon, lat in FIG1_SEAS]
    return lines


TITLE_02 = "図２　４都市の月平均気温と月降水量"
NOTE_02 = "折れ線は月平均気温、棒は月降水量を示す。横軸は月。平年値による。"


def page02(out, scale=1):
    w, h = 464, 324
    fig = new_figure(w, h)
    months = np.arange(1, 13)
    boxes = [(0.095, 0.585), (0.595, 0.585), (0.095, 0.175), (0.595, 0.175)]
    for (lab, temp, rain), (x0, y0) in zip(FIG2_CLIMATE, boxes):
        ax = fig.add_axes([x0, y0, 0.32, 0.27])
        ax2 = ax.twinx()
        ax2.bar(months, rain, width=0.7, color="#b5b5b5", edgecolor="#555555", lw=0.4)
        ax2.set_ylim(0, 300)
        ax2.set_yticks([0, 100, 200, 300])
        ax.plot(months, temp, color="black", lw=1.2, marker="o", ms=2.4)
        ax.set_ylim(0, 30)
        ax.set_yticks([0, 10, 20, 30])
        ax.set_zorder(ax2.get_zorder() + 1)
        ax.patch.set_visible(False)
        ax.set_xlim(0.4, 12.6)
        ax.set_xticks([1, 4, 7, 10, 12])
        for a in (ax, ax2):
            a.tick_params(labelsize=7, length=2, width=0.5, pad=1.5)
            for s in a.spines.values():
                s.set_linewidth(0.6)
        ax.text(-0.27, 1.04, lab, transform=ax.transAxes, fontsize=11, ha="left", va="bottom")
        ax.text(-0.02, 1.02, "℃", transform=ax.transAxes, fontsize=7, ha="right", va="bottom")
        ax2.text(1.02, 1.02, "mm", transform=ax2.transAxes, fontsize=7, ha="left", va="bottom")
        ax.text(0.5, -0.2, f"年平均気温 {np.mean(temp):.1f}℃　年降水量 {sum(rain):,}mm",
                transform=ax.transAxes, fontsize=7.5, ha="center", va="top")
    title(fig, TITLE_02)
    note(fig, NOTE_02, size=7)
    save_jpeg(fig, figure_file(out, "page02", scale), w, h, scale=scale)


def alt02():
    lines = [TITLE_02, one_line(NOTE_02)]
    for lab, temp, rain in FIG2_CLIMATE:
        lines.append(f"{lab}　年平均気温 {np.mean(temp):.1f}℃　年降水量 {sum(rain):,}mm")
        lines += [f"　{m}月　気温 {t:.1f}℃　降水量 {r:,}mm"
                  for m, (t, r) in enumerate(zip(temp, rain), 1)]
    return lines


TITLE_03 = "図３　緯度別の年降水量と年蒸発量"
NOTE_03 = "緯度10度ごとの帯状の範囲（陸地と海洋を含む）の平均値。網かけは蒸発量が降水量を上回る範囲。"


def page03(out, scale=1):
    w, h = 451, 342
    fig = new_figure(w, h)
    ax = fig.add_axes([0.14, 0.17, 0.82, 0.7])
    lat = np.array(FIG3_LATS)
    p = np.array(FIG3_PRECIP)
    e = np.array(FIG3_EVAP)
    ax.fill_between(lat, p, e, where=e > p, interpolate=True, color="#dddddd", lw=0)
    ax.plot(lat, p, color="black", lw=1.5, marker="o", ms=2.8, label="降水量")
    ax.plot(lat, e, color="black", lw=1.2, ls=(0, (5, 2.5)), marker="^", ms=3, mfc="white",
            label="蒸発量")
    ax.set_xlim(90, -90)
    ax.set_ylim(0, 2100)
    ax.set_xticks([90, 60, 30, 0, -30, -60, -90])
    ax.set_xticklabels(["90°N", "60°", "30°", "0°", "30°", "60°", "90°S"])
    ax.set_yticks(range(0, 2001, 500))
    ax.set_ylabel("mm／年", fontsize=8, rotation=0, ha="right", va="bottom")
    ax.yaxis.set_label_coords(0.0, 1.02)
    ax.set_xlabel("緯度", fontsize=8)
    ax.grid(axis="y", color="#cccccc", lw=0.5)
    plain_axes(ax)
    ax.legend(fontsize=8, frameon=False, loc="upper right")
    title(fig, TITLE_03)
    note(fig, NOTE_03, size=7)
    save_jpeg(fig, figure_file(out, "page03", scale), w, h, scale=scale)


def alt03():
    lines = [TITLE_03, one_line(NOTE_03),
             "緯度帯ごとの年降水量と年蒸発量（mm／年）、北から南へ："]
    for lat, p, e in zip(FIG3_LATS, FIG3_PRECIP, FIG3_EVAP):
        band = f"{'北緯' if lat > 0 else '南緯'}{abs(lat) - 5}〜{abs(lat) + 5}度"
        lines.append(f"　{band}　降水量 {p:,}　蒸発量 {e:,}")
    return lines


TITLE_04 = "図４　３河川の月別平均流量"
NOTE_04 = "各月の平均流量を、年平均流量を１としたときの比で示した。観測地点はいずれも下流部。"


def page04(out, scale=1):
    w, h = 465, 306
    fig = new_figure(w, h)
    ax = fig.add_axes([0.1, 0.215, 0.78, 0.655])
    months = np.arange(1, 13)
    styles = [dict(color="black", lw=1.6, marker="o", ms=3.2),
              dict(color="black", lw=1.2, ls=(0, (1.2, 1.6)), marker="s", ms=3, mfc="white"),
              dict(color="#555555", lw=1.3, ls=(0, (6, 2.5)), marker="^", ms=3.4)]
    for (lab, q), st, (lx, ly) in zip(FIG4_RIVERS, styles, FIG4_LABEL_AT):
        ratio = np.array(q, dtype=float) / np.mean(q)
        ax.plot(months, ratio, **st)
        ax.text(lx, ly, lab, fontsize=10.5, ha="center", va="center",
                bbox=dict(fc="white", ec="none", pad=0.5))
    ax.set_xlim(0.5, 12.5)
    ax.set_ylim(0, 4.5)
    ax.set_xticks(months)
    ax.set_yticks([0, 1, 2, 3, 4])
    ax.set_xlabel("月", fontsize=8)
    ax.axhline(1.0, color="#999999", lw=0.6, ls=":")
    ax.grid(axis="y", color="#e0e0e0", lw=0.5)
    plain_axes(ax)
    ax.text(-0.01, 1.02, "年平均流量に対する比", transform=ax.transAxes, fontsize=7.5,
            ha="left", va="bottom")
    title(fig, TITLE_04)
    # The box shows 457 x 297 pixels of this figure: the footnote stays above its lower edge.
    note(fig, NOTE_04, y=14 / h)
    save_jpeg(fig, figure_file(out, "page04", scale), w, h, scale=scale)


def alt04():
    labels = [lab for lab, _ in FIG4_RIVERS]
    ratios = [np.array(q, dtype=float) / np.mean(q) for _, q in FIG4_RIVERS]
    lines = [TITLE_04, one_line(NOTE_04), "年平均流量に対する比、月ごと：",
             "　月　" + "　".join(labels)]
    for m in range(12):
        lines.append(f"　{m + 1}月　" + "　".join(f"{r[m]:.2f}" for r in ratios))
    return lines


TITLE_05 = "図５　４種類の農作物の生産量上位５か国と世界の生産量に占める割合（％、2021年）"
NOTE_05 = "FAOSTATをもとに作成（概数）。米はもみの重量。"


def page05(out, scale=1):
    w, h = 596, 333
    fig = new_figure(w, h)
    boxes = [(0.165, 0.53), (0.665, 0.53), (0.165, 0.1), (0.665, 0.1)]
    for (lab, rows), (x0, y0) in zip(FIG5_CROPS, boxes):
        ax = fig.add_axes([x0, y0, 0.27, 0.31])
        names = [r[0] for r in rows][::-1]
        vals = [r[1] for r in rows][::-1]
        ax.barh(range(5), vals, height=0.62, color="#9a9a9a", edgecolor="black", lw=0.5)
        for i, v in enumerate(vals):
            ax.text(v + 0.8, i, f"{v:.1f}", fontsize=7.5, va="center")
        ax.set_yticks(range(5))
        ax.set_yticklabels(names, fontsize=7.5)
        ax.set_xlim(0, 40)
        ax.set_xticks([0, 10, 20, 30, 40])
        plain_axes(ax)
        ax.tick_params(labelsize=7)
        ax.text(-0.52, 1.08, lab, transform=ax.transAxes, fontsize=10.5, va="bottom")
    title(fig, TITLE_05)
    note(fig, NOTE_05)
    save_jpeg(fig, figure_file(out, "page05", scale), w, h, scale=scale)


def alt05():
    lines = [TITLE_05, one_line(NOTE_05)]
    for lab, rows in FIG5_CROPS:
        lines.append(f"{lab}：")
        lines += [f"　{i}位　{name}　{v:.1f}％" for i, (name, v) in enumerate(rows, 1)]
    return lines


TITLE_06 = "図６　４か国の漁獲量と養殖業生産量の推移"
NOTE_06 = "FAOの資料をもとに作成（概数）。\n海藻類を含まない。"


def page06(out, scale=1):
    w, h = 466, 332
    fig = new_figure(w, h)
    boxes = [(0.1, 0.545), (0.6, 0.545), (0.1, 0.145), (0.6, 0.145)]
    years = FIG6_YEARS
    for (lab, top, cap, aq), (x0, y0) in zip(FIG6_FISH, boxes):
        ax = fig.add_axes([x0, y0, 0.36, 0.3])
        ax.plot(years, cap, color="black", lw=1.4, label="漁獲量")
        ax.plot(years, aq, color="black", lw=1.1, ls=(0, (4, 2)), label="養殖業生産量")
        ax.set_xlim(1958, 2022)
        ax.set_ylim(0, top)
        ax.set_xticks([1960, 1980, 2000, 2020])
        ax.set_yticks(np.linspace(0, top, 4 if top in (12, 15, 60) else 5))
        plain_axes(ax)
        ax.tick_params(labelsize=7)
        ax.set_title(lab, fontsize=10.5, loc="center", pad=2)
        ax.text(-0.02, 1.02, "百万トン", transform=ax.transAxes, fontsize=7, ha="right",
                va="bottom")
        ax.text(1.0, -0.2, "年", transform=ax.transAxes, fontsize=7, ha="right", va="top")
    fig.legend(*fig.axes[0].get_legend_handles_labels(), loc="lower center", ncol=2,
               fontsize=8, frameon=False, bbox_to_anchor=(0.62, 0.0))
    title(fig, TITLE_06)
    note(fig, NOTE_06, size=7)
    save_jpeg(fig, figure_file(out, "page06", scale), w, h, scale=scale)


def alt06():
    lines = [TITLE_06, one_line(NOTE_06),
             "単位は百万トン。実線は漁獲量、破線は養殖業生産量。縦軸の目盛りの上限は国ごとに異なる。"]
    for lab, top, cap, aq in FIG6_FISH:
        lines.append(f"{lab}（縦軸 0〜{top}）：")
        lines += [f"　{y}年　漁獲量 {c:g}　養殖業生産量 {a:g}"
                  for y, c, a in zip(FIG6_YEARS, cap, aq)]
    return lines


TITLE_07 = "図７　工場の位置と輸送費（模式図）"
NOTE_07 = "横軸は原料産地Mから市場Wに向かう工場の位置（km）。輸送費は重量と距離に比例する。"


def page07(out, scale=1):
    w, h = 486, 328
    fig = new_figure(w, h)
    x = np.linspace(0, 100, 101)
    boxes = [0.08, 0.575]
    for (lab, raw_t, prod_t, cap), x0 in zip(FIG7_CASES, boxes):
        ax = fig.add_axes([x0, 0.3, 0.38, 0.54])
        raw = raw_t * x
        prod = prod_t * (100 - x)
        ax.plot(x, raw, color="black", lw=1.0, ls=(0, (4, 2)))
        ax.plot(x, prod, color="black", lw=1.0, ls=(0, (1, 1.5)))
        ax.plot(x, raw + prod, color="black", lw=2.0)
        ax.set_xlim(0, 100)
        ax.set_ylim(0, 240)
        ax.set_xticks([0, 50, 100])
        ax.set_xticklabels(["M\n原料産地", "50", "W\n市場"], fontsize=7.5)
        ax.set_yticks([0, 100, 200])
        plain_axes(ax)
        ax.text(0.0, 1.03, "輸送費", transform=ax.transAxes, fontsize=7.5, ha="left",
                va="bottom")
        ax.text(-0.02, -0.30, f"{lab}　{cap}", transform=ax.transAxes, fontsize=8,
                ha="left", va="top", linespacing=1.4)
    handles = [plt.Line2D([], [], color="black", lw=1.0, ls=(0, (4, 2))),
               plt.Line2D([], [], color="black", lw=1.0, ls=(0, (1, 1.5))),
               plt.Line2D([], [], color="black", lw=2.0)]
    fig.legend(handles, ["原料の輸送費", "製品の輸送費", "総輸送費"], ncol=3, fontsize=7.5,
               frameon=False, loc="upper right", bbox_to_anchor=(0.99, 0.955))
    title(fig, TITLE_07)
    note(fig, NOTE_07, size=7)
    save_jpeg(fig, figure_file(out, "page07", scale), w, h, scale=scale)


def alt07():
    lines = [TITLE_07, one_line(NOTE_07),
             "２つのグラフ。横軸は工場の位置で、左端が原料産地M（0km）、右端が市場W（100km）。"
             "縦軸は輸送費（0〜240）。３本の線（原料の輸送費、製品の輸送費、総輸送費）はいずれも直線。"]
    for lab, raw_t, prod_t, cap in FIG7_CASES:
        lines.append(f"{lab}　{one_line(cap)}：")
        for x, where in ((0, "M"), (50, "中間"), (100, "W")):
            raw, prod = raw_t * x, prod_t * (100 - x)
            lines.append(f"　{where}（{x}km）　原料の輸送費 {raw:g}　製品の輸送費 {prod:g}"
                         f"　総輸送費 {raw + prod:g}")
    return lines


TITLE_08 = "図８　ある鉱産資源の産出量上位８か国と世界の産出量に占める割合（2021年）"
NOTE_08 = "産出量は鉱石に含まれる金属の量。U.S. Geological Surveyの資料をもとに作成（概数）。"


def page08(out, scale=1):
    w, h = 612, 299
    fig = new_figure(w, h)
    ax = fig.add_axes([0.005, 0.075, 0.99, 0.83])
    ax.set_xlim(-170, 190)
    ax.set_ylim(-58, 84)
    ax.set_aspect("equal")
    ax.set_xticks([])
    ax.set_yticks([])
    for s in ax.spines.values():
        s.set_linewidth(0.7)
    world = load_coast()["world"]
    # Siberia's far-east tip moves to the right edge so Eurasia stays whole; a line is
    # broken wherever that shift would otherwise join two points across the map
    for key in ("coast", "lakes"):
        for seg in world[key]:
            pieces = [[]]
            for lon, lat in seg:
                x = lon if lon > -170 else lon + 360
                if pieces[-1] and abs(x - pieces[-1][-1][0]) > 180:
                    pieces.append([])
                pieces[-1].append((x, lat))
            for piece in pieces:
                if len(piece) > 1:
                    xs, ys = zip(*piece)
                    ax.plot(xs, ys, color="#555555", lw=0.55)
    ax.axhline(0, color="#aaaaaa", lw=0.4, ls=(0, (4, 3)))
    per_pct = 2.1  # radius in degrees for 1 %, by area
    for name, lon, lat, share, dx, dy in FIG8_PRODUCERS:
        r = per_pct * math.sqrt(share)
        ax.add_patch(Circle((lon, lat), r, fc="#555555", ec="black", lw=0.6, alpha=0.85))
        side = FIG8_LEADERS.get(name)
        ax.text(lon + dx, lat + dy, f"{name}\n{share:.1f}%", fontsize=7.5, va="center",
                ha=side or "left", linespacing=1.1)
        if side:
            end = np.array([lon + dx + (-1.0 if side == "left" else 1.0), lat + dy])
            unit = (end - (lon, lat)) / np.hypot(*(end - (lon, lat)))
            start = np.array([lon, lat]) + unit * r
            ax.plot([start[0], end[0]], [start[1], end[1]], color="black", lw=0.5)
    # legend of circle sizes
    for i, s in enumerate((20, 10, 5)):
        r = per_pct * math.sqrt(s)
        cx, cy = -152 + i * 19, -38
        ax.add_patch(Circle((cx, cy), r, fc="#555555", ec="black", lw=0.6, alpha=0.85))
        ax.text(cx, cy - 11, f"{s}%", fontsize=7, ha="center", va="top")
    title(fig, TITLE_08)
    note(fig, NOTE_08, size=7)
    save_jpeg(fig, figure_file(out, "page08", scale), w, h, scale=scale)


def alt08():
    lines = [TITLE_08, one_line(NOTE_08),
             "世界地図の各国の位置に、割合に比例した面積の円を描いたもの"
             "（大きさの目安として20％・10％・5％の円を添える）。国名と割合："]
    lines += [f"　{one_line(name)}　{share:.1f}％" for name, _, _, share, *_ in FIG8_PRODUCERS]
    return lines


# ---------------------------------------------------------------------------
# Section 3: the town of みなみ野市.  One made-up landscape in metres (x east,
# y north) feeds the cross-section, the map and the aerial view, so the three
# always agree.
# ---------------------------------------------------------------------------

TOWN_W, TOWN_H = 3000.0, 1833.0

# centre line of the river 桜川, upstream (north-east) to downstream (south-west)
RIVER_CTRL = [(2470, 1950), (2440, 1700), (2330, 1470), (2230, 1300), (2090, 1120),
              (1990, 990), (1900, 850), (1830, 740), (1770, 620), (1700, 500),
              (1600, 380), (1500, 250), (1420, 130), (1380, 0), (1360, -120)]
RIVER_WIDTH = 34.0
LEVEE_REACH = 210.0        # natural levee: land this close to the river stands higher

RAIL = [(-60, 560), (700, 600), (1300, 655), (1900, 705), (2500, 760), (3060, 800)]
STATION = (1300, 655)
ROADS_MAIN = [
    [(1000, -60), (1070, 250), (1170, 520), (1230, 800), (1290, 1010), (1460, 1250),
     (1600, 1440), (1720, 1650), (1800, 1900)],
    [(-60, 390), (600, 370), (1100, 335), (1460, 285), (1750, 265), (2300, 320), (3060, 390)],
]
ROADS_LOCAL = [
    [(880, 690), (840, 880), (800, 1040), (780, 1150)],      # up the terrace scarp
    [(2120, 330), (2150, 560), (2250, 800), (2420, 1000), (2600, 1150)],
    [(1250, 800), (1600, 860), (1950, 900)],
    [(1300, 655), (1300, 420)],
    [(2560, 770), (2700, 400), (2800, 0)],
]
# landmarks (map symbol, x, y)
CITY_HALL = (1170, 545)
POST_OFFICE = (1040, 560)
SCHOOLS = [(930, 230), (560, 1200)]
SHRINE = (2020, 810)
TEMPLE = (1560, 1500)
TRIG_POINT = (700, 1745)
SPOT_HEIGHTS = [(2345, 1560), (1945, 1000), (1430, 100), (420, 1270), (2660, 560)]
# districts of 表3 (label, x, y)
DISTRICTS = [("中央", 700, 790), ("みなみ野台", 960, 1250), ("川原", 2420, 560),
             ("北山", 1000, 1640)]
# the four frames of question 問3 (label, left, bottom, label corner); A is the one the
# aerial view shows
FRAMES = [("A", 1550, 490, "br"), ("B", 1150, 20, "br"), ("C", 880, 470, "tl"),
          ("D", 220, 990, "tl")]
FRAME_W, FRAME_H = 600.0, 600.0 * 320 / 455

SECTION_Y = 1150.0       # the west-east line that 図９ cuts through the town


def catmull_rom(points, step=8.0):
    pts = [np.array(p, dtype=float) for p in points]
    pts = [pts[0] * 2 - pts[1]] + pts + [pts[-1] * 2 - pts[-2]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        n = max(2, int(np.linalg.norm(p2 - p1) / step))
        for t in np.linspace(0, 1, n, endpoint=False):
            t2, t3 = t * t, t * t * t
            out.append(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                              + (-p0 + 3 * p1 - 3 * p2 + p3) * t3))
    out.append(pts[-2])
    return np.array(out)


def polyline_distance(px, py, line):
    """Distance from each point (arrays px, py) to a polyline given as an (n, 2) array."""
    best = np.full(np.shape(px), np.inf)
    for (x1, y1), (x2, y2) in zip(line[:-1], line[1:]):
        dx, dy = x2 - x1, y2 - y1
        t = np.clip(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0, 1)
        d = np.hypot(px - (x1 + t * dx), py - (y1 + t * dy))
        best = np.minimum(best, d)
    return best


def smooth_noise(shape, cell, seed):
    """Value noise in [-1, 1]: random values on a coarse grid, bicubically enlarged."""
    rng = np.random.default_rng(seed)
    gh, gw = shape[0] // cell + 3, shape[1] // cell + 3
    small = Image.fromarray(((rng.random((gh, gw)) * 255)).astype(np.uint8), "L")
    big = small.resize((gw * cell, gh * cell), Image.BICUBIC)
    arr = np.asarray(big, dtype=float)[cell:cell + shape[0], cell:cell + shape[1]]
    return arr / 127.5 - 1.0


RIVER = catmull_rom(RIVER_CTRL)


def river_x_at(y):
    i = np.argmin(np.abs(RIVER[:, 1] - y))
    return RIVER[i, 0]


def terrace_weight(x, y):
    y_south = 1000 + 35 * np.sin(x / 170.0) + 20 * np.sin(x / 67.0)
    x_east = 1120 + 40 * np.sin(y / 130.0)
    return (1 / (1 + np.exp(-(y - y_south) / 14.0))) * (1 / (1 + np.exp(-(x_east - x) / 14.0)))


def elevation(x, y, d_river=None):
    """Ground height in metres."""
    if d_river is None:
        d_river = polyline_distance(x, y, RIVER)
    low = 12 + 0.0015 * x + 0.011 * y
    low = low + 3.0 * np.exp(-(d_river / 150.0) ** 2) - 1.2 * (1 - np.exp(-(d_river / 320.0) ** 2))
    low = low - 3.0 * (d_river < RIVER_WIDTH / 2)
    t = terrace_weight(x, y)
    terr = 51.5 + 0.006 * (y - 1000) + 0.002 * (1120 - x)
    base = low + t * (terr - low)
    y_hill = 1420 + 60 * np.sin(x / 260.0)
    rise = np.clip(y - y_hill, 0, None)
    xr = np.interp(y, RIVER[::-1, 1], RIVER[::-1, 0])
    valley = 1 - 0.95 * np.exp(-((x - xr) / 230.0) ** 2)
    hill = (92 + 14 * np.sin(x / 310.0 + 1.0)) * (1 - np.exp(-rise / 200.0)) * valley
    summit = ((x - TRIG_POINT[0]) / 260.0) ** 2 + ((y - TRIG_POINT[1]) / 200.0) ** 2
    hill = hill + 10 * np.exp(-summit) * (rise > 0)
    east = np.clip(x - 2650, 0, None)
    hill_e = 45 * (1 - np.exp(-east / 180.0)) * np.clip((y - 1350) / 300.0, 0, 1)
    return base + np.maximum(hill, hill_e)


def town_grid(step=5.0):
    xs = np.arange(0, TOWN_W + step, step)
    ys = np.arange(0, TOWN_H + step, step)
    X, Y = np.meshgrid(xs, ys)
    D = polyline_distance(X, Y, RIVER)
    Z = elevation(X, Y, D)
    rough = smooth_noise(Z.shape, 24, 11) * 0.6 + smooth_noise(Z.shape, 60, 12) * 1.2
    Z = Z + rough * np.clip((Z - 40) / 20.0, 0.3, 2.5)
    return X, Y, Z, D


def land_class(x, y, d):
    """'river', 'levee', 'paddy', 'terrace', 'hill' for one point."""
    if d < RIVER_WIDTH / 2:
        return "river"
    z = elevation(np.array(x), np.array(y), np.array(d))
    if z > 60 or (y > 1420 + 60 * math.sin(x / 260.0) + 60 and d > 200):
        return "hill"
    if terrace_weight(x, y) > 0.5:
        return "terrace"
    if d < LEVEE_REACH:
        return "levee"
    return "paddy"


def make_buildings():
    """Houses as (x, y, w, h, roof index): the old village on the levee, the estate on the
    terrace, the town centre and a few farmsteads."""
    rng = np.random.default_rng(20)
    houses = []

    def free(x, y):
        if polyline_distance(np.array(x), np.array(y), RIVER) < 45:
            return False
        for line, clear in ((np.array(RAIL, float), 14),):
            if polyline_distance(np.array(x), np.array(y), line) < clear:
                return False
        for road in ROADS_MAIN:
            if polyline_distance(np.array(x), np.array(y), catmull_rom(road, 20)) < 11:
                return False
        for road in ROADS_LOCAL:
            if polyline_distance(np.array(x), np.array(y), np.array(road, float)) < 8:
                return False
        return True

    # village on the east-bank levee upstream of the railway, and the west bank downstream
    for (y0, y1, side) in ((720, 960, 1), (110, 360, -1), (420, 520, 1)):
        for _ in range(170):
            y = rng.uniform(y0, y1)
            off = rng.uniform(55, 190)
            xr = river_x_at(y)
            x = xr + side * off
            if not free(x, y) or terrace_weight(x, y) > 0.2:
                continue
            if any(abs(x - h[0]) < 22 and abs(y - h[1]) < 22 for h in houses):
                continue
            if math.hypot(x - SHRINE[0], y - SHRINE[1]) < 45:
                continue
            houses.append((x, y, rng.uniform(9, 14), rng.uniform(8, 12), int(rng.integers(0, 6))))
    # estate on the terrace: rows along its streets
    for y in np.arange(1080, 1350, 40):
        for x in np.arange(270, 790, 24):
            by_school = (x - 560) ** 2 + (y - 1200) ** 2 < 70 ** 2
            if terrace_weight(x, y) < 0.9 or not free(x, y) or by_school:
                continue
            if int((x - 270) / 24) % 7 == 6:
                continue
            houses.append((x + rng.uniform(-2, 2), y + rng.uniform(-2, 2), 10, 9,
                           int(rng.integers(0, 6))))
    # town centre round the station
    for y in np.arange(400, 860, 22):
        for x in np.arange(880, 1520, 22):
            inside = (x - 1180) ** 2 / 330 ** 2 + (y - 630) ** 2 / 230 ** 2 < 1
            if not inside or not free(x, y) or rng.random() < 0.12:
                continue
            houses.append((x + rng.uniform(-3, 3), y + rng.uniform(-3, 3), rng.uniform(12, 18),
                           rng.uniform(10, 16), int(rng.integers(0, 6))))
    # farmsteads
    for x, y in ((2700, 250), (2620, 980), (520, 150), (2900, 640), (250, 520)):
        if free(x, y):
            houses.append((x, y, 14, 11, int(rng.integers(0, 6))))
    return houses


BUILDINGS = None


def buildings():
    global BUILDINGS
    if BUILDINGS is None:
        BUILDINGS = make_buildings()
    return BUILDINGS


# -- page 9: cross-section --------------------------------------------------

TITLE_09 = "図９　みなみ野市を東西に横切る地形断面と土地利用（模式図）"
NOTE_09 = ("高さは水平距離に比べて約20倍に拡大してある。\n"
           "ア・イは地形の種類を示す。同じ記号の場所は同じ種類の地形である。")


def page09(out, scale=1):
    w, h = 445, 340
    fig = new_figure(w, h)
    ax = fig.add_axes([0.11, 0.25, 0.83, 0.6])
    xs = np.linspace(0, TOWN_W, 1201)
    ys = np.full_like(xs, SECTION_Y)
    d = polyline_distance(xs, ys, RIVER)
    zs = elevation(xs, ys, d)
    km = xs / 1000.0
    ax.fill_between(km, 0, zs, color="#e6e6e6", lw=0)
    ax.plot(km, zs, color="black", lw=1.1)
    water = d < RIVER_WIDTH / 2
    ax.fill_between(km, zs, zs[water].min() + 2.2, where=water, color="#9fb3c8", lw=0)
    ax.set_xlim(0, 3.0)
    ax.set_ylim(0, 80)
    ax.set_yticks([0, 20, 40, 60, 80])
    ax.set_xticks([0, 0.5, 1, 1.5, 2, 2.5, 3])
    ax.set_xticklabels(["0", "0.5", "1", "1.5", "2", "2.5", "3"])
    plain_axes(ax)
    ax.text(-0.02, 1.03, "標高（m）", transform=ax.transAxes, fontsize=7.5, ha="right", va="bottom")
    ax.text(1.015, -0.035, "km", transform=ax.transAxes, fontsize=7.5, ha="left", va="top")
    ax.text(0.0, -0.14, "西", transform=ax.transAxes, fontsize=8.5, ha="center", va="top")
    ax.text(1.0, -0.14, "東", transform=ax.transAxes, fontsize=8.5, ha="center", va="top")

    def ground(x_km):
        return float(np.interp(x_km, km, zs))

    def house(cx):
        b = ground(cx)
        ax.add_patch(Polygon([(cx - 0.022, b), (cx - 0.022, b + 2.4), (cx, b + 4.4),
                              (cx + 0.022, b + 2.4), (cx + 0.022, b)], closed=True,
                             fc="white", ec="black", lw=0.6))

    def paddy(cx):
        b = ground(cx)
        for dx in (-0.012, 0.012):
            ax.plot([cx + dx, cx + dx], [b + 0.6, b + 3.2], color="black", lw=0.6)

    def tea(cx):
        b = ground(cx)
        for dx, dy in ((-0.012, 0.9), (0.012, 0.9), (0.0, 2.6)):
            ax.plot(cx + dx, b + dy, marker="o", ms=1.3, color="black")

    xr = river_x_at(SECTION_Y) / 1000.0
    for cx in (0.12, 0.2, 0.28, 0.36, 0.44, 0.52, 0.6):
        house(cx)
    for cx in (0.78, 0.88, 0.98):
        tea(cx)
    for cx in np.arange(1.25, xr - 0.22, 0.1):
        paddy(cx)
    for cx in (xr - 0.16, xr - 0.08, xr + 0.08, xr + 0.16):
        house(cx)
    for cx in np.arange(xr + 0.3, 2.98, 0.1):
        paddy(cx)
    labels = [(0.4, 62, "台地（みなみ野台）\n住宅地・茶畑"), (1.12, 43, "段丘崖"),
              (1.55, 40, "イ\n水田"), (xr, 46, "ア　桜川　ア\n集落・畑"),
              (2.62, 48, "イ\n水田")]
    for x, y, t in labels:
        ax.text(x, y, t, fontsize=8, ha="center", va="center", linespacing=1.25,
                bbox=dict(fc="white", ec="none", pad=0.4))
    ax.annotate("", xy=(xr, ground(xr) + 2.5), xytext=(xr, 42),
                arrowprops=dict(arrowstyle="-|>", lw=0.6, color="black", mutation_scale=6))
    ax.annotate("", xy=(1.13, 40), xytext=(1.12, 41.5),
                arrowprops=dict(arrowstyle="-", lw=0.6))
    title(fig, TITLE_09)
    note(fig, NOTE_09, size=7)
    save_jpeg(fig, figure_file(out, "page09", scale), w, h, scale=scale)


def alt09():
    xs = np.arange(0, TOWN_W + 1, 250.0)
    zs = elevation(xs, np.full_like(xs, SECTION_Y))
    xr = river_x_at(SECTION_Y) / 1000.0
    lines = [TITLE_09, one_line(NOTE_09),
             "横軸は西端からの距離（0〜3km、左が西、右が東）、縦軸は標高（0〜80m）。",
             "地表の標高（0.25kmごと）：" + "、".join(
                 f"{x / 1000:g}km {z:.0f}m" for x, z in zip(xs, zs)),
             "0〜約1.1kmは平らな台地で、「台地（みなみ野台）」「住宅地・茶畑」と書かれ、"
             "0.1〜0.6kmに家屋、0.8〜1.0kmに茶畑の記号がある。",
             "約1.1〜1.2kmで地表が急に下がり、「段丘崖」と書かれている。その東は3kmまで低地が続く。",
             f"{xr:.1f}km付近を桜川が流れ、その両岸はまわりよりわずかに高い。そこには家屋の記号があり、"
             "「ア　桜川　ア」「集落・畑」と書かれ、矢印が川を指す。",
             f"その外側の低い所（1.25〜{xr - 0.22:.1f}kmと{xr + 0.3:.1f}〜3km）には水田の記号があり、"
             "どちらにも「イ」「水田」と書かれている。"]
    return lines


# -- page 10: topographic-style map -----------------------------------------

def draw_torii(ax, x, y, s=36.0):
    """The shrine symbol: two posts under a double lintel."""
    kw = dict(color="black", lw=0.9, solid_capstyle="butt")
    ax.plot([x - s, x + s], [y + s * 0.75, y + s * 0.75], **kw)
    ax.plot([x - s * 0.7, x + s * 0.7], [y + s * 0.35, y + s * 0.35], **kw)
    ax.plot([x - s * 0.5, x - s * 0.5], [y - s * 0.8, y + s * 0.75], **kw)
    ax.plot([x + s * 0.5, x + s * 0.5], [y - s * 0.8, y + s * 0.75], **kw)


def symbol_grid(step, seed):
    rng = np.random.default_rng(seed)
    pts = []
    for y in np.arange(step / 2, TOWN_H, step):
        for x in np.arange(step / 2, TOWN_W, step):
            pts.append((x + rng.uniform(-0.25, 0.25) * step, y + rng.uniform(-0.25, 0.25) * step))
    return pts


TITLE_10 = "図１０　みなみ野市中心部の地形図（一部）"
NOTE_10 = "等高線の間隔は10m。破線の枠A〜Dは問3で用いる。"


def page10(out, scale=1):
    w, h = 456, 315
    fig = new_figure(w, h)
    ax = fig.add_axes([3 / w, 24 / h, 450 / w, 275 / h])
    ax.set_xlim(0, TOWN_W)
    ax.set_ylim(0, TOWN_H)
    ax.set_xticks([])
    ax.set_yticks([])
    for s in ax.spines.values():
        s.set_linewidth(0.9)
    X, Y, Z, D = town_grid()
    levels = np.arange(20, 141, 10)
    minor = [lv for lv in levels if lv % 50]
    major = [lv for lv in levels if lv % 50 == 0]
    ax.contour(X, Y, Z, levels=minor, colors="#6b5a48", linewidths=0.45)
    cs = ax.contour(X, Y, Z, levels=major, colors="#6b5a48", linewidths=0.95)
    ax.clabel(cs, fmt="%d", fontsize=6.5, inline=True, inline_spacing=2,
              manual=[(300, 1040), (1500, 1700), (2900, 1560)])

    houses = buildings()
    taken = [(hx, hy) for hx, hy, *_ in houses]

    # land-use symbols, skipped near houses, roads and the river
    road_lines = [catmull_rom(r, 20) for r in ROADS_MAIN] + [np.array(r, float) for r in ROADS_LOCAL]

    def clear_of_things(x, y, gap):
        if any(abs(x - hx) < gap and abs(y - hy) < gap for hx, hy in taken):
            return False
        for line in road_lines + [np.array(RAIL, float)]:
            if polyline_distance(np.array(x), np.array(y), line) < gap * 0.8:
                return False
        for lab, fx, fy, _ in FRAMES:
            on_edge_x = min(abs(x - fx), abs(x - fx - FRAME_W)) < 30 and fy - 30 < y < fy + FRAME_H + 30
            on_edge_y = min(abs(y - fy), abs(y - fy - FRAME_H)) < 30 and fx - 30 < x < fx + FRAME_W + 30
            if on_edge_x or on_edge_y:
                return False
        return True

    for x, y in symbol_grid(135.0, 31):
        d = float(polyline_distance(np.array(x), np.array(y), RIVER))
        if d < 55 or not clear_of_things(x, y, 45):
            continue
        kind = land_class(x, y, d)
        if (x - 1180) ** 2 / 360 ** 2 + (y - 630) ** 2 / 260 ** 2 < 1:
            continue
        if kind == "paddy":
            for dx in (-9, 9):
                ax.plot([x + dx, x + dx], [y - 22, y + 22], color="#333333", lw=0.5)
            continue
        elif kind == "levee":
            sym = "∨"
        elif kind == "terrace":
            if x < 800 and 1060 < y < 1370:
                continue
            for dx, dy in ((-14, -10), (14, -10), (0, 14)):
                ax.plot(x + dx, y + dy, marker="o", ms=1.4, color="#333333", mew=0)
            continue
        elif kind == "hill":
            z = float(elevation(np.array(x), np.array(y)))
            if z < 60:
                sym = "○"
            else:
                sym = "Λ" if (int(x / 135) + int(y / 135)) % 3 else "Q"
        else:
            continue
        ax.text(x, y, sym, fontsize=6.5 if sym != "||" else 6, ha="center", va="center",
                color="#333333")

    # river: double line with light water
    left, right = offset_line(RIVER, RIVER_WIDTH / 2), offset_line(RIVER, -RIVER_WIDTH / 2)
    ax.add_patch(Polygon(np.vstack([left, right[::-1]]), closed=True, fc="#dce6ee", ec="none"))
    ax.plot(left[:, 0], left[:, 1], color="black", lw=0.6)
    ax.plot(right[:, 0], right[:, 1], color="black", lw=0.6)

    # roads
    for road in ROADS_MAIN:
        line = catmull_rom(road, 20)
        ax.plot(line[:, 0], line[:, 1], color="black", lw=2.6, solid_capstyle="butt")
        ax.plot(line[:, 0], line[:, 1], color="white", lw=1.6, solid_capstyle="butt")
    for road in ROADS_LOCAL:
        line = np.array(road, float)
        ax.plot(line[:, 0], line[:, 1], color="black", lw=0.8)
    for y in np.arange(1080, 1350, 40):
        xs = [x for x in np.arange(250, 800, 10) if terrace_weight(x, y + 20) > 0.9]
        if xs:
            ax.plot([xs[0], xs[-1]], [y + 20, y + 20], color="black", lw=0.35)
    # railway: the black-and-white band of a JR line
    rail = catmull_rom(RAIL, 10)
    ax.plot(rail[:, 0], rail[:, 1], color="black", lw=2.4, solid_capstyle="butt")
    ax.plot(rail[:, 0], rail[:, 1], color="white", lw=1.4, ls=(0, (4, 4)), solid_capstyle="butt")

    # buildings
    for hx, hy, bw, bh, _ in houses:
        ax.add_patch(Rectangle((hx - 7.5, hy - 7), 15, 14, fc="black", ec="none"))
    # station
    ax.add_patch(Rectangle((STATION[0] - 45, STATION[1] + 14), 90, 30, fc="white", ec="black", lw=0.7))

    # symbols
    def glyph(x, y, t, size=8.5):
        ax.text(x, y, t, fontsize=size, ha="center", va="center",
                bbox=dict(boxstyle="circle,pad=0.05", fc="white", ec="none"))

    glyph(*CITY_HALL, "◎", 9)
    glyph(*POST_OFFICE, "〒", 8)
    for sx, sy in SCHOOLS:
        glyph(sx, sy, "文", 8)
    ax.add_patch(Circle(SHRINE, 55, fc="white", ec="none"))
    draw_torii(ax, *SHRINE)
    glyph(*TEMPLE, "卍", 8.5)
    tz = float(elevation(np.array(TRIG_POINT[0]), np.array(TRIG_POINT[1])))
    ax.text(TRIG_POINT[0], TRIG_POINT[1], "△", fontsize=7, ha="center", va="center")
    ax.text(TRIG_POINT[0] + 45, TRIG_POINT[1], f"{tz:.1f}", fontsize=6.5, ha="left", va="center")
    for sx, sy in SPOT_HEIGHTS:
        z = float(elevation(np.array(sx), np.array(sy)))
        ax.plot(sx, sy, marker="o", ms=1.6, color="black")
        ax.text(sx + 25, sy, f"{z:.0f}", fontsize=6.5, ha="left", va="center",
                bbox=dict(fc="white", ec="none", pad=0.2))

    # names
    ax.text(STATION[0] - 40, STATION[1] + 95, "みなみ野駅", fontsize=7, ha="center", va="bottom",
            bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(2180, 1240, "桜\n川", fontsize=8.5, ha="center", va="center", linespacing=1.0,
            bbox=dict(fc="white", ec="none", pad=0.3))
    for name, x, y in DISTRICTS:
        ax.text(x, y, name, fontsize=8.5, ha="center", va="center", fontweight="bold",
                bbox=dict(fc="white", ec="none", pad=0.5, alpha=0.85))

    # frames of question 3
    for lab, fx, fy, corner in FRAMES:
        ax.add_patch(Rectangle((fx, fy), FRAME_W, FRAME_H, fc="none", ec="black", lw=1.0,
                               ls=(0, (3, 2))))
        lx = fx + 14 if corner[1] == "l" else fx + FRAME_W - 14
        ly = fy + FRAME_H - 14 if corner[0] == "t" else fy + 14
        ax.text(lx, ly, lab, fontsize=9, ha="left" if corner[1] == "l" else "right",
                va="top" if corner[0] == "t" else "bottom",
                bbox=dict(fc="white", ec="black", lw=0.6, pad=0.6))

    # north arrow
    ax.annotate("", xy=(2900, 1790), xytext=(2900, 1610), zorder=3,
                arrowprops=dict(arrowstyle="-|>", color="black", lw=0.9, mutation_scale=8))
    ax.add_patch(Rectangle((2790, 1590), 170, 230, fc="white", ec="none", zorder=2.5))
    ax.text(2850, 1700, "N", fontsize=8, ha="right", va="center", zorder=3)

    title(fig, TITLE_10)
    # scale bar in the bottom strip
    px_per_m = 450 / TOWN_W
    bar = fig.add_axes([0, 0, 1, 24 / h])
    bar.set_xlim(0, w)
    bar.set_ylim(0, 24)
    bar.axis("off")
    for i in range(2):
        bar.add_patch(Rectangle((8 + i * 250 * px_per_m, 7), 250 * px_per_m, 4,
                                fc="black" if i == 0 else "white", ec="black", lw=0.6))
    bar.text(8, 13, "0", fontsize=7, ha="center", va="bottom")
    bar.text(8 + 500 * px_per_m, 13, "500m", fontsize=7, ha="center", va="bottom")
    bar.text(100, 8.5, NOTE_10, fontsize=7, ha="left", va="center")
    save_jpeg(fig, figure_file(out, "page10", scale), w, h, scale=scale)


def alt10():
    def at(x, y):
        return f"東へ{x / 1000:.2f}km・北へ{y / 1000:.2f}km"

    def height(x, y):
        return float(elevation(np.array(x), np.array(y)))

    river_n = RIVER[np.argmin(np.abs(RIVER[:, 1] - TOWN_H))][0]
    river_s = RIVER[np.argmin(np.abs(RIVER[:, 1]))][0]
    lines = [TITLE_10, NOTE_10,
             f"東西{TOWN_W / 1000:.1f}km、南北{TOWN_H / 1000:.1f}kmの範囲の地形図。上が北。"
             "縮尺の目盛りは0〜500m。位置は図の南西の角から東へ何km・北へ何kmかで示す。",
             "等高線は10mごとで、50mと100mの線に数字がある。南部と中央部の低地には等高線がほとんどなく、"
             "西部の台地の南の縁と東の縁では等高線が密に並ぶ。北部の丘陵は北へ行くほど高い。",
             f"桜川（二重線）：北の端の{river_n / 1000:.1f}km付近と南の端の{river_s / 1000:.1f}km付近"
             "（いずれも西の端からの距離）を結んで、斜めに横切る。",
             f"鉄道（JR線）：西の端の北へ{RAIL[0][1] / 1000:.1f}kmから東の端の北へ{RAIL[-1][1] / 1000:.1f}km"
             "まで、ほぼ東西に横切り、桜川を渡る。",
             f"みなみ野駅：{at(*STATION)}。",
             "おもな道路：南の端から北の端へ、駅の西を通る１本。ほぼ東西に、駅の南を通る１本。",
             f"市役所（◎）：{at(*CITY_HALL)}。郵便局（〒）：{at(*POST_OFFICE)}。",
             "学校（文）：" + "、".join(at(*p) for p in SCHOOLS) + "。",
             f"神社（鳥居の記号）：{at(*SHRINE)}。寺院（卍）：{at(*TEMPLE)}。",
             f"三角点（△）：{at(*TRIG_POINT)}、{height(*TRIG_POINT):.1f}m。",
             "標高点（・）：" + "、".join(f"{at(*p)} {height(*p):.0f}m" for p in SPOT_HEIGHTS) + "。",
             "地区名：" + "、".join(f"{name}（{at(x, y)}）" for name, x, y in DISTRICTS) + "。",
             "建物：駅の周りに密集し、台地の上には列をなして並び、桜川の両岸に沿って集まる。",
             "土地利用の記号：桜川沿いの帯状の土地は畑（∨）、その外側の低地は田（||）、"
             "台地の上は茶畑（∴）、北部の丘陵は森林（Λ・Q）で、丘陵の低い所に果樹園（○）。",
             f"破線の枠（いずれも東西{FRAME_W / 1000:.1f}km・南北{FRAME_H / 1000:.2f}km）："
             + "、".join(f"{lab}は南西の角が{at(fx, fy)}" for lab, fx, fy, _ in FRAMES) + "。"]
    return lines


def offset_line(line, dist):
    """The polyline moved sideways by dist (positive to the left of the direction of travel)."""
    d = np.gradient(line, axis=0)
    n = np.stack([-d[:, 1], d[:, 0]], axis=1)
    n /= np.linalg.norm(n, axis=1, keepdims=True)
    return line + n * dist


# -- page 11: the aerial view of frame A -------------------------------------

ROOF_COLOURS = [(92, 98, 110), (70, 72, 78), (150, 82, 60), (168, 166, 158), (104, 120, 140),
                (128, 108, 88)]


TITLE_11 = "写真１"
NOTE_11 = "写真の上が北。"


def page11(out, scale=1):
    w, h, strip = 455, 340, 20
    # Every length in pixels below is times k, so that a larger copy shows the same photograph.
    k = scale
    ss = 2                                   # drawn at twice the size, then reduced
    pw, ph = w * k * ss, (h - strip) * k * ss
    _, fx, fy, _ = FRAMES[0]
    mpp = FRAME_W / pw                       # metres per drawn pixel
    rng = np.random.default_rng(41)

    def to_px(x, y):
        return ((x - fx) / mpp, (fy + FRAME_H - y) / mpp)

    jj, ii = np.mgrid[0:ph, 0:pw]
    X = fx + (ii + 0.5) * mpp
    Y = fy + FRAME_H - (jj + 0.5) * mpp
    near = RIVER[(RIVER[:, 1] > fy - 300) & (RIVER[:, 1] < fy + FRAME_H + 300)]
    D = polyline_distance(X, Y, near)

    img = np.zeros((ph, pw, 3))
    # paddies: 100 m x 30 m plots in a surveyed grid
    px_id = np.floor((X - 1500) / 100.0).astype(int)
    py_id = np.floor((Y - 400) / 30.0).astype(int)
    plot_rng = np.random.default_rng(7)
    shades = plot_rng.integers(0, 1000, size=(64, 64))
    key = shades[px_id % 64, py_id % 64]
    base = np.stack([86 + (key % 7) * 3.0, 118 + (key % 5) * 4.0, 56 + (key % 3) * 3.0], axis=-1)
    fallow = (key % 13) == 0
    base[fallow] = [138, 130, 92]
    flooded = (key % 17) == 5
    base[flooded] = [84, 102, 88]
    fx_frac = ((X - 1500) % 100.0)
    fy_frac = ((Y - 400) % 30.0)
    path = (fx_frac < 1.2) | (fy_frac < 0.9)
    base[path] = [146, 146, 112]
    # rice rows: fine stripes along each plot
    rows = 0.5 + 0.5 * np.sin(Y * 2 * np.pi / 1.1)
    base = base * (0.93 + 0.07 * rows[..., None])
    img[:] = base

    # levee fields: smaller plots with crop rows in either direction
    levee = D < LEVEE_REACH
    lx_id = np.floor((X - 1510) / 42.0).astype(int)
    ly_id = np.floor((Y - 410) / 26.0).astype(int)
    lk = shades[(lx_id * 7) % 64, (ly_id * 3) % 64]
    along_x = (lk % 2) == 0
    stripe = np.where(along_x, np.sin(Y * 2 * np.pi / 1.6), np.sin(X * 2 * np.pi / 1.6))
    veg = np.stack([118 + (lk % 9) * 5.0, 124 + (lk % 6) * 6.0, 70 + (lk % 4) * 6.0], axis=-1)
    soil = np.array([146, 122, 92], dtype=float)
    mix = ((lk % 4) / 3.0)[..., None]
    field = veg * (1 - mix) + soil * mix
    field = field * (0.9 + 0.1 * stripe[..., None])
    lpath = (((X - 1510) % 42.0) < 1.4) | (((Y - 410) % 26.0) < 1.2)
    field[lpath] = [150, 144, 116]
    img[levee] = field[levee]
    img *= (1 + 0.07 * smooth_noise((ph, pw), 14 * k, 8))[..., None]

    # river bed: grass and gravel on the banks, water in the channel
    bank = (D < RIVER_WIDTH / 2 + 16) & (D >= RIVER_WIDTH / 2)
    gravel = smooth_noise((ph, pw), 30 * k, 5) > 0.25
    img[bank] = [112, 132, 78]
    img[bank & gravel] = [180, 174, 156]
    water = D < RIVER_WIDTH / 2
    depth = np.clip(1 - D / (RIVER_WIDTH / 2), 0, 1)
    img[water] = (np.array([78, 98, 92]) * (1 - 0.25 * depth[..., None]))[water]

    im = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8), "RGB")
    dr = ImageDraw.Draw(im)

    def line_px(points, step=6.0):
        line = catmull_rom(points, step) if len(points) > 2 else np.array(points, float)
        return [to_px(x, y) for x, y in line]

    # roads (asphalt) and the farm road along the levee
    for road in ROADS_MAIN:
        dr.line(line_px(road), fill=(118, 118, 114), width=int(9 / mpp), joint="curve")
    for road in ROADS_LOCAL:
        dr.line([to_px(x, y) for x, y in road], fill=(126, 124, 118), width=int(5.5 / mpp),
                joint="curve")
    # railway: ballast, sleepers' shade, two rails; a girder bridge over the water
    rail = line_px(RAIL, 4.0)
    dr.line(rail, fill=(112, 104, 96), width=int(10 / mpp), joint="curve")
    dr.line(rail, fill=(88, 82, 76), width=int(4.5 / mpp), joint="curve")
    for off in (-1.6, 1.6):
        dr.line([(x, y + off / mpp) for x, y in rail], fill=(48, 46, 44), width=2 * k)
    rail_w = catmull_rom(RAIL, 4.0)
    d_rail = polyline_distance(rail_w[:, 0], rail_w[:, 1], near)
    on_bridge = rail_w[d_rail < RIVER_WIDTH / 2 + 14]
    if len(on_bridge):
        a, b = to_px(*on_bridge[0]), to_px(*on_bridge[-1])
        dr.line([(a[0] - 6 * k, a[1] + 9 * k), (b[0] - 6 * k, b[1] + 9 * k)], fill=(40, 52, 50),
                width=int(8 / mpp))
        dr.line([a, b], fill=(70, 74, 80), width=int(7 / mpp))
        dr.line([a, b], fill=(110, 112, 116), width=int(3 / mpp))

    # trees round the shrine, along the banks and by the houses
    trees = []
    sx, sy = SHRINE
    for _ in range(60):
        r = 36 * math.sqrt(rng.random())
        t = rng.random() * 2 * math.pi
        trees.append((sx + r * math.cos(t), sy + r * math.sin(t), rng.uniform(4, 7)))
    for _ in range(70):
        t = rng.uniform(0, 1)
        i = int(t * (len(near) - 1))
        x, y = near[i]
        side = rng.choice([-1, 1])
        nx, ny = near[min(i + 1, len(near) - 1)] - near[max(i - 1, 0)]
        n = math.hypot(nx, ny) or 1
        off = side * rng.uniform(RIVER_WIDTH / 2 + 12, RIVER_WIDTH / 2 + 30)
        trees.append((x - ny / n * off, y + nx / n * off, rng.uniform(2.5, 4.5)))
    houses = [hh for hh in buildings() if fx - 20 < hh[0] < fx + FRAME_W + 20
              and fy - 20 < hh[1] < fy + FRAME_H + 20]
    for hx, hy, *_ in houses:
        for _ in range(2):
            if rng.random() < 0.6:
                trees.append((hx + rng.uniform(-14, 14), hy + rng.uniform(-14, 14),
                              rng.uniform(2.5, 4.0)))

    shadow = (int(2.6 / mpp), int(2.6 / mpp))   # sun from the south-east: shade falls north-west
    # house plots (garden ground), then shadows, then roofs
    for hx, hy, bw, bh, _ in houses:
        x0, y0 = to_px(hx - bw / 2 - 5, hy + bh / 2 + 5)
        x1, y1 = to_px(hx + bw / 2 + 5, hy - bh / 2 - 5)
        dr.rectangle([x0, y0, x1, y1], fill=(138, 136, 116))
    for tx, ty, r in trees:
        cx, cy = to_px(tx, ty)
        rp = r / mpp
        dr.ellipse([cx - rp - shadow[0], cy - rp - shadow[1], cx + rp - shadow[0], cy + rp - shadow[1]],
                   fill=(40, 48, 34))
    for hx, hy, bw, bh, _ in houses:
        x0, y0 = to_px(hx - bw / 2, hy + bh / 2)
        x1, y1 = to_px(hx + bw / 2, hy - bh / 2)
        dr.rectangle([x0 - shadow[0], y0 - shadow[1], x1 - shadow[0], y1 - shadow[1]], fill=(38, 40, 38))
    # the shrine hall inside its grove
    hx0, hy0 = to_px(sx - 6, sy + 5)
    hx1, hy1 = to_px(sx + 6, sy - 9)
    for tx, ty, r in trees:
        cx, cy = to_px(tx, ty)
        rp = r / mpp
        g = int(rng.integers(-10, 10))
        dr.ellipse([cx - rp, cy - rp, cx + rp, cy + rp], fill=(52 + g, 78 + g, 44 + g))
        dr.ellipse([cx - rp * 0.35, cy - rp * 0.35, cx + rp * 0.35, cy + rp * 0.35],
                   fill=(74 + g, 100 + g, 58 + g))
    dr.rectangle([hx0 - shadow[0], hy0 - shadow[1], hx1 - shadow[0], hy1 - shadow[1]], fill=(30, 34, 30))
    dr.rectangle([hx0, hy0, hx1, hy1], fill=(96, 90, 84))
    for hx, hy, bw, bh, colour in houses:
        x0, y0 = to_px(hx - bw / 2, hy + bh / 2)
        x1, y1 = to_px(hx + bw / 2, hy - bh / 2)
        rc = np.array(ROOF_COLOURS[colour], dtype=float)
        lit, dark = tuple((rc * 1.12).clip(0, 255).astype(int)), tuple((rc * 0.82).astype(int))
        if bw >= bh:   # ridge runs east-west: the south slope catches the sun
            mid = (y0 + y1) / 2
            dr.rectangle([x0, y0, x1, mid], fill=dark)
            dr.rectangle([x0, mid, x1, y1], fill=lit)
        else:
            mid = (x0 + x1) / 2
            dr.rectangle([x0, y0, mid, y1], fill=dark)
            dr.rectangle([mid, y0, x1, y1], fill=lit)

    # photographic finish: soften, uneven exposure, grain, darker corners
    fine = np.random.default_rng(43).normal(0, 9, (ph, pw, 3))
    im = Image.fromarray(np.clip(np.asarray(im, dtype=float) + fine, 0, 255).astype(np.uint8), "RGB")
    im = im.filter(ImageFilter.GaussianBlur(0.8 * k)).resize((w * k, (h - strip) * k), Image.LANCZOS)
    arr = np.asarray(im, dtype=float)
    arr = arr * 0.94 + np.array([150, 156, 160]) * 0.06    # a little haze
    light = (1 + 0.06 * smooth_noise(arr.shape[:2], 60 * k, 3)
             + 0.03 * smooth_noise(arr.shape[:2], 15 * k, 4))
    yy, xx = np.mgrid[0:arr.shape[0], 0:arr.shape[1]]
    half_h, half_w = arr.shape[0] / 2, arr.shape[1] / 2
    r2 = ((xx - half_w) / half_w) ** 2 + ((yy - half_h) / half_h) ** 2
    light = light * (1 - 0.10 * r2)
    grain = np.random.default_rng(42).normal(0, 4.5, arr.shape)
    arr = arr * light[..., None] + grain
    arr = (arr - 128) * 1.05 + 128
    photo = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")

    page = Image.new("RGB", (w * k, h * k), "white")
    page.paste(photo, (0, strip * k))
    d = ImageDraw.Draw(page)
    font = ImageFont.truetype(GOTHIC, 13 * k)
    small = ImageFont.truetype(GOTHIC, 11 * k)
    d.text((5 * k, 3 * k), TITLE_11, font=font, fill="black")
    d.text(((w - 6) * k, 4 * k), NOTE_11, font=small, fill="black", anchor="ra")
    save_jpeg(page, figure_file(out, "page11", scale), w, h, scale=scale)


def alt11():
    return [TITLE_11, NOTE_11,
            "ある範囲を真上から撮影した空中写真。",
            "写真の上の辺の中央やや右から下の辺の左寄りへ、川が斜めに横切る。"
            "川の両岸には草地と白っぽい砂利の河原がある。",
            "写真の中ほどを鉄道がほぼ東西に横切り、橋で川を渡る。",
            "川に沿った幅の広い帯の中は、茶色や黄緑色がまじる小さな区画の畑である。"
            "その外側（写真の左の端と右下）には、緑色の、より大きな長方形の区画の田が広がる。",
            "川の東側の上半分に家屋が集まり、その中にこんもりとした樹林があって、林の中に建物が一つ見える。"
            "下の辺の近くにも、川の東側に家屋が数軒ある。川岸には樹木が点々と並ぶ。",
            "写真の上部を、細い道路が左の端から川の近くまで斜めに通る。"]


PAGES = [page01, page02, page03, page04, page05, page06, page07, page08, page09, page10, page11]
SCALES = (1, 2)   # pageNN.jpg, and pageNN@2x.jpg for high-density screens
ALTS = [alt01, alt02, alt03, alt04, alt05, alt06, alt07, alt08, alt09, alt10, alt11]


def main(argv):
    out = pathlib.Path(argv[1]) if len(argv) > 1 else HERE.parent.parent / "content" / "figures"
    out.mkdir(parents=True, exist_ok=True)
    for page, alt in zip(PAGES, ALTS):
        for scale in SCALES:
            page(out, scale)
        save_text(out / f"{page.__name__}.txt", alt())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
