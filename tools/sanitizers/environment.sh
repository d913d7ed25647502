# The run-time options of the sanitizer build, sourced by tools/test --sanitize (and by hand before running a
# test program of build-asan/ on its own).
_zmk_sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Stop at the first report; leaks are looked for at every exit.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=0:strict_init_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$_zmk_sanitizers/lsan.supp:print_suppressions=0"
unset _zmk_sanitizers
