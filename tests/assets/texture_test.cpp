/*
 * Tests loadBMP and loadTexture on BMP files that bmpFile writes into a per-test scratch
 * directory. On success loadBMP fills a Texture with RGBA bytes in the file's row order, and exact
 * magenta (255, 0, 255) gets alpha 0 while every other colour gets 255. On a refusal it prints one
 * message to stdout, returns false and leaves pixels null. loadTexture adds its own message after
 * the loader's and ends the process with status 1 on failure; on success it stores the given id
 * and returns the same Texture.
 */
#include "assets/texture.h"

#include "tests/assets/scratch_files.h"
#include "tests/support/bmp_file.h"
#include "tests/support/exact_match.h"
#include "tests/support/fault_exit.h"
#include "tests/support/scratch_directory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Blue, green, red bytes of one pixel as a BMP stores them.
std::string bgr(int red, int green, int blue) {
    // The byte order is blue, green, red, the reverse of the arguments.
    return {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
}

std::string repeat(const std::string& pixel, int times) {
    std::string all;
    for (int i = 0; i < times; ++i)
        all += pixel;
    return all;
}

class Bmp : public testing::Test {
protected:
    // Each test gets its own directory, so file names can repeat across tests.
    ScratchDirectory dir;
};

TEST_F(Bmp, StoresRgbaRowsInFileOrderWithMagentaTransparent) {
    // 4 x 2: the first stored pixel is the bottom-left one.
    const std::string bottom =
        bgr(10, 20, 30) + bgr(255, 0, 255) + bgr(254, 0, 255) + bgr(255, 1, 255);
    const std::string top = bgr(0, 0, 0) + bgr(255, 255, 255) + bgr(255, 0, 254) + bgr(1, 2, 3);
    const std::string path = dir.write("a.bmp", bmpFile(4, 2, bottom + top));
    Texture texture;
    CaptureStdout();
    ASSERT_TRUE(loadBMP(texture, path.c_str()));
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(texture.width, 4u);
    EXPECT_EQ(texture.height, 2u);
    // Only exact magenta gets alpha 0. Pixels one step off in any channel, such as (254, 0, 255),
    // keep alpha 255.
    const std::vector<std::vector<int>> expected = {
        {10, 20, 30, 255}, {255, 0, 255, 0},     {254, 0, 255, 255}, {255, 1, 255, 255},
        {0, 0, 0, 255},    {255, 255, 255, 255}, {255, 0, 254, 255}, {1, 2, 3, 255},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(texture.pixels[i * 4 + c], expected[i][c]) << "pixel " << i << " byte " << c;
    }
}

TEST_F(Bmp, AllMagentaIsFullyTransparent) {
    const std::string path = dir.write("m.bmp", bmpFile(4, 4, repeat(bgr(255, 0, 255), 16)));
    Texture texture;
    ASSERT_TRUE(loadBMP(texture, path.c_str()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(texture.pixels[i * 4 + 3], 0) << i;
}

TEST_F(Bmp, IgnoresBytesAfterThePixelData) {
    const std::string path =
        dir.write("t.bmp", bmpFile(4, 1, repeat(bgr(1, 2, 3), 4) + std::string(100, '\x7f')));
    Texture texture;
    ASSERT_TRUE(loadBMP(texture, path.c_str()));
    // Byte 12 is the fourth pixel's red; the 100 trailing bytes cause no refusal.
    EXPECT_EQ(texture.pixels[12], 1);
}

struct Refusal {
    const char* what;
    std::string bytes;
    // Printed with the file's path in place of %s.
    std::string message;
};

TEST_F(Bmp, RefusesFilesItCannotRead) {
    const std::string rows = repeat(bgr(9, 9, 9), 16);
    // Height is read as signed, so 0xfffffffc is reported as -4. Width 0x40000000 times height 4
    // is 2^32 pixels, which wraps to 0 in 32 bits; that file is still refused as a read error.
    const std::vector<Refusal> refusals = {
        {"two planes", bmpFile(4, 4, rows, 2), "Planes from %s is not 1: 2\n"},
        {"palette image", bmpFile(4, 4, std::string(16, '\0'), 1, 8), "Bpp from %s is not 24: 8\n"},
        {"32-bit image", bmpFile(4, 4, rows + rows, 1, 32), "Bpp from %s is not 24: 32\n"},
        {"ends inside the pixel data", bmpFile(4, 4, rows.substr(0, 40)),
         "Error reading image data from %s.\n"},
        {"ends inside the header", bmpFile(4, 4, "").substr(0, 20),
         "Error reading image data from %s.\n"},
        {"ends after the bit count", bmpFile(4, 4, "").substr(0, 40),
         "Error reading image data from %s.\n"},
        {"empty file", "", "Error reading image data from %s.\n"},
        {"zero height", bmpFile(4, 0, rows), "Height from %s is not positive: 0\n"},
        {"top-down rows", bmpFile(4, 0xfffffffcu, rows), "Height from %s is not positive: -4\n"},
        {"sizes far beyond the file", bmpFile(0x40000000u, 0x7fffffffu, rows),
         "Error reading image data from %s.\n"},
        {"product wrapping 32 bits", bmpFile(0x40000000u, 4, rows),
         "Error reading image data from %s.\n"},
    };
    for (const Refusal& refusal : refusals) {
        const std::string path = dir.write("bad.bmp", refusal.bytes);
        std::string message = refusal.message;
        // Every case writes to the same name, so the expected message takes the real path in place
        // of %s.
        message.replace(message.find("%s"), 2, path);
        Texture texture;
        CaptureStdout();
        EXPECT_FALSE(loadBMP(texture, path.c_str())) << refusal.what;
        EXPECT_EQ(GetCapturedStdout(), message) << refusal.what;
        // After any refusal pixels stays null.
        EXPECT_EQ(texture.pixels, nullptr) << refusal.what;
    }
}

TEST_F(Bmp, MissingFileIsNotFound) {
    Texture texture;
    CaptureStdout();
    EXPECT_FALSE(loadBMP(texture, dir.path("none.bmp").c_str()));
    // A missing file prints the path after "File Not Found : ".
    EXPECT_EQ(GetCapturedStdout(), "File Not Found : " + dir.path("none.bmp") + "\n");
}

using BmpDeath = Bmp;

TEST_F(BmpDeath, LoadTextureEndsWithStatusOneAfterBothMessages) {
    const std::string missing = dir.path("none.bmp");
    // Only the child's stdout is matched, exactly: the loader's message, then loadTexture's
    // "failed!" line, then exit status 1.
    EXPECT_EXIT(
        {
            exitOnFaults();
            {
                matchStandardOutputOnly();
                Texture texture;
                loadTexture(texture, missing.c_str(), 3);
            };
        },
        testing::ExitedWithCode(1),
        exactly("File Not Found : " + missing + "\nLoading texture " + missing + " failed!\n"));

    const std::string palette = dir.write("p.bmp", bmpFile(4, 4, std::string(16, '\0'), 1, 8));
    // A palette BMP ends the same way, with the Bpp message first.
    EXPECT_EXIT(
        {
            exitOnFaults();
            {
                matchStandardOutputOnly();
                Texture texture;
                loadTexture(texture, palette.c_str(), 3);
            };
        },
        testing::ExitedWithCode(1),
        exactly("Bpp from " + palette + " is not 24: 8\nLoading texture " + palette +
                " failed!\n"));
}

TEST_F(Bmp, LoadTextureKeepsTheNameAndThePixels) {
    const std::string path = dir.write("ok.bmp", bmpFile(4, 1, repeat(bgr(7, 8, 9), 4)));
    Texture texture;
    // The reference returned is the argument itself, the id 42 is recorded, and the first byte is
    // the red value 7.
    EXPECT_EQ(&loadTexture(texture, path.c_str(), 42), &texture);
    EXPECT_EQ(texture.textureId, 42u);
    ASSERT_NE(texture.pixels, nullptr);
    EXPECT_EQ(texture.pixels[0], 7);
}

} // namespace
