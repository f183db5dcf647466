// What blocks is what is drawn: with the shipped meshes, at the scales and
// speeds the shipped stages give their actors, a walk alongside a hedge or past
// either of its ends goes exactly as the same walk on a board without the
// hedge, down the middle of its row and just after an arrow has turned it,
// when it runs as far off the middle as the arrow window lets it; a walk
// into the hedge is turned by it. Reads data/ from the project root.
#include "assets/asset_registry.h"
#include "assets/data_paths.h"
#include "assets/fault.h"
#include "stage/stage.h"
#include "stage/stage_loader.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The walks run on a 9 x 9 board, well clear of the fence; the hedge stands
// on one side of the middle tile.
constexpr int BoardSide = 9;
constexpr int HedgeTile = 4;
// Every walk covers four tiles from the tile it starts its run on; one away
// from the hedge, which starts beside the middle tile, covers two, to stay
// clear of the fence.
constexpr int WalkTiles = 4;
constexpr int AwayTiles = 2;

// An arrow turns an actor on the first tick its centre is within the window
// of the arrow's, so the actor then runs up to the window off the middle. The
// approach stops short of the window's edge by a margin the float steps of
// the approach cannot cross, so the arrow always turns it on that tick.
constexpr float TurnedOffset = 0.1f - 1e-5f;

// One actor as the shipped stages field it.
struct ActorKind {
    std::string type;
    std::string mesh;
    std::string highMesh;
    double scale;
    double speed;

    bool operator<(const ActorKind& other) const {
        return std::tie(type, mesh, highMesh, scale, speed) <
               std::tie(other.type, other.mesh, other.highMesh, other.scale, other.speed);
    }
};

std::ostream& operator<<(std::ostream& out, const ActorKind& kind) {
    return out << kind.mesh << " (" << kind.type << ", scale " << kind.scale << ", speed "
               << kind.speed << ")";
}

// Where a walk goes, in the frame of the hedge: "along" runs parallel to it,
// "across" towards its far side. The hedge lies between across = 0 (the tile
// it stands on) and across = 1 and spans along = 0. Away from it, the walk
// sets off from a tile beside the hedge with its back to it: facing that way
// from the start, or turned there by an arrow (or, alike, by the fence), an
// actor's box swings round to its length, which must not reach back to the
// hedge behind.
enum class Route { AlongNearSide, AlongFarSide, PastLowEnd, PastHighEnd, Into, AwayFromIt };
// How the walk sets off: down the middle, or turned by an arrow coming from
// the side named, low or high on the other axis, so running off the middle
// towards that side.
enum class Start { Middle, TurnedFromLow, TurnedFromHigh };

struct Walk {
    // The tile side the hedge stands on: NORTH (the hedge runs east-west) or
    // EAST (it runs north-south).
    Direction hedgeSide;
    Route route;
    // +1 heads to higher along (or across), -1 to lower.
    int sense;
    Start start;
};

Direction oppositeOf(Direction d) {
    return clockwiseOf(clockwiseOf(d));
}

// The compass directions of the hedge frame's axes.
Direction alongDirection(Direction hedgeSide, int sense) {
    return hedgeSide == NORTH ? (sense > 0 ? EAST : WEST) : (sense > 0 ? NORTH : SOUTH);
}
Direction acrossDirection(Direction hedgeSide, int sense) {
    return hedgeSide == NORTH ? (sense > 0 ? NORTH : SOUTH) : (sense > 0 ? EAST : WEST);
}

bool runsAlong(Route route) {
    return route == Route::AlongNearSide || route == Route::AlongFarSide;
}

// The way the walk heads once it is running.
Direction heading(const Walk& walk) {
    return runsAlong(walk.route) ? alongDirection(walk.hedgeSide, walk.sense)
                                 : acrossDirection(walk.hedgeSide, walk.sense);
}

