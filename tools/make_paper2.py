#!/usr/bin/python3
"""Write the second paper, 地理 模擬試験 第2回, as a paper folder (docs/paper-format.md).

Each section is a module tools/paper2/sectionN.py whose build(out) draws its figures into
out/figures/ and returns its title, its part of the question document, its figure pages and
its answer slots.  This script joins them, writes question.html and paper.json, and checks
what the program's reader cannot: every section 20 points, the right boxes spread over the
positions, every box of a panel read by marking, the 2x pictures exactly double, no unit
written as a symbol after a number and no density as a bare count, figures and tables numbered
without a gap, no fact tested by two slots (each section's FACTS), and every number a 解説
states found in the figures' texts, the question document or a tools/paper2/numbers*.tsv.
Anything wrong stops it, and nothing half-checked is left behind.

Usage: make_paper2.py [--out DIR] [--sections 1,2,3]   (DIR defaults to
content/papers/varn-geography-2; --sections builds a part of the paper, for drafting, and
skips the checks that need the whole)
"""
import argparse
import collections
import html
import json
import pathlib
import re
import shutil
import sys
import tempfile
import types

ROOT = pathlib.Path(__file__).resolve().parent.parent
SECTIONS = ROOT / "tools" / "paper2"
DEFAULT_OUT = ROOT / "content" / "papers" / "varn-geography-2"
PAPER_ID = "varn-geography-2"
TITLE = "地理 模擬試験 第2回"
MAX_1X = (620, 350)
SECTION_POINTS = 20

# A unit written as a symbol straight after a number: a screen reader says it badly
# (1200mm, 15℃, 3km).  ％ and % are read well and may stay.
UNIT_AFTER_NUMBER = re.compile(
    r"\d\s*(?:mm|cm|km2|km²|km|kg|ha|m2|m²|m|t|℃|°C|°|㎜|㎝|㎞|㎡|㎢|ｍ|ｋｍ|ｍｍ|ｔ)(?![A-Za-z])")
NUMBER = re.compile(r"\d[\d,]*(?:\.\d+)?")
# A figure, table or photograph as the text names it: 図１２, 表２, 写真１.
NUMBERED = re.compile(r"(図|表|写真)([0-9０-９]+)")
# A count straight after a number in a sentence about a density: 643人 for 643 per km².
COUNT = re.compile(r"(\d[\d,]*(?:\.\d+)?)(人|戸|台|頭)(?![／/])")
PER = ("当たり", "あたり")


class PaperError(Exception):
    pass


def load_section(n):
    """tools/paper2/sectionN.py, by its path: tools/paper holds the first paper's modules of
    the same names, which must never stand in for a missing one."""
    path = SECTIONS / f"section{n}.py"
    if not path.is_file():
        raise PaperError(f"tools/paper2/section{n}.py is missing: build the sections there "
                         f"are with --sections")
    if str(SECTIONS) not in sys.path:
        sys.path.insert(0, str(SECTIONS))   # for the helpers the sections import
    module = types.ModuleType(f"paper2_section{n}")
    module.__file__ = str(path)
    exec(compile(path.read_text(encoding="utf-8"), str(path), "exec"), module.__dict__)
    return module


def head(captions):
    pages = "、".join(captions)
    return f"""<html><head><meta charset="utf-8"><title>{TITLE}</title></head><body>
<h1 align="center">地理　模擬試験問題　第2回</h1>
<p align="center">（試験時間 60分　100点満点）</p>
<h3>注意</h3>
<p>1　試験時間は60分である。「スタート」ボタンを押すと時計が動き出し、残り時間の表示が 0:00 になるとチャイムが鳴る。</p>
<p>2　問題は第1問から第5問まであり、各問の配点は20点、合計100点である。</p>
<p>3　各問いについて、最も適当なものを選択肢から一つ選び、問いごとに示した解答用紙のタブ（例えば「1-問1」）で、選んだ番号のチェックボックスにチェックを入れよ。</p>
<p>4　{pages}は、この問題文のタブに続く各タブに示してある。それ以外の表は、問題文の中に示してある。</p>
<p>5　解答を終えたら「得　点」ボタンを押すこと。</p>
<hr>
"""


TAIL = """<hr>
<p align="center">（以上）</p>
</body></html>
"""


def plain(text):
    """The words of an HTML fragment, as the student reads them."""
    return html.unescape(re.sub(r"<[^>]+>", " ", text))


def read_numbers():
    """numbers*.tsv (one a helper's sections): tab, the number as a 解説 writes it, where it
    comes from."""
    allowed = collections.defaultdict(set)
    for path in sorted(SECTIONS.glob("numbers*.tsv")):
        for line_no, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < 3 or not cells[2].strip():
                raise PaperError(f"{path.name}:{line_no}: wants tab, number and its source")
            allowed[cells[0].strip()].add(cells[1].strip())
    return allowed


