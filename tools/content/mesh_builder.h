#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct Point3 {
    double x, y, z;
};

// A triangle mesh under construction. Every part is a closed surface whose
// triangles wind counter-clockwise seen from outside. Smooth parts share
// their vertices between neighbouring triangles, so the game's averaged
// vertex normals (and the cel outline found from them) come out right; flat
// parts give each face its own corners, so their edges stay crisp.
class MeshBuilder {
public:
    // Where a lathe vertex ends up: given the point on the surface of
    // revolution about +y, its ring (0 at the first pole) and its segment.
    using Placement = std::function<Point3(Point3 point, int ring, int segment)>;
    // Where in the texture a vertex takes its colour from, (u, v) with v up,
    // given where the vertex was made.
    using TextureMap = std::function<std::array<double, 2>(Point3 point)>;

    // A surface of revolution about the y axis through profile points
    // (radius, height) running from one pole (radius 0) to the other; the
    // first pole is the top of the outer surface. Shared vertices.
    void addLathe(const std::vector<std::array<double, 2>>& profile, int segments,
                  const Placement& place);
    // An ellipsoid at centre with the given radii, its y axis turned first by
    // tilt radians about z (towards +x) and then by splay radians about x.
    void addEllipsoid(Point3 centre, Point3 radii, int segments, int rings, double tilt = 0,
                      double splay = 0);
    // A flat-sided prism: the convex polygon outline (z, y), counter-clockwise
    // seen from -x, extruded from x0 to x1 (x0 < x1).
    void addPrism(const std::vector<std::array<double, 2>>& outline, double x0, double x1);
    void addBox(Point3 low, Point3 high);
    // A plate lying on the ground: the polygon outline (x, z), in either
    // order, extruded from y0 up to y1 (y0 < y1). The outline is convex, or
    // at least seen whole from its first corner and from the mean of its
    // corners (an arrowhead). Its caps and sides share their corners, so it
    // can join a smooth mesh; its top is lit as the material's brightest.
    void addPlate(std::vector<std::array<double, 2>> outline, double y0, double y1);
    // A flat sheet at height y over the convex polygon outline (x, z), seen
    // from above and below alike: both sides share its corners, so the
    // normals the game averages there cancel and the light from above adds
    // nothing to it, leaving the darkest colour the material shows. A patch
    // of shade on the ground in whatever material the stage gives the mesh.
    void addShade(std::vector<std::array<double, 2>> outline, double y);
    // Two vertices no face uses, at the corners low and high. The game takes
    // a mesh's box from every vertex it lists and scales the box's longest
    // side to a tile, and the box is what the rules touch; so the box stays
    // as given while what is drawn lies inside it.
    void holdBox(Point3 low, Point3 high);

    // Vertices made from now on take their texture coordinates from map.
    void setTextureMap(TextureMap map) { textureMap = std::move(map); }

    // Turns every vertex about the z axis by angle radians (+x towards +y);
    // a rotation keeps the winding.
    void turnAboutZ(double angle);
    // Moves the mesh up or down so that its lowest point is at y = 0.
    void restOnGround();

    const std::vector<Point3>& vertices() const { return points; }
    const std::vector<std::array<int, 3>>& triangles() const { return faces; }

    // "v" and "f" lines only, vertex numbers from 1.
    bool writeObj(const std::string& path, const std::string& title) const;
    // "Vertex n x y z" and "Face n a b c" lines, vertex numbers from 1.
    bool writeVertexFace(const std::string& path, const std::string& title) const;
    // "v", "vt", "vn" and "f v/t/n" lines, one texture coordinate and one
    // normal per vertex (the normals averaged from the faces round it, as the
    // game averages them), drawn with the texture whose GL number the
    // textures list gives as texture ("usemtl").
    bool writeTexturedObj(const std::string& path, const std::string& title, int texture) const;

private:
    int addVertex(Point3 point);
    void addTriangle(int a, int b, int c);

    std::vector<Point3> points;
    std::vector<std::array<double, 2>> textureCoords;
    std::vector<std::array<int, 3>> faces;
    TextureMap textureMap;
};
