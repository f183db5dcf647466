// Makes every generated file of the game's data directory: the BMP pictures,
// the meshes and the WAV sounds. Usage:
//   burrowbound_content DATA_DIR [PREVIEW_DIR]
//   burrowbound_content --icons ICON_DIR
// With a preview directory, PNG copies of the pictures are written there too.
// The second form draws the desktop icon instead, for installing.
// Output depends on nothing but the sources and the stage files, so every run
// writes the same bytes.
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "icon.h"
#include "meshes.h"
#include "picture.h"
#include "sounds.h"
#include "stage_pictures.h"

namespace {

bool makeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0 || errno == EEXIST) {
        return true;
    }
    std::perror(path.c_str());
    return false;
}

bool writePictures(const std::vector<Picture>& pictures, const std::string& imagesDir,
                   const std::string& previewDir) {
    for (const Picture& picture : pictures) {
        Canvas canvas(picture.textureWidth, picture.textureHeight, picture.designWidth,
                      picture.designHeight);
        picture.draw(canvas);
        if (!canvas.writeBmp(imagesDir + "/" + picture.name + ".bmp")) {
            return false;
        }
        if (!previewDir.empty() && !canvas.writePng(previewDir + "/" + picture.name + ".png")) {
            std::fprintf(stderr, "cannot write the preview of %s\n", picture.name.c_str());
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR [PREVIEW_DIR]\n       %s --icons ICON_DIR\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--icons") {
        return argc == 3 && writeIcons(argv[2]) ? 0 : 1;
    }
    const std::string dataDir = argv[1];
    const std::string previewDir = argc == 3 ? argv[2] : "";
    const std::string imagesDir = dataDir + "/images";
    if (!makeDirectory(imagesDir) || !makeDirectory(dataDir + "/meshes") ||
        !makeDirectory(dataDir + "/sounds")) {
        return 1;
    }

    std::vector<Picture> pictures = buttonPictures();
    for (auto* more : {&screenPictures, &helpPictures, &groundPictures, &skinPictures}) {
        for (Picture& picture : more()) {
            pictures.push_back(std::move(picture));
        }
    }
    for (Picture& picture : stagePictures(dataDir + "/stages")) {
        pictures.push_back(std::move(picture));
    }
    if (!writePictures(pictures, imagesDir, previewDir)) {
        return 1;
    }
    if (!writeMeshes(dataDir + "/meshes") || !writeSounds(dataDir + "/sounds")) {
        return 1;
    }
    return 0;
}
