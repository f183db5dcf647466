#!/bin/bash
# Makes the Debian package from the build with cpack, into a scratch folder,
# and checks it: its dependencies were read from the binaries (dpkg-shlibdeps
# names the libraries the game links), it holds the launchers, the programs,
# the content, the desktop files, the icons and the manual pages in their
# places under /usr, its copyright file is in Debian's machine-readable
# format with LICENSE's MIT terms (and the check of it refuses a file that is
# not), and its tree unpacked anywhere runs: the solver in it solves a stage
# as the build's solver does. Run from the project root.
set -u
build=${1:?usage: debian_package_test.sh BUILD_DIR}
root=$PWD
check_copyright="$(dirname "$0")/copyright_check.py"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
packages=("$scratch"/burrowbound_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || fail "no single package: ${packages[*]}"
package=${packages[0]}
echo "made $(basename "$package")"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libglut libglew libglu1 libopenal1 libalut0 libxml2; do
    grep -q "\b$library" <<<"$depends" || fail "the dependencies name no $library"
done
[ "$(dpkg-deb -f "$package" Package)" = burrowbound ] || fail "the package is not named burrowbound"
[ "$(dpkg-deb -f "$package" Section)" = games ] || fail "the package is not in games"

contents=$(dpkg-deb -c "$package" | awk '{ print $NF }')
for path in usr/bin/burrowbound usr/bin/burrowbound-solve usr/bin/burrowbound-generate \
    usr/libexec/burrowbound/burrowbound usr/libexec/burrowbound/burrowbound-solve \
    usr/libexec/burrowbound/burrowbound-generate \
    usr/share/burrowbound/data/textures.txt usr/share/burrowbound/data/stages/stage06.xml \
    usr/share/applications/burrowbound.desktop \
    usr/share/icons/hicolor/48x48/apps/burrowbound.png \
    usr/share/icons/hicolor/128x128/apps/burrowbound.png \
    usr/share/icons/hicolor/256x256/apps/burrowbound.png \
    usr/share/man/man6/burrowbound.6.gz usr/share/man/man6/burrowbound-solve.6.gz \
    usr/share/man/man6/burrowbound-generate.6.gz \
    usr/share/doc/burrowbound/stages.md usr/share/doc/burrowbound/copyright; do
    grep -qx "\./$path" <<<"$contents" || fail "the package has no /$path"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "the package has no metainfo"
# Every file the content lists name, as the game asks for it.
for list in textures meshes sounds; do
    for file in $(awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^data\//) print $i }' \
        "$root/data/$list.txt"); do
        grep -qx "\./usr/share/burrowbound/$file" <<<"$contents" ||
            fail "the package has no $file of $list.txt"
    done
done

tree="$scratch/unpacked anywhere"
mkdir -p "$tree"
dpkg-deb -x "$package" "$tree" || fail "dpkg-deb -x"

copyright="$tree/usr/share/doc/burrowbound/copyright"
"$check_copyright" "$copyright" "$root/LICENSE" || fail "the package's copyright file"
# Each fault a copyright file can have, made in a copy of the package's; the
# check must refuse every one.
while IFS='|' read -r edit fault; do
    sed "$edit" "$copyright" >"$scratch/copyright"
    ! cmp -s "$copyright" "$scratch/copyright" || fail "\"$edit\" does not make $fault"
    "$check_copyright" "$scratch/copyright" "$root/LICENSE" >/dev/null &&
        fail "the copyright check takes a file with $fault"
done <<'FAULTS'
/^Format:/d|no Format
s/^Format: .*/Format: https:\/\/burrowbound.example\//|a Format that is not Debian's
/^Upstream-Name:/d|no Upstream-Name
s/^Files: \*$/Files: data\/*/|no Files paragraph for every file
s/^Copyright: .*/Copyright: 2026 Someone else/|another holder
s/^License: MIT$/License: Expat/|another licence name
s/^ \.$//|a blank line of the terms written empty
s/^ \.$/ /|a blank line of the terms written as a space
0,/^ of this/s/^ of this/of this/|a line of the terms without its leading space
s/without restriction/with restriction/|other terms
FAULTS
echo "copyright ok"

cd "$scratch" || fail "cd"
cp "$root/data/stages/stage02.xml" stage.xml
expected=$(cd "$root" && "$build/burrowbound-solve" data/stages/stage02.xml |
    sed 's|^data/stages/stage02.xml:|stage.xml:|')
got=$("$tree/usr/bin/burrowbound-solve" stage.xml)
[ -n "$got" ] && [ "$got" = "$expected" ] ||
    fail "the unpacked solver printed \"$got\", not \"$expected\""
echo "package ok"
