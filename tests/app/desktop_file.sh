#!/usr/bin/env bash
# The installed desktop file against the program: every Exec line starts the program, and every option it passes
# is one the program offers (its --help), so that the "New Task" action opens the add-task window.
set -eu -o pipefail
program=$1
desktop=$2
options=$(QT_QPA_PLATFORM=offscreen "$program" --help 2>/dev/null)
grep -q '^Type=Application$' "$desktop"
grep -q '^Actions=widget-add-task;$' "$desktop"
grep -q '^\[Desktop Action widget-add-task\]$' "$desktop"
status=0
while IFS= read -r line; do
    command=${line#Exec=}
    set -- $command
    if [ "$1" != zelmarik ]; then
        echo "not the program: $line"
        status=1
    fi
    shift
    for argument in "$@"; do
        case "$argument" in
        --*)
            if ! grep -q -- "^ *$argument\b" <<<"$options"; then
                echo "the program has no option $argument: $line"
                status=1
            fi
            ;;
        esac
    done
done < <(grep '^Exec=' "$desktop")
grep -q '^Exec=zelmarik --widget-add-task$' "$desktop" || { echo "no action opens the add-task window"; status=1; }
exit $status
