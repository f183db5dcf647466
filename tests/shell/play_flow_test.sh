#!/bin/bash
# Plays the built game with real mouse and key events: from the title through
# stage select into the first stage, lays the arrows the solver finds for it
# (reverting and laying the first once more), runs until the stage is won,
# goes on to the next stage, loses it with no arrow, retries, stops the run and
# leaves through the menu to the title; then picks the last stage on the stage
# select screen, wins it with the solver's arrows, goes from the credits to the
# title and quits from there. Judged by the lines the game prints and its exit
# status. Needs xvfb-run and xdotool; run from the project root.
set -u
game=${1:?usage: play_flow_test.sh path/to/burrowbound path/to/burrowbound-solve}
solver=${2:?usage: play_flow_test.sh path/to/burrowbound path/to/burrowbound-solve}

# Real pointer events go to whatever window lies on top, so the game gets an X
# server of its own, free of the windows of tests running beside it.
if [ -z "${PLAY_FLOW_OWN_SERVER:-}" ]; then
    exec env PLAY_FLOW_OWN_SERVER=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
out=$(mktemp)
trap 'kill $pid 2>/dev/null; rm -f "$out"' EXIT

fail() {
    echo "FAILED: $*"
    echo "--- the game printed:"
    cat "$out"
    exit 1
}

stdbuf -oL "$game" >"$out" 2>/dev/null &
pid=$!
# A game that ends before its window shows is not waited for for ever.
wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Burrowbound$' | head -n 1)
[ -n "$wid" ] || fail "no window"
sleep 2
eval "$(xdotool getwindowgeometry --shell "$wid")" # X, Y, WIDTH, HEIGHT

# shellcheck source=clicks.sh
source "$(dirname "$0")/clicks.sh"

# Clicks tile (i, j) of a board of cols x rows where the stage camera shows
# its centre: eye (-1.3, t d, d) with d = rows / 2 / 2.7 and t = tan 80
# degrees, looking at (-1.3, 0, 0), 75 degrees of vertical field of view.
click_tile() {
    local i=$1 j=$2 cols=$3 rows=$4 button=${5:-1}
    local fractions
    fractions=$(awk -v i="$i" -v j="$j" -v c="$cols" -v r="$rows" -v w="$WIDTH" -v h="$HEIGHT" '
        BEGIN {
            d = r * 0.5 / 2.7; t = 5.6712842
            ex = -1.3; ey = t * d; ez = d
            px = -(c - 1) / 2 + i; py = 0; pz = (r - 1) / 2 - j
            # forward f, side s = f x up, up u = s x f
            fx = -1.3 - ex; fy = 0 - ey; fz = 0 - ez
            n = sqrt(fx * fx + fy * fy + fz * fz); fx /= n; fy /= n; fz /= n
            sx = -fz; sy = 0; sz = fx
            n = sqrt(sx * sx + sz * sz); sx /= n; sz /= n
            ux = sy * fz - sz * fy; uy = sz * fx - sx * fz; uz = sx * fy - sy * fx
            vx = px - ex; vy = py - ey; vz = pz - ez
            cx = sx * vx + sy * vy + sz * vz
            cy = ux * vx + uy * vy + uz * vz
            cz = -(fx * vx + fy * vy + fz * vz)
            focal = 1 / (sin(75 / 2 * 3.14159265 / 180) / cos(75 / 2 * 3.14159265 / 180))
            ndcx = focal / (w / h) * cx / -cz; ndcy = focal * cy / -cz
            printf "%f %f", (ndcx + 1) / 2, (ndcy + 1) / 2
        }')
    awk -v f="${fractions%% *}" 'BEGIN { exit !(f > 0.2) }' ||
        fail "tile ($i, $j) lies behind the control panel"
    # shellcheck disable=SC2086
    click_at $fractions "$button"
}

# Keys go to the window under the pointer, which every click leaves there.
key() {
    xdotool key "$1"
    sleep 0.3
}

started() { grep -c '^Started the simulation\.$' "$out"; }

# Waits up to 20 s for the game to have printed at least n lines.
wait_for_lines() {
    for _ in $(seq 1 100); do
        [ "$(wc -l <"$out")" -ge "$1" ] && return 0
        sleep 0.2
    done
    fail "fewer than $1 lines printed"
}

# Presses "g" every second until the count of started runs reaches want,
# clicking first at (fx, fy): a panel button that shows only once the camera
# has landed. "g" starts a run only while editing.
click_until_started() {
    local fx=$1 fy=$2 want=$3
    for _ in $(seq 1 90); do
        click_at "$fx" "$fy"
        key g
        sleep 0.7
        [ "$(started)" -ge "$want" ] && return 0
    done
    fail "no run started after clicking ($fx, $fy)"
}

# "columns rows" of a stage file.
board_of() {
    local size
    size=$(sed -n 's/.*<stage[^>]*xSize="\([0-9]*\)"[^>]*ySize="\([0-9]*\)".*/\1 \2/p' "$1")
    [ -n "$size" ] || fail "no board size in $1"
    echo "$size"
}

# The solver's arrows for a stage file, one "i j direction" line each.
plan_of() {
    local plan
    plan=$("$solver" "$1" | tail -n +2)
    [ -n "$plan" ] || fail "no way through $1"
    echo "$plan"
}

first_stage=data/stages/stage01.xml
board=$(board_of "$first_stage")
plan=$(plan_of "$first_stage")
last_stage=data/stages/stage06.xml
last_board=$(board_of "$last_stage")
last_plan=$(plan_of "$last_stage")

# The middle of each arrow button of the panel, as window fractions.
button_of() {
    case $1 in
    north) echo "0.1025 0.285" ;;
    south) echo "0.1025 0.13" ;;
    east) echo "0.1025 0.44" ;;
    west) echo "0.1025 0.595" ;;
    esac
}

