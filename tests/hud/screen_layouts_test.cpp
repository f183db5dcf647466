/*
 * Checks the HUD screens that the layout code builds. The fixture installs a texture registry,
 * builds every screen with the in-game HUD at 800 x 600, and releases them all after each test.
 * Tests read the screens back through the shared screen globals and check element order by
 * texture, visibility after the show and hide calls, the arrow panel's corner coordinates, and how
 * text elements read bound values. contents turns each textured element back into a registry name
 * by matching its GL name. A separate test runs without the fixture, drops one texture, and
 * expects building to end the process.
 */
#include "hud/screen_layouts.h"

#include "tests/hud/fixture_registry.h"
#include "tests/support/fault_exit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Layouts : public testing::Test {
protected:
    void SetUp() override {
        // The registry must be in place before any build call, because building looks textures up
        // by name; the last test shows that a missing name ends the program.
        installFixtureRegistry(requiredTextureNames());
        buildTitleScreen();
        buildStageSelect();
        buildHowToPlay1();
        buildHowToPlay2();
        buildHowToPlay3();
        // The arrow-row expectations depend on this size: k = 0.14 * 600 / 800 = 0.105.
        buildInGameHUD(800, 600);
        buildInGameMenu();
        buildGameOverPanel();
        buildCredits();
    }
    // ReleasingLeavesNoScreen shows that this call sets all ten screen globals to null.
    void TearDown() override { releaseScreens(); }

    // The texture names of a screen's textured elements in list order; text
    // elements show as "text".
    static std::vector<std::string> contents(const HUDScreen* screen) {
        std::vector<std::string> names;
        for (const auto& element : screen->elements) {
            // Elements that are not textured come back null here and are recorded as "text".
            auto* textured = dynamic_cast<const HUDTextureElement*>(element.get());
            if (textured == nullptr) {
                names.push_back("text");
                continue;
            }
            // If no registry name matches the element's GL name, it stays "?". No expected list
            // contains "?", so an unknown texture fails the comparison.
            std::string found = "?";
            for (const std::string& name : requiredTextureNames())
                if (fixtureGlName(name) == textured->textureRef->glName)
                    found = name;
            names.push_back(found);
        }
        return names;
    }

    static HUDTextElement* text(int index) {
        return dynamic_cast<HUDTextElement*>(elementAt(*inGameHUD, index));
    }
};

using Names = std::vector<std::string>;

TEST_F(Layouts, EveryScreenListsItsPicturesWithTheBackgroundLast) {
    const struct {
        HUDScreen* screen;
        Names expected;
    } cases[] = {
        {titleScreen, {"button_stage_select", "button_how_to_play", "button_quit", "banner_title"}},
        {stageSelectFrame,
         {"banner_stage_select", "button_cancel", "button_stage_select_right",
          "button_stage_select_left", "button_play_stage", "stage_sel_bg"}},
        {stagePictures,
         {"stgsel_hedge_clippers", "stgsel_rabbit_rumble", "stgsel_garden_gauntlet",
          "stgsel_elite_escape", "stgsel_polluted_path", "stgsel_forest_frolic"}},
        {howToPlay1, {"banner_how_to_play", "button_cancel", "button_next", "howto_1"}},
        {howToPlay2,
         {"banner_how_to_play", "button_cancel", "button_next", "button_prev", "howto_2"}},
        {howToPlay3, {"banner_how_to_play", "button_cancel", "button_prev", "howto_3"}},
        {inGameHUD,
         {"text", "text", "text", "text", "button_go", "button_reset", "button_menu", "arrow_left",
          "arrow_right", "arrow_up", "arrow_down", "text", "stage_name_panel", "text", "text",
          "game_control_panel"}},
        {inGameMenu,
         {"in_game_menu_resume", "in_game_menu_go_stg_sel", "in_game_menu_go_title",
          "in_game_menu"}},
        {gameOverPanel,
         {"try_again_button", "next_stage_button", "game_over_win", "game_over_lose"}},
        {creditsScreen, {"in_game_menu_go_title", "banner_credits"}},
    };
    for (const auto& c : cases) {
        // ASSERT stops the test at the first screen left null, so contents never dereferences it.
        ASSERT_NE(c.screen, nullptr);
        EXPECT_EQ(contents(c.screen), c.expected);
    }
}

