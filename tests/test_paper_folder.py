#!/usr/bin/python3
"""Checks content/paper/, the built-in paper as a paper folder: the committed folder is what
tools/make_paper_folder.py writes, file for file and byte for byte, and the script refuses a key
that the paper's sources contradict rather than writing it.

Usage: test_paper_folder.py [REPO]   (REPO defaults to the parent of this file's folder)
"""
import filecmp
import pathlib
import subprocess
import sys
import tempfile
import unittest

REPO = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
sys.path.insert(0, str(REPO / "tools"))
import make_paper_folder  # noqa: E402


def files(folder):
    return sorted(p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file())


class PaperFolder(unittest.TestCase):
    def test_committed_folder_is_regenerated(self):
        committed = REPO / "content" / "paper"
        with tempfile.TemporaryDirectory() as tmp:
            out = pathlib.Path(tmp) / "paper"
            subprocess.run([sys.executable, str(REPO / "tools" / "make_paper_folder.py"),
                            "--out", str(out)], check=True, stdout=subprocess.DEVNULL)
            self.assertEqual(files(out), files(committed))
            for name in files(out):
                with self.subTest(file=name):
                    self.assertTrue(filecmp.cmp(out / name, committed / name, shallow=False))

    def test_key_the_sources_contradict_is_refused(self):
        key = make_paper_folder.answer_key()
        captions = make_paper_folder.figure_captions()
        slots = make_paper_folder.make_paper.kaisetsu()["slots"]
        choices = [len(s["choices"])
                   for s in make_paper_folder.make_paper.paper_slots(make_paper_folder.make_paper.PAPER)]
        number, boxes, consulted, correct, points = key[4]
        key[4] = (number, boxes, consulted, correct % boxes + 1, points)
        with self.assertRaisesRegex(make_paper_folder.ExportError, "slot 5"):
            make_paper_folder.paper_json(key, captions, slots, choices, "t")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
