#!/usr/bin/python3
"""Draw the figures of section 2 of the paper (資源と産業): page05 ... page08.

The numbers behind the charts are the plain data below; the coastlines of 図８ come from
coast_a.json beside this file.

Usage: section2.py [OUTDIR]   (OUTDIR defaults to content/figures)
"""
import math
import pathlib
import sys

import numpy as np

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from figcommon import (SECTIONS_1_TO_3, figure_file, load_coast, new_figure,  # noqa: E402
                       one_line, run, save_jpeg, series_text)

import matplotlib.pyplot as plt  # noqa: E402  (figcommon picks the backend)
from matplotlib.patches import Circle  # noqa: E402

title, note, plain_axes = SECTIONS_1_TO_3.title, SECTIONS_1_TO_3.note, SECTIONS_1_TO_3.plain_axes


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
    ("b", 1.0, 2.0, "原料1トンに、どこでも得られる\n原料を加えて製品2トンができる場合"),
]

# Fig. 8: copper mine production 2021, share of world total (%).
# (name, lon, lat, share, label dx, label dy in degrees)
FIG8_PRODUCERS = [
    ("チリ", -71.0, -27.0, 26.7, -20.0, 1.0),
    ("ペルー", -75.5, -10.0, 10.5, -14.5, 0.0),
    ("中国", 105.0, 33.0, 8.6, 43.0, -13.0),
    ("コンゴ民主\n共和国", 24.5, -5.0, 8.6, -21.5, -4.0),
    ("アメリカ合衆国", -111.0, 36.0, 5.7, -52.0, -10.0),
    ("オーストラリア", 134.0, -25.0, 4.3, -28.0, -21.0),
    ("ロシア", 90.0, 58.0, 3.8, 7.0, 2.0),
    ("ザンビア", 27.5, -14.0, 3.8, 24.0, -19.0),
]
# Labels set out at sea, clear of the coastlines, and joined to their circle by a line:
# name -> the side of the label the line meets.
FIG8_LEADERS = {"中国": "left", "チリ": "right", "ペルー": "right", "コンゴ民主\n共和国": "right",
               "ザンビア": "left"}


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
    lines = [TITLE_05,
             "４種類の農作物ア〜エについて、生産量の上位５か国と、それぞれの国が世界の生産量に占める"
             "割合を示した横棒グラフ。1位の国の割合はイで最も大きく、エで最も小さい。",
             "図の注記：" + NOTE_05]
    for lab, rows in FIG5_CROPS:
        lines.append(f"{lab}　" + "、".join(f"{i}位 {name} {v:.1f}％"
                                           for i, (name, v) in enumerate(rows, 1)) + "。")
    return lines


TITLE_06 = "図６　４か国の漁獲量と養殖業生産量の推移"
NOTE_06 = "FAOの資料をもとに作成（概数）。\n海藻類を含まない。"


def page06(out, scale=1):
    w, h = 466, 332
    fig = new_figure(w, h)
    boxes = [(0.1, 0.565), (0.6, 0.565), (0.1, 0.15), (0.6, 0.15)]
    years = FIG6_YEARS
    for (lab, top, cap, aq), (x0, y0) in zip(FIG6_FISH, boxes):
        ax = fig.add_axes([x0, y0, 0.34, 0.27])
        ax.plot(years, cap, color="black", lw=1.4, label="漁獲量")
        ax.plot(years, aq, color="black", lw=1.1, ls=(0, (4, 2)), label="養殖業生産量")
        ax.set_xlim(1958, 2022)
        ax.set_ylim(0, top)
        ax.set_xticks([1960, 1980, 2000, 2020])
        ax.set_yticks(np.linspace(0, top, 4 if top in (12, 15, 60) else 5))
        plain_axes(ax)
        ax.tick_params(labelsize=7)
        ax.set_title(lab, fontsize=10.5, loc="center", pad=2)
        # the unit above the axis, clear of the top tick label; the year unit to the right
        # of the last year, away from the panel below
        ax.annotate("（百万トン）", xy=(0, 1), xycoords="axes fraction", xytext=(-22, 6),
                    textcoords="offset points", fontsize=7, ha="left", va="bottom")
        ax.annotate("年", xy=(1, 0), xycoords="axes fraction", xytext=(5, -3.5),
                    textcoords="offset points", fontsize=7, ha="left", va="top")
    fig.legend(*fig.axes[0].get_legend_handles_labels(), loc="lower center", ncol=2,
               fontsize=8, frameon=False, bbox_to_anchor=(0.62, 0.0))
    title(fig, TITLE_06)
    # The box shows the top 329 rows: the footnote stays clear of its lower edge.
    note(fig, NOTE_06, y=9 / h, size=7)
    save_jpeg(fig, figure_file(out, "page06", scale), w, h, scale=scale)


