#include "stage/stage.h"

#include "assets/content_names.h"
#include "assets/fault.h"
#include "stage/board_grid.h"
#include "stage/stage_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Stages are a few tiles across; the limit keeps a size that wrapped from a
// negative number in the file from asking for billions of tiles.
constexpr std::uint32_t MaxBoardSide = 256;

constexpr float OutlineWidth = 5.0f;

// The loader copies what the file says; a stage must also fit on its board
// before anything is built from it. False after reporting the first misfit.
bool fitsBoard(const StageDescription& description, const char* path) {
    const char* misfit = description.xSize == 0 || description.ySize == 0
                             ? "the board has no rows or columns"
                         : description.xSize > MaxBoardSide || description.ySize > MaxBoardSide
                             ? "the board is larger than 256 tiles on a side"
                         : description.groundTextures.empty() ? "no ground texture defined"
                                                              : nullptr;
    if (misfit != nullptr) {
        reportFault(-1, FaultStream::Error, "%s : %s\n", path, misfit);
        return false;
    }
    for (const ObjectDescription& object : description.objects) {
        if (object.x < 0 || object.y < 0 ||
            static_cast<std::uint32_t>(object.x) >= description.xSize ||
            static_cast<std::uint32_t>(object.y) >= description.ySize) {
            reportFault(-1, FaultStream::Error, "%s : %s at (%d, %d) is outside the board\n", path,
                        object.type.c_str(), object.x, object.y);
            return false;
        }
    }
    return true;
}

// Walls, fences and objects name their material; "White" is not among the
// names materialByName knows.
const Material* namedMaterial(const std::string& name) {
    return name == "White" ? &White : materialByName(name.c_str());
}

// Turns a new object to the direction its description names (its speed is
// still 0, so it only turns) and gives it its material.
void faceAndDress(GameObject& object, const ObjectDescription& d) {
    const Direction direction = directionFromName(d.direction.c_str());
    if (direction != NONE) {
        object.setDirection(direction);
    }
    object.material = namedMaterial(d.material);
}

// Centres object on tile with the bottom of its box resting on the tile.
void standOnTile(GameObject& object, const Tile& tile) {
    const float height = object.mesh->boxMax.y - object.mesh->boxMin.y;
    object.position =
        Vector3(tile.centre.x, tile.centre.y + height * 0.5f * object.scale.y, tile.centre.z);
}

} // namespace

Stage::Stage(const char* path, AssetRegistry* registry)
    : description(StageLoader::load(path)), registry(registry) {
    // After a fault the stage stays empty: nothing is built from a file that
    // was not read to its end or does not fit its board.
    if (faultPending() || !fitsBoard(description, path)) {
        return;
    }
    buildBoard();
    placeObjects();
    // A tree looks its textures up as it is made, so a stage naming a missing
    // one stops while it is built, like every other name.
    for (const TreeDescription& tree : description.trees)
        trees.push_back(std::make_unique<Tree>(tree, *registry));
    score = 0;
    resetArrowStock();
    measureFixedObjects();
}

Stage::~Stage() {
    clearActors();
    goals.clear();
    walls.clear();
    scenery.clear();
    boundaries.clear();
    arrows.clear();
    tiles.clear();
}

void Stage::buildBoard() {
    const std::uint32_t columns = description.xSize;
    const std::uint32_t rows = description.ySize;
    const std::vector<std::string>& ground = description.groundTextures;

    tiles.assign(columns, std::vector<Tile>(rows));
    // Centres are accumulated a whole unit at a time from the south-west tile.
    const float startX = -(static_cast<float>(columns) - 1.0f) / 2.0f;
    const float startZ = (static_cast<float>(rows) - 1.0f) / 2.0f;
    float x = startX;
    for (std::uint32_t i = 0; i < columns; ++i, x += 1.0f) {
        float z = startZ;
        for (std::uint32_t j = 0; j < rows; ++j, z -= 1.0f) {
            Tile& tile = tiles[i][j];
            tile.centre = Vector3(x, 0.0f, z);
            const float h = tile.size / 2.0f;
            const Vector3& c = tile.centre;
            tile.corners[0] = Vector3(c.x - h, c.y, c.z - h);
            tile.corners[1] = Vector3(c.x - h, c.y, c.z + h);
            tile.corners[2] = Vector3(c.x + h, c.y, c.z + h);
            tile.corners[3] = Vector3(c.x + h, c.y, c.z - h);
            tile.normal =
                cross(tile.corners[1] - tile.corners[0], tile.corners[3] - tile.corners[0]);
            normalize(tile.normal);
            tile.texture = registry->findTexture(ground[(i + j) % ground.size()])->textureId;
            tile.baseTexture = tile.texture;
            tile.material = White;
            // Looked up after the tile's ground texture, tile by tile, so a
            // stage missing both is reported by its ground texture's name.
            Mesh* fence = registry->findMesh(ContentNames::FenceMesh);

            if (j == 0) {
                addFence(tile, SOUTH, fence);
            }
            if (j == rows - 1) {
                addFence(tile, NORTH, fence);
            }
            if (i == columns - 1) {
                addFence(tile, EAST, fence);
            }
            if (i == 0) {
                addFence(tile, WEST, fence);
            }
        }
    }

    // Each box is 0.1 thick (the empty mesh is 0.5 wide), one unit high and
    // twice the length of its edge.
    const float width = static_cast<float>(columns);
    const float depth = static_cast<float>(rows);
    addEdgeBox(Vector3(0.2f, 1.0f, 2.0f * depth), Vector3(-width / 2.0f, 0.5f, 0.0f));
    addEdgeBox(Vector3(0.2f, 1.0f, 2.0f * depth), Vector3(width / 2.0f, 0.5f, 0.0f));
    addEdgeBox(Vector3(2.0f * width, 1.0f, 0.2f), Vector3(0.0f, 0.5f, -depth / 2.0f));
    addEdgeBox(Vector3(2.0f * width, 1.0f, 0.2f), Vector3(0.0f, 0.5f, depth / 2.0f));
}

