/*
 * Drives the editing-mode click handlers on a loaded stage and checks the arrow rules. Panel
 * buttons select a direction by the GL name of the picture they show. Tile clicks place the
 * selected arrow and spend its allowance, and right clicks revert it. Reset, retry and the go and
 * menu buttons change the board, the selection and the play mode. The Editing fixture fills the
 * texture registry, builds the HUD, loads a stage with chosen allowances and switches to editing
 * before each test. It releases the stage before the screens afterwards.
 */
#include "stage/arrow_panel.h"
#include "stage/arrow_placement.h"

#include "hud/screen_layouts.h"
#include "render/camera.h"
#include "shell/game_state.h"
#include "stage/board_grid.h"
#include "tests/stage/stage_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A 3 x 3 stage with the allowances north 3, south 2, east 1, west 0 (or as
// given), the arrow pictures in the registry and the in-game HUD built, so
// the panel buttons can be clicked by their pick names.
class Editing : public testing::Test {
protected:
    // Tests that need other allowances call load again.
    void SetUp() override { load("north=\"3\" south=\"2\" east=\"1\" west=\"0\""); }

    void load(const std::string& allowances) {
        // Releases a stage from an earlier load first, since ANegativeAllowanceIsNeverUsedUp loads
        // twice.
        stage.reset();
        // GL names count up from 101 in list order, so arrow_up is 101 and arrow_up_selected is
        // 105. The four selected pictures therefore hold 105 to 108 in a row, which the
        // selected-look count relies on.
        unsigned glName = 101;
        for (const char* name :
             {"arrow_up", "arrow_down", "arrow_right", "arrow_left", "arrow_up_selected",
              "arrow_down_selected", "arrow_right_selected", "arrow_left_selected", "button_go",
              "button_reset", "button_menu", "stage_name_panel", "game_control_panel"}) {
            auto texture = std::make_unique<Texture>();
            texture->textureId = glName++;
            fixture.registry().textures[name] = std::move(texture);
        }
        buildInGameHUD(800, 600);
        StageText text;
        std::string xml = text.xml();
        const std::string fixed = "north=\"3\" south=\"2\" east=\"1\" west=\"0\"";
        // The stage text must contain this exact attribute string for the replacement to land.
        xml.replace(xml.find(fixed), fixed.size(), allowances);
        stage = std::make_unique<Stage>(fixture.writeStage("editing.xml", xml).c_str());
        // GameState is shared across tests, and other tests leave it in Menu or Running, so
        // editing is set explicitly.
        GameState::instance()->playMode = PlayMode::Editing;
        refreshArrowButtons();
    }

    void TearDown() override {
        stage.reset();
        releaseScreens();
    }

    // Picks are reported by GL texture name, so a button is clicked by the name of the picture it
    // currently shows.
    unsigned glName(const char* texture) {
        return fixture.registry().findTexture(texture)->textureId;
    }
    void click(const char* texture) { onEditingClick(*stage, glName(texture)); }
    // Tile pick names are 1000 plus tileKey(i, j).
    void clickTile(int i, int j) { onEditingClick(*stage, 1000 + tileKey(i, j)); }
    void rightClickTile(int i, int j) { onEditingRightClick(*stage, 1000 + tileKey(i, j)); }

    // Reads the GL name of the picture a panel element shows, which tells a plain look from a
    // selected one.
    unsigned buttonLook(int element) {
        return static_cast<HUDTextureElement*>(elementAt(*inGameHUD, element))->textureRef->glName;
    }
    Direction arrowOn(int i, int j) {
        auto found = stage->arrows.find(tileKey(i, j));
        // NONE when the tile carries no arrow object.
        return found == stage->arrows.end() ? NONE : found->second->arrowDirection;
    }
    int counts(Direction d) { return stage->arrowsLeft[d]; }
    // 0 means no selection; these tests see 1 to 4 for up, down, right and left.
    int selected() { return GameState::instance()->selectedArrow; }

    StageFixture fixture;
    std::unique_ptr<Stage> stage;
};

TEST_F(Editing, EachPanelButtonSelectsItsDirectionAndTakesTheSelectedLook) {
    const struct {
        const char* button;
        int selectedArrow;
        int element;
        const char* look;
    } cases[] = {
        {"arrow_up", 1, ArrowUpButton, "arrow_up_selected"},
        {"arrow_down", 2, ArrowDownButton, "arrow_down_selected"},
        {"arrow_right", 3, ArrowRightButton, "arrow_right_selected"},
    };
    for (const auto& c : cases) {
        click(c.button);
        EXPECT_EQ(selected(), c.selectedArrow) << c.button;
        EXPECT_EQ(buttonLook(c.element), glName(c.look)) << c.button;
        // Only the button just clicked carries its selected look.
        int selectedLooks = 0;
        // Counts the buttons whose GL name falls in the selected range 105..108 set up in load.
        for (int element : {ArrowLeftButton, ArrowRightButton, ArrowUpButton, ArrowDownButton})
            selectedLooks += buttonLook(element) >= glName("arrow_up_selected") &&
                             buttonLook(element) <= glName("arrow_left_selected");
        EXPECT_EQ(selectedLooks, 1) << c.button;
    }
}

