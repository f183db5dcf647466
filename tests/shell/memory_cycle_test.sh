#!/bin/bash
# Cycles the built game through what a long session does over and over: the
# in-game menu, the stage select, the next stage. Reads the resident memory
# from /proc after the tenth and the last cycle and fails when it grew by more
# than 4 MiB. A selection pass that left driver memory behind grew it by some
# 550 KiB a cycle. Needs xvfb-run and xdotool; run from the project root.
set -u
game=${1:?usage: memory_cycle_test.sh path/to/burrowbound [cycles]}
cycles=${2:-30}
settle=10
allowed_kib=4096

# Pointer events go to whatever window lies on top, so the game gets an X
# server of its own.
if [ -z "${MEMORY_CYCLE_OWN_SERVER:-}" ]; then
    exec env MEMORY_CYCLE_OWN_SERVER=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

ALSOFT_DRIVERS=null "$game" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null' EXIT
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Burrowbound$' | head -n 1)
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT

CLICK_PAUSE=0.25
# shellcheck source=clicks.sh
source "$(dirname "$0")/clicks.sh"
resident_kib() {
    awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"
}

click_at 0.3 0.34 # title: stage select
click_at 0.7 0.25 # play
for cycle in $(seq 1 "$cycles"); do
    kill -0 $pid 2>/dev/null || { echo "the game ended in cycle $cycle"; exit 1; }
    xdotool key Escape
    sleep 0.25
    click_at 0.3825 0.47 # menu: stage select
    click_at 0.78 0.6265 # the next stage
    click_at 0.7 0.25    # play
    # Let the stage's view hold for some frames: the game keeps its fixed
    # scenery in a buffer made the first time a view holds, and that buffer,
    # made late on a busy machine, must not count as growth.
    sleep 1
    [ "$cycle" -eq "$settle" ] && settled=$(resident_kib)
done
kill -0 $pid 2>/dev/null || { echo "the game ended"; exit 1; }
last=$(resident_kib)
growth=$((last - settled))
echo "resident memory after $settle cycles: $settled KiB, after $cycles: $last KiB," \
    "grown by $growth KiB"
[ "$growth" -le "$allowed_kib" ] || { echo "grew by more than $allowed_kib KiB"; exit 1; }