std::string walkName(const Walk& walk) {
    static const char* const routes[] = {"AlongNearSide", "AlongFarSide", "PastLowEnd",
                                         "PastHighEnd",   "Into",         "AwayFromIt"};
    std::string name = std::string("HedgeOn") + (walk.hedgeSide == NORTH ? "North" : "East") +
                       "Side_" + routes[static_cast<int>(walk.route)] + "_Heading";
    const std::string d = directionName(heading(walk));
    name += static_cast<char>(d[0] - 'a' + 'A') + d.substr(1);
    if (walk.start == Start::Middle) {
        return name + "_DownTheMiddle";
    }
    const Direction from =
        runsAlong(walk.route)
            ? acrossDirection(walk.hedgeSide, walk.start == Start::TurnedFromLow ? -1 : 1)
            : alongDirection(walk.hedgeSide, walk.start == Start::TurnedFromLow ? -1 : 1);
    const std::string f = directionName(from);
    return name + "_TurnedComingFrom" + static_cast<char>(f[0] - 'a' + 'A') + f.substr(1);
}

void PrintTo(const Walk& walk, std::ostream* out) {
    *out << walkName(walk);
}

std::vector<Walk> everyWalk() {
    std::vector<Walk> walks;
    for (Direction side : {NORTH, EAST}) {
        for (Route route : {Route::AlongNearSide, Route::AlongFarSide, Route::PastLowEnd,
                            Route::PastHighEnd, Route::Into, Route::AwayFromIt}) {
            for (int sense : {1, -1}) {
                for (Start start : {Start::Middle, Start::TurnedFromLow, Start::TurnedFromHigh}) {
                    walks.push_back({side, route, sense, start});
                }
            }
        }
    }
    return walks;
}

// The tile the walk's run begins on, in the hedge frame: two tiles before the
// hedge's span or line, on the row or column the route takes; away from it,
// the tile on the side of the hedge the walk leaves.
struct FrameTile {
    int along;
    int across;
};

FrameTile runStart(const Walk& walk) {
    switch (walk.route) {
    case Route::AlongNearSide:
        return {-2 * walk.sense, 0};
    case Route::AlongFarSide:
        return {-2 * walk.sense, 1};
    case Route::PastLowEnd:
        return {-1, walk.sense > 0 ? -2 : 3};
    case Route::PastHighEnd:
        return {1, walk.sense > 0 ? -2 : 3};
    case Route::AwayFromIt:
        return {0, walk.sense > 0 ? 1 : 0};
    case Route::Into:
        break;
    }
    return {0, walk.sense > 0 ? -2 : 3};
}

// Board tile (column from the west, row from the south) of a frame tile.
std::pair<int, int> boardTile(Direction hedgeSide, FrameTile t) {
    return hedgeSide == NORTH ? std::make_pair(HedgeTile + t.along, HedgeTile + t.across)
                              : std::make_pair(HedgeTile + t.across, HedgeTile + t.along);
}

// Where the actor stands and which way it faces after each tick.
struct Pose {
    float x;
    float z;
    Direction direction;

    bool operator==(const Pose& other) const {
        return x == other.x && z == other.z && direction == other.direction;
    }
};

std::ostream& operator<<(std::ostream& out, const Pose& pose) {
    return out << "(" << pose.x << ", " << pose.z << ") facing " << directionName(pose.direction);
}

class HedgeWalks : public testing::TestWithParam<Walk> {
protected:
    static void SetUpTestSuite() {
        fillDataPaths();
        registry = new AssetRegistry();
        assetRegistry = registry;
        // Broken content leaves the actors unknown, which every case then
        // fails on: a failure here would only skip them.
        if (faultPending())
            return;
        std::set<ActorKind> found;
        for (int index = 0; index < StageCount; ++index) {
            const StageDescription d = StageLoader::load(stagePaths[index]);
            for (const ObjectDescription& object : d.objects) {
                if (object.type == "bunny") {
                    found.insert(
                        {object.type, object.mesh, object.highMesh, d.bunnyScale, d.bunnySpeed});
                } else if (object.type == "enemy") {
                    found.insert(
                        {object.type, object.mesh, object.highMesh, d.enemyScale, d.enemySpeed});
                } else if (object.type == "wall") {
                    hedgeMeshes.insert(object.mesh);
                }
            }
            if (!d.groundTextures.empty())
                groundTexture = d.groundTextures.front();
        }
        kinds.assign(found.begin(), found.end());
    }
    static void TearDownTestSuite() {
        kinds.clear();
        hedgeMeshes.clear();
        assetRegistry = nullptr;
        delete registry;
        registry = nullptr;
        releaseDataPaths();
    }

