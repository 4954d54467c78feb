#!/usr/bin/python3
"""The built program's command line, as a user at a terminal meets it, with no display at all:
--help, --version, what it refuses, the export of the history of attempts from an empty, a
full and a damaged history, and the paper --new-paper writes for a teacher to start from.

Usage: command_line.py VARN VERSION HISTORY_WRITER
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

VARN, VERSION, HISTORY_WRITER = sys.argv[1], sys.argv[2], sys.argv[3]

# (arguments, exit status, what stdout starts with, what stderr holds in its one line)
CASES = [
    (["--help"], 0, "Usage: varn [--help] [--version]\n", None),
    (["-h"], 0, "Usage: varn", None),
    (["--version"], 0, f"varn {VERSION}\n", None),
    (["--frobnicate"], 2, "", "unknown option '--frobnicate'"),
    (["-x"], 2, "", "unknown option '-x'"),
    (["paper.txt"], 2, "", "takes no arguments"),
    (["--paper"], 2, "", "--paper needs a file name"),
    (["--paper", "no-such-paper"], 1, "", "cannot open the paper 'no-such-paper': no such file"),
    (["--paper", "varn-geography-1"], 1, "", "no display"),
    ([], 1, "", "no display"),
    (["--minutes", "0"], 2, "", "--minutes takes 1 to 600 minutes, not '0'"),
    (["--minutes", "601"], 2, "", "not '601'"),
    (["--minutes", "abc"], 2, "", "not 'abc'"),
    (["--minutes=-3"], 2, "", "not '-3'"),
    (["--minutes"], 2, "", "--minutes needs a number"),
    (["--minutes", "60"], 1, "", "no display"),
    (["--minutes=60"], 1, "", "no display"),
    # Qt's own options, each with its value; only -platform and -display name a display.
    (["-platform", "offscreen", "-display", ":9", "-style", "fusion", "--version"], 0,
     f"varn {VERSION}\n", None),
    (["-style", "fusion"], 1, "", "no display"),
    (["--history-file"], 2, "", "--history-file needs a file name"),
    (["--export-history="], 2, "", "--export-history needs a file name"),
    (["--no-history", "--export-history", "out.csv"], 2, "", "--no-history keeps no history"),
    (["--no-history"], 1, "", "no display"),
    (["--new-paper"], 2, "", "--new-paper needs a folder name"),
    (["--new-paper="], 2, "", "--new-paper needs a folder name"),
]

BOM = b"\xef\xbb\xbf"


def run_varn(args, env):
    return subprocess.run([VARN, *args], env=env, capture_output=True, timeout=30)


def export_cases(env):
    """--export-history with no display: an empty history, a full one, a damaged one, and a file
    that cannot be written. Returns the failures."""
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        history = os.path.join(folder, "varn", "history.sqlite")
        out = os.path.join(folder, "out.csv")

        # Nothing recorded yet: a header alone, and nothing made.
        run = run_varn(["--history-file", history, "--export-history", out], env)
        with open(out, "rb") as f:
            csv = f.read()
        if run.returncode != 0 or run.stderr or not csv.startswith(BOM) or csv.count(b"\r\n") != 1:
            failures.append(f"empty history: status {run.returncode}, stderr {run.stderr!r}, "
                            f"csv {csv[:60]!r}")
        if os.path.exists(os.path.dirname(history)):
            failures.append("exporting an empty history made its folder")

        # The default file, under XDG_DATA_HOME, with 7 attempts.
        data_home = os.path.join(folder, "data")
        default = os.path.join(data_home, "varn", "history.sqlite")
        subprocess.run([HISTORY_WRITER, default, "7", "full"], check=True, capture_output=True,
                       timeout=60)
        run = run_varn(["--export-history", out], dict(env, XDG_DATA_HOME=data_home))
        with open(out, "rb") as f:
            lines = f.read()[len(BOM):].decode("utf-8").split("\r\n")
        if run.returncode != 0 or run.stderr or len(lines) != 9 or lines[-1] != "":
            failures.append(f"full history: status {run.returncode}, stderr {run.stderr!r}, "
                            f"{len(lines)} lines")
        # The times, the total, five sections, 36 slots, the paper's title, id and identity, the
        # kind and the attempt a 解き直し came from, and 36 slots' 自信なし.
        elif not all(len(line.split(",")) == len(lines[0].split(",")) == 88 for line in lines[:-1]):
            failures.append(f"full history: rows of unequal width: {lines[:2]!r}")

        # A file that is no history: left as it is, status 1, one line.
        with open(history.replace("varn/", ""), "wb") as f:
            f.write(b"not a database" * 100)
        damaged = history.replace("varn/", "")
        run = run_varn(["--history-file", damaged, "--export-history", out], env)
        err = run.stderr.decode("utf-8", "replace")
        with open(damaged, "rb") as f:
            kept = f.read() == b"not a database" * 100
        if run.returncode != 1 or err.count("\n") != 1 or not kept:
            failures.append(f"damaged history: status {run.returncode}, stderr {err!r}, "
                            f"file {'kept' if kept else 'changed'}")
        if any(".broken-" in name for name in os.listdir(folder)):
            failures.append("the export moved a damaged history aside")

        # A CSV that cannot be written.
        run = run_varn(["--export-history", os.path.join(folder, "no", "such", "out.csv")],
                       dict(env, XDG_DATA_HOME=data_home))
        err = run.stderr.decode("utf-8", "replace")
        if run.returncode != 1 or err.count("\n") != 1:
            failures.append(f"unwritable CSV: status {run.returncode}, stderr {err!r}")
    return failures


SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
BUILT_IN = os.path.join(SOURCE, "content", "paper")


def paper_cases(env):
    """--check-paper and --list-papers with no display: the built-in paper's folder, a broken
    one, a missing value; the papers of the user's and the system's folders listed after the
    built-in one, a file that is no paper told on stderr. Returns the failures."""
    failures = []
    run = run_varn(["--check-paper", BUILT_IN], env)
    out = run.stdout.decode()
    if run.returncode != 0 or run.stderr or out != ("地理 模擬試験 (varn-geography-1): "
                                                    "5 sections, 36 questions, 21 figures\n"):
        failures.append(f"--check-paper on the built-in paper: status {run.returncode}, "
                        f"stdout {out!r}, stderr {run.stderr!r}")
    with tempfile.TemporaryDirectory() as folder:
        broken = os.path.join(folder, "broken")
        os.makedirs(broken)
        with open(os.path.join(broken, "paper.json"), "w") as f:
            f.write('{\n "format": 1,\n "id": "x"\n')
        run = run_varn(["--check-paper", broken], env)
        err = run.stderr.decode()
        if run.returncode != 1 or run.stdout or not err.startswith("paper.json:"):
            failures.append(f"--check-paper on a broken paper: status {run.returncode}, "
                            f"stderr {err!r}")

        # A teacher's copy of the built-in paper under another id in the user's folder, one in
        # the system's, and a file that is no paper.
        data_home = os.path.join(folder, "data")
        system = os.path.join(folder, "system")
        for where, ident, title in ((data_home, "teacher-week-3", "第3週の小テスト"),
                                    (system, "school-paper", "学校の問題")):
            copy = os.path.join(where, "varn", "papers", ident)
            shutil.copytree(BUILT_IN, copy)
            with open(os.path.join(copy, "paper.json"), encoding="utf-8") as f:
                paper = json.load(f)
            paper["id"], paper["title"] = ident, title
            with open(os.path.join(copy, "paper.json"), "w", encoding="utf-8") as f:
                json.dump(paper, f, ensure_ascii=False, indent=1)
        with open(os.path.join(data_home, "varn", "papers", "notes.varnpaper"), "wb") as f:
            f.write(b"not a zip at all")
        run = run_varn(["--list-papers"], dict(env, XDG_DATA_HOME=data_home, XDG_DATA_DIRS=system))
        out, err = run.stdout.decode(), run.stderr.decode()
        expected = ("varn-geography-1\t地理 模擬試験\t36\n"
                    "teacher-week-3\t第3週の小テスト\t36\n"
                    "school-paper\t学校の問題\t36\n")
        if run.returncode != 0 or out != expected or err.count("\n") != 1 \
                or "notes.varnpaper" not in err:
            failures.append(f"--list-papers: status {run.returncode}, stdout {out!r}, "
                            f"stderr {err!r}")
    # A paper to sit is read, and its faults told, before the display is looked for; a good one,
    # named or given alone, then meets the missing display.
    with tempfile.TemporaryDirectory() as folder:
        broken = os.path.join(folder, "broken.varnpaper")
        with open(broken, "wb") as f:
            f.write(b"not a zip at all")
        copy = os.path.join(folder, "copy")
        shutil.copytree(BUILT_IN, copy)
        for args, status, err_part in ((["--paper", broken], 1, "broken.varnpaper"),
                                       ([broken], 1, "broken.varnpaper"),
                                       (["--paper", copy], 1, "no display"),
                                       ([copy], 1, "no display"),
                                       ([copy, "--check-paper", copy], 2, "takes no arguments")):
            run = run_varn(args, env)
            err = run.stderr.decode()
            if run.returncode != status or err_part not in err:
                failures.append(f"varn {' '.join(args)}: status {run.returncode}, stderr {err!r}")
    # A zipped paper is read by the zip module beside the program; a program without it says so
    # and reads on.
    with tempfile.TemporaryDirectory() as folder:
        zipped = shutil.make_archive(os.path.join(folder, "zipped"), "zip", BUILT_IN)
        paper = os.path.join(folder, "zipped.varnpaper")
        os.rename(zipped, paper)
        alone = os.path.join(folder, "alone")
        os.makedirs(alone)
        shutil.copy2(VARN, alone)
        for varn, status, part in ((VARN, 0, "5 sections, 36 questions, 21 figures"),
                                   (os.path.join(alone, "varn"), 1,
                                    f"{paper}: cannot read zip papers: the zip module does not "
                                    f"load ({alone}/zip/libvarn-zip.so is missing)")):
            run = subprocess.run([varn, "--check-paper", paper], env=env, capture_output=True,
                                 text=True, timeout=30)
            said = run.stdout if status == 0 else run.stderr
            if run.returncode != status or part not in said or said.count("\n") != 1:
                failures.append(f"{varn} --check-paper on a zip: status {run.returncode}, "
                                f"stdout {run.stdout!r}, stderr {run.stderr!r}")
    run = run_varn(["--check-paper"], env)
    if run.returncode != 2 or b"--check-paper needs a file name" not in run.stderr:
        failures.append(f"--check-paper with no path: status {run.returncode}, "
                        f"stderr {run.stderr!r}")
    return failures


def new_paper_cases(env):
    """--new-paper with no display: a new folder and an empty one get a paper that checks with
    no fault and no warning; a folder that holds anything, and a file, are refused and left as
    they were. Returns the failures."""
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        empty = os.path.join(folder, "week-1")
        os.makedirs(empty)
        for target, ident in ((os.path.join(folder, "new", "My Paper"), "new-paper"),
                              (empty, "week-1")):
            run = run_varn(["--new-paper", target], env)
            if run.returncode != 0 or run.stderr or target.encode() not in run.stdout:
                failures.append(f"--new-paper {target}: status {run.returncode}, "
                                f"stdout {run.stdout!r}, stderr {run.stderr!r}")
                continue
            check = run_varn(["--check-paper", target], env)
            out = check.stdout.decode()
            if check.returncode != 0 or check.stderr or "warning" in out or out != (
                    f"地理　小テスト（見本） ({ident}): 2 sections, 4 questions, 1 figures\n"):
                failures.append(f"--check-paper on the new paper: status {check.returncode}, "
                                f"stdout {out!r}, stderr {check.stderr!r}")
            with open(os.path.join(target, "paper.json"), encoding="utf-8") as f:
                paper = json.load(f)
            slots = [slot for section in paper["sections"] for slot in section["slots"]]
            if (paper["format"] != 2 or len(paper["passLines"]) != 3 or "minutes" not in paper
                    or not paper.get("average") or sorted(s["boxes"] for s in slots) != [2, 4, 4, 4]
                    or not all(s.get("explanation") and s.get("wrong") for s in slots)):
                failures.append(f"the new paper lacks what a paper can say: {paper!r}")
            # Each choice of the document stays on its own line: a blank line before it.
            with open(os.path.join(target, "question.md"), encoding="utf-8") as f:
                lines = f.read().split("\n")
            run_together = [n for n, line in enumerate(lines) if line.startswith(tuple("①②③④"))
                            and lines[n - 1] != ""]
            if run_together:
                failures.append(f"choices Markdown joins to the line before: {run_together}")

        # Written over nothing: a folder that holds a file, and a file.
        with open(os.path.join(empty, "paper.json"), "rb") as f:
            before = f.read()
        notes = os.path.join(folder, "notes.txt")
        with open(notes, "w") as f:
            f.write("mine\n")
        for target, why in ((empty, "is not empty"), (notes, "is a file, not a folder")):
            run = run_varn(["--new-paper", target], env)
            err = run.stderr.decode()
            if run.returncode != 1 or why not in err or err.count("\n") != 1 or run.stdout:
                failures.append(f"--new-paper {target}: status {run.returncode}, stderr {err!r}")
        with open(os.path.join(empty, "paper.json"), "rb") as f:
            if f.read() != before:
                failures.append("--new-paper wrote over a paper.json")
        with open(notes) as f:
            if f.read() != "mine\n":
                failures.append("--new-paper wrote over a file")
    return failures


def main():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    failures = []
    for args, status, out_start, err_part in CASES:
        what = "varn " + " ".join(args)
        try:
            run = subprocess.run([VARN, *args], env=env, capture_output=True, text=True, timeout=30)
        except subprocess.TimeoutExpired:
            failures.append(f"{what}: still running after 30 s")
            continue
        if run.returncode != status:
            failures.append(f"{what}: status {run.returncode}, expected {status}; "
                            f"stderr: {run.stderr.strip()!r}")
        if not run.stdout.startswith(out_start):
            failures.append(f"{what}: stdout {run.stdout[:80]!r} does not start {out_start!r}")
        if err_part is None:
            if run.stderr:
                failures.append(f"{what}: wrote to stderr: {run.stderr.strip()!r}")
        elif err_part not in run.stderr or run.stderr.count("\n") != 1:
            failures.append(f"{what}: stderr {run.stderr!r} is not one line with {err_part!r}")
    failures += export_cases(env)
    failures += paper_cases(env)
    failures += new_paper_cases(env)
    for f in failures:
        print("FAIL:", f)
    print(f"{len(CASES) + 21} command lines as expected"
          if not failures else f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
