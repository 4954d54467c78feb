#!/usr/bin/python3
"""Write the two documents the program shows: content/pass_lines.rtf and content/readme.rtf.

Sources are UTF-8 text in tools/rtf/. Every line becomes one RTF paragraph in
ＭＳ ゴシック 9 pt; every character outside ASCII is written as code page 932
bytes, so the files themselves are pure ASCII. A character that code page 932
cannot hold stops the script with its place in the source.

The readme's table of installed files comes from tools/rtf/files.tsv, with
sizes taken from content/ where the file is already there. The output depends
only on those inputs, so running this twice writes the same bytes.
"""

import pathlib
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCES = ROOT / "tools" / "rtf"
CONTENT = ROOT / "content"
FILES_MARKER = "@FILES@"

GOTHIC = "ＭＳ ゴシック"
# Characters that may not start a line, and characters that may not end one.
LINE_START_FORBIDDEN = (
    "!%),.:;?]}°’”‰′″℃、。々〉》」』】〕゛゜ゝゞ・ヽヾ！％），．：；？］｝｡｣､･ﾞﾟ￠"
)
LINE_END_FORBIDDEN = "$([\\{‘“〈《「『【〔＄（［｛｢￡￥"


class SourceError(Exception):
    pass


def escape(text, where):
    """RTF for text: ASCII as is, the rest as code page 932 bytes."""
    out = []
    for column, ch in enumerate(text, start=1):
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ch == "\t":
            out.append("\\tab ")
        elif " " <= ch <= "~":
            out.append(ch)
        else:
            try:
                data = ch.encode("cp932")
            except UnicodeEncodeError:
                raise SourceError(
                    f"{where}, column {column}: U+{ord(ch):04X} {unicodedata.name(ch, '?')} "
                    "has no code page 932 form"
                ) from None
            if len(data) == 1 and data[0] < 0x80:
                # Control characters have no place in these documents.
                raise SourceError(f"{where}, column {column}: control character U+{ord(ch):04X}")
            out.append("".join(f"\\'{b:02x}" for b in data))
    return "".join(out)


def document(lines, name):
    header = [
        "{\\rtf1\\ansi\\ansicpg932\\deff0\\deftab720"
        "{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman\\fcharset2 Symbol;}"
        f"{{\\f2\\fmodern\\fcharset128 {escape(GOTHIC, 'font')};}}"
        f"{{\\f3\\fmodern\\fcharset128 {escape(GOTHIC, 'font')};}}}}",
        "{\\colortbl\\red0\\green0\\blue0;}",
        "\\deflang1041{\\*\\fchars " + escape(LINE_START_FORBIDDEN, "fchars") + "}",
        "{\\*\\lchars " + escape(LINE_END_FORBIDDEN, "lchars") + "}",
    ]
    body = [escape(line, f"{name}, line {n}") + "\\par" for n, line in enumerate(lines, start=1)]
    body[0] = "\\pard\\plain\\f2\\fs18 " + body[0]
    return "\r\n".join(header + body + ["}"]) + "\r\n"


def width(text):
    """Half-width columns text takes in ＭＳ ゴシック: one per code page 932 byte."""
    return len(text.encode("cp932", errors="replace"))


def ljust(text, columns):
    return text + " " * (columns - width(text))


def rjust(text, columns):
    return " " * (columns - width(text)) + text


def content_file(installed):
    """The file in content/ that is installed as the given path, if any."""
    path = pathlib.PurePosixPath(installed)
    if path.parent == pathlib.PurePosixPath("/usr/lib/varn") and path.name != "varn":
        return CONTENT / path.name
    parts = path.parts
    if parts[:5] == ("/", "usr", "share", "icons", "hicolor") and path.name == "varn.png":
        size = parts[5].split("x")[0]
        return CONTENT / "icons" / f"varn-{size}.png"
    return None


def size_text(installed, size):
    if size.isdigit():
        return f"{int(size):,}"
    if size == "-":
        source = content_file(installed)
        if source is not None and source.is_file():
            return f"{source.stat().st_size:,}"
    return size


def file_table():
    rows = []
    tsv = SOURCES / "files.tsv"
    for n, line in enumerate(tsv.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 4:
            raise SourceError(f"{tsv.name}, line {n}: expected 4 tab-separated fields")
        path, size, date, description = fields
        rows.append((path, size_text(path, size), date, description))
    heading = ("ファイル", "サイズ", "日付", "内容")
    path_w = max(width(r[0]) for r in rows + [heading])
    size_w = max(width(r[1]) for r in rows + [heading])
    date_w = max(width(r[2]) for r in rows + [heading])

    def row(path, size, date, description):
        return "　" + "  ".join(
            [ljust(path, path_w), rjust(size, size_w), ljust(date, date_w), description]
        )

    rule = "　" + "-" * (path_w + size_w + date_w + 6 + max(width(r[3]) for r in rows))
    return [row(*heading), rule] + [row(*r) for r in rows]


def source_lines(name):
    text = (SOURCES / name).read_text(encoding="utf-8")
    return text.splitlines()


def main():
    readme = []
    for line in source_lines("readme.txt"):
        readme.extend(file_table() if line == FILES_MARKER else [line])
    outputs = {
        "pass_lines.rtf": document(source_lines("pass_lines.txt"), "pass_lines.txt"),
        "readme.rtf": document(readme, "readme.txt"),
    }
    for name, rtf in outputs.items():
        (CONTENT / name).write_bytes(rtf.encode("ascii"))


if __name__ == "__main__":
    try:
        main()
    except SourceError as error:
        sys.exit(f"make_rtf.py: {error}")
