#!/usr/bin/env bash
# The work start-up leaves to the first frame runs after that frame, not before it: on a real X server (Xvfb), the
# program's log tells "First frame" before the first of those duties (the clean-up of old progress logs) starts.
# The program runs on a temporary home, never the user's, reaches no session bus, and ends once the log tells both
# (or after a minute).
#
#   first_frame.sh PROGRAM   (run inside tests/support/with-xvfb)
set -u
program=$1
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/config/Zelmarik"
printf '[intro_done]\nkind=bool\nvalue=true\n' > "$home/config/Zelmarik/preferences.ini"
chmod 600 "$home/config/Zelmarik/preferences.ini"
log="$home/log"
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" QT_QPA_PLATFORM=xcb \
    ZMK_LOG=debug "$program" >"$log" 2>&1 &
pid=$!
duty="provider.added] cleanupProgressLogsProvider"
frame_line="[startup] First frame"
for _ in $(seq 600); do
    grep -qF "$duty" "$log" && grep -qF "$frame_line" "$log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
frame=$(grep -nF "$frame_line" "$log" | head -1 | cut -d: -f1)
first_duty=$(grep -nF "$duty" "$log" | head -1 | cut -d: -f1)
if [ -z "$frame" ] || [ -z "$first_duty" ]; then
    echo "the log tells no first frame or no start-up duty:"
    cat "$log"
    exit 1
fi
if [ "$first_duty" -lt "$frame" ]; then
    echo "the start-up duties ran before the first frame (log lines $first_duty and $frame):"
    cat "$log"
    exit 1
fi
echo "the first frame came before the start-up duties"
