/*
 * Builds each HUD screen the game shows and holds it in a global pointer, which its build function
 * replaces and releaseScreens frees. Each screen lists textured rectangles and text lines in
 * window fractions, and backgrounds are added last so the elements before them are drawn and
 * picked first. Later calls reach elements by their index in these lists: the bind functions
 * attach live values to the in-game texts, and the show and hide functions switch visibility. A
 * screen must be built before any function that indexes it, since none of them checks the pointer.
 */
#include "hud/screen_layouts.h"

#include "assets/content_names.h"

// Each pointer is null until its build function runs, and null again after releaseScreens.
HUDScreen* titleScreen = nullptr;
HUDScreen* stageSelectFrame = nullptr;
HUDScreen* stagePictures = nullptr;
HUDScreen* howToPlay1 = nullptr;
HUDScreen* howToPlay2 = nullptr;
HUDScreen* howToPlay3 = nullptr;
HUDScreen* inGameHUD = nullptr;
HUDScreen* inGameMenu = nullptr;
HUDScreen* gameOverPanel = nullptr;
HUDScreen* creditsScreen = nullptr;

namespace {

struct Picture {
    const char* texture;
    float leftX, topY, rightX, bottomY;
};

// A screen of textured elements only, added in the order given.
template <std::size_t N> HUDScreen* screenOf(const Picture (&pictures)[N]) {
    HUDScreen* screen = new HUDScreen();
    for (const Picture& p : pictures)
        addElement(*screen, new HUDTextureElement(p.leftX, p.topY, p.rightX, p.bottomY, p.texture));
    return screen;
}

HUDTextElement* textAt(float x, float y, float grey, HudFont font, Formatter formatter,
                       const char* label) {
    // The binding holds label and a null value, so the text is not drawn until a bind function
    // sets the value. The corners are zero because a text element draws only from its position.
    auto* text = new HUDTextElement({nullptr, label}, x, y, 0.1f, grey, grey, grey, 0.0f, 0.0f,
                                    0.0f, 0.0f, font);
    text->formatter = formatter;
    return text;
}

constexpr float White = 1.0f;
constexpr float Black = 0.0f;

// The cast does not check the element's type, and elementAt gives null past the end, so index must
// name a text element of the screen.
HUDTextElement* textElement(HUDScreen* screen, int index) {
    return static_cast<HUDTextElement*>(elementAt(*screen, static_cast<std::size_t>(index)));
}

// The old screen and its elements are deleted before the new one takes the pointer, so a rebuild
// frees the previous build. On the first build the pointer is null, which deleteScreen ignores.
void replace(HUDScreen*& screen, HUDScreen* built) {
    deleteScreen(screen);
    screen = built;
}

} // namespace

// The banner fills the window and comes last, so the three buttons are drawn over it and a click
// picks a button before the banner.
void buildTitleScreen() {
    replace(titleScreen, screenOf({
                             {ContentNames::ButtonStageSelect, 0.2f, 0.38f, 0.4f, 0.3f},
                             {ContentNames::ButtonHowToPlay, 0.2f, 0.28f, 0.4f, 0.2f},
                             {ContentNames::ButtonQuit, 0.2f, 0.18f, 0.4f, 0.1f},
                             {ContentNames::BannerTitle, 0.0f, 1.0f, 1.0f, 0.0f},
                         }));
}

void buildStageSelect() {
    // The left button is given right-to-left, so it shows the right arrow
    // mirrored.
    replace(stageSelectFrame, screenOf({
                                  {ContentNames::BannerStageSelect, 0.3f, 1.0f, 0.7f, 0.9f},
                                  {ContentNames::ButtonCancel, 0.82f, 0.073f, 0.98f, 0.02f},
                                  {ContentNames::ButtonStageSelectRight, 0.7f, 0.653f, 0.86f, 0.6f},
                                  {ContentNames::ButtonStageSelectLeft, 0.3f, 0.653f, 0.14f, 0.6f},
                                  {ContentNames::ButtonPlayStage, 0.6f, 0.4f, 0.8f, 0.1f},
                                  {ContentNames::StageSelectBackground, 0.0f, 1.0f, 1.0f, 0.0f},
                              }));
    // All six pictures share one rectangle. Only visibility decides which one shows, and
    // showStagePicture selects one by its index in this list.
    replace(stagePictures, screenOf({
                               {ContentNames::StageSelectHedgeClippers, 0.4f, 0.8f, 0.6f, 0.5f},
                               {ContentNames::StageSelectRabbitRumble, 0.4f, 0.8f, 0.6f, 0.5f},
                               {ContentNames::StageSelectGardenGauntlet, 0.4f, 0.8f, 0.6f, 0.5f},
                               {ContentNames::StageSelectEliteEscape, 0.4f, 0.8f, 0.6f, 0.5f},
                               {ContentNames::StageSelectPollutedPath, 0.4f, 0.8f, 0.6f, 0.5f},
                               {ContentNames::StageSelectForestFrolic, 0.4f, 0.8f, 0.6f, 0.5f},
                           }));
    // This must follow the build of stagePictures, which showStagePicture dereferences. Only the
    // first picture starts visible.
    showStagePicture(0);
}

