#!/usr/bin/python3
"""第5問 of the second paper (南アジア): 図１３–図１５, 表３, six slots.

The first paper's 第5問 treats South America, so this one treats South Asia.  The
statistics are rounded published values kept as plain data below; the coastline of the
map is a hand-simplified outline in degrees of longitude and latitude.

Usage: section5.py OUTDIR   (draws the figures into OUTDIR/figures and prints the slots)
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from common45 import (GREY, INK, LIGHT, MID, WATER, figure_entry, new_figure,  # noqa: E402
                      note, one_line, pairing_choices, plain_axes, save_figure,
                      series_text, slot, slot_html, title)

from matplotlib.patches import Ellipse, Polygon  # noqa: E402

# --- 図１３: South Asia -------------------------------------------------------------------
LON0, LON1, LAT0, LAT1 = 62.0, 98.0, 5.0, 36.0

# The mainland coast from the map's western edge to its eastern edge, (lon, lat).
MAINLAND = [
    (62.0, 25.2), (62.3, 25.1), (63.5, 25.2), (64.6, 25.2), (65.5, 25.35), (66.6, 25.4),
    (67.0, 24.85), (67.3, 24.3), (67.6, 23.8), (68.4, 23.6), (68.7, 23.2), (69.3, 22.8),
    (70.2, 22.9), (69.5, 22.4), (69.0, 22.3), (69.1, 21.8), (69.6, 21.5), (70.4, 20.9),
    (71.0, 20.75), (71.6, 20.9), (72.1, 21.3), (72.3, 21.8), (72.6, 22.2), (72.7, 21.6),
    (72.8, 21.1), (72.85, 20.4), (72.7, 19.5), (72.85, 18.9), (73.0, 18.2), (73.3, 17.0),
    (73.6, 16.0), (73.8, 15.4), (74.1, 14.8), (74.5, 13.9), (74.8, 12.9), (75.3, 12.0),
    (75.7, 11.3), (76.0, 10.6), (76.25, 9.95), (76.4, 9.3), (76.6, 8.9), (77.0, 8.4),
    (77.55, 8.08), (78.1, 8.6), (78.4, 9.1), (79.2, 9.3), (79.0, 9.8), (79.3, 10.3),
    (79.85, 10.3), (79.85, 11.0), (79.8, 11.9), (80.25, 13.1), (80.2, 14.0), (80.1, 15.0),
    (80.3, 15.7), (81.1, 15.8), (81.3, 16.3), (82.3, 16.6), (82.6, 17.0), (83.3, 17.7),
    (84.0, 18.3), (84.8, 19.2), (85.8, 19.8), (86.5, 20.2), (87.0, 20.8), (86.9, 21.4),
    (87.5, 21.6), (88.1, 21.7), (89.0, 21.8), (89.8, 22.0), (90.5, 22.1), (91.0, 22.5),
    (91.8, 22.3), (92.0, 21.4), (92.3, 20.7), (92.9, 20.1), (93.6, 19.4), (94.3, 18.0),
    (94.5, 16.6), (94.3, 16.0), (95.3, 15.8), (96.3, 16.4), (97.6, 16.5), (97.7, 15.5),
    (98.0, 15.0)]
SRI_LANKA = [
    (80.0, 9.8), (80.3, 9.8), (80.6, 9.4), (81.2, 8.6), (81.7, 7.7), (81.85, 7.0), (81.6, 6.4),
    (81.1, 6.1), (80.6, 5.95), (80.2, 6.05), (79.95, 6.6), (79.85, 6.93), (79.8, 7.6),
    (79.75, 8.2), (79.9, 8.6), (79.9, 9.0), (80.0, 9.5)]
RIVERS = {
    "インダス川": [(67.5, 24.0), (68.4, 25.4), (68.9, 27.7), (70.6, 29.4), (71.3, 31.2),
                   (72.2, 33.2), (73.5, 35.3), (75.5, 35.6), (77.5, 34.4), (79.0, 32.8)],
    "ガンジス川": [(79.0, 31.0), (78.2, 29.9), (80.3, 26.5), (81.9, 25.4), (83.0, 25.3),
                   (85.1, 25.6), (87.3, 25.2), (88.1, 24.5), (89.2, 23.8), (90.3, 23.3),
                   (90.6, 22.9), (90.8, 22.4)],
    "ブラマプトラ川": [(82.0, 30.6), (85.0, 29.3), (88.6, 29.3), (91.5, 29.3), (94.5, 29.4),
                       (95.3, 28.2), (94.0, 26.9), (91.7, 26.2), (90.0, 25.9), (89.7, 25.2),
                       (89.8, 24.0), (90.3, 23.3)],
}
# (label, centre lon, lat, width, height, angle): the areas the questions ask about.
REGIONS = [("A", 71.5, 27.0, 5.0, 4.0, 0), ("B", 77.0, 18.5, 6.0, 5.0, 0),
           ("C", 89.6, 23.0, 3.6, 2.6, 0), ("D", 84.0, 28.6, 9.0, 2.2, -18)]
CITIES = [("P", "デリー", 77.2, 28.6), ("Q", "ムンバイ", 72.9, 19.1), ("R", "コロンボ", 79.9, 6.9)]
LAT_SCALE = 1.064   # 1 / cos 20°: the map is true to scale near the middle of its latitudes


def degrees(lat, lon):
    """A place to the nearest degree, as read off the map's grid."""
    return f"北緯約{round(lat)}度、東経約{round(lon)}度"


