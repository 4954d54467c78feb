#!/bin/sh
# The installed tree (DESTDIR install under /usr): desktop entry and metainfo validate, a
# .varnpaper file gets its type and the entry opens it, the link on PATH is relative, and the
# program started through it finds its files.
# Usage: installed_tree.sh STAGE
set -eu
# shellcheck source=tests/packaging/common.sh
. "$(dirname "$0")/common.sh"
stage=$(readlink -f "$1")
usr=$stage/usr

for desktop in "$usr"/share/applications/*.desktop; do
    desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
    # A menu entry whose command or icon is not installed under those names is dead.
    exec=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$usr/bin/$exec" ] || fail "$desktop runs $exec, which is not in $usr/bin"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    for size in 48x48 64x64 128x128 256x256; do
        [ -f "$usr/share/icons/hicolor/$size/apps/$icon.png" ] ||
            fail "$desktop names icon $icon, missing at $size"
    done
done
for metainfo in "$usr"/share/metainfo/*.metainfo.xml; do
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate: $metainfo"
done
# The tree check also catches a metainfo whose launchable desktop entry was installed
# under another name.
appstreamcli validate-tree --no-net "$usr" || fail "appstreamcli validate-tree: $usr"

check_program_link "$stage"
check_chime "$stage"
check_sound_module "$stage"
check_zip_module "$stage"
check_manual_pages "$stage"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
check_paper_type "$stage" "$work"
check_program_runs "$stage" "$work/openat.log"
echo "installed tree OK"
