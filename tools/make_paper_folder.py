#!/usr/bin/python3
"""Write the built-in paper as a paper folder: content/paper/ (docs/paper-format.md).

Nothing here is new data.  The key is read from the program's own table in
src/marking/ExamPaper.cpp and the figure tabs' captions from src/examwindow/QuestionPaper.cpp;
the answer-sheet tabs, the sections, the headings and the 解説 come from the paper's sources
through make_paper.kaisetsu(), and must agree with that key; the question document, the
figures and their texts are copied from content/ as make_paper.py wrote them.  The output
depends on nothing else, so running this twice writes the same bytes.

Usage: make_paper_folder.py [--out DIR]   (DIR defaults to content/paper)
"""
import argparse
import json
import pathlib
import re
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
import make_paper  # noqa: E402

CONTENT = ROOT / "content"
PAPER_ID = "varn-geography-1"
KEY_ROW = re.compile(r"\{\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\s*\}")
FIGURE_ROW = re.compile(r'\{"([^"]+)",\s*\d+,\s*\d+,\s*\d+,\s*\d+,\s*\d+\}')
TITLE = re.compile(r"<title>([^<]+)</title>")


class ExportError(Exception):
    pass


def table(path, start, row):
    """The rows of the C++ table that opens at the line containing start."""
    text = path.read_text(encoding="utf-8")
    begin = text.index(start)
    return row.findall(text[begin:text.index("}};", begin)])


def answer_key():
    rows = table(ROOT / "src" / "marking" / "ExamPaper.cpp", "ExamPaper::m_slots{{", KEY_ROW)
    key = [tuple(int(v) for v in r) for r in rows]
    if [r[0] for r in key] != list(range(1, len(key) + 1)):
        raise ExportError("ExamPaper.cpp: the key's slots are not numbered 1, 2, 3 ...")
    return key


def figure_captions():
    return table(ROOT / "src" / "examwindow" / "QuestionPaper.cpp", "figurePages{{", FIGURE_ROW)


def paper_json(key, captions, slots, choices, title):
    if len(slots) != len(key):
        raise ExportError(f"the sources have {len(slots)} slots, the key {len(key)}")
    sections = []
    for (number, boxes, consulted, correct, points), s, offered in zip(key, slots, choices):
        if (s["answer"], s["points"], offered) != (correct, points, boxes):
            raise ExportError(f"slot {number}: the sources give answer {s['answer']}, "
                              f"{s['points']} points and {offered} choices; the key "
                              f"{correct}, {points} and {boxes}")
        if len(sections) < s["section"]:
            sections.append({"title": f"第{s['section']}問", "slots": []})
        sections[s["section"] - 1]["slots"].append({
            "tab": s["sheetTab"], "boxes": boxes, "consulted": consulted, "correct": correct,
            "points": points, "heading": s["heading"], "explanation": s["explanation"],
            "wrong": {str(w["choice"]): w["text"] for w in s["wrong"]},
        })
    figures = []
    for page, caption in enumerate(captions, 1):
        name = f"figures/page{page:02d}"
        figures.append({"caption": caption, "picture": f"{name}.jpg",
                        "picture2x": f"{name}@2x.jpg", "text": f"{name}.txt"})
    return {"format": 1, "id": PAPER_ID, "title": title, "document": "question.html",
            "figures": figures, "sections": sections}


def build(out_dir):
    key = answer_key()
    captions = figure_captions()
    slots = make_paper.kaisetsu()["slots"]
    choices = [len(s["choices"]) for s in make_paper.paper_slots(make_paper.PAPER)]
    title = TITLE.search(make_paper.read_text(make_paper.PAPER / "head.html")).group(1)
    data = paper_json(key, captions, slots, choices, title)
    (out_dir / "figures").mkdir(parents=True, exist_ok=True)
    shutil.copyfile(CONTENT / "00Varn.tx", out_dir / data["document"])
    for figure in data["figures"]:
        for field in ("picture", "picture2x", "text"):
            shutil.copyfile(CONTENT / figure[field], out_dir / figure[field])
    with open(out_dir / "paper.json", "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    print(f"wrote {out_dir}")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the built-in paper as a paper folder.")
    parser.add_argument("--out", type=pathlib.Path, default=CONTENT / "paper",
                        help="the folder to write (default: content/paper)")
    args = parser.parse_args(argv)
    try:
        build(args.out)
    except (ExportError, make_paper.KaisetsuError) as e:
        sys.exit(f"error: make_paper_folder: {e}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