def figure13(out):
    w, h = 450, 350
    fig = new_figure(w, h)
    title(fig, "図１３　南アジアの略図")
    ax = fig.add_axes([0.03, 0.1, 0.94, 0.8])
    ax.set_xlim(LON0, LON1)
    ax.set_ylim(LAT0, LAT1)
    ax.set_aspect(LAT_SCALE)
    ax.set_facecolor(WATER)
    land = MAINLAND + [(LON1, LAT1), (LON0, LAT1)]
    ax.add_patch(Polygon(land, closed=True, facecolor="white", edgecolor=INK, lw=0.7, zorder=1))
    ax.add_patch(Polygon(SRI_LANKA, closed=True, facecolor="white", edgecolor=INK, lw=0.7,
                         zorder=1))
    for lon in (70, 80, 90):
        ax.axvline(lon, color=GREY, lw=0.4, ls=(0, (3, 3)), zorder=2)
    for lat in (10, 20, 30):
        ax.axhline(lat, color=GREY, lw=0.4, ls=(0, (3, 3)), zorder=2)
    ax.set_xticks([70, 80, 90])
    ax.set_xticklabels(["東経70度", "80度", "90度"])
    ax.set_yticks([10, 20, 30])
    ax.set_yticklabels(["北緯10度", "20度", "30度"])
    ax.tick_params(labelsize=7.5, length=0, pad=2, colors=INK)
    ax.yaxis.tick_right()
    for s in ax.spines.values():
        s.set_linewidth(0.8)
    for name, pts in RIVERS.items():
        xs, ys = zip(*pts)
        ax.plot(xs, ys, color="#4a6f8a", lw=0.9, zorder=3)
    ax.text(63.0, 28.9, "インダス川", fontsize=7.5, color="#2f4b60", zorder=5)
    ax.text(81.0, 24.2, "ガンジス川", fontsize=7.5, color="#2f4b60", zorder=5)
    # the text names all three rivers, so the picture does too
    ax.text(88.6, 30.5, "ブラマプトラ川", fontsize=7.5, color="#2f4b60", zorder=5)
    for label, lon, lat, ew, eh, angle in REGIONS:
        ax.add_patch(Ellipse((lon, lat), ew, eh * LAT_SCALE, angle=angle, facecolor="none",
                             edgecolor=INK, lw=0.8, hatch="....", zorder=4))
        ax.text(lon, lat, label, ha="center", va="center", fontsize=10, zorder=6,
                bbox=dict(boxstyle="square,pad=0.12", facecolor="white", edgecolor=INK, lw=0.6))
    for label, _, lon, lat in CITIES:
        ax.plot(lon, lat, marker="o", markersize=5, color=INK, zorder=6)
        dx = -0.8 if label != "R" else -0.9
        ax.text(lon + dx, lat + 0.4, label, ha="right", va="bottom", fontsize=10, zorder=6,
                fontweight="bold")
    ax.text(64.5, 15.0, "アラビア海", fontsize=8.5, color="#2f4b60")
    ax.text(85.5, 14.0, "ベンガル湾", fontsize=8.5, color="#2f4b60")
    note(fig, "国境は省略した。A〜Dは地域、P〜Rは都市を示す。", y=0.015)
    save_figure(fig, out, "s5_map", w, h)
    lines = ["図１３　南アジアの略図",
             "インド半島を中心とする南アジアの略図。西はアラビア海、東はベンガル湾に面し、"
             "半島の南東の沖にスリランカの島がある。国境は描かれていない。"
             "インダス川、ガンジス川、ブラマプトラ川が描かれ、A〜Dの4つの地域と、"
             "P〜Rの3つの都市が記されている。",
             "図の注記：国境は省略した。A〜Dは地域、P〜Rは都市を示す。",
             "緯線は北緯10度、20度、30度、経線は東経70度、80度、90度に引いてある。"]
    where = {"A": "インダス川の下流と中流の東側、アラビア海から内陸へ入ったところ",
             "B": "インド半島の中央部の内陸",
             "C": "ガンジス川とブラマプトラ川が合流してベンガル湾に注ぐ河口付近",
             "D": "ガンジス川の上流部の北側、東西に細長くのびる地域"}
    for label, lon, lat, *_ in REGIONS:
        lines.append(f"{label}：{degrees(lat, lon)}を中心とする地域。{where[label]}。")
    place = {"P": "ガンジス川の上流部の西にある内陸の都市", "Q": "インド半島の西岸にあり、アラビア海に面する都市",
             "R": "スリランカの島の西岸にある都市"}
    for label, _, lon, lat in CITIES:
        lines.append(f"{label}：{degrees(lat, lon)}。{place[label]}。")
    return figure_entry(out, "図１３", "s5_map", lines)


