#!/bin/bash
# Starts the built game on the first stage ("-g") with a hostile stage file in
# its place, one file at a time: binary junk, an empty file, ten megabytes of
# objects, of trees, of one name or of text, elements nested a thousand deep,
# numbers that are not finite, an entity that expands a billion times, sizes
# beyond the integers, bonuses worth more than a score holds, the largest
# board the game accepts (bare and with an object on every tile), a board one
# tile too large, and the most objects and trees a stage may have. For each,
# the game must either reach the stage, shown by its answer to the Escape key
# ("Toggled menu."), and go on answering while a run goes on ("g"), or end by
# itself with a non-zero status and a message on standard error; it must never
# die of a signal or stop answering. Prints one line a case: how it ended, and
# how long it took to reach the stage. The files are made here, in a temporary
# folder whose data/ links to the real content. Needs xvfb-run and xdotool;
# run from the project root.
#   hostile_stages_test.sh path/to/burrowbound [case...]
set -u
game=$(realpath "${1:?usage: hostile_stages_test.sh path/to/burrowbound [case...]}")
shift
data=$(realpath data)

# Keys go to the window under the pointer, so the game gets an X server of its
# own, free of the windows of tests running beside it.
if [ -z "${HOSTILE_OWN_SERVER:-}" ]; then
    exec env HOSTILE_OWN_SERVER=1 xvfb-run --auto-servernum \
        --server-args="-screen 0 1280x1024x24 -noreset" "$0" "$game" "$@"
fi

# How long the game has to reach the stage or end; far more than any case
# needs, so that only a game that hangs runs out of it.
limit=60
# Address space for the game, in KiB: about four times the most any case takes
# (just over 1 GB, most of it the graphics driver's).
memory_limit=4000000

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$work"' EXIT

