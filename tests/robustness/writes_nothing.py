#!/usr/bin/python3
"""The program writes nothing but its history and leaves nothing behind: the real varn runs on a
private X server under strace while it is driven by mouse and keyboard through a choice of exam
time in the menu, Start, a couple of clock ticks, Score, Pass-rate, the review (解答・解説) and
Exit. No file outside /tmp and /dev may be opened for writing, created, renamed or removed but the
history of attempts ($HOME/.local/share/varn/history.sqlite, with its log and index), the exam time
chosen ($HOME/.config/varn/varn.conf) and their folders, the program may start no other program,
and no process of its run may be left once it has ended.

It runs twice, with accessibility switched on as a desktop with a screen reader has it:
- with --no-history and no session bus at all, where the D-Bus library would otherwise start one
  of its own: nothing at all may be written, not even the history or the exam time chosen;
- under a session bus of its own, as in a desktop session, where the program must show up on the
  accessibility bus, the attempt must be in the history, private to the user, and the exam time
  chosen must be remembered: the same keys chose it in both runs.

Usage: writes_nothing.py PROGRAM_FOLDER WORK_FOLDER

WORK_FOLDER holds the run's home folder, so that anything written under $HOME is seen; it is the
working folder too, so that relative paths are seen as well. It is watched even when it lies under
/tmp.
"""
import os
import re
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

TITLE = "問題 （Varn）"
PASS_LINE_TITLE = "合格ライン"
REVIEW_TITLE = "解答・解説"
EXAM_TIME_TITLE = "試験時間"  # その他's dialog
EXAM_MINUTES = 45
CLIENT_HEIGHT = 554  # the exam window's client area, below its menu bar
START = (76, 88)  # button centres in the client area
SCORE = (76, 240)
PASS_RATE = (76, 416)

TRACED = ("open,openat,openat2,creat,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,"
          "execve,execveat")
WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC")


def history_files(home):
    """The history of attempts and the files SQLite keeps beside it."""
    database = os.path.join(home, ".local/share/varn/history.sqlite")
    return {database + suffix for suffix in ("", "-wal", "-shm", "-journal")}


def settings_file(home):
    """Where the exam time chosen is remembered."""
    return os.path.join(home, ".config/varn/varn.conf")


def allowed_prefixes(home):
    """Where the platform's own caches may be written: they belong to the libraries, not to us."""
    return [
        # fontconfig refreshes its caches when fonts changed since they were built
        os.path.join(home, ".cache/fontconfig/"),
        "/var/cache/fontconfig/",
        # Mesa keeps compiled shaders when anything draws through OpenGL
        os.path.join(home, ".cache/mesa_shader_cache/"),
        os.path.join(home, ".cache/mesa_shader_cache_db/"),
    ]


def run(*args, check=True, timeout=30, **kwargs):
    return subprocess.run(args, check=check, text=True, capture_output=True, timeout=timeout,
                          **kwargs)