# Title: stage select; stage select: play.
click_at 0.3 0.34
click_at 0.7 0.25
lines=0
first=""
while read -r i j direction; do
    # shellcheck disable=SC2046
    click_at $(button_of "$direction")
    # shellcheck disable=SC2086
    click_tile "$i" "$j" $board
    if [ -z "$first" ]; then
        first="$i, $j"
        # shellcheck disable=SC2086
        click_tile "$i" "$j" $board 3
        lines=2
        wait_for_lines $lines
        # shellcheck disable=SC2086
        click_tile "$i" "$j" $board
    fi
done <<<"$plan"
key g
wait_for_lines $((lines + 1))
[ "$(started)" -eq 1 ] || fail "the first run did not start"
# Won: the next-stage button appears; the next stage starts in editing.
click_until_started 0.5925 0.29 2
# The next stage is lost with no arrow; try again brings back editing.
click_until_started 0.3925 0.29 3
key r
wait_for_lines $((lines + 4))
key Escape
wait_for_lines $((lines + 5))
# Menu: to the title. Title: stage select; left from the first stage shows the
# last; play it.
click_at 0.3825 0.39
click_at 0.3 0.34
click_at 0.22 0.626
click_at 0.7 0.25
while read -r i j direction; do
    # shellcheck disable=SC2046
    click_at $(button_of "$direction")
    # shellcheck disable=SC2086
    click_tile "$i" "$j" $last_board
done <<<"$last_plan"
key g
wait_for_lines $((lines + 6))
# Once the last stage is won and the camera has landed the credits show; their
# title button leads to the title, whose quit button ends the game. Until then
# both clicks land on nothing.
for _ in $(seq 1 120); do
    kill -0 $pid 2>/dev/null || break
    click_at 0.7 0.085
    click_at 0.3 0.14
    sleep 0.4
done
kill -0 $pid 2>/dev/null && fail "the credits never led to the title and the quit"
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit status $status"

expected="Reverting a tile.
reverting a tile ($first)
Started the simulation.
Started the simulation.
Started the simulation.
Stopped the simulation.
Toggled menu.
Started the simulation."
[ "$(cat "$out")" = "$expected" ] || fail "unexpected lines"
echo "play flow ok"
