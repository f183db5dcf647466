#!/bin/bash
# What tells a desktop about the game, as the packaging part of the build made
# it: the desktop entry passes desktop-file-validate and the AppStream
# metainfo appstreamcli's validation (without the network), with a caption on
# every screenshot, a described release, the game under MIT and the metainfo
# itself under CC0; the manual pages format without a warning; and the icon
# is a PNG of each size it is installed at.
set -u
packaging=${1:?usage: desktop_files_test.sh BUILD_DIR/packaging}
failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

for entry in "$packaging"/*.desktop; do
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry"
    [ -z "$report" ] || fail "desktop-file-validate $entry: $report"
    grep -qx 'Categories=Game;LogicGame;' "$entry" || fail "$entry is not in Game;LogicGame;"
done
metainfo=("$packaging"/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no metainfo in $packaging"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli validate ${metainfo[*]}"
# The validator takes a screenshot without a caption and a release without a
# description; software centres show both.
screenshots=$(grep -c '<screenshot[ >]' "${metainfo[0]}")
captions=$(grep -c '<caption>..*</caption>' "${metainfo[0]}")
[ "$screenshots" -ge 1 ] && [ "$captions" -eq "$screenshots" ] ||
    fail "$screenshots screenshots with $captions captions"
grep -A2 '<release version=' "${metainfo[0]}" | grep -q '<description>' ||
    fail "the release has no description"
# The validator takes any SPDX name, and a metainfo with no project licence.
for licence in project_license:MIT metadata_license:CC0-1.0; do
    grep -qx " *<${licence%%:*}>${licence#*:}</${licence%%:*}>" "${metainfo[0]}" ||
        fail "the metainfo's ${licence%%:*} is not ${licence#*:}"
done

for page in "$packaging"/*.6; do
    # -ww: every warning; tbl first for the controls table.
    report=$(groff -t -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$report" ] || fail "$page: $report"
done
[ -f "$packaging/burrowbound.6" ] && [ -f "$packaging/burrowbound-solve.6" ] &&
    [ -f "$packaging/burrowbound-generate.6" ] ||
    fail "a manual page is missing"

for size in 48 128 256; do
    icon="$packaging/icons/${size}x${size}/apps/burrowbound.png"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
        fail "$icon is $(file -b "$icon")"
done
exit $failed