void buildHowToPlay1() {
    replace(howToPlay1, screenOf({
                            {ContentNames::BannerHowToPlay, 0.3f, 1.0f, 0.7f, 0.9f},
                            {ContentNames::ButtonCancel, 0.82f, 0.073f, 0.98f, 0.02f},
                            {ContentNames::ButtonNext, 0.82f, 0.189f, 0.98f, 0.136f},
                            {ContentNames::HowTo1, 0.0f, 1.0f, 1.0f, 0.0f},
                        }));
}

void buildHowToPlay2() {
    replace(howToPlay2, screenOf({
                            {ContentNames::BannerHowToPlay, 0.3f, 1.0f, 0.7f, 0.9f},
                            {ContentNames::ButtonCancel, 0.82f, 0.073f, 0.98f, 0.02f},
                            {ContentNames::ButtonNext, 0.82f, 0.189f, 0.98f, 0.136f},
                            {ContentNames::ButtonPrev, 0.82f, 0.131f, 0.98f, 0.078f},
                            {ContentNames::HowTo2, 0.0f, 1.0f, 1.0f, 0.0f},
                        }));
}

void buildHowToPlay3() {
    replace(howToPlay3, screenOf({
                            {ContentNames::BannerHowToPlay, 0.3f, 1.0f, 0.7f, 0.9f},
                            {ContentNames::ButtonCancel, 0.82f, 0.073f, 0.98f, 0.02f},
                            {ContentNames::ButtonPrev, 0.82f, 0.131f, 0.98f, 0.078f},
                            {ContentNames::HowTo3, 0.0f, 1.0f, 1.0f, 0.0f},
                        }));
}

void buildInGameHUD(int windowWidth, int windowHeight) {
    // k turns a height of 0.14 window into an equal width in pixels. In an 800 x 600 window, k =
    // 0.14 * 600 / 800 = 0.105, and 0.105 * 800 = 0.14 * 600 = 84 pixels, so every arrow button is
    // square.
    const float k = 0.14f * static_cast<float>(windowHeight) / static_cast<float>(windowWidth);
    // Arrow row m (1 = left arrow at the top, 4 = down arrow at the bottom)
    // is k wide and 0.14 high, rows 0.05 apart; its counter sits in the
    // middle of the row's height, left of the button.
    auto rowOffset = [k](int m) { return static_cast<float>(m) * k + (m - 1) * 0.05f; };
    auto counter = [&](int m) {
        return textAt(0.026f, 0.69f - rowOffset(m), White, HudFont::TimesRoman24, formatInt, "");
    };
    // With k = 0.105, row 1 spans y 0.525 to 0.665 (offset 0.105). Row 4 spans 0.06 to 0.2 (offset
    // 4 * 0.105 + 0.15 = 0.57). Every row spans x 0.05 to 0.155.
    auto arrowButton = [&](int m, const char* texture) {
        return new HUDTextureElement(0.05f, 0.77f - rowOffset(m), 0.05f + k, 0.63f - rowOffset(m),
                                     texture);
    };

    HUDScreen* screen = new HUDScreen();
    // The order of additions fixes the indices: the counters are 0 to 3, the frame rate is 11, the
    // stage name 13 and the score 14. The bind functions reach these by index, so inserting or
    // moving an element shifts them.
    addElement(*screen, counter(3)); // north: the up arrow's row
    addElement(*screen, counter(4)); // south: the down arrow's row
    addElement(*screen, counter(2)); // east: the right arrow's row
    addElement(*screen, counter(1)); // west: the left arrow's row
    addElement(*screen, new HUDTextureElement(0.02f, 0.98f, 0.18f, 0.93f, ContentNames::ButtonGo));
    addElement(*screen,
               new HUDTextureElement(0.02f, 0.92f, 0.18f, 0.87f, ContentNames::ButtonReset));
    addElement(*screen,
               new HUDTextureElement(0.02f, 0.86f, 0.18f, 0.81f, ContentNames::ButtonMenu));
    addElement(*screen, arrowButton(1, ContentNames::ArrowLeft));
    addElement(*screen, arrowButton(2, ContentNames::ArrowRight));
    addElement(*screen, arrowButton(3, ContentNames::ArrowUp));
    addElement(*screen, arrowButton(4, ContentNames::ArrowDown));
    addElement(*screen, textAt(0.02f, 0.02f, White, HudFont::Helvetica12, formatFloat, "FPS: "));
    addElement(*screen, new HUDTextureElement(ControlPanelRight, 1.0f, NamePanelRight,
                                              NamePanelBottom, ContentNames::StageNamePanel));
    addElement(*screen, textAt(0.23f, 0.96f, Black, HudFont::Helvetica18, formatString, ""));
    addElement(*screen, textAt(0.04f, 0.74f, White, HudFont::Helvetica18, formatInt, "Score: "));
    // Picking treats the control panel's region as HUD while a stage is edited
    // or run.
    addElement(*screen, new HUDTextureElement(0.0f, 1.0f, ControlPanelRight, 0.0f,
                                              ContentNames::GameControlPanel));
    // The control panel, added last, is drawn under every other element and picked after them. The
    // old screen is replaced only now, once the new one is complete.
    replace(inGameHUD, screen);
}