# --- 図１４: climate of P, Q, R (mean temperature, precipitation) -------------------------
MONTHS = [f"{m}月" for m in range(1, 13)]
CLIMATE = {
    # ア: Mumbai (Q) -- temperature: IMD Santacruz; rain rounded
    "ア": ([24.9, 25.5, 27.3, 29.2, 30.7, 29.3, 27.7, 27.5, 27.9, 29.1, 28.7, 26.7],
          [1, 0, 1, 1, 10, 530, 920, 590, 340, 90, 15, 5]),
    # イ: Colombo (R) -- rain: the city's published normals, rounded to 10
    "イ": ([27.0, 27.3, 28.0, 28.3, 28.4, 28.0, 27.7, 27.7, 27.6, 27.1, 26.8, 26.8],
          [80, 60, 110, 250, 340, 200, 130, 100, 170, 360, 310, 150]),
    # ウ: New Delhi, Safdarjung (P)
    "ウ": ([14.0, 17.5, 23.0, 29.0, 33.0, 33.5, 32.0, 30.5, 29.5, 26.5, 20.5, 15.5],
          [19, 22, 19, 13, 29, 81, 196, 227, 128, 14, 4, 8]),
}
TITLE_14 = "図１４　いくつかの都市の月平均気温と月降水量"
NOTE_14 = ("棒グラフは月降水量、折れ線は月平均気温。おもに1991〜2020年の平年値。\n"
           "インド気象局、スリランカ気象局の資料などをもとに作成（概数）。")


def figure14(out):
    w, h = 600, 300
    fig = new_figure(w, h)
    title(fig, TITLE_14)
    lefts = [0.08, 0.395, 0.71]
    for i, (label, (temps, rain)) in enumerate(CLIMATE.items()):
        ax = fig.add_axes([lefts[i], 0.22, 0.22, 0.6])
        ax2 = ax.twinx()
        ax.bar(range(1, 13), rain, color=MID, width=0.7, zorder=2)
        ax2.plot(range(1, 13), temps, color=INK, lw=1.4, marker="o", markersize=2.5, zorder=3)
        ax.set_ylim(0, 1000)
        ax2.set_ylim(0, 40)
        ax.set_xlim(0.4, 12.6)
        ax.set_xticks([1, 4, 7, 10, 12])
        ax.set_xticklabels(["1", "4", "7", "10", "12"])
        ax.set_yticks(range(0, 1001, 200))
        ax2.set_yticks(range(0, 41, 10))
        ax.tick_params(labelsize=7.5, length=2.5, colors=INK)
        ax2.tick_params(labelsize=7.5, length=2.5, colors=INK)
        if i != 0:
            ax.set_yticklabels([])
        if i != 2:
            ax2.set_yticklabels([])
        ax.grid(axis="y", color=LIGHT, lw=0.4, zorder=0)
        for a in (ax, ax2):
            a.spines["top"].set_visible(False)
            for s in a.spines.values():
                s.set_linewidth(0.7)
        # The panel's letter sits inside its top-left corner, clear of the axis titles.
        ax.text(2.6, 975, label, fontsize=11, ha="center", va="top", color=INK, zorder=4)
        ax.text(12.6, -95, "（月）", fontsize=7, ha="left", va="top")
    fig.text(0.015, 0.84, "降水量（ミリメートル）", fontsize=7.5, ha="left", va="bottom")
    fig.text(0.985, 0.84, "気温（度）", fontsize=7.5, ha="right", va="bottom")
    note(fig, NOTE_14, y=0.015, size=7.5)
    save_figure(fig, out, "s5_climate", w, h)
    lines = [TITLE_14,
             "3つの都市ア〜ウの月平均気温（折れ線）と月降水量（棒）のグラフ。"
             "アは一年中24.9度から30.7度の間と高く、6月から9月に降水が集中し、7月は900ミリメートルを超えるが、"
             "12月から4月はほとんど降らない。イは一年中27度前後でほとんど変わらず、どの月にも"
             "降水があり、5月と10月の2回、降水の山がある。ウは1月が14度と低く、5月と6月が33度台と"
             "最も高い、気温の年較差が大きい都市で、降水は7月と8月に多い。",
             "図の注記：" + one_line(NOTE_14),
             "縦軸は、降水量が0から1000ミリメートル、気温が0から40度で、3つのグラフで共通。"]
    for label, (temps, rain) in CLIMATE.items():
        lines.append(f"{label}　月平均気温（度）：" + series_text(MONTHS, temps, "{:.1f}".format)
                     + f"。年平均 {sum(temps) / 12:.1f}。")
        lines.append(f"{label}　月降水量（ミリメートル）：" + series_text(MONTHS, rain, "{:d}".format)
                     + f"。年合計 {sum(rain):,}。")
    return figure_entry(out, "図１４", "s5_climate", lines)


