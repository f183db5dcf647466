#include "meshes.h"

#include "skins.h"

#include <cmath>

namespace {

// A flat arrowhead on the ground, pointing the way the actor faces (-x), from
// its tip back to a base halfWidth either side of the middle. It turns with
// the actor, so from the steep camera its point shows the way even where the
// body looks alike at both ends. Being part of the mesh, it counts in the
// collision box: it runs ahead of the body only, never out to the sides.
// Its base lies under the back of the body, so the actor sits on a pointed
// shadow: facing north, away from the camera, the head hides the point, but
// the shadow's flanks still narrow towards it either side of the body; with
// the wings beside the head, as they once were, play-testers read a bunny
// facing north as facing south.
// Lit like the body, the mark melted into it at the game's size: play-testers
// never saw it. A lid of shade over it (two triangles, each a sheet of its
// own so every edge still pairs) leaves it the material's darkest, a dark
// point against the pale body and the grass, as thin as before.
void addFacingMark(MeshBuilder& mesh, double tip, double wings, double halfWidth) {
    mesh.addPlate({{tip, 0}, {wings, halfWidth}, {wings + 0.1, 0}, {wings, -halfWidth}}, 0, 0.02);
    mesh.addShade({{tip, 0}, {wings, halfWidth}, {wings + 0.1, 0}}, 0.024);
    mesh.addShade({{tip, 0}, {wings + 0.1, 0}, {wings, -halfWidth}}, 0.024);
}

} // namespace

MeshBuilder buildBunny(int detail) {
    MeshBuilder mesh;
    const int segments = 14 * detail, rings = 9 * detail;
    // The box the rules touch is set by the mark's tip and wings (the front
    // and the sides), the back of the tail and the tips of the ears (the
    // height): the tail keeps its depth and grows only up and across, and
    // the ears are only mirrored, so the box stays as it was.
    mesh.addEllipsoid({0.05, 0.27, 0}, {0.3, 0.25, 0.23}, segments, rings);
    mesh.addEllipsoid({-0.27, 0.47, 0}, {0.17, 0.15, 0.15}, segments, rings);
    mesh.addEllipsoid({-0.43, 0.47, 0}, {0.03, 0.03, 0.03}, segments / 2, rings / 2);
    // Long ears laid back at 55 degrees and fanned apart, so they read from
    // the steep camera: seen from behind they open in a V away from the head
    // instead of closing into one spike over it.
    for (int side = -1; side <= 1; side += 2) {
        const double tilt = 55 * M_PI / 180;
        const double length = 0.22;
        mesh.addEllipsoid(
            {-0.22 + std::sin(tilt) * length, 0.58 + std::cos(tilt) * length, side * 0.1},
            {0.06, length, 0.05}, segments, rings, tilt, side * 0.45);
    }
    // A round tail, nearly as wide as the head, high on the rump: a bunny
    // facing north shows the camera its tail ringed in outline at the near
    // end of its back, and one facing east or west a puff at the back. The
    // hind feet stay tucked in ahead of it so the tail stands clear of them.
    mesh.addEllipsoid({0.37, 0.42, 0}, {0.08, 0.14, 0.14}, segments, rings);
    // Eyes bulging from the sides of the head, outlined like everything else.
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.33, 0.52, side * 0.11}, {0.04, 0.045, 0.03}, segments / 2, rings / 2);
    }
    addFacingMark(mesh, -0.7, 0.33, 0.34);
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.14, 0.05, side * 0.1}, {0.09, 0.05, 0.06}, segments, rings);
        mesh.addEllipsoid({0.15, 0.06, side * 0.15}, {0.13, 0.06, 0.07}, segments, rings);
    }
    return mesh;
}

