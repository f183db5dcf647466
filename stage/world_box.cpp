/*
 * Computes a model's world-space axis-aligned box: the mesh's two box corners become offsets from
 * the mesh centre, are rotated by the orientation, reordered by sortCorners into low and high,
 * then scaled per axis and moved by the position.
 */
#include "stage/world_box.h"

#include "assets/mesh.h"
#include "render/matrix.h"

namespace {

// corner - centre without building a new Vector3, whose constructor would
// compute a length nobody reads here.
Vector3 offsetFrom(const Vector3& corner, const Vector3& centre) {
    Vector3 offset;
    offset.x = corner.x - centre.x;
    offset.y = corner.y - centre.y;
    offset.z = corner.z - centre.z;
    offset.lengthStale = 1;
    return offset;
}

} // namespace

WorldBox worldBoxOf(const Model& model) {
    const Mesh& mesh = *model.mesh;
    Vector3 low;
    Vector3 high;
    transformPoint(model.orientation, offsetFrom(mesh.boxMin, mesh.centre), low);
    transformPoint(model.orientation, offsetFrom(mesh.boxMax, mesh.centre), high);
    // A rotation can make the min corner larger than the max corner on an axis, so the corners are
    // reordered before the scale and position are applied.
    sortCorners(low, high);
    const Vector3& p = model.position;
    const Vector3& s = model.scale;
    return WorldBox{{p.x + s.x * low.x, p.y + s.y * low.y, p.z + s.z * low.z},
                    {p.x + s.x * high.x, p.y + s.y * high.y, p.z + s.z * high.z}};
}
