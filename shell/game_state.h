#pragma once

// Which screen the display draws and the input handlers serve.
enum class Screen : int {
    Title = 0,
    HowToPlay1 = 1,
    HowToPlay2 = 2,
    HowToPlay3 = 3,
    StageSelect = 4,
    InGame = 5,
    Credits = 6,
};

// The sub-state of the InGame screen.
enum class PlayMode : int {
    Editing = 0,  // the player lays arrows; only the bonuses spin
    Running = 1,  // every tick moves the actors and runs the simulation
    Menu = 2,     // the in-game menu is up; the simulation is paused
    GameOver = 3, // the attempt has ended; the camera flies, then the panel shows
};

// The one application state record. It exists from the first request until
// `release`, which the quit path calls.
class GameState {
public:
    float fps = 0.0f;
    Screen screen = Screen::Title;
    // The play mode to go back to when the in-game menu closes.
    PlayMode savedPlayMode = PlayMode::Editing;
    PlayMode playMode = PlayMode::Editing;
    // 0 to 5, index into the stage paths.
    int stageIndex = 0;
    // 0 when no arrow is picked in the control panel, else the direction + 1.
    int selectedArrow = 0;
    // Whether the attempt that just ended was won.
    bool won = false;

    static GameState* instance();
    static void release();

private:
    GameState() = default;
    static GameState* theInstance;
};
