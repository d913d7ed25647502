#!/usr/bin/env bash
# Takes a screenshot of the running window under Xvfb and saves it as $2 (in the build folder).
# The program runs on a temporary configuration folder, never the user's.
set -eu
program=$1
out=$2
shift 2
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
rm -f "$out"
XDG_CONFIG_HOME="$config" ZMK_SCREENSHOT="$out" QT_QPA_PLATFORM=xcb \
    timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
test -s "$out"
echo "screenshot saved to $out"
