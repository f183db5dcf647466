#!/bin/bash
# Installs the build into a fresh prefix whose path holds a space and uses it
# from another directory, as a player would:
# - the launcher starts the game, which draws its first frame (a preloaded
#   shim records the first buffer swap and ends the game there);
# - the launcher, and a link to it, run the game in the folder that holds
#   data/ with the arguments given (shown by a stand-in for the game);
# - with the data folder gone, each launcher names the folder it looked for
#   and ends with status 2 before the program starts;
# - the installed solver solves and plays a stage file named from there as
#   the build's solver does from the project root;
# - the installed generator writes a stage file named from there with the
#   same bytes as the build's generator from the project root, for one seed;
# - the licence is installed with the guide, as Debian's machine-readable
#   copyright file holding LICENSE's terms.
# Needs a display; run from the project root.
set -u
usage="usage: install_test.sh BUILD_DIR FIRST_FRAME_SHIM BUILT_SOLVER BUILT_GENERATOR"
build=${1:?$usage}
shim=${2:?$usage}
built_solver=${3:?$usage}
built_generator=${4:?$usage}
root=$PWD

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/a prefix"
elsewhere="$scratch/another folder"
mkdir -p "$elsewhere"

fail() {
    echo "FAILED: $*"
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "cmake --install"; }
cd "$elsewhere" || fail "cd"

# The game ends at once if the display refuses it, which a virtual server can
# do for a moment; wait until it takes connections.
for _ in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
frame="$scratch/first frame"
BURROWBOUND_FIRST_FRAME_FILE="$frame" LD_PRELOAD="$shim" ALSOFT_DRIVERS=null \
    timeout 120 "$prefix/bin/burrowbound" >"$scratch/out" 2>"$scratch/err"
status=$?
[ $status -eq 0 ] || { cat "$scratch/out" "$scratch/err"; fail "the game ended with status $status"; }
[ -s "$frame" ] || fail "the game ended without drawing a frame"
[ ! -s "$scratch/err" ] || { cat "$scratch/err"; fail "the game wrote to standard error"; }
echo "first frame drawn"

# The solver from here, on a file named from here, against the build's
# solver on the same stage from the project root.
stage="$root/data/stages/stage01.xml"
cp "$stage" "my stage.xml"
expected=$(cd "$root" && "$built_solver" data/stages/stage01.xml |
    sed 's|^data/stages/stage01.xml:|my stage.xml:|')
[ -n "$expected" ] || fail "the build's solver printed nothing"
solved=$("$prefix/bin/burrowbound-solve" "my stage.xml")
[ "$solved" = "$expected" ] || fail "the installed solver printed \"$solved\", not \"$expected\""
played=$(tail -n +2 <<<"$solved" | "$prefix/bin/burrowbound-solve" --play "my stage.xml")
[ "$played" = "my stage.xml: won in $(sed -n '1s/.* in \([0-9]*\) ticks$/\1/p' <<<"$solved") ticks" ] ||
    fail "playing the solution printed \"$played\""
usage_line=$("$prefix/bin/burrowbound-solve" --help | head -n 1)
[ "$usage_line" = "usage: $prefix/bin/burrowbound-solve FILE..." ] ||
    fail "the usage begins \"$usage_line\""
echo "solver ok"

# The generator from here, into a file named from here, against the build's
# generator with the same seed from the project root.
expected_stage="$scratch/built stage.xml"
(cd "$root" && "$built_generator" --arrows 1 --seed 3 "$expected_stage" >/dev/null) ||
    fail "the build's generator failed"
made=$("$prefix/bin/burrowbound-generate" --arrows 1 --seed 3 "my generated stage.xml")
[ "${made%%,*}" = "my generated stage.xml: minimum 1 arrows" ] ||
    fail "the installed generator printed \"$made\""
cmp -s "$expected_stage" "my generated stage.xml" ||
    fail "the installed generator wrote another stage than the build's"
echo "generator ok"

"$(dirname "$0")/copyright_check.py" "$prefix/share/doc/burrowbound/copyright" "$root/LICENSE" ||
    fail "the installed copyright file"
echo "licence ok"

# A stand-in for the game that shows where it runs and what it was given.
game="$prefix/libexec/burrowbound/burrowbound"
[ -x "$game" ] || fail "no game at $game"
cat >"$game" <<'STANDIN'
#!/bin/sh
pwd -P
for argument in "$@"; do echo "[$argument]"; done
STANDIN
content=$(cd "$prefix/share/burrowbound" && pwd -P)
ln -s "$prefix/bin/burrowbound" "linked launcher"
for launcher in "$prefix/bin/burrowbound" "./linked launcher"; do
    got=$("$launcher" -g "two words" "")
    want=$(printf '%s\n[-g]\n[two words]\n[]' "$content")
    [ "$got" = "$want" ] || fail "$launcher ran the game as \"$got\", not \"$want\""
done
echo "launcher ok"

mv "$content/data" "$content/data moved"
for command in burrowbound burrowbound-solve burrowbound-generate; do
    "$prefix/bin/$command" -g >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ $status -eq 2 ] || fail "$command without its data ended with status $status"
    [ ! -s "$scratch/out" ] || fail "$command started the program without its data"
    message="$command: cannot find the game's data folder $content/data"
    [ "$(cat "$scratch/err")" = "$message" ] ||
        fail "$command without its data said \"$(cat "$scratch/err")\", not \"$message\""
done
echo "missing data ok"
