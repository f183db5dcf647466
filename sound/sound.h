#pragma once

#include "render/vector3.h"

// Plays the sound filed under tag on a free source of the pool. Every caller
// passes the origin as position; only the music loops. The game links the
// OpenAL back-end; tests link a back-end that records the requests, and the
// command-line tools one that drops them.
void playSound(const char* tag, bool loop, const Vector3& position);
