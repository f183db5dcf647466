#!/bin/bash
# Builds everything with warnings as errors and runs every test. Tests that
# need a display get a virtual one when none is set. Run from anywhere.
#
# The virtual server runs with -noreset: otherwise it resets whenever its last
# client leaves, and a test connecting during that reset is refused, which
# with tests starting and ending side by side happens now and then.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
cmake -S . -B build -DBURROWBOUND_WERROR=ON -DBURROWBOUND_TESTS=ON
cmake --build build -j"$jobs"

ctest_command=(ctest --test-dir build --output-on-failure -j"$jobs" "$@")
if [ -n "${DISPLAY:-}" ]; then
    "${ctest_command[@]}"
else
    xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" "${ctest_command[@]}"
fi

# The file readers again under AddressSanitizer and UBSan, then fuzzed for a
# bounded time, in a clang build of their own.
tests/fuzz/run-sanitized.sh
# The game itself under both, through the end-to-end play flow.
tests/run-sanitized-game.sh
