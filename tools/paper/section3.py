#!/usr/bin/python3
"""Draw the figures of section 3 of the paper (地域調査 みなみ野市): page09 ... page11.

The cross-section, the map and the aerial photograph all show the town of town.py.

Usage: section3.py [OUTDIR]   (OUTDIR defaults to content/figures)
"""
import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from figcommon import (GOTHIC, SECTIONS_1_TO_3, figure_file, new_figure, one_line,  # noqa: E402
                       run, save_jpeg)
from town import (CITY_HALL, DISTRICTS, FRAME_H, FRAME_W, FRAMES, POST_OFFICE, RAIL,  # noqa: E402
                  RIVER, RIVER_WIDTH, ROADS_LOCAL, ROADS_MAIN, SCHOOLS, SHRINE, SPOT_HEIGHTS,
                  STATION, TEMPLE, TOWN_H, TOWN_W, TRIG_POINT, aerial_photo, buildings,
                  catmull_rom, elevation, land_class, offset_line, polyline_distance,
                  river_x_at, terrace_weight, town_grid)

from matplotlib.patches import Circle, Polygon, Rectangle  # noqa: E402

title, note, plain_axes = SECTIONS_1_TO_3.title, SECTIONS_1_TO_3.note, SECTIONS_1_TO_3.plain_axes


SECTION_Y = 1150.0       # the west-east line that 図９ cuts through the town


# -- page 9: cross-section --------------------------------------------------

TITLE_09 = "図９　みなみ野市を東西に横切る地形断面と土地利用（模式図）"
NOTE_09 = ("高さは水平距離に比べて約20倍に拡大してある。\n"
           "ア・イは地形の種類を示す。同じ記号の場所は同じ種類の地形である。")


def page09(out, scale=1):
    w, h = 445, 340
    fig = new_figure(w, h)
    ax = fig.add_axes([0.12, 0.25, 0.81, 0.6])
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
    fig.text(8 / w, 0.85 + 7 / h, "標高（m）", fontsize=7.5, ha="left", va="bottom")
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
    # The box shows the top 337 rows: the footnote stays clear of its lower edge.
    note(fig, NOTE_09, y=9 / h, size=7)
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
    # The map keeps the town's proportions, below the title and above the scale bar, with
    # white page round it on the part of the picture the box shows (the top 313 rows).
    map_w = 432
    ax = fig.add_axes([(w - map_w) / 2 / w, 24.5 / h, map_w / w, map_w * TOWN_H / TOWN_W / h])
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
    px_per_m = map_w / TOWN_W
    bar = fig.add_axes([0, 0, 1, 24 / h])
    bar.set_xlim(0, w)
    bar.set_ylim(0, 24)
    bar.axis("off")
    for i in range(2):
        bar.add_patch(Rectangle((12 + i * 250 * px_per_m, 6.5), 250 * px_per_m, 4,
                                fc="black" if i == 0 else "white", ec="black", lw=0.6))
    bar.text(12, 11.5, "0", fontsize=7, ha="center", va="bottom")
    bar.text(12 + 500 * px_per_m, 11.5, "500m", fontsize=7, ha="center", va="bottom")
    bar.text(100, 11, NOTE_10, fontsize=7, ha="left", va="center")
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


# -- page 11: the aerial view of frame A -------------------------------------

TITLE_11 = "写真１"
NOTE_11 = "写真の上が北。"


def page11(out, scale=1):
    w, h, strip = 455, 340, 20
    k = scale
    # white page round the photograph, as round every figure; its proportions are the frame's
    edge = 3
    photo = aerial_photo(FRAMES[0], w - 2 * edge, 316, k)
    page = Image.new("RGB", (w * k, h * k), "white")
    page.paste(photo, (edge * k, strip * k))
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


PAGES = [page09, page10, page11]
ALTS = [alt09, alt10, alt11]

if __name__ == "__main__":
    sys.exit(run(sys.argv, PAGES, ALTS))
