// Plays the game in this process and saves frames of it as PNG pictures. Run
// from the project root under a display, as the game is.
//
//   burrowbound_screenshot TITLE.png STAGE.png
//       the title, and the first stage with an arrow laid, a second into its
//       run: the README's pictures
//   burrowbound_screenshot --stage N OUTDIR < ARROWS
//       stage N (1 to 6) with the arrows read as "i j direction" lines laid:
//       OUTDIR/board.png before Go, then a frame each second of the run,
//       OUTDIR/run-01.png on, and the last, OUTDIR/end.png, once the run is
//       over. A play-tester sees what a player would, and nothing else.
//   burrowbound_screenshot --board N OUT.png
//       stage N (1 to 6) as the player first sees it, before any arrow
#include "assets/asset_registry.h"
#include "assets/content_names.h"
#include "shell/application.h"
#include "shell/game_state.h"
#include "stage/arrow_panel.h"
#include "stage/board_grid.h"
#include "stage/stage.h"
#include "tools/solver/arrow_lines.h"

#include <GL/freeglut.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Runs GLUT's loop, with the game's tick, for about the given time.
void runFor(int milliseconds) {
    const int end = glutGet(GLUT_ELAPSED_TIME) + milliseconds;
    while (glutGet(GLUT_ELAPSED_TIME) < end)
        glutMainLoopEvent();
}

// Draws a frame and writes the window's pixels to path. GL rows run bottom
// up, PNG rows top down.
bool saveFrame(const char* path) {
    display();
    glFinish();
    const int width = windowWidth;
    const int height = windowHeight;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Mesa keeps the back buffer's contents across the swap.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (int row = 0; row < height; ++row)
        std::memcpy(data + static_cast<std::size_t>(row) * stride,
                    &pixels[static_cast<std::size_t>(height - 1 - row) * width],
                    static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(surface);
    const cairo_status_t status = cairo_surface_write_to_png(surface, path);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path, cairo_status_to_string(status));
        return false;
    }
    return true;
}

void startGame(char* program) {
    char* gameArgv[] = {program, nullptr};
    int gameArgc = 1;
    initWindow(&gameArgc, gameArgv);
    loadGame();
    glutTimerFunc(TickMilliseconds, timerTick, 0);
}

// The longest run recorded: a stage whose actors never settle would
// otherwise be filmed for ever.
constexpr int LongestRunSeconds = 90;

void openStage(char* program, int stageNumber) {
    startGame(program);
    GameState::instance()->stageIndex = stageNumber - 1;
    startStage();
}

int playStage(char* program, int stageNumber, const std::string& folder) {
    openStage(program, stageNumber);
    GameState* state = GameState::instance();
    Stage& stage = *currentStage;
    const ArrowLines lines = readArrowLines(std::cin, stage);
    if (!lines.fault.empty()) {
        std::fprintf(stderr, "%s\n", lines.fault.c_str());
        return 2;
    }
    for (const SolvedArrow& arrow : lines.arrows) {
        selectArrow(arrow.direction + 1);
        onEditingClick(stage, 1000 + tileKey(arrow.i, arrow.j));
    }
    refreshArrowButtons();
    runFor(300);
    if (!saveFrame((folder + "/board.png").c_str()))
        return 1;

    onEditingClick(stage, assetRegistry->findTexture(ContentNames::ButtonGo)->textureId);
    int second = 0;
    while (state->playMode != PlayMode::GameOver && second < LongestRunSeconds) {
        runFor(1000);
        ++second;
        char name[32];
        std::snprintf(name, sizeof name, "/run-%02d.png", second);
        if (!saveFrame((folder + name).c_str()))
            return 1;
    }
    // The camera's flight, then the panel.
    runFor(3000);
    if (!saveFrame((folder + "/end.png").c_str()))
        return 1;
    std::printf("%s after %d s; frames in %s\n",
                state->playMode != PlayMode::GameOver ? "still running"
                : state->won                          ? "won"
                                                      : "lost",
                second, folder.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool playing = argc == 4 && std::strcmp(argv[1], "--stage") == 0;
    const bool looking = argc == 4 && std::strcmp(argv[1], "--board") == 0;
    if (playing || looking) {
        const int stageNumber = std::atoi(argv[2]);
        if (stageNumber < 1 || stageNumber > 6) {
            std::fprintf(stderr, "the stage is a number from 1 to 6\n");
            return 2;
        }
        if (playing) {
            const int status = playStage(argv[0], stageNumber, argv[3]);
            if (status != 0)
                return status;
        } else {
            openStage(argv[0], stageNumber);
            runFor(300);
            if (!saveFrame(argv[3]))
                return 1;
        }
        quitGame();
    }
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: %s TITLE.png STAGE.png\n"
                     "       %s --stage N OUTDIR < ARROWS\n",
                     argv[0], argv[0]);
        return 2;
    }
    const char* titlePath = argv[1];
    const char* stagePath = argv[2];
    startGame(argv[0]);
    runFor(300);
    if (!saveFrame(titlePath))
        return 1;

    startStage();
    onEditingClick(*currentStage, assetRegistry->findTexture(ContentNames::ArrowUp)->textureId);
    onEditingClick(*currentStage, 1000 + tileKey(4, 1));
    onEditingClick(*currentStage, assetRegistry->findTexture(ContentNames::ButtonGo)->textureId);
    runFor(1000);
    if (!saveFrame(stagePath))
        return 1;
    quitGame();
}
