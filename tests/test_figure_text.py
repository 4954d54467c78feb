#!/usr/bin/python3
"""Checks the figures' text alternatives, content/figures/pageNN.txt.

Every figure has one, headed by the figure's own caption; the numbers it reads out for a
chart or table are the numbers the figure scripts draw, in the order a reader meets them;
and none names what a question asks the student to work out from the figure.

Usage: test_figure_text.py [REPO]   (REPO defaults to the parent of this file's folder)
"""
import pathlib
import re
import sys
import unittest

import numpy as np

REPO = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
sys.path.insert(0, str(REPO / "tools" / "paper"))
import section1  # noqa: E402
import section2  # noqa: E402
import section3  # noqa: E402
import section4  # noqa: E402
import section5  # noqa: E402

SECTIONS = [section1, section2, section3, section4, section5]

# The caption each figure page opens with.
CAPTIONS = {
    1: "図１", 2: "図２", 3: "図３", 4: "図４", 5: "図５", 6: "図６", 7: "図７", 8: "図８",
    9: "図９", 10: "図１０", 11: "写真１", 12: "図１１", 13: "図１２", 14: "図１３",
    15: "図１４", 16: "図１５", 17: "図１６", 18: "図１７", 19: "図１８", 20: "表６",
    21: "図１９",
}

# What the questions ask the student to identify, which the text must leave unsaid.
UNSAID = {
    2: ["キンシャサ", "ケープタウン", "カイロ", "ナイロビ"],
    4: ["ライン", "メコン", "レナ"],
    5: ["小麦", "大豆", "とうもろこし"],
    6: ["中国", "ペルー", "日本", "インドネシア"],
    8: ["銅", "鉄鉱石", "ボーキサイト", "金鉱"],
    9: ["自然堤防", "後背湿地"],
    11: ["範囲A", "枠A"],
    12: ["アラブ首長国連邦", "ナイジェリア", "日本"],
    13: ["大学", "ニュータウン", "山間部"],
    14: ["散村", "路村", "環濠", "堀", "自然堤防", "後背湿地", "新田"],
    15: ["イギリス", "インド", "エチオピア", "中国", "ブラジル"],
    17: ["マナオス", "キト", "サンティアゴ"],
    18: ["コーヒー", "じゃがいも", "リャマ", "アルパカ"],
    19: ["チリ", "エクアドル", "アルゼンチン"],
    20: ["コロンビア", "アルゼンチン", "ペルー"],
}


def interleave(*columns):
    return [v for row in zip(*columns) for v in row]


def climate(panels):
    out = []
    for temp, rain in panels:
        out += [round(float(np.mean(temp)), 1), sum(rain)] + interleave(temp, rain)
    return out


def pyramids(groups):
    out = []
    for rows in groups.values():
        out += [round(float(v), 1) for v in section4.normalised(rows).ravel()]
    return out


def number(cell):
    return float(cell.replace(",", ""))


# For each chart or table: the numbers it draws, in reading order, from the scripts' data.
DRAWN = {
    2: lambda: climate((t, r) for _, t, r in section1.FIG2_CLIMATE),
    3: lambda: interleave(section1.FIG3_PRECIP, section1.FIG3_EVAP),
    4: lambda: interleave(*[[round(v / np.mean(q), 2) for v in q] for _, q in section1.FIG4_RIVERS]),
    5: lambda: [v for _, rows in section2.FIG5_CROPS for _, v in rows],
    6: lambda: [v for _, top, cap, aq in section2.FIG6_FISH for v in [top] + interleave(cap, aq)],
    7: lambda: [v for _, raw, prod, _ in section2.FIG7_CASES for x in (0, 50, 100)
                for v in (raw * x, prod * (100 - x), raw * x + prod * (100 - x))],
    8: lambda: [share for _, _, _, share, *_ in section2.FIG8_PRODUCERS],
    12: lambda: pyramids(section4.PYRAMIDS_COUNTRIES),
    13: lambda: pyramids(section4.PYRAMIDS_TOWNS),
    15: lambda: interleave(*section4.URBAN_SHARE.values()),
    17: lambda: climate(section5.CLIMATE.values()),
    18: lambda: [v for lo, hi, _ in section5.ANDES_BANDS for v in ([lo] if hi >= 6000 else [lo, hi])],
    19: lambda: [v for parts in section5.EXPORTS.values()
                 for v in [v for _, v in parts] + [round(100 - sum(v for _, v in parts), 1)]]
    + interleave(*[[v for _, v in section5.BRAZIL_EXPORTS[k]] for k in ("E", "F")]),
    20: lambda: [number(c) for _, cells in section5.TABLE6_ROWS for c in cells if c[0].isdigit()],
    21: lambda: [round(v / 1000, 1) for v in section5.DEFOREST.values()],
}

NUMBER = re.compile(r"[0-9][0-9,]*(?:\.[0-9]+)?")


def read(page):
    return (REPO / "content" / "figures" / f"page{page:02d}.txt").read_text(encoding="utf-8")


class FigureText(unittest.TestCase):
    def test_every_figure_has_its_text(self):
        for page, caption in CAPTIONS.items():
            with self.subTest(page=page):
                lines = read(page).splitlines()
                self.assertGreater(len(lines), 2, "a caption and little else")
                self.assertTrue(lines[0].startswith(caption), lines[0])
                self.assertTrue(all(line.strip() for line in lines), "an empty line")

    def test_numbers_are_the_drawn_numbers(self):
        for page, drawn in DRAWN.items():
            with self.subTest(page=page):
                written = [number(m.group()) for m in NUMBER.finditer(read(page))]
                at = 0
                for i, want in enumerate(drawn()):
                    while at < len(written) and abs(written[at] - want) > 1e-9:
                        at += 1
                    self.assertLess(at, len(written),
                                    f"drawn value #{i} ({want:g}) is not read out in order")
                    at += 1

    def test_text_names_no_answer(self):
        for page, words in UNSAID.items():
            with self.subTest(page=page):
                text = read(page)
                for word in words:
                    self.assertNotIn(word, text)

    def test_scripts_write_the_committed_text(self):
        # The committed files are what the scripts write now, so no edit to a figure's
        # data leaves its words behind.
        written = []
        for module in SECTIONS:
            for page, alt in zip(module.PAGES, module.ALTS):
                number = int(page.__name__[len("page"):])
                written.append(number)
                with self.subTest(page=number):
                    self.assertEqual(read(number), "\n".join(alt()) + "\n")
        self.assertEqual(written, list(CAPTIONS))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