void buildInGameMenu() {
    replace(inGameMenu, screenOf({
                            {ContentNames::InGameMenuResume, 0.285f, 0.34f, 0.48f, 0.28f},
                            {ContentNames::InGameMenuGoStageSelect, 0.285f, 0.5f, 0.48f, 0.44f},
                            {ContentNames::InGameMenuGoTitle, 0.285f, 0.42f, 0.48f, 0.36f},
                            {ContentNames::InGameMenu, 0.25f, 0.75f, 0.75f, 0.25f},
                        }));
}

void buildGameOverPanel() {
    // The show functions reach these elements by index, so their order fixes what gets toggled.
    // The win and lose banners share one rectangle, and at most one of them is left visible.
    replace(gameOverPanel, screenOf({
                               {ContentNames::TryAgainButton, 0.295f, 0.32f, 0.49f, 0.26f},
                               {ContentNames::NextStageButton, 0.495f, 0.32f, 0.69f, 0.26f},
                               {ContentNames::GameOverWin, 0.25f, 0.75f, 0.75f, 0.25f},
                               {ContentNames::GameOverLose, 0.25f, 0.75f, 0.75f, 0.25f},
                           }));
}

void buildCredits() {
    // The back button reuses the in-game menu's go-title texture, so clicking it picks the same GL
    // name as that menu's button.
    replace(creditsScreen, screenOf({
                               {ContentNames::InGameMenuGoTitle, 0.6f, 0.13f, 0.8f, 0.04f},
                               {ContentNames::BannerCredits, 0.0f, 1.0f, 1.0f, 0.0f},
                           }));
}

void bindFrameRate(const float* framesPerSecond) {
    // buildInGameHUD must run first. The float is read through this pointer at every draw, so it
    // must stay valid while the HUD is drawn.
    textElement(inGameHUD, FrameRateText)->binding->value = framesPerSecond;
}

// arrowsLeft must hold at least four counts, read as north, south, east and west. Like stageName
// and score, they are read at each draw.
void bindStageTexts(const int* arrowsLeft, const char* stageName, const int* score) {
    textElement(inGameHUD, NorthCountText)->binding->value = &arrowsLeft[0];
    textElement(inGameHUD, SouthCountText)->binding->value = &arrowsLeft[1];
    textElement(inGameHUD, EastCountText)->binding->value = &arrowsLeft[2];
    textElement(inGameHUD, WestCountText)->binding->value = &arrowsLeft[3];
    textElement(inGameHUD, StageNameText)->binding->value = stageName;
    textElement(inGameHUD, ScoreText)->binding->value = score;
}

void showStagePicture(int index) {
    // Shows only the picture at index. An index below 0, or past the last picture, hides them all.
    for (std::size_t n = 0; n < stagePictures->elements.size(); ++n)
        stagePictures->elements[n]->visible = static_cast<int>(n) == index;
}

void hideGameOverPanel() {
    // Buttons are hidden too, and a hidden element draws nothing, so none of them can be picked.
    for (const std::unique_ptr<HUDElement>& element : gameOverPanel->elements)
        element->visible = false;
}

void showGameOverPanel(bool won) {
    // Showing everything first undoes any earlier outcome. After that, a win keeps try again, next
    // stage and the win banner, and a loss keeps try again and the lose banner.
    for (const std::unique_ptr<HUDElement>& element : gameOverPanel->elements)
        element->visible = true;
    if (won) {
        gameOverPanel->elements[LoseBanner]->visible = false;
    } else {
        gameOverPanel->elements[NextStageButton]->visible = false;
        gameOverPanel->elements[WinBanner]->visible = false;
    }
}

void releaseScreens() {
    // With the GL back-end, deleting a screen deletes its textured elements' kept textures, so the
    // context must still be current.
    HUDScreen** inReleaseOrder[] = {&titleScreen,   &stageSelectFrame, &howToPlay1, &howToPlay2,
                                    &howToPlay3,    &stagePictures,    &inGameHUD,  &inGameMenu,
                                    &gameOverPanel, &creditsScreen};
    for (HUDScreen** screen : inReleaseOrder) {
        // The pointer is nulled, so a later build or release finds nothing to delete twice.
        deleteScreen(*screen);
        *screen = nullptr;
    }
}