def numbering_faults(document, captions):
    """Figures, tables and photographs are numbered 1, 2, 3 … in the order the student meets
    them, with none skipped, and each one named is there to see."""
    faults = []
    shown = collections.defaultdict(list)
    for c in captions:
        m = NUMBERED.fullmatch(c)
        if m:
            shown[m.group(1)].append(int(m.group(2).translate(FULL_WIDTH)))
    for m in re.finditer(r"<p[^>]*>(?:<b>)?(表[0-9０-９]+)", document):
        shown["表"].append(int(m.group(1)[1:].translate(FULL_WIDTH)))
    for kind, numbers in shown.items():
        if numbers != list(range(1, len(numbers) + 1)):
            faults.append(f"{kind} is numbered {numbers}, not 1 to {len(numbers)} in order")
    for m in NUMBERED.finditer(plain(document)):
        n = int(m.group(2).translate(FULL_WIDTH))
        if n not in shown[m.group(1)]:
            faults.append(f"question.html names {m.group()}, which is nowhere on the paper")
    return faults


def density_faults(where, text):
    """A density said as a bare count (人口密度は643人): the unit is per area."""
    faults = []
    for sentence in re.split(r"(?<=。)", text):
        if "密度" not in sentence:
            continue
        for m in COUNT.finditer(sentence):
            if not sentence[:m.start()].endswith(PER):
                faults.append(f"{where}: a density written as a count: {m.group()}, say "
                              f"1平方キロメートル当たり{m.group()}")
    return faults


FULL_WIDTH = str.maketrans("０１２３４５６７８９", "0123456789")


def check(parts, out, whole):
    faults = []
    slots = [(s["title"], slot) for s in parts for slot in s["slots"]]
    figures = [f for s in parts for f in s["figures"]]

    captions = [f["caption"] for f in figures]
    for c, n in collections.Counter(captions).items():
        if n > 1:
            faults.append(f"figure caption {c} is used {n} times")
    for c in captions:
        if re.search(r"[0-9]", c):
            faults.append(f"figure caption {c}: write its digits full-width")

    texts = {}
    for f in figures:
        for field in ("picture", "picture2x", "text"):
            if not (out / f[field]).is_file():
                faults.append(f"{f['caption']}: {f[field]} was not written")
        try:
            from PIL import Image
            with Image.open(out / f["picture"]) as a, Image.open(out / f["picture2x"]) as b:
                if a.size[0] > MAX_1X[0] or a.size[1] > MAX_1X[1]:
                    faults.append(f"{f['picture']}: {a.size[0]}x{a.size[1]} is larger than "
                                  f"{MAX_1X[0]}x{MAX_1X[1]}")
                if b.size != (a.size[0] * 2, a.size[1] * 2):
                    faults.append(f"{f['picture2x']}: {b.size[0]}x{b.size[1]} is not twice "
                                  f"{a.size[0]}x{a.size[1]}")
        except OSError as e:
            faults.append(f"{f['caption']}: {e}")
        try:
            texts[f["caption"]] = (out / f["text"]).read_text(encoding="utf-8")
            if not texts[f["caption"]].strip():
                faults.append(f"{f['text']}: empty")
        except (OSError, UnicodeDecodeError) as e:
            faults.append(f"{f['text']}: {e}")

    document = plain("".join(s["html"] for s in parts))
    said = [("question.html", document)] + [(f"{c} text", t) for c, t in texts.items()]
    for title, slot in slots:
        said.append((f"{slot['tab']} explanation", slot["explanation"]))
        said += [(f"{slot['tab']} wrong {k}", v) for k, v in slot["wrong"].items()]
    if whole:
        faults += numbering_faults("".join(s["html"] for s in parts), captions)
    for where, text in said:
        faults += density_faults(where, text)
        for m in UNIT_AFTER_NUMBER.finditer(text):
            faults.append(f"{where}: a unit as a symbol after a number: "
                          f"…{text[max(0, m.start() - 12):m.end() + 4]}…")

    known = set(NUMBER.findall(document))
    for t in texts.values():
        known |= set(NUMBER.findall(t))
    allowed = read_numbers()
    for title, slot in slots:
        tab = slot["tab"]
        for where, text in [("explanation", slot["explanation"])] + \
                [(f"wrong {k}", v) for k, v in slot["wrong"].items()]:
            for n in NUMBER.findall(text):
                if n not in known and n not in allowed[tab]:
                    faults.append(f"{tab} {where}: {n} is in no figure text, not in the "
                                  f"question document, not in a numbers*.tsv")

    for part in parts:
        title = part["title"]
        number = title[1:-1]
        ss = part["slots"]
        if not 6 <= len(ss) <= 7:
            faults.append(f"{title}: {len(ss)} slots, not 6 or 7")
        if sum(s["points"] for s in ss) != SECTION_POINTS:
            faults.append(f"{title}: {sum(s['points'] for s in ss)} points, not "
                          f"{SECTION_POINTS}")
        for k, s in enumerate(ss, 1):
            where = f"{title} slot {k}"
            if s["tab"] != f"{number}-問{k}":
                faults.append(f"{where}: tab {s['tab']}, wanted {number}-問{k}")
            if not 4 <= s["boxes"] <= 6:
                faults.append(f"{where}: {s['boxes']} boxes")
            if not 1 <= s["correct"] <= s["boxes"]:
                faults.append(f"{where}: right box {s['correct']} of {s['boxes']}")
            # format 1 reads boxes 1 to the greater of 4 and the right box unless told
            reads = s.get("consulted", max(4, s["correct"]))
            if reads != s["boxes"]:
                faults.append(f"{where}: marking reads boxes 1 to {reads} of its "
                              f"{s['boxes']}: a tick in another box would go unseen")
            others = {str(b) for b in range(1, s["boxes"] + 1) if b != s["correct"]}
            if set(s["wrong"]) != others:
                faults.append(f"{where}: 解説 of wrong choices {sorted(s['wrong'])}, "
                              f"wanted {sorted(others)}")
            if not s["explanation"].strip() or not all(v.strip() for v in s["wrong"].values()):
                faults.append(f"{where}: an empty 解説")
        for box, n in collections.Counter(s["correct"] for s in ss).items():
            if n > 3:
                faults.append(f"{title}: box {box} is right in {n} slots, more than 3")
        facts = part.get("facts", {})
        for s in ss:
            if not facts.get(s["tab"]):
                faults.append(f"{s['tab']}: no facts named for what it tests")
    tested = collections.defaultdict(set)
    for part in parts:
        for tab, keys in part.get("facts", {}).items():
            for key in keys:
                tested[key].add(tab)
    for key, tabs in sorted(tested.items()):
        if len(tabs) > 1:
            faults.append(f"{' and '.join(sorted(tabs))} both test {key}: rewrite one to "
                          f"test something else")
    if whole:
        total = sum(s["points"] for _, s in slots)
        if total != 100:
            faults.append(f"the paper has {total} points, not 100")
        for box, n in collections.Counter(s["correct"] for _, s in slots).items():
            if 3 * n > len(slots):
                faults.append(f"box {box} is right in {n} of {len(slots)} slots, more "
                              f"than a third")
    if faults:
        raise PaperError("\n".join(faults))


