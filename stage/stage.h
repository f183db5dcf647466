#pragma once

#include "assets/asset_registry.h"
#include "assets/material.h"
#include "render/cel_shaded_object.h"
#include "render/tree.h"
#include "stage/game_object.h"
#include "stage/stage_description.h"
#include "stage/world_box.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One floor tile, 1.0 world unit square, lying in the x-z plane.
struct Tile {
    // The OpenGL texture name drawn now; an arrow picture while an arrow lies here.
    unsigned int texture = 0;
    // The ground texture the tile was built with.
    unsigned int baseTexture = 0;
    Material material = White;
    Vector3 normal{0.0f, 1.0f, 0.0f};
    // North-west, south-west, south-east, north-east.
    Vector3 corners[4];
    float size = 1.0f;
    Vector3 centre;
};

// What one simulation step ends with.
enum class StepResult : std::int32_t { Continue = 0, Lost = 1, Won = 2 };

// An actor turns at an arrow only while its centre is this close to the
// arrow's on x and on z, inclusive: the single-precision 0.1 compared in
// double precision, 0.10000000149011612.
constexpr double ArrowWindow = 0.1f;

// True when two coordinates on one axis lie within the arrow window.
bool withinArrowWindow(float a, float b);

// The world of the stage being played, built from one stage file: the board,
// the fixed things on it, the actors, the bonuses, the player's arrows, the
// score and the arrows still to place. Everything runs without a window; only
// drawing needs one. The HUD holds the addresses of arrowsLeft, score and
// description.name, so a Stage is never copied or moved.
class Stage {
public:
    // A collectable worth value points.
    class BonusObject : public GameObject {
    public:
        using GameObject::GameObject;
        std::int32_t value = 0;
    };

    // An arrow the player laid on a tile. It never moves; whatever passes over
    // its centre turns to arrowDirection.
    class DirectionObject : public GameObject {
    public:
        using GameObject::GameObject;
        Direction arrowDirection = NONE;
    };

    // Loads the stage file at path and builds the board and everything on it,
    // looking meshes and textures up in registry. A stage file that cannot be
    // read or does not fit on its board is reported as a fault with status -1
    // (assets/fault.h), which ends the game; with the fault pending the stage
    // holds nothing, or what it built from stand-ins for names not found, and
    // is only to be destroyed.
    explicit Stage(const char* path, AssetRegistry* registry = assetRegistry);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // Creates the objects the description lists. Goals and walls are made only
    // once: they are dropped from the description afterwards.
    void placeObjects();
    // Deletes the bunnies, enemies and bonuses, and the ones a run took out of
    // their lists.
    void clearActors();
    // Another attempt with the same arrows: actors and bonuses back at their
    // start, score 0.
    void restart();
    // restart, and also every arrow removed, every tile back to its ground
    // texture and the arrow stock back to the allowances.
    void resetAll();
    // Moves object half a tile towards the side of tile that side names
    // ("north", "south", "east" or "west"); any other text leaves it.
    static void placeOnTileSide(const std::string& side, const Tile& tile, GameObject& object);

    // Lays an arrow of direction d on tile (i, j), as the player's placement
    // does: a DirectionObject on the "empty" mesh over the tile's centre,
    // standing on the board, in the arrow map under the tile's key, replacing
    // any arrow there. The tile's picture and the arrow stock are the caller's.
    DirectionObject& layArrowObject(int i, int j, Direction d);

    // One tick of a run, as the game's timer runs it: spinBonuses, moveActors,
    // step. Everything that plays a stage (the game, the solver, the tests)
    // runs ticks through here, so they all see the same timing.
    StepResult runningTick(Vector3*& focus);
    // Every tick in the game screen: turns every bonus by its spin.
    void spinBonuses();
    // Every running tick, before step: moves the bunnies, then the enemies.
    void moveActors();
    // One pass of interactions after moveActors. On Lost or Won, focus points
    // at the position of the object the camera is to fly to; that object stays
    // alive until the next restart, resetAll or the end of the stage. Allocates
    // nothing.
    StepResult step(Vector3*& focus);

    // The fences and the walls; enemies bounce off them.
    std::vector<std::unique_ptr<GameObject>> scenery;
    // The walls only, owned by scenery; bunnies bounce off them.
    std::vector<GameObject*> walls;
    std::vector<std::unique_ptr<CelShadedObject>> bunnies;
    std::vector<std::unique_ptr<CelShadedObject>> enemies;
    std::vector<std::unique_ptr<GameObject>> goals;
    // Bonuses not yet collected.
    std::vector<std::unique_ptr<BonusObject>> bonuses;
    // Four invisible boxes along the board edges; bunnies bounce off them.
    std::vector<std::unique_ptr<GameObject>> boundaries;
    // One per tree of the description, with its display lists.
    std::vector<std::unique_ptr<Tree>> trees;
    // By tile key; at most one arrow per tile.
    std::map<int, std::unique_ptr<DirectionObject>> arrows;
    // Points of the current attempt.
    std::int32_t score = 0;
    StageDescription description;
    // tiles[i][j]: column i from the west edge, row j from the south edge.
    std::vector<std::vector<Tile>> tiles;
    AssetRegistry* registry;
    // Arrows still to place, by Direction (north, south, east, west).
    std::int32_t arrowsLeft[4] = {0, 0, 0, 0};

private:
    void buildBoard();
    void addFence(const Tile& tile, Direction edge, Mesh* mesh);
    void addEdgeBox(const Vector3& scale, const Vector3& position);
    void resetArrowStock();

    // Measures the fences, walls, edge boxes and goals again.
    void measureFixedObjects();
    void turnAtArrows(GameObject& actor);
    void collectBonuses(GameObject& bunny);
    // Takes the bunny or bonus at index out of its list; it lives on in retired.
    template <typename T> void retire(std::vector<std::unique_ptr<T>>& list, std::size_t index);

    // Bunnies and bonuses a run took out of their lists. The camera may still
    // fly to one of them, so they are released only by the next clearActors.
    // Its capacity is reserved when the actors are placed, so a step never
    // allocates.
    std::vector<std::unique_ptr<GameObject>> retired;

    // The world boxes of scenery, walls, boundaries and goals, in list order.
    // Those objects never move once the stage is built, so the step compares
    // against these instead of measuring them again every tick; the lists are
    // measured again should their lengths ever change.
    std::vector<WorldBox> sceneryBoxes;
    std::vector<WorldBox> wallBoxes;
    std::vector<WorldBox> boundaryBoxes;
    std::vector<WorldBox> goalBoxes;
    // The boxes of the bunnies still out, as the bunnies' part of this tick's
    // step left them: no enemy moves a bunny, so every enemy is checked
    // against these instead of measuring each bunny again per enemy.
    std::vector<WorldBox> bunnyBoxes;
};
