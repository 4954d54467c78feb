"""第1問 自然環境と災害: four Japanese cities' climate graphs (図１), a drawn river basin
from the mountains to the sea (図２) and a drawn cross-section of a subduction zone (図３)."""
import pathlib

import matplotlib.patches as mpatches
import numpy as np

from figpng import STYLE, figure_entry, new_figure, save_figure, slot, slot_html

# 気象庁 平年値 (1991-2020), rounded: temperatures to the degree, precipitation to 10 mm.
# Their order on the figure is ア〜エ.
CITIES = [
    ("ア", "東京", [5, 6, 9, 14, 19, 22, 26, 27, 23, 18, 13, 8],
     [60, 60, 120, 130, 140, 170, 160, 150, 220, 230, 100, 60], 16),
    ("イ", "那覇", [17, 18, 19, 22, 24, 27, 29, 29, 28, 26, 23, 19],
     [100, 110, 140, 160, 250, 280, 190, 240, 280, 180, 120, 110], 23),
    ("ウ", "金沢", [4, 4, 8, 13, 18, 22, 26, 27, 23, 18, 12, 7],
     [260, 160, 160, 140, 140, 170, 230, 180, 230, 180, 250, 300], 15),
    ("エ", "札幌", [-3, -3, 1, 7, 13, 17, 21, 22, 19, 12, 5, -1],
     [110, 90, 80, 50, 60, 60, 90, 130, 140, 110, 110, 110], 9),
]
CLIMATE_SOURCE = "気象庁「過去の気象データ」の平年値（1991〜2020年）をもとに作成。概数。"


def num(v):
    return f"{v:,}"


def temp(v):
    return f"マイナス{-v}度" if v < 0 else f"{v}度"


def climate(out):
    w, h = 600, 350
    fig = new_figure(w, h)
    STYLE.title(fig, "図１　日本の４都市の月平均気温と月降水量")
    for i, (label, _, t, p, year_t) in enumerate(CITIES):
        col, row = i % 2, i // 2
        ax = fig.add_axes([0.07 + col * 0.49, 0.60 - row * 0.40, 0.36, 0.24])
        ax.bar(range(1, 13), p, color="#a8a8a8", width=0.7)
        ax.set_ylim(0, 400)
        ax.set_yticks([0, 100, 200, 300, 400])
        ax.set_xlim(0.4, 12.6)
        ax.set_xticks([1, 4, 7, 10, 12])
        ax2 = ax.twinx()
        ax2.plot(range(1, 13), t, color="black", marker="o", ms=2.5, lw=1.2)
        ax2.set_ylim(-10, 30)
        ax2.set_yticks([-10, 0, 10, 20, 30])
        for a in (ax, ax2):
            a.tick_params(labelsize=7, length=2, width=0.6)
            for s in a.spines.values():
                s.set_linewidth(0.6)
        ax.yaxis.tick_right()
        ax2.yaxis.tick_left()
        # the units above the top tick labels, clear of them and of the panel's letter
        ax.text(1.02, 1.08, "mm", transform=ax.transAxes, fontsize=7, va="bottom")
        ax.text(-0.01, 1.08, "℃", transform=ax.transAxes, fontsize=7, va="bottom", ha="right")
        fig.text(0.015 + col * 0.49, 0.86 - row * 0.40, label, fontsize=12, va="bottom")
        ax.text(0.5, -0.36, f"年平均気温 {year_t}℃　年降水量 {num(sum(p))}mm",
                transform=ax.transAxes, ha="center", fontsize=7.5)
    STYLE.note(fig, "折れ線は月平均気温（左の目盛り）、棒は月降水量（右の目盛り）。横軸は月。\n"
               + CLIMATE_SOURCE)
    save_figure(fig, out, "s1_climate", w, h)
    lines = ["図１　日本の４都市の月平均気温と月降水量",
             "日本の４つの都市ア〜エについて、各月の平均気温を折れ線で、各月の降水量を棒で示したグラフ。"
             "アは夏から秋に降水が多く、イは一年中暖かく、ウは冬の降水が最も多く、エは冬の気温が0度を下回る。",
             "図の注記：" + CLIMATE_SOURCE + "気温は1度単位、降水量は10ミリメートル単位に丸めてある。"]
    for label, _, t, p, year_t in CITIES:
        lines.append(f"{label}　年平均気温{year_t}度、年降水量{num(sum(p))}ミリメートル。")
        lines.append(f"{label}の月平均気温　" + "、".join(f"{m}月 {temp(v)}" for m, v in
                                                    zip(range(1, 13), t)))
        lines.append(f"{label}の月降水量　" + "、".join(f"{m}月 {v}ミリメートル" for m, v in
                                                   zip(range(1, 13), p)))
    return figure_entry(out, "図１", "s1_climate", lines)