# --- 図１５: export composition ------------------------------------------------------------
# Shares (%) of the value of goods exported.  ア: Bangladesh, FY2021/22 (total 52.08
# billion dollars; garments 42.61, leather 1.25, jute 1.13).  イ: Sri Lanka 2021 (12.5;
# garments and textiles 5.4, tea 1.3, rubber products 1.01).  ウ: India FY2021/22 (422;
# engineering goods 111, petroleum products 67.5, gems and jewellery 39, pharmaceuticals 24.6).
EXPORTS = {
    "ア": [("衣類", 82), ("皮革・皮革製品", 2), ("ジュート・ジュート製品", 2)],
    "イ": [("衣類・繊維品", 43), ("茶", 10), ("ゴム製品", 8)],
    "ウ": [("機械類・金属製品", 26), ("石油製品", 16), ("宝石・宝飾品", 9), ("医薬品", 6)],
}
TITLE_15 = "図１５　いくつかの国の輸出品目の構成"
NOTE_15 = ("輸出額に占める割合。統計年次は2021年または2021年度。\n"
           "各国政府の資料をもとに作成（概数）。")
SHADES = ["#3a3a3a", "#7a7a7a", "#a8a8a8", "#cfcfcf"]


def fits(text, share):
    """Whether a label fits inside its bar: a character is about 1.8 points of 100 wide."""
    return len(text) * 1.8 < share


def figure15(out):
    w, h = 600, 260
    fig = new_figure(w, h)
    title(fig, TITLE_15)
    ax = fig.add_axes([0.06, 0.22, 0.91, 0.6])
    labels = list(EXPORTS)
    for row, label in enumerate(labels):
        y = len(labels) - 1 - row
        left = 0
        unlabelled = []     # (start, end) of the segments too narrow for their label
        for i, (item, share) in enumerate(EXPORTS[label]):
            ax.barh(y, share, left=left, height=0.62, color=SHADES[i], edgecolor="white", lw=0.8)
            text = f"{item} {share}"
            if fits(text, share):
                ax.text(left + share / 2, y, text, ha="center", va="center", fontsize=7.5,
                        color="white" if i < 2 else INK)
            else:
                unlabelled.append((left, left + share))
            left += share
        small = [f"{item} {share}" for item, share in EXPORTS[label]
                 if not fits(f"{item} {share}", share)]
        ax.barh(y, 100 - left, left=left, height=0.62, color="white", edgecolor=INK, lw=0.6)
        rest = f"その他 {100 - left}"
        ax.text(left + (100 - left) / 2, y, rest, ha="center", va="center", fontsize=7.5)
        if small:
            # a bracket under the narrow segments, and their label hung from its right end, so
            # that the label is not read as the wide segment's beside it
            start, end = unlabelled[0][0], unlabelled[-1][1]
            ax.plot([start, start, end, end], [y - 0.31, y - 0.35, y - 0.35, y - 0.31],
                    color=INK, lw=0.7, solid_joinstyle="miter")
            order = "（左から）" if len(small) > 1 else ""
            ax.text(end, y - 0.45, "、".join(small) + order, ha="right", va="top",
                    fontsize=7, color=INK)
    ax.set_yticks(range(len(labels)))
    ax.set_yticklabels(labels[::-1], fontsize=10.5)
    ax.set_xlim(0, 100)
    ax.set_ylim(-0.75, len(labels) - 0.5)
    ax.set_xticks(range(0, 101, 20))
    plain_axes(ax)
    ax.tick_params(axis="y", length=0)
    ax.text(100, -1.25, "（％）", fontsize=8, ha="right", va="top")
    note(fig, NOTE_15, y=0.015, size=7.5)
    save_figure(fig, out, "s5_exports", w, h)
    lines = [TITLE_15,
             "3つの国ア〜ウの輸出額に占めるおもな品目の割合を、帯グラフで示した図。"
             "アは衣類が8割余りを占め、イは衣類・繊維品が4割余りで茶とゴム製品が続き、"
             "ウは機械類・金属製品、石油製品、宝石・宝飾品、医薬品などに分かれ、"
             "その他が4割余りを占める。",
             "図の注記：" + one_line(NOTE_15)]
    for label, items in EXPORTS.items():
        rest = 100 - sum(s for _, s in items)
        lines.append(f"{label}　輸出額に占める割合（％）："
                     + "、".join(f"{item} {share}" for item, share in items)
                     + f"、その他 {rest}。")
    return figure_entry(out, "図１５", "s5_exports", lines)


