#!/usr/bin/python3
"""A blind student's attempt, heard through the real screen reader.

The built program runs on an X server of its own with a window manager, a private session bus and
its accessibility bus; Orca reads it and speaks through a private speech server whose only voice
appends each message to a file. The keys are typed one at a time, as a student types them, and
what Orca presented after each key is recorded: Orca's own speech log (what it decided to say)
and the speech server's file (what reached the voice). Each step says what must be among it.

Usage: orca_heard.py PROGRAM_FOLDER WORK_FOLDER

WORK_FOLDER receives the transcript (transcript.txt) and the logs of the run.
"""
import dataclasses
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unicodedata

TITLE = "問題 （Varn）"
PASS_LINE_TITLE = "合格ライン"


@dataclasses.dataclass
class Step:
    """One thing the student does, and what must be heard after it.

    keys: xdotool key names typed one after the other; none for the window opening.
    heard: regular expressions, each of which must match somewhere in what was presented.
    silence: how long to wait when nothing may be said (seconds); the step ends earlier once the
    first words came and were followed by a moment of quiet.
    """
    what: str
    keys: tuple = ()
    heard: tuple = ()
    silence: float = 4.0
    # How long after the first words the speech may go on (say-all, a long description).
    speaking: float = 20.0
    # Waits, up to silence, until this is heard (for what comes in its own time).
    until: str = ""
    # The quiet that ends the step once words came.
    quiet: float = 1.2
    # What was heard in this many steps before counts too (for what comes in its own time).
    earlier: int = 0


def run(*args, check=True, timeout=30, **kwargs):
    return subprocess.run(args, check=check, text=True, capture_output=True, timeout=timeout,
                          **kwargs)


class Record:
    """What Orca presented: its speech log and what reached the voice, read as they grow."""

    def __init__(self, *paths):
        self.paths = paths
        self.seen = {path: 0 for path in paths}

    def _read_new(self):
        new = {}
        for path in self.paths:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    f.seek(self.seen[path])
                    text = f.read()
            except FileNotFoundError:
                text = ""
            # Only whole lines: the writer may be in the middle of one.
            text = text[:text.rfind("\n") + 1]
            self.seen[path] += len(text.encode("utf-8"))
            new[path] = text.splitlines()
        return new

    def take(self, silence, speaking, quiet=1.2):
        """Waits for the first words, then for a moment of quiet; returns the new lines by file."""
        got = {path: [] for path in self.paths}
        start = time.monotonic()
        last = None
        while True:
            time.sleep(0.1)
            now = time.monotonic()
            for path, lines in self._read_new().items():
                if lines:
                    got[path] += lines
                    last = now
            if last is None and now - start > silence:
                return got
            if last is not None and (now - last > quiet or now - start > silence + speaking):
                return got


def plain(text):
    """Text as the speech server passes it on: compatibility forms folded, spaces collapsed."""
    return re.sub(r"\s+", " ", unicodedata.normalize("NFKC", text)).strip()