def basin(out):
    """A river from the mountains to the sea, drawn as a plan: a fan at the valley mouth,
    a flood plain with natural levees and back marsh, an oxbow lake, a delta."""
    w, h = 600, 350
    fig = new_figure(w, h)
    STYLE.title(fig, "図２　ある河川の流域の地形（模式図）")
    ax = fig.add_axes([0.01, 0.08, 0.98, 0.84])
    ax.set_xlim(0, 100)
    ax.set_ylim(0, 56)
    ax.axis("off")
    # mountains along the top, with a gap where the river's valley comes out at the fan's apex
    for x0 in range(2, 100, 6):
        if x0 <= 30 <= x0 + 6:
            continue
        ax.add_patch(mpatches.Polygon([(x0, 47), (x0 + 3, 53), (x0 + 6, 47)], closed=True,
                                      fc="#d8d8d8", ec="#555555", lw=0.6))
    ax.plot([30, 30], [53.5, 47], color="#3a6ea5", lw=2.2)
    # the fan
    fan = mpatches.Wedge((30, 47), 17, 200, 340, fc="#efe6cf", ec="#777777", lw=0.8)
    ax.add_patch(fan)
    # sea
    ax.add_patch(mpatches.Rectangle((0, 0), 100, 6, fc="#cfe0ee", ec="none"))
    ax.text(90, 2.2, "海", fontsize=10, ha="center")
    # river: from the valley mouth, down the fan, meandering across the plain to the delta
    t = np.linspace(0, 1, 400)
    swing = np.clip((t - 0.3) / 0.15, 0, 1)
    xs = 30 + 40 * t + 6 * np.sin((t - 0.3) * 2.4 * np.pi) * swing
    ys = 47 - 36 * t
    # the delta spreads from where the meandering reach ends, and the river crosses it to
    # its mouth on the coast
    mouth_x = float(xs[-1])
    ax.add_patch(mpatches.Polygon([(mouth_x - 8, 6), (mouth_x, 13), (mouth_x + 8, 6)],
                                  closed=True, fc="#e3e3e3", ec="#777777", lw=0.6))
    ax.plot([mouth_x, mouth_x], [float(ys[-1]), 6], color="#3a6ea5", lw=2.2)

    def at(tt, side):
        """A point beside the river at tt along it, side units to the right bank's side."""
        i = int(tt * 399)
        dx, dy = xs[i + 1] - xs[i - 1], ys[i + 1] - ys[i - 1]
        n = np.hypot(dx, dy)
        return xs[i] + side * dy / n * -1, ys[i] + side * dx / n

    # natural levees either side of the meandering reach
    lev = (t > 0.32) & (t < 0.94)   # the levees stop where the delta begins
    for side in (-2.3, 2.3):
        px, py = zip(*(at(tt, side) for tt in t[lev][1:-1]))
        ax.plot(px, py, color="#b08a4a", lw=5, alpha=0.45, solid_capstyle="round")
    ax.plot(xs, ys, color="#3a6ea5", lw=2.2)
    # an oxbow lake left by an old bend, just beside the present channel
    ox, oy = at(0.74, -11)
    ax.add_patch(mpatches.Arc((ox, oy), 6, 5, theta1=30, theta2=330, color="#3a6ea5", lw=2))
    # spring line at the toe of the fan
    for x in (17, 21, 38, 42):
        ax.plot(x, 31.5, marker="o", ms=3.5, mfc="white", mec="#3a6ea5")
    # back marsh hatching, outside the levees
    for tt, side in ((0.55, 8), (0.62, 9), (0.50, -8), (0.86, 7)):
        x, y = at(tt, side)
        for k in range(3):
            ax.plot([x - 1.5 + k * 1.4, x - 1.5 + k * 1.4 + 0.9], [y, y], color="#6b8e23",
                    lw=0.8)
    c_at = at(0.52, 2.3)
    d_at = at(0.60, 8)
    points = {"A": (28, 38.5), "B": (19.5, 29), "C": c_at, "D": d_at,
              "E": (mouth_x + 3, 8.5), "F": (30, 49.5)}
    # B stands between two springs: its letter goes below the point, clear of them
    offsets = {"B": (1.2, -2.6)}
    for name, (x, y) in points.items():
        ax.plot(x, y, marker="s", ms=5, color="black")
        dx, dy = offsets.get(name, (1.2, 0.6))
        ax.text(x + dx, y + dy, name, fontsize=10, fontweight="bold")
    # inside the fan, left of A and of the river
    ax.text(17.5, 38.8, "扇状地", fontsize=8.5)
    ax.text(ox - 11, oy - 0.5, "三日月湖", fontsize=8)
    lx_, ly_ = at(0.40, 2.3)
    ax.annotate("自然堤防", xy=(lx_, ly_), xytext=(lx_ + 8, ly_ + 3), fontsize=8,
                arrowprops={"arrowstyle": "-", "lw": 0.6})
    # legend
    lx = 72
    ax.plot(lx, 41, marker="s", ms=5, color="black")
    ax.text(lx + 1.5, 40.3, "地点", fontsize=7.5)
    ax.plot(lx + 9, 41, marker="o", ms=3.5, mfc="white", mec="#3a6ea5")
    ax.text(lx + 10.5, 40.3, "湧水", fontsize=7.5)
    ax.plot([lx + 17, lx + 19], [41, 41], color="#6b8e23", lw=0.8)
    ax.text(lx + 20, 40.3, "湿地", fontsize=7.5)
    STYLE.note(fig, "上が上流、下が海。地形の大きさや位置関係は模式的に示してある。")
    save_figure(fig, out, "s1_basin", w, h)
    lines = ["図２　ある河川の流域の地形（模式図）",
             "山地から海までの河川の流域を上から見た模式図。図の上が山地、下が海で、河川は上の左寄りの谷の出口"
             "から扇状地を下り、蛇行しながら平野を流れて、海岸の三角州に注ぐ。地点A〜Fが記されている。",
             "図の注記：地形の大きさや位置関係は模式的に示してある。",
             "山地：図の上の端に沿って連なり、河川は山地の切れ目の谷を流れ出る。",
             "扇状地：谷の出口を頂点に、扇の形に下流へ広がる。扇状地の末端には、湧水の記号が横に並ぶ。",
             "平野：扇状地より下流で、河川は大きく蛇行する。蛇行する河川の両岸に沿って、周りより少し高い"
             "帯状の自然堤防が続き、その外側の低い所には湿地の記号がある。蛇行する河川の西側には、河川から切り離された"
             "三日月湖がある。",
             "三角州：河口に三角形の低い土地が広がり、その先は海。",
             "地点F　谷の出口、扇状地の頂点付近。",
             "地点A　扇状地の中ほど。",
             "地点B　扇状地の末端、湧水の記号が並ぶ付近。",
             "地点C　平野を蛇行する河川の岸に沿った自然堤防の上。",
             "地点D　自然堤防の外側の低い土地、湿地の記号の付近。",
             "地点E　河口の三角州、海岸の近く。"]
    return figure_entry(out, "図２", "s1_basin", lines)


