#!/bin/bash
# Refreshes the README's pictures of the game from a build, on a virtual
# display: the title, the first stage being played, and every actor in each
# facing (docs/facings.xml, played as the first stage from a scratch copy of
# the content, so the shipped stages stay as they are). Run after building:
#   tools/screenshots.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
mkdir -p docs
display=(xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset")
"${display[@]}" "$build/tools/screenshot/burrowbound_screenshot" docs/title.png docs/stage.png

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r data "$scratch/data"
cp docs/facings.xml "$scratch/data/stages/stage01.xml"
(cd "$scratch" && "${display[@]}" "$build/tools/screenshot/burrowbound_screenshot" --board 1 facings.png)
cp "$scratch/facings.png" docs/facings.png
echo "wrote docs/title.png, docs/stage.png and docs/facings.png"
