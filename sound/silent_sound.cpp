// The sound back-end of the command-line tools: they play stages by the
// million, from several threads, and nobody listens. Compiled into a tool's
// executable, it stands in for the recording back-end of the headless
// library, whose list would grow with every sound.
#include "sound/sound.h"

void playSound(const char*, bool, const Vector3&) {}
