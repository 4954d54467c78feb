#!/usr/bin/python3
"""Build the question paper: content/00Varn.tx and its figures content/figures/pageNN.jpg.

Each figure is also drawn at twice its size for high-density screens, as pageNN@2x.jpg:
the same drawing with twice the pixels each way.  Beside each figure the scripts write
pageNN.txt, the figure in words (UTF-8) for a student who cannot see it, made from the
same data as the drawing.

The document is tools/paper/head.html, the section fragments s1.html ... s5.html and
tail.html joined in that order.  The fragments mark each slot's intended answer with a
data-answer attribute so the sources can be checked against the key; every such
attribute is stripped from the document a candidate sees.  The figures come from one
script per section of the paper, tools/paper/section1.py ... section5.py; the town that
section 3's figures show is modelled in tools/paper/town.py.

The 解答・解説 shown after Score is content/kaisetsu.json, made from tools/paper/kaisetsu1.txt
... kaisetsu5.txt (one per section, written beside the section's fragment and figures) and
from the fragments themselves, which give each slot's question, answer, points and the
figures it cites; see build_kaisetsu for the source format.

Usage: make_paper.py [--doc-only | --figs-only | --kaisetsu-only] [--out DIR]
       (DIR defaults to content)
"""
import argparse
import html
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAPER = ROOT / "tools" / "paper"
SECTIONS = [f"s{n}.html" for n in range(1, 6)]
FIGURE_SCRIPTS = [f"section{n}.py" for n in range(1, 6)]
ANSWER_ATTR = re.compile(r'\s+data-answer\s*=\s*("[^"]*"|\'[^\']*\'|[^\s>]+)')


def read_text(path):
    text = path.read_text(encoding="utf-8")
    return text.replace("\r\n", "\n").replace("\r", "\n")


def build_document(out_dir):
    parts = [read_text(PAPER / "head.html")]
    for name in SECTIONS:
        path = PAPER / name
        if not path.exists():
            print(f"warning: {path.relative_to(ROOT)} is missing; the paper goes without it",
                  file=sys.stderr)
            continue
        parts.append(read_text(path))
    parts.append(read_text(PAPER / "tail.html"))
    doc = "".join(p if p.endswith("\n") else p + "\n" for p in parts)
    doc = ANSWER_ATTR.sub("", doc)
    out_dir.mkdir(parents=True, exist_ok=True)
    target = out_dir / "00Varn.tx"
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(doc)
    print(f"wrote {target}")


def build_figures(out_dir):
    fig_dir = out_dir / "figures"
    fig_dir.mkdir(parents=True, exist_ok=True)
    for name in FIGURE_SCRIPTS:
        script = PAPER / name
        if not script.exists():
            print(f"warning: {script.relative_to(ROOT)} is missing; its figures are not drawn",
                  file=sys.stderr)
            continue
        subprocess.run([sys.executable, str(script), str(fig_dir)], check=True)
        print(f"ran {name} into {fig_dir}")


CIRCLED = "①②③④⑤⑥"
KAISETSU_SOURCES = [f"kaisetsu{n}.txt" for n in range(1, 6)]
QUESTION_HEAD = re.compile(r"<h3>\s*(問[0-9０-９]+)\s*</h3>")
SLOT_DIV = re.compile(r'<div\s+class="slot"([^>]*)>(.*?)</div>', re.S)
SLOT_ATTR = re.compile(r'data-(slot|answer|points)\s*=\s*"([0-9]+)"')
CHOICE = re.compile(r'<p\s+class="choice">\s*([①-⑥])')
SHEET_TAB = re.compile(r"解答用紙「([^」]+)」")
SUB_QUESTION = re.compile(r"<p>\s*（[0-9０-９]+）")
FIGURE_REF = re.compile(r"(?:図|表|写真)[０-９]+")
BLOCK_HEAD = re.compile(r"^【解答番号\s*([0-9]+)】\s*$")


class KaisetsuError(Exception):
    pass


def paper_slots(paper_dir):
    """Every slot of the fragments, in slot order, with what its explanation must match.

    A slot's question text, whose figures it cites, runs from the question's heading (or,
    where the question has parts （1）（2）, from the start of the slot's own part; or from
    the end of the slot before, where the text between says something) to the end of the
    slot's own choices."""
    slots = []
    for section, name in enumerate(SECTIONS, 1):
        text = read_text(paper_dir / name)
        heads = list(QUESTION_HEAD.finditer(text))
        for i, head in enumerate(heads):
            end = heads[i + 1].start() if i + 1 < len(heads) else len(text)
            body = text[head.end():end]
            lead_from, lead = 0, ""
            for div in SLOT_DIV.finditer(body):
                before = body[lead_from:div.start()]
                part = SUB_QUESTION.search(before)
                if part:
                    before = before[part.start():]
                if re.sub(r"<[^>]*>|\s", "", before):
                    lead = before
                lead_from = div.end()
                attrs = dict(SLOT_ATTR.findall(div.group(1)))
                if set(attrs) != {"slot", "answer", "points"}:
                    raise KaisetsuError(f"{name}: a slot without data-slot, data-answer or "
                                        f"data-points: {div.group(1).strip()}")
                choices = [CIRCLED.index(c) + 1 for c in CHOICE.findall(div.group(2))]
                tab = SHEET_TAB.search(div.group(2))
                number = int(attrs["slot"])
                if choices != list(range(1, len(choices) + 1)) or len(choices) < 2:
                    raise KaisetsuError(f"slot {number}: its choices are not ①, ② ... in order")
                if not tab:
                    raise KaisetsuError(f"slot {number}: no 解答用紙「…」 tab")
                refs = []
                for ref in FIGURE_REF.findall(html.unescape(lead + div.group(2))):
                    if ref not in refs:
                        refs.append(ref)
                question = head.group(1)
                slots.append({
                    "slot": number, "section": section, "question": question,
                    "heading": f"第{section}問　{question}", "sheetTab": tab.group(1),
                    "answer": int(attrs["answer"]), "points": int(attrs["points"]),
                    "cites": refs, "choices": choices,
                })
    slots.sort(key=lambda s: s["slot"])
    numbers = [s["slot"] for s in slots]
    if numbers != list(range(1, len(numbers) + 1)):
        raise KaisetsuError(f"the fragments' slots are not numbered 1, 2, 3 ...: {numbers}")
    return slots