TEST_F(Layouts, OnlyTheFirstStagePictureIsVisibleAtFirst) {
    std::vector<bool> visible;
    for (const auto& element : stagePictures->elements)
        visible.push_back(element->visible);
    // Of the six stage pictures, only index 0 starts visible.
    EXPECT_EQ(visible, (std::vector<bool>{true, false, false, false, false, false}));
}

TEST_F(Layouts, ShowingAStagePictureHidesTheOthers) {
    const struct {
        int index;
        std::vector<bool> expected;
    } cases[] = {
        {5, {false, false, false, false, false, true}},
        {2, {false, false, true, false, false, false}},
        {0, {true, false, false, false, false, false}},
        {6, {false, false, false, false, false, false}},
    };
    // The calls run in order on the same screen, so each row also checks that the previous picture
    // was hidden. Index 6 is past the last picture, and every picture ends up hidden.
    for (const auto& c : cases) {
        showStagePicture(c.index);
        std::vector<bool> visible;
        for (const auto& element : stagePictures->elements)
            visible.push_back(element->visible);
        EXPECT_EQ(visible, c.expected) << c.index;
    }
}

TEST_F(Layouts, TheLeftStageButtonIsGivenRightToLeft) {
    // Element 3 is button_stage_select_left, as the first test's list shows.
    const HUDElement* left = elementAt(*stageSelectFrame, 3);
    EXPECT_FLOAT_EQ(left->topLeft.x, 0.3f);
    EXPECT_FLOAT_EQ(left->bottomRight.x, 0.14f);
    // The x coordinates run from 0.3 down to 0.14, so this button's corners are reversed compared
    // with the other buttons.
    EXPECT_GT(left->topLeft.x, left->bottomRight.x);
}

// Rows of the arrow panel at 800 x 600, where k = 0.105: button top and
// bottom y, and the y of the row's counter.
struct ArrowRow {
    // Element index of the arrow button in inGameHUD.
    int button;
    // Element index of the text element that shows this row's count.
    int counter;
    float top, bottom, counterY;
};

TEST_F(Layouts, TheArrowRowsAreSquareInPixelsAt800By600) {
    const ArrowRow rows[] = {
        {ArrowLeftButton, WestCountText, 0.665f, 0.525f, 0.585f},
        {ArrowRightButton, EastCountText, 0.51f, 0.37f, 0.43f},
        {ArrowUpButton, NorthCountText, 0.355f, 0.215f, 0.275f},
        {ArrowDownButton, SouthCountText, 0.2f, 0.06f, 0.12f},
    };
    // Each button is 0.14 high, and rows are 0.015 apart: 0.665 - 0.14 = 0.525, then 0.525 - 0.015
    // = 0.51. Each counter sits 0.06 above its button's bottom.
    for (const ArrowRow& row : rows) {
        const HUDElement* button = elementAt(*inGameHUD, row.button);
        EXPECT_NEAR(button->topLeft.x, 0.05f, 1e-6f);
        EXPECT_NEAR(button->bottomRight.x, 0.155f, 1e-6f);
        EXPECT_NEAR(button->topLeft.y, row.top, 1e-6f) << row.button;
        EXPECT_NEAR(button->bottomRight.y, row.bottom, 1e-6f) << row.button;
        // k wide and 0.14 high is 84 x 84 pixels.
        EXPECT_NEAR((button->bottomRight.x - button->topLeft.x) * 800.0f, 84.0f, 1e-3f);
        // 0.14 * 600 = 84, the same as the width in pixels.
        EXPECT_NEAR((button->topLeft.y - button->bottomRight.y) * 600.0f, 84.0f, 1e-3f);
        const HUDElement* counter = elementAt(*inGameHUD, row.counter);
        EXPECT_NEAR(counter->position.x, 0.026f, 1e-6f);
        EXPECT_NEAR(counter->position.y, row.counterY, 1e-6f) << row.counter;
        EXPECT_FLOAT_EQ(counter->position.z, 0.1f);
    }
}

