#include "tools/generator/candidate_stage.h"

#include "tools/generator/split_mix.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// The shipped stages' environment and content names, from the lists in data/.
constexpr double ActorScale = 0.75;
constexpr double BunnySpeed = 0.05;
constexpr double EnemySpeed = 0.04;
constexpr double BonusScale = 0.6;
constexpr double BonusRotate = 4.0;
// The hedge greens: no enemy wears either, so a hedge never reads as one.
constexpr const char* HedgeMaterials[] = {"GreenShiny", "GreenPlastic"};
// The ground pictures the shipped stages mix; bare soil was taken by
// play-testers for ground with a rule of its own, so it is left out.
constexpr const char* Grounds[] = {"tile_grass_light", "tile_grass_dark", "tile_clover"};

struct EnemyKind {
    const char* mesh;
    const char* material;
};
constexpr EnemyKind Enemies[] = {{"beetle", "Obsidian"}, {"hedgehog", "Brown"}};

struct BonusKind {
    const char* mesh;
    int value;
};
constexpr BonusKind Bonuses[] = {{"carrot", 100}, {"strawberry", 200}};

using Tile = std::pair<int, int>;

ObjectDescription object(const char* type, const char* mesh, const char* material,
                         const char* direction, Tile tile) {
    ObjectDescription o;
    o.type = type;
    o.mesh = mesh;
    o.material = material;
    o.direction = direction;
    o.x = tile.first;
    o.y = tile.second;
    return o;
}

ObjectDescription agent(const char* type, const char* mesh, const char* highMesh,
                        const char* material, const char* direction, Tile tile) {
    ObjectDescription o = object(type, mesh, material, direction, tile);
    o.hasHighMesh = true;
    o.highMesh = highMesh;
    return o;
}

int distance(Tile a, Tile b) {
    return std::abs(a.first - b.first) + std::abs(a.second - b.second);
}

// A bunny on a tile of one of the four edges, heading along that edge or
// straight across the board, never into the fence beside it.
std::pair<Tile, const char*> bunnyStart(const CandidateShape& shape, SplitMix& random) {
    const int w = shape.width;
    const int h = shape.height;
    switch (random.below(4)) {
    case 0: { // west edge
        const int j = random.between(0, h - 1);
        const char* ways[] = {"east", j < h - 1 ? "north" : "east", j > 0 ? "south" : "east"};
        return {{0, j}, ways[random.below(3)]};
    }
    case 1: { // east edge
        const int j = random.between(0, h - 1);
        const char* ways[] = {"west", j < h - 1 ? "north" : "west", j > 0 ? "south" : "west"};
        return {{w - 1, j}, ways[random.below(3)]};
    }
    case 2: { // south edge
        const int i = random.between(0, w - 1);
        const char* ways[] = {"north", i < w - 1 ? "east" : "north", i > 0 ? "west" : "north"};
        return {{i, 0}, ways[random.below(3)]};
    }
    default: { // north edge
        const int i = random.between(0, w - 1);
        const char* ways[] = {"south", i < w - 1 ? "east" : "south", i > 0 ? "west" : "south"};
        return {{i, h - 1}, ways[random.below(3)]};
    }
    }
}

// A heading for an enemy on tile that does not point into the fence beside
// it: one facing the fence turns at once, and its mark, half hidden by the
// fence, told play-testers the wrong way.
const char* heading(const CandidateShape& shape, Tile tile, SplitMix& random) {
    std::vector<const char*> open;
    if (tile.second < shape.height - 1) {
        open.push_back("north");
    }
    if (tile.second > 0) {
        open.push_back("south");
    }
    if (tile.first < shape.width - 1) {
        open.push_back("east");
    }
    if (tile.first > 0) {
        open.push_back("west");
    }
    return open[random.below(open.size())];
}