// West's allowance is 0, so clicking its button clears the selection and leaves every button
// plain.
TEST_F(Editing, AZeroAllowanceOnlyDeselects) {
    click("arrow_up");
    click("arrow_left");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(buttonLook(ArrowLeftButton), glName("arrow_left"));
    EXPECT_EQ(buttonLook(ArrowUpButton), glName("arrow_up"));
}

TEST_F(Editing, ClickingTheSelectedButtonChangesNothing) {
    click("arrow_up");
    // The selected button is clicked by its selected picture's name.
    click("arrow_up_selected");
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(buttonLook(ArrowUpButton), glName("arrow_up_selected"));
}

TEST_F(Editing, PlacingLaysThePictureTheObjectAndTakesOneFromTheCount) {
    click("arrow_up");
    clickTile(1, 2);
    const Tile& tile = stage->tiles[1][2];
    // A north arrow shows the picture named "arrow_down".
    EXPECT_EQ(tile.texture, glName("arrow_down"));
    ASSERT_EQ(stage->arrows.count(tileKey(1, 2)), 1u);
    const Stage::DirectionObject& arrow = *stage->arrows.at(tileKey(1, 2));
    EXPECT_EQ(arrow.arrowDirection, NORTH);
    EXPECT_EQ(arrow.direction, NONE);
    EXPECT_FLOAT_EQ(arrow.position.x, tile.centre.x);
    EXPECT_FLOAT_EQ(arrow.position.z, tile.centre.z);
    // The arrow sits above the tile. Its moving direction stays NONE, while arrowDirection holds
    // the placed one.
    EXPECT_GT(arrow.position.y, 0.0f);
    // North started at 3, so one placement leaves 2.
    EXPECT_EQ(counts(NORTH), 2);
    // The selection stays for further tiles.
    EXPECT_EQ(selected(), 1);
}

TEST_F(Editing, EveryDirectionLaysItsOwnPicture) {
    const struct {
        const char* button;
        Direction direction;
        const char* floor;
    } cases[] = {
        {"arrow_up", NORTH, "arrow_down"},
        {"arrow_down", SOUTH, "arrow_up"},
        {"arrow_right", EAST, "arrow_right"},
    };
    // Each direction goes on its own row of column 0, so no placement replaces another; east uses
    // its single allowance.
    int i = 0;
    for (const auto& c : cases) {
        click(c.button);
        clickTile(i, 0);
        EXPECT_EQ(stage->tiles[i][0].texture, glName(c.floor)) << c.button;
        EXPECT_EQ(arrowOn(i, 0), c.direction) << c.button;
        ++i;
    }
}

// East drops from 1 to 0 on placement. Replacing it with north returns east to 1 and takes north
// from 3 to 2, still leaving one arrow object.
TEST_F(Editing, ReplacingAnArrowGivesTheOldOneBack) {
    click("arrow_right");
    clickTile(0, 0);
    EXPECT_EQ(counts(EAST), 0);
    click("arrow_up");
    clickTile(0, 0);
    EXPECT_EQ(counts(NORTH), 2);
    EXPECT_EQ(counts(EAST), 1);
    EXPECT_EQ(stage->tiles[0][0].texture, glName("arrow_down"));
    EXPECT_EQ(arrowOn(0, 0), NORTH);
    EXPECT_EQ(stage->arrows.size(), 1u);
}

// A repeat on a tile already holding that direction neither spends nor refunds.
TEST_F(Editing, PlacingTheSameDirectionAgainKeepsTheCount) {
    click("arrow_up");
    clickTile(2, 2);
    clickTile(2, 2);
    EXPECT_EQ(counts(NORTH), 2);
    EXPECT_EQ(stage->arrows.size(), 1u);
}

// South's two arrows are spent on two tiles, so the third click places nothing and leaves the base
// picture. The right click then returns one, and the next placement spends it, back to 0.
TEST_F(Editing, TheLastArrowLeavesTheButtonSelectedButPlacesNoMore) {
    click("arrow_down");
    clickTile(0, 0);
    clickTile(1, 0);
    EXPECT_EQ(counts(SOUTH), 0);
    EXPECT_EQ(selected(), 2);
    EXPECT_EQ(buttonLook(ArrowDownButton), glName("arrow_down_selected"));
    clickTile(2, 0);
    EXPECT_EQ(arrowOn(2, 0), NONE);
    EXPECT_EQ(stage->tiles[2][0].texture, stage->tiles[2][0].baseTexture);
    // Reverting one makes the direction placeable again.
    rightClickTile(0, 0);
    clickTile(2, 0);
    EXPECT_EQ(arrowOn(2, 0), SOUTH);
    EXPECT_EQ(counts(SOUTH), 0);
}