def man_tonnes(million_tonnes):
    """Million tonnes as 万トン: every value of the chart is then a whole number, read out
    in one format."""
    return f"{round(million_tonnes * 100):,}"


def alt06():
    years = [f"{y}年" for y in FIG6_YEARS]
    lines = [TITLE_06,
             "４か国ア〜エについて、1960年から2020年まで5年ごとの漁獲量（実線）と養殖業生産量（破線）"
             "を示した折れ線グラフで、縦軸の目盛りの上限は国ごとに異なる。"
             "アは養殖業生産量が1990年代に急増して漁獲量を上回り、イは漁獲量の増減が激しく養殖業生産量は"
             "ごくわずか、ウは漁獲量が1980年代半ばに最大となってから大きく減り、エは両方とも増え続けている。",
             "図の注記：" + one_line(NOTE_06) + "グラフの縦軸は百万トン単位。以下の数値は万トン単位。"]
    for lab, top, cap, aq in FIG6_FISH:
        lines += [f"{lab}　縦軸の目盛りの上限は{man_tonnes(top)}万トン。",
                  f"{lab}　漁獲量（万トン）：" + series_text(years, cap, man_tonnes) + "。",
                  f"{lab}　養殖業生産量（万トン）：" + series_text(years, aq, man_tonnes) + "。"]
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
    lines = [TITLE_07,
             "工場の位置と輸送費の関係を示す２つの模式的なグラフa・bで、横軸は原料産地Mから市場Wまでの"
             "工場の位置、縦軸は輸送費。どちらのグラフにも、原料の輸送費、製品の輸送費、総輸送費の"
             "３本の直線が引かれている。",
             "図の注記：" + NOTE_07.replace("（km）", "（キロメートル）"),
             "横軸の左端が原料産地M、右端が市場Wで、その間は100キロメートル。"
             "縦軸は輸送費で、目盛りは240まである。"]
    for lab, raw_t, prod_t, cap in FIG7_CASES:
        lines.append(f"{lab}　{one_line(cap)}。")
        for x, where in ((0, "原料産地M"), (50, "中間"), (100, "市場W")):
            raw, prod = raw_t * x, prod_t * (100 - x)
            lines.append(f"{lab}　工場が{where}（{x}キロメートル）にあるとき、原料の輸送費 {raw:g}、"
                         f"製品の輸送費 {prod:g}、総輸送費 {raw + prod:g}。")
    return lines


TITLE_08 = "図８　ある鉱産資源の産出量上位８か国と世界の産出量に占める割合（2021年）"
NOTE_08 = "産出量は鉱石に含まれる金属の量。U.S. Geological Surveyの資料をもとに作成（概数）。"


def page08(out, scale=1):
    w, h = 612, 299
    fig = new_figure(w, h)
    ax = fig.add_axes([0.0075, 0.085, 0.985, 0.82])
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
    # The box shows the top 297 rows: the footnote stays clear of its lower edge.
    note(fig, NOTE_08, y=7 / h, size=7)
    save_jpeg(fig, figure_file(out, "page08", scale), w, h, scale=scale)


def alt08():
    lines = [TITLE_08,
             "世界地図の上に、ある鉱産資源の産出量上位８か国を、世界の産出量に占める割合に比例した面積の"
             "円で示した図。南アメリカ西岸の２か国の円が大きく、ほかにアジア東部、アフリカ中南部、"
             "北アメリカ、オーストラリア、シベリアに円がある。",
             "図の注記：" + NOTE_08,
             "大きさの目安として、20％の円、10％の円、5％の円が左下に添えてある。"]
    lines += [f"{one_line(name)}　世界の産出量の{share:.1f}％。"
              for name, _, _, share, *_ in FIG8_PRODUCERS]
    return lines


PAGES = [page05, page06, page07, page08]
ALTS = [alt05, alt06, alt07, alt08]

if __name__ == "__main__":
    sys.exit(run(sys.argv, PAGES, ALTS))
