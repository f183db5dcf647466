#!/bin/bash
# Starts the built game with a sound device (OpenAL's null device, which plays
# nothing), closes its window as a window manager's close box does, and checks
# that it ends with status 0 and nothing on standard error: everything is
# released and the sound device closed, as the Quit buttons do. Needs
# xvfb-run and xdotool.
set -u
game=${1:?usage: close_box_test.sh path/to/burrowbound path/to/close_window}
close_window=${2:?usage: close_box_test.sh path/to/burrowbound path/to/close_window}

# Other tests open windows of the same title side by side, so the game gets
# an X server of its own.
if [ -z "${CLOSE_BOX_OWN_SERVER:-}" ]; then
    exec env CLOSE_BOX_OWN_SERVER=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

err=$(mktemp)
trap 'kill $pid 2>/dev/null; rm -f "$err"' EXIT
ALSOFT_DRIVERS=null "$game" >/dev/null 2>"$err" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Burrowbound$' | head -n 1)
[ -n "$wid" ] || { echo "no window"; exit 1; }
sleep 1
"$close_window" "$wid"
for _ in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && { echo "the game did not end when its window was closed"; exit 1; }
wait $pid
status=$?
[ $status -eq 0 ] || { echo "exit status $status"; cat "$err"; exit 1; }
[ ! -s "$err" ] || { echo "standard error was not empty:"; cat "$err"; exit 1; }
echo "close box ok"