# --- 表３: three countries ---------------------------------------------------------------------
# Population 2021 (国連「World Population Prospects 2022」), area, and the three largest
# religions in the latest census: Sri Lanka 2012, Nepal 2021, Bangladesh 2022.
TABLE3 = [("ア", "2,180", "6.6", "仏教 70.2、ヒンドゥー教 12.6、イスラーム 9.7"),
          ("イ", "3,000", "14.7", "ヒンドゥー教 81.2、仏教 8.2、イスラーム 5.1"),
          ("ウ", "16,940", "14.8", "イスラーム 91.0、ヒンドゥー教 7.9、仏教 0.6")]


def table3_html():
    rows = ["<p><b>表３　南アジアのいくつかの国の人口、面積、宗教別人口の割合</b></p>",
            '<table border="1" cellpadding="4" cellspacing="0">',
            "<tr><th></th><th>人口（万人）<br>2021年</th><th>面積<br>（万平方キロメートル）</th>"
            "<th>宗教別人口の割合（％）<br>上位3つ</th></tr>"]
    for label, pop, area, religions in TABLE3:
        rows.append(f'<tr><td align="center">{label}</td><td align="right">{pop}</td>'
                    f'<td align="right">{area}</td><td>{religions}</td></tr>')
    rows.append("</table>")
    rows.append('<p><span style="font-size:small">人口は国連「World Population Prospects 2022」、'
                "面積は各国の政府統計、宗教別人口の割合は各国の国勢調査（2012〜2022年）をもとに作成（概数）。</span></p>")
    return "\n".join(rows) + "\n"


# --- the questions ----------------------------------------------------------------------

def q1():
    choices = [
        "Aでは、沖合を流れる寒流の影響で大気が安定し、降水がほとんどないため、砂漠が広がっている。",
        "Bには、玄武岩が風化してできた肥沃な黒色の土壌が分布し、綿花の栽培が盛んである。",
        "Cには、大河川の三角州が広がり、乾燥した気候のもとで、灌漑によって小麦がおもに"
        "栽培されている。",
        "Dは、古期造山帯に属し、長い間の侵食によってなだらかな山地となっている。",
    ]
    html = ("<h3>問1</h3>\n<p>図１３中のA〜Dの地域の自然環境と農業について述べた文として"
            "最も適当なものを、次の①〜④のうちから一つ選べ。</p>\n"
            + slot_html("5-問1", 3, choices))
    explanation = (
        "正解は②。Bはインド半島の中央部のデカン高原である。ここには、かつて大量に噴出した溶岩"
        "（玄武岩）が広く台地をつくっており、それが風化してできた黒色の土壌（レグール）が分布する。"
        "レグールは水分や養分を保ちやすく、雨の少ない内陸でも綿花がよく育つため、"
        "綿花の大産地となった。\n"
        "土壌は、もとになった岩石と気候から考えると、その上の農業と結びつけて理解できる。")
    wrong = {
        1: "①は誤り。Aはインダス川の東に広がるタール砂漠で、海岸から離れた内陸にある。"
           "乾燥しているのは、亜熱帯高圧帯の影響を受けるうえ、夏の南西季節風による雨が"
           "この地域にはあまり届かないためで、沖合の寒流によるものではない。",
        3: "③は誤り。Cはガンジス川とブラマプトラ川の河口付近の三角州で、夏の季節風によって"
           "降水量が多い。低く湿った土地では稲作と、繊維作物のジュートの栽培が盛んであり、"
           "乾燥した気候のもとで灌漑による小麦栽培が中心の地域ではない。",
        4: "④は誤り。Dはヒマラヤ山脈で、インド半島をのせたプレートがユーラシアプレートに衝突して"
           "高く持ち上げられた新期造山帯に属する。現在も隆起が続き、8000メートルを超える"
           "高く険しい山々が連なる。",
    }
    return html, slot("5-問1", "第5問　問1", choices, 2, 3, explanation, wrong)


