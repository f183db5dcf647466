#pragma once

#include <string>

// The desktop icon: the bunny at its burrow, as on the title, on a round patch
// of sky and grass. Writes it as a PNG with transparent corners at each of
// the sizes desktops ask for, in the freedesktop icon theme's layout under
// dir: dir/48x48/apps/burrowbound.png, 128x128 and 256x256 likewise. Returns
// false after a message on stderr when a file cannot be written.
bool writeIcons(const std::string& dir);
