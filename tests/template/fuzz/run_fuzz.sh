#!/usr/bin/env bash
# Builds the template fuzz target with clang (once per build folder) and runs it for a fixed time.
# Usage: run_fuzz.sh <work folder> [seconds]. Fails when the build fails or the fuzzer reports a finding.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
seconds="${2:-30}"
mkdir -p "$work"
GEN=()
if command -v ninja >/dev/null 2>&1; then GEN=(-G Ninja); fi
if [ ! -f "$work/build/CMakeCache.txt" ]; then
    CXX="${ZMK_FUZZ_CXX:-clang++}" cmake -S "$here" -B "$work/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$work/build" --parallel "$(nproc)"
mkdir -p "$work/corpus" "$work/findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$work/findings"
exec "$work/build/fuzz_template" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -dict="$here/template.dict" "$work/corpus" "$here/seeds"
