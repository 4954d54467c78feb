#!/usr/bin/python3
"""Checks content/papers/varn-geography-2/, the second paper: the committed folder is what
tools/make_paper2.py writes, file for file and byte for byte, and the script's checks refuse
a paper that breaks the rules it is written to (points, the right boxes' spread, a unit
written as a symbol, a density written as a count, a number a 解説 states that nothing shows,
a 2x picture not double, tables or figures numbered with a gap, a box that marking does not
read, two slots that test one fact).

Usage: test_paper2.py [REPO]   (REPO defaults to the parent of this file's folder)
"""
import copy
import filecmp
import json
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
sys.path.insert(0, str(REPO / "tools"))
import make_paper2  # noqa: E402

COMMITTED = REPO / "content" / "papers" / "varn-geography-2"


def files(folder):
    return sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())


def committed_parts():
    """The committed paper as the sections' build() would hand it over; what each slot
    tests is not in the paper, so it is read from the section's module."""
    paper = json.loads((COMMITTED / "paper.json").read_text(encoding="utf-8"))
    document = (COMMITTED / "question.html").read_text(encoding="utf-8")
    parts = []
    for section in paper["sections"]:
        n = section["title"][1:-1]
        parts.append({"title": section["title"], "html": "", "slots": section["slots"],
                      "facts": make_paper2.load_section(int(n)).FACTS,
                      "figures": [f for f in paper["figures"]
                                  if f["picture"].startswith(f"figures/s{n}_")]})
    parts[0]["html"] = document
    return parts


class Paper2(unittest.TestCase):
    def test_committed_folder_is_regenerated(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = pathlib.Path(tmp) / "paper"
            subprocess.run([sys.executable, str(REPO / "tools" / "make_paper2.py"),
                            "--out", str(out)], check=True, stdout=subprocess.DEVNULL)
            self.assertEqual(files(out), files(COMMITTED))
            for name in files(out):
                with self.subTest(file=name):
                    self.assertTrue(filecmp.cmp(out / name, COMMITTED / name, shallow=False))

    def test_committed_paper_passes_the_checks(self):
        make_paper2.check(committed_parts(), COMMITTED, whole=True)

    def test_faults_are_refused(self):
        def first_slot(parts):
            return parts[0]["slots"][0]

        def more_points(parts):
            first_slot(parts)["points"] += 1

        def one_box_right_everywhere(parts):
            for part in parts:
                for s in part["slots"]:
                    if s["boxes"] >= 4:
                        old = s["correct"]
                        s["correct"] = 4
                        s["wrong"][str(old)] = s["wrong"].pop("4", "x")

        def unit_symbol(parts):
            first_slot(parts)["explanation"] += "年降水量は1200mmである。"

        def unknown_number(parts):
            first_slot(parts)["explanation"] += "その差は987654である。"

        def missing_wrong(parts):
            s = first_slot(parts)
            s["wrong"].pop(next(iter(s["wrong"])))

        def caption_twice(parts):
            parts[1]["figures"][0] = dict(parts[1]["figures"][0],
                                          caption=parts[0]["figures"][0]["caption"])

        def density_as_count(parts):
            first_slot(parts)["explanation"] += "人口密度は643人である。"

        def table_number_skipped(parts):
            parts[0]["html"] = parts[0]["html"].replace("表２", "表５")

        def unknown_table_named(parts):
            parts[0]["html"] += "<p>次の表９を見よ。</p>"

        def box_not_read(parts):
            s = next(s for p in parts for s in p["slots"] if s["boxes"] > 4)
            del s["consulted"]

        def fact_tested_twice(parts):
            parts[1]["facts"][parts[1]["slots"][0]["tab"]].append(
                parts[0]["facts"][parts[0]["slots"][0]["tab"]][0])

        def fact_unnamed(parts):
            del parts[2]["facts"][parts[2]["slots"][-1]["tab"]]

        cases = [(more_points, "101 points|21 points"), (one_box_right_everywhere, "box 4"),
                 (unit_symbol, "unit as a symbol"), (unknown_number, "987654"),
                 (missing_wrong, "解説 of wrong choices"), (caption_twice, "used 2 times"),
                 (density_as_count, "density written as a count: 643人"),
                 (table_number_skipped, r"表 is numbered \[1, 5, 3\]"),
                 (unknown_table_named, "names 表９"),
                 (box_not_read, "reads boxes 1 to 4 of its 6"),
                 (fact_tested_twice, "both test"), (fact_unnamed, "no facts named")]
        for change, message in cases:
            with self.subTest(change=change.__name__):
                parts = copy.deepcopy(committed_parts())
                change(parts)
                with self.assertRaisesRegex(make_paper2.PaperError, message):
                    make_paper2.check(parts, COMMITTED, whole=True)

    def test_density_and_numbering_rules_on_small_texts(self):
        densities = [("人口密度は643人と低い。", ["643人"]),
                     ("人口密度は1平方キロメートル当たり643人と低い。", []),
                     ("人口密度も82人と最も低く、人口は6.2％減った。", ["82人"]),
                     ("人口1,000人当たりの出生数。", []),        # a rate, not a density
                     ("人口密度（人／平方キロメートル）は643。", []),
                     ("家畜の密度は12頭で、人口は3,000人。", ["12頭", "3,000人"])]
        for text, wanted in densities:
            with self.subTest(text=text):
                found = make_paper2.density_faults("t", text)
                self.assertEqual(len(found), len(wanted), found)
                for count, fault in zip(wanted, found):
                    self.assertIn(count, fault)
        numberings = [(["図１", "図２", "写真１"], "<p>表１　a</p><p>表２　b</p>", 0),
                      (["図１", "図３"], "", 1),
                      (["図１"], "<p><b>表２　a</b></p>", 1),
                      (["図１"], "<p>表１　a</p>図２を見よ", 1),
                      (["図２", "図１"], "", 1)]
        for captions, document, faults in numberings:
            with self.subTest(captions=captions, document=document):
                self.assertEqual(len(make_paper2.numbering_faults(document, captions)), faults)

    def test_2x_picture_not_double_is_refused(self):
        from PIL import Image
        with tempfile.TemporaryDirectory() as tmp:
            folder = pathlib.Path(tmp) / "paper"
            shutil.copytree(COMMITTED, folder)
            parts = committed_parts()
            figure = parts[0]["figures"][0]
            with Image.open(folder / figure["picture"]) as img:
                img.resize((img.size[0] * 2 + 1, img.size[1] * 2)).save(folder /
                                                                        figure["picture2x"])
            with self.assertRaisesRegex(make_paper2.PaperError, "is not twice"):
                make_paper2.check(parts, folder, whole=True)

    def test_missing_section_stops_with_a_message(self):
        with tempfile.TemporaryDirectory() as tmp:
            tools = pathlib.Path(tmp) / "tools"
            shutil.copytree(REPO / "tools" / "paper2", tools / "paper2")
            shutil.copy(REPO / "tools" / "make_paper2.py", tools)
            shutil.copytree(REPO / "tools" / "paper", tools / "paper")
            (tools / "paper2" / "section5.py").unlink()
            run = subprocess.run([sys.executable, str(tools / "make_paper2.py"), "--out",
                                  str(pathlib.Path(tmp) / "out")], capture_output=True,
                                 text=True)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("section5.py is missing", run.stderr)
            self.assertFalse((pathlib.Path(tmp) / "out").exists())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