    // A board with the actor on the walk's run start tile, heading the walk's
    // way, and the hedge when withHedge.
    std::unique_ptr<Stage> board(const ActorKind& kind, const std::string& hedgeMesh,
                                 bool withHedge) const {
        const Walk& walk = GetParam();
        const auto [i, j] = boardTile(walk.hedgeSide, runStart(walk));
        const double bunnyScale = kind.type == "bunny" ? kind.scale : 1.0;
        const double enemyScale = kind.type == "enemy" ? kind.scale : 1.0;
        const double bunnySpeed = kind.type == "bunny" ? kind.speed : 0.0;
        const double enemySpeed = kind.type == "enemy" ? kind.speed : 0.0;
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\"?>\n<stage xSize=\"" << BoardSide << "\" ySize=\"" << BoardSide
            << "\" name=\"Walks\">\n"
            << "<arrows north=\"1\" south=\"1\" east=\"1\" west=\"1\"/>\n"
            << "<shaders bunny=\"Toon\" enemy=\"_FF\" wall=\"_FF\"/>\n"
            << "<environment bunnyScale=\"" << bunnyScale << "\" bunnySpeed=\"" << bunnySpeed
            << "\" enemyScale=\"" << enemyScale << "\" enemySpeed=\"" << enemySpeed
            << "\" bonusScale=\"1\" bonusRotate=\"0\" wallMaterial=\"GreenPlastic\"><texture>"
            << groundTexture << "</texture></environment>\n"
            << "<agent type=\"" << kind.type << "\" mesh=\"" << kind.mesh << "\" highmesh=\""
            << kind.highMesh << "\"><direction>" << directionName(heading(walk))
            << "</direction><material>White</material><position x=\"" << i << "\" y=\"" << j
            << "\"/></agent>\n";
        if (withHedge) {
            xml << "<gametile><position x=\"" << HedgeTile << "\" y=\"" << HedgeTile
                << "\"/><wall mesh=\"" << hedgeMesh << "\">" << directionName(walk.hedgeSide)
                << "</wall></gametile>\n";
        }
        xml << "</stage>\n";
        auto stage = std::make_unique<Stage>(dir.write("walk.xml", xml.str()).c_str(), registry);
        if (walk.start != Start::Middle) {
            // The actor comes onto the start tile from the side, is turned by
            // an arrow there and runs off the middle towards that side.
            const int from = walk.start == Start::TurnedFromLow ? -1 : 1;
            const Direction side = runsAlong(walk.route) ? acrossDirection(walk.hedgeSide, from)
                                                         : alongDirection(walk.hedgeSide, from);
            GameObject& actor = actorOf(*stage);
            const Vector3 outward = directionVector(side);
            const float approach = TurnedOffset + 3.0f * static_cast<float>(kind.speed);
            actor.position.x = stage->tiles[i][j].centre.x + outward.x * approach;
            actor.position.z = stage->tiles[i][j].centre.z + outward.z * approach;
            actor.setDirection(oppositeOf(side));
            stage->layArrowObject(i, j, heading(walk));
        }
        return stage;
    }

    static GameObject& actorOf(Stage& stage) {
        return stage.bunnies.empty() ? static_cast<GameObject&>(*stage.enemies.at(0))
                                     : static_cast<GameObject&>(*stage.bunnies.at(0));
    }

    // The poses after each tick until the run has covered its four tiles; the
    // approach to a turning arrow comes first.
    std::vector<Pose> walkOn(Stage& stage, const ActorKind& kind) const {
        const int approachTicks = GetParam().start == Start::Middle ? 0 : 3;
        const int tiles = GetParam().route == Route::AwayFromIt ? AwayTiles : WalkTiles;
        const int ticks = approachTicks + static_cast<int>(std::lround(tiles / kind.speed));
        std::vector<Pose> poses;
        Vector3* focus = nullptr;
        for (int tick = 0; tick < ticks; ++tick) {
            EXPECT_EQ(stage.runningTick(focus), StepResult::Continue) << "tick " << tick;
            const GameObject& actor = actorOf(stage);
            poses.push_back({actor.position.x, actor.position.z, actor.direction});
        }
        return poses;
    }

