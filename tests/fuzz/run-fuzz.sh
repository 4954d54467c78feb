#!/bin/sh
# Builds the RTF reader's fuzz target into build-fuzz/ and runs it for the given number of
# seconds (default 600). Inputs that crash or hang are left in build-fuzz/ as crash-* or
# timeout-*; inputs found to reach new code go to build-fuzz/corpus/.
set -eu

seconds=${1:-600}
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/corpus"

# shellcheck disable=SC2046
clang++ -std=c++20 -g -O1 -fPIC -Wall -Wextra -Wpedantic -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" $(pkg-config --cflags Qt6Core Qt6Gui) \
    "$root/tests/fuzz/fuzz_rtfreader.cpp" "$root/src/reference/RtfReader.cpp" \
    $(pkg-config --libs Qt6Core Qt6Gui) \
    -o "$out/fuzz_rtfreader"

cd "$out"
# Inputs are cut to 8 KB: short ones run many times faster, and the unit test reads the
# whole documents.
exec ./fuzz_rtfreader -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=4096 \
    -dict="$root/tests/fuzz/rtf.dict" -artifact_prefix="$out/" -print_final_stats=1 \
    corpus "$root/tests/fuzz/corpus"
