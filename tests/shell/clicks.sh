# Sourced by the tests that play the game with real pointer events, after
# `eval "$(xdotool getwindowgeometry --shell "$wid")"` has set X, Y, WIDTH and
# HEIGHT for the game's window.

# Clicks button (1 left, 3 right) at window fraction (fx, fy), fy from the
# bottom as the HUD counts it, then gives the game CLICK_PAUSE seconds
# (default 0.3) to act on it.
click_at() {
    local fx=$1 fy=$2 button=${3:-1}
    local px py
    px=$(awk -v f="$fx" -v w="$WIDTH" -v x="$X" 'BEGIN { printf "%d", x + f * w }')
    py=$(awk -v f="$fy" -v h="$HEIGHT" -v y="$Y" 'BEGIN { printf "%d", y + h - f * h }')
    xdotool mousemove --sync "$px" "$py" click "$button"
    sleep "${CLICK_PAUSE:-0.3}"
}
