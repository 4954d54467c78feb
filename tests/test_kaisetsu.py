#!/usr/bin/python3
"""Checks the 解答・解説, content/kaisetsu.json, against the answer key and the paper.

Every slot has an explanation that names the key's right choice and says a sentence on
each other box of its panel; every figure, table or photograph that the slot's question
cites is named in it; the committed file is what tools/make_paper.py writes; and the
generator refuses sources with a gap rather than writing a thinner file.  A screen reader
reads the explanations as it reads the figures' texts, so they keep the same spoken forms
and give a figure's numbers in the unit its text reads them in.

Usage: test_kaisetsu.py [REPO]   (REPO defaults to the parent of this file's folder)
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
PAPER = REPO / "tools" / "paper"
sys.path.insert(0, str(REPO / "tools"))
import make_paper  # noqa: E402
from test_figure_text import ASCII_UNIT, UNSPOKEN  # noqa: E402

CIRCLED = "①②③④⑤⑥"

# The answer key: slot -> (boxes on the panel, correct box, points).
KEY = {
    1: (4, 1, 3), 2: (4, 4, 3), 3: (4, 3, 3), 4: (4, 2, 3), 5: (6, 5, 3), 6: (4, 3, 2),
    7: (4, 2, 3), 8: (4, 2, 3), 9: (5, 4, 2), 10: (4, 3, 3), 11: (4, 2, 3), 12: (4, 1, 3),
    13: (4, 3, 3), 14: (4, 3, 3), 15: (6, 2, 3), 16: (6, 3, 3), 17: (5, 2, 3), 18: (4, 1, 3),
    19: (4, 2, 2), 20: (6, 4, 3), 21: (4, 3, 3), 22: (6, 1, 3), 23: (6, 5, 3), 24: (4, 2, 2),
    25: (5, 5, 3), 26: (4, 3, 3), 27: (4, 3, 3), 28: (4, 3, 3), 29: (4, 4, 2), 30: (6, 3, 2),
    31: (6, 6, 2), 32: (6, 2, 3), 33: (4, 2, 3), 34: (6, 3, 3), 35: (4, 1, 2), 36: (4, 2, 3),
}

REF = re.compile(r"(?:図|表|写真)[０-９]+")

# Besides the figure texts' glyphs: arrows and operators, which a speech engine names as
# symbols instead of reading the sentence they stand in.
SYMBOLS = ["→", "×", "＝"]

# The units each figure's text reads its numbers in, by kind of quantity.
FIGURE_UNITS = {
    "図２": ["度", "ミリメートル"], "図３": ["ミリメートル"], "図６": ["万トン"],
    "図９": ["メートル"], "図１０": ["メートル", "キロメートル"], "図１６": ["度", "ミリメートル"],
    "図１７": ["メートル"], "表６": ["メートル", "ミリメートル", "万トン", "万頭"],
    "図１９": ["千平方キロメートル"],
}
QUANTITY = re.compile(r"[0-9][0-9,]*(?:\.[0-9]+)?(千平方キロメートル|平方キロメートル|百万トン|万トン|千トン"
                      r"|トン|キロメートル|ミリメートル|メートル|度)")


def kind(unit):
    for family in ("平方キロメートル", "トン", "ミリメートル", "メートル", "度"):
        if unit.endswith(family):
            return family


def question_refs():
    """slot -> the figures its question cites, read from the paper's fragments.

    A slot's question is its own choices and the text before them back to the previous
    slot or the question's heading; a part （1）（2） of a question stands alone, and a slot
    with no text of its own (the second blank of one sentence) shares the text before."""
    refs = {}
    for n in range(1, 6):
        text = (PAPER / f"s{n}.html").read_text(encoding="utf-8")
        for question in re.split(r"<h[23]>", text):
            before = ""
            pieces = re.split(r'(<div class="slot"[^>]*>.*?</div>)', question, flags=re.S)
            for lead, div in zip(pieces[0::2], pieces[1::2]):
                part = re.search(r"<p>（[0-9]）", lead)
                if part:
                    lead = lead[part.start():]
                if re.search(r"<p>", lead):
                    before = lead
                slot = int(re.search(r'data-slot="([0-9]+)"', div).group(1))
                refs[slot] = set(REF.findall(before + div))
    return refs


def load():
    with open(REPO / "content" / "kaisetsu.json", encoding="utf-8") as f:
        return {s["slot"]: s for s in json.load(f)["slots"]}


class Kaisetsu(unittest.TestCase):
    def test_every_slot_explains_the_key(self):
        slots = load()
        self.assertEqual(sorted(slots), list(KEY))
        for number, (boxes, correct, points) in KEY.items():
            with self.subTest(slot=number):
                s = slots[number]
                self.assertEqual((s["answer"], s["points"]), (correct, points))
                self.assertTrue(s["explanation"].startswith(f"正解は{CIRCLED[correct - 1]}"),
                                s["explanation"][:20])
                self.assertEqual(set(re.findall(r"正解は([①-⑥])", s["explanation"])),
                                 {CIRCLED[correct - 1]})
                others = [c for c in range(1, boxes + 1) if c != correct]
                self.assertEqual([w["choice"] for w in s["wrong"]], others)
                for w in s["wrong"]:
                    self.assertTrue(w["text"].startswith(CIRCLED[w["choice"] - 1]), w["text"])
                    self.assertGreater(len(w["text"]), 20, w["text"])

    def test_cites_what_the_question_cites(self):
        slots = load()
        for number, refs in question_refs().items():
            with self.subTest(slot=number):
                s = slots[number]
                said = s["explanation"] + "".join(w["text"] for w in s["wrong"])
                self.assertEqual(set(s["cites"]), refs)
                self.assertEqual(refs - set(REF.findall(said)), set())
        # the questions that cite two things, so the parse above is seen to find both
        self.assertEqual(question_refs()[18], {"写真１", "図１０"})
        self.assertEqual(question_refs()[32], {"図１８", "表５"})
        self.assertEqual(question_refs()[23], {"図１２"})

    def test_spoken_as_the_figure_texts(self):
        found = []
        for number, s in load().items():
            for text in [s["explanation"]] + [w["text"] for w in s["wrong"]]:
                found += [(number, g) for g in UNSPOKEN + SYMBOLS if g in text]
                found += [(number, m.group()) for m in ASCII_UNIT.finditer(text)]
        self.assertEqual(found, [])

    def test_numbers_in_the_figure_texts_units(self):
        # 図６ reads 1,140万トン: the explanation says so too, not 11.4百万トン.
        found = []
        for number, s in load().items():
            allowed = [u for ref in s["cites"] for u in FIGURE_UNITS.get(ref, [])]
            kinds = {kind(u) for u in allowed}
            for text in [s["explanation"]] + [w["text"] for w in s["wrong"]]:
                for m in QUANTITY.finditer(text):
                    if kind(m.group(1)) in kinds and m.group(1) not in allowed:
                        found.append((number, m.group()))
        self.assertEqual(found, [])
        self.assertEqual([kind(m.group(1)) for m in QUANTITY.finditer("11.4百万トン、3千平方キロメートル")],
                         ["トン", "平方キロメートル"])

    def test_generator_writes_the_committed_file(self):
        with tempfile.TemporaryDirectory() as out:
            subprocess.run([sys.executable, str(REPO / "tools" / "make_paper.py"),
                            "--kaisetsu-only", "--out", out], check=True,
                           stdout=subprocess.DEVNULL)
            written = (pathlib.Path(out) / "kaisetsu.json").read_bytes()
        self.assertEqual(written, (REPO / "content" / "kaisetsu.json").read_bytes())

    def test_generator_refuses_a_gap(self):
        # (file, text to find, replacement): each leaves one slot short.
        cases = [
            ("kaisetsu1.txt", "【解答番号 7】", "【解答番号 70】"),
            ("kaisetsu2.txt", "正解は④（エ）。表１", "正解は③（ウ）。表１"),
            ("kaisetsu3.txt", "×⑥は誤り。砂丘は風で運ばれた砂が積もった", "# "),
            ("kaisetsu4.txt", "正解は③（ウ）。表４のウは", "正解は③（ウ）。この表のウは"),
            ("kaisetsu4.txt", "×④（エ）は誤り。エは外国生まれ", "×③（エ）は誤り。エは外国生まれ"),
        ]
        for name, old, new in cases:
            with self.subTest(file=name, change=old), tempfile.TemporaryDirectory() as tmp:
                paper = pathlib.Path(tmp)
                for f in PAPER.glob("*"):
                    if f.name.startswith(("s", "kaisetsu")) and f.suffix in (".html", ".txt"):
                        shutil.copy(f, paper / f.name)
                text = (paper / name).read_text(encoding="utf-8")
                self.assertIn(old, text)
                (paper / name).write_text(text.replace(old, new, 1), encoding="utf-8")
                with self.assertRaises(make_paper.KaisetsuError):
                    make_paper.kaisetsu(paper)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
