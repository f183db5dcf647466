#!/bin/bash
# Starts the built game, finds its window by title and checks its size and
# place, then ends it. Needs a display and xwininfo.
set -u
game=${1:?usage: window_smoke_test.sh path/to/burrowbound}

# The game ends at once if the display refuses it, which a virtual server
# can do for a moment; wait until it takes connections.
for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

"$game" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT

info=""
for _ in $(seq 1 100); do
    info=$(xwininfo -name Burrowbound 2>/dev/null) && break
    sleep 0.1
done
if [ -z "$info" ]; then
    echo "no window titled Burrowbound appeared"
    exit 1
fi
echo "$info"
field() { echo "$info" | awk -F': *' -v key="$1" '$1 ~ key { print $2; exit }'; }
[ "$(field 'Width')" = 800 ] || { echo "width is not 800"; exit 1; }
[ "$(field 'Height')" = 600 ] || { echo "height is not 600"; exit 1; }
[ "$(field 'Absolute upper-left X')" = 100 ] || { echo "x is not 100"; exit 1; }
[ "$(field 'Absolute upper-left Y')" = 100 ] || { echo "y is not 100"; exit 1; }
sleep 0.5
kill -0 $pid || { echo "the game ended by itself"; exit 1; }
echo "window ok"
