#!/usr/bin/env bash
# Starts the application, lets it run for two seconds and checks that it did not exit on its own.
# Its preferences go to a temporary configuration folder, never the user's.
set -u
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME="$config" "$1" &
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