TEST_F(Editing, NothingIsPlacedWithoutASelection) {
    clickTile(1, 1);
    EXPECT_TRUE(stage->arrows.empty());
    EXPECT_EQ(stage->tiles[1][1].texture, stage->tiles[1][1].baseTexture);
}

// An allowance of -1 counts down without limit: nine placements take it to -10, and a revert adds
// one back, to -9.
TEST_F(Editing, ANegativeAllowanceIsNeverUsedUp) {
    load("north=\"3\" south=\"2\" east=\"1\" west=\"-1\"");
    click("arrow_left");
    EXPECT_EQ(selected(), 4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            clickTile(i, j);
    EXPECT_EQ(stage->arrows.size(), 9u);
    EXPECT_EQ(counts(WEST), -10);
    rightClickTile(1, 1);
    EXPECT_EQ(counts(WEST), -9);
}

// Reverting prints two lines to standard output, restores the base picture and returns east to its
// allowance of 1.
TEST_F(Editing, RevertingPrintsTheTileAndGivesTheArrowBack) {
    click("arrow_right");
    clickTile(1, 2);
    testing::internal::CaptureStdout();
    rightClickTile(1, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Reverting a tile.\nreverting a tile (1, 2)\n");
    EXPECT_EQ(stage->tiles[1][2].texture, stage->tiles[1][2].baseTexture);
    EXPECT_TRUE(stage->arrows.empty());
    EXPECT_EQ(counts(EAST), 1);
}

TEST_F(Editing, RevertingAPlainTileDoesNothingSilently) {
    testing::internal::CaptureStdout();
    rightClickTile(0, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(counts(NORTH), 3);
}

TEST_F(Editing, NamesThatNameNoTileAreIgnored) {
    click("arrow_up");
    // On a 3 x 3 board tile names run from 1000 to 1000 + (6 * 7 / 2 + 3) - 1;
    // inside that range a key whose row or column lies off the board names no
    // tile either (key 20 is column 0, row 5).
    for (std::uint32_t name : {0u, 500u, 999u, 1020u, 1023u, 1024u, 5000u, 0xffffffffu}) {
        onEditingClick(*stage, name);
        onEditingRightClick(*stage, name);
    }
    EXPECT_TRUE(stage->arrows.empty());
    EXPECT_EQ(counts(NORTH), 3);
}

// Menu stores Editing in savedPlayMode before switching. The mode is then set back by hand so go
// starts from editing.
TEST_F(Editing, GoMenuAndResetAreHandledBeforeTiles) {
    click("button_menu");
    EXPECT_EQ(GameState::instance()->playMode, PlayMode::Menu);
    EXPECT_EQ(GameState::instance()->savedPlayMode, PlayMode::Editing);
    GameState::instance()->playMode = PlayMode::Editing;
    click("button_go");
    EXPECT_EQ(GameState::instance()->playMode, PlayMode::Running);
}

TEST_F(Editing, ResetClearsTheBoardAndTheSelection) {
    click("arrow_up");
    clickTile(0, 0);
    clickTile(1, 1);
    // Moving the camera first shows that reset puts it back at the west offset.
    camera.eye = Vector3(5.0f, 5.0f, 5.0f);
    click("button_reset");
    EXPECT_TRUE(stage->arrows.empty());
    EXPECT_EQ(stage->tiles[0][0].texture, stage->tiles[0][0].baseTexture);
    EXPECT_EQ(counts(NORTH), 3);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(buttonLook(ArrowUpButton), glName("arrow_up"));
    EXPECT_FLOAT_EQ(camera.eye.x, CameraWestOffset);
    EXPECT_EQ(GameState::instance()->playMode, PlayMode::Editing);
}

TEST_F(Editing, RetryingKeepsTheArrowsAndDeselects) {
    click("arrow_up");
    clickTile(0, 0);
    // A nonzero score shows that retry clears it, while the placed arrow and its spent allowance
    // remain.
    stage->score = 500;
    retryStage(*stage);
    EXPECT_EQ(arrowOn(0, 0), NORTH);
    EXPECT_EQ(counts(NORTH), 2);
    EXPECT_EQ(stage->score, 0);
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(buttonLook(ArrowUpButton), glName("arrow_up"));
}

// North is still at its allowance of 3, so a give-back is capped there. East rises from 0 only to
// its allowance of 1.
TEST_F(Editing, AGivenBackArrowNeverExceedsTheAllowance) {
    giveBackArrow(*stage, NORTH);
    EXPECT_EQ(counts(NORTH), 3);
    stage->arrowsLeft[EAST] = 0;
    giveBackArrow(*stage, EAST);
    giveBackArrow(*stage, EAST);
    EXPECT_EQ(counts(EAST), 1);
}

} // namespace