MeshBuilder buildBeetle() {
    MeshBuilder mesh;
    // Seen from the camera above, the beetle is read by its two ends, even
    // where a hedge hides its mark: the back is the rounded ends of two wing
    // cases, split down the middle by their outlines all the way to the
    // back; the front is a narrower shield and a dark head with pale eyes.
    // The box the rules touch is set by the mark (the front and the sides)
    // and the wing cases (the back and the height), as it always was.
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({0.12, 0.2, side * 0.138}, {0.27, 0.17, 0.132}, 16, 10);
    }
    mesh.addEllipsoid({-0.2, 0.17, 0}, {0.1, 0.11, 0.19}, 16, 8);
    // The head is lit like the shell, so a lid of shade over it, whose
    // normals cancel, leaves it the material's darkest from above, ringed in
    // outline; the eyes bulge through it and catch the light. The lid is
    // laid as separate triangles: a sheet of more corners uses its inner
    // edges twice each way, which the outline's edge pairing does not allow.
    const Point3 head{-0.37, 0.12, 0}, headRadii{0.1, 0.09, 0.15};
    mesh.addEllipsoid(head, headRadii, 14, 8);
    const int lidCorners = 14;
    const auto lidCorner = [&](int corner) {
        const double angle = 2 * M_PI * corner / lidCorners;
        return std::array<double, 2>{head.x + std::cos(angle) * headRadii.x * 1.04,
                                     std::sin(angle) * headRadii.z * 1.04};
    };
    for (int corner = 0; corner < lidCorners; ++corner) {
        mesh.addShade({{head.x, head.z}, lidCorner(corner), lidCorner(corner + 1)},
                      head.y + headRadii.y + 0.004);
    }
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.42, 0.2, side * 0.085}, {0.06, 0.06, 0.06}, 10, 6);
    }
    addFacingMark(mesh, -0.66, 0.27, 0.34);
    // The legs stay tucked in under the shell's edge: the box, and with it
    // what touches a hedge, is as wide as the widest part drawn.
    for (int leg = -1; leg <= 1; ++leg) {
        for (int side = -1; side <= 1; side += 2) {
            mesh.addEllipsoid({leg * 0.16, 0.1, side * 0.2}, {0.03, 0.14, 0.03}, 8, 6, leg * 0.3,
                              side * 1.0);
        }
    }
    return mesh;
}

MeshBuilder buildHedgehog() {
    MeshBuilder mesh;
    // The skin's bands, each read up its height: fur lighter towards the top
    // as the lamp above lights it, ink all one colour.
    const auto fur = [](double bottom, double top) {
        return [=](Point3 p) {
            return std::array<double, 2>{FurU, (p.y - bottom) / (top - bottom)};
        };
    };
    const MeshBuilder::TextureMap ink = [](Point3) { return std::array<double, 2>{InkU, 0.5}; };
    std::vector<std::array<double, 2>> profile;
    const int rings = 12;
    for (int ring = 0; ring <= rings; ++ring) {
        const double angle = M_PI * ring / rings;
        profile.push_back({ring == 0 || ring == rings ? 0 : std::sin(angle), std::cos(angle)});
    }
    // Every other vertex of every other ring of the back is pushed out into a
    // spine; the spines stay part of one shared-vertex surface and stop short
    // of the face, which is smooth.
    const Point3 centre{0.06, 0.22, 0}, radii{0.34, 0.2, 0.25};
    constexpr double faceEdge = -0.35;
    const auto onBack = [](double x, double y) { return y > -0.2 && x > faceEdge; };
    mesh.setTextureMap([&](Point3 p) {
        // Back on the unit sphere the lathe was turned from: the face is fur;
        // the rest spines, painted from the root (length 1, as the smooth
        // belly is) to the tip (1.45), so that a hedgehog facing away shows
        // no pale patch at its back.
        const double x = (p.x - centre.x) / radii.x, y = (p.y - centre.y) / radii.y,
                     z = (p.z - centre.z) / radii.z;
        const double length = std::sqrt(x * x + y * y + z * z);
        if (x / length < faceEdge)
            return fur(0, 0.42)(p);
        return std::array<double, 2>{SpineU, (length - 1) / 0.45};
    });
    mesh.addLathe(profile, 20, [&](Point3 p, int ring, int segment) {
        const bool spike = onBack(p.x, p.y) && ring % 2 == 1 && segment % 2 == ring / 2 % 2;
        const double spine = spike ? 1.45 : 1.0;
        return Point3{centre.x + p.x * radii.x * spine, centre.y + p.y * radii.y * spine,
                      centre.z + p.z * radii.z * spine};
    });
    // A long pointed snout with a round nose, ears and eyes: the spines are
    // on the back, the face is plainly a face, pale against them.
    mesh.setTextureMap(fur(0.06, 0.36));
    mesh.addEllipsoid({-0.32, 0.15, 0}, {0.17, 0.09, 0.1}, 12, 8, 0.2);
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.2, 0.3, side * 0.1}, {0.03, 0.05, 0.04}, 8, 6);
    }
    mesh.setTextureMap(ink);
    mesh.addEllipsoid({-0.5, 0.12, 0}, {0.04, 0.04, 0.04}, 8, 6);
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.33, 0.21, side * 0.07}, {0.03, 0.03, 0.025}, 8, 6);
    }
    addFacingMark(mesh, -0.64, 0.2, 0.37);
    // The feet as dark as the spines' roots: pale feet at the back would
    // read as a face.
    mesh.setTextureMap([](Point3) { return std::array<double, 2>{SpineU, 0}; });
    for (int side = -1; side <= 1; side += 2) {
        mesh.addEllipsoid({-0.1, 0.04, side * 0.15}, {0.06, 0.04, 0.05}, 8, 6);
        mesh.addEllipsoid({0.22, 0.04, side * 0.15}, {0.06, 0.04, 0.05}, 8, 6);
    }
    return mesh;
}

