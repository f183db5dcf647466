#include "render/view_culling.h"

bool boxOutsideView(const float clip[16], const Vector3& lo, const Vector3& hi) {
    // Per side of the view volume (x < -w, x > w, then y, then z): how many
    // corners lie beyond it.
    int beyond[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const float p[3] = {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                            corner & 4 ? hi.z : lo.z};
        float c[4];
        for (int row = 0; row < 4; ++row)
            c[row] =
                clip[row] * p[0] + clip[4 + row] * p[1] + clip[8 + row] * p[2] + clip[12 + row];
        for (int axis = 0; axis < 3; ++axis) {
            beyond[2 * axis] += c[axis] < -c[3];
            beyond[2 * axis + 1] += c[axis] > c[3];
        }
    }
    for (int count : beyond) {
        if (count == 8)
            return true;
    }
    return false;
}
