#!/bin/bash
# Starts the built game with one broken piece of content at a time and checks
# that it ends exactly as it always has: the same status, and the same words
# on standard output and on standard error, in the same order. Start-up reads
# the lists and files and loads the sounds on a thread of its own while the
# window opens, and reports what that found only at the places where it used
# to read it; these cases hold it to that. A case that reaches its first frame
# is ended there by the first-frame shim (status 0). The content is the real
# one, linked from a temporary folder, with the piece under test replaced.
# Needs xvfb-run; run from the project root.
#   startup_faults_test.sh path/to/burrowbound path/to/libfirst_frame_shim.so
set -u
game=$(realpath "${1:?usage: startup_faults_test.sh path/to/burrowbound path/to/shim}")
shim=$(realpath "${2:?usage: startup_faults_test.sh path/to/burrowbound path/to/shim}")
data=$(realpath data)

if [ -z "${STARTUP_FAULTS_OWN_SERVER:-}" ]; then
    exec env STARTUP_FAULTS_OWN_SERVER=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24" "$0" "$game" "$shim"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A fresh game folder whose data/ links every file of the real content.
fresh_game() {
    rm -rf "$work/game"
    mkdir -p "$work/game/data"
    (cd "$data" && find . -type d) | while read -r folder; do mkdir -p "$work/game/data/$folder"; done
    (cd "$data" && find . ! -type d) | while read -r entry; do
        ln -s "$data/$entry" "$work/game/data/$entry"
    done
}

# Replaces data/$1 of the game folder with the text on standard input.
replace() {
    rm -f "$work/game/data/$1"
    cat >"$work/game/data/$1"
}

# check NAME STATUS EXPECTED_OUTPUT EXPECTED_ERROR [ARGUMENTS...]
check() {
    local name=$1 status=$2 output=$3 error=$4
    shift 4
    (cd "$work/game" && BURROWBOUND_FIRST_FRAME_FILE="$work/frame" LD_PRELOAD="$shim" \
        ALSOFT_DRIVERS=null timeout 60 "$game" "$@" >"$work/out" 2>"$work/err")
    local ended=$?
    local problem=""
    [ "$ended" -eq "$status" ] || problem="status $ended, not $status"
    [ "$(cat "$work/out")" = "$output" ] || problem="$problem; standard output differs"
    [ "$(cat "$work/err")" = "$error" ] || problem="$problem; standard error differs"
    if [ -n "$problem" ]; then
        echo "FAIL $name: ${problem#; }"
        echo "--- standard output:"
        head -c 2000 "$work/out"
        echo "--- standard error:"
        head -c 2000 "$work/err"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

enoent="No such file or directory"

fresh_game
check "the shipped content reaches the title" 0 "" ""
check "and the first stage" 0 "" "" -g

fresh_game
head -c 100 "$data/images/button_quit.bmp" | replace images/button_quit.bmp
check "a picture cut short" 1 \
    "Error reading image data from data/images/button_quit.bmp.
Loading texture data/images/button_quit.bmp failed!" ""

# The sounds are loaded before the picture is reported, but the game never got
# as far as their message.
rm "$work/game/data/sounds.txt"
check "a picture cut short before a missing sounds list" 1 \
    "Error reading image data from data/images/button_quit.bmp.
Loading texture data/images/button_quit.bmp failed!" ""

fresh_game
sed 's|data/meshes/carrot.obj|data/meshes/none.obj|' "$data/meshes.txt" | replace meshes.txt
rm "$work/game/data/sounds.txt"
check "a missing mesh before a missing sounds list" 255 "" "fopen: $enoent"

fresh_game
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 9\n' | replace meshes/hedge.obj
check "an OBJ face naming no vertex" 255 "" \
    "$(for _ in $(seq 500); do echo -5; done)
main: cannot load mesh: data/meshes/hedge.obj"

fresh_game
rm "$work/game/data/textures.txt"
check "a missing textures list" 2 "Loading resource data/textures.txt failed: $enoent" ""

fresh_game
rm "$work/game/data/sounds.txt"
check "a missing sounds list" 0 "" "Failed to open file data/sounds.txt : $enoent
Sound tag \"music\" not found."
echo '<stage' | replace stages/stage01.xml
check "a missing sounds list before a broken stage" 255 "" \
    "Failed to open file data/sounds.txt : $enoent
Sound tag \"music\" not found.
data/stages/stage01.xml : failed to parse" -g

fresh_game
head -c 30 "$data/sounds/music.wav" | replace sounds/music.wav
check "a broken music file" 0 "" "ALut Error: The sound data was corrupt or truncated
Failed to create buffer for tag music
Sound tag \"music\" not found."

# Without a display GLUT ends the process; the sound device opened before the
# window is closed first, so OpenAL adds nothing to GLUT's one line.
fresh_game
(cd "$work/game" && DISPLAY=:9999 ALSOFT_DRIVERS=null timeout 60 "$game" >"$work/out" 2>"$work/err")
ended=$?
if [ $ended -eq 1 ] && [ ! -s "$work/out" ] &&
    [ "$(cat "$work/err")" = "freeglut ($game): failed to open display ':9999'" ]; then
    echo "ok   no display"
else
    echo "FAIL no display: status $ended"
    cat "$work/out" "$work/err"
    failures=$((failures + 1))
fi

[ $failures -eq 0 ] || { echo "$failures start-up cases failed"; exit 1; }
