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

Usage: make_paper.py [--doc-only | --figs-only] [--out DIR]   (DIR defaults to content)
"""
import argparse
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


def main(argv=None):
    parser = argparse.ArgumentParser(description="Build the question paper and its figures.")
    only = parser.add_mutually_exclusive_group()
    only.add_argument("--doc-only", action="store_true", help="write 00Varn.tx only")
    only.add_argument("--figs-only", action="store_true", help="draw the figures only")
    parser.add_argument("--out", type=pathlib.Path, default=ROOT / "content",
                        help="folder for 00Varn.tx and figures/ (default: content)")
    args = parser.parse_args(argv)
    if not args.figs_only:
        build_document(args.out)
    if not args.doc_only:
        build_figures(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