def read_kaisetsu(paper_dir):
    """The hand-written explanations: {slot: (paragraphs, {choice: sentence})}.

    Source format, one file per section: a block per slot opens with a line
    【解答番号 N】; the lines after it are the paragraphs of why the right choice is right,
    the first of which names it (正解は①。…); each line that begins with × is the sentence
    on one other choice and begins with that choice's number (×②は誤り。…).  Blank lines and
    lines beginning with # are skipped."""
    blocks = {}
    current = None
    for name in KAISETSU_SOURCES:
        path = paper_dir / name
        if not path.exists():
            raise KaisetsuError(f"{path.name} is missing")
        for n, line in enumerate(read_text(path).split("\n"), 1):
            line = line.strip()
            where = f"{name}:{n}"
            if not line or line.startswith("#"):
                continue
            head = BLOCK_HEAD.match(line)
            if head:
                slot = int(head.group(1))
                if slot in blocks:
                    raise KaisetsuError(f"{where}: slot {slot} is explained twice")
                current = blocks[slot] = ([], {})
            elif current is None:
                raise KaisetsuError(f"{where}: text before the first 【解答番号 N】")
            elif line.startswith("×"):
                sentence = line[1:].strip()
                if not sentence or sentence[0] not in CIRCLED:
                    raise KaisetsuError(f"{where}: a × line must begin with the choice's number")
                choice = CIRCLED.index(sentence[0]) + 1
                if choice in current[1]:
                    raise KaisetsuError(f"{where}: choice {sentence[0]} has two sentences")
                current[1][choice] = sentence
            else:
                if current[1]:
                    raise KaisetsuError(f"{where}: explanation text after the × lines")
                current[0].append(line)
    return blocks


def kaisetsu(paper_dir=PAPER):
    """The explanations joined to the paper's slots; raises KaisetsuError on any gap."""
    slots = paper_slots(paper_dir)
    blocks = read_kaisetsu(paper_dir)
    extra = sorted(set(blocks) - {s["slot"] for s in slots})
    if extra:
        raise KaisetsuError(f"explanations for slots the paper does not have: {extra}")
    out = []
    for s in slots:
        number, right = s["slot"], CIRCLED[s["answer"] - 1]
        if number not in blocks:
            raise KaisetsuError(f"slot {number} has no explanation")
        paragraphs, sentences = blocks[number]
        if not paragraphs or not paragraphs[0].startswith(f"正解は{right}"):
            raise KaisetsuError(f"slot {number}: the explanation must open with 正解は{right}")
        named = set(re.findall(r"正解は([①-⑥])", "\n".join(paragraphs)))
        if named != {right}:
            raise KaisetsuError(f"slot {number}: the explanation names {sorted(named)} as the "
                                f"right choice, the paper {right}")
        wrong = [c for c in s["choices"] if c != s["answer"]]
        if sorted(sentences) != wrong:
            missing = [CIRCLED[c - 1] for c in wrong if c not in sentences]
            other = [CIRCLED[c - 1] for c in sentences if c not in wrong]
            raise KaisetsuError(f"slot {number}: no sentence on {missing}" if missing else
                                f"slot {number}: a sentence on {other}, not a wrong choice")
        everything = "\n".join(paragraphs + list(sentences.values()))
        mentioned = set(FIGURE_REF.findall(everything))
        unnamed = [ref for ref in s["cites"] if ref not in mentioned]
        if unnamed:
            raise KaisetsuError(f"slot {number}: the question cites {unnamed}, "
                                "the explanation does not")
        out.append({
            "slot": number, "section": s["section"], "question": s["question"],
            "heading": s["heading"], "sheetTab": s["sheetTab"], "answer": s["answer"],
            "points": s["points"], "cites": s["cites"],
            "explanation": "\n".join(paragraphs),
            "wrong": [{"choice": c, "text": sentences[c]} for c in wrong],
        })
    return {"slots": out}


def build_kaisetsu(out_dir, paper_dir=PAPER):
    try:
        data = kaisetsu(paper_dir)
    except KaisetsuError as e:
        sys.exit(f"error: kaisetsu: {e}")
    out_dir.mkdir(parents=True, exist_ok=True)
    target = out_dir / "kaisetsu.json"
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(data, ensure_ascii=False, indent=1) + "\n")
    print(f"wrote {target}")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build the question paper and its figures.")
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--doc-only", action="store_true", help="write 00Varn.tx only")
    only.add_argument("--figs-only", action="store_true", help="draw the figures only")
    only.add_argument("--kaisetsu-only", action="store_true", help="write kaisetsu.json only")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "content",
                        help="folder for 00Varn.tx, kaisetsu.json and figures/ (default: content)")
    args = parser.parse_args(argv)
    everything = not (args.doc_only or args.figs_only or args.kaisetsu_only)
    if everything or args.kaisetsu_only:
        # First, so that a gap in the explanations stops the build before anything is written.
        build_kaisetsu(args.out)
    if everything or args.doc_only:
        build_document(args.out)
    if everything or args.figs_only:
        build_figures(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
