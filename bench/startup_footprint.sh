#!/usr/bin/env bash
# The program's start-up on an X server of its own (Xvfb): the time to its first frame, as the program tells it,
# and its resident memory a few seconds after the start, on a fresh home with no data and with 10,000 tasks
# (100 a day over the last 100 days, today's among them). Goals: under 150 MB without data, under 170 MB with the
# tasks, the first frame under 200 ms with them.
#
#   bench/startup_footprint.sh [--app build/bin/zelmarik] [--tasks "0 10000"] [--after 4] [--runs 3]
#
# Prints one line per run and the median of each case. Needs Xvfb and python3 (installed by tools/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
app=build/bin/zelmarik cases="0 10000" after=4 runs=3
while [ $# -gt 0 ]; do
    case "$1" in
        --app) app=$2; shift 2 ;; --tasks) cases=$2; shift 2 ;; --after) after=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        -h|--help) sed -n 2,9p "$0"; exit 0 ;;
        *) echo "unknown argument $1" >&2; exit 2 ;;
    esac
done
[ -x "$app" ] || { echo "no program at $app (build first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb" >&2; exit 1; }

work=$(mktemp -d)
disp=$((300 + RANDOM % 300))
Xvfb ":$disp" -screen 0 1280x860x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
apid=
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null && wait "$apid" 2>/dev/null
    kill "$xpid" 2>/dev/null
    wait "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# The server is ready once it has made its socket.
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$disp" ] && break; sleep 0.05; done

# A home of its own: English, the light theme, the first start's intro done.
new_home() {
    local home=$1
    mkdir -p "$home/.config/Zelmarik"
    printf '[settings_locale]\nkind=string\nvalue=en\n\n[settings_theme_mode]\nkind=int\nvalue=1\n\n[intro_done]\nkind=bool\nvalue=true\n' \
        >"$home/.config/Zelmarik/preferences.ini"
}

# Starts the program on `home` and waits for its first frame; leaves its id in apid.
start_app() {
    local home=$1 log=$2
    HOME=$home DISPLAY=":$disp" "$app" >"$log" 2>&1 &
    apid=$!
    for _ in $(seq 600); do
        grep -q "First frame" "$log" && return 0
        kill -0 "$apid" 2>/dev/null || { echo "the program ended early; its log:" >&2; cat "$log" >&2; exit 1; }
        sleep 0.02
    done
    echo "no first frame within 12 s; the log:" >&2
    cat "$log" >&2
    exit 1
}

stop_app() {
    kill "$apid" 2>/dev/null || true
    wait "$apid" 2>/dev/null || true
    apid=
}

# A template home holding `count` tasks: the program makes its database, then the tasks are written into it.
seed_home() {
    local home=$1 count=$2
    new_home "$home"
    [ "$count" -eq 0 ] && return 0
    start_app "$home" "$home/seed.log"
    stop_app
    local db
    db=$(find "$home" -name '*.db' -size +0 | head -1)
    [ -n "$db" ] || { echo "the program made no database under $home" >&2; exit 1; }
    python3 - "$db" "$count" <<'EOF'
import datetime, sqlite3, sys, time, uuid
path, count = sys.argv[1], int(sys.argv[2])
db = sqlite3.connect(path)
now = int(time.time() * 1000)
today = datetime.date.today()
rows = []
for i in range(count):
    day = today - datetime.timedelta(days=i % 100)
    rows.append((uuid.uuid4().bytes, "", "floating", 0, day.isoformat(), "", (i + 1) * 1024,
                 "Task %d of the day" % i, '{"to":"myself","via":"app","url":null,"data":null,"auth":null}',
                 "t%d" % (i % 7), i % 3 == 0, False, now, now))
db.executemany("INSERT INTO independent_tasks (uuid, timezone, time_type, start_at_utc, local_date, local_time, seq, "
               "content, assign, tags_joined, done, deleted, updated_at, created_at) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", rows)
db.commit()
EOF
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for count in $cases; do
    seed_home "$work/template-$count" "$count"
    frames=() resident=()
    for run in $(seq "$runs"); do
        home="$work/run-$count-$run"
        cp -a "$work/template-$count" "$home"
        start=$(date +%s%N)
        start_app "$home" "$home/run.log"
        frame=$(sed -n 's/.*First frame \([0-9]*\) ms after the start.*/\1/p' "$home/run.log" | head -1)
        # The resident size `after` seconds after the start.
        while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt $((after * 1000)) ]; do sleep 0.05; done
        rss_kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$apid/status")
        stop_app
        rss_mb=$(awk -v k="$rss_kb" 'BEGIN { printf "%.1f", k / 1024 }')
        echo "tasks=$count run=$run first_frame_ms=$frame resident_mb_after_${after}s=$rss_mb"
        frames+=("$frame")
        resident+=("$rss_mb")
        rm -rf "$home"
    done
    echo "tasks=$count median: first_frame_ms=$(printf '%s\n' "${frames[@]}" | median)" \
        "resident_mb_after_${after}s=$(printf '%s\n' "${resident[@]}" | median)"
done
