#!/usr/bin/env bash
# Takes a screenshot of the running window under Xvfb and saves it as $2 (in the build folder).
# The program runs on a temporary home (preferences, database, caches), never the user's, and reaches
# no session bus. The home's preferences say that the intro was passed, so the program opens on its home page;
# with ZMK_SHOT_INTRO=1 they are left out, and the program opens on the intro as for a new user. The log must say
# where the program started ("/" or "/intro"). With ZMK_SHOT_WIDGET=1 the program opens the home-screen widget's
# add-task window instead (the arguments can be Qt's, such as -qwindowgeometry), and the log must say so;
# ZMK_SHOT_THEME=dark stores the dark theme and ZMK_SHOT_LOCALE=xx the language in the home's preferences first.
set -eu -o pipefail
program=$1
out=$2
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
rm -f "$out"
started="Started at /intro"
prefs="$home/config/Zelmarik/preferences.ini"
mkdir -p "$home/config/Zelmarik"
: > "$prefs"
chmod 600 "$prefs"
if [ "${ZMK_SHOT_INTRO:-0}" != 1 ]; then
    started="Started at /"
    printf '[intro_done]\nkind=bool\nvalue=true\n' >> "$prefs"
fi
if [ "${ZMK_SHOT_THEME:-}" = dark ]; then
    printf '[settings_theme_mode]\nkind=int\nvalue=2\n' >> "$prefs"
fi
if [ -n "${ZMK_SHOT_LOCALE:-}" ]; then
    printf '[settings_locale]\nkind=string\nvalue=%s\n' "$ZMK_SHOT_LOCALE" >> "$prefs"
fi
if [ "${ZMK_SHOT_WIDGET:-0}" = 1 ]; then
    started="Started the add-task window"
    set -- --widget-add-task "$@"
fi
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" \
    ZMK_SCREENSHOT="$out" QT_QPA_PLATFORM=xcb \
    timeout 60 "$(dirname "$0")/../support/with-xvfb" 1280x800x24 "$program" "$@" 2>&1 | tee "$home/log"
test -s "$out"
if ! grep -q "\[startup\] $started\$" "$home/log"; then
    echo "the program's log does not say: $started"
    exit 1
fi
echo "screenshot saved to $out"