# A game folder: data/ holds links to the real content, except for the stages,
# where stage01.xml is the file under test.
mkdir -p "$work/game/data/stages"
for entry in "$data"/*; do
    [ "$(basename "$entry")" = stages ] || ln -s "$entry" "$work/game/data/"
done
for n in 2 3 4 5 6; do
    ln -s "$data/stages/stage0$n.xml" "$work/game/data/stages/"
done
stage_file=$work/game/data/stages/stage01.xml

# The parts of a playable stage on a board of $1 x $2 tiles, for the cases to
# build on; bunny_scale and bunny_speed may replace the bunny's numbers.
header() {
    echo '<?xml version="1.0"?>'
    echo "<stage xSize=\"$1\" ySize=\"$2\" name=\"Hostile\">"
    echo '<arrows north="1" south="1" east="1" west="1"/>'
    echo '<shaders bunny="Toon" enemy="_FF" wall="_FF"/>'
    echo "<environment bunnyScale=\"${bunny_scale:-0.8}\" bunnySpeed=\"${bunny_speed:-0.05}\"" \
        'enemyScale="0.75" enemySpeed="0.04" bonusScale="0.6" bonusRotate="4"' \
        'wallMaterial="GreenPlastic"><texture>tile_grass_light</texture>' \
        '<texture>tile_grass_dark</texture></environment>'
}
position() { echo "<position x=\"$1\" y=\"$2\"/>"; }
bunny() {
    echo "<agent type=\"bunny\" mesh=\"bunny\" highmesh=\"bunny_high\"><direction>east</direction>"
    echo "<material>White</material>$(position "$1" "$2")</agent>"
}
goal() {
    echo "<goals type=\"goal\" mesh=\"burrow\"><direction>none</direction>"
    echo "<material>Brown</material>$(position "$1" "$2")</goals>"
}
# A small stage: the bunny runs east along row 2 into a goal.
playable() {
    header 6 5
    bunny 0 2
    goal 5 2
}
# Prints line $1 again and again, up to about ten megabytes.
ten_megabytes_of() {
    yes "$1" | head -n $((10000000 / (${#1} + 1)))
}
# A board of $1 x $1 tiles with an object on every tile: bunnies down the west
# column running east, a goal in the north-east corner, enemies and bonuses in
# turn on the rest.
filled_board() {
    header "$1" "$1"
    awk -v side="$1" 'BEGIN {
        for (i = 0; i < side; i++) for (j = 0; j < side; j++) {
            pos = sprintf("<position x=\"%d\" y=\"%d\"/>", i, j)
            if (i == side - 1 && j == side - 1)
                print "<goals type=\"goal\" mesh=\"burrow\">" pos "</goals>"
            else if (i == 0)
                print "<agent type=\"bunny\" mesh=\"bunny\" highmesh=\"bunny_high\">" \
                    "<direction>east</direction>" pos "</agent>"
            else if ((i + j) % 2)
                print "<agent type=\"enemy\" mesh=\"beetle\" highmesh=\"beetle\">" \
                    "<direction>north</direction>" pos "</agent>"
            else
                print "<bonus mesh=\"carrot\" value=\"100000\">" pos "</bonus>"
        } }'
    echo '</stage>'
}

# The largest board side and the most objects and trees a stage may have.
largest_side=256
most_objects=4096
most_trees=256

make_case() {
    case $1 in
    binary_junk)
        # A megabyte of machine code: the game's own binary.
        head -c 1000000 "$game" ;;
    empty) ;;
    objects_10mb)
        playable
        ten_megabytes_of '<bonus mesh="carrot" value="1"><position x="2" y="2"/></bonus>'
        echo '</stage>' ;;
    trees_10mb)
        playable
        ten_megabytes_of '<trees leaf="leaves" trunk="bark"><worldposition x="-5" y="0" z="-3"/></trees>'
        echo '</stage>' ;;
    name_10mb)
        # One long material name for many objects.
        playable
        echo '<bonus mesh="carrot" value="1"><material>'
        yes Brown | head -n 1000000 | tr -d '\n'
        echo '</material>'
        yes "$(position 3 3)" | head -n 1000
        echo '</bonus></stage>' ;;
    text_10mb)
        # Ten megabytes of text where a direction word belongs.
        playable
        echo '<bonus mesh="carrot" value="1"><position x="3" y="3"/><direction>'
        ten_megabytes_of 'north'
        echo '</direction></bonus></stage>' ;;
    nested_1000)
        playable
        yes '<agent type="enemy" mesh="beetle" highmesh="beetle">' | head -n 1000
        position 3 3
        yes '</agent>' | head -n 1000
        echo '</stage>' ;;
    nested_200)
        # Deep, but within what the parser takes: walls inside walls' tiles.
        playable
        yes "<gametile>$(position 3 3)<wall mesh=\"hedge\">north</wall>" | head -n 200
        yes '</gametile>' | head -n 200
        echo '</stage>' ;;
    scale_1e999)
        bunny_scale=1e999 playable
        echo '</stage>' ;;
    speed_nan)
        bunny_speed=nan playable
        echo '</stage>' ;;
    tree_at_infinity)
        playable
        echo '<trees leaf="leaves" trunk="bark"><worldposition x="-inf" y="0" z="1e999"/></trees>'
        echo '</stage>' ;;
    entity_expansion)
        # An entity a billion times longer than its definition, as a material.
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE stage ['
        echo '<!ENTITY a0 "BrownBrownBrownBrownBrownBrownBrownBrownBrownBrown">'
        for k in $(seq 1 9); do
            echo "<!ENTITY a$k \"$(yes "&a$((k - 1));" | head -n 10 | tr -d '\n')\">"
        done
        echo ']>'
        playable | tail -n +2
        echo "<bonus mesh=\"carrot\" value=\"1\"><material>&a9;</material>$(position 3 3)</bonus>"
        echo '</stage>' ;;
    huge_numbers)
        header 4294967295 2147483648
        echo "<goals type=\"goal\" mesh=\"burrow\">$(position 2147483647 -2147483649)</goals>"
        echo '</stage>' ;;
    score_overflow)
        # Two bonuses in the bunny's way, together worth more than a score holds.
        playable
        echo "<bonus mesh=\"carrot\" value=\"2147483647\">$(position 1 2)$(position 2 2)</bonus>"
        echo '</stage>' ;;
    largest_board)
        header $largest_side $largest_side
        bunny 0 0
        goal $((largest_side - 1)) 0
        echo '</stage>' ;;
    largest_board_filled)
        filled_board $largest_side ;;
    board_too_large)
        header $((largest_side + 1)) 1
        echo '</stage>' ;;
    most_objects)
        # A board with an object on every tile and as many objects as a stage
        # may have: half of them actors, every bunny against every enemy.
        filled_board "$(awk -v n=$most_objects 'BEGIN { printf "%d", sqrt(n) }')" ;;
    stacked_bonuses)
        # Every other object a bonus on the tile the bunny runs into first.
        playable
        yes '<bonus mesh="carrot" value="1"><position x="1" y="2"/></bonus>' |
            head -n $((most_objects - 2))
        echo '</stage>' ;;
    most_trees)
        playable
        echo '<trees leaf="leaves" trunk="bark">'
        awk -v n=$most_trees 'BEGIN { for (k = 0; k < n; k++)
            printf "<worldposition x=\"%d\" y=\"0\" z=\"%d\"/>\n", k % 16 - 8, int(k / 16) - 8 }'
        echo '</trees></stage>' ;;
    *)
        echo "unknown case $1" >&2
        return 1 ;;
    esac
}

cases=("$@")
if [ ${#cases[@]} -eq 0 ]; then
    cases=(binary_junk empty objects_10mb trees_10mb name_10mb text_10mb nested_1000 nested_200
        scale_1e999 speed_nan tree_at_infinity entity_expansion huge_numbers score_overflow
        largest_board largest_board_filled board_too_large most_objects stacked_bonuses most_trees)
fi

# How often the game has printed line $1.
printed() { grep -c "^$1\$" "$out"; }

# Waits until the game has printed line $1 at least $2 times, pressing key $3
# (if given) every time it has not yet. False when the game ends or the time
# limit passes first.
await_line() {
    while [ "$SECONDS" -lt "$deadline" ]; do
        kill -0 $pid 2>/dev/null || return 1
        [ "$(printed "$1")" -ge "$2" ] && return 0
        [ -n "${3:-}" ] && press "$3"
        sleep 0.2
    done
    return 1
}

press() { xdotool mousemove --window "$wid" 400 300 key "$1" 2>/dev/null; }

# Plays the stage the game has reached: starts a run, lets it go for two
# seconds and opens the menu during it. Keys pressed while the game was busy
# may still be on their way, so the menu's state is read from the count of
# toggles each time and the keys pressed until the run has started. False
# when the game stops answering.
play_reached_stage() {
    while [ "$(printed 'Started the simulation\.')" -eq 0 ]; do
        [ "$SECONDS" -lt "$deadline" ] && kill -0 $pid 2>/dev/null || return 1
        local before
        before=$(wc -l <"$out")
        # An odd count of toggles leaves the menu open; "g" starts a run only
        # while editing.
        if [ $(($(printed 'Toggled menu\.') % 2)) -eq 1 ]; then
            press Escape
        else
            press g
        fi
        for _ in $(seq 25); do
            [ "$(wc -l <"$out")" -gt "$before" ] && break
            sleep 0.2
        done
    done
    sleep 2
    local toggles
    toggles=$(printed 'Toggled menu\.')
    press Escape
    await_line 'Toggled menu\.' $((toggles + 1))
}

# Runs the game on each case's stage file and prints how it ended: "played"
# when it reached the stage and answered in it while a run went on, or
# "exit <status>" when it ended by itself.
failures=0
out=$work/out
err=$work/err
for name in "${cases[@]}"; do
    make_case "$name" >"$stage_file" || exit 1
    started=$(date +%s.%N)
    # A file that made the game take memory without end would otherwise take
    # the machine's; with the limit the game fails and the case with it.
    (cd "$work/game" && ulimit -v $memory_limit &&
        ALSOFT_DRIVERS=null exec stdbuf -oL "$game" -g >"$out" 2>"$err") &
    pid=$!
    deadline=$((SECONDS + limit))
    wid=""
    while [ -z "$wid" ] && [ "$SECONDS" -lt "$deadline" ] && kill -0 $pid 2>/dev/null; do
        wid=$(xdotool search --onlyvisible --name '^Burrowbound$' 2>/dev/null | head -n 1)
        sleep 0.1
    done
    reached=""
    if [ -n "$wid" ] && await_line 'Toggled menu\.' 1 Escape; then
        reached=$(awk -v s="$started" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f s", e - s }')
        play_reached_stage && result=played || result=stopped
    fi
    if kill -0 $pid 2>/dev/null; then
        kill -9 $pid
        wait $pid 2>/dev/null
        [ -n "$reached" ] || result=none
    else
        wait $pid
        result="exit $?"
    fi
    pid=""

    verdict=ok
    case $result in
    played) ;;
    "exit 0")
        verdict="FAILED: ended with status 0" ;;
    exit*)
        status=${result#exit }
        if [ "$status" -gt 128 ] && [ "$status" -lt 192 ]; then
            verdict="FAILED: died of signal $((status - 128))"
        elif [ ! -s "$err" ]; then
            verdict="FAILED: ended with status $status and nothing on standard error"
        fi
        ;;
    stopped)
        verdict="FAILED: reached the stage, then stopped answering within $limit s" ;;
    *)
        verdict="FAILED: neither reached the stage nor ended within $limit s" ;;
    esac
    printf '%-22s %9s bytes  %-9s %-8s %s  %s\n' "$name" "$(stat -c %s "$stage_file")" \
        "$result" "${reached:-}" "$verdict" "$(head -c 200 "$err" | head -n 1)"
    [ "$verdict" = ok ] || failures=$((failures + 1))
done
[ $failures -eq 0 ] || { echo "$failures of ${#cases[@]} hostile stage files failed"; exit 1; }
echo "hostile stages ok"
