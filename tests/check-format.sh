#!/bin/bash
# Fails, naming the files and lines, when a C++ source of the project is not as
# clang-format writes it. The formatter to run is the first argument.
set -euo pipefail
formatter=${1:-clang-format}
cd "$(dirname "$0")/.."
find assets hud render shell sound stage tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    sort -z | xargs -0 "$formatter" --dry-run --Werror
