#!/usr/bin/env bash
# Takes a screenshot of the running window under Xvfb and saves it as $2 (in the build folder).
# The program runs on a temporary home (preferences, database, caches), never the user's, and reaches
# no session bus. The home's preferences say that the intro was passed, so the program opens on its home page;
# with ZMK_SHOT_INTRO=1 they are left out, and the program opens on the intro as for a new user. The log must say
# where the program started ("/" or "/intro").
set -eu -o pipefail
program=$1
out=$2
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
rm -f "$out"
start=/intro
if [ "${ZMK_SHOT_INTRO:-0}" != 1 ]; then
    start=/
    mkdir -p "$home/config/Zelmarik"
    printf '[intro_done]\nkind=bool\nvalue=true\n' > "$home/config/Zelmarik/preferences.ini"
    chmod 600 "$home/config/Zelmarik/preferences.ini"
fi
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    ZMK_SCREENSHOT="$out" QT_QPA_PLATFORM=xcb \
    timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@" 2>&1 | tee "$home/log"
test -s "$out"
if ! grep -q "\[startup\] Started at $start\$" "$home/log"; then
    echo "the program did not start at $start"
    exit 1
fi
echo "screenshot saved to $out"