def q2():
    choices = pairing_choices("P", "Q", "R")
    html = ("<h3>問2</h3>\n<p>次の図１４中のア〜ウは、図１３中の都市P〜Rのいずれかにおける月平均"
            "気温と月降水量を示したものである。P〜Rとア〜ウとの正しい組合せを、次の①〜⑥のうち"
            "から一つ選べ。</p>\n" + slot_html("5-問2", 3, choices))
    explanation = (
        "正解は④（ア：Q、イ：R、ウ：P）。アは6月から9月に降水が集中し（7月は920ミリメートル）、"
        "1月から4月はほとんど降らない。夏の南西季節風が、アラビア海から湿った空気を運んで"
        "西ガーツ山脈の手前に多量の雨を降らせる、インド半島の西岸のQ（ムンバイ）である。"
        "イは各月の気温が26.8〜28.4度とほとんど変わらず、どの月にも降水がある。赤道に近い"
        "スリランカの島のR（コロンボ）で、季節風の向きが変わる前後の5月（340ミリメートル）と"
        "10月（360ミリメートル）に降水が多い。ウは1月が14.0度、6月が33.5度と年較差が大きく、"
        "降水は7月（196ミリメートル）と8月（227ミリメートル）に多い。海から離れた内陸の北部に"
        "あるP（デリー）である。\n"
        "南アジアの気候は、季節風が海から吹く夏に雨が多く、陸から吹く冬に乾く。"
        "海岸からの距離と緯度で、雨の量と気温の年較差の違いを考えるとよい。")
    wrong = {
        1: "①は誤り。内陸の北部にあるPは、海の影響を受けにくく冬に冷え込むので、1月が14.0度と低い"
           "ウに当たる。一年中高温で7月に920ミリメートルの雨が降るアは、夏の季節風を直接受ける"
           "西岸のQであり、気温の変化が小さいイは赤道に近いRである。",
        2: "②は誤り。イをRとする点は正しいが、内陸にあって気温の年較差が大きいPはウ、"
           "夏の南西季節風を正面から受けて夏に雨が集中する西岸のQはアであり、アとウが逆である。",
        3: "③は誤り。アをQとする点は正しいが、赤道に近い島のRは、各月の気温が26.8〜28.4度と"
           "ほとんど変わらないイ、1月が14.0度と低いウは内陸の北部のPであり、イとウが逆である。",
        5: "⑤は誤り。6月から9月に雨が集中するアは、夏の南西季節風を正面から受ける西岸のQであり、"
           "Rではない。赤道に近いRは気温が一年中ほぼ一定のイ、1月が14.0度と低いウは"
           "内陸の北部のPであり、3つとも組合せが異なる。",
        6: "⑥は誤り。ウをPとする点は正しいが、赤道に近いRは一年中気温がほぼ一定のイ、"
           "6月から9月に雨が集中するアは西岸のQであり、アとイが逆である。",
    }
    return html, slot("5-問2", "第5問　問2", choices, 4, 3, explanation, wrong)


def q3():
    choices = [
        "アッサム地方では、乾燥した気候を生かして、灌漑による綿花の大規模な栽培が行われている。",
        "インドでは、降水量の多い北西部で稲作が、降水量の少ない東部で小麦の栽培がおもに"
        "行われている。",
        "パンジャブ地方では、灌漑設備の整備と高収量品種の導入によって、小麦や米の生産が"
        "大きく増えた。",
        "インドでは、宗教上の理由から牛が飼育されないため、牛乳の生産量がきわめて少ない。",
    ]
    html = ("<h3>問3</h3>\n<p>南アジアの農業について述べた文として最も適当なものを、次の①〜④の"
            "うちから一つ選べ。</p>\n" + slot_html("5-問3", 3, choices))
    explanation = (
        "正解は③。インダス川の中流域に広がるパンジャブ地方（インドとパキスタンにまたがる）では、"
        "1960年代後半から、用水路や井戸などの灌漑設備を整え、化学肥料を多く使う高収量品種を"
        "導入する「緑の革命」が進められた。その結果、小麦や米の生産が大きく増え、"
        "インドの穀物の自給を支える地域となった。\n"
        "降水の少ない地域でも、灌漑で水が得られれば、肥料と品種の改良によって収量を大きく"
        "高められる。")
    wrong = {
        1: "①は誤り。インド北東部のアッサム地方は、夏の季節風によって降水量がきわめて多い地域である。"
           "ブラマプトラ川の流域では、高温で多くの雨を必要とする茶が栽培されており、乾燥した気候を"
           "生かした綿花の栽培地域ではない。",
        2: "②は誤り。インドでは、夏の季節風による降水が多いガンジス川の中・下流域や東部・南部の"
           "沿岸で稲作が、降水の少ない北西部で小麦の栽培がおもに行われており、東西の関係が逆である。"
           "北西部のパンジャブ地方では米もつくられるが、それは雨ではなく、用水路や井戸の水による。",
        4: "④は誤り。インドで多くの人々が信仰するヒンドゥー教では牛が神聖な動物とされ、牛肉は"
           "あまり食べられないが、牛や水牛は役畜や乳牛として広く飼育されている。酪農の協同組合"
           "による集乳や流通が整えられて牛乳の生産が大きく伸び（白い革命）、インドは世界で最も"
           "多く牛乳を生産する国となっている。",
    }
    return html, slot("5-問3", "第5問　問3", choices, 3, 3, explanation, wrong)


