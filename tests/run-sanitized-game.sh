#!/bin/bash
# Builds the game, its content and the solver with AddressSanitizer and UBSan
# and plays the end-to-end play flow against that build. Any report from
# either process (a memory error, undefined behaviour, or a leak that
# LeakSanitizer finds when the quit path has released everything) fails the
# run. Third-party libraries' own leaks are suppressed by
# tests/sanitizers/lsan.supp. Run from anywhere; needs xvfb-run and xdotool.
# Usage: tests/run-sanitized-game.sh [build directory]
#
# clang links the sanitizer runtime into the program, so it still comes first
# when the play flow starts the game under stdbuf, which preloads a library.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-asan-game}
jobs=$(nproc)
CC=clang CXX=clang++ cmake -S . -B "$build" -DBURROWBOUND_WERROR=ON -DBURROWBOUND_TESTS=ON \
    -DBURROWBOUND_SANITIZE=ON
cmake --build "$build" -j"$jobs" --target burrowbound burrowbound-solve

# Every report goes to a file of its own, named after the process, since the
# play flow keeps the game's standard error to itself.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:log_path=$reports/report"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/report"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
# A sound device that plays nothing, so that the sound is opened and closed on
# a machine without a sound card too.
export ALSOFT_DRIVERS=null

status=0
timeout 900 tests/shell/play_flow_test.sh "$build/burrowbound" "$build/burrowbound-solve" ||
    status=1
if compgen -G "$reports/report.*" >/dev/null; then
    echo "FAILED: the sanitizers reported:"
    cat "$reports"/report.*
    status=1
fi
[ $status -eq 0 ] && echo "sanitized play flow ok"
exit $status
