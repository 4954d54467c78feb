#!/usr/bin/python3
"""The built program's command line, as a user at a terminal meets it, with no display at all.

Usage: command_line.py VARN VERSION
"""
import os
import subprocess
import sys

VARN, VERSION = sys.argv[1], sys.argv[2]

# (arguments, exit status, what stdout starts with, what stderr holds in its one line)
CASES = [
    (["--help"], 0, "Usage: varn [--help] [--version]\n", None),
    (["-h"], 0, "Usage: varn", None),
    (["--version"], 0, f"varn {VERSION}\n", None),
    (["--frobnicate"], 2, "", "unknown option '--frobnicate'"),
    (["-x"], 2, "", "unknown option '-x'"),
    (["paper.txt"], 2, "", "takes no arguments"),
    ([], 1, "", "no display"),
    (["--minutes", "0"], 2, "", "--minutes takes 1 to 600 minutes, not '0'"),
    (["--minutes", "601"], 2, "", "not '601'"),
    (["--minutes", "abc"], 2, "", "not 'abc'"),
    (["--minutes=-3"], 2, "", "not '-3'"),
    (["--minutes"], 2, "", "--minutes needs a number"),
    (["--minutes", "60"], 1, "", "no display"),
]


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
    for f in failures:
        print("FAIL:", f)
    print(f"{len(CASES) - len(failures)} of {len(CASES)} command lines as expected"
          if not failures else f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