def build(out, numbers):
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp) / "paper"
        (work / "figures").mkdir(parents=True)
        parts = []
        for n in numbers:
            part = load_section(n).build(work)
            if part["title"] != f"第{n}問":
                raise PaperError(f"section{n}.py: title {part['title']}, wanted 第{n}問")
            parts.append(part)
        check(parts, work, whole=numbers == [1, 2, 3, 4, 5])
        figures = [f for p in parts for f in p["figures"]]
        document = head([f["caption"] for f in figures]) + \
            "".join(p["html"] for p in parts) + TAIL
        (work / "question.html").write_text(document, encoding="utf-8", newline="\n")
        paper = {"format": 1, "id": PAPER_ID, "title": TITLE, "document": "question.html",
                 "figures": figures,
                 "sections": [{"title": p["title"], "slots": p["slots"]} for p in parts]}
        (work / "paper.json").write_text(json.dumps(paper, ensure_ascii=False, indent=1) + "\n",
                                         encoding="utf-8", newline="\n")
        named = {"paper.json", "question.html"} | \
            {f[k] for f in figures for k in ("picture", "picture2x", "text")}
        stray = sorted(p.relative_to(work).as_posix() for p in work.rglob("*")
                       if p.is_file() and p.relative_to(work).as_posix() not in named)
        if stray:
            raise PaperError("written but named nowhere: " + ", ".join(stray))
        if out.exists():
            shutil.rmtree(out)
        out.parent.mkdir(parents=True, exist_ok=True)
        shutil.copytree(work, out)
    print(f"wrote {out}: {len(figures)} figure pages, "
          f"{sum(len(p['slots']) for p in parts)} slots")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Write the paper 地理 模擬試験 第2回.")
    parser.add_argument("--out", type=pathlib.Path, default=DEFAULT_OUT,
                        help="the folder to write (default: content/papers/varn-geography-2)")
    parser.add_argument("--sections", default="1,2,3,4,5",
                        help="the sections to build, as 1,2,3 (default: all five)")
    args = parser.parse_args(argv)
    try:
        numbers = sorted({int(n) for n in args.sections.split(",")})
        if not numbers or not set(numbers) <= {1, 2, 3, 4, 5}:
            raise ValueError
    except ValueError:
        parser.error(f"--sections {args.sections}: wants numbers 1 to 5, as 1,2,3")
    try:
        build(args.out, numbers)
    except PaperError as e:
        sys.exit(f"error: make_paper2:\n{e}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
