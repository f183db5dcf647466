// The mipmap levels made on the processor: their sizes and GLU's rounding.
// The GL test (asset_upload_gl_test.cpp) holds them against GLU itself.
#include "assets/texture_mipmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

namespace {

struct ChainCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
};

std::ostream& operator<<(std::ostream& out, const ChainCase& chain) {
    return out << chain.name;
}

class MipmapChain : public testing::TestWithParam<ChainCase> {};

TEST_P(MipmapChain, HalvesEachSideDownToOneByOne) {
    const ChainCase& chain = GetParam();
    const std::vector<std::uint8_t> image(std::size_t{chain.width} * chain.height * 4, 9);
    const TextureMipmaps mipmaps(image.data(), chain.width, chain.height);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes;
    for (const TextureMipmaps::Level& level : mipmaps.levels()) {
        sizes.emplace_back(level.width, level.height);
        // A flat image stays flat all the way down.
        for (std::size_t i = 0; i < std::size_t{level.width} * level.height * 4; ++i)
            ASSERT_EQ(level.pixels[i], 9) << level.width << " x " << level.height << " byte " << i;
    }
    EXPECT_EQ(sizes, chain.sizes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MipmapChain,
                         testing::Values(ChainCase{"one_texel", 1, 1, {}},
                                         ChainCase{"square", 4, 4, {{2, 2}, {1, 1}}},
                                         ChainCase{"wide", 8, 2, {{4, 1}, {2, 1}, {1, 1}}},
                                         ChainCase{"tall", 1, 4, {{1, 2}, {1, 1}}},
                                         ChainCase{"banner",
                                                   1024,
                                                   512,
                                                   {{512, 256},
                                                    {256, 128},
                                                    {128, 64},
                                                    {64, 32},
                                                    {32, 16},
                                                    {16, 8},
                                                    {8, 4},
                                                    {4, 2},
                                                    {2, 1},
                                                    {1, 1}}}),
                         [](const testing::TestParamInfo<ChainCase>& info) {
                             return std::string(info.param.name);
                         });

// RGBA bytes of one texel, all four channels the same value v.
std::vector<std::uint8_t> grey(std::initializer_list<int> values) {
    std::vector<std::uint8_t> texels;
    for (int v : values)
        texels.insert(texels.end(), 4, static_cast<std::uint8_t>(v));
    return texels;
}

TEST(MipmapRounding, FourTexelsRoundToNearestAndPairsRoundDown) {
    // 2 x 2 of 0, 1, 1, 1: the mean 0.75 rounds up to 1; GLU adds 2 before
    // dividing by 4. Then 2 x 1 of 0 and 1: GLU's pair mean truncates to 0.
    const std::vector<std::uint8_t> square = grey({0, 1, 1, 1});
    EXPECT_EQ(TextureMipmaps(square.data(), 2, 2).levels()[0].pixels[0], 1);
    const std::vector<std::uint8_t> row = grey({0, 1});
    EXPECT_EQ(TextureMipmaps(row.data(), 2, 1).levels()[0].pixels[0], 0);
    // 2 x 2 of 0, 0, 0, 2: 0.5 rounds up (the + 2), 0, 0, 0, 1 rounds down.
    const std::vector<std::uint8_t> half = grey({0, 0, 0, 2});
    EXPECT_EQ(TextureMipmaps(half.data(), 2, 2).levels()[0].pixels[0], 1);
    const std::vector<std::uint8_t> quarter = grey({0, 0, 0, 1});
    EXPECT_EQ(TextureMipmaps(quarter.data(), 2, 2).levels()[0].pixels[0], 0);
}

TEST(MipmapRounding, EachTexelComesFromTheBlockAboveIt) {
    // 4 x 2, rows bottom first: the left block averages to 10, the right to
    // 200, each channel on its own.
    std::vector<std::uint8_t> image;
    const std::uint8_t bottom[] = {10,  20, 30,  255, 10,  20, 30,  255,
                                   200, 0,  100, 0,   200, 0,  100, 0};
    const std::uint8_t top[] = {10, 20, 30, 255, 10, 20, 30, 255, 200, 0, 100, 0, 200, 0, 100, 0};
    image.insert(image.end(), std::begin(bottom), std::end(bottom));
    image.insert(image.end(), std::begin(top), std::end(top));
    const TextureMipmaps mipmaps(image.data(), 4, 2);
    const TextureMipmaps::Level& first = mipmaps.levels()[0];
    ASSERT_EQ(first.width, 2u);
    ASSERT_EQ(first.height, 1u);
    const std::vector<std::uint8_t> got(first.pixels, first.pixels + 8);
    EXPECT_EQ(got, (std::vector<std::uint8_t>{10, 20, 30, 255, 200, 0, 100, 0}));
    // Then the pair: (10 + 200) / 2, (255 + 0) / 2 rounded down.
    const std::vector<std::uint8_t> last(mipmaps.levels()[1].pixels,
                                         mipmaps.levels()[1].pixels + 4);
    EXPECT_EQ(last, (std::vector<std::uint8_t>{105, 10, 65, 127}));
}

} // namespace
