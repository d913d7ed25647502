# The run-time options of the sanitizer build, sourced by tools/test --sanitize (and by hand before running a
# program of build-asan/ on its own).
_zmk_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Stop at the first report; leaks are looked for at every exit.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$_zmk_sanitizers/lsan.supp:print_suppressions=0"
# Qt Quick draws with its software renderer, also under Xvfb: Mesa's driver unloads itself before the leak check,
# so what it kept for the life of the process is reported with frames that no longer have a name (and cannot be
# suppressed by one). The driver is not ours; the scenes, input and windows are the same.
export QT_QUICK_BACKEND=software
export QT_XCB_GL_INTEGRATION=none
unset _zmk_sanitizers
