"""第2問 資源と産業: where Japan's fuels and iron ore come from (図４), car production of four
countries (図５), four countries' electricity by source (図６) and Japan's food
self-sufficiency by item (表１, in the question document; the paper's first table)."""
import pathlib

from figpng import STYLE, figure_entry, new_figure, save_figure, slot, slot_html

# 財務省「貿易統計」2022年, shares of import quantity rounded to 5 per cent; その他 is the
# rest.  ア〜エ = 液化天然ガス, 鉄鉱石, 原油, 石炭.
IMPORTS = [
    ("ア", [("オーストラリア", 40), ("マレーシア", 15), ("ロシア", 10), ("その他", 35)]),
    ("イ", [("オーストラリア", 55), ("ブラジル", 30), ("カナダ", 5), ("その他", 10)]),
    ("ウ", [("サウジアラビア", 40), ("アラブ首長国連邦", 40), ("クウェート", 10), ("その他", 10)]),
    ("エ", [("オーストラリア", 65), ("インドネシア", 15), ("その他", 20)]),
]
IMPORT_SOURCE = "財務省「貿易統計」（2022年）をもとに作成。数量による割合で、5％単位の概数。その他は残りの割合。"

# OICA (国際自動車工業連合会) production of cars, trucks and buses, 万台 rounded to 10万台.
# カ〜ケ = アメリカ合衆国, 中国, ドイツ, 日本.
YEARS = [2000, 2010, 2022]
CARS = [("カ", [1280, 770, 1010]), ("キ", [210, 1830, 2700]), ("ク", [550, 590, 370]),
        ("ケ", [1010, 960, 780])]
CAR_SOURCE = "国際自動車工業連合会（OICA）の統計をもとに作成。10万台単位の概数。"

# IEA, electricity generated in 2021 by source, rounded to 5 per cent.
# サ〜セ = ドイツ, ノルウェー, 中国, フランス.
SOURCES = ["火力", "原子力", "水力", "その他"]
POWER = [("サ", [45, 10, 5, 40]), ("シ", [0, 0, 90, 10]), ("ス", [65, 5, 15, 15]),
         ("セ", [10, 70, 10, 10])]
POWER_SOURCE = "国際エネルギー機関（IEA）の統計（2021年）をもとに作成。5％単位の概数。"

# 農林水産省「食料需給表」, self-sufficiency by weight, 1965 and 2022 (年度).
# タ〜テ = 野菜, 小麦, 果実, 米.
FOOD = [("タ", 100, 79), ("チ", 28, 15), ("ツ", 90, 39), ("テ", 95, 99)]
FOOD_SOURCE = "農林水産省「食料需給表」（1965年度、2022年度）をもとに作成。"

GREYS = ["#4d4d4d", "#8a8a8a", "#bdbdbd", "#ececec"]


def imports(out):
    w, h = 600, 300
    fig = new_figure(w, h)
    STYLE.title(fig, "図４　日本の４つの資源の輸入先の割合（2022年）")
    ax = fig.add_axes([0.06, 0.16, 0.9, 0.68])
    for i, (label, parts) in enumerate(IMPORTS):
        y = len(IMPORTS) - 1 - i
        left = 0
        for k, (country, share) in enumerate(parts):
            grey = GREYS[3] if country == "その他" else GREYS[k]
            ax.barh(y, share, left=left, color=grey, edgecolor="black", lw=0.6, height=0.62)
            ink = "white" if grey in GREYS[:2] else "black"
            text = f"{country}\n{share}％" if share >= 15 else f"{country}\n{share}％"
            ax.text(left + share / 2, y, text, ha="center", va="center", fontsize=7 if
                    share >= 10 else 6, color=ink, linespacing=1.1)
            left += share
        ax.text(-2, y, label, ha="right", va="center", fontsize=12)
    ax.set_xlim(0, 100)
    ax.set_ylim(-0.5, len(IMPORTS) - 0.5)
    ax.set_yticks([])
    ax.set_xticks([0, 20, 40, 60, 80, 100])
    ax.set_xticklabels(["0", "20", "40", "60", "80", "100％"])
    STYLE.plain_axes(ax)
    ax.spines["left"].set_visible(False)
    STYLE.note(fig, "ア〜エは、液化天然ガス、原油、石炭、鉄鉱石のいずれか。\n" + IMPORT_SOURCE)
    save_figure(fig, out, "s2_imports", w, h)
    lines = ["図４　日本の４つの資源の輸入先の割合（2022年）",
             "日本が輸入する４つの資源ア〜エについて、輸入先の国ごとの割合を、横に長い帯で示したグラフ。"
             "ア〜エは、液化天然ガス、原油、石炭、鉄鉱石のいずれか。ウは中東の２か国で８割を占め、"
             "ア、イ、エはオーストラリアが最も多い。",
             "図の注記：" + IMPORT_SOURCE]
    for label, parts in IMPORTS:
        lines.append(f"{label}　" + "、".join(f"{c} {s}％" for c, s in parts) + "。")
    return figure_entry(out, "図４", "s2_imports", lines)


