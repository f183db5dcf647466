#!/bin/bash
# Refreshes the README's pictures of the game (the title and the first stage
# being played) from a build, on a virtual display. Run after building:
#   tools/screenshots.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p docs
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" \
    "$build/tools/screenshot/burrowbound_screenshot" docs/title.png docs/stage.png
echo "wrote docs/title.png and docs/stage.png"