def q4():
    choices = pairing_choices("インド", "スリランカ", "バングラデシュ")
    html = ("<h3>問4</h3>\n<p>次の図１５中のア〜ウは、インド、スリランカ、バングラデシュのいずれかの"
            "国の輸出品目の構成を示したものである。国名とア〜ウとの正しい組合せを、次の①〜⑥の"
            "うちから一つ選べ。</p>\n" + slot_html("5-問4", 4, choices))
    explanation = (
        "正解は⑥（ア：バングラデシュ、イ：スリランカ、ウ：インド）。アは衣類が82％を占める。"
        "豊富で賃金の安い労働力を求めて、外国の企業の注文を受けた縫製工場が集まり、"
        "衣類の輸出に大きく依存するようになったバングラデシュである。"
        "ジュート・ジュート製品（2％）は、ガンジス川のデルタで栽培されるジュートからつくられる。"
        "イは衣類・繊維品（43％）に次いで茶（10％）とゴム製品（8％）が多い。"
        "植民地時代にイギリスが開いた茶やゴムのプランテーションの産物が今も輸出を支える"
        "スリランカである。ウは機械類・金属製品（26％）、石油製品（16％）、宝石・宝飾品（9％）、"
        "医薬品（6％）と品目が分かれている。工業の規模が大きく、輸入した原油を精製して"
        "石油製品を輸出し、ダイヤモンドの研磨や後発医薬品の生産も盛んなインドである。\n"
        "工業化が進んで産業の種類が増えた国ほど、輸出品目は分散する。安い労働力を生かして"
        "工業化を始めた段階の国では、縫製のように人手を多く使う品目に輸出が偏りやすい。")
    wrong = {
        1: "①は誤り。イをスリランカとする点は正しいが、品目が機械類・金属製品や石油製品などに"
           "分かれるウが工業の多様なインド、衣類が82％を占めるアがバングラデシュであり、"
           "アとウが逆である。",
        2: "②は誤り。衣類が82％と一つの品目に大きく偏るアは、縫製業に依存するバングラデシュであり、"
           "インドではない。茶（10％）とゴム製品（8％）を輸出するイがスリランカ、"
           "品目の分かれたウがインドである。",
        3: "③は誤り。スリランカは、プランテーションで生産される茶（10％）やゴム製品（8％）が"
           "輸出に加わるイであり、アではない。イはインドではなく、インドは品目の分かれたウ、"
           "衣類が82％のアがバングラデシュである。",
        4: "④は誤り。ウをインドとする点は正しいが、茶（10％）を輸出するイがスリランカ、"
           "衣類が82％と大きく偏ったアがバングラデシュであり、アとイが逆である。",
        5: "⑤は誤り。アをバングラデシュとする点は正しいが、茶（10％）とゴム製品（8％）を輸出するイが"
           "スリランカ、機械類・金属製品や石油製品を輸出するウがインドであり、イとウが逆である。",
    }
    return html, slot("5-問4", "第5問　問4", choices, 6, 4, explanation, wrong)


def q5():
    choices = pairing_choices("スリランカ", "ネパール", "バングラデシュ")
    html = ("<h3>問5</h3>\n<p>次の表３中のア〜ウは、スリランカ、ネパール、バングラデシュのいずれかの"
            "国について、人口、面積、宗教別人口の割合を示したものである。国名とア〜ウとの"
            "正しい組合せを、次の①〜⑥のうちから一つ選べ。</p>\n" + table3_html()
            + slot_html("5-問5", 4, choices))
    explanation = (
        "正解は①（ア：スリランカ、イ：ネパール、ウ：バングラデシュ）。アは仏教が70.2％を占め、"
        "面積が6.6万平方キロメートルと最も小さい。古くからインドから上座部仏教が伝わった"
        "島国で、仏教徒のシンハラ人が多数を占めるスリランカである。ヒンドゥー教（12.6％）は、"
        "おもに北部や東部に住むタミル人の宗教である。イはヒンドゥー教が81.2％と最も多いが、"
        "仏教も8.2％を占める。インドと接してヒンドゥー教徒が多い一方、北側でチベットと接する"
        "ヒマラヤの山岳地域には仏教を信仰する人々も住むネパールである。ウはイスラームが91.0％を"
        "占め、面積がイとほぼ同じ14.8万平方キロメートルなのに、人口は16,940万人とイの5倍を"
        "超える。ガンジス川のデルタの肥沃な低地で稲作が営まれ、人口密度がきわめて高い"
        "バングラデシュである。\n"
        "南アジアの国々の宗教の違いは、インドから広がったヒンドゥー教・仏教と、西から伝わった"
        "イスラームの分布、そしてイギリス領インドがインドとパキスタン（東パキスタンが現在の"
        "バングラデシュ）に分かれて独立した歴史から説明できる。")
    wrong = {
        2: "②は誤り。アをスリランカとする点は正しいが、ヒンドゥー教が81.2％を占めるイがネパール、"
           "イスラームが91.0％を占めるウがバングラデシュであり、イとウが逆である。",
        3: "③は誤り。ウをバングラデシュとする点は正しいが、仏教が70.2％を占めるアは仏教徒の"
           "シンハラ人が多数を占めるスリランカ、ヒンドゥー教が81.2％のイがネパールであり、"
           "アとイが逆である。",
        4: "④は誤り。ネパールはヒンドゥー教が81.2％を占めるイであり、アではない。"
           "イスラームが91.0％のウは、イギリス領インドからイスラーム教徒の多い地域として"
           "分かれたバングラデシュであり、スリランカではない。",
        5: "⑤は誤り。バングラデシュは、イスラーム教徒の多い東パキスタンとして独立した歴史をもち、"
           "イスラームが91.0％を占めるウであって、アではない。アはスリランカ、イはネパールである。",
        6: "⑥は誤り。イをネパールとする点は正しいが、イスラームが91.0％を占めるウが"
           "バングラデシュ、仏教が70.2％のアがスリランカであり、アとウが逆である。",
    }
    return html, slot("5-問5", "第5問　問5", choices, 1, 4, explanation, wrong)