def cars(out):
    w, h = 600, 320
    fig = new_figure(w, h)
    STYLE.title(fig, "図５　４か国の自動車生産台数の推移")
    ax = fig.add_axes([0.1, 0.17, 0.86, 0.66])
    width = 0.26
    for k, year in enumerate(YEARS):
        xs = [i + (k - 1) * width for i in range(len(CARS))]
        vals = [v[k] for _, v in CARS]
        ax.bar(xs, vals, width=width * 0.92, color=GREYS[k], edgecolor="black", lw=0.6,
               label=f"{year}年")
        for x, v in zip(xs, vals):
            ax.text(x, v + 30, f"{v:,}", ha="center", fontsize=6.5)
    ax.set_xticks(range(len(CARS)))
    ax.set_xticklabels([c for c, _ in CARS], fontsize=12)
    ax.set_ylim(0, 3000)
    ax.set_yticks([0, 500, 1000, 1500, 2000, 2500, 3000])
    ax.set_yticklabels(["0", "500", "1,000", "1,500", "2,000", "2,500", "3,000"])
    ax.text(-0.06, 1.03, "万台", transform=ax.transAxes, fontsize=7.5)
    STYLE.plain_axes(ax)
    ax.tick_params(axis="x", labelsize=12)
    ax.legend(fontsize=7.5, frameon=False, loc="upper left")
    STYLE.note(fig, "カ〜ケは、アメリカ合衆国、中国、ドイツ、日本のいずれか。乗用車、トラック、バスの合計。\n"
               + CAR_SOURCE)
    save_figure(fig, out, "s2_cars", w, h)
    lines = ["図５　４か国の自動車生産台数の推移",
             "４か国カ〜ケの自動車生産台数を、2000年、2010年、2022年の３つの年について棒で示したグラフ。"
             "カ〜ケは、アメリカ合衆国、中国、ドイツ、日本のいずれか。キは2000年には最も少ないが、"
             "2010年以降は最も多い。",
             "図の注記：乗用車、トラック、バスの合計。" + CAR_SOURCE]
    for label, vals in CARS:
        lines.append(f"{label}　" + "、".join(f"{y}年 {v:,}万台" for y, v in zip(YEARS, vals))
                     + "。")
    return figure_entry(out, "図５", "s2_cars", lines)