def subduction(out):
    """A west-east cross-section through north-eastern Japan, drawn, not measured: an
    ocean plate sinks under the arc and the quakes follow it down."""
    w, h = 600, 330
    fig = new_figure(w, h)
    STYLE.title(fig, "図３　東北地方を東西に切った断面（模式図）")
    ax = fig.add_axes([0.09, 0.12, 0.86, 0.74])
    ax.set_xlim(0, 600)
    ax.set_ylim(-300, 40)
    # the slab: its top surface from the trench (x=520, 8 km down) dipping west
    xs = np.linspace(0, 520, 200)
    top = -8 - (520 - xs) * 0.62 * np.clip((520 - xs) / 150, 0.35, 1.0)
    top = np.maximum(top, -300)
    ax.fill_between(xs, top, top - 70, color="#d9d9d9", lw=0)
    ax.plot(xs, top, color="black", lw=1)
    ax.fill_between([520, 600], [-8, -8], [-78, -78], color="#d9d9d9", lw=0)
    ax.plot([520, 600], [-8, -8], color="black", lw=1)
    # land, sea surface and the trench; the land goes on east of the volcanic front, as
    # the lowland and the hills between the front and the Pacific coast do
    land_x = [70, 100, 130, 160, 200, 260, 330, 380, 405, 430, 455]
    land_y = [0, 4, 6, 18, 6, 10, 4, 3, 7, 4, 0]
    ax.plot([0, 70], [0, 0], color="#3a6ea5", lw=1)
    ax.fill_between(land_x, land_y, 0, color="#9e9e9e")
    ax.plot([455, 600], [0, 0], color="#3a6ea5", lw=1)
    ax.plot([455, 520, 600], [0, -8, -6], color="black", lw=0.8)
    # volcanoes: the arc's front stands where the slab is about 100 km down
    front = xs[np.argmin(np.abs(top + 100))]
    for vx in (front - 70, front - 35, front):
        ax.add_patch(mpatches.Polygon([(vx - 8, 2), (vx, 24), (vx + 8, 2)], closed=True,
                                      fc="#606060", ec="black", lw=0.6))
    ax.plot([front, front], [30, -100], color="black", lw=0.7, ls="--")
    ax.text(front + 4, 30, "火山前線", fontsize=8)
    # earthquakes: along the slab's top, and shallow ones in the crust of the arc
    rng = np.random.default_rng(7)
    qx = rng.uniform(90, 515, 70)
    qtop = -8 - (520 - qx) * 0.62 * np.clip((520 - qx) / 150, 0.35, 1.0)
    qy = qtop - rng.uniform(0, 12, 70)
    ax.plot(qx, qy, "o", ms=2.6, mfc="white", mec="black", mew=0.6)
    sx = rng.uniform(120, 380, 18)
    ax.plot(sx, -rng.uniform(2, 20, 18), "o", ms=2.6, mfc="white", mec="black", mew=0.6)
    ax.text(5, 8, "日本海", fontsize=8)
    ax.text(540, 10, "太平洋", fontsize=8)
    ax.annotate("海溝", xy=(520, -8), xytext=(470, 28), fontsize=8,
                arrowprops={"arrowstyle": "-", "lw": 0.6})
    ax.text(120, -70, "陸側のプレート", fontsize=8)
    # along the middle of the sinking slab, at the slab's slant on the page, so that the name
    # sits on the plate and not in the mantle beneath it
    slant = np.degrees(np.arctan(0.62 * (0.74 * h / 340) / (0.86 * w / 600)))
    ax.text(330, -8 - (520 - 330) * 0.62 - 35, "海洋プレート", fontsize=8, rotation=slant,
            rotation_mode="anchor", ha="center", va="center")
    ax.annotate("", xy=(470, -60), xytext=(575, -55),
                arrowprops={"arrowstyle": "-|>", "lw": 1.2})
    ax.text(5, 28, "西", fontsize=9)
    ax.text(585, 26, "東", fontsize=9)
    ax.set_yticks([0, -100, -200, -300])
    ax.set_yticklabels(["0", "100", "200", "300"])
    ax.set_xticks([])
    ax.set_ylabel("深さ（km）", fontsize=8)
    STYLE.plain_axes(ax)
    ax.spines["bottom"].set_visible(False)
    ax.plot([], [], "o", ms=2.6, mfc="white", mec="black", label="地震の震源")
    ax.legend(loc="lower right", fontsize=7.5, frameon=False)
    STYLE.note(fig, "高さは深さに比べて大きく描いてある。矢印はプレートの動く向き。")
    save_figure(fig, out, "s1_plates", w, h)
    lines = ["図３　東北地方を東西に切った断面（模式図）",
             "東北地方を東西に切った断面の模式図。東の太平洋側から海洋プレートが西へ動いて海溝で沈み込み、"
             "陸の下へ斜めに深く入っていく。地震の震源は、沈み込むプレートの上面に沿って、海溝から西へ向かうほど"
             "深くなるように並び、ほかに陸の地下の浅い所にも散らばる。",
             "図の注記：高さは深さに比べて大きく描いてある。矢印はプレートの動く向き。縦軸は深さで、"
             "0キロメートルから300キロメートルまで、100キロメートルごとに目盛りがある。",
             "海溝：図の東寄り、太平洋の海底にある。海溝より東では海洋プレートは浅い所をほぼ水平に続く。",
             "沈み込むプレート：海溝から西へ向かって次第に深くなり、図の西の端では深さ300キロメートルに近い。",
             "震源：海溝の近くでは深さ数十キロメートルまでの浅い所にあり、西へ行くほど深く、"
             "図の西寄りでは深さ200キロメートルから300キロメートル近くに達する。陸の地下の浅い所にも震源が散らばる。",
             "火山：陸の上に三つ描かれている。いちばん東の火山を通る破線が火山前線で、その真下では沈み込む"
             "プレートの上面の深さがおよそ100キロメートル。陸は火山前線より東にも続くが、火山はなく、その東の海岸から海溝までの太平洋の海底にも火山はない。",
             "陸の西の端の先に日本海、海溝の東に太平洋と書かれ、左上に西、右上に東と書かれている。"]
    return figure_entry(out, "図３", "s1_plates", lines)