def session_members(sid):
    """The processes of a session, as (pid, command)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="latin-1") as f:
                stat = f.read()
            # The command may hold spaces and parentheses; the fields follow the last ")".
            fields = stat[stat.rindex(")") + 2:].split()
            if int(fields[3]) == sid:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    command = f.read().replace(b"\0", b" ").decode("utf-8", "replace").strip()
                found.append((int(entry), command or stat[stat.index("(") + 1:stat.rindex(")")]))
        except (OSError, ValueError, IndexError):
            continue  # it ended while we looked
    return found


def end_session(sid, wait=5):
    """Ends every process of a session; returns those that had to be killed."""
    left = session_members(sid)
    for pid, _ in left:
        try:
            os.kill(pid, 9)
        except OSError:
            pass
    deadline = time.monotonic() + wait
    while session_members(sid) and time.monotonic() < deadline:
        time.sleep(0.05)
    return left


class SessionBus:
    """A private D-Bus session bus, as a desktop session runs one, in a session of its own so that
    the services it starts (the accessibility bus among them) end with it."""

    def __init__(self, folder, env):
        self.folder = folder
        self.env = dict(env, HOME=folder)
        self.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1",
             f"--address=unix:dir={folder}"], env=self.env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL, text=True, start_new_session=True)
        self.address = self.daemon.stdout.readline().strip()
        if not self.address:
            raise RuntimeError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address

    def send(self, *args, bus=None):
        where = f"--bus={bus}" if bus else "--session"
        return run("dbus-send", where, "--print-reply", *args, env=self.env, check=False,
                   timeout=10)

    def accessible_applications(self):
        """The names of the applications on the accessibility bus."""
        reply = self.send("--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        found = re.search(r'string "([^"]+)"', reply.stdout)
        if not found:
            return None
        bus = found.group(1)
        reply = self.send("--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                          "org.a11y.atspi.Accessible.GetChildren", bus=bus)
        names = []
        for owner, path in re.findall(r'string "([^"]+)"\s+object path "([^"]+)"', reply.stdout):
            reply = self.send(f"--dest={owner}", path, "org.freedesktop.DBus.Properties.Get",
                              "string:org.a11y.atspi.Accessible", "string:Name", bus=bus)
            names += re.findall(r'string "([^"]*)"', reply.stdout)
        return names

    def stop(self):
        """Ends the bus and what it started; returns processes that outlived it."""
        left = end_session(self.daemon.pid)
        self.daemon.stdout.close()
        self.daemon.wait(timeout=10)
        return left


def find_window(name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        ids = found.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def click(window, menu_height, point):
    x, y = point
    run("xdotool", "mousemove", "--window", window, str(x), str(y + menu_height))
    run("xdotool", "click", "1")


def decode(text):
    """strace's quoted text, with octal escapes for bytes that are not printable ASCII."""
    raw = text.encode("latin-1", "backslashreplace").decode("unicode_escape")
    return raw.encode("latin-1").decode("utf-8", "replace")


CALL = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(-?\d+|\?)(.*)$")
UNFINISHED = re.compile(r"^(\d+)\s+(\w+)\((.*) <unfinished \.\.\.>$")
RESUMED = re.compile(r"^(\d+)\s+<\.\.\. (\w+) resumed>(.*)\)\s+=\s+(-?\d+|\?)(.*)$")
# A directory descriptor as strace -y shows it, or a quoted path.
ARGUMENT = re.compile(r'(?:AT_FDCWD|\b\d+)<([^>]*)>|"((?:[^"\\]|\\.)*)"')


def calls(log):
    """Each traced call as (syscall, arguments text, result, result text), unfinished ones joined."""
    pending = {}
    for line in log.splitlines():
        m = UNFINISHED.match(line)
        if m:
            pending[m.group(1)] = (m.group(2), m.group(3))
            continue
        m = RESUMED.match(line)
        if m and m.group(1) in pending:
            name, head = pending.pop(m.group(1))
            yield name, head + m.group(3), m.group(4), m.group(5)
            continue
        m = CALL.match(line)
        if m:
            yield m.group(2), m.group(3), m.group(4), m.group(5)


def paths(args, cwd):
    """The paths a call names, made absolute against its directory descriptor or the cwd."""
    found = []
    base = cwd
    for m in ARGUMENT.finditer(args):
        if m.group(1) is not None:
            base = decode(m.group(1))
        else:
            found.append(os.path.normpath(os.path.join(base, decode(m.group(2)))))
            base = cwd
    return found


def changes(log, cwd):
    """Calls that would change the file system: (description, paths)."""
    for name, args, result, tail in calls(log):
        failed = result == "-1"
        if name.startswith("execve"):
            continue
        if name in ("open", "openat", "openat2"):
            if not any(flag in args for flag in WRITE_FLAGS):
                continue
            # Opening a file that is not there, without creating it, changes nothing.
            if failed and "ENOENT" in tail and "O_CREAT" not in args:
                continue
        elif name in ("mkdir", "mkdirat"):
            if failed and "EEXIST" in tail:
                continue
        elif name in ("unlink", "unlinkat", "rename", "renameat", "renameat2"):
            if failed and "ENOENT" in tail:
                continue
        yield f"{name}({args}) = {result}{tail}", paths(args, cwd)


