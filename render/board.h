#pragma once

class Stage;
struct Tile;

// Everything drawn after the tiles (fences, walls, goals, bonuses, trees and
// the actors) carries this pick name; a tile carries TilePickBase + its key.
constexpr int SceneryPickName = 500;
constexpr int TilePickBase = 1000;

// The ground of the current stage: one display list, 0 before the first stage.
extern unsigned int grassList;
// Counts the grounds built: a new one means a new stage.
extern unsigned int groundGeneration;

// The still part of a stage: the tiles, then the fences and walls, goals,
// bonuses and trees. renderMode is what glGetIntegerv(GL_RENDER_MODE) gives;
// tiles are named for picking only in GL_SELECT, and the trees are drawn in
// every mode but that one.
void drawBoard(const Stage& stage, int renderMode);

// drawBoard's parts, each in the order drawBoard draws them: the tiles (named
// for picking only in GL_SELECT); the fences, walls and goals, which stay put
// as long as the stage is on; the bonuses, which spin and go, drawn with
// texturing off and no texture bound, which the actors after them rely on; the
// trees in view.
void drawTiles(const Stage& stage, int renderMode);
void drawFixedObjects(const Stage& stage);
void drawBonuses(const Stage& stage);
void drawTrees(const Stage& stage);

// The bunnies, then the enemies, with texturing off and no texture bound, as
// the bonuses are drawn.
void drawActors(const Stage& stage);

// One tile as a textured, lit quad; texturing is off again afterwards.
void drawTile(const Tile& tile);

// Compiles grassList for stage, deleting the previous stage's list: a square
// of side 3 * xSize (rows play no part) with the "grasscartoon" texture
// stretched once over it, 0.1 below the tiles and unlit.
void buildGrassList(const Stage& stage);

// The ground's square alone, from a vertex array, for a selection pass. The
// list is not called there: the driver keeps for good a buffer that a
// selection pass has drawn a display list from, and the ground's list is made
// anew for every stage, which left some 190 KiB behind a stage.
void drawGroundForPicking(const Stage& stage);