void Stage::addFence(const Tile& tile, Direction edge, Mesh* mesh) {
    auto fence = std::make_unique<GameObject>(mesh);
    const Vector3 outward = directionVector(edge) * (tile.size / 2.0f);
    fence->position = tile.centre + Vector3(outward.x, fence->halfExtents().y, outward.z);
    fence->material = namedMaterial(description.wallMaterial);
    fence->setDirection(edge);
    scenery.push_back(std::move(fence));
}

void Stage::addEdgeBox(const Vector3& scale, const Vector3& position) {
    auto box = std::make_unique<GameObject>(registry->findMesh(ContentNames::EmptyMesh));
    box->scale = scale;
    box->position = position;
    boundaries.push_back(std::move(box));
}

void Stage::placeObjects() {
    for (const ObjectDescription& d : description.objects) {
        const Tile& tile = tiles[d.x][d.y];
        if (d.type == "bunny" || d.type == "enemy") {
            const bool isBunny = d.type == "bunny";
            // The alternate mesh is looked up first.
            Mesh* high = d.hasHighMesh ? registry->findMesh(d.highMesh) : nullptr;
            auto actor = std::make_unique<CelShadedObject>(registry->findMesh(d.mesh), high,
                                                           isBunny, OutlineWidth);
            faceAndDress(*actor, d);
            actor->setSpeed(
                static_cast<float>(isBunny ? description.bunnySpeed : description.enemySpeed));
            actor->scale = actor->scale * static_cast<float>(isBunny ? description.bunnyScale
                                                                     : description.enemyScale);
            standOnTile(*actor, tile);
            (isBunny ? bunnies : enemies).push_back(std::move(actor));
        } else if (d.type == "bonus") {
            auto bonus = std::make_unique<BonusObject>(registry->findMesh(d.mesh));
            bonus->value = d.value;
            faceAndDress(*bonus, d);
            bonus->scale = bonus->scale * static_cast<float>(description.bonusScale);
            bonus->spin = static_cast<float>(description.bonusRotate);
            standOnTile(*bonus, tile);
            bonuses.push_back(std::move(bonus));
        } else {
            auto object = std::make_unique<GameObject>(registry->findMesh(d.mesh));
            faceAndDress(*object, d);
            standOnTile(*object, tile);
            if (d.type == "goal") {
                goals.push_back(std::move(object));
            } else if (d.type == "wall") {
                // Turned to face its side, the wall stands on that edge of the tile.
                placeOnTileSide(d.direction, tile, *object);
                walls.push_back(object.get());
                scenery.push_back(std::move(object));
            }
            // Any other type takes no part in the stage and is released here.
        }
    }

    description.objects.erase(std::remove_if(description.objects.begin(), description.objects.end(),
                                             [](const ObjectDescription& d) {
                                                 return d.type == "goal" || d.type == "wall";
                                             }),
                              description.objects.end());
    // Every bunny and bonus a run can take out of its list has room waiting.
    retired.reserve(bunnies.size() + bonuses.size());
    bunnyBoxes.reserve(bunnies.size());
}

void Stage::clearActors() {
    bunnies.clear();
    enemies.clear();
    bonuses.clear();
    retired.clear();
}

void Stage::restart() {
    clearActors();
    placeObjects();
    score = 0;
}

void Stage::resetAll() {
    restart();
    for (std::vector<Tile>& column : tiles) {
        for (Tile& tile : column) {
            tile.texture = tile.baseTexture;
        }
    }
    arrows.clear();
    resetArrowStock();
}

Stage::DirectionObject& Stage::layArrowObject(int i, int j, Direction d) {
    const Tile& tile = tiles[i][j];
    auto arrow = std::make_unique<DirectionObject>(registry->findMesh(ContentNames::EmptyMesh));
    arrow->arrowDirection = d;
    arrow->position = Vector3(tile.centre.x, arrow->halfExtents().y, tile.centre.z);
    DirectionObject& laid = *arrow;
    arrows[tileKey(i, j)] = std::move(arrow);
    return laid;
}

void Stage::resetArrowStock() {
    arrowsLeft[NORTH] = description.northArrows;
    arrowsLeft[SOUTH] = description.southArrows;
    arrowsLeft[EAST] = description.eastArrows;
    arrowsLeft[WEST] = description.westArrows;
}

void Stage::placeOnTileSide(const std::string& side, const Tile& tile, GameObject& object) {
    const Direction d = side == "north"   ? NORTH
                        : side == "south" ? SOUTH
                        : side == "east"  ? EAST
                        : side == "west"  ? WEST
                                          : NONE;
    object.position += directionVector(d) * (tile.size / 2.0f);
}
