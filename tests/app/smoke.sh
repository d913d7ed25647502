#!/usr/bin/env bash
# Starts the application, lets it run for two seconds and checks that it did not exit on its own.
# Its preferences, database and caches go to a temporary home, never the user's, and it reaches no
# session bus.
set -u
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$home/no-bus" "$1" &
pid=$!
sleep 2
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "zelmarik exited early with status $?"
    exit 1
fi
kill "$pid"
wait "$pid" 2>/dev/null
echo "zelmarik ran"
exit 0