// A tile nothing stands on yet, at least `away` tiles from every tile of
// `from`; false when a few tries find none.
bool freeTile(const CandidateShape& shape, SplitMix& random, const std::set<Tile>& taken,
              const std::vector<Tile>& from, int away, Tile& tile) {
    for (int attempt = 0; attempt < 40; ++attempt) {
        const Tile t{random.between(0, shape.width - 1), random.between(0, shape.height - 1)};
        const bool far =
            std::all_of(from.begin(), from.end(), [&](Tile f) { return distance(f, t) >= away; });
        if (taken.count(t) == 0 && far) {
            tile = t;
            return true;
        }
    }
    return false;
}

// A straight run of hedges along tile sides inside the board: the north sides
// of a row of tiles below the top row, or the east sides of a column of tiles
// left of the last column, so none stands on the fence.
void addHedgeRun(StageDescription& stage, const CandidateShape& shape, SplitMix& random,
                 std::set<std::pair<Tile, bool>>& sides) {
    const bool across = random.oneIn(2);
    const int along = across ? shape.width : shape.height;
    const int length = random.between(2, std::max(2, std::min(4, along - 2)));
    const int start = random.between(0, along - length);
    const int line =
        across ? random.between(0, shape.height - 2) : random.between(0, shape.width - 2);
    for (int k = start; k < start + length; ++k) {
        const Tile tile = across ? Tile{k, line} : Tile{line, k};
        if (!sides.insert({tile, across}).second) {
            continue;
        }
        ObjectDescription wall = object("wall", "hedge", "", across ? "north" : "east", tile);
        wall.material = stage.wallMaterial;
        stage.objects.push_back(wall);
    }
}

// Trees on both sides of the board, a little beyond its east and west edges
// and spread from its north edge to a little past its south edge, where the
// camera shows them; in world units, as the stage file gives them.
void addTrees(StageDescription& stage, const CandidateShape& shape, SplitMix& random) {
    const int perSide = shape.height >= 7 ? 3 : 2;
    for (const double side : {-1.0, 1.0}) {
        for (int k = 0; k < perSide; ++k) {
            TreeDescription tree;
            const double beyond = 2.0 + 0.5 * random.between(0, 3);
            tree.x = static_cast<float>(side * (shape.width / 2.0 + beyond));
            const double northEdge = -shape.height / 2.0 - 1.0;
            const double span = shape.height + 3.0;
            const double z = northEdge + span * (k + 0.5) / perSide + 0.5 * random.between(-1, 1);
            tree.z = static_cast<float>(z);
            tree.leafTexture = "leaves";
            tree.trunkTexture = "bark";
            stage.trees.push_back(tree);
        }
    }
}

} // namespace