def power(out):
    w, h = 600, 300
    fig = new_figure(w, h)
    STYLE.title(fig, "図６　４か国の発電量の電源別の割合（2021年）")
    ax = fig.add_axes([0.06, 0.24, 0.9, 0.6])
    for i, (label, shares) in enumerate(POWER):
        y = len(POWER) - 1 - i
        left = 0
        for k, share in enumerate(shares):
            if share:
                ax.barh(y, share, left=left, color=GREYS[k], edgecolor="black", lw=0.6,
                        height=0.62)
                ax.text(left + share / 2, y, f"{share}", ha="center", va="center",
                        fontsize=7.5, color="white" if k < 2 else "black")
            left += share
        ax.text(-2, y, label, ha="right", va="center", fontsize=12)
    ax.set_xlim(0, 100)
    ax.set_ylim(-0.5, len(POWER) - 0.5)
    ax.set_yticks([])
    ax.set_xticks([0, 20, 40, 60, 80, 100])
    ax.set_xticklabels(["0", "20", "40", "60", "80", "100％"])
    STYLE.plain_axes(ax)
    ax.spines["left"].set_visible(False)
    for k, name in enumerate(SOURCES):
        fig.patches.append(__import__("matplotlib.patches", fromlist=["x"]).Rectangle(
            (0.06 + k * 0.16, 0.115), 0.02, 0.035, transform=fig.transFigure,
            fc=GREYS[k], ec="black", lw=0.6))
        fig.text(0.085 + k * 0.16, 0.118, name + ("（風力・太陽光など）" if name == "その他"
                                                 else ""), fontsize=7.5)
    STYLE.note(fig, "サ〜セは、中国、ドイツ、ノルウェー、フランスのいずれか。棒の中の数字は％。\n"
               + POWER_SOURCE)
    save_figure(fig, out, "s2_power", w, h)
    lines = ["図６　４か国の発電量の電源別の割合（2021年）",
             "４か国サ〜セの発電量に占める、火力、原子力、水力、その他（風力・太陽光など）の割合を、"
             "横に長い帯で示したグラフ。サ〜セは、中国、ドイツ、ノルウェー、フランスのいずれか。"
             "シは水力が、セは原子力が大部分を占める。",
             "図の注記：" + POWER_SOURCE]
    for label, shares in POWER:
        lines.append(f"{label}　" + "、".join(f"{n} {s}％" for n, s in zip(SOURCES, shares))
                     + "。")
    return figure_entry(out, "図６", "s2_power", lines)


def table1():
    rows = "".join(f"<tr><td align=\"center\">{k}</td><td align=\"right\">{a}</td>"
                   f"<td align=\"right\">{b}</td></tr>\n" for k, a, b in FOOD)
    return ("<p align=\"center\">表１　日本のおもな食料の自給率（単位：％）</p>\n"
            "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" align=\"center\">\n"
            "<tr><th></th><th>1965年度</th><th>2022年度</th></tr>\n" + rows +
            "</table>\n<p align=\"center\"><small>重量による自給率。" + FOOD_SOURCE +
            "</small></p>\n")


def html():
    return """<h2>第2問</h2>
<p>資源と産業に関する次の問い（問1〜6）に答えよ。（配点 20）</p>
<h3>問1</h3>
<p>図４中のア〜エは、日本が輸入する液化天然ガス、原油、石炭、鉄鉱石のいずれかについて、輸入先の割合を示したものである。鉄鉱石に該当するものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("2-問1", 4, ["ア", "イ", "ウ", "エ"]) + """<h3>問2</h3>
<p>図５中のカ〜ケは、アメリカ合衆国、中国、ドイツ、日本のいずれかについて、自動車の生産台数の推移を示したものである。日本に該当するものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("2-問2", 3, ["カ", "キ", "ク", "ケ"]) + """<h3>問3</h3>
<p>図６中のサ〜セは、中国、ドイツ、ノルウェー、フランスのいずれかについて、発電量の電源別の割合を示したものである。ドイツに該当するものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("2-問3", 3, ["サ", "シ", "ス", "セ"]) + """<h3>問4</h3>
<p>次の表１中のタ〜テは、日本の果実、小麦、米、野菜のいずれかについて、1965年度と2022年度の自給率を示したものである。果実に該当するものを、下の①〜④のうちから一つ選べ。</p>
""" + table1() + slot_html("2-問4", 3, ["タ", "チ", "ツ", "テ"]) + """<h3>問5</h3>
<p>日本の工業の立地や変化について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("2-問5", 4, [
        "鉄鋼業は、原料の鉄鉱石や石炭をほとんど輸入に頼っているが、現在でもおもに内陸の炭田の近くに立地している。",
        "半導体などの電子部品の工場は、製品が小さく軽いため、地価の高い大都市の中心部に集まって立地している。",
        "ビールや清涼飲料の工場は、原料の大部分を占める水がどこでも得られるため、大麦や果実などの原料の産地の近くに立地する傾向が強い。",
        "製造業の企業が人件費の安い国々へ生産の拠点を移したことで、国内の工場が減って働く場が失われる産業の空洞化が懸念されてきた。",
    ]) + """<h3>問6</h3>
<p>日本の商業やサービス業、交通について述べた文として最も適当なものを、次の①〜④のうちから一つ選べ。</p>
""" + slot_html("2-問6", 3, [
        "コンビニエンスストアは、各店舗に商品を大量に保管する広い倉庫を備え、商品の配送の回数を少なくしている。",
        "郊外の幹線道路沿いに広い駐車場を備えた大型の商業施設が増え、中心市街地の商店街では空き店舗が増えたところがある。",
        "インターネットを通じた通信販売が広がったことで、宅配便の取扱い個数は減り続けている。",
        "日本の貿易で運ばれる貨物を重量でみると、航空機による輸送が船による輸送を上回っている。",
    ])