def speech_lines(log_lines):
    """The utterances of Orca's speech log, without the log's framing."""
    said = []
    # An utterance of several lines is logged as they are: the lines after its first continue it.
    entries = []
    for line in log_lines:
        if entries and not line.startswith(("SPEECH OUTPUT: ", "BRAILLE")):
            entries[-1] += "\n" + line
        else:
            entries.append(line)
    for line in entries:
        # The keys Orca echoes are logged with their voice; they present nothing of the program.
        if re.match(r"SPEECH OUTPUT: '.*' \{.*\}$", line, re.S):
            continue
        m = re.match(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?$", line, re.S)
        said.append(m.group(1) if m else line)
    return said


class Desktop:
    """An X server, a window manager, a session bus with its accessibility bus, a speech server
    that writes instead of speaking, and Orca; all in this process's session, ended by stop()."""

    def __init__(self, work):
        self.work = work
        self.procs = []
        self.home = os.path.join(work, "home")
        for sub in ("", ".config", ".local/share", ".cache", "runtime", "orca", "speech/modules"):
            os.makedirs(os.path.join(self.home, sub), exist_ok=True)
        os.chmod(os.path.join(self.home, "runtime"), 0o700)
        self.speech_log = os.path.join(work, "orca-speech.log")
        self.braille_log = os.path.join(work, "orca-braille.log")
        self.voiced = os.path.join(work, "voiced.txt")
        for path in (self.speech_log, self.braille_log, self.voiced):
            open(path, "w").close()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "LANG": "C.UTF-8",
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local/share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
        }
        # A sanitizer build's options, its suppressions among them, go with the program.
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]

    def start(self, *args, log, env=None):
        out = open(os.path.join(self.work, log), "w")
        proc = subprocess.Popen(args, env=env or self.env, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)
        out.close()
        self.procs.append((proc, args[0]))
        return proc

    def up(self):
        # The X server tells its display number once it accepts clients.
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), env=self.env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.work, "xvfb.log"), "w"))
        self.procs.append((xvfb, "Xvfb"))
        os.close(write)
        with os.fdopen(read) as r:
            number = r.readline().strip()
        if not number:
            raise RuntimeError("the X server did not start (see xvfb.log)")
        self.env["DISPLAY"] = ":" + number

        self.start("openbox", "--sm-disable", log="openbox.log")

        bus = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:dir={self.env['XDG_RUNTIME_DIR']}"], env=self.env,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.procs.append((bus, "dbus-daemon"))
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # The accessibility bus, started by the session bus on the first question.
        reply = run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                    "/org/a11y/bus", "org.a11y.Bus.GetAddress", env=self.env, check=False)
        if "string" not in reply.stdout:
            raise RuntimeError(f"no accessibility bus: {reply.stderr.strip()}")

        self.start_speech()
        self.start_orca()

    def start_speech(self):
        conf = os.path.join(self.home, "speech")
        socket = os.path.join(conf, "socket")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(f'LogLevel 3\nLogDir "{self.work}"\nAudioOutputMethod "libao"\n'
                    'AddModule "record" "sd_generic" "record.conf"\nDefaultModule record\n'
                    'DefaultLanguage "en"\n')
        with open(os.path.join(conf, "modules", "record.conf"), "w") as f:
            # Each message on a line of its own, and the time a short voice would take, so that
            # a key can interrupt it.
            f.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.voiced}; '
                    'sleep 0.2"\n'
                    'AddVoice "en" "MALE1" "record"\n')
            for language in ("c", "en", "en-us", "ja"):
                f.write(f'GenericLanguage "{language}" "{language}" "utf-8"\n')
        # The voice writes to a file; the audio output it still opens is the null device.
        with open(os.path.join(self.home, ".libao"), "w") as f:
            f.write("default_driver=null\n")
        self.start("speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket,
                   "-C", conf, log="speech-dispatcher.out")
        deadline = time.monotonic() + 20
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                raise RuntimeError("the speech server did not start (see speech-dispatcher.log)")
            time.sleep(0.1)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    def start_orca(self):
        prefs = os.path.join(self.home, "orca")
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import logging\n"
                    f"for name, path in (('speech', {self.speech_log!r}),"
                    f" ('braille', {self.braille_log!r})):\n"
                    "    handler = logging.FileHandler(path, encoding='utf-8')\n"
                    "    handler.setFormatter(logging.Formatter('%(message)s'))\n"
                    "    logging.getLogger(name).addHandler(handler)\n")
        args = ["orca", "-u", prefs]
        if os.environ.get("VARN_ORCA_DEBUG"):
            args += ["--debug-file", os.path.join(self.work, "orca-debug.out")]
        self.start(*args, log="orca.out")

    def stop(self):
        """Ends every process of the run; returns those that would not end."""
        for proc, _ in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
        deadline = time.monotonic() + 5
        for proc, _ in reversed(self.procs):
            try:
                proc.wait(timeout=max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait(timeout=5)


def session_members(sid):
    """The processes of a session other than this one, as (pid, command)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="latin-1") as f:
                stat = f.read()
            fields = stat[stat.rindex(")") + 2:].split()
            if int(fields[3]) == sid and fields[0] != "Z":
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    command = f.read().replace(b"\0", b" ").decode("utf-8", "replace").strip()
                found.append((int(entry), command))
        except (OSError, ValueError, IndexError):
            continue
    return found


def find_window(env, name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = run("xdotool", "search", "--onlyvisible", "--name", name, env=env, check=False)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    return None


def wait_for(record, pattern, timeout, path=None):
    """Waits until a presented line matches; returns every line presented meanwhile (of the one
    file if given)."""
    lines = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        got = record.take(silence=0.5, speaking=0.5, quiet=0.3)
        for name, new in got.items():
            if path is None or name == path:
                lines += new
        if any(re.search(pattern, plain(line)) for line in lines):
            return lines, True
    return lines, False


SOURCE = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))


def figure_opening(page):
    """The first line of a figure's text alternative after its caption: what the figure is."""
    path = os.path.join(SOURCE, "content", "figures", f"page{page:02d}.txt")
    with open(path, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    return re.escape(plain(lines[1].split("。")[0]))


def document_line(number):
    """A line of the question document, counted from 1: its blocks are one to a line of the file."""
    path = os.path.join(SOURCE, "content", "00Varn.tx")
    with open(path, encoding="utf-8") as f:
        lines = [plain(re.sub(r"<[^>]*>", "", line)) for line in f.read().split("<body>", 1)[1].splitlines()]
    return re.escape([line for line in lines if line][number - 1])


def rtf_line(name, number):
    """A line of a reference window's text as the student's Down arrow reaches it (the window does
    not wrap). Orca counts a run of one character (a rule) instead of reading it; a row of the
    pass-line table is known by its first two cells."""
    path = os.path.join(SOURCE, "tools", "rtf", name)
    with open(path, encoding="utf-8") as f:
        line = plain(f.read().splitlines()[number - 1])
    if len(line) >= 4 and len(set(line)) == 1:
        return rf"{len(line)} .*characters?"
    return "^" + re.escape(" ".join(line.split()[:2]))


def kaisetsu_opening(slot):
    """The start of a slot's 解説 as its first line on screen begins."""
    with open(os.path.join(SOURCE, "content", "kaisetsu.json"), encoding="utf-8") as f:
        explanation = next(s for s in json.load(f)["slots"] if s["slot"] == slot)["explanation"]
    return re.escape(plain(explanation)[:10])


# The pass-line window for a total of 3 (one right answer worth 3 points): its badge and remark.
BAND_OF_3 = (r"合格率 0%", r"神頼みは通じません。")

# An attempt as a blind student makes it, by keys alone: every step says what must be heard.
# Speech is compared as the speech server passes it on (see plain()).
STEPS = [
    Step("the window opens", heard=(r"問題 \(Varn\) frame", r"スタート push button"),
         silence=10.0),
    # Start is disabled once pressed, and the focus goes on to the paper's tab row.
    Step("Space on Start", ("space",), heard=(r"問題 page tab", r"あと \d+:\d\d 分")),
    Step("Right arrow to 図１", ("Right",), heard=(r"図1 page tab",)),
    # Orca tells a tab's place in its row with "where am I" (and on every move once the student
    # has "speak object position" on).
    Step("where am I on the tab", ("KP_Enter",), heard=(r"図1 page tab", r"2 of 22")),
    Step("Tab to the figure", ("Tab",), heard=(r"図1 image", figure_opening(1)), speaking=60),
    Step("Shift+Tab back to the tab row", ("shift+Tab",), heard=(r"図1 page tab",)),
    Step("Left arrow back to 問題", ("Left",), heard=(r"問題 page tab",)),
    Step("Tab into the question document", ("Tab",),
         heard=(r"地理 模擬試験 read only document frame",)),
    Step("Down arrow in the document", ("Down",), heard=(document_line(2),)),
    Step("Down arrow again", ("Down",), heard=(document_line(3),)),
    Step("H to the next heading", ("h",), heard=(r"見出し レベル \d",)),
    Step("H to the heading after it", ("h",), heard=(r"見出し レベル \d",)),
    Step("Tab to Score", ("Tab",), heard=(r"得 点 push button",)),
    Step("Tab to Pass-rate", ("Tab",), heard=(r"合格率 push button",)),
    Step("Tab to the answer sheet's tab row", ("Tab",), heard=(r"1-問1 page tab",)),
    Step("Tab to box ①", ("Tab",), heard=(r"1 check box not checked", r"解答番号 1")),
    Step("Space on ①", ("space",), heard=(r"^checked",)),
    Step("Shift+Tab back to the sheet's tab row", ("shift+Tab",), heard=(r"1-問1 page tab",)),
    Step("Shift+Tab to Pass-rate", ("shift+Tab",), heard=(r"合格率 push button",)),
    Step("Shift+Tab to Score", ("shift+Tab",), heard=(r"得 点 push button",)),
    Step("Space on Score", ("space",), heard=(r"得点 3 点",)),
    Step("where am I on Score", ("KP_Enter",), heard=(r"得 点 push button", r"得点 3 点")),
    Step("Tab to Pass-rate", ("Tab",), heard=(r"合格率 push button",)),
    Step("Tab to the sheet's tab row after Score", ("Tab",), heard=(r"1-問1 page tab", r"正解")),
    Step("Right arrow to 1-問2", ("Right",), heard=(r"1-問2 page tab",)),
    Step("where am I on the tab", ("KP_Enter",), heard=(r"1-問2 page tab", r"2 of 36")),
    Step("Shift+Tab to Pass-rate", ("shift+Tab",), heard=(r"合格率 push button",)),
    Step("Space on Pass-rate", ("space",), heard=(r"合格ライン",) + BAND_OF_3, silence=8.0),
    Step("Down arrow in the pass-line window", ("Down",), heard=(rtf_line("pass_lines.txt", 2),)),
    Step("Alt+F4 closes it", ("alt+F4",), heard=(r"合格率 push button",)),
    Step("Alt+H, A opens the help", ("alt+h", "a"), heard=(r"バージョン情報",), silence=8.0),
    Step("Down arrow in the help", ("Down",), heard=(rtf_line("readme.txt", 2),)),
    Step("Alt+F4 closes it", ("alt+F4",), heard=(r"合格率 push button",)),
    # The review after Score: a row of the table cell by cell with its headers, then a 解説.
    Step("Alt+G, K opens the review", ("alt+g", "k"),
         heard=(r"解答・解説", r"table with 36 rows 8 columns"), silence=8.0),
    # Moving along the first row reads the row (slot 1, its tab, the boxes ticked, the right
    # answer, the points, the points scored, the verdict); the next move reads a cell with its
    # column's header. What was said is compared in its folded form: ① as 1, （ as (.
    Step("Right arrow along the row", ("Right",), heard=(r"^1-問1", r"^3", r"^正解")),
    Step("Right arrow again", ("Right",), heard=(r"あなたの解答 column header 1",)),
    Step("Tab to the 解説", ("Tab",),
         heard=(r"解説\(E\) read only document frame", r"第1問 問1\(解答番号 1\)")),
    Step("Down arrow in the 解説", ("Down",), heard=(r"^正解 1$",)),
    Step("Down arrow again", ("Down",), heard=(kaisetsu_opening(1),)),
    Step("Alt+F4 closes it", ("alt+F4",), heard=(r"合格率 push button",)),
    # The history after that Score: its one attempt, read as a row and then cell by cell with the
    # column's header, as the review's table is.
    Step("Alt+G, R opens the history", ("alt+g", "r"),
         heard=(r"成績の記録", r"table with 1 rows? 9 columns"), silence=8.0),
    Step("Right arrow along the row", ("Right",),
         heard=(r"^\d{4}-\d\d-\d\d \d\d:\d\d", r"^3\.?$")),
    Step("Right arrow again", ("Right",), heard=(r"所要時間 column header",)),
    Step("Alt+F4 closes it", ("alt+F4",), heard=(r"合格率 push button",)),
    Step("back to Start", ("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"),
         heard=(r"スタート push button",)),
    Step("Space on Start", ("space",), heard=(r"あと 0:01 分",)),
    # Orca's "read status bar": Orca+KP_Enter, twice.
    Step("Insert+KP_Enter twice: the status", ("Insert+KP_Enter", "Insert+KP_Enter"),
         heard=(r"あと 0:0[01] 分 status ?bar",), quiet=10.0),
    # The clock counts whole minutes of the wall clock: the end may come during the step before.
    Step("the time runs out", until=r"あと 0:00 分", silence=70.0, earlier=1),
]


def take_steps(steps, desktop, record, transcript, problems):
    """Types each step's keys and checks what was presented after them; returns what was."""
    heard_before = []
    for step in steps:
        if step.keys:
            # Keys of one step come as a student types them, twice in a row for a double press.
            run("xdotool", "key", "--clearmodifiers", "--delay", "150", *step.keys,
                env=desktop.env)
        earlier = "\n".join(heard_before[len(heard_before) - step.earlier:])
        if step.until and re.search(step.until, earlier, re.M):
            got = {desktop.speech_log: [], desktop.voiced: []}
        elif step.until:
            lines, _ = wait_for(record, step.until, step.silence, desktop.speech_log)
            got = {desktop.speech_log: lines, desktop.voiced: []}
        else:
            got = record.take(step.silence, step.speaking, step.quiet)
        said = speech_lines(got[desktop.speech_log])
        voiced = got[desktop.voiced]
        keys = " ".join(step.keys) or "(none)"
        transcript.append(f"## {step.what}\nkey: {keys}\nOrca said: " +
                          (" | ".join(said) or "(nothing)"))
        # What reached the voice besides the speech log: say-all, which Orca does not log.
        # Echoed keys end in a space.
        logged = {plain(line) for line in said}
        extra = [line for line in voiced
                 if plain(line) not in logged and not line.endswith(" ")]
        if extra:
            transcript.append("voiced: " + " | ".join(extra))
        transcript.append("")
        presented = "\n".join(plain(line) for line in said + voiced)
        heard_before.append(presented)
        if step.earlier:
            presented = earlier + "\n" + presented
        for pattern in step.heard + ((step.until,) if step.until else ()):
            if not re.search(pattern, presented, re.M):
                problems.append(f"{step.what} ({keys}): not heard: {pattern}")
    return heard_before


# A paper from a file, the second one installed with the program: its title with the window, a
# figure and its text alternative, and a 解説 in the review, as the built-in paper's are.
PAPER2 = os.path.join(SOURCE, "content", "papers", "varn-geography-2")


def paper2_heard():
    """What must be heard of the second paper: its first figure's opening, the first slot's
    heading, its right box and the opening of its 解説; and the slot's boxes and points."""
    with open(os.path.join(PAPER2, "paper.json"), encoding="utf-8") as f:
        paper = json.load(f)
    with open(os.path.join(PAPER2, paper["figures"][0]["text"]), encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    section = paper["sections"][0]
    slot = section["slots"][0]
    heading = slot.get("heading") or f"{section['title']} {slot['tab']}"
    return (re.escape(plain(lines[1].split("。")[0])),
            re.escape(plain(heading)) + r"\(解答番号 1\)",
            slot["correct"],
            # As much of its first paragraph as the first line of the window holds.
            re.escape(plain(slot["explanation"].split("\n")[0])[:16]),
            slot["boxes"], slot["points"])


def paper_steps():
    figure, heading, correct, explained, boxes, points = paper2_heard()
    return [
        Step("the window opens at 第2回", heard=(r"地理 模擬試験 第2回", r"スタート push button"),
             silence=10.0),
        Step("Space on Start", ("space",), heard=(r"問題 page tab",)),
        Step("Right arrow to 図１", ("Right",), heard=(r"図1 page tab",)),
        Step("Tab to the figure", ("Tab",), heard=(r"図1 image", figure), speaking=60),
        Step("Tab to Score", ("Tab",), heard=(r"得 点 push button",)),
        # The first slot answered rightly and marked 自信なし, which its tab then tells. The paper
        # has no bands of its own: Pass-rate is disabled, and Tab passes it by.
        Step("Tab past Pass-rate to the sheet's tab row", ("Tab",), heard=(r"1-問1 page tab",)),
        Step("Tab to box 1", ("Tab",), heard=(r"1 check box not checked", r"解答番号 1")),
        Step("Tab to the right box", ("Tab",) * (correct - 1),
             heard=(rf"{correct} check box not checked",)),
        Step("Space on it", ("space",), heard=(r"^checked",)),
        Step("Tab to 自信なし", ("Tab",) * (boxes - correct + 1),
             heard=(r"自信なし check box not checked", r"解答番号 1")),
        Step("Space on 自信なし", ("space",), heard=(r"^checked",)),
        Step("Shift+Tab back to the sheet's tab row", ("shift+Tab",) * (boxes + 1),
             heard=(r"1-問1 page tab", r"^自信なし")),
        Step("Shift+Tab to Score", ("shift+Tab",), heard=(r"得 点 push button",)),
        Step("Space on Score", ("space",), heard=(rf"得点 {points} 点",)),
        Step("Alt+G, K opens the review", ("alt+g", "k"),
             heard=(r"解答・解説", r"table with 30 rows 8 columns"), silence=8.0),
        Step("Right arrow along the row", ("Right",),
             heard=(r"^1-問1", rf"^{correct}", r"^正解", r"^自信なし")),
        Step("Tab to the 解説", ("Tab",), heard=(r"解説\(E\) read only document frame", heading)),
        Step("Down arrow in the 解説", ("Down",), heard=(rf"^正解 {correct}$",)),
        Step("Down arrow again", ("Down",), heard=(explained,)),
        # A 解き直し of the wrong ones: every slot but the first, which says it is locked.
        Step("Alt+R sits the wrong ones again", ("alt+r",),
             heard=(r"解き直し\(29問\) frame", r"スタート push button"), silence=8.0),
        Step("Insert+KP_Enter twice: the status", ("Insert+KP_Enter", "Insert+KP_Enter"),
             heard=(r"解き直し\(29問\)、対象外:1-問1 試験時間 1分 status ?bar",), quiet=10.0),
        Step("Tab to the sheet's tab row", ("Tab",) * 4,
             heard=(r"1-問1 page tab", r"^解き直しの対象外")),
        Step("Right arrow to 1-問2", ("Right",), heard=(r"1-問2 page tab",)),
        Step("Tab to its box 1", ("Tab",), heard=(r"1 check box not checked", r"解答番号 2")),
    ]


def paper_attempt(program, desktop, record, env, transcript):
    """Sits the second paper, opened from its folder for one run; returns its problems."""
    problems = []
    app = desktop.start(program, "--no-history", "--paper", PAPER2, log="varn-paper.out", env=env)
    window = find_window(desktop.env, "^" + re.escape(TITLE) + " — ", 60)
    if not window:
        return ["the exam window at the second paper never appeared (see varn-paper.out)"]
    run("xdotool", "windowactivate", "--sync", window, env=desktop.env, check=False)
    take_steps(paper_steps(), desktop, record, transcript, problems)
    return problems + exit_by_menu(app, desktop, "varn at the second paper")


# A 12-minute attempt, its clock run sixty times as fast by libfaketime: twelve minutes pass in
# twelve seconds, each tick still a second of the program's own time. The time chosen is the
# status before Start; then the time left is told at Start, at 10, 5 and 1 minutes left and at
# the time-up, never every minute.
LONG_ATTEMPT = [
    Step("the window opens, 12 minutes chosen", heard=(r"スタート push button",), silence=10.0),
    Step("Insert+KP_Enter twice: the status before Start", ("Insert+KP_Enter", "Insert+KP_Enter"),
         heard=(r"試験時間 12分 status ?bar",), quiet=10.0),
    Step("Space on Start, then the twelve minutes", ("space",), heard=(r"あと 0:12 分",),
         until=r"あと 0:00 分", silence=60.0),
]
# Every time left that may be told in it, in the order told.
LONG_ATTEMPT_TOLD = ["0:12", "0:10", "0:05", "0:01", "0:00"]


def long_attempt(program, desktop, record, env, transcript):
    """Runs the 12-minute attempt; returns its problems."""
    problems = []
    # libfaketime is preloaded ahead of everything; a sanitizer build is told that is meant.
    asan = [env["ASAN_OPTIONS"]] if env.get("ASAN_OPTIONS") else []
    env = dict(env, ASAN_OPTIONS=":".join(asan + ["verify_asan_link_order=0"]))
    app = desktop.start("faketime", "-f", "+0 x60", program, "--minutes", "12",
                        log="varn-12.out", env=env)
    window = find_window(desktop.env, "^" + re.escape(TITLE) + "$", 60)
    if not window:
        return ["the 12-minute exam window never appeared (see varn-12.out)"]
    run("xdotool", "windowactivate", "--sync", window, env=desktop.env, check=False)
    heard = take_steps(LONG_ATTEMPT, desktop, record, transcript, problems)
    told = re.findall(r"あと (\d+:\d\d) 分", "\n".join(heard))
    # Orca may say a notice again with the focus; what counts is which times were told.
    distinct = list(dict.fromkeys(told))
    transcript.append("12-minute attempt, times left told: " + ", ".join(distinct) + "\n")
    if distinct != LONG_ATTEMPT_TOLD:
        problems.append(f"12-minute attempt: told {distinct}, expected {LONG_ATTEMPT_TOLD}")
    return problems + exit_by_menu(app, desktop, "the 12-minute varn")


def exit_by_menu(app, desktop, what):
    """Ends the program from its menu by the access keys; returns the problems."""
    run("xdotool", "key", "--clearmodifiers", "--delay", "150", "alt+g", "q", env=desktop.env)
    try:
        if app.wait(timeout=30) != 0:
            return [f"{what} ended with status {app.returncode} (see its log)"]
    except subprocess.TimeoutExpired:
        return [f"Alt+G, Q did not end {what}"]
    return []


def attempt(program, work, transcript):
    """Runs the attempt; returns its problems."""
    problems = []
    desktop = Desktop(work)
    app = None
    try:
        desktop.up()
        record = Record(desktop.speech_log, desktop.voiced)
        lines, ok = wait_for(record, r"Screen reader on", 60)
        if not ok:
            return ["Orca never said it was on: " + " | ".join(lines[-5:]) +
                    " (see orca.out and speech-dispatcher.log)"]
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app = desktop.start(program, log="varn.out", env=env)
        window = find_window(desktop.env, "^" + re.escape(TITLE) + "$", 60)
        if not window:
            return ["the exam window never appeared (see varn.out)"]
        run("xdotool", "windowactivate", "--sync", window, env=desktop.env, check=False)
        # The window has the focus once the question text is laid out; Orca then presents it.
        take_steps(STEPS, desktop, record, transcript, problems)
        if app.poll() is not None:
            return problems + [f"varn ended during the attempt with status {app.returncode}"]
        problems += exit_by_menu(app, desktop, "varn")
        problems += long_attempt(program, desktop, record, env, transcript)
        problems += paper_attempt(program, desktop, record, env, transcript)
    finally:
        desktop.stop()
    return problems


def main():
    program_folder, work = sys.argv[1], os.path.realpath(sys.argv[2])
    program = os.path.join(os.path.realpath(program_folder), "varn")
    if os.environ.get("VARN_ORCA_HEARD") != "inner":
        # The run in a session of its own, so that whatever it leaves is found and ended.
        inner = subprocess.Popen([sys.executable, __file__, program_folder, work],
                                 env=dict(os.environ, VARN_ORCA_HEARD="inner"),
                                 start_new_session=True)
        try:
            code = inner.wait(timeout=float(os.environ.get("VARN_ORCA_TIMEOUT", "560")))
        except subprocess.TimeoutExpired:
            print("FAIL: the attempt did not finish in time")
            code = 1
        left = session_members(inner.pid)
        for pid, _ in left:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
        if left:
            print("FAIL: left running: " + "; ".join(f"{pid} {cmd}" for pid, cmd in left))
            code = 1
        return code

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    transcript = []
    try:
        problems = attempt(program, work, transcript)
    except Exception as e:  # a failed check, never a crash of the test
        problems = [f"the attempt could not be made: {e!r}"]
    text = "\n".join(transcript)
    with open(os.path.join(work, "transcript.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    print(text)
    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("every step was heard")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
