#!/usr/bin/python3
"""第4問 of the second paper (人口・村落・都市): 図１０–図１２, 表２, six slots.

The statistics are rounded published values kept as plain data below; the figure texts
are made from the same data as the drawings.

Usage: section4.py OUTDIR   (draws the figures into OUTDIR/figures and prints the slots)
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from common45 import (DARK, GREY, INK, LIGHT, MID, WATER, figure_entry, new_figure,  # noqa: E402
                      note, one_line, pairing_choices, plain_axes, save_figure,
                      series_text, slot, slot_html, title)

from matplotlib.lines import Line2D  # noqa: E402
from matplotlib.patches import Circle, Patch, Polygon  # noqa: E402

# --- 図１０: Japan's crude birth and death rates (per 1,000), every five years -------------
# 厚生労働省「人口動態統計」.
VITAL_YEARS = list(range(1950, 2021, 5))
BIRTH_RATE = [28.1, 19.4, 17.2, 18.6, 18.8, 17.1, 13.6, 11.9, 10.0, 9.6, 9.5, 8.4, 8.5, 8.0, 6.8]
DEATH_RATE = [10.9, 7.8, 7.6, 7.1, 6.9, 6.3, 6.2, 6.3, 6.7, 7.4, 7.7, 8.6, 9.5, 10.3, 11.1]

TITLE_10 = "図１０　日本の出生率と死亡率の推移"
NOTE_10 = ("出生率・死亡率は人口1,000人当たりの年間の出生数・死亡数。5年ごと。\n"
           "厚生労働省「人口動態統計」（1950〜2020年）をもとに作成。")


def figure10(out):
    w, h = 520, 300
    fig = new_figure(w, h)
    title(fig, TITLE_10)
    ax = fig.add_axes([0.1, 0.23, 0.78, 0.62])
    ax.plot(VITAL_YEARS, BIRTH_RATE, color=INK, lw=1.5, marker="o", markersize=3.5)
    ax.plot(VITAL_YEARS, DEATH_RATE, color=DARK, lw=1.5, ls="--", marker="s", markersize=3.5,
            markerfacecolor="white")
    ax.text(1957, 21.0, "出生率", fontsize=9.5, color=INK)
    ax.text(1962, 4.2, "死亡率", fontsize=9.5, color=DARK)
    ax.set_xlim(1947, 2023)
    ax.set_ylim(0, 30)
    ax.set_xticks(VITAL_YEARS)
    ax.set_xticklabels([str(y) if y % 10 == 0 else "" for y in VITAL_YEARS])
    ax.set_yticks(range(0, 31, 5))
    ax.grid(axis="y", color=LIGHT, lw=0.5)
    plain_axes(ax)
    ax.text(1947, 30.8, "（人口1,000人当たり）", fontsize=8, ha="left", va="bottom")
    ax.text(2024, -1.9, "（年）", fontsize=8, ha="left", va="center")
    note(fig, NOTE_10)
    save_figure(fig, out, "s4_vital", w, h)
    years = [f"{y}年" for y in VITAL_YEARS]
    return figure_entry(out, "図１０", "s4_vital", [
        TITLE_10,
        "日本の出生率と死亡率を、1950年から2020年まで5年ごとに示した折れ線グラフ。"
        "出生率は1950年の28.1から1960年まで急に下がり、1970年ごろに小さな山をつくった後、"
        "下がり続けた。死亡率は1980年ごろまで6から7台と低かったが、その後は上がり続け、"
        "2005年に出生率を上回った。",
        "図の注記：" + one_line(NOTE_10),
        "縦軸は人口1,000人当たりの人数で、0から30まで。",
        "出生率：" + series_text(years, BIRTH_RATE, "{:.1f}".format) + "。",
        "死亡率：" + series_text(years, DEATH_RATE, "{:.1f}".format) + "。",
    ])


# --- 図１１: a Japanese metropolitan area, a schematic map --------------------------------
# Kilometres east and north of the central station; the bay lies to the south.
COAST = [(-45, -8), (-30, -9), (-18, -6), (-8, -4), (0, -3), (6, -5), (14, -8), (22, -12),
         (30, -14), (45, -15)]
RECLAIMED = [(-8, -4), (-8, -9), (2, -10), (8, -12), (14, -8), (6, -5), (0, -3)]
RAILWAYS = [[(0, 0), (-12, 6), (-24, 14), (-40, 22)],      # north-west line
            [(0, 0), (2, 14), (3, 28), (5, 34)],           # north line
            [(0, 0), (12, 8), (26, 16), (42, 22)],         # north-east line
            [(0, 0), (-14, -2), (-30, -4), (-45, -4)]]     # along the western shore
EXPRESSWAY = [(-45, 4), (-30, 6), (-16, 4), (-6, 2), (4, 4), (16, 2), (30, 0), (45, -2)]
RING = [(-36, 30), (-18, 35), (2, 38), (20, 35), (36, 28), (45, 24)]
HILLS = [(-31, 16), (-25, 14.5), (-16, 13.5), (-13, 19), (-20, 23), (-29, 22)]
# D stands clear of the ring road, so that its letter does not cover the road or the interchange
PLACES = {"A": (0.8, 1.5), "B": (4.0, -8.0), "C": (-21.0, 18.0), "D": (16.0, 39.4)}
INTERCHANGE = (16.0, 35.67)   # on the ring road


def figure11(out):
    w, h = 600, 340
    fig = new_figure(w, h)
    title(fig, "図１１　ある大都市圏の模式図")
    ax = fig.add_axes([0.02, 0.04, 0.64, 0.86])
    ax.set_xlim(-45, 45)
    ax.set_ylim(-16, 43)
    ax.set_aspect("equal")
    ax.set_xticks([])
    ax.set_yticks([])
    for s in ax.spines.values():
        s.set_linewidth(0.8)
    sea = COAST + [(45, -16), (-45, -16)]
    ax.add_patch(Polygon(sea, closed=True, facecolor=WATER, edgecolor="none", zorder=1))
    xs, ys = zip(*COAST)
    ax.plot(xs, ys, color=INK, lw=0.7, zorder=2)
    ax.add_patch(Polygon(RECLAIMED, closed=True, facecolor="white", edgecolor=INK, lw=0.7,
                         hatch="////", zorder=2))
    ax.add_patch(Polygon(HILLS, closed=True, facecolor="#e6e6e6", edgecolor=GREY, lw=0.6,
                         ls="--", zorder=1))
    ax.add_patch(Circle((0, 0), 4.2, facecolor="#bdbdbd", edgecolor=INK, lw=0.7, zorder=2))
    for line in RAILWAYS:
        xs, ys = zip(*line)
        ax.plot(xs, ys, color=INK, lw=2.2, zorder=3)
        ax.plot(xs, ys, color="white", lw=1.2, ls=(0, (3, 3)), zorder=3)
    for road in (EXPRESSWAY, RING):
        xs, ys = zip(*road)
        ax.plot(xs, ys, color=DARK, lw=1.6, zorder=3)
    # Interchange where the ring road meets the north-east line's corridor.
    ax.plot(*INTERCHANGE, marker="o", markersize=6, markerfacecolor="white",
            markeredgecolor=INK, zorder=4)
    for label, (x, y) in PLACES.items():
        ax.text(x, y, label, ha="center", va="center", fontsize=10.5, zorder=6,
                bbox=dict(boxstyle="square,pad=0.15", facecolor="white", edgecolor=INK, lw=0.6))
    ax.text(-38, -12.5, "湾", fontsize=10)
    # scale bar, 20 km
    ax.plot([-42, -22], [38, 38], color=INK, lw=1.2, zorder=5)
    for x in (-42, -32, -22):
        ax.plot([x, x], [38, 39], color=INK, lw=1.0, zorder=5)
    ax.text(-32, 39.5, "20キロメートル", fontsize=7.5, ha="center", va="bottom", zorder=5)
    handles = [
        Patch(facecolor="#bdbdbd", edgecolor=INK, lw=0.7, label="都心（中心駅の周辺）"),
        Line2D([], [], color=INK, lw=2.2, label="鉄道"),
        Line2D([], [], color=DARK, lw=1.6, label="高速道路"),
        Line2D([], [], marker="o", ls="none", markersize=6, markerfacecolor="white",
               markeredgecolor=INK, label="インターチェンジ"),
        Patch(facecolor="#e6e6e6", edgecolor=GREY, ls="--", label="丘陵"),
        Patch(facecolor="white", edgecolor=INK, hatch="////", label="埋立地"),
        Patch(facecolor=WATER, edgecolor="none", label="海"),
    ]
    fig.legend(handles=handles, loc="upper left", bbox_to_anchor=(0.68, 0.86), fontsize=8.5,
               frameon=False, handlelength=2.2, labelspacing=0.9)
    note(fig, "実在の都市を単純化して示した。", x=0.69, y=0.1)
    save_figure(fig, out, "s4_metro", w, h)
    return figure_entry(out, "図１１", "s4_metro", [
        "図１１　ある大都市圏の模式図",
        "南側を湾に面した大都市圏の模式図で、A〜Dの4つの地点が記されている。"
        "湾岸の中央に都心（中心駅の周辺）があり、そこから鉄道が北西、北、北東と、"
        "湾岸に沿って西へ放射状にのびる。高速道路が都心の少し北を東西に通り、"
        "都心から北へ約35キロメートル離れたところを環状の高速道路が通る。",
        "図の注記：実在の都市を単純化して示した。縮尺として20キロメートルの線が添えてある。",
        "Aは都心、中心駅のすぐそば。",
        "Bは都心の南、湾に張り出した埋立地の上。",
        "Cは都心から北西へ約30キロメートル、北西にのびる鉄道の北側の丘陵の上。",
        "Dは都心から北北東へ約40キロメートル、環状の高速道路のインターチェンジのすぐ北。"
        "まわりに鉄道の駅はない。",
    ])


# --- 図１２: total fertility rate, 1970-2020 every ten years ------------------------------
TFR_YEARS = [1970, 1980, 1990, 2000, 2010, 2020]
TFR = {
    "ア": [2.1, 1.8, 1.5, 1.4, 1.4, 1.3],   # Japan
    "イ": [4.5, 2.8, 1.6, 1.5, 1.2, 0.8],   # Republic of Korea
    "ウ": [1.9, 1.7, 2.1, 1.5, 2.0, 1.7],   # Sweden
}
TITLE_12 = "図１２　いくつかの国における合計特殊出生率の推移"
NOTE_12 = ("合計特殊出生率は、1人の女性が一生の間に産む子どもの数の平均。点線は2.1。\n"
           "厚生労働省「人口動態統計」、各国統計局の資料（1970〜2020年）をもとに作成（概数）。")


def figure12(out):
    w, h = 500, 310
    fig = new_figure(w, h)
    title(fig, TITLE_12)
    ax = fig.add_axes([0.1, 0.23, 0.78, 0.62])
    styles = {"ア": ("-", INK, "o"), "イ": ("--", INK, "s"), "ウ": ("-", MID, "^")}
    for label, vals in TFR.items():
        ls, col, mk = styles[label]
        ax.plot(TFR_YEARS, vals, ls=ls, color=col, lw=1.5, marker=mk, markersize=4,
                markerfacecolor=col)
        dy = {"ア": 0.04, "イ": -0.06, "ウ": 0.12}.get(label, 0.0)
        ax.text(2022, vals[-1] + dy, label, fontsize=10.5, va="center", ha="left")
    ax.axhline(2.1, color=GREY, lw=0.7, ls=":")
    ax.set_xlim(1967, 2021)
    ax.set_ylim(0, 5)
    ax.set_xticks(TFR_YEARS)
    ax.set_yticks([0, 1, 2, 3, 4, 5])
    ax.grid(axis="y", color=LIGHT, lw=0.5)
    plain_axes(ax)
    ax.text(2026, -0.33, "（年）", fontsize=8, ha="left", va="center")
    note(fig, NOTE_12)
    save_figure(fig, out, "s4_fertility", w, h)
    years = [f"{y}年" for y in TFR_YEARS]
    lines = [one_line(TITLE_12),
             "3つの国ア〜ウの合計特殊出生率を、1970年から2020年まで10年ごとに示した折れ線グラフ。"
             "アは2.1から1.3へゆるやかに下がり、イは4.5から0.8へ急に下がって2020年には最も低く、"
             "ウは1.5から2.1の間で上がり下がりを繰り返している。"
             "人口を維持できる水準の目安として、2.1の位置に点線が引いてある。",
             "図の注記：" + one_line(NOTE_12)]
    for label, vals in TFR.items():
        lines.append(f"{label}　合計特殊出生率：" + series_text(years, vals, "{:.1f}".format) + "。")
    return figure_entry(out, "図１２", "s4_fertility", lines)


# --- 表２: four prefectures (国勢調査 2015 and 2020) -----------------------------------------
# (population change 2015-2020 %, share aged 65 and over 2020 %, density 2020 per km²)
# change: from the census populations (東京 13,515,271 -> 14,047,594; 埼玉 7,266,534 ->
# 7,344,765; 沖縄 1,433,566 -> 1,467,480; 秋田 1,023,119 -> 959,502); density: the 2020
# population over the area (2,194; 3,798; 2,282; 11,638 km²).
TABLE2 = [("ア", "+3.9", "22.7", "6,402"),    # 東京都
          ("イ", "+2.4", "22.6", "643"),      # 沖縄県
          ("ウ", "+1.1", "27.0", "1,934"),    # 埼玉県
          ("エ", "−6.2", "37.5", "82")]       # 秋田県


def table2_html():
    rows = ["<p><b>表２　いくつかの都府県の人口に関する指標</b></p>",
            '<table border="1" cellpadding="4" cellspacing="0">',
            "<tr><th></th><th>人口増減率（％）<br>2015〜2020年</th>"
            "<th>65歳以上人口の割合（％）<br>2020年</th>"
            "<th>人口密度（人／平方キロメートル）<br>2020年</th></tr>"]
    for label, change, old, density in TABLE2:
        rows.append(f'<tr><td align="center">{label}</td><td align="right">{change}</td>'
                    f'<td align="right">{old}</td><td align="right">{density}</td></tr>')
    rows.append("</table>")
    rows.append('<p><span style="font-size:small">総務省「国勢調査」（2015年・2020年）をもとに作成。'
                "人口密度は総人口を面積で割った値。</span></p>")
    return "\n".join(rows) + "\n"


# --- the questions ----------------------------------------------------------------------

def q1():
    choices = [
        "1950年から1960年にかけて出生率が大きく低下したのは、高度経済成長によって女性の就業が"
        "進み、晩婚化が急に進んだためである。",
        "1980年代以降に死亡率が上昇しているのは、医療水準が低下して、乳児の死亡が増えたためである。",
        "1970年ごろに出生率が小さな山をつくっているのは、第二次世界大戦直後に生まれた世代が"
        "子どもを産む年齢に達したためである。",
        "2005年以降は出生率が死亡率を上回っており、日本の人口は自然増加が続いている。",
    ]
    html = ("<h3>問1</h3>\n<p>図１０は、日本の出生率と死亡率の推移を示したものである。"
            "図１０から読み取れることとその背景について述べた文として最も適当なものを、"
            "次の①〜④のうちから一つ選べ。</p>\n" + slot_html("4-問1", 3, choices))
    explanation = (
        "正解は③。図１０の出生率は、1960年の17.2から1965年の18.6、1970年の18.8へと上がり、"
        "1975年の17.1へ下がっている。第二次世界大戦直後の1947〜1949年ごろに出生数が急に増えた"
        "（第1次ベビーブーム）世代が、1970年代前半に20歳代の出産期を迎えたため、出生数がふたたび"
        "増えた（第2次ベビーブーム）。\n"
        "ある時期に生まれた人数の多い世代は、およそ一世代後にもう一度出生の山をつくる。"
        "人口ピラミッドのふくらみが年齢とともに上へ移っていくのと同じ見方である。")
    wrong = {
        1: "①は誤り。1950年の28.1から1960年の17.2への急な低下は、戦後の出生の急増がおさまり、"
           "家族計画（受胎調節）が広まって一家族の子どもの数が減ったことによる。"
           "女性の就業や晩婚化が出生率を押し下げたのは、1970年代後半以降の低下の背景である。",
        2: "②は誤り。死亡率は1980年の6.2から2020年の11.1へ上がっているが、これは高齢化が進んで、"
           "死亡する確率の高い高齢者の割合が大きくなったためである。医療水準は下がっておらず、"
           "乳児死亡率はこの間も低下を続けた。",
        4: "④は誤り。2005年は出生率8.4に対して死亡率8.6で、出生率が死亡率を下回った。"
           "その後も2010年に8.5と9.5、2020年に6.8と11.1と差が広がっており、"
           "日本の人口は自然減少が続いている。",
    }
    return html, slot("4-問1", "第4問　問1", choices, 3, 3, explanation, wrong)


def q2():
    choices = ["ア", "イ", "ウ", "エ"]
    html = ("<h3>問2</h3>\n<p>次の表２中のア〜エは、秋田県、埼玉県、沖縄県、東京都のいずれかに"
            "ついて、人口増減率、65歳以上人口の割合、人口密度を示したものである。"
            "沖縄県に該当するものを、次の①〜④のうちから一つ選べ。</p>\n" + table2_html()
            + slot_html("4-問2", 3, choices))
    explanation = (
        "正解は②（イ）。イは65歳以上人口の割合が22.6％と4都県の中で最も低く、人口も2.4％増えている"
        "が、人口密度は1平方キロメートル当たり643人と、アやウに比べてずっと低い。"
        "沖縄県は出生率が全国で最も高く、子どもの割合が大きいため、表の2015〜2020年には、"
        "出生数が死亡数を上回る自然増加によって人口が増えていた。大都市圏ではないので、"
        "人口密度はアやウほど高くならない。なお、高齢化は沖縄県でも進み、総務省の人口推計"
        "（2022年10月1日現在）では、沖縄県でも初めて死亡数が出生数を上回った。\n"
        "人口が増えている地域でも、その理由が自然増加か、ほかの地域から転入する社会増加かを"
        "分けて考えると、年齢構成や人口密度の違いが説明できる。")
    wrong = {
        1: "①（ア）は誤り。アは人口密度が1平方キロメートル当たり6,402人ときわめて高く、"
           "人口が3.9％増えている。"
           "全国から若い世代が進学や就職で転入する社会増加が大きい東京都である。"
           "若い転入者が多いため、65歳以上人口の割合は22.7％と低い。",
        3: "③（ウ）は誤り。ウは人口密度が1平方キロメートル当たり1,934人と高く、人口も1.1％"
           "増えているが、65歳以上人口の割合は"
           "27.0％とアやイより高い。東京に通勤する人の住宅地として高度経済成長期に人口が急増し、"
           "その世代が高齢期に入った埼玉県である。",
        4: "④（エ）は誤り。エは人口が6.2％減り、65歳以上人口の割合が37.5％と最も高く、人口密度も"
           "1平方キロメートル当たり82人と最も低い。若い世代が県外へ流出し、高齢化と人口減少が進む秋田県である。",
    }
    return html, slot("4-問2", "第4問　問2", choices, 2, 3, explanation, wrong)


def q3():
    choices = [
        "Aは、地価が高いため住宅としての利用が中心となっており、昼間人口が夜間人口を下回っている。",
        "Bは、水はけの悪い低湿地であるため、江戸時代から現在まで水田として利用され続けている。",
        "Cは、1970年代に開発されたニュータウンであり、入居した世代が若いため、現在も小学校の"
        "新設が続いている。",
        "Dは、鉄道の駅から離れているが、高速道路を利用しやすいため、大型の物流施設が"
        "立地するようになった。",
    ]
    html = ("<h3>問3</h3>\n<p>図１１は、ある大都市圏を模式的に示したものである。図１１中のA〜Dの"
            "地点について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>\n"
            + slot_html("4-問3", 4, choices))
    explanation = (
        "正解は④。Dは都心から約40キロメートル離れ、まわりに鉄道の駅はないが、環状の高速道路の"
        "インターチェンジのそばにある。トラックで大都市圏の各地へ短い時間で配送でき、"
        "しかも都心より地価が安く広い土地が得られるため、倉庫や配送センターなどの大型の物流施設が"
        "立地する。\n"
        "物流施設の立地は、人が通う鉄道よりも、トラックが使う高速道路への近さと、広い土地の"
        "得やすさで決まる。")
    wrong = {
        1: "①は誤り。Aは中心駅のそばの都心で、地価が高いため、高い地代を払える企業の本社や官公庁、"
           "商業施設が集まり、住宅は少ない。昼間は周辺から通勤・通学者が集まるので、"
           "昼間人口が夜間人口を大きく上回る。",
        2: "②は誤り。Bは湾に張り出した埋立地であり、埋め立てられる前は海であったので、"
           "江戸時代から水田として使われ続けてきた土地ではない。"
           "埋立地は港湾や工場の用地として造成され、工場が移転した跡地ではオフィスや高層住宅への"
           "再開発が進められている。",
        3: "③は誤り。Cのような1970年代のニュータウンでは、同じ時期に同じような年齢の世帯が"
           "いっせいに入居したため、その世代がそろって高齢期を迎えている。"
           "子どもの世代は独立して転出したので、小学校は新設ではなく統廃合が進んでいる。",
    }
    return html, slot("4-問3", "第4問　問3", choices, 4, 4, explanation, wrong)


def q4():
    choices = pairing_choices("韓国", "スウェーデン", "日本")
    html = ("<h3>問4</h3>\n<p>図１２中のア〜ウは、韓国、スウェーデン、日本のいずれかの国の"
            "合計特殊出生率の推移を示したものである。国名とア〜ウとの正しい組合せを、"
            "次の①〜⑥のうちから一つ選べ。</p>\n" + slot_html("4-問4", 4, choices))
    explanation = (
        "正解は⑤（ア：日本、イ：韓国、ウ：スウェーデン）。イは1970年の4.5から2020年の0.8へと"
        "急に下がっている。短い期間に急速な工業化と都市への人口集中が進み、教育費の負担の大きさ"
        "などから出生率が世界で最も低い水準となった韓国である。ウは1990年の2.1、2010年の2.0と、"
        "いったん下がった出生率がふたたび上がっている。育児休業の制度や保育サービスを充実させて、"
        "仕事と子育ての両立を支えてきたスウェーデンである。アは1970年の2.1から2020年の1.3へ"
        "ゆるやかに下がり続けた日本である。\n"
        "出生率は経済の発展とともに下がるが、下がる速さやその後の回復は、社会の変化の速さと"
        "子育てを支える政策によって国ごとに異なる。")
    wrong = {
        1: "①は誤り。2020年に0.8と最も低く、1970年の4.5から急に下がったイが韓国であり、"
           "アではない。1990年に2.1へ上がったウはスウェーデンで、ゆるやかに下がり続けたアが日本である。",
        2: "②は誤り。ウをスウェーデンとする点は正しいが、1970年の4.5から急に下がったイが韓国、"
           "2.1から1.3へゆるやかに下がり続けたアが日本であり、アとイが逆である。",
        3: "③は誤り。イを韓国とする点は正しいが、スウェーデンは、出生率がいったん下がった後、"
           "1990年や2010年にふたたび2.1と2.0まで上がったウであり、アではない。"
           "1.3まで下がり続けたアが日本であり、アとウが逆である。",
        4: "④は誤り。スウェーデンのように仕事と子育ての両立を支える国では、出生率がふたたび上がる"
           "ことがあるので、1990年と2010年に上がったウがスウェーデンである。"
           "急に下がったイは韓国で、日本ではない。",
        6: "⑥は誤り。アを日本とする点は正しいが、0.8まで急に下がったイが韓国、"
           "1990年と2010年に上がったウがスウェーデンであり、イとウが逆である。",
    }
    return html, slot("4-問4", "第4問　問4", choices, 5, 4, explanation, wrong)


def q5():
    # 1-問3 asks where on a fan settlements stand, so this one asks of terraces and of the
    # forms of villages instead.
    choices = [
        "台地の上は地下水面が深く水が得にくいため開発が遅れたが、江戸時代に用水路が引かれる"
        "などして、新田集落が開かれたところがある。",
        "輪中は、周囲を堤防で囲んで集落と耕地を洪水から守るもので、おもに山間部の谷底平野に"
        "みられる。",
        "散村は、家屋が一か所に密集した村落で、各農家の耕地は村落から離れた所にまとまって"
        "分布する。",
        "環濠集落は、周囲に堀をめぐらせた村落で、おもに明治時代に開拓された北海道の平野に"
        "みられる。",
    ]
    html = ("<h3>問5</h3>\n<p>日本の村落の立地や形態について述べた文として最も適当なものを、"
            "次の①〜④のうちから一つ選べ。</p>\n" + slot_html("4-問5", 3, choices))
    explanation = (
        "正解は①。台地の上は水はけがよい反面、地下水面が深く、川の水面よりも高いので、水が"
        "得にくい。このため古くは台地の上に集落が少なく、水の湧き出す台地の縁（崖下）に集落が"
        "立地した。江戸時代になると、用水路が引かれたり深い井戸が掘られたりして、武蔵野台地の"
        "三富新田のように台地の上にも新田集落が開かれ、畑作が行われた。\n"
        "村落の立地は、水が得やすいことと、洪水などの災害を避けられることの二つで考えるとよい。"
        "水の得にくい土地は、水を引く技術が進んでから開かれる。")
    wrong = {
        2: "②は誤り。輪中は、木曽川・長良川・揖斐川のような大きな川が集まって流れ、低い土地が"
           "広がって洪水を受けやすい下流の平野（濃尾平野の西部など）でつくられた。山間部の谷底平野は幅が狭く、"
           "集落と耕地を堤防で囲む輪中はみられない。",
        3: "③は誤り。散村は、家屋が一戸ずつ離れて散らばる村落で、それぞれの家屋のまわりにその家の"
           "耕地が広がるため、耕地への行き来に便利である。富山県の砺波平野が代表的な例で、家屋は"
           "屋敷林に囲まれている。家屋が一か所に密集する村落は集村という。",
        4: "④は誤り。環濠集落は、外敵から守るためや排水のために周囲に堀をめぐらせた村落で、"
           "奈良盆地など近畿地方に多く、中世から発達した。明治時代に開拓された北海道の平野には、"
           "碁盤目状の区画に沿って家屋が並ぶ屯田兵村などがみられる。",
    }
    return html, slot("4-問5", "第4問　問5", choices, 1, 3, explanation, wrong)


def q6():
    choices = [
        "発展途上国の首位都市（プライメートシティ）では、工業部門の雇用が農村からの流入人口を"
        "上回るため、失業者はほとんどみられない。",
        "発展途上国では、人口や経済機能が首都などの一つの都市に極端に集中し、その都市の人口が"
        "第2位の都市の人口を大きく上回る国が多い。",
        "発展途上国の大都市のスラムは、おもに都心の高層住宅地区に形成され、郊外にはみられない。",
        "先進国では、都市の人口が農村の人口を下回っており、都市人口率が50％を超える国はほとんどない。",
    ]
    html = ("<h3>問6</h3>\n<p>世界の都市の発達と都市問題について述べた文として最も適当なものを、"
            "次の①〜④のうちから一つ選べ。</p>\n" + slot_html("4-問6", 3, choices))
    explanation = (
        "正解は②。発展途上国では、植民地時代から港湾や行政の中心であった首都などに、政府の機関、"
        "企業、交通網が集中して整備されてきた。仕事や教育の機会を求める人々が農村から"
        "その都市へ集まるため、人口が第2位の都市を大きく上回る首位都市（プライメートシティ）が"
        "生まれる（ペルーのリマやフィリピンのマニラなど）。\n"
        "国の機能が一つの都市に集まるほど、人々はさらにその都市へ向かうので、集中はいっそう進む。")
    wrong = {
        1: "①は誤り。首位都市へは、工業部門の雇用を上回る人口が農村から流入するため、正規の仕事に"
           "就けない人が多く、露天商などのインフォーマルセクターで働く人や失業者が多い。",
        3: "③は誤り。スラムは、農村から流入した人々が、都心周辺の老朽化した地区や、郊外の河川敷・"
           "急斜面などの空き地に住みついて形成されることが多く、都心の高層住宅地区に形成されるのではない。",
        4: "④は誤り。先進国の多くは早くから工業化とともに都市化が進み、都市人口率が50％を"
           "大きく超えている。都市人口が農村人口を下回る国が多いのは、工業化が遅れ、農業で"
           "働く人の多い南アジアやアフリカの発展途上国である。",
    }
    return html, slot("4-問6", "第4問　問6", choices, 2, 3, explanation, wrong)


# What each slot tests (see section1.FACTS).
FACTS = {
    "4-問1": ["second-baby-boom", "postwar-birth-decline-family-planning",
              "death-rate-ageing", "natural-decrease-japan"],
    "4-問2": ["okinawa-natural-increase", "tokyo-social-increase", "saitama-commuter-ageing",
              "akita-depopulation"],
    "4-問3": ["logistics-near-interchange", "cbd-daytime-population",
              "reclaimed-land-redevelopment", "new-town-ageing"],
    "4-問4": ["korea-fertility-fall", "sweden-fertility-recovery", "japan-fertility-decline"],
    "4-問5": ["terrace-new-villages", "wajuu-lowland", "dispersed-village",
              "moated-village"],
    "4-問6": ["primate-city", "informal-sector", "slums-periphery",
              "developed-countries-urban"],
}


def build(out: pathlib.Path) -> dict:
    out = pathlib.Path(out)
    figures = [figure10(out), figure11(out), figure12(out)]
    parts, slots = [], []
    for q in (q1, q2, q3, q4, q5, q6):
        html, s = q()
        parts.append(html)
        slots.append(s)
    head = ("<h2>第4問</h2>\n<p>人口・村落・都市に関する次の問い（問1〜6）に答えよ。"
            "（配点 20）</p>\n\n")
    return {"title": "第4問", "html": head + "\n".join(parts), "figures": figures, "slots": slots,
            "facts": FACTS}


if __name__ == "__main__":
    result = build(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "."))
    print(json.dumps(result["slots"], ensure_ascii=False, indent=1))