# The run's own folder (home and working folder). It may lie under /tmp, as a build tree can, so
# it is watched whatever /tmp allows.
WATCHED = []


def outside(path, allowed, making_folder=False, files=()):
    if path in files or (making_folder and any(f.startswith(path + "/") for f in files)):
        return False
    watched = any(path == w or path.startswith(w + "/") for w in WATCHED)
    if not watched and (path == "/tmp" or path.startswith("/tmp/") or path == "/dev"
                        or path.startswith("/dev/")):
        return False
    if any(path.startswith(prefix) for prefix in allowed):
        return False
    # A cache's own folder, and the folders above it, may have to be made first.
    return not (making_folder and any(prefix.startswith(path + "/") for prefix in allowed))


def stderr_tail(errors_path):
    """The end of what the program wrote on standard error, for a failure's message."""
    with open(errors_path, encoding="utf-8", errors="replace") as errors:
        return errors.read()[-3000:].strip() or "nothing on standard error"


def drive(program, home, log_path, errors_path, bus, args):
    """Runs varn under strace and drives it; returns a list of problems."""
    problems = []
    runtime = tempfile.mkdtemp(prefix="varn-runtime-")
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
    # Accessibility on, as a desktop with a screen reader has it: the bridge then asks for the
    # session bus.
    env.update(QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    if bus:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
    # In a sanitizer build the leak check cannot run under strace; the test suite runs it elsewhere.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    for name in ("XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"):
        env.pop(name, None)
    with open(errors_path, "w", encoding="utf-8") as errors:
        traced = subprocess.Popen(
            ["strace", "-f", "-y", "-qq", "-s", "4096", "-o", log_path, "-e", "trace=" + TRACED,
             program, *args], cwd=home, env=env, stdout=subprocess.DEVNULL, stderr=errors,
            start_new_session=True)
    try:
        # Generous: a sanitizer build under strace, beside other tests, starts slowly.
        window = find_window("^" + re.escape(TITLE) + "$", 90)
        if not window:
            status = traced.poll()
            ended = "" if status is None else f" (the program ended with status {status})"
            return [f"the exam window never appeared{ended}: {stderr_tail(errors_path)}"]
        geometry = dict(
            line.split("=", 1)
            for line in run("xdotool", "getwindowgeometry", "--shell", window).stdout.split())
        menu_height = int(geometry["HEIGHT"]) - CLIENT_HEIGHT
        print(f"exam window {window}: {geometry['WIDTH']}x{geometry['HEIGHT']}, "
              f"menu bar {menu_height} px")
        if not 10 <= menu_height <= 60:
            return [f"unexpected window height {geometry['HEIGHT']}"]

        if bus:
            # The screen reader's view: the program is one of the accessibility bus's applications.
            names = None
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                names = bus.accessible_applications()
                if names and "varn" in names:
                    break
                time.sleep(0.2)
            if names and "varn" in names:
                print(f"on the accessibility bus: {', '.join(names)}")
            else:
                problems.append(f"varn is not on the accessibility bus (found {names})")

        # The exam time, chosen as a student at the keyboard would: Alt+G, T (試験時間), O (その他),
        # the minutes, Enter. A choice from the menu is what is remembered, when anything is.
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", "--clearmodifiers", "alt+g")
        time.sleep(0.3)
        run("xdotool", "key", "t")
        time.sleep(0.3)
        run("xdotool", "key", "o")
        dialog = find_window("^" + re.escape(EXAM_TIME_TITLE) + "$", 30)
        if dialog:
            run("xdotool", "windowfocus", "--sync", dialog)
            run("xdotool", "key", "--clearmodifiers", "ctrl+a")
            run("xdotool", "type", str(EXAM_MINUTES))
            run("xdotool", "key", "Return")
            deadline = time.monotonic() + 10
            while find_window("^" + re.escape(EXAM_TIME_TITLE) + "$", 0.2):
                if time.monotonic() > deadline:
                    problems.append("the exam-time dialog did not close on Enter")
                    break
            else:
                print(f"Alt+G, T, O: chose {EXAM_MINUTES} minutes")
        else:
            problems.append("Alt+G, T, O opened no exam-time dialog")

        run("xdotool", "windowfocus", "--sync", window)
        click(window, menu_height, START)
        time.sleep(3)  # two ticks of the clock or more, each opening the chime
        click(window, menu_height, SCORE)
        time.sleep(0.3)
        click(window, menu_height, PASS_RATE)
        print("pressed Start, then Score after 3 s, then Pass-rate")
        if find_window(PASS_LINE_TITLE, 30):
            print("a pass-line window opened")
        else:
            problems.append("Pass-rate opened no pass-line window")

        # The review of the attempt, by its access keys.
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", "--clearmodifiers", "alt+g")
        time.sleep(0.3)
        run("xdotool", "key", "k")
        if find_window(REVIEW_TITLE, 30):
            print("Alt+G, K: the review window opened")
        else:
            problems.append("Alt+G, K opened no review window")

        # Exit from the menu by its access keys, as a student at the keyboard would.
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", "--clearmodifiers", "alt+g")
        time.sleep(0.3)
        run("xdotool", "key", "q")
        try:
            code = traced.wait(timeout=60)
            print(f"Alt+G, Q: the program ended with status {code}")
            if code != 0:
                problems.append(f"varn ended with status {code}: {stderr_tail(errors_path)}")
        except subprocess.TimeoutExpired:
            problems.append("Exit did not end the program")
    finally:
        # Whatever of the run is still there once the program has ended was left behind by it.
        left = end_session(traced.pid)
        try:
            traced.wait(timeout=10)
        except subprocess.TimeoutExpired:
            problems.append("strace did not end")
        if left and traced.returncode is not None:
            problems.append("left running after the program ended: " +
                            "; ".join(f"{pid} {cmd}" for pid, cmd in left))
        shutil.rmtree(runtime, ignore_errors=True)
    return problems


def check_history(home):
    """The attempt of the run in the history, which only its user may read; returns problems."""
    problems = []
    database = os.path.join(home, ".local/share/varn/history.sqlite")
    if not os.path.isfile(database):
        return [f"Score kept no history in {database}"]
    for path, mode in ((database, 0o600), (os.path.dirname(database), 0o700)):
        found = stat.S_IMODE(os.stat(path).st_mode)
        if found != mode:
            problems.append(f"{path} has mode {found:o}, not {mode:o}")
    with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
        attempts = db.execute("SELECT COUNT(*) FROM attempt").fetchone()[0]
        slots = db.execute("SELECT COUNT(*) FROM attempt_slot").fetchone()[0]
    db.close()
    print(f"the history holds {attempts} attempt(s), {slots} slot rows")
    if (attempts, slots) != (1, 36):
        problems.append(f"the history holds {attempts} attempts and {slots} slot rows, not 1 and 36")
    return problems


def check_settings(home):
    """The exam time chosen in the run, remembered; returns problems."""
    try:
        with open(settings_file(home), encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        return [f"the exam time chosen was not remembered: {e}"]
    if not re.search(rf"^minutes={EXAM_MINUTES}$", text, re.M):
        return [f"the exam time remembered is not {EXAM_MINUTES} minutes: {text!r}"]
    print(f"the exam time remembered: {EXAM_MINUTES} minutes")
    return []


def check_run(program, work_folder, label, bus, history):
    """One run of the program, recording its history or not; returns its problems, each prefixed
    by the run's label."""
    home = os.path.realpath(tempfile.mkdtemp(prefix="home-", dir=work_folder))
    log_path = os.path.join(work_folder, f"strace-{label.replace(' ', '-')}.log")
    errors_path = os.path.join(work_folder, f"varn-{label.replace(' ', '-')}.stderr")
    print(f"--- {label}")
    problems = drive(program, home, log_path, errors_path, bus, [] if history else ["--no-history"])
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            log = f.read()
    except OSError as e:
        return problems + [f"no trace of the run: {e}"]

    # The ticks ran: the chime was opened for reading after Start.
    if re.search(r'open(at)?\(.*"[^"]*/Zikan\.wav", O_RDONLY', log):
        print("the clock ticked: the chime was opened for reading")
    else:
        problems.append("the chime was never opened: Start or the clock did not run")

    programs = [call for name, call, _, _ in calls(log) if name.startswith("execve")]
    for call in programs[1:]:
        problems.append("started another program: " + call[:300])
    print(f"programs run: {len(programs)} (the program itself)")

    allowed = allowed_prefixes(home)
    history_kept = history_files(home) if history else set()
    # QSettings writes the settings through a lock file beside them and an unnamed file made in
    # their folder, which is then linked in under their name.
    unnamed_allowed = set()
    if history:
        allowed.append(settings_file(home))
        unnamed_allowed.add(os.path.dirname(settings_file(home)))
    written = 0
    for call, named in changes(log, home):
        making_folder = call.startswith("mkdir")
        unnamed = "O_TMPFILE" in call
        bad = [p for p in named if outside(p, allowed, making_folder, history_kept)
               and not (unnamed and p in unnamed_allowed)]
        kept = "WRITES" if bad else "allowed"
        print(f"{kept}: {call}")
        written += 1
        if bad:
            problems.append("wrote outside /tmp and /dev: " + ", ".join(bad))
    print(f"{written} calls that change files, of {sum(1 for _ in calls(log))} traced; "
          f"allowed besides /tmp and /dev: {', '.join(allowed)}")
    for folder, _, files in os.walk(home):
        for name in files:
            path = os.path.join(folder, name)
            if outside(path, allowed, files=history_kept):
                problems.append(f"left in the home folder: {path}")
    if history:
        problems += check_history(home)
        problems += check_settings(home)
    shutil.rmtree(home, ignore_errors=True)
    return [f"{label}: {p}" for p in problems]


def main():
    program_folder, work_folder = sys.argv[1], sys.argv[2]
    if "DISPLAY" not in os.environ or os.environ.get("VARN_WRITES_NOTHING") != "inner":
        env = dict(os.environ, VARN_WRITES_NOTHING="inner")
        try:
            return subprocess.run(
                # No reset when the first run's last client leaves: the second run connects to
                # the same server, and a server in the middle of its reset refuses it.
                ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -noreset", sys.executable,
                 __file__, program_folder, work_folder], env=env, timeout=560).returncode
        except subprocess.TimeoutExpired:
            print("FAIL: the runs did not finish in time")
            return 1

    shutil.rmtree(work_folder, ignore_errors=True)
    os.makedirs(work_folder)
    work_folder = os.path.realpath(work_folder)
    WATCHED.append(work_folder)
    program = os.path.join(os.path.realpath(program_folder), "varn")

    problems = []
    try:
        problems += check_run(program, work_folder, "no session bus, no history", None, False)
    except Exception as e:  # a failed check, never a crash of the test
        problems.append(f"no session bus: the run could not be checked: {e!r}")

    bus = None
    try:
        bus = SessionBus(tempfile.mkdtemp(prefix="varn-bus-"), os.environ)
        problems += check_run(program, work_folder, "own session bus", bus, True)
    except Exception as e:
        problems.append(f"own session bus: the run could not be checked: {e!r}")
    finally:
        if bus:
            bus.stop()
            shutil.rmtree(bus.folder, ignore_errors=True)

    for problem in problems:
        print("FAIL: " + problem)
    if not problems:
        print("nothing written outside /tmp and /dev but the history and the exam time chosen, "
              "none with --no-history, no program started, nothing left running")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
