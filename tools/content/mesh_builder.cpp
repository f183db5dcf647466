/*
 * Collects a triangle mesh as vertex positions, parallel texture coordinates and index triples,
 * then writes it as text. Each shape adder builds its part through addVertex and addTriangle, so
 * points and textureCoords always grow together and index i names both. Any texture map must be
 * set before the parts it colours are added. turnAboutZ and restOnGround move only the points
 * already made and leave their texture coordinates as computed at creation, so they belong after
 * the parts. The three writers share the same arrays and all print vertex numbers counted from 1.
 */
#include "mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Records the coordinate from the current map, or (0, 0) without one, beside the point, and
// returns the new vertex's index.
int MeshBuilder::addVertex(Point3 point) {
    points.push_back(point);
    textureCoords.push_back(textureMap ? textureMap(point) : std::array<double, 2>{0, 0});
    return static_cast<int>(points.size()) - 1;
}

void MeshBuilder::addTriangle(int a, int b, int c) {
    faces.push_back({a, b, c});
}

void MeshBuilder::addLathe(const std::vector<std::array<double, 2>>& profile, int segments,
                           const Placement& place) {
    // Needs at least three profile points: the bottom cap reads previous, which only the ring loop
    // fills, and the first and last points give only the poles' heights, their radius being taken
    // as 0.
    const int rings = static_cast<int>(profile.size());
    // Segment s of n sits at angle 2πs/n about y; with 4 segments, segment 1 lands at angle π/2,
    // on +z at the ring's radius.
    const auto ringPoint = [&](int ring, int segment) {
        const double angle = 2 * M_PI * segment / segments;
        const double radius = profile[ring][0];
        return place({radius * std::cos(angle), profile[ring][1], radius * std::sin(angle)}, ring,
                     segment);
    };
    // A single vertex for the top pole, so every triangle of the first ring meets there and shares
    // its normal.
    const int top = addVertex(place({0, profile.front()[1], 0}, 0, 0));
    std::vector<int> previous;
    for (int ring = 1; ring < rings - 1; ++ring) {
        std::vector<int> current;
        for (int segment = 0; segment < segments; ++segment) {
            current.push_back(addVertex(ringPoint(ring, segment)));
        }
        for (int segment = 0; segment < segments; ++segment) {
            const int next = (segment + 1) % segments;
            // The first ring fans to the top pole; each later ring joins the one before it with
            // two triangles per segment, reusing the same vertices.
            if (ring == 1) {
                addTriangle(top, current[next], current[segment]);
            } else {
                addTriangle(previous[segment], previous[next], current[next]);
                addTriangle(previous[segment], current[next], current[segment]);
            }
        }
        // Kept for the next ring, and after the loop for the bottom cap.
        previous = current;
    }
    const int bottom = addVertex(place({0, profile.back()[1], 0}, rings - 1, 0));
    for (int segment = 0; segment < segments; ++segment) {
        // The reverse order from the top fan keeps the bottom winding outward.
        addTriangle(bottom, previous[segment], previous[(segment + 1) % segments]);
    }
}

void MeshBuilder::addEllipsoid(Point3 centre, Point3 radii, int segments, int rings, double tilt,
                               double splay) {
    // rings + 1 points round a unit half circle, from the +y pole (ring 0) down to the -y pole.
    std::vector<std::array<double, 2>> profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const double angle = M_PI * ring / rings;
        profile.push_back({std::sin(angle), std::cos(angle)});
    }
    profile.front()[0] = profile.back()[0] = 0;
    const double ct = std::cos(tilt), st = std::sin(tilt);
    const double cs = std::cos(splay), ss = std::sin(splay);
    // Scales the unit shape, turns it, then moves it to centre; with tilt π/2, a scaled point (0,
    // 1, 0) becomes (1, 0, 0), so +y ends up along +x.
    addLathe(profile, segments, [=](Point3 p, int, int) {
        const Point3 s{p.x * radii.x, p.y * radii.y, p.z * radii.z};
        // Turn about z by -tilt (so +y leans towards +x), then about x by splay.
        const Point3 t{s.x * ct + s.y * st, -s.x * st + s.y * ct, s.z};
        const Point3 u{t.x, t.y * cs - t.z * ss, t.y * ss + t.z * cs};
        return Point3{centre.x + u.x, centre.y + u.y, centre.z + u.z};
    });
}

