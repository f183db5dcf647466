#include "stage/direction.h"

#include <cstdio>
#include <cstring>

namespace {

struct DirectionTraits {
    const char* name;
    float dx;
    float dz;
    float facingDegrees;
    Direction clockwise;
};

// Indexed by Direction. A model at rest faces -x, so west needs no turn and
// east half a turn; north (-z) is a quarter turn clockwise seen from above,
// which glRotatef about +y writes as -90 degrees.
constexpr DirectionTraits Traits[] = {
    {"north", 0.0f, -1.0f, -90.0f, EAST}, {"south", 0.0f, 1.0f, 90.0f, WEST},
    {"east", 1.0f, 0.0f, 180.0f, SOUTH},  {"west", -1.0f, 0.0f, 0.0f, NORTH},
    {"none", 0.0f, 0.0f, 0.0f, NONE},
};

} // namespace

Direction directionFromName(const char* text) {
    if (text != nullptr) {
        for (int d = NORTH; d <= NONE; ++d) {
            if (std::strcmp(text, Traits[d].name) == 0) {
                return static_cast<Direction>(d);
            }
        }
    }
    std::fprintf(stderr, "GameObject: direction %s not recognized\n",
                 text != nullptr ? text : "(null)");
    return NONE;
}

const char* directionName(Direction d) {
    return Traits[d].name;
}

Vector3 directionVector(Direction d) {
    return Vector3(Traits[d].dx, 0.0f, Traits[d].dz);
}

float facingAngle(Direction d) {
    return Traits[d].facingDegrees;
}

Direction clockwiseOf(Direction d) {
    return Traits[d].clockwise;
}
