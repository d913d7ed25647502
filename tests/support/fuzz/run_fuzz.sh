#!/usr/bin/env bash
# Builds a fuzz target with clang (once for every build folder, which share the work folder) and runs it for a fixed
# time.
# Usage: run_fuzz.sh <work folder> [seconds]. Fails when the build fails or the fuzzer reports a finding.
# Then: <project folder> (the target's CMakeLists.txt and seeds/) <target> [libFuzzer options...].
set -euo pipefail
work="$1"
seconds="${2:-30}"
here="$(cd "$3" && pwd)"
target="$4"
shift 4
mkdir -p "$work"
GEN=()
if command -v ninja >/dev/null 2>&1; then GEN=(-G Ninja); fi
# Two build folders' tests may run at once: one builds the shared folder, the other waits for it.
exec 9>"$work/.build-lock"
flock 9
if [ ! -f "$work/build/CMakeCache.txt" ]; then
    CXX="${ZMK_FUZZ_CXX:-clang++}" cmake -S "$here" -B "$work/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$work/build" --parallel "${ZMK_JOBS:-3}"
flock -u 9
exec 9>&-
mkdir -p "$work/corpus" "$work/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$work/findings"
exec "$work/build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 "$@" \
    -print_final_stats=1 "$work/corpus" "$here/seeds"