void MeshBuilder::addPrism(const std::vector<std::array<double, 2>>& outline, double x0,
                           double x1) {
    const int n = static_cast<int>(outline.size());
    // The cap at x0 faces -x, where the outline runs counter-clockwise.
    std::vector<int> nearCap, farCap;
    // Cap corners are their own vertices, apart from the side corners made below, so the prism's
    // edges keep hard normals.
    for (const auto& corner : outline) {
        nearCap.push_back(addVertex({x0, corner[1], corner[0]}));
    }
    for (const auto& corner : outline) {
        farCap.push_back(addVertex({x1, corner[1], corner[0]}));
    }
    // Both caps are fanned from corner 0, which holds only for a convex outline; the far cap takes
    // the opposite order so that it faces +x.
    for (int i = 1; i + 1 < n; ++i) {
        addTriangle(nearCap[0], nearCap[i], nearCap[i + 1]);
        addTriangle(farCap[0], farCap[i + 1], farCap[i]);
    }
    // Each side face gets four new vertices of its own.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const int a = addVertex({x0, outline[i][1], outline[i][0]});
        const int b = addVertex({x0, outline[j][1], outline[j][0]});
        const int c = addVertex({x1, outline[j][1], outline[j][0]});
        const int d = addVertex({x1, outline[i][1], outline[i][0]});
        addTriangle(a, c, b);
        addTriangle(a, d, c);
    }
}

void MeshBuilder::addBox(Point3 low, Point3 high) {
    // The box's four (z, y) corners, starting at the low corner, become the prism outline,
    // extruded from low.x to high.x.
    addPrism({{low.z, low.y}, {high.z, low.y}, {high.z, high.y}, {low.z, high.y}}, low.x, high.x);
}

void MeshBuilder::addPlate(std::vector<std::array<double, 2>> outline, double y0, double y1) {
    // The top cap must wind counter-clockwise seen from +y, where x turns
    // towards -z: a positive area in (z, x).
    double area = 0;
    // A shoelace sum over (z, x). For the (x, z) outline (0,0), (1,0), (0,1) the terms are 0, -1
    // and 0, giving -1, so the outline is reversed.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const auto& a = outline[i];
        const auto& b = outline[(i + 1) % outline.size()];
        area += a[1] * b[0] - b[1] * a[0];
    }
    if (area < 0) {
        std::reverse(outline.begin(), outline.end());
    }
    const int n = static_cast<int>(outline.size());
    std::vector<int> top, bottom;
    // The mean of the corners; the fan to it needs the whole top visible from there.
    std::array<double, 2> middle{0, 0};
    for (const auto& corner : outline) {
        top.push_back(addVertex({corner[0], y1, corner[1]}));
        bottom.push_back(addVertex({corner[0], y0, corner[1]}));
        middle[0] += corner[0] / n;
        middle[1] += corner[1] / n;
    }
    // The top is fanned about its middle, each triangle ending there: the
    // middle belongs to the top alone, so its normal points straight up, and
    // the game's flat shading, which lights a triangle by its last corner,
    // lights the whole top as the material's brightest face. Its corners,
    // shared with the sides, take a tilted normal and would light it dull.
    const int centre = addVertex({middle[0], y1, middle[1]});
    for (int i = 0; i < n; ++i) {
        addTriangle(top[i], top[(i + 1) % n], centre);
    }
    for (int i = 1; i + 1 < n; ++i) {
        // A fan from corner 0 in the reverse order, so the bottom faces down.
        addTriangle(bottom[0], bottom[i + 1], bottom[i]);
    }
    // The sides reuse the cap corners, unlike addPrism, so the plate's normals blend with the top
    // and bottom.
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        addTriangle(top[i], bottom[j], top[j]);
        addTriangle(top[i], bottom[i], bottom[j]);
    }
}

void MeshBuilder::addShade(std::vector<std::array<double, 2>> outline, double y) {
    std::vector<int> corners;
    for (const auto& corner : outline) {
        corners.push_back(addVertex({corner[0], y, corner[1]}));
    }
    // Each fan triangle is added twice with opposite windings, so the sheet is seen from both
    // sides.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        addTriangle(corners[0], corners[i], corners[i + 1]);
        addTriangle(corners[0], corners[i + 1], corners[i]);
    }
}

void MeshBuilder::holdBox(Point3 low, Point3 high) {
    // Unused by any face, these still count in restOnGround and in every writer's vertex lines.
    addVertex(low);
    addVertex(high);
}

