# shellcheck shell=sh
# Shared by the packaging tests: sourced, not run.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The relative link <root>/usr/bin/varn must lead to <root>/usr/lib/varn/varn.
check_program_link() {
    root=$1
    link=$root/usr/bin/varn
    [ -L "$link" ] || fail "$link is not a symlink"
    case $(readlink "$link") in
        /*) fail "$link points to an absolute path: $(readlink "$link")" ;;
    esac
    [ "$(readlink -f "$link")" = "$(readlink -f "$root/usr/lib/varn/varn")" ] ||
        fail "$link resolves to $(readlink -f "$link"), not the program in usr/lib/varn"
}

# Starts <root>/usr/bin/varn offscreen through the link. It must still be running after
# two seconds, and must have read the question text from its own folder: a program that
# looked beside the link, or in the build tree, would show an empty paper. It must not have
# loaded its modules nor libarchive: those come with the first chime and the first zip.
check_program_runs() {
    root=$1
    log=$2
    status=0
    # -z logs only the calls that succeeded, each on one line. No paper remembered by whoever
    # runs the tests is opened.
    QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$log.config" \
        strace -f -qq -z -e trace=openat -o "$log" \
        timeout 2 "$root/usr/bin/varn" >"$log.out" 2>&1 || status=$?
    # timeout reports 124 when it had to stop the program, i.e. the program was alive.
    [ "$status" -eq 124 ] || {
        cat "$log.out" >&2
        fail "varn did not stay up for 2 s (exit status $status)"
    }
    document=$(readlink -f "$root/usr/lib/varn")/00Varn.tx
    grep -qF "\"$document\"" "$log" || {
        grep -F 00Varn.tx "$log" >&2 || true
        fail "varn did not open $document"
    }
    if grep -E 'libvarn-(sound|zip)\.so|libarchive' "$log" >&2; then
        fail "varn loaded at start-up what it needs only later"
    fi
}

# A module the program loads later (its path under the tree, and the function the program looks
# for): it must be there, offer that function, and find every library it needs.
check_module() {
    module=$1
    [ -f "$module" ] || fail "$module is missing"
    nm -D --defined-only "$module" | grep -qw "$2" || fail "$module does not define $2"
    if ldd "$module" | grep -q "not found"; then
        ldd "$module" >&2
        fail "$module needs libraries that are not there"
    fi
}

# The sound module is loaded at the clock's first tick.
check_sound_module() {
    check_module "$1/usr/lib/varn/sound/libvarn-sound.so" varn_create_sound_device
}

# The zip module is loaded at the first .varnpaper read, and is the only part that needs
# libarchive: the program itself must not link it.
check_zip_module() {
    check_module "$1/usr/lib/varn/zip/libvarn-zip.so" varn_create_zip_reader
    if ldd "$1/usr/lib/varn/varn" | grep -F libarchive >&2; then
        fail "varn links libarchive: only the zip module may"
    fi
}

# Zikan.wav is only opened when the time is up, so check it is there and is a RIFF wave.
check_chime() {
    wav=$1/usr/lib/varn/Zikan.wav
    [ -f "$wav" ] || fail "$wav is missing"
    if [ "$(head -c 4 "$wav")" != RIFF ] || [ "$(head -c 12 "$wav" | tail -c 4)" != WAVE ]; then
        fail "$wav is not a RIFF/WAVE file"
    fi
}

# The English and Japanese manual pages are installed and format without a single warning,
# checked as lintian checks them.
check_manual_pages() {
    root=$1
    for page in "$root/usr/share/man/man1/varn.1.gz" "$root/usr/share/man/ja/man1/varn.1.gz"; do
        [ -s "$page" ] || fail "$page is missing"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 \
            man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
            fail "man cannot format $page"
        [ -z "$warnings" ] || fail "$page: $warnings"
    done
}

# The installed type of a .varnpaper file and the desktop entry that opens it, as a desktop sees
# them: the type's XML and the entry are put in a temporary home, with the system's own types but
# nothing else of the machine's (never the real home, nor a varn installed there), and asked
# through xdg-mime.
check_paper_type() {
    root=$1
    home=$2/home
    type=application/x-varn-paper
    entry=io.github.varn.varn.desktop
    xml=$root/usr/share/mime/packages/io.github.varn.varn.xml
    desktop() {
        env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
            XDG_CONFIG_HOME="$home/config" XDG_DATA_DIRS="$home/system" \
            XDG_CONFIG_DIRS="$home/system" "$@"
    }
    [ -f "$xml" ] || fail "$xml is missing"
    rm -rf "$home"
    mkdir -p "$home/data/mime/packages" "$home/data/applications" "$home/config" "$home/system" \
        "$home/files"
    cp /usr/share/mime/packages/freedesktop.org.xml "$xml" "$home/data/mime/packages/"
    cp "$root/usr/share/applications/$entry" "$home/data/applications/"
    desktop update-mime-database "$home/data/mime" || fail "update-mime-database rejects $xml"
    grep -qx "$type application/zip" "$home/data/mime/subclasses" ||
        fail "$type is not a kind of application/zip"

    # A small real paper file, and the same zip under a name without the suffix.
    python3 -c 'import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    z.writestr("paper.json", "{\"id\": \"mime-check\"}\n")' "$home/files/some.varnpaper"
    cp "$home/files/some.varnpaper" "$home/files/some.zip"

    answer=$(desktop xdg-mime query filetype "$home/files/some.varnpaper") || true
    [ "$answer" = "$type" ] || fail "xdg-mime calls a .varnpaper file '$answer', not $type"
    answer=$(desktop xdg-mime query filetype "$home/files/some.zip") || true
    [ "$answer" = application/zip ] || fail "xdg-mime calls the same zip named .zip '$answer'"

    # The entry's MimeType= line offers it for the type, as the desktop's cache records it.
    desktop update-desktop-database "$home/data/applications" ||
        fail "update-desktop-database rejects $entry"
    grep -qx "$type=$entry;" "$home/data/applications/mimeinfo.cache" ||
        fail "$entry is not offered for $type: $(cat "$home/data/applications/mimeinfo.cache")"
    desktop xdg-mime default "$entry" "$type" || fail "xdg-mime cannot make $entry the default"
    grep -qx "$type=$entry" "$home/config/mimeapps.list" ||
        fail "xdg-mime default did not write $home/config/mimeapps.list"
    answer=$(desktop xdg-mime query default "$type") || true
    [ "$answer" = "$entry" ] || fail "the default for $type is '$answer', not $entry"
}