MeshBuilder buildCarrot() {
    MeshBuilder mesh;
    // Standing on its tip, widest under the leaves; the rings of its skin
    // run round it, so the texture is read up its height.
    mesh.setTextureMap([](Point3 p) { return std::array<double, 2>{FruitU, p.y / 0.78}; });
    mesh.addLathe({{0, 0.78},
                   {0.1, 0.77},
                   {0.15, 0.72},
                   {0.16, 0.62},
                   {0.14, 0.45},
                   {0.1, 0.28},
                   {0.05, 0.12},
                   {0, 0}},
                  14, [](Point3 p, int, int) { return p; });
    mesh.setTextureMap([](Point3 p) { return std::array<double, 2>{LeafU, (p.y - 0.75) / 0.4}; });
    for (int leaf = 0; leaf < 3; ++leaf) {
        const double around = leaf * 2 * M_PI / 3;
        mesh.addEllipsoid({std::cos(around) * 0.06, 0.95, std::sin(around) * 0.06},
                          {0.04, 0.2, 0.04}, 8, 6, 0.35 * std::cos(around),
                          0.35 * std::sin(around));
    }
    // Laid down with a slight lift of the leaves, so that the steep camera
    // sees the whole carrot as it spins.
    mesh.turnAboutZ(M_PI / 2 - 0.3);
    mesh.restOnGround();
    return mesh;
}

MeshBuilder buildStrawberry() {
    MeshBuilder mesh;
    // The seeds are laid on from the side it comes to rest on, across z and
    // up y.
    mesh.setTextureMap([](Point3 p) {
        return std::array<double, 2>{FruitU + 0.2 * p.z / 0.3, p.y / 0.6};
    });
    mesh.addLathe({{0, 0.6},
                   {0.16, 0.59},
                   {0.26, 0.52},
                   {0.3, 0.4},
                   {0.27, 0.25},
                   {0.18, 0.1},
                   {0.06, 0.01},
                   {0, 0}},
                  16, [](Point3 p, int, int) { return p; });
    mesh.setTextureMap([](Point3 p) { return std::array<double, 2>{LeafU, (p.y - 0.55) / 0.25}; });
    for (int leaf = 0; leaf < 5; ++leaf) {
        const double around = leaf * 2 * M_PI / 5;
        mesh.addEllipsoid({std::cos(around) * 0.14, 0.6, std::sin(around) * 0.14},
                          {0.12, 0.025, 0.05}, 8, 6, 0, 0);
    }
    mesh.addEllipsoid({0, 0.68, 0}, {0.025, 0.08, 0.025}, 8, 6);
    // Laid on its side with the hull a little raised, as the carrot is, so
    // that the steep camera sees the seeded berry and not only its leaves.
    mesh.turnAboutZ(M_PI / 2 - 0.35);
    mesh.restOnGround();
    return mesh;
}

