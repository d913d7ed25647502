#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of
# its own, whatever compiler and options the project is built with, and runs it.
#
#   run_fuzz.sh <project folder> <target> <work folder> [libFuzzer arguments...]
#
# <project folder> is a small CMake project that builds the executable <target> from sources (never from the
# project's own libraries, which another compiler or other sanitizer options made); it is configured once in
# <work folder>/build. The target runs in <work folder>/findings (where libFuzzer leaves a crashing input) with
# <work folder>/corpus as its first corpus folder (new inputs go there), then the given arguments: options such as
# -runs=N or -max_total_time=S, and further corpus folders such as the target's seeds. Fails when the build fails
# or the fuzzer reports a finding. ZMK_FUZZ_CXX names the compiler (default clang++); ZMK_JOBS limits the build's
# jobs (default: every core).
set -euo pipefail
if [ $# -lt 3 ]; then
    echo "usage: run_fuzz.sh <project folder> <target> <work folder> [libFuzzer arguments...]" >&2
    exit 2
fi
project="$(cd "$1" && pwd)"
target="$2"
work="$3"
shift 3
mkdir -p "$work"
work="$(cd "$work" && pwd)"
GEN=()
if command -v ninja >/dev/null 2>&1; then GEN=(-G Ninja); fi
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
if [ ! -f "$work/build/CMakeCache.txt" ]; then
    CXX="${ZMK_FUZZ_CXX:-clang++}" cmake -S "$project" -B "$work/build" "${GEN[@]}" "${LAUNCHER[@]}" \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$work/build" --parallel "${ZMK_JOBS:-$(nproc)}" --target "$target"
mkdir -p "$work/corpus" "$work/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$work/findings"
exec "$work/build/$target" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "$work/corpus" "$@"
