// Plays the game in this process up to two moments and saves each frame as a
// PNG: the title, and the first stage with an arrow laid, a second into its
// run. Run from the project root under a display, as the game is.
#include "assets/asset_registry.h"
#include "assets/content_names.h"
#include "shell/application.h"
#include "stage/arrow_panel.h"
#include "stage/board_grid.h"
#include "stage/stage.h"

#include <GL/freeglut.h>
#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s title.png stage.png\n", argv[0]);
        return 2;
    }
    const char* titlePath = argv[1];
    const char* stagePath = argv[2];
    char* gameArgv[] = {argv[0], nullptr};
    int gameArgc = 1;
    initWindow(&gameArgc, gameArgv);
    loadGame();
    glutTimerFunc(TickMilliseconds, timerTick, 0);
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
