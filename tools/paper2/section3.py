"""第3問 地形図の読図: かみお町 (made up, town2.py) on today's map (図７), four candidate
cross-sections (図８), the map of about sixty years ago (図９) and a drawn bird's-eye view
(写真１)."""
import math
import pathlib

import matplotlib.patches as mpatches
import numpy as np
from matplotlib.colors import LightSource

import town2 as T
from figpng import STYLE, figure_entry, new_figure, save_figure, slot, slot_html

RIVER = "#3a6ea5"
SUMMIT_H = round(float(T.height(*T.SUMMIT)), 1)
SHRINE_H = round(float(T.height(*T.SHRINE)), 1)
TOWN_NOTE = "かみお町は架空の町である。"
# Where the 50-metre contours carry their heights: away from the points, the symbols and the
# arrows, so that no label sits on another.
CONTOUR_LABELS = [(410.0, 850.0), (2450.0, 750.0), (2781.0, 1062.0), (2450.0, 1110.0)]


def view_label(name):
    """Where the letter of a viewpoint arrow stands: beside the arrow's shaft, inside the
    map (the arrows start at the map's edges)."""
    (x, y), angle = T.VIEWS[name]
    dx, dy = 150 * math.cos(math.radians(angle)), 150 * math.sin(math.radians(angle))
    if angle in (90, 270):
        return x + 80, y + dy / 2
    return x + dx / 2, y - 80


def m(v):
    return f"{v:,.0f}"


def _road(ax, xs, ys, width=3.2):
    ax.plot(xs, ys, color="black", lw=width, solid_capstyle="butt", zorder=4)
    ax.plot(xs, ys, color="white", lw=width - 1.4, solid_capstyle="butt", zorder=4.1)


def _river(ax, fx):
    ys = np.linspace(-10, T.H + 10, 300)
    ax.plot(fx(ys), ys, color=RIVER, lw=3.0, zorder=3)


def _bridge(ax, x, y, horizontal=True):
    """The bridge symbol: two short brackets either side of the road over the river."""
    for s in (-1, 1):
        if horizontal:
            ax.plot([x - 45, x + 45], [y + s * 24, y + s * 24], color="black", lw=0.8, zorder=5)
        else:
            ax.plot([x + s * 24, x + s * 24], [y - 45, y + 45], color="black", lw=0.8, zorder=5)


