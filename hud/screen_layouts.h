#pragma once

#include "hud/hud_screen.h"

// The in-game HUD in window fractions. The control panel covers the left
// fifth of the window: the stage is seen, and picked, right of it. The
// stage-name panel runs from the control panel's edge to the middle, below
// the top 6 per cent.
constexpr float ControlPanelRight = 0.2f;
constexpr float NamePanelRight = 0.5f;
constexpr float NamePanelBottom = 0.94f;

// The ten HUD screens, built once at start-up and deleted by the quit path;
// null before they are built and after they are released.
extern HUDScreen* titleScreen;
extern HUDScreen* stageSelectFrame;
// Element n is the picture of stage n + 1; exactly one is visible.
extern HUDScreen* stagePictures;
extern HUDScreen* howToPlay1;
extern HUDScreen* howToPlay2;
extern HUDScreen* howToPlay3;
extern HUDScreen* inGameHUD;
extern HUDScreen* inGameMenu;
extern HUDScreen* gameOverPanel;
extern HUDScreen* creditsScreen;

// Positions in inGameHUD that the stage start and the arrow panel reach.
enum InGameHudElement : int {
    NorthCountText = 0,
    SouthCountText = 1,
    EastCountText = 2,
    WestCountText = 3,
    GoButton = 4,
    ResetButton = 5,
    MenuButton = 6,
    ArrowLeftButton = 7,
    ArrowRightButton = 8,
    ArrowUpButton = 9,
    ArrowDownButton = 10,
    FrameRateText = 11,
    StageNameText = 13,
    ScoreText = 14,
};

// Positions in gameOverPanel.
enum GameOverPanelElement : int {
    TryAgainButton = 0,
    NextStageButton = 1,
    WinBanner = 2,
    LoseBanner = 3,
};

// Each builder creates its screen(s) from the asset registry and stores them
// in the globals above; a texture missing from the registry ends the program.
void buildTitleScreen();
// Both stage-select screens: the pictures and the frame drawn over them.
void buildStageSelect();
void buildHowToPlay1();
void buildHowToPlay2();
void buildHowToPlay3();
// The arrow rows are laid out with k = 0.14 * windowHeight / windowWidth,
// computed here once, which makes each arrow button square in pixels at the
// size the window has now; later resizes stretch it like the rest of the HUD.
// The frame-rate text is bound to GameState's fps here.
void buildInGameHUD(int windowWidth, int windowHeight);
void buildInGameMenu();
void buildGameOverPanel();
void buildCredits();

// Binds the in-game HUD's frame-rate text to the shell's measurement, which
// must outlive the binding.
void bindFrameRate(const float* framesPerSecond);

// Binds the in-game HUD's counters, stage name and score to the live values
// of a new stage. arrowsLeft holds the four counts in direction order (north,
// south, east, west); all three must outlive the binding.
void bindStageTexts(const int* arrowsLeft, const char* stageName, const int* score);

// Shows the picture of stage index + 1 (0 to 5) and hides the other five.
void showStagePicture(int index);

// The game-over panel's three looks: nothing while the camera flies; after a
// win the try-again and next-stage buttons over the win banner; after a loss
// the try-again button over the lose banner.
void hideGameOverPanel();
void showGameOverPanel(bool won);

// Deletes every screen, each only if it exists: title, stage-select frame,
// how-to-play 1, 2, 3, stage pictures, in-game HUD, in-game menu, game-over
// panel, credits. The globals are null afterwards.
void releaseScreens();