MeshBuilder buildBurrow() {
    MeshBuilder mesh;
    // A ring of earth round a hole: from the floor of the hole up the inner
    // wall, over the rim, down the outside and back under the mound. The
    // mound keeps a tenth of a tile clear of each side of its tile and stays
    // low, so that seen from the camera above and south it stands inside its
    // tile and leaves the ends of the hedges round it in view.
    mesh.addLathe({{0, 0.03},
                   {0.08, 0.04},
                   {0.13, 0.09},
                   {0.17, 0.17},
                   {0.23, 0.21},
                   {0.3, 0.18},
                   {0.36, 0.1},
                   {0.4, 0.02},
                   {0.32, 0},
                   {0, 0}},
                  24, [](Point3 p, int, int) { return p; });
    // A bunny is home when its box meets the burrow's, which spans the whole
    // tile as it always has: the drawing shrank, the goal did not.
    mesh.holdBox({-0.5, 0, -0.5}, {0.5, 0.3, 0.5});
    return mesh;
}

MeshBuilder buildHedge() {
    MeshBuilder mesh;
    // A low trimmed hedge on a strip of shade as wide as the hedge may be
    // (0.23 of a tile once scaled): an actor turned by an arrow, running up
    // to 0.1 off the middle of the row beside it, still passes clear, since
    // what blocks is only what is drawn across the way. From the camera above
    // and south the raised leaves lean off the tile line; the shade lies flat
    // on it and shows dark either side of them, so the line reads at a
    // glance. The hedge is kept low for the same reason: the taller it is,
    // the further its top leans from the line it stands on.
    mesh.addShade({{-0.12, -0.5}, {0.12, -0.5}, {0.12, 0.5}, {-0.12, 0.5}}, 0.01);
    mesh.addBox({-0.058, 0, -0.5}, {0.058, 0.17, 0.5});
    for (int bump = 0; bump < 5; ++bump) {
        // The end bumps' reach along z sets the box the game scales to a
        // tile, so their z radius and segments stay as they were.
        const double z = -0.4 + bump * 0.2;
        mesh.addEllipsoid({0, 0.17, z}, {0.078, 0.09, 0.12}, 10, 6);
        mesh.addEllipsoid({0, 0.09, z + 0.1 * (bump < 4)}, {0.075, 0.08, 0.11}, 10, 6);
    }
    return mesh;
}

MeshBuilder buildFence() {
    MeshBuilder mesh;
    // Five pointed pickets across one tile edge, on two rails.
    for (int picket = 0; picket < 5; ++picket) {
        const double z = -0.4 + picket * 0.2;
        mesh.addPrism({{z - 0.06, 0}, {z + 0.06, 0}, {z + 0.06, 0.34}, {z, 0.42}, {z - 0.06, 0.34}},
                      -0.02, 0.02);
    }
    mesh.addBox({0.02, 0.08, -0.5}, {0.05, 0.13, 0.5});
    mesh.addBox({0.02, 0.26, -0.5}, {0.05, 0.31, 0.5});
    return mesh;
}

bool writeMeshes(const std::string& dir) {
    return buildBunny(1).writeVertexFace(dir + "/bunny.mesh", "bunny") &&
           buildBunny(2).writeVertexFace(dir + "/bunny_high.mesh", "bunny, high polygon") &&
           buildBeetle().writeVertexFace(dir + "/beetle.mesh", "beetle") &&
           buildHedgehog().writeTexturedObj(dir + "/hedgehog.obj", "hedgehog",
                                            HedgehogSkin.textureNumber) &&
           buildCarrot().writeTexturedObj(dir + "/carrot.obj", "carrot",
                                          CarrotSkin.textureNumber) &&
           buildStrawberry().writeTexturedObj(dir + "/strawberry.obj", "strawberry",
                                              StrawberrySkin.textureNumber) &&
           buildBurrow().writeObj(dir + "/burrow.obj", "burrow mound") &&
           buildHedge().writeObj(dir + "/hedge.obj", "hedge wall") &&
           buildFence().writeObj(dir + "/fence.obj", "picket fence");
}