StageDescription candidateStage(const CandidateShape& shape, std::uint64_t seed) {
    SplitMix random(seed);
    StageDescription stage;
    stage.xSize = static_cast<std::uint32_t>(shape.width);
    stage.ySize = static_cast<std::uint32_t>(shape.height);
    stage.name = shape.name;
    stage.bunnyShader = "Toon";
    stage.enemyShader = "_FF";
    stage.wallShader = "_FF";
    stage.bunnyScale = ActorScale;
    stage.bunnySpeed = BunnySpeed;
    stage.enemyScale = ActorScale;
    stage.enemySpeed = EnemySpeed;
    stage.bonusScale = BonusScale;
    stage.bonusRotate = BonusRotate;
    stage.wallMaterial = HedgeMaterials[random.below(2)];
    const std::size_t first = random.below(3);
    const std::size_t second = (first + 1 + random.below(2)) % 3;
    stage.groundTextures = {Grounds[first], Grounds[second]};
    setAllowance(stage, {shape.arrows, shape.arrows, shape.arrows, shape.arrows});
    addTrees(stage, shape, random);

    std::set<Tile> taken;
    std::vector<Tile> bunnies;
    const int bunnyCount = shape.arrows >= 3 && random.oneIn(3) ? 2 : 1;
    for (int k = 0; k < bunnyCount; ++k) {
        auto [tile, heading] = bunnyStart(shape, random);
        if (!taken.insert(tile).second) {
            continue;
        }
        bunnies.push_back(tile);
        stage.objects.push_back(agent("bunny", "bunny", "bunny_high", "White", heading, tile));
    }

    const int reach = (shape.width + shape.height) / 2;
    const int burrowCount = bunnyCount == 2 || random.oneIn(3) ? 2 : 1;
    std::vector<Tile> burrows;
    for (int k = 0; k < burrowCount; ++k) {
        Tile tile;
        if (freeTile(shape, random, taken, bunnies, reach, tile)) {
            taken.insert(tile);
            burrows.push_back(tile);
        }
    }

    const int enemies = std::min(4, 1 + static_cast<int>(random.below(2)) + shape.arrows / 3);
    std::vector<Tile> keepAway = bunnies;
    keepAway.insert(keepAway.end(), burrows.begin(), burrows.end());
    for (int k = 0; k < enemies; ++k) {
        Tile tile;
        if (!freeTile(shape, random, taken, keepAway, 2, tile)) {
            continue;
        }
        taken.insert(tile);
        const EnemyKind& kind = Enemies[random.below(2)];
        stage.objects.push_back(agent("enemy", kind.mesh, kind.mesh, kind.material,
                                      heading(shape, tile, random), tile));
    }

    // Goals after the actors, and hedges last, as the shipped files list them.
    for (const Tile& tile : burrows) {
        stage.objects.push_back(object("goal", "burrow", "Brown", "none", tile));
    }
    std::set<std::pair<Tile, bool>> sides;
    const int runs = 2 + static_cast<int>(random.below(3)) + shape.arrows / 3;
    for (int k = 0; k < runs; ++k) {
        addHedgeRun(stage, shape, random, sides);
    }
    return stage;
}

void setAllowance(StageDescription& stage, const std::array<int, 4>& allowance) {
    stage.northArrows = allowance[0];
    stage.southArrows = allowance[1];
    stage.eastArrows = allowance[2];
    stage.westArrows = allowance[3];
}

StageDescription withoutEnemy(const StageDescription& stage, int enemy) {
    StageDescription fewer = stage;
    int seen = 0;
    for (auto it = fewer.objects.begin(); it != fewer.objects.end(); ++it) {
        if (it->type == "enemy" && seen++ == enemy) {
            fewer.objects.erase(it);
            break;
        }
    }
    return fewer;
}

int enemyCount(const StageDescription& stage) {
    return static_cast<int>(
        std::count_if(stage.objects.begin(), stage.objects.end(),
                      [](const ObjectDescription& o) { return o.type == "enemy"; }));
}

void placeBonuses(StageDescription& stage, const std::vector<std::pair<int, int>>& way,
                  std::uint64_t seed) {
    SplitMix random(seed ^ 0x626F6E7573ull);
    std::set<Tile> taken;
    for (const ObjectDescription& o : stage.objects) {
        if (o.type != "wall") {
            taken.insert({o.x, o.y});
        }
    }
    std::vector<Tile> open;
    for (const Tile& tile : way) {
        if (taken.count(tile) == 0 && std::find(open.begin(), open.end(), tile) == open.end()) {
            open.push_back(tile);
        }
    }
    if (open.empty()) {
        return;
    }
    // One in the first half of the way, and, on a longer way, one in the second.
    std::vector<Tile> chosen = {open[random.below((open.size() + 1) / 2)]};
    if (open.size() >= 6) {
        chosen.push_back(open[open.size() / 2 + random.below(open.size() - open.size() / 2)]);
    }
    // Bonuses stand before the goals in the shipped files, after the agents.
    auto at = std::find_if(stage.objects.begin(), stage.objects.end(),
                           [](const ObjectDescription& o) { return o.type == "goal"; });
    for (const Tile& tile : chosen) {
        const BonusKind& kind = Bonuses[random.below(2)];
        ObjectDescription bonus = object("bonus", kind.mesh, "RedFlat", "none", tile);
        bonus.value = kind.value;
        at = stage.objects.insert(at, bonus) + 1;
    }
}