void MeshBuilder::turnAboutZ(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (Point3& p : points) {
        // Only positions turn; texture coordinates keep the values they took when made.
        p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    }
}

void MeshBuilder::restOnGround() {
    // Takes the first vertex as the start, so the mesh must hold at least one; if the lowest y is
    // -0.2, every point rises by 0.2.
    double lowest = points.front().y;
    for (const Point3& p : points) {
        lowest = std::min(lowest, p.y);
    }
    for (Point3& p : points) {
        p.y -= lowest;
    }
}

namespace {

FILE* openForWriting(const std::string& path) {
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        std::perror(path.c_str());
    }
    return out;
}

bool finish(FILE* out, const std::string& path) {
    // A failing fclose can report a write that failed while the buffer was flushed, so its result
    // decides success.
    if (std::fclose(out) != 0) {
        std::perror(path.c_str());
        return false;
    }
    return true;
}

// The title comment and the "v" lines that both OBJ forms begin with; null
// after a message when the file cannot be opened.
FILE* startObj(const std::string& path, const std::string& title,
               const std::vector<Point3>& points) {
    FILE* out = openForWriting(path);
    if (out == nullptr) {
        return nullptr;
    }
    std::fprintf(out, "# %s\n", title.c_str());
    for (const Point3& p : points) {
        std::fprintf(out, "v %.5f %.5f %.5f\n", p.x, p.y, p.z);
    }
    return out;
}

} // namespace

bool MeshBuilder::writeObj(const std::string& path, const std::string& title) const {
    FILE* out = startObj(path, title, points);
    if (out == nullptr) {
        return false;
    }
    for (const auto& f : faces) {
        // Stored indices count from 0, the file's from 1.
        std::fprintf(out, "f %d %d %d\n", f[0] + 1, f[1] + 1, f[2] + 1);
    }
    return finish(out, path);
}

bool MeshBuilder::writeVertexFace(const std::string& path, const std::string& title) const {
    FILE* out = openForWriting(path);
    if (out == nullptr) {
        return false;
    }
    std::fprintf(out, "# %s\n", title.c_str());
    for (size_t i = 0; i < points.size(); ++i) {
        std::fprintf(out, "Vertex %zu %.5f %.5f %.5f\n", i + 1, points[i].x, points[i].y,
                     points[i].z);
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        std::fprintf(out, "Face %zu %d %d %d\n", i + 1, faces[i][0] + 1, faces[i][1] + 1,
                     faces[i][2] + 1);
    }
    return finish(out, path);
}

bool MeshBuilder::writeTexturedObj(const std::string& path, const std::string& title,
                                   int texture) const {
    std::vector<Point3> normals(points.size(), Point3{0, 0, 0});
    // Each face adds its unit normal to its three corners, so faces of any size weigh alike; faces
    // with no area are skipped.
    for (const auto& f : faces) {
        const Point3 &a = points[f[0]], &b = points[f[1]], &c = points[f[2]];
        const Point3 u{b.x - a.x, b.y - a.y, b.z - a.z}, v{c.x - a.x, c.y - a.y, c.z - a.z};
        const Point3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
        const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        if (length == 0) {
            continue;
        }
        for (int corner : f) {
            normals[corner].x += n.x / length;
            normals[corner].y += n.y / length;
            normals[corner].z += n.z / length;
        }
    }
    FILE* out = startObj(path, title, points);
    if (out == nullptr) {
        return false;
    }
    // The reader takes three numbers on every "vt" line.
    for (const auto& t : textureCoords) {
        std::fprintf(out, "vt %.5f %.5f 0\n", t[0], t[1]);
    }
    for (const Point3& n : normals) {
        const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        // A vertex whose sum is zero, such as a holdBox corner or a shade corner whose sides
        // cancel, is written as a zero normal.
        const double scale = length > 0 ? 1 / length : 0;
        std::fprintf(out, "vn %.5f %.5f %.5f\n", n.x * scale, n.y * scale, n.z * scale);
    }
    std::fprintf(out, "usemtl %d\n", texture);
    for (const auto& f : faces) {
        // Positions, texture coordinates and normals are parallel arrays, so one index serves all
        // three.
        std::fprintf(out, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", f[0] + 1, f[0] + 1, f[0] + 1, f[1] + 1,
                     f[1] + 1, f[1] + 1, f[2] + 1, f[2] + 1, f[2] + 1);
    }
    return finish(out, path);
}
