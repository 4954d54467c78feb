#!/bin/sh
# Builds the RTF reader's fuzz target with clang into build-fuzz/ and runs it for the given
# number of seconds (default 600), seeded with the stored documents in content/ and the small
# cases in tests/fuzz/corpus. Inputs that crash or hang are left in build-fuzz/ as crash-* or
# timeout-*; inputs found to reach new code go to build-fuzz/corpus/.
set -eu

seconds=${1:-600}
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-fuzz"
"$root/scripts/install-deps"
CC=clang CXX=clang++ cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARN_FUZZ=ON \
    >/dev/null
cmake --build "$out" --target fuzz_rtfreader -j "$(nproc)"

mkdir -p "$out/corpus" "$out/seeds"
cp "$root"/content/*.rtf "$root"/tests/fuzz/corpus/* "$out/seeds/"
cd "$out"
# Inputs are cut to 8 KB: short ones run many times faster, and the unit test reads the
# whole documents.
exec "$out/tests/fuzz_rtfreader" -max_total_time="$seconds" -max_len=8192 -timeout=10 \
    -rss_limit_mb=4096 -dict="$root/tests/fuzz/rtf.dict" -artifact_prefix="$out/" \
    -print_final_stats=1 corpus seeds
