#!/usr/bin/env bash
# Configures and builds everything into build/ (or $ZMK_BUILD_DIR).
# Arguments are CMake options of the configuration (tools/test --sanitize gives -DZMK_SANITIZE=ON); without
# any, an existing folder keeps its configuration.
# ZMK_JOBS limits the parallel jobs (default: every core, bounded by the free memory); ccache is used when it is
# installed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${ZMK_BUILD_DIR:-build}"
GEN=()
if command -v ninja >/dev/null 2>&1; then GEN=(-G Ninja); fi
LAUNCHER=()
if command -v ccache >/dev/null 2>&1; then
    LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD_DIR" "${GEN[@]}" "${LAUNCHER[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
    cmake -S . -B "$BUILD_DIR" "$@"
fi
# By default every core, but no more jobs than free memory holds at about 2 GB per compiler (the Qt Quick
# sources and the instrumented build take that much): a machine with many cores and little memory would
# otherwise kill compilers and links half-way.
jobs="${ZMK_JOBS:-}"
if [ -z "$jobs" ]; then
    jobs="$(nproc)"
    free_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)"
    if [ -n "$free_kb" ]; then
        by_memory=$((free_kb / 2097152))
        [ "$by_memory" -lt 1 ] && by_memory=1
        [ "$by_memory" -lt "$jobs" ] && jobs="$by_memory"
    fi
fi
cmake --build "$BUILD_DIR" --parallel "$jobs"
