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
# looked beside the link, or in the build tree, would show an empty paper.
check_program_runs() {
    root=$1
    log=$2
    status=0
    # -z logs only the calls that succeeded, each on one line.
    QT_QPA_PLATFORM=offscreen strace -f -qq -z -e trace=openat -o "$log" \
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
}

# The sound module is loaded at the clock's first tick: it must be there, offer the function the
# program looks for, and find every library it needs.
check_sound_module() {
    module=$1/usr/lib/varn/sound/libvarn-sound.so
    [ -f "$module" ] || fail "$module is missing"
    nm -D --defined-only "$module" | grep -qw varn_create_sound_device ||
        fail "$module does not define varn_create_sound_device"
    if ldd "$module" | grep -q "not found"; then
        ldd "$module" >&2
        fail "$module needs libraries that are not there"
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