def draw_map(ax, old, clear=()):
    """The map of today or of about sixty years ago; clear lists more places (x, y) that the
    land-use symbols leave free for a label."""
    gx, gy, gh = T.grid()
    ax.set_xlim(0, T.W)
    ax.set_ylim(0, T.H)
    ax.set_aspect("equal")
    ax.set_xticks([])
    ax.set_yticks([])
    levels = np.arange(10, 200, 10)
    thin = [lv for lv in levels if lv % 50]
    thick = [lv for lv in levels if lv % 50 == 0]
    ax.contour(gx, gy, gh, levels=thin, colors="#8a6d3b", linewidths=0.45, zorder=1)
    cs = ax.contour(gx, gy, gh, levels=thick, colors="#8a6d3b", linewidths=0.9, zorder=1)
    ax.clabel(cs, fmt="%d", fontsize=6, inline=True, manual=CONTOUR_LABELS)
    # the scale bar and its numbers, along the bottom edge from the west
    keep_free = list(CONTOUR_LABELS) + [(60.0, 60.0), (310.0, 60.0), (560.0, 70.0)] + \
        list(clear)
    houses = _houses(old)
    river = T.old_river_x if old else T.river_x
    _river(ax, river)
    # land use symbols, on a regular lattice: paddy on the lowland, forest on the hill,
    # orchards on its lower slopes
    for x in np.arange(60, T.W, 150):
        for y in np.arange(60, T.H, 130):
            hgt = float(T.height(x, y))
            if abs(x - float(river(y))) < 90 or abs(y - float(T.rail_y(x))) < 50:
                continue
            if not old and 1150 < x < 1480 and 380 < y < 960:
                continue
            if not old and 1950 < x < 2350 and 200 < y < 460:
                continue
            if any(abs(x - hx) < 90 and abs(y - hy) < 80 for hx, hy in _town_cells(old)):
                continue
            if any(abs(x - fx) < 110 and abs(y - fy) < 80 for fx, fy in keep_free):
                continue
            # nor under a house, where it would be half hidden
            if any(abs(x - hx) < 45 and abs(y - hy) < 40 for hx, hy in houses):
                continue
            if hgt > 75:
                ax.text(x, y, "Λ", fontsize=5.5, ha="center", va="center", color="#333333")
            elif hgt > 40:
                ax.plot(x, y, marker="o", ms=3, mfc="white", mec="#333333", mew=0.6)
            elif hgt < 30:
                for dx in (-9, 9):
                    ax.plot([x + dx, x + dx], [y - 14, y + 14], color="#333333", lw=0.6)
    # railway with its bridge
    xs = np.array([0, T.W])
    ax.plot(xs, T.rail_y(xs), color="black", lw=2.6, zorder=6)
    ax.plot(xs, T.rail_y(xs), color="white", lw=1.4, ls=(0, (6, 6)), zorder=6.1)
    ry = float(T.rail_y(float(river(T.rail_y(1500.0)))))
    _bridge(ax, float(river(ry)), ry)
    # the station: an open box, so that it does not read as one more house
    ax.add_patch(mpatches.Rectangle((T.STATION[0] - 60, T.STATION[1] - 18), 120, 36,
                                    fc="white", ec="black", lw=1.2, zorder=7))
    ax.text(T.STATION[0] - 60, T.STATION[1] + 75, "かみお駅", fontsize=7, ha="right", zorder=8,
            bbox=dict(fc="white", ec="none", pad=0.3))
    # roads: the north-south road, the old east-west road (bridge), the bypass (bridge)
    ys = np.array([0, T.H])
    _road(ax, T.main_road_x(ys), ys)
    _road(ax, [0, T.W], [T.OLD_ROAD_Y, T.OLD_ROAD_Y], 2.6)
    _bridge(ax, float(river(T.OLD_ROAD_Y)), T.OLD_ROAD_Y)
    if not old:
        _road(ax, [0, T.W], [T.BYPASS_Y, T.BYPASS_Y], 3.6)
        _bridge(ax, float(river(T.BYPASS_Y)), T.BYPASS_Y)
    # houses
    for x, y in houses:
        ax.add_patch(mpatches.Rectangle((x - 13, y - 10), 26, 20, fc="black", lw=0, zorder=5))
    # map symbols
    sym = dict(ha="center", va="center", zorder=9)
    ax.text(*T.CITY_HALL, "◎", fontsize=9, **sym, bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(*T.POST_OFFICE, "〒", fontsize=8, **sym, bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(*T.SCHOOL, "文", fontsize=8, **sym, bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(*T.TEMPLE, "卍", fontsize=8, **sym, bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(*T.SHRINE, "开", fontsize=8, **sym,
            bbox=dict(fc="white", ec="none", pad=0.3))
    ax.text(T.SHRINE[0] + 110, T.SHRINE[1] - 40, f"{SHRINE_H}", fontsize=6.5, **sym)
    ax.plot(*T.SUMMIT, marker="^", ms=6, mfc="white", mec="black", zorder=9)
    ax.text(T.SUMMIT[0], T.SUMMIT[1] + 60, f"{SUMMIT_H}", fontsize=6.5, **sym)
    if not old:
        ax.text(*T.NEW_SCHOOL, "文", fontsize=8, **sym, bbox=dict(fc="white", ec="none", pad=0.3))
        ax.text(*T.FACTORY, "工場", fontsize=6.5, **sym, bbox=dict(fc="white", ec="black",
                                                                  pad=0.8, lw=0.5))
    ax.text(float(river(1450)) + 90, 1450, "みお川", fontsize=7.5, color=RIVER, zorder=9)
    # north arrow and scale bar
    ax.annotate("", xy=(120, 1660), xytext=(120, 1490),
                arrowprops={"arrowstyle": "-|>", "lw": 0.8}, zorder=9)
    ax.text(160, 1560, "N", fontsize=7, ha="left", zorder=9,
            bbox=dict(fc="white", ec="none", pad=0.2))
    ax.plot([60, 560], [45, 45], color="black", lw=2.5, zorder=9)
    ax.text(60, 75, "0", fontsize=6.5, zorder=9)
    ax.text(560, 75, "500m", fontsize=6.5, ha="center", zorder=9)
    # a key to the land-use symbols, in the south-east corner
    ax.add_patch(mpatches.Rectangle((2130, 15), 850, 110, fc="white", ec="black", lw=0.5,
                                    zorder=13))
    for dx in (-9, 9):
        ax.plot([2180 + dx, 2180 + dx], [56, 84], color="#333333", lw=0.6, zorder=14)
    ax.text(2220, 70, "田", fontsize=6.5, va="center", zorder=14)
    ax.plot(2380, 70, marker="o", ms=3, mfc="white", mec="#333333", mew=0.6, zorder=14)
    ax.text(2420, 70, "果樹園", fontsize=6.5, va="center", zorder=14)
    ax.text(2660, 70, "Λ", fontsize=5.5, ha="center", va="center", zorder=14)
    ax.text(2700, 70, "針葉樹林", fontsize=6.5, va="center", zorder=14)


def _town_cells(old):
    cells = [(1035, 615), (625, 390), (1850, 1075)]
    if not old:
        cells += [(1315, 670)]
    return cells


def _houses(old):
    # the old river's bend reached into this area: no house stands in it on the old map,
    # and the old map's houses stay the first of today's
    hs = T.houses((820, 470, 1250, 760), 40 if old else 90, 1, river=T.old_river_x)
    hs += T.houses((450, 300, 800, 480), 25, 4)
    hs += T.houses((1700, 1030, 2000, 1120), 18, 3)
    if not old:
        hs += T.houses((1150, 380, 1480, 950), 110, 2)
        hs += T.houses((2000, 280, 2300, 420), 6, 5)
    # none against the station, whose box must stand out from them
    sx, sy = T.STATION
    return [(x, y) for x, y in hs if not (abs(x - sx) < 110 and abs(y - sy) < 60)]


def topo(out):
    w, h = 600, 345
    fig = new_figure(w, h)
    STYLE.title(fig, "図７　かみお町の地形図（現在）")
    ax = fig.add_axes([0.01, 0.075, 0.98, 0.86])
    draw_map(ax, old=False, clear=[view_label(n) for n in T.VIEWS])
    # the cross-section line, the hazard points and the viewpoints
    (x0, y0), (x1, y1) = T.SECTION_X, T.SECTION_Y
    ax.plot([x0, x1], [y0, y1], color="black", lw=0.8, ls="--", zorder=10)
    ax.text(x0 - 20, y0 + 50, "X", fontsize=9, fontweight="bold", zorder=10)
    ax.text(x1 - 40, y1 + 60, "Y", fontsize=9, fontweight="bold", zorder=10)
    for name, (x, y) in T.POINTS.items():
        ax.plot(x, y, marker="s", ms=4.5, mfc="white", mec="black", zorder=11)
        ax.text(x + 40, y + 35, name, fontsize=8.5, fontweight="bold", zorder=11,
                bbox=dict(fc="white", ec="none", pad=0.2))
    for name, ((x, y), angle) in T.VIEWS.items():
        dx, dy = 150 * math.cos(math.radians(angle)), 150 * math.sin(math.radians(angle))
        ax.annotate("", xy=(x + dx, y + dy), xytext=(x, y),
                    arrowprops={"arrowstyle": "-|>", "lw": 1.4, "color": "black"}, zorder=12)
        ax.text(*view_label(name), name, fontsize=8.5, zorder=12, ha="center", va="center",
                bbox=dict(fc="white", ec="none", pad=0.2))
    STYLE.note(fig, "等高線の間隔は10m。" + TOWN_NOTE + "矢印カ〜ケは問3で用いる。", x=0.3)
    save_figure(fig, out, "s3_topo", w, h)
    lines = ["図７　かみお町の地形図（現在）",
             "架空の町、かみお町の現在の地形図。みお川が北の端から南の端へ町の中央を流れ、その西に"
             "かみお駅と市街地がある。北東部に山地、西部に小高い丘がある。地点A〜D、断面の線X–Y、"
             "矢印カ〜ケが記されている。",
             "図の注記：等高線の間隔は10メートル。" + TOWN_NOTE + "矢印カ〜ケは問3で用いる。",
             "地図の範囲は東西約3,000メートル、南北約1,700メートルで、上が北。縮尺の目盛りは0から500メートルまで。",
             "地形：南から北へゆるやかに高くなる低地が広がる。北東部の山地は最も高い所に三角点があり、"
             f"{SUMMIT_H}メートル。西部の小高い丘は頂上に神社があり、そばの標高点は{SHRINE_H}メートル。"
             "50メートルごとの等高線は太く、数字が添えてある。",
             "みお川：北の端の中央からゆるやかに曲がりながら南へ流れ、南の端の中央付近に達する。"
             "川のそばの低地の高さは、北の端付近で約30メートル、南の端付近で10メートル未満。",
             "鉄道：地図の中ほどより少し南を、西の端から東の端までほぼ東西に横切り、みお川を橋で渡る。"
             "かみお駅は鉄道の北側、みお川の西約500メートルにある。",
             "道路：南北の道路が駅の西を通り、西寄りを南の端から北の端まで通る。東西の道路は２本あり、"
             "北の道路は駅の北約300メートルを通って、みお川を橋で渡る。南の道路は幅の広い道路で、"
             "駅の南約400メートルを通って、みお川を橋で渡る。",
             "建物と記号：駅のまわりに建物が集まり、駅の南東に市役所、駅の南西に郵便局がある。"
             "駅の東、みお川の西岸には建物が密集した住宅地が広がり、その北寄りに学校がある。"
             "もう一つの学校は、鉄道の南の西部の集落にある。北の東西の道路沿い、みお川の東に寺と"
             "小さな集落がある。南の東西の道路沿い、みお川の東には工場がある。",
             "土地利用：低地には田の記号、山地の低い斜面と西部の丘には果樹園の記号、山地の高い所には針葉樹林の記号がある。"
             "地図の南東の隅に、この三つの記号の凡例がある。",
             "地点A：駅の東の、みお川の西岸に広がる住宅地の中。低地で、高さは約20メートル。",
             "地点B：西部の丘の、神社のすぐ北東の斜面。",
             "地点C：北東部の山地の南西の斜面の中ほど。",
             "地点D：北東部の山地の南西のふもと、低地より一段高い所。",
             "断面の線X–Y：西の端近くのXから、西部の丘の頂上付近、みお川、北東部の山地の三角点の南を通り、"
             "東の端近くのYまで、東へ向かって少し北に傾いて引かれた破線。",
             "矢印カ：南の端の中央から北を向く。矢印キ：東の端の中央から西を向く。"
             "矢印ク：北の端の中央から南を向く。矢印ケ：西の端の中央から東を向く。"]
    return figure_entry(out, "図７", "s3_topo", lines)


def oldmap(out):
    w, h = 600, 345
    fig = new_figure(w, h)
    STYLE.title(fig, "図９　かみお町の地形図（約60年前）")
    ax = fig.add_axes([0.01, 0.075, 0.98, 0.86])
    draw_map(ax, old=True)
    STYLE.note(fig, "図７と同じ範囲。等高線の間隔は10m。" + TOWN_NOTE, x=0.3)
    save_figure(fig, out, "s3_oldmap", w, h)
    lines = ["図９　かみお町の地形図（約60年前）",
             "図７と同じ範囲の、約60年前のかみお町の地形図。みお川は、駅の東で西へ大きく曲がって流れている。"
             "駅の東の住宅地、南の幅の広い東西の道路、工場と、鉄道の北の学校はまだない。",
             "図の注記：図７と同じ範囲。等高線の間隔は10メートル。" + TOWN_NOTE,
             "地形：図７と同じで、北東部の山地の三角点と、西部の丘の頂上の神社がある。",
             "みお川：北の端の中央から南へ流れ、鉄道の北約350メートルから南約350メートルまでの間で西へ"
             "大きく弧を描くように曲がり、駅の東約200メートルまで近づいてから、もとの位置に戻って南の端に達する。"
             "その曲がった部分は、現在の図７で駅の東の、みお川の西岸に住宅地が広がっている所に当たる。",
             "鉄道とかみお駅：図７と同じ位置にあり、鉄道はみお川を橋で渡る。",
             "道路：南北の道路と、北の東西の道路（みお川を橋で渡る）は図７と同じ。南の幅の広い東西の道路はない。",
             "建物：駅のまわりの建物は図７より少ない。西部の集落と、寺のそばの集落は図７と同じ。",
             "土地利用：低地のほとんどは田の記号で、駅の東のみお川の西側も田。山地の低い斜面には果樹園、"
             "高い所には針葉樹林の記号がある。"]
    return figure_entry(out, "図９", "s3_oldmap", lines)


def _profiles():
    d, true = T.profile(T.SECTION_X, T.SECTION_Y)
    rev = true[::-1]
    south = T.profile((150.0, 400.0), (2950.0, 400.0))[1]
    # the same line over a landscape whose hill and knoll have changed places in size
    hx, hy, hh, sx, sy = T.HILL
    kx, ky, kh, ks = T.KNOLL
    t = np.linspace(0, 1, len(d))
    x = T.SECTION_X[0] + (T.SECTION_Y[0] - T.SECTION_X[0]) * t
    y = T.SECTION_X[1] + (T.SECTION_Y[1] - T.SECTION_X[1]) * t
    swapped = (8.0 + 0.014 * y
               + 60 * np.exp(-((x - hx) ** 2 / (2 * sx ** 2) + (y - hy) ** 2 / (2 * sy ** 2)))
               + 150 * np.exp(-((x - kx) ** 2 + (y - ky) ** 2) / (2 * ks ** 2)))
    return d, [("ア", rev), ("イ", south), ("ウ", true), ("エ", swapped)]


def sections(out):
    w, h = 600, 340
    fig = new_figure(w, h)
    STYLE.title(fig, "図８　断面図の候補ア〜エ")
    d, profs = _profiles()
    for i, (label, z) in enumerate(profs):
        col, row = i % 2, i // 2
        ax = fig.add_axes([0.08 + col * 0.49, 0.55 - row * 0.4, 0.4, 0.28])
        ax.fill_between(d, z, 0, color="#d0d0d0")
        ax.plot(d, z, color="black", lw=1)
        ax.set_xlim(0, d[-1])
        ax.set_ylim(0, 200)
        ax.set_yticks([0, 50, 100, 150, 200])
        ax.set_xticks([])
        STYLE.plain_axes(ax)
        ax.text(-0.02, 1.05, "m", transform=ax.transAxes, fontsize=7, ha="right")
        ax.text(0.0, -0.14, "X", transform=ax.transAxes, fontsize=8, ha="center")
        ax.text(1.0, -0.14, "Y", transform=ax.transAxes, fontsize=8, ha="center")
        fig.text(0.02 + col * 0.49, 0.86 - row * 0.4, label, fontsize=12, va="bottom")
    STYLE.note(fig, "図７中の線X–Yに沿った断面図として示したもの。左端がX、右端がY。高さは水平距離に比べて大きく描いてある。")
    save_figure(fig, out, "s3_sections", w, h)

    def describe(z):
        k = np.argmax(z)
        where = "Xに近い西寄り" if k < len(z) / 3 else ("Yに近い東寄り" if k > 2 * len(z) / 3
                                                   else "中ほど")
        first = z[: len(z) // 3].max()
        last = z[2 * len(z) // 3:].max()
        return (f"最も高い所は{where}で、約{round(z.max(), -1):.0f}メートル。西の３分の１の中で最も高い所は"
                f"約{round(first, -1):.0f}メートル、東の３分の１の中で最も高い所は約{round(last, -1):.0f}メートル。"
                f"最も低い所は約{round(z.min(), -1):.0f}メートル。")

    lines = ["図８　断面図の候補ア〜エ",
             "図７中の線X–Yに沿った断面図として、４つの候補ア〜エを示したもの。どれも左端がX、右端がYで、"
             "縦軸は高さ0メートルから200メートルまで。",
             "図の注記：高さは水平距離に比べて大きく描いてある。"]
    for label, z in profs:
        lines.append(f"{label}　" + describe(z))
    return figure_entry(out, "図８", "s3_sections", lines)


def view(out):
    """A bird's-eye view of the town from the arrow カ: the landscape drawn in 3D."""
    w, h = 600, 340
    fig = new_figure(w, h)
    STYLE.title(fig, "写真１　かみお町の景観（鳥瞰図）")
    ax = fig.add_axes([-0.1, -0.02, 1.2, 1.16], projection="3d")
    ax.computed_zorder = False
    gx, gy, gh = T.grid(40.0)
    ls = LightSource(azdeg=315, altdeg=35)
    shade = ls.shade(gh, cmap=__import__("matplotlib").colormaps["Greys_r"], vert_exag=3,
                     blend_mode="soft", vmin=-150, vmax=230)
    ax.plot_surface(gx, gy, gh, facecolors=shade, rstride=1, cstride=1, lw=0,
                    antialiased=False, shade=False)
    ys = np.linspace(0, T.H, 200)
    ax.plot(T.river_x(ys), ys, T.height(T.river_x(ys), ys) + 2, color=RIVER, lw=2.2, zorder=10)
    xs = np.linspace(0, T.W, 100)
    ax.plot(xs, T.rail_y(xs), T.height(xs, T.rail_y(xs)) + 3, color="black", lw=1.6, zorder=10)
    hx, hy = zip(*[(x, y) for x, y in _houses(False)])
    hx, hy = np.array(hx), np.array(hy)
    ax.scatter(hx, hy, T.height(hx, hy) + 4, s=4, c="#111111", marker="s", depthshade=False,
               zorder=11)
    ax.scatter([T.SHRINE[0]], [T.SHRINE[1]], [SHRINE_H + 6], s=30, c="white",
               edgecolors="black", marker="^", depthshade=False, zorder=12)
    (vx, vy), angle = T.VIEWS[T.VIEW]
    # heights drawn large enough that the western knoll stands up from the plain, not only
    # its shading: the text says the view shows it as a hill
    ax.view_init(elev=30, azim=angle - 180)
    ax.set_box_aspect((T.W, T.H, 1100), zoom=1.4)
    ax.set_xlim(0, T.W)
    ax.set_ylim(0, T.H)
    ax.set_zlim(0, 260)
    ax.set_axis_off()
    STYLE.note(fig, "高さは水平距離に比べて大きく描いてある。白い三角は神社、黒い線は鉄道、青い線は川。")
    save_figure(fig, out, "s3_view", w, h)
    lines = ["写真１　かみお町の景観（鳥瞰図）",
             "図７の範囲を、ある方向から斜めに見下ろして描いた鳥瞰図。手前から奥へ川がゆるやかに曲がりながら"
             "続き、その左手前に建物の集まる市街地、左の奥寄りに頂上に神社のある小高い丘、右の奥に最も高い山地が見える。"
             "鉄道は画面の左右に横切る。",
             "図の注記：高さは水平距離に比べて大きく描いてある。白い三角は神社、黒い線は鉄道、青い線は川。",
             "手前：川の左側に建物が密集し、川の右側は建物の少ない低地で、右手前にわずかに建物がある。",
             "奥：右の奥に山地が大きく盛り上がり、左の奥寄りに小さな丘がある。川は画面の奥の端まで続く。"]
    return figure_entry(out, "写真１", "s3_view", lines)


def html():
    return """<h2>第3問</h2>
<p>高校生のミナミさんは、地理の授業で、かみお町（架空の町）の地域調査を行った。この地域調査に関する次の問い（問1〜6）に答えよ。（配点 20）</p>
<h3>問1</h3>
<p>図７は、かみお町の現在の地形図である。図７から読み取れることがらについて述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問1", 3, [
        "三角点と、神社のそばの標高点との高さの差は、200メートル以上ある。",
        "みお川は、北から南へ向かって流れている。",
        "鉄道は、みお川の下をトンネルでくぐっている。",
        "学校は、二つとも鉄道の北側にある。",
    ]) + """<h3>問2</h3>
<p>図８中のア〜エは、図７中の線X–Yに沿った断面図として示したものである。線X–Yに沿った断面図として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問2", 4, ["ア", "イ", "ウ", "エ"]) + """<h3>問3</h3>
<p>写真１は、かみお町を図７中の矢印カ〜ケのいずれかの位置から、矢印の向きに斜めに見下ろして描いた鳥瞰図である。写真１を描いた位置と向きとして最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問3", 3, ["カ", "キ", "ク", "ケ"]) + """<h3>問4</h3>
<p>図９は、図７と同じ範囲の約60年前の地形図である。図７と図９を比べて読み取れる、かみお町の変化について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問4", 4, [
        "鉄道とかみお駅は、図９の時点ではまだなく、その後に新しく開かれた。",
        "神社のある西部の丘は、削られて平らな住宅地になった。",
        "みお川を渡る北の東西の道路には、図９の時点では橋がなく、その後に橋が架けられた。",
        "みお川の流路はまっすぐに改められ、かつて川が西へ大きく曲がって流れていた所には住宅地がつくられた。",
    ]) + """<h3>問5</h3>
<p>ミナミさんは、かみお町の防災について調べた。図７中の地点A〜Dのうち、地震の際に地盤の液状化が最も起こりやすいと考えられる地点を、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問5", 3, ["A", "B", "C", "D"]) + """<h3>問6</h3>
<p>ミナミさんは、調査のまとめとして、地域調査の方法を振り返った。地域調査の方法について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("3-問6", 3, [
        "新旧の地形図を比べれば、土地利用の変化だけでなく、それぞれの世帯の家族構成の変化も読み取ることができる。",
        "地形図の等高線からは、土地の起伏だけでなく、地下の地質や地下水の深さも直接読み取ることができる。",
        "住民に聞き取り調査を行う際は、調査の目的を伝えて了解を得たうえで行い、得られた個人の情報は慎重に扱う。",
        "インターネットで得た情報は、出典や作成された時期を確かめずに、そのまま調査の結論に用いてよい。",
    ])


SLOTS = [
    slot("3-問1", "①②③④", 2, 3,
         "正解は②。川は高い所から低い所へ流れる。図７の低地は南から北へゆるやかに高くなっており、みお川のそばの低地の高さは、北の端付近で約30メートル、南の端付近で10メートル未満であるから、みお川は北から南へ流れている。等高線が川を横切る所では、等高線が川の上流側へ張り出すことも、流れる向きを読む手がかりになる。",
         {1: f"①は誤り。三角点の高さは{SUMMIT_H}メートル、神社のそばの標高点は{SHRINE_H}メートルで、その差は約130メートルであり、200メートルには達しない。",
          3: "③は誤り。鉄道がみお川と交わる所には橋の記号が描かれており、鉄道は橋で川を渡っている。",
          4: "④は誤り。学校の記号は二つあり、一つは駅の東の住宅地の北寄りで鉄道の北側にあるが、もう一つは西部の集落の中で鉄道の南側にある。"}),
    slot("3-問2", "アイウエ", 3, 4,
         "正解は③（ウ）。線X–Yは、西のXから、頂上に神社のある西部の小高い丘（標高点" f"{SHRINE_H}" "メートル）の近くを通り、みお川の流れる低地を横切ったのち、三角点（" f"{SUMMIT_H}" "メートル）のある北東部の山地の南を通ってYに至る。したがって断面は、Xに近い所に低い高まり、中ほどに低地、Yに近い所に最も高い高まりが現れる。ウは西の３分の１の中で最も高い所が約60メートル、東寄りで最も高い所が約190メートルで、これに合う。",
         {1: "①（ア）は誤り。アは最も高い所が約190メートルでXに近い西寄りにあり、ウを左右逆にした形である。北東部の山地はYに近い東寄りにあるので、ここを西寄りに描いたアは、断面をYからXへ向かって見たものになっている。",
          2: "②（イ）は誤り。イは最も高い所でも約20メートルと、全体が平らな低地になっている。線X–Yは西部の丘と北東部の山地の近くを通るので、高まりのない断面にはならない。",
          4: "④（エ）は誤り。エは西寄りに約170メートルの高い山があり、東寄りの高まりは約80メートルにとどまる。西部の丘の高さは標高点" f"{SHRINE_H}" "メートルが示すとおり低く、東部の山地の三角点のほうが高いので、高さの関係が逆である。"}),
    slot("3-問3", "カキクケ", 1, 3,
         "正解は①（カ）。写真１では、川が手前から奥へ続き、右の奥に最も高い山地、左の奥寄りに神社のある小さな丘が見え、建物が集まる市街地は川の左手前にある。図７で北東部の山地を右の奥、西部の丘を左の奥、駅の市街地を川の左に見るには、南の端から北を向いて見下ろせばよい。鳥瞰図の位置と向きは、目印になる地形の左右と手前・奥の関係を地図と照らし合わせて決める。",
         {2: "②（キ）は誤り。東の端から西を向くと、北東部の山地は右の手前に、西部の丘は正面の奥に見え、川は画面を左右に横切って見える。川が手前から奥へ続く写真１とは合わない。",
          3: "③（ク）は誤り。北の端から南を向くと、左右が写真１と逆になり、北東部の山地は左の手前に、西部の丘と駅の市街地は右側に見える。",
          4: "④（ケ）は誤り。西の端から東を向くと、西部の丘がすぐ手前に大きく見え、北東部の山地は左の奥に見える。川は画面を左右に横切って見えるので、写真１とは合わない。"}),
    slot("3-問4", "①②③④", 4, 4,
         "正解は④。図９では、みお川は鉄道の北から南にかけて西へ大きく曲がって流れ、駅の東約200メートルまで近づいていた。図７では流路がまっすぐになり、曲がっていた部分は住宅地に変わっている。洪水を防ぐために蛇行する川を直線の流路に改めることは各地で行われ、残された旧河道の上は宅地などに利用されてきた。",
         {1: "①は誤り。図９にも鉄道とかみお駅が図７と同じ位置に描かれており、駅は約60年前からあった。",
          2: "②は誤り。西部の丘は図７でも等高線が同心円状に描かれ、頂上の神社とそばの標高点" f"{SHRINE_H}" "メートルも変わっていない。丘は削られていない。",
          3: "③は誤り。北の東西の道路は、図９でもみお川を橋で渡っている。図９になく新しく造られたのは、南の幅の広い東西の道路である。"}),
    slot("3-問5", "ABCD", 1, 3,
         "正解は①（A）。液状化は、地下水位が高く、砂が緩く積もった地盤で、地震の揺れによって砂の粒の間の水の圧力が高まり、地盤が液体のようになる現象である。かつて川が流れていた旧河道や埋立地、干拓地などで起こりやすい。\n"
         "地点Aは、図９では西へ大きく曲がっていたみお川の流れの跡（旧河道）の上にあり、現在は住宅地になっている。川の跡を埋めた土地は砂が緩く、地下水位も高いため、液状化が最も起こりやすい。",
         {2: "②（B）は誤り。Bは西部の丘の神社のすぐ北東の斜面にあり、周りの低地より高い。丘は川の跡ではなく、地下水位の高い緩い砂の地盤ではないので、液状化は起こりにくい。",
          3: "③（C）は誤り。Cは北東部の山地の南西の斜面の中ほどにある。斜面で注意が必要なのは、大雨や地震の際のがけ崩れなどの土砂災害であり、液状化ではない。",
          4: "④（D）は誤り。Dは北東部の山地のふもとの、低地より一段高い所にあり、川の跡ではない。地下水位の高い緩い砂の地盤がある旧河道のAに比べて、液状化は起こりにくい。"}),
    slot("3-問6", "①②③④", 3, 3,
         "正解は③。聞き取り調査は、相手の時間と協力を得て行うものである。調査の目的を伝えて了解を得てから行い、得られた個人の情報は、相手の了解なしに公表しないなど、慎重に扱う必要がある。",
         {1: "①は誤り。地形図に描かれているのは、地形や土地利用、建物、道路などである。世帯の家族構成は地形図からは読み取れず、国勢調査などの統計や聞き取りで調べる。",
          2: "②は誤り。等高線が示すのは地表の高さと起伏であり、地下の地質や地下水の深さは直接には読み取れない。地質図やボーリング調査の記録などで調べる。",
          4: "④は誤り。インターネット上の情報には、誤りや古くなったものも含まれる。出典や作成された時期を確かめ、できれば公的な統計など複数の資料で確認してから用いる必要がある。"}),
]


# What each slot tests (see section1.FACTS).
FACTS = {
    "3-問1": ["river-flows-downhill-contours", "height-difference-from-spot-heights",
              "bridge-symbol", "map-symbol-school"],
    "3-問2": ["cross-section-reading"],
    "3-問3": ["birds-eye-view-orientation"],
    "3-問4": ["river-straightened-old-channel-housing", "old-and-new-maps-compared"],
    "3-問5": ["liquefaction-old-channel", "slope-landslide"],
    "3-問6": ["interview-consent-privacy", "maps-do-not-show-households",
              "contours-do-not-show-geology", "check-sources"],
}


def build(out: pathlib.Path) -> dict:
    figures = [topo(out), sections(out), oldmap(out), view(out)]
    return {"title": "第3問", "html": html(), "figures": figures, "slots": SLOTS,
            "facts": FACTS}