def html():
    return """<h2>第1問</h2>
<p>自然環境と災害に関する次の問い（問1〜6）に答えよ。（配点 20）</p>
<h3>問1</h3>
<p>図１中のア〜エは、金沢、札幌、東京、那覇のいずれかの都市における月平均気温と月降水量を示したものである。金沢に該当するものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("1-問1", 3, ["ア", "イ", "ウ", "エ"]) + """<h3>問2</h3>
<p>図１中のア〜エの都市の降水の特徴とその要因について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("1-問2", 3, [
        "エで6月の降水量が少ないのは、梅雨前線の影響をあまり受けないためである。",
        "イで8月と9月の降水量が多いのは、オホーツク海高気圧から吹く冷たく湿った北東の風の影響を受けるためである。",
        "アで9月と10月の降水量が多いのは、冬の北西の季節風が山地にぶつかって雨を降らせるためである。",
        "ウで7月の降水量が多いのは、台風の接近が一年のうちで最も多い時期に当たるためである。",
    ]) + """<h3>問3</h3>
<p>図２は、ある河川の流域の地形を模式的に示したものである。図２中の地点A〜Dの土地利用について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("1-問3", 4, [
        "Aは、地下水位が浅く水が得やすいため、古くから水田として利用されてきた。",
        "Bは、湧水が得やすいため、古くから集落が列をなして立地してきた。",
        "Cは、周囲より低く水はけが悪いため、おもに水田として利用されてきた。",
        "Dは、周囲より高く洪水の被害を受けにくいため、古くから集落が立地してきた。",
    ]) + """<h3>問4</h3>
