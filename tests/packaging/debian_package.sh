#!/bin/sh
# Builds the Debian package from the existing build tree (no compiling), unpacks it and
# checks its fields, its files and that the unpacked program finds its chime and text.
# Usage: debian_package.sh CPACK CPACK_CONFIG VERSION WORKDIR SOURCE_DIR
set -eu
# shellcheck source=tests/packaging/common.sh
. "$(dirname "$0")/common.sh"
cpack=$1
config=$2
version=$3
work=$4
source=$5
papers=$source/content/papers

# The package carries every paper in content/papers. With none there, a copy of the built-in paper
# folder stands in for one while the package is built (ctest keeps the staged install apart).
sample=
made_papers=
remove_sample() {
    [ -z "$sample" ] || rm -rf "$sample"
    [ -z "$made_papers" ] || rmdir "$papers" 2>/dev/null || true
    sample=
    made_papers=
}
trap remove_sample EXIT
trap 'exit 1' INT TERM
# One left by a run that was killed (ctest's time limit) goes first.
rm -rf "$papers/packaging-test-sample"
rmdir "$papers" 2>/dev/null || true
if [ -z "$(ls -A "$papers" 2>/dev/null)" ]; then
    made_papers=yes
    sample=$papers/packaging-test-sample
    mkdir -p "$papers"
    cp -R "$source/content/paper" "$sample"
fi

rm -rf "$work"
mkdir -p "$work"
# A directory of its own, so this never meets the package `make package` writes.
"$cpack" -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
}
expected=$(cd "$papers" && find . -mindepth 1 -maxdepth 1 | sort)
remove_sample
deb=$work/out/varn_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "expected $deb; cpack wrote: $(ls "$work/out")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = varn ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Section)" = education ] || fail "Section: $(field Section)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
[ "$(field Recommends)" = "pulseaudio | pipewire-pulse" ] || fail "Recommends: $(field Recommends)"

# Package names only, without versions: the run-time pieces added by hand and the
# libraries dpkg-shlibdeps must have found.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g')
for needed in qt6-qpa-plugins fonts-ipafont-gothic libqt6multimedia6 libqt6sql6-sqlite \
    qt6-translations-l10n \
    libqt6widgets6 libqt6gui6 libqt6core6 libqt6sql6 libqt6printsupport6 libc6; do
    printf '%s\n' "$depends" | grep -qx "$needed" || fail "Depends lacks $needed: $(field Depends)"
done

outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '^\./usr/' | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

# Debian's own checker: no errors and no warnings. The package overrides no tag; one it had to
# would be named, with its reason, in usr/share/lintian/overrides/varn. scripts/install-deps
# brings lintian.
if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || {
        cat "$work/lintian.log" >&2
        fail "lintian reports problems"
    }
else
    echo "lintian not installed: package not checked by it"
fi

root=$work/root
dpkg-deb -x "$deb" "$root"
for doc in copyright changelog.gz; do
    [ -s "$root/usr/share/doc/varn/$doc" ] || fail "usr/share/doc/varn/$doc is missing"
done
grep -q '^License: MIT' "$root/usr/share/doc/varn/copyright" || fail "copyright names no licence"
# Each paper as it stands in content/papers, and no other.
installed=$(cd "$root/usr/share/varn/papers" 2>/dev/null && find . -mindepth 1 -maxdepth 1 | sort)
[ "$installed" = "$expected" ] ||
    fail "usr/share/varn/papers holds '$installed'; content/papers holds '$expected'"
for paper in $expected; do
    from=$papers/$paper
    [ "$paper" != ./packaging-test-sample ] || from=$source/content/paper
    diff -r "$from" "$root/usr/share/varn/papers/$paper" >&2 ||
        fail "usr/share/varn/papers/$paper differs from $from"
done
check_paper_type "$root" "$work"
[ -x "$root/usr/lib/varn/varn" ] || fail "usr/lib/varn/varn is missing or not executable"
check_program_link "$root"
check_chime "$root"
check_sound_module "$root"
check_zip_module "$root"
check_program_runs "$root" "$work/openat.log"
echo "package OK: $deb"