SLOTS = [
    slot("2-問1", "アイウエ", 2, 4,
         "正解は②（イ）。鉄鉱石は、安定陸塊の古い地層に多く埋蔵されており、日本はその大部分をオーストラリアとブラジルから輸入している。図４のイは、オーストラリア55％に次いでブラジルが30％を占めており、南アメリカの国が上位にあることが鉄鉱石を見分ける手がかりになる。",
         {1: "①（ア）は誤り。アはオーストラリア40％、マレーシア15％、ロシア10％と輸入先が多くの国に分かれている。天然ガスを冷やして液体にし、専用の船で運ぶ液化天然ガスである。天然ガスは世界の多くの地域で産出され、日本は東南アジアやオセアニアなど太平洋の周りの国々を中心に、輸入先を分散させている。",
          3: "③（ウ）は誤り。ウはサウジアラビアとアラブ首長国連邦がそれぞれ40％、クウェートが10％と、ペルシア湾岸の国々に大きく偏っている。日本の輸入が中東に最も大きく依存している原油に当たる。",
          4: "④（エ）は誤り。エはオーストラリアが65％を占め、インドネシアが15％で続く。古期造山帯の地層に多い石炭で、日本はオーストラリアと東南アジアのインドネシアから多く輸入している。"}),
    slot("2-問2", "カキクケ", 4, 3,
         "正解は④（ケ）。日本の自動車生産は、1980年代以降、貿易摩擦を避けるためや現地の市場に近づくために、アメリカ合衆国やアジアなど海外での現地生産が増えたことから、国内の生産台数は伸びていない。\n"
         "図５のケは、2000年の1,010万台から2010年の960万台、2022年の780万台へと緩やかに減っており、日本に当たる。",
         {1: "①（カ）は誤り。カは2000年には1,280万台と４か国で最も多かったが、2010年には770万台に落ち込み、2022年には1,010万台に回復した。世界金融危機の影響で2010年ごろに生産が大きく落ち込んだアメリカ合衆国に当たる。",
          2: "②（キ）は誤り。キは2000年の210万台から2022年の2,700万台へと急増しており、外国企業との合弁などで生産を伸ばし、国内市場も拡大した中国に当たる。",
          3: "③（ク）は誤り。クは2000年が550万台、2010年が590万台と４か国の中で少なく、2022年には370万台に減っている。人口が日本より少なく、国外での生産も多いドイツに当たる。"}),
    slot("2-問3", "サシスセ", 1, 3,
         "正解は①（サ）。ドイツは、原子力発電所を段階的に廃止する政策を進める一方で、風力発電や太陽光発電を積極的に増やしてきた。2021年の時点では、まだ一部の原子力発電所が動いていた（最後の原子力発電所は2023年に停止した）。図６のサは、その他（風力・太陽光など）が40％と４か国で最も大きく、原子力は10％にとどまることから、ドイツに当たる。火力も45％と多いのは、国内で産出する褐炭などの石炭を使う発電が残っているためである。",
         {2: "②（シ）は誤り。シは水力が90％を占める。氷河に削られた険しい地形と多い降水に恵まれ、水力発電がさかんなノルウェーに当たる。",
          3: "③（ス）は誤り。スは火力が65％を占め、水力が15％で続く。国内に豊富な石炭を使う火力発電が中心で、長江の三峡ダムなどの水力発電も多い中国に当たる。",
          4: "④（セ）は誤り。セは原子力が70％を占める。石油危機の後に原子力発電を国の政策として進めてきたフランスに当たる。"}),
    slot("2-問4", "タチツテ", 3, 3,
         "正解は③（ツ）。果実は、1960年代からバナナやレモン、グレープフルーツなどの輸入の自由化が進み、1991年にはオレンジも自由化されて、果汁などの加工品の輸入も増えたことから、自給率が大きく下がった。表１のツは1965年度の90％から2022年度の39％へと半分以下に下がっており、果実に当たる。",
         {1: "①（タ）は誤り。タは1965年度に100％で、2022年度も79％と比較的高い。鮮度が重視されて遠くから運びにくく、国内の近郊農業などで多く生産されている野菜に当たる。",
          2: "②（チ）は誤り。チは1965年度でも28％と低く、2022年度には15％に下がった。日本の気候は収穫期が梅雨と重なって栽培に向かず、アメリカ合衆国などからの輸入に頼ってきた小麦に当たる。",
          4: "④（テ）は誤り。テは1965年度が95％、2022年度が99％とほぼ自給できている。国内で生産が保護されてきた米に当たる。"}),
    slot("2-問5", "①②③④", 4, 4,
         "正解は④。企業が、人件費が安く市場も伸びているアジアなどの国々に工場を移すと、国内では工場の閉鎖や縮小が進み、その地域の雇用が失われる。これを産業の空洞化といい、1980年代後半の円高以降の日本で懸念されてきた。",
         {1: "①は誤り。日本の鉄鋼業は、原料の鉄鉱石や石炭のほとんどを船で輸入するため、港をもつ臨海部に立地している。炭田の近くに立地したのは、国内の石炭を使っていた時期の北九州などである。",
          2: "②は誤り。電子部品は小さく軽く高価なため、輸送費の割合が小さく、航空機や高速道路で運んでも採算がとれる。このため工場は地価の高い大都市の中心部ではなく、空港や高速道路のインターチェンジの近くの地方に多く立地し、九州はシリコンアイランドと呼ばれた。",
          3: "③は誤り。重量の大部分を占める水がどこでも得られる製品は、原料の産地ではなく、製品を運ぶ費用を抑えられる消費地（大都市）の近くに立地する。ビールや清涼飲料はその例である。"}),
    slot("2-問6", "①②③④", 2, 3,
         "正解は②。自動車が広く普及すると、買い物客は広い駐車場のある郊外の大型の商業施設に向かうようになる。その結果、駐車場の少ない中心市街地の商店街では客が減り、店を閉めたままの空き店舗が目立つようになったところがある。",
         {1: "①は誤り。コンビニエンスストアは狭い店舗に多くの種類の商品を置くため、在庫をほとんど持たず、販売時点情報管理（POS）システムで売れた商品を把握して、一日に何回も少量ずつ配送する仕組みをとっている。",
          3: "③は誤り。インターネットを通じた通信販売では、注文された商品が一件ずつ家庭に届けられるため、その広がりとともに宅配便の取扱い個数は増えてきた。",
          4: "④は誤り。航空機は運べる量が少なく運賃も高いため、電子部品などの軽くて高価な貨物に向く。重量でみると、原油や鉄鉱石などの重い貨物を大量に運ぶ船による輸送が、日本の貿易の貨物のほとんどを占める。"}),
]


# What each slot tests (see section1.FACTS).
FACTS = {
    "2-問1": ["iron-ore-australia-brazil", "lng-imports-spread", "crude-oil-middle-east",
              "coal-australia-indonesia"],
    "2-問2": ["japan-car-production-overseas", "us-car-production-crisis",
              "china-car-production-growth", "germany-car-production"],
    "2-問3": ["germany-power-renewables", "norway-hydro", "china-coal-power",
              "france-nuclear"],
    "2-問4": ["fruit-self-sufficiency-liberalisation", "vegetable-self-sufficiency",
              "wheat-self-sufficiency", "rice-self-sufficiency"],
    "2-問5": ["hollowing-out", "steel-coastal", "electronics-airports-expressways",
              "beer-near-market"],
    "2-問6": ["suburban-retail-shutter-streets", "convenience-store-frequent-delivery",
              "parcel-delivery-growth", "trade-by-sea-weight"],
}


def build(out: pathlib.Path) -> dict:
    figures = [imports(out), cars(out), power(out)]
    return {"title": "第2問", "html": html(), "figures": figures, "slots": SLOTS,
            "facts": FACTS}