def q6():
    choices = [
        "インドでは、カーストによる身分の差別が憲法で認められており、現在も職業は"
        "生まれによって法的に定められている。",
        "モルディブは、火山活動でできた標高の高い島々からなり、海面の上昇による影響を"
        "ほとんど受けない。",
        "ネパールでは、国土の大部分が低平な三角州であり、サイクロンによる高潮の被害をたびたび受ける。",
        "インド南部のベンガルールでは、英語を話す技術者が多いことや、アメリカ合衆国との時差を"
        "生かして、ソフトウェア開発などのICT産業が発達した。",
    ]
    html = ("<h3>問6</h3>\n<p>南アジアの社会、産業と環境について述べた文として最も適当なものを、"
            "次の①〜④のうちから一つ選べ。</p>\n" + slot_html("5-問6", 3, choices))
    explanation = (
        "正解は④。イギリスの植民地であったインドでは、英語が広く使われ、理数系の教育を受けた"
        "技術者が多い。アメリカ合衆国とはほぼ昼と夜が逆になるため、アメリカ合衆国の企業が"
        "夜の間にインドで開発や事務処理を進め、翌朝には仕事を引き継ぐことができる。"
        "このため、気候が穏やかな高原の都市ベンガルールには、ソフトウェア開発や"
        "コールセンターなどのICT産業が集まった。\n"
        "通信で運べる仕事は、言葉と人材、そして時差がうまく合う国に移っていく。")
    wrong = {
        1: "①は誤り。インドの憲法は、カーストによる差別を禁止している。身分による差別は社会の中に"
           "根強く残っているが、職業が法律で生まれによって定められているわけではなく、"
           "ICT産業のようにカーストと結びつかない新しい職業も増えている。",
        2: "②は誤り。インド洋のモルディブは、サンゴ礁がつくる環礁の低く平らな島々からなり、"
           "国土のほとんどが海面から数メートルに満たない高さしかない。このため、地球温暖化による"
           "海面の上昇で国土が失われることや、高潮の被害が心配されている。",
        3: "③は誤り。ネパールはヒマラヤ山脈の南斜面に位置する内陸国で、国土の大部分は山地である。"
           "低平な三角州が広がり、ベンガル湾からのサイクロンによる高潮の被害をたびたび受けるのは、"
           "海に面したバングラデシュである。",
    }
    return html, slot("5-問6", "第5問　問6", choices, 4, 3, explanation, wrong)


# What each slot tests (see section1.FACTS).
FACTS = {
    "5-問1": ["deccan-regur-cotton", "thar-desert-subtropical-high", "ganges-delta-rice-jute",
              "himalaya-young-mountains"],
    "5-問2": ["south-asia-monsoon-climates"],
    "5-問3": ["green-revolution-punjab", "assam-tea", "india-rice-east-wheat-northwest",
              "india-milk-white-revolution"],
    "5-問4": ["bangladesh-garment-exports", "sri-lanka-tea-rubber", "india-diverse-exports"],
    "5-問5": ["sri-lanka-buddhist-majority", "nepal-hindu-majority", "bangladesh-muslim-majority"],
    "5-問6": ["bengaluru-ict", "caste-discrimination-banned", "maldives-sea-level",
              "nepal-landlocked-mountains"],
}


def build(out: pathlib.Path) -> dict:
    out = pathlib.Path(out)
    figures = [figure13(out), figure14(out), figure15(out)]
    parts, slots = [], []
    for q in (q1, q2, q3, q4, q5, q6):
        html, s = q()
        parts.append(html)
        slots.append(s)
    head = "<h2>第5問</h2>\n<p>南アジアに関する次の問い（問1〜6）に答えよ。（配点 20）</p>\n\n"
    return {"title": "第5問", "html": head + "\n".join(parts), "figures": figures, "slots": slots,
            "facts": FACTS}


if __name__ == "__main__":
    result = build(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "."))
    print(json.dumps(result["slots"], ensure_ascii=False, indent=1))
