#pragma once

#include <array>

// The names the program asks of its content, written once: the HUD layouts,
// the click handlers, the stage, the content generator and the tests all take
// them from here. Every texture name must be a record of the textures list;
// a missing one is a fault when it is first looked up.
namespace ContentNames {

// Title.
inline constexpr char BannerTitle[] = "banner_title";
inline constexpr char ButtonStageSelect[] = "button_stage_select";
inline constexpr char ButtonHowToPlay[] = "button_how_to_play";
inline constexpr char ButtonQuit[] = "button_quit";

// Stage select.
inline constexpr char BannerStageSelect[] = "banner_stage_select";
inline constexpr char ButtonCancel[] = "button_cancel";
inline constexpr char ButtonStageSelectLeft[] = "button_stage_select_left";
inline constexpr char ButtonStageSelectRight[] = "button_stage_select_right";
inline constexpr char ButtonPlayStage[] = "button_play_stage";
inline constexpr char StageSelectBackground[] = "stage_sel_bg";
inline constexpr char StageSelectHedgeClippers[] = "stgsel_hedge_clippers";
inline constexpr char StageSelectRabbitRumble[] = "stgsel_rabbit_rumble";
inline constexpr char StageSelectGardenGauntlet[] = "stgsel_garden_gauntlet";
inline constexpr char StageSelectEliteEscape[] = "stgsel_elite_escape";
inline constexpr char StageSelectPollutedPath[] = "stgsel_polluted_path";
inline constexpr char StageSelectForestFrolic[] = "stgsel_forest_frolic";

// How to play.
inline constexpr char BannerHowToPlay[] = "banner_how_to_play";
inline constexpr char ButtonNext[] = "button_next";
inline constexpr char ButtonPrev[] = "button_prev";
inline constexpr char HowTo1[] = "howto_1";
inline constexpr char HowTo2[] = "howto_2";
inline constexpr char HowTo3[] = "howto_3";

// In-game HUD and the arrows laid on tiles.
inline constexpr char ButtonGo[] = "button_go";
inline constexpr char ButtonReset[] = "button_reset";
inline constexpr char ButtonMenu[] = "button_menu";
inline constexpr char ArrowLeft[] = "arrow_left";
inline constexpr char ArrowRight[] = "arrow_right";
inline constexpr char ArrowUp[] = "arrow_up";
inline constexpr char ArrowDown[] = "arrow_down";
inline constexpr char ArrowLeftSelected[] = "arrow_left_selected";
inline constexpr char ArrowRightSelected[] = "arrow_right_selected";
inline constexpr char ArrowUpSelected[] = "arrow_up_selected";
inline constexpr char ArrowDownSelected[] = "arrow_down_selected";
inline constexpr char StageNamePanel[] = "stage_name_panel";
inline constexpr char GameControlPanel[] = "game_control_panel";

// In-game menu (the quit entry is compared by the click handlers, though no layout shows it).
inline constexpr char InGameMenu[] = "in_game_menu";
inline constexpr char InGameMenuResume[] = "in_game_menu_resume";
inline constexpr char InGameMenuGoStageSelect[] = "in_game_menu_go_stg_sel";
inline constexpr char InGameMenuGoTitle[] = "in_game_menu_go_title";
inline constexpr char InGameMenuGoQuit[] = "in_game_menu_go_quit";

// Game over.
inline constexpr char TryAgainButton[] = "try_again_button";
inline constexpr char NextStageButton[] = "next_stage_button";
inline constexpr char GameOverWin[] = "game_over_win";
inline constexpr char GameOverLose[] = "game_over_lose";

// Credits.
inline constexpr char BannerCredits[] = "banner_credits";

// The grass around the board.
inline constexpr char GrassCartoon[] = "grasscartoon";

// The mesh of the fences along the board's edges.
inline constexpr char FenceMesh[] = "fence";
// The built-in mesh of the edge boxes and the arrows laid on tiles; it needs no record.
inline constexpr char EmptyMesh[] = "empty";
// The shader profile of the bunny's filled pass.
inline constexpr char ToonProfile[] = "Toon";

// The sound tags the program plays: the music loop from start-up, the Go
// button, a bonus collected, a bunny home, a bunny caught, an enemy home.
inline constexpr char MusicSound[] = "music";
inline constexpr char GoSound[] = "go";
inline constexpr char BonusSound[] = "alright";
inline constexpr char HomeSound[] = "cheer";
inline constexpr char CaughtSound[] = "death1";
inline constexpr char GameOverSound[] = "gameover";

// Every texture name above, in the order above.
inline constexpr std::array<const char*, 46> RequiredTextures = {
    BannerTitle,
    ButtonStageSelect,
    ButtonHowToPlay,
    ButtonQuit,
    BannerStageSelect,
    ButtonCancel,
    ButtonStageSelectLeft,
    ButtonStageSelectRight,
    ButtonPlayStage,
    StageSelectBackground,
    StageSelectHedgeClippers,
    StageSelectRabbitRumble,
    StageSelectGardenGauntlet,
    StageSelectEliteEscape,
    StageSelectPollutedPath,
    StageSelectForestFrolic,
    BannerHowToPlay,
    ButtonNext,
    ButtonPrev,
    HowTo1,
    HowTo2,
    HowTo3,
    ButtonGo,
    ButtonReset,
    ButtonMenu,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    ArrowDown,
    ArrowLeftSelected,
    ArrowRightSelected,
    ArrowUpSelected,
    ArrowDownSelected,
    StageNamePanel,
    GameControlPanel,
    InGameMenu,
    InGameMenuResume,
    InGameMenuGoStageSelect,
    InGameMenuGoTitle,
    InGameMenuGoQuit,
    TryAgainButton,
    NextStageButton,
    GameOverWin,
    GameOverLose,
    BannerCredits,
    GrassCartoon,
};

} // namespace ContentNames