TEST_F(Layouts, KIsTakenFromTheWindowSizeAtBuildTime) {
    // This rebuilds the in-game HUD over the one SetUp made.
    buildInGameHUD(400, 600);
    const HUDElement* left = elementAt(*inGameHUD, ArrowLeftButton);
    // k = 0.14 * 600 / 400 = 0.21.
    EXPECT_NEAR(left->bottomRight.x, 0.26f, 1e-6f);
    // At k = 0.105 the top is 0.665, so the top falls by as much as k grows: 0.665 - 0.105 = 0.56.
    EXPECT_NEAR(left->topLeft.y, 0.56f, 1e-6f);
    const HUDElement* down = elementAt(*inGameHUD, ArrowDownButton);
    // 0.63 - 0.99 = -0.36. At k = 0.105 the same formula gives the 0.06 checked in the previous
    // test.
    EXPECT_NEAR(down->bottomRight.y, 0.63f - (4 * 0.21f + 0.15f), 1e-6f);
}

TEST_F(Layouts, TheFrameRateIsReadLiveOnceBound) {
    HUDTextElement* frameRate = text(FrameRateText);
    ASSERT_NE(frameRate, nullptr);
    float fps = 0.0f;
    // Binding stores the address of fps, so the formatter reads the current value on each call and
    // needs no rebinding when fps changes.
    bindFrameRate(&fps);
    EXPECT_EQ(frameRate->formatter(*frameRate->binding), "FPS: 0.00");
    fps = 2.5f;
    EXPECT_EQ(frameRate->formatter(*frameRate->binding), "FPS: 2.50");
}

TEST_F(Layouts, TheStageTextsAreUnboundUntilAStageBindsThem) {
    for (int index :
         {NorthCountText, SouthCountText, EastCountText, WestCountText, StageNameText, ScoreText})
        EXPECT_EQ(text(index)->binding->value, nullptr) << index;
}

TEST_F(Layouts, BoundStageTextsFollowTheStage) {
    // Bound in the order north, south, east, west, as the checks below show. -1 is printed as it
    // is.
    int arrowsLeft[4] = {3, 0, 1, -1};
    int score = 0;
    bindStageTexts(arrowsLeft, "Hedge Clippers", &score);
    auto shown = [](int index) { return text(index)->formatter(*text(index)->binding); };
    EXPECT_EQ(shown(NorthCountText), "3");
    EXPECT_EQ(shown(SouthCountText), "0");
    EXPECT_EQ(shown(EastCountText), "1");
    EXPECT_EQ(shown(WestCountText), "-1");
    EXPECT_EQ(shown(StageNameText), "Hedge Clippers");
    EXPECT_EQ(shown(ScoreText), "Score: 0");
    arrowsLeft[0] = 2;
    score = 500;
    EXPECT_EQ(shown(NorthCountText), "2");
    EXPECT_EQ(shown(ScoreText), "Score: 500");
}

// Panel order: try_again_button, next_stage_button, game_over_win, game_over_lose.
TEST_F(Layouts, TheGameOverPanelShowsOneLookPerOutcome) {
    auto visibility = [] {
        std::vector<bool> visible;
        for (const auto& element : gameOverPanel->elements)
            visible.push_back(element->visible);
        return visible;
    };
    hideGameOverPanel();
    EXPECT_EQ(visibility(), (std::vector<bool>{false, false, false, false}));
    showGameOverPanel(true);
    // A win shows everything except the lose picture.
    EXPECT_EQ(visibility(), (std::vector<bool>{true, true, true, false}));
    showGameOverPanel(false);
    // A loss shows only the try-again button and the lose picture.
    EXPECT_EQ(visibility(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(Layouts, ReleasingLeavesNoScreen) {
    releaseScreens();
    for (HUDScreen* screen : {titleScreen, stageSelectFrame, stagePictures, howToPlay1, howToPlay2,
                              howToPlay3, inGameHUD, inGameMenu, gameOverPanel, creditsScreen})
        EXPECT_EQ(screen, nullptr);
}

// A plain TEST with no fixture, so only the reduced registry is installed. EXPECT_EXIT runs the
// block in a child process and matches the expected message against that process's standard error.
// button_quit belongs to the title screen, so buildTitleScreen alone reaches the missing texture.
TEST(LayoutsWithoutATexture, AMissingTextureEndsTheProgramWhileBuilding) {
    std::vector<std::string> names = requiredTextureNames();
    names.erase(std::find(names.begin(), names.end(), "button_quit"));
    installFixtureRegistry(names);
    EXPECT_EXIT(
        {
            exitOnFaults();
            buildTitleScreen();
        },
        testing::ExitedWithCode(255), "\nFatal error: unable to find texture, button_quit\n");
}

} // namespace