<p>次の文カ〜クは、図２中の地点A、D、Eのいずれかで特に注意が必要な自然災害について述べたものである。地点とカ〜クとの正しい組合せを、次の①〜⑥のうちから一つ選べ。</p>
<p>カ　台風が接近した際に、気圧の低下と強い風による海面の上昇で、海水が陸に流れ込む。</p>
<p>キ　大雨の際に、谷から土砂や岩が水と一体になって一気に流れ下り、谷の出口から下流へ広がる。</p>
<p>ク　大雨の際に、河川の水があふれたり排水が追いつかなくなったりして浸水し、水が長く引かない。</p>
""" + slot_html("1-問4", 3, [
        "A：カ　　D：キ　　E：ク", "A：カ　　D：ク　　E：キ", "A：キ　　D：カ　　E：ク",
        "A：キ　　D：ク　　E：カ", "A：ク　　D：カ　　E：キ", "A：ク　　D：キ　　E：カ",
    ]) + """<h3>問5</h3>
<p>図３は、東北地方を東西に切った断面を模式的に示したものである。図３から読み取れることがらやそれに関連することがらについて述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("1-問5", 4, [
        "火山は、海溝のすぐ陸側から西へほぼ等間隔に分布し、海溝に近いほど多い。",
        "海溝付近の浅い所で起こる地震は、プレートが互いに離れていく境界で起こるものであり、津波を伴うことはない。",
        "海洋プレートは陸側のプレートの下に沈み込んでおり、震源は海溝から陸側に向かうにつれて深くなる。",
        "図の東側の海底では、新しいプレートが生まれて両側に広がっており、海嶺が形成されている。",
    ]) + """<h3>問6</h3>
<p>自然災害とその被害を減らす取組みについて述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("1-問6", 3, [
        "津波は、沿岸に最初に到達する波が最も高いため、第一波が去れば避難先から戻ってよい。",
        "ハザードマップは、浸水や土砂災害が想定される区域や避難場所を示したもので、災害の前に避難の経路を確かめるのに役立つ。",
        "地表の多くが舗装や建物に覆われた都市部では、雨水が地下にしみ込みやすいため、排水が追いつかずに起こる浸水は起こりにくい。",
        "火山灰は軽いため、噴火した火山から遠く離れた地域の交通や農作物に被害を及ぼすことはない。",
    ])


SLOTS = [
    slot("1-問1", "アイウエ", 3, 3,
         "正解は③（ウ）。日本海側の都市は冬の降水量が多い。冬に大陸から吹く北西の季節風は、日本海を渡るときに暖流の対馬海流から水蒸気を受け取り、日本列島の山地にぶつかって雪や雨を降らせるからである。\n"
         "図１のウは12月の降水量が300ミリメートル、1月が260ミリメートルで、11月から1月が一年のうちで最も多く、年降水量も2,400ミリメートルと多い。冬の気温は1月と2月が4度で0度を下回らないので、北海道の札幌ではなく、北陸の金沢である。",
         {1: "①（ア）は誤り。アは9月と10月の降水量が220ミリメートルと230ミリメートルで最も多く、12月から2月は60ミリメートルと少ない。冬に乾燥した北西の季節風が山地を越えて吹き下ろす太平洋側の都市で、東京に当たる。",
          2: "②（イ）は誤り。イは最も寒い1月でも17度と一年中暖かく、年平均気温が23度の亜熱帯の気候で、梅雨と台風の時期の5月から9月に降水量が多いから、南西諸島の那覇に当たる。",
          4: "④（エ）は誤り。エは1月と2月の気温がマイナス3度と0度を下回り、年平均気温も9度と低い。冬の降水もみられるが、12月と1月は110ミリメートルでウの半分に満たず、年降水量は1,140ミリメートルと少ない。北海道の札幌に当たる。"}),
    slot("1-問2", "①②③④", 1, 3,
         "正解は①。梅雨前線は、5月から7月にかけて日本付近に停滞して長雨をもたらすが、北海道に達するころには弱まるため、北海道には梅雨がはっきりとはみられない。\n"
         "図１のエ（札幌）の6月の降水量は60ミリメートルで、一年のうちで少ない部類に入り、6月の降水量が170ミリメートル以上になるほかの３都市とは異なる。",
         {2: "②は誤り。オホーツク海高気圧から吹く冷たく湿った北東の風（やませ）は、初夏に東北地方の太平洋側に冷害をもたらす風で、南西諸島には及ばない。イ（那覇）の8月と9月の多雨は、台風の接近が多いためである。",
          3: "③は誤り。冬の北西の季節風は、日本海側に雪や雨を降らせたあと山地を越えて乾いた風となるため、太平洋側のア（東京）の冬は乾燥する。アの9月と10月の多雨は、秋雨前線と台風によるものである。",
          4: "④は誤り。ウ（金沢）の7月の多雨は、梅雨の終わりに梅雨前線が日本海側にかかって雨を降らせるためである。台風が日本に最も多く接近するのは8月で、9月がこれに次ぐが、ウの8月の降水量は180ミリメートルで、7月の230ミリメートルより少ない。"}),
    slot("1-問3", "①②③④", 2, 4,
         "正解は②。扇状地では、河川の水が砂や礫の多い扇央で地下にしみ込んで伏流し、扇状地の末端（扇端）で再び湧き出す。水を得やすい扇端には、湧水の並ぶ線に沿って古くから集落が列をなして立地し、その下流の水田の水源にもなってきた。\n"
         "図２のBは、扇状地の末端の湧水の記号が並ぶ付近にある。",
         {1: "①は誤り。Aは扇状地の中ほど（扇央）にあり、砂や礫が厚く積もって水はけがよく、河川の水も地下にしみ込むため、地下水位は深く水を得にくい。このため扇央は水田には向かず、畑や果樹園、かつては桑畑に利用されてきた。",
          3: "③は誤り。Cは河川の岸に沿った自然堤防の上にある。自然堤防は、洪水のたびに河川からあふれた砂が岸の近くに積もってできた周りより少し高い土地で、水はけがよいので、集落や畑に利用されてきた。",
          4: "④は誤り。Dは自然堤防の外側の後背湿地にある。後背湿地は、洪水であふれた水が細かい泥を運んで積もった周りより低い土地で、水はけが悪く、浸水しやすい。このため集落ではなく、おもに水田に利用されてきた。"}),
    slot("1-問4", "①②③④⑤⑥", 4, 3,
         "正解は④（A：キ、D：ク、E：カ）。災害の起こりやすさは、その土地がどのようにしてできたかから考えられる。\n"
         "扇状地は、谷から流れ出た土砂が谷の出口から広がって積もってできた地形であるから、扇状地の上のAでは、大雨の際に谷から流れ下る土石流（キ）に注意が必要である。\n"
         "後背湿地は、もともと河川からあふれた水がたまってできた低い土地であるから、Dでは洪水や排水の遅れによる浸水が長く続きやすい（ク）。\n"
         "河口の三角州は海面との高さの差が小さいから、海岸に近いEでは台風の接近時の高潮（カ）に注意が必要である。",
         {1: "①は誤り。Aは海岸から遠く離れた扇状地の上にあり、海水が流れ込む高潮（カ）の心配は小さい。土石流（キ）は谷の出口から遠く離れた平野の低地にあるDまでは達しにくく、Eで注意が必要なのは長く続く浸水（ク）よりも高潮（カ）である。",
          2: "②は誤り。Dを浸水（ク）とする点は正しいが、Aは海岸から遠い扇状地の上にあり、注意が必要なのは高潮（カ）ではなく、谷の出口から広がる土石流（キ）である。Eは谷から遠い海岸の三角州で、土石流（キ）は達しにくく、高潮（カ）に注意が必要である。",
          3: "③は誤り。Aを土石流（キ）とする点は正しいが、Dは海岸から離れた平野の中の後背湿地で、注意が必要なのは高潮（カ）よりも浸水（ク）であり、海岸に近いEこそ高潮（カ）に注意が必要である。",
          5: "⑤は誤り。Aは扇状地の上で水はけがよく、浸水が長く続く（ク）ことは少ない。Dは海岸から離れており高潮（カ）よりも浸水（ク）、Eは谷から遠く土石流（キ）よりも高潮（カ）に注意が必要である。",
          6: "⑥は誤り。Eを高潮（カ）とする点は正しいが、Dを土石流（キ）とするのは誤りで、土石流は谷の出口に近い扇状地で起こりやすい。Aは水はけのよい扇状地で浸水（ク）は長引きにくく、AとDが逆である。"}),
    slot("1-問5", "①②③④", 3, 4,
         "正解は③。日本列島の東の沖では、海洋プレートである太平洋プレートが海溝で陸側のプレートの下に沈み込んでいる。沈み込むプレートの上面に沿ってその周辺で地震が起こるため、震源は海溝から陸側へ向かうほど深くなる。\n"
         "図３でも、震源は海溝の近くでは浅く、西へ行くほど深くなり、図の西寄りでは深さ200キロメートルから300キロメートル近くに達している。",
         {1: "①は誤り。図３で火山が分布するのは火山前線より西（陸側）だけで、海溝から火山前線までの間には火山がない。火山は、沈み込むプレートの上面がおよそ100キロメートルの深さに達する所の上で、マグマが生じて現れ始める。",
          2: "②は誤り。海溝はプレートが沈み込む、互いに近づく（狭まる）境界である。海溝付近の浅い所では、沈み込むプレートに引きずり込まれた陸側のプレートが跳ね上がって地震が起こり、海底が動くので大きな津波を伴うことがある。東北地方太平洋沖地震はその例である。",
          4: "④は誤り。図３の東側の海底にあるのは、プレートが沈み込む海溝である。プレートが生まれて両側に広がる海嶺は、互いに離れていく（広がる）境界にあり、大西洋中央海嶺などがその例である。"}),
    slot("1-問6", "①②③④", 2, 3,
         "正解は②。ハザードマップ（防災地図）は、市町村などが、洪水・土砂災害・津波などで被害が想定される区域と、避難場所・避難の経路などを地図に示したものである。自分の住む土地でどのような災害が起こりうるかを災害の前に知り、避難の経路を確かめておくことが、被害を減らすことにつながる。",
         {1: "①は誤り。津波は何度も繰り返し押し寄せ、最初の波より後の波のほうが高くなることも多い。このため、第一波が去っても警報や注意報が解除されるまで避難を続ける必要がある。",
          3: "③は誤り。地表が舗装や建物に覆われると、雨水が地下にしみ込みにくくなり、短い時間に大量の水が排水路や下水道に流れ込む。このため都市部では、排水が追いつかずに起こる浸水（内水氾濫）がむしろ起こりやすい。",
          4: "④は誤り。火山灰は細かく軽いため、上空の風に乗って噴火した火山から遠く離れた地域まで運ばれ、降り積もって交通をまひさせたり、農作物を傷めたりする。"}),
]


# What each slot tests, its right choice's fact and its wrong choices': make_paper2 refuses
# a fact that two slots test, so that no question hands another its answer.
FACTS = {
    "1-問1": ["winter-monsoon-sea-of-japan-side-precipitation"],
    "1-問2": ["baiu-weak-in-hokkaido", "yamase-pacific-tohoku", "autumn-front-typhoon-tokyo",
              "july-rain-baiu-not-typhoon"],
    "1-問3": ["fan-toe-springs-settlement", "fan-middle-dry-fields", "levee-settlement-fields",
              "back-marsh-paddy"],
    "1-問4": ["debris-flow-fan", "inundation-back-marsh", "storm-surge-delta"],
    "1-問5": ["subduction-hypocentres-deepen-landward", "volcanic-front",
              "trench-convergent-boundary-tsunami", "ridge-divergent-boundary"],
    "1-問6": ["hazard-map", "tsunami-repeated-waves", "urban-inland-flooding",
              "volcanic-ash-carried-far"],
}


def build(out: pathlib.Path) -> dict:
    figures = [climate(out), basin(out), subduction(out)]
    return {"title": "第1問", "html": html(), "figures": figures, "slots": SLOTS,
            "facts": FACTS}