    static AssetRegistry* registry;
    static std::vector<ActorKind> kinds;
    static std::set<std::string> hedgeMeshes;
    static std::string groundTexture;
    ScratchDirectory dir;
};

AssetRegistry* HedgeWalks::registry = nullptr;
std::vector<ActorKind> HedgeWalks::kinds;
std::set<std::string> HedgeWalks::hedgeMeshes;
std::string HedgeWalks::groundTexture;

// How far the turned walk runs off the middle of its row, on the axis across
// its heading.
float offMiddle(const Pose& pose, const Stage& stage, const Walk& walk) {
    const auto [i, j] = boardTile(walk.hedgeSide, runStart(walk));
    const Vector3& centre = stage.tiles[i][j].centre;
    const Direction d = heading(walk);
    return d == NORTH || d == SOUTH ? pose.x - centre.x : pose.z - centre.z;
}

TEST_P(HedgeWalks, EndsAsWithoutTheHedgeAlongsideOrPastItAndTurnsWalkingIntoIt) {
    const Walk& walk = GetParam();
    ASSERT_FALSE(kinds.empty());
    ASSERT_FALSE(hedgeMeshes.empty());
    for (const std::string& hedgeMesh : hedgeMeshes) {
        for (const ActorKind& kind : kinds) {
            SCOPED_TRACE(testing::Message() << kind << " by a " << hedgeMesh);
            std::unique_ptr<Stage> hedged = board(kind, hedgeMesh, true);
            std::unique_ptr<Stage> open = board(kind, hedgeMesh, false);
            ASSERT_EQ(hedged->walls.size(), 1u);
            ASSERT_TRUE(open->walls.empty());
            const std::vector<Pose> withHedge = walkOn(*hedged, kind);
            const std::vector<Pose> without = walkOn(*open, kind);

            if (walk.start != Start::Middle) {
                // The arrow turned it on the last tick of the approach, as
                // far off the middle as the window allows.
                const Pose& turned = without.at(2);
                ASSERT_EQ(turned.direction, heading(walk));
                EXPECT_GT(std::fabs(offMiddle(turned, *open, walk)), 0.0999f);
            }
            const std::size_t running = walk.start == Start::Middle ? 0 : 2;
            for (std::size_t tick = running; tick < without.size(); ++tick) {
                ASSERT_EQ(without[tick].direction, heading(walk)) << "turned on an open board";
            }

            std::size_t first = 0;
            while (first < withHedge.size() && withHedge[first] == without[first]) {
                ++first;
            }
            if (walk.route != Route::Into) {
                EXPECT_EQ(first, withHedge.size())
                    << "the hedge changed the walk at tick " << first << ": " << withHedge.at(first)
                    << " against " << without.at(first) << " without it; the walk ends at "
                    << withHedge.back() << " against " << without.back();
                continue;
            }
            // Into the hedge: the first difference is the bounce, a turn
            // clockwise next to the hedge, and the walk ends elsewhere.
            ASSERT_LT(first, withHedge.size()) << "walked through the hedge";
            const Pose& bounced = withHedge[first];
            EXPECT_EQ(bounced.direction, clockwiseOf(heading(walk)));
            const Vector3& hedgeAt = hedged->walls[0]->position;
            EXPECT_LE(std::fabs(bounced.x - hedgeAt.x) + std::fabs(bounced.z - hedgeAt.z), 0.75f)
                << "turned at " << bounced << ", away from the hedge";
            EXPECT_FALSE(withHedge.back() == without.back());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedContent, HedgeWalks, testing::ValuesIn(everyWalk()),
                         [](const testing::TestParamInfo<Walk>& info) {
                             return walkName(info.param);
                         });

} // namespace
